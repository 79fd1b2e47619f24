/*
 * Unit tests for GraphicsDevice, run against FakeGpuDevice, whose fake GPU records textures,
 * pixels, blend and sampler state, scissor and vertex constants, plus a text log of calls. Each
 * test gets a fresh fake from the GraphicsDeviceTest fixture and calls fake.Init to create the
 * GPU. It then drives the device through its frame cycle of Redraw followed by Present. The shared
 * log lets a test order listener callbacks against GPU calls with Find. Fake settings such as
 * presentResults, testResults and resetSucceeds script the device-lost paths, and the last test
 * checks that a GPU that cannot be made ends the process.
 */
#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/drivers/windows/graphicstexture.h"
#include "appframework/image.h"
#include "support/fake_gpu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace TEST_FILE_SCOPE {

using Platform::BlendFactor;
using Platform::GpuStatus;

// Every pixel of the screen image holds this colour right after a frame starts, as
// FrameStartsOnTheClearedScreenImage expects.
constexpr uint32_t kOpaqueBlack = 0xFF000000;

// Writes what the device tells it into the shared log, so that its calls
// can be ordered against the GPU's.
class LoggingListener final : public IGraphicsDevice::GraphicsDeviceListener {
public:
    // The log is held by reference, so it has to outlive the listener; in the tests it belongs to
    // the fixture's fake, which does.
    explicit LoggingListener(std::vector<std::string>& log)
        : mLog(log)
    {
    }
    void BeforePresent() override { mLog.push_back("BeforePresent"); }
    void DeviceReset() override { mLog.push_back("DeviceReset"); }

private:
    std::vector<std::string>& mLog;
};

// Position of the first log entry equal to text at or after from; the
// log's size when there is none.
size_t Find(const std::vector<std::string>& log, const std::string& text, size_t from = 0)
{
    // std::find searches from the given position onwards, and subtracting log.begin() turns the
    // iterator back into an index. A missing entry therefore yields log.size(), which tests
    // compare against to mean absent and which sorts after any real position in EXPECT_LT. from
    // must not exceed the log's size.
    return static_cast<size_t>(
        std::find(log.begin() + static_cast<ptrdiff_t>(from), log.end(), text) - log.begin());
}

// Field-by-field equality, so each expectation can name the four numbers inline.
bool SameRect(const Rect& rect, int x, int y, int width, int height)
{
    return rect.x == x && rect.y == y && rect.width == width && rect.height == height;
}

class GraphicsDeviceTest : public ::testing::Test {
protected:
    FakeGpuDevice fake;
    // fake is declared before this reference, so it is constructed first; device binds to the
    // device inside it, and swapping the two declarations would bind to an unconstructed object.
    GraphicsDevice& device = fake.device;
};

// Without Init there is no GPU: both frame calls fail, nothing is created or logged, and there is
// no screen image.
TEST_F(GraphicsDeviceTest, NothingIsDrawnBeforeInit)
{
    EXPECT_FALSE(device.Redraw());
    EXPECT_FALSE(device.Present());
    EXPECT_EQ(fake.gpusMade, 0);
    EXPECT_TRUE(fake.log.empty());
    EXPECT_EQ(device.GetScreenImage(), nullptr);
}

TEST_F(GraphicsDeviceTest, InitMakesTheScreenTargetsAndTheWhiteImage)
{
    // A limit set in the fake before Init is what both maximum texture size getters report.
    fake.settings.maxTextureSize = 8192;
    ASSERT_TRUE(fake.Init(320, 200));

    EXPECT_EQ(device.GetMaxTextureWidth(), 8192);
    EXPECT_EQ(device.GetMaxTextureHeight(), 8192);
    Image* screen = device.GetScreenImage();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetName(), "screenimage");
    EXPECT_EQ(screen->GetWidth(), 320);
    EXPECT_EQ(screen->GetHeight(), 200);
    EXPECT_TRUE(screen->GetFlags() & Image::kRenderTarget);
    EXPECT_EQ(device.GetScratchRenderTarget()->GetName(), "scratchrendertarget");
    EXPECT_EQ(device.GetScratchRenderTarget()->GetWidth(), 320);
    EXPECT_EQ(device.GetRenderTarget(), screen);
    EXPECT_NE(Find(fake.log, "CreateTexture 32x32"), fake.log.size()) << "the white image";
    // Three images exist after Init: the screen image, the scratch render target and the white
    // image.
    EXPECT_EQ(device.GetImageCount(), 3u);
    Rect screenRect;
    device.GetScreenRect(screenRect);
    EXPECT_TRUE(SameRect(screenRect, 0, 0, 320, 200));
    // Both the screen rectangle and the clip start as the whole virtual size passed to Init.
    EXPECT_TRUE(SameRect(device.GetClipRect(), 0, 0, 320, 200));
}

