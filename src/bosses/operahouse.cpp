/*
 * Sets up the opera house landmark: a large 1600-point body and its collapse anim posed at frame 0
 * around its centre marker. It places the building in its block at the street's end and plays a
 * damage shake once per new damage level while it stands. Death goes to the monument's fall that
 * holds the camera.
 */
#include "src/bosses/operahouse.h"

#include "appframework/animlib/anim.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(OperaHouse);

OperaHouse::OperaHouse()
{
    mFlags |= FLAG_LARGE;
    mHitPoints = 1600;
    mMaxHitPoints = 1600;
}

OperaHouse::~OperaHouse() = default;

void OperaHouse::Load()
{
    SetAnimByName("images/bosses/Sydney_collapse.m5k");
    // Without an anim nothing is posed.
    if (!mAnim)
        return;
    mAnim->GotoFrame(0, true);
    mAnim->Update(0.0f, true);
    mAnim->ApplyCenterMarker();
}

void OperaHouse::AddedToBoard(BaseGame* board)
{
    Monument::AddedToBoard(board);
    StandAtStreetEnd(GetTuningInt(0, TUNING_KEY, 0), &mBlockOffset);
}

void OperaHouse::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    Monument::TakeHit(attacker, damage, x, y);
    // The killing hit's collapse is not cut short by a shake.
    const int level = GetDamageLevel();
    // mShownDamageLevel remembers the last level shaken, so each level shakes once; any
    // mDeathState other than 0 skips the shake.
    if (mDeathState != 0 || level <= mShownDamageLevel)
        return;
    mShownDamageLevel = level;
    PlayAnim(StrFormat("damage%dshake", level), false);
}

void OperaHouse::Die(GameObject* killer)
{
    FallHoldingTheCamera(killer);
}

} // namespace AppLib
