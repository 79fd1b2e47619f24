#pragma once

#include "src/gameobject.h"

namespace AppLib {

class BaseGame;

// The row of hearts that shows the player head's health on the playing
// field. The board makes it for the player, updates it once per game step
// and may write both health values directly.
//
// The least form: the shown and the target hit points, which the board
// keeps from showing more than the head has. The hearts themselves, their
// pulses, fragments and counting up come with the full heart row.
class HeartUI : public GameObject {
public:
    // The board is the one the row belongs to; null where there is none.
    explicit HeartUI(BaseGame* board);

    // Hit points the row shows.
    int mDisplayedHitPoints = 0;
    // Hit points the row counts up to.
    int mFillTarget = 0;
    // The row shows at least this many hearts until it is cleared.
    int mMinHeartCount = 0;
};

} // namespace AppLib