TEST_F(GraphicsDeviceTest, WhiteImageIsOpaqueWhite)
{
    ASSERT_TRUE(fake.Init(64, 64));
    // The white image is the only 32 x 32 texture.
    for (const auto& entry : fake.Gpu()->textures) {
        if (entry.second.width == 32 && entry.second.height == 32) {
            // All 32 * 32 = 1024 pixels must be 0xFFFFFFFF, opaque white.
            EXPECT_EQ(entry.second.pixels, std::vector<uint32_t>(32 * 32, 0xFFFFFFFF));
            return;
        }
    }
    // Reached only when no texture of the fake is 32 x 32.
    FAIL() << "no white image";
}

// One letterbox case: the virtual size passed to Init, the back buffer size set on the fake, and
// the view rectangle expected after Init and again after Present.
struct FitCase {
    int width;
    int height;
    int backWidth;
    int backHeight;
    Rect initView;
    Rect presentView;
};

// gtest calls this to name a failing parameter by its sizes instead of printing raw bytes.
void PrintTo(const FitCase& fit, std::ostream* out)
{
    *out << fit.width << "x" << fit.height << " in " << fit.backWidth << "x" << fit.backHeight;
}

class GraphicsDeviceFitTest : public GraphicsDeviceTest, public ::testing::WithParamInterface<FitCase> { };

TEST_P(GraphicsDeviceFitTest, PictureKeepsItsAspectRatioCentred)
{
    const FitCase& fit = GetParam();
    fake.settings.backBufferWidth = fit.backWidth;
    fake.settings.backBufferHeight = fit.backHeight;
    // Init computes the first view rectangle; the frame cycle computes it again, and the two can
    // differ by a pixel of rounding.
    ASSERT_TRUE(fake.Init(fit.width, fit.height));
    const Rect& view = fit.initView;
    EXPECT_TRUE(SameRect(device.GetViewRect(), view.x, view.y, view.width, view.height));

    ASSERT_TRUE(device.Redraw());
    ASSERT_TRUE(device.Present());
    const Rect& shown = fit.presentView;
    EXPECT_TRUE(SameRect(device.GetViewRect(), shown.x, shown.y, shown.width, shown.height));
    // presentedRect holds x, y, width and height of the rectangle the fake was asked to present
    // into, and it must match the device's view rectangle.
    const int* rect = fake.Gpu()->presentedRect;
    EXPECT_EQ(rect[0], shown.x);
    EXPECT_EQ(rect[1], shown.y);
    EXPECT_EQ(rect[2], shown.width);
    EXPECT_EQ(rect[3], shown.height);
}

// Worked for the first case: the 1366 x 768 picture scaled to the 1024 width is 575 high. The
// frame start places it at (768 - 575) / 2 = 96, the present at 768 / 2 - 575 / 2 = 384 - 287 =
// 97. For 800 x 600 in 1920 x 1080 the height limits the scale to 1.8, giving 1440 wide and x =
// (1920 - 1440) / 2 = 240.
INSTANTIATE_TEST_SUITE_P(Sizes, GraphicsDeviceFitTest,
    ::testing::Values(
        // Wider than the window: bars above and below. The frame start
        // halves the free space, the present halves each size on its own.
        FitCase { 1366, 768, 1024, 768, Rect(0, 96, 1024, 575), Rect(0, 97, 1024, 575) },
        // Narrower than the screen: bars left and right.
        FitCase { 800, 600, 1920, 1080, Rect(240, 0, 1440, 1080), Rect(240, 0, 1440, 1080) },
        FitCase { 1280, 720, 1280, 1024, Rect(0, 152, 1280, 720), Rect(0, 152, 1280, 720) },
        FitCase { 640, 480, 1000, 1000, Rect(0, 125, 1000, 750), Rect(0, 125, 1000, 750) },
        // Same size: the whole back buffer.
        FitCase { 800, 600, 800, 600, Rect(0, 0, 800, 600), Rect(0, 0, 800, 600) }));

