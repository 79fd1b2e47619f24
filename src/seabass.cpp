/*
 * Picks the sea bass's start place and size and decides when it turns, using tuning values scaled
 * by the board's width.
 */
#include "src/seabass.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(Seabass);

Seabass::Seabass()
    : AmbientFish("images/ocean/common/seabass.m5k")
{
}

void Seabass::TakeStartPlace()
{
    const float x
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.45f), GetTuningFloat(0, TUNING_KEY, 0.7f))
        * BoardWidth();
    SetPosXY(x, mPos.y);
    TakeSize(GetTuningFloat(0, TUNING_KEY, 0.7f), GetTuningFloat(0, TUNING_KEY, 1.1f));
    mSpeed = 0;
    mTargetSpeed = 0;
}

// A board without a player's object leaves the fish waiting.
bool Seabass::ReadyToTurn()
{
    GameObject* player = mBoard->mPlayer;
    // Example: on a board 1000 wide with the fish at x 600, a player at x 360 gives 360 + 0.25 ×
    // 1000 = 610 > 600, so it turns.
    return player && player->mPos.x + GetTuningFloat(0, TUNING_KEY, 0.25f) * BoardWidth() > mPos.x;
}

} // namespace AppLib
