/*
 * Draws the buddy minigames' heart meter: an optional frame picture and buddy icon first, then the
 * base meter's heart row, shifted right by moving the device origin only for the base draw. The
 * heart count is fixed at three.
 */
#include "src/games/buddyminigameheartui.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "src/gameapp.h"

namespace AppLib {

namespace {

constexpr const char* kMeterImage = "images/ui/buddyheartmeter";
constexpr int kBuddyHearts = 3;

} // namespace

BuddyHeartUI::BuddyHeartUI(BaseGame* board)
    : HeartUI(board)
    , mMeterImage(gGameApp->GetImageIfPresent(kMeterImage))
{
}

BuddyHeartUI::~BuddyHeartUI() = default;

void BuddyHeartUI::Draw(IGraphicsDevice* device)
{
    const float scale = ScreenScale();
    if (Image* frame = mMeterImage.Get())
        device->DrawImageAt(frame, static_cast<int>(15.0f * scale), static_cast<int>(20.0f * scale));
    if (Image* icon = mBuddyIcon.Get()) {
        device->DrawImageAt(icon, static_cast<int>(50.0f * scale - static_cast<float>(icon->GetWidth() / 2)),
            static_cast<int>(50.0f * scale - static_cast<float>(icon->GetHeight() / 2)));
    }
    // The base draw has no notion of the frame, so the shift goes onto the device origin and is
    // undone right after; left in place it would offset everything drawn later.
    const int shift = static_cast<int>(60.0f * scale);
    device->mOriginX += shift;
    HeartUI::Draw(device);
    device->mOriginX -= shift;
}

int BuddyHeartUI::GetHeartCount()
{
    return kBuddyHearts;
}

} // namespace AppLib