TEST_F(GraphicsDeviceTest, FrameStartsOnTheClearedScreenImage)
{
    ASSERT_TRUE(fake.Init(16, 8));
    // Draw mode, colour and premultiplied flag are changed here so the checks below can see the
    // frame start put them back, while the origin is left alone.
    device.SetDrawMode(1);
    device.SetColorARGB(0x80102030);
    device.SetPremultipliedAlpha(false, false);
    device.Translate(3, 4);
    // Clearing the log keeps only the calls made by Redraw.
    fake.log.clear();

    ASSERT_TRUE(device.Redraw());
    FakeGpu* gpu = fake.Gpu();
    // Present fills the whole back buffer: clearing it here as well would
    // be a second full-screen fill for nothing.
    EXPECT_EQ(Find(fake.log, "Clear back buffer"), fake.log.size());
    // The screen image is cleared to opaque black on its own texture rather than through the back
    // buffer.
    EXPECT_EQ(fake.TexturePixels(device.GetScreenImage()), std::vector<uint32_t>(16 * 8, kOpaqueBlack));
    EXPECT_EQ(device.GetRenderTarget(), device.GetScreenImage());
    EXPECT_EQ(device.GetDrawMode(), 0);
    EXPECT_EQ(device.GetColor().ToInt(), 0xFFFFFFFFu);
    EXPECT_EQ(device.GetColor2().ToInt(), 0xFFFFFFFFu);
    EXPECT_TRUE(device.IsPremultipliedAlpha());
    // Premultiplied alpha is on again, so the source factor is One.
    EXPECT_EQ(gpu->sourceBlend, BlendFactor::One);
    // The frame start leaves the destination factor of the additive mode.
    EXPECT_EQ(gpu->destinationBlend, BlendFactor::One);
    EXPECT_FALSE(gpu->wrap[0][0] || gpu->wrap[0][1]) << "stage 0 clamps";
    EXPECT_TRUE(gpu->wrap[1][0] && gpu->wrap[1][1]) << "stage 1 wraps";
    // No shader program is bound once a frame has started.
    EXPECT_EQ(gpu->boundProgram, 0u);
    EXPECT_EQ(gpu->scissor[2], 16);
    EXPECT_EQ(gpu->scissor[3], 8);
    // Pixel (x, y) of the 16 x 8 target goes to clip (x / 8 - 1, 1 - y / 4).
    const float rows[16] = { 2.0f / 16, 0, 0, -1, 0, -2.0f / 8, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1 };
    // vertexConstants must hold exactly these 16 floats in this order; std::equal reads 16 of
    // them.
    EXPECT_TRUE(std::equal(rows, rows + 16, gpu->vertexConstants));
    EXPECT_EQ(device.mOriginX, 3) << "the system manager zeroes the origin, not the device";
}

TEST_F(GraphicsDeviceTest, PresentLetsTheListenerDrawBeforeTheScreenImageIsShown)
{
    // The listener writes into the same log as the GPU, which is what lets the order of
    // BeforePresent against the draw and present calls be checked.
    LoggingListener listener(fake.log);
    device.SetListener(&listener);
    ASSERT_TRUE(fake.Init(16, 8));
    fake.log.clear();
    ASSERT_TRUE(device.Redraw());
    ASSERT_TRUE(device.Present());

    const size_t before = Find(fake.log, "BeforePresent");
    EXPECT_LT(before, Find(fake.log, "DrawToBackBuffer"));
    EXPECT_LT(Find(fake.log, "DrawToBackBuffer"), Find(fake.log, "Present"));
    auto* texture = dynamic_cast<GraphicsTexture*>(device.GetScreenImage()->GetTexture());
    ASSERT_NE(texture, nullptr);
    // The source handed to the present is the screen image's own GPU texture.
    EXPECT_EQ(fake.Gpu()->presentedSource, texture->GetGpuTexture());
}

