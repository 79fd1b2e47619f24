#include "src/bosses/whitehousehead.h"

#include "appframework/tuning.h"
#include "src/gameapp.h"

namespace AppLib {

namespace {

// The state from which the head fights on its own.
constexpr int kFightingState = 6;
constexpr int kDetachStartState = 2;

} // namespace

WhiteHouseHead::WhiteHouseHead()
{
    SetDamageFlags(0);
    SetCollideFlags(6, false);
    mFlags = FLAG_ENEMY | FLAG_SHOCKABLE | FLAG_NOT_EDIBLE;
    const bool hard = gGameApp && gGameApp->GetGameType() == "hard";
    mHitPoints = hard ? GetTuningInt(0, TUNING_KEY, 6700) : GetTuningInt(0, TUNING_KEY, 5000);
    mMaxHitPoints = mHitPoints;
    mTargetSpeed = 0;
    mTurnToTarget = false;
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    SetShockRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    AddGameFlags(GAMEFLAG_LEVEL_MEMBER);
}

void WhiteHouseHead::Load()
{
    SetAnimByName("images/bosses/whitehouse/head.m5k");
    Boss::Load();
}

void WhiteHouseHead::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

void WhiteHouseHead::Freeze(float seconds)
{
    GameObject::Freeze(seconds);
}

void WhiteHouseHead::Detach()
{
    if (mHeadState >= kFightingState)
        return;
    mHeadState = kDetachStartState;
    SetDead(true);
}

} // namespace AppLib
