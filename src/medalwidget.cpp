// The medals screen's tile and its three looks.

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/medalsscreen.h"

namespace AppLib {

namespace {

const Color kWhite(255, 255, 255, 255);
constexpr const char* kFont = "BUTTON_LAB_SMALL";

int WidthOf(const ImageRef& image)
{
    // Gives 0 for an empty reference, so an empty picture sizes and places as 0 x 0.
    return image.Get() ? image.Get()->GetWidth() : 0;
}

int HeightOf(const ImageRef& image)
{
    return image.Get() ? image.Get()->GetHeight() : 0;
}

// An empty picture draws nothing.
void DrawPictureAt(IGraphicsDevice* device, const ImageRef& image, int x, int y)
{
    if (Image* picture = image.Get())
        device->DrawImageAt(picture, x, y);
}

} // namespace

MedalsScreen::MedalWidget::MedalWidget() = default;

MedalsScreen::MedalWidget::~MedalWidget() = default;

void MedalsScreen::MedalWidget::FitBacking()
{
    // The tile becomes zero-size when mBacking is empty.
    Resize(0, 0, WidthOf(mBacking), HeightOf(mBacking));
}

void MedalsScreen::MedalWidget::Draw(IGraphicsDevice* device)
{
    // Every tuned offset is multiplied by k: at k 2 the title lands at 310, 80.
    const float k = ScreenScale();
    device->SetColor(kWhite);
    // Uses the collected backing only when the tile is both achieved and collected; any other tile
    // keeps the plain backing.
    DrawPictureAt(device, mAchieved && mCollected ? mBackingCollected : mBacking, 0, 0);
    DrawPicture(device);

    device->SetFontByName(kFont);
    device->SetColorRGB(GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 255),
        GetTuningInt(0, TUNING_KEY, 0));
    device->DrawString(mTitle, static_cast<int>(GetTuningFloat(0, TUNING_KEY, 155.0f) * k),
        static_cast<int>(GetTuningFloat(0, TUNING_KEY, 40.0f) * k));
    // Locked and collected tiles show the description in a tuned box; ready tiles show none.
    if (!IsReady()) {
        device->SetColorRGB(GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255),
            GetTuningInt(0, TUNING_KEY, 255));
        const Rect box(static_cast<int>(GetTuningFloat(0, TUNING_KEY, 175.0f) * k),
            static_cast<int>(GetTuningFloat(0, TUNING_KEY, 70.0f) * k),
            static_cast<int>(GetTuningFloat(0, TUNING_KEY, 200.0f) * k),
            static_cast<int>(GetTuningFloat(0, TUNING_KEY, 300.0f) * k));
        device->DrawStringInRect(mDescription, box, false, false);
    }
    // Resets to white so the description colour does not tint the shell icon.
    device->SetColor(kWhite);
    // Depends on mCollected alone, so the award shows on both locked and ready tiles.
    if (!mCollected)
        DrawAwardCorner(device, k);
}

// Achieved, the medal's picture near the top-left (greyed until
// collected); locked, the placeholder centred down the tile's left.
void MedalsScreen::MedalWidget::DrawPicture(IGraphicsDevice* device)
{
    // The same left offset serves both the locked and the achieved looks.
    const int x = GetTuningInt(0, TUNING_KEY, 30);
    if (!mAchieved) {
        // Centres vertically with integer halves: a 200-high tile and a 120-high placeholder give
        // y 40.
        DrawPictureAt(device, mMedalImage, x, mHeight / 2 - HeightOf(mMedalImage) / 2);
        return;
    }
    if (!mCollected) {
        // A mid-grey tint dims the achieved picture until it is collected.
        device->SetColorRGB(GetTuningInt(0, TUNING_KEY, 128), GetTuningInt(0, TUNING_KEY, 128),
            GetTuningInt(0, TUNING_KEY, 128));
    }
    DrawPictureAt(device, mMedalImage, x, GetTuningInt(0, TUNING_KEY, -5));
    // Restores white so the title and corner are not drawn grey.
    device->SetColor(kWhite);
}

// The shells the medal pays, beside the shell icon in the bottom-right
// corner.
void MedalsScreen::MedalWidget::DrawAwardCorner(IGraphicsDevice* device, float k)
{
    const std::u16string award = WStrFormat(u"%d", mAward);
    const int iconX
        = static_cast<int>(static_cast<float>(mWidth - WidthOf(mShellIcon)) - GetTuningFloat(0, TUNING_KEY, 13.0f) * k);
    const int iconY = static_cast<int>(
        static_cast<float>(mHeight - HeightOf(mShellIcon)) - GetTuningFloat(0, TUNING_KEY, 13.0f) * k);
    DrawPictureAt(device, mShellIcon, iconX, iconY);
    // Right-aligns the number 5k left of the icon: a 20-wide "25" at icon x 347 starts at 322.
    const float textX = static_cast<float>(iconX - device->StringWidth(award)) - GetTuningFloat(0, TUNING_KEY, 5.0f) * k;
    const float textY = static_cast<float>(iconY) + GetTuningFloat(0, TUNING_KEY, 23.0f) * k;
    device->DrawString(award, static_cast<int>(textX), static_cast<int>(textY));
}

} // namespace AppLib