TEST_F(GraphicsDeviceTest, LostDeviceSkipsFramesUntilItIsReset)
{
    LoggingListener listener(fake.log);
    device.SetListener(&listener);
    ASSERT_TRUE(fake.Init(16, 8));
    Image picture(&device);
    const std::vector<uint32_t> pixels = { 1, 2, 3, 4 };
    ASSERT_TRUE(picture.SetBits(pixels.data(), 2, 2, false));
    Image* oldScreen = device.GetScreenImage();

    // Scripted results: the first present reports the device lost, and the next two device tests
    // report it still lost, then ready to reset.
    fake.settings.presentResults = { GpuStatus::Lost };
    fake.settings.testResults = { GpuStatus::Lost, GpuStatus::NotReset };
    // The frame itself starts normally; only Present discovers the loss.
    ASSERT_TRUE(device.Redraw());
    EXPECT_FALSE(device.Present());
    EXPECT_TRUE(device.IsDeviceLost());

    // This Redraw consumes the first test result, Lost, so the frame is skipped.
    EXPECT_FALSE(device.Redraw()) << "still lost";
    EXPECT_TRUE(device.IsDeviceLost());
    EXPECT_NE(picture.GetTexture(), nullptr) << "nothing is released while the device stays lost";

    fake.log.clear();
    // This Redraw consumes NotReset: the device resets, tells the listener and rebuilds its
    // targets, so the frame proceeds.
    ASSERT_TRUE(device.Redraw()) << "reset succeeded";
    EXPECT_FALSE(device.IsDeviceLost());
    const size_t reset = Find(fake.log, "Reset");
    const size_t told = Find(fake.log, "DeviceReset");
    EXPECT_LT(reset, told);
    // The required order is the GPU Reset, then the listener's DeviceReset, then the new 16 x 8
    // screen target.
    EXPECT_LT(told, Find(fake.log, "CreateTexture 16x8 target")) << "the listener hears before the targets";
    // The screen image is a new object after the reset, so a pointer to the old one no longer
    // matches.
    EXPECT_NE(device.GetScreenImage(), oldScreen);
    EXPECT_EQ(device.GetRenderTarget(), device.GetScreenImage());

    // Images lost their textures but kept their pixels.
    EXPECT_EQ(picture.GetTexture(), nullptr);
    // The image kept its bits, marked dirty, and UploadBits puts the same four pixels onto a new
    // texture.
    EXPECT_TRUE(picture.IsBitsDirty());
    picture.UploadBits();
    EXPECT_FALSE(picture.IsBitsDirty());
    EXPECT_EQ(fake.TexturePixels(&picture), pixels);
    EXPECT_TRUE(device.Present());
}

TEST_F(GraphicsDeviceTest, FailedResetKeepsTheDeviceLost)
{
    ASSERT_TRUE(fake.Init(16, 8));
    fake.settings.presentResults = { GpuStatus::Lost };
    fake.settings.testResults = { GpuStatus::NotReset };
    // With resetSucceeds false, the NotReset result leads to a failed reset and the frame is
    // refused. Once resets succeed, a fresh NotReset lets both the frame and the present through.
    fake.settings.resetSucceeds = false;
    ASSERT_TRUE(device.Redraw());
    EXPECT_FALSE(device.Present());
    EXPECT_FALSE(device.Redraw());
    EXPECT_TRUE(device.IsDeviceLost());

    fake.settings.resetSucceeds = true;
    fake.settings.testResults = { GpuStatus::NotReset };
    EXPECT_TRUE(device.Redraw());
    EXPECT_TRUE(device.Present());
}

