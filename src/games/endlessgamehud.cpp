// The endless mode's wave counter: two lines of text where the progress
// bar would stand, the current wave and, around a pause, the best wave
// ever reached.

#include "src/games/endlessgame.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "src/gameapp.h"
#include "src/playerprofile.h"

namespace AppLib {

namespace {

const Color kWhite { 255, 255, 255, 255 };
const Color kBestWaveColor { 155, 255, 140, 255 };
constexpr const char* kProgressBarImage = "IMAGE_UI_PROGRESS_BAR";
constexpr const char* kBestWaveFont = "FONT_BUTTON_LAB_SMALL";
constexpr const char* kWaveFont = "FONT_BUTTON_LAB";
// The area's right edge, as a fraction of the board's width, and its
// bottom edge, of the board's height.
constexpr float kAreaRight = 0.975f;
constexpr float kAreaBottom = 0.95f;
// The lines' heights below the area's top, for a screen 768 pixels high.
constexpr float kBestWaveLineY = 5.0f;
constexpr float kWaveLineY = 45.0f;

// The text drawn centred on the column at the height, in the device's
// current font.
void DrawCentred(IGraphicsDevice* device, const std::u16string& text, int centreX, float y)
{
    device->DrawString(text, centreX - device->StringWidth(text) / 2, static_cast<int>(y));
}

} // namespace

// The area is that of a progress bar whose right edge stands at 0.975 of
// the board's width; without the bar's image it has no size.
void EndlessGame::DrawProgressBar(IGraphicsDevice* device)
{
    const ImageRef barImage = mApp->GetImageIfPresent(kProgressBarImage);
    const Image* bar = barImage.Get();
    const int barWidth = bar ? bar->GetWidth() : 0;
    const int barHeight = bar ? bar->GetHeight() : 0;
    const int x = static_cast<int>(kAreaRight * static_cast<float>(mWidth) - static_cast<float>(barWidth));
    const int y = static_cast<int>(
        kAreaBottom * static_cast<float>(mHeight) - static_cast<float>(barHeight) + mProgressBarOffsetY);
    const int centreX = x + barWidth / 2;
    const float scale = ScreenScale();
    PlayerProfile& profile = *mApp->mProfile;

    // A line whose font the content lacks is left out.
    Font* bestWaveFont = mApp->GetFont(kBestWaveFont);
    if (bestWaveFont && mBestWaveNoticeTime > 0.0f) {
        device->SetFont(bestWaveFont);
        device->SetColor(kBestWaveColor);
        DrawCentred(device,
            WStrFormat(GetLocalizedString("gameoverendlesshighest").c_str(),
                profile.GetInt("endlesshighestwaveever", 0)),
            centreX, static_cast<float>(y) + kBestWaveLineY * scale);
    }
    device->SetColor(kWhite);

    Font* waveFont = mApp->GetFont(kWaveFont);
    if (!waveFont)
        return;
    device->SetFont(waveFont);
    device->SetColor(mProgressBarTextColor);
    DrawCentred(device, WStrFormat(GetLocalizedString("wavenum").c_str(), GetWaveNum()), centreX,
        static_cast<float>(y) + kWaveLineY * scale);
    device->SetColor(kWhite);
}

} // namespace AppLib
