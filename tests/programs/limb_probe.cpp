// Runs the game as its program does, on the data archive of the working
// folder, and once the loading is done draws a selected limb, a plain blue
// square in a clear margin on a grey screen, as the store shows it at the height of its glow
// (50 updates), with the real graphics device and its shaders. The frame is
// saved to the path given as the only argument. Then it quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when the
// screenshot was not written, with the reason on standard error.
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/imageref.h"
#include "probe_app.h"
#include "src/gameapp.h"
#include "src/legs/krelleg.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The limb's picture: a blue square in the middle of a clear margin, where
// the glow shows (it lies within the picture's bounds).
constexpr int kPictureSize = 96;
constexpr int kMargin = 16;
constexpr uint32_t kSquareColor = 0xFF2040E0;
constexpr int kGlowPeakUpdates = 50;

// Draws the selected limb over the game's frame itself before saving it,
// so it draws and saves without the base's picture mechanism.
class LimbProbe : public ProbeApp {
public:
    void Draw(IGraphicsDevice* device) override
    {
        GameApp::Draw(device);
        if (!mLoadingTakenOver || mDone)
            return;
        const int width = GetSystem().GetScreenWidth();
        const int height = GetSystem().GetScreenHeight();
        device->SetColorRGBA(40, 40, 40, 255);
        device->FillRect(0, 0, width, height);
        DrawSelectedSquare(device, static_cast<float>(width / 2), static_cast<float>(height / 2));
        if (!device->SaveScreenshot(gProbeOutput))
            Fail("could not save the screenshot to " + gProbeOutput);
        Finish();
    }

private:
    const char* ProbeName() const override { return "limb_probe"; }
    void Saved(const std::string&) override {}

    static void DrawSelectedSquare(IGraphicsDevice* device, float centreX, float centreY)
    {
        std::vector<uint32_t> pixels(kPictureSize * kPictureSize, 0);
        for (int row = kMargin; row < kPictureSize - kMargin; ++row) {
            for (int column = kMargin; column < kPictureSize - kMargin; ++column)
                pixels[static_cast<size_t>(row * kPictureSize + column)] = kSquareColor;
        }
        auto square = std::make_unique<Image>(device);
        square->SetBits(pixels.data(), kPictureSize, kPictureSize, false);
        ImageRefData record;
        record.mImage = square.get();
        {
            AppLib::Krelleg limb;
            limb.SetImage(ImageRef(&record));
            limb.SetSelected(true);
            limb.mLimbUpdateTicks = kGlowPeakUpdates;
            Matrix3 at;
            at.Translate(centreX, centreY);
            limb.DrawLimb(device, &at, false);
        }
    }
};

} // namespace

int LimbProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "limb_probe <screenshot.png>", []() -> AppLib::AppBase* { return new LimbProbe(); });
}