TEST_F(GraphicsDeviceTest, PresentOnANotResetDeviceResetsItAndTheNextFrameRemakesTheTarget)
{
    LoggingListener listener(fake.log);
    device.SetListener(&listener);
    ASSERT_TRUE(fake.Init(16, 8));
    fake.settings.presentResults = { GpuStatus::NotReset };
    ASSERT_TRUE(device.Redraw());
    fake.log.clear();
    // Present returns true here even though the device was reset underneath it.
    EXPECT_TRUE(device.Present());
    EXPECT_NE(Find(fake.log, "Reset"), fake.log.size());
    EXPECT_EQ(Find(fake.log, "DeviceReset"), fake.log.size()) << "this path does not tell the listener";
    // The reset leaves the screen image without a texture until the next Redraw makes one.
    EXPECT_EQ(device.GetScreenImage()->GetTexture(), nullptr);

    ASSERT_TRUE(device.Redraw());
    EXPECT_NE(device.GetScreenImage()->GetTexture(), nullptr);
    EXPECT_EQ(device.GetRenderTarget(), device.GetScreenImage());
    EXPECT_TRUE(device.Present());
}

TEST_F(GraphicsDeviceTest, InitAgainUploadsEveryImageToTheNewGpu)
{
    ASSERT_TRUE(fake.Init(16, 8));
    Image picture(&device);
    const std::vector<uint32_t> pixels = { 5, 6, 7, 8, 9, 10 };
    ASSERT_TRUE(picture.SetBits(pixels.data(), 3, 2, false));

    // Calling Init directly a second time builds a second GPU, and the picture made on the first
    // one must arrive on it with the same pixels.
    ASSERT_TRUE(device.Init(nullptr, 32, 16, true, true, false));
    EXPECT_EQ(fake.gpusMade, 2);
    EXPECT_EQ(fake.TexturePixels(&picture), pixels);
    EXPECT_EQ(device.GetScreenImage()->GetWidth(), 32);
    EXPECT_TRUE(device.Redraw());
}

TEST_F(GraphicsDeviceTest, RegistryRenumbersAnImageAddedAgain)
{
    ASSERT_TRUE(fake.Init(16, 8));
    const size_t before = device.GetImageCount();
    Image first(&device);
    Image second(&device);
    // Serials are handed out in creation order, one apart.
    EXPECT_EQ(second.GetSerial(), first.GetSerial() + 1);
    EXPECT_EQ(device.GetImageCount(), before + 2);

    // Adding an image that is already registered drops its old entry and gives it the next serial,
    // so it now follows second.
    device.AddImage(&first);
    EXPECT_EQ(first.GetSerial(), second.GetSerial() + 1);
    EXPECT_EQ(device.GetImageCount(), before + 2) << "the old entry is gone";

    // Both calls ignore null; the count below shows neither changed anything.
    device.AddImage(nullptr);
    device.RemoveImage(nullptr);
    device.RemoveImage(&second);
    EXPECT_EQ(device.GetImageCount(), before + 1);
    // second is registered again before both images leave scope.
    device.AddImage(&second);
}

TEST_F(GraphicsDeviceTest, DestroyedRenderTargetIsForgotten)
{
    ASSERT_TRUE(fake.Init(16, 8));
    {
        Image target(&device);
        ASSERT_TRUE(target.InitRenderTarget(4, 4, false));
        ASSERT_TRUE(device.SetRenderTarget(&target));
        EXPECT_EQ(device.GetRenderTarget(), &target);
    }
    // Destroying the current render target sets the device's target to null, not back to the
    // screen image.
    EXPECT_EQ(device.GetRenderTarget(), nullptr);
}

TEST_F(GraphicsDeviceTest, RenderTargetSwitchRefusesNullAndMakesMissingTextures)
{
    ASSERT_TRUE(fake.Init(16, 8));
    Image* screen = device.GetScreenImage();
    // A null target is refused and the current one is kept.
    EXPECT_FALSE(device.SetRenderTarget(nullptr));
    EXPECT_EQ(device.GetRenderTarget(), screen);

    Image target(&device);
    const std::vector<uint32_t> pixels(12, 0xFF123456);
    ASSERT_TRUE(target.SetBits(pixels.data(), 4, 3, false));
    target.ReleaseTexture();
    // The texture was released, so SetRenderTarget must make a new one, marked as a render target
    // and sized from the image.
    ASSERT_TRUE(device.SetRenderTarget(&target));
    ASSERT_NE(target.GetTexture(), nullptr);
    EXPECT_TRUE(target.GetTexture()->IsRenderTarget());
    EXPECT_TRUE(target.GetFlags() & Image::kRenderTarget);
    // The projection follows the new target's size.
    EXPECT_FLOAT_EQ(fake.Gpu()->vertexConstants[0], 2.0f / 4);
    EXPECT_FLOAT_EQ(fake.Gpu()->vertexConstants[5], -2.0f / 3);

    ASSERT_TRUE(device.Clear(0x11223344));
    std::vector<uint32_t> read;
    ASSERT_TRUE(device.ReadRenderTargetBits(&target, read));
    // Clear fills all 4 * 3 = 12 pixels of the new target with the given value, which reads back
    // unchanged.
    EXPECT_EQ(read, std::vector<uint32_t>(12, 0x11223344));
}

