#pragma once

#include "appframework/vec2.h"
#include "src/gameobject.h"

namespace AppLib {

class BaseGame;

// The row of hearts that shows the player head's health on the playing
// field. The board makes it for the player, updates it once per game step
// and may write both health values directly.
//
// The least form: the shown and the target hit points, which the board
// keeps from showing more than the head has, and where each heart sits,
// which heart pickups fly to. The hearts themselves, their
// pulses, fragments and counting up come with the full heart row.
class HeartUI : public GameObject {
public:
    // The board is the one the row belongs to; null where there is none.
    explicit HeartUI(BaseGame* board);

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // The screen position of heart number index in the row, the index held
    // within the row's hearts: left to right from 50 pixels in, 45 apart,
    // on a screen 768 high.
    virtual void GetHeartPos(Vec2* out, int index);
    // How many hearts the row has: the profile's "heartcount", at most its
    // "maxhearts".
    virtual int GetHeartCount();

    // Hit points the row shows.
    int mDisplayedHitPoints = 0;
    // Hit points the row counts up to.
    int mFillTarget = 0;
    // The row shows at least this many hearts until it is cleared.
    int mMinHeartCount = 0;
};

} // namespace AppLib
