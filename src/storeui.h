#pragma once

#include "appframework/widget.h"

class LivesUI;
class MoneyBag;

namespace AppLib {

class HeartUI;

// The lab's overlay: the money chest with the player's money at the bottom
// left, the row of hearts and, unless the profile's "showlivesui" is off,
// the lives counter at the top left. It reuses the playing field's display
// objects, updating and drawing them itself; the money and the lives are
// read from the profile at every draw, the hit points once at construction
// (the hearts follow through their own update).
//
// Full-screen and never under the mouse, so clicks reach the widgets
// beneath it. Made, sized and added by the lab, which deletes it. Main
// thread only.
class StoreUI : public Widget {
public:
    // The hearts show the profile's hit points at once, without filling up.
    StoreUI();
    // Deletes the three display objects.
    ~StoreUI() override;

    // The chest, the hearts and the counter, in this order.
    void Update() override;
    // The chest, the money, the lives counter and the hearts, in this order.
    void Draw(IGraphicsDevice* device) override;

    // Owned.
    MoneyBag* mMoneyBag = nullptr;
    HeartUI* mHeartUI = nullptr;
    LivesUI* mLivesUI = nullptr;

private:
    // The money beside the chest at (x, y), in "FONT_SCORE" with wider
    // spacing; nothing without the font.
    void DrawMoney(IGraphicsDevice* device, int x, int y);
    // The counter at its fixed place, both of its slide ends held there.
    void DrawLives(IGraphicsDevice* device);
};

} // namespace AppLib