TEST_F(GraphicsDeviceTest, OnlyRenderTargetsAreReadBack)
{
    ASSERT_TRUE(fake.Init(16, 8));
    Image picture(&device);
    const std::vector<uint32_t> pixels(4, 0xFF00FF00);
    ASSERT_TRUE(picture.SetBits(pixels.data(), 2, 2, false));
    std::vector<uint32_t> read;
    // The picture has a texture but not a render target one, and empty has no texture at all, so
    // both reads fail.
    EXPECT_FALSE(device.ReadRenderTargetBits(&picture, read));
    Image empty(&device);
    EXPECT_FALSE(device.ReadRenderTargetBits(&empty, read));
}

// An input colour and the premultiplied form expected for the second colour.
struct ColorCase {
    uint32_t color;
    uint32_t premultiplied;
};

TEST_F(GraphicsDeviceTest, ColourIsPremultipliedByItsAlphaTruncating)
{
    // Worked: for 0x80FF8040 each channel is scaled by 0x80 / 255. 0xFF becomes 0x80, 0x80 becomes
    // 64.25 and is kept as 0x40, and 0x40 becomes 32.1 and is kept as 0x20. Zero alpha zeroes
    // every channel, and alpha 1 turns 0xFF into 1.
    for (const ColorCase& test : { ColorCase { 0x80FF8040, 0x80804020 }, ColorCase { 0xFFABCDEF, 0xFFABCDEF },
             ColorCase { 0x00FFFFFF, 0x00000000 }, ColorCase { 0x01FF0000, 0x01010000 } }) {
        device.SetColorARGB(test.color);
        EXPECT_EQ(device.GetColor().ToInt(), test.color);
        EXPECT_EQ(device.GetColor2().ToInt(), test.premultiplied) << std::hex << test.color;
    }
    // The second colour is stored as given, without premultiplying, and the first colour keeps its
    // value from the last loop case.
    device.SetColor2ARGB(0x12345678);
    EXPECT_EQ(device.GetColor2().ToInt(), 0x12345678u);
    EXPECT_EQ(device.GetColor().ToInt(), 0x01FF0000u) << "the second colour is set on its own";
}

TEST_F(GraphicsDeviceTest, ColourFormsPackTheLowBitsOfEachChannel)
{
    // Each channel keeps its low eight bits: 0x1FF gives 0xFF, 0x100 gives 0 and 0x17F gives 0x7F
    // for alpha, packed as ARGB into 0x7FFF0080.
    device.SetColorRGBA(0x1FF, 0x100, 0x80, 0x17F);
    EXPECT_EQ(device.GetColor().ToInt(), 0x7FFF0080u);
    device.SetColorRGB(1, 2, 3);
    EXPECT_EQ(device.GetColor().ToInt(), 0xFF010203u);
    // Color takes red, green, blue, alpha, so (10, 20, 30, 40) packs to 0x280A141E; with three
    // arguments it is opaque.
    device.SetColor(Color(10, 20, 30, 40));
    EXPECT_EQ(device.GetColor().ToInt(), 0x280A141Eu);
    device.SetColor2RGBA(4, 5, 6, 7);
    EXPECT_EQ(device.GetColor2().ToInt(), 0x07040506u);
    device.SetColor2(Color(1, 1, 1));
    EXPECT_EQ(device.GetColor2().ToInt(), 0xFF010101u);
    device.SetColor2RGB(9, 8, 7);
    EXPECT_EQ(device.GetColor2().ToInt(), 0xFF090807u);
}

