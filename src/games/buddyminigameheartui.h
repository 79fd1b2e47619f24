#pragma once

#include "appframework/imageref.h"
#include "src/legs/heartui.h"

namespace AppLib {

// The heart meter of the buddy minigames: the buddy's three hearts drawn
// inside the meter frame "images/ui/buddyheartmeter", with the buddy's icon
// at its left end. The minigame makes it as the board's heart meter and
// sets the icon once the buddy exists; the board keeps it in step with the
// buddy's hit points as any heart meter.
class BuddyHeartUI : public HeartUI {
public:
    // The heart meter of the board, with its frame and no icon yet.
    explicit BuddyHeartUI(BaseGame* board);
    ~BuddyHeartUI() override;

    // The frame at (15, 20) x screen scale, the icon centred on (50, 50) x
    // screen scale when there is one, then the heart row 60 x screen scale
    // to the right of where the creature's row sits.
    void Draw(IGraphicsDevice* device) override;
    // Always 3, whatever the profile says.
    int GetHeartCount() override;

    // The buddy's icon; empty until the buddy is made.
    ImageRef mBuddyIcon;
    // The meter frame; empty when the picture is missing.
    ImageRef mMeterImage;
};

} // namespace AppLib