TEST_F(GraphicsDeviceTest, BlendFactorsFollowPremultipliedAlphaAndDrawMode)
{
    ASSERT_TRUE(fake.Init(16, 8));
    FakeGpu* gpu = fake.Gpu();
    struct Case {
        bool premultiplied;
        int mode;
        BlendFactor source;
        BlendFactor destination;
    };
    // Premultiplied alpha picks One as the source factor and straight alpha picks SourceAlpha.
    // Mode 0 blends the destination by InverseSourceAlpha, and mode 1 adds it with One.
    for (const Case& test : { Case { true, 0, BlendFactor::One, BlendFactor::InverseSourceAlpha },
             Case { true, 1, BlendFactor::One, BlendFactor::One },
             Case { false, 1, BlendFactor::SourceAlpha, BlendFactor::One },
             Case { false, 0, BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha } }) {
        device.SetPremultipliedAlpha(test.premultiplied, false);
        device.SetDrawMode(test.mode);
        EXPECT_EQ(gpu->sourceBlend, test.source);
        EXPECT_EQ(gpu->destinationBlend, test.destination);
    }
    // Mode 7 is stored and reported, but the GPU keeps the factors of the last case above.
    device.SetDrawMode(7);
    EXPECT_EQ(device.GetDrawMode(), 7);
    EXPECT_EQ(gpu->destinationBlend, BlendFactor::InverseSourceAlpha) << "other modes change no state";
}

TEST_F(GraphicsDeviceTest, ClipClearsToTheVirtualResolution)
{
    ASSERT_TRUE(fake.Init(40, 30));
    // The scissor is overwritten first so the check below sees ClearClipRect write it, not a value
    // left over from Init.
    fake.Gpu()->SetScissor(1, 2, 3, 4);
    device.ClearClipRect();
    EXPECT_TRUE(SameRect(device.GetClipRect(), 0, 0, 40, 30));
    const int* scissor = fake.Gpu()->scissor;
    EXPECT_EQ(scissor[0], 0);
    EXPECT_EQ(scissor[1], 0);
    EXPECT_EQ(scissor[2], 40);
    EXPECT_EQ(scissor[3], 30);
}

TEST_F(GraphicsDeviceTest, BatchCountNests)
{
    // This works with no GPU: the count is plain nesting, and InBatch stays true until every
    // increment is matched.
    EXPECT_FALSE(device.InBatch());
    device.IncBatchCount();
    device.IncBatchCount();
    device.DecBatchCount();
    EXPECT_TRUE(device.InBatch());
    device.DecBatchCount();
    EXPECT_FALSE(device.InBatch());
}

TEST_F(GraphicsDeviceTest, PerfEventsBecomeGpuGroups)
{
    device.BeginPerfEvent("before init"); // no GPU: ignored
    ASSERT_TRUE(fake.Init(16, 8));
    fake.log.clear();
    device.BeginPerfEvent("Beginning blur shader");
    device.SetPerfMarker("half way");
    device.EndPerfEvent();
    // Begin, marker and end map one to one and in order onto the GPU's group and marker calls,
    // with the text passed through.
    const std::vector<std::string> expected
        = { "PushGroup Beginning blur shader", "Marker half way", "PopGroup" };
    EXPECT_EQ(fake.log, expected);
}

TEST_F(GraphicsDeviceTest, DeviceThatCannotBeMadeEndsTheProgramWithAMessage)
{
    // EXPECT_EXIT runs the block in a child process, so clearing the display variables and exiting
    // affect only that child.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            GraphicsDevice broken([](Platform::Window*, bool, std::string& error) {
                // The factory reports an error string and returns no GPU; Init must turn this into
                // exit code 255, with the error appended to its message.
                error = "no GL 3.3 here";
                return std::unique_ptr<Platform::Gpu>();
            });
            broken.Init(nullptr, 16, 8, true, true, false);
        },
        ::testing::ExitedWithCode(255), "Unable to create the graphics device: no GL 3.3 here");
}

} // namespace
