#include "src/legs/playerbuddy.h"

#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/parmstore.h"

namespace AppLib {

PlayerBuddy::PlayerBuddy()
{
    mRechargeTime = GetTuningFloat(0, TUNING_KEY, 30.0f);
}

PlayerBuddy* PlayerBuddy::AsPlayerBuddy()
{
    return this;
}

void PlayerBuddy::LoadParms()
{
    ParmStore& parms = *gGameApp->mParmStore;
    const std::string group = GetInfoGroup();
    parms.GetIntParm(group, "Price", &mPrice);
    parms.GetFloatParm(group, "Shot speed", &mShotSpeed);
    parms.GetIntParm(group, "Shot damage", &mShotDamage);
    parms.GetFloatParm(group, "Shot life", &mShotLife);
    parms.GetIntParm(group, "Melee damage", &mDamage);
    parms.GetFloatParm(group, "Melee rate", &mDamageInterval);
    PlayerObject::LoadParms();
}

void PlayerBuddy::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (damage > 0 && mState == STATE_RECHARGING)
        mCooldown = GetTuningFloat(0, TUNING_KEY, 0.001f);
    PlayerObject::TakeHit(attacker, damage, x, y);
}

std::string PlayerBuddy::DoCommand(const std::string& command)
{
    if (command != "wakeup" && command != "recharge")
        return std::string();
    if (mState == STATE_RECHARGING && mCooldown > 0)
        mCooldown = gGameApp->GetSystem().GetUpdateInterval();
    return "ok";
}

void PlayerBuddy::PlaceNearOwner()
{
    GameObject* owner = GetLiveOwner();
    const Vec2 home = owner ? owner->GetPos() : GetPos();
    mHomeY = home.y;
    const bool onDryBoard = mBoard && !(mFlags & FLAG_GROUND_CRUSH_PROOF);
    if (onDryBoard) {
        mHomeY += static_cast<float>(GetTuningInt(0, TUNING_KEY, -125)) * ScreenScale();
        if (mAnim)
            mAnim->ShowObject("bubble");
    } else {
        mHomeY += static_cast<float>(GetTuningInt(0, TUNING_KEY, 75)) * ScreenScale();
    }
    mHomeRange = mBoard ? GetTuningFloat(0, TUNING_KEY, 125.0f) : GetTuningFloat(0, TUNING_KEY, 50.0f);
    SetPosXY(home.x, mHomeY);
    PickTargetSpeed();
    SetSpeed(0);
}

void PlayerBuddy::PickTargetSpeed()
{
    if (!mAttached)
        return;
    float speed = mBaseSpeed + RandomFloat(mSpeedVariation);
    if (IsShocked())
        speed = 0;
    if (!mHeadingRight)
        speed = -speed;
    SetTargetSpeed(speed);
}

float PlayerBuddy::GetCooldown()
{
    return mCooldown;
}

void PlayerBuddy::SetCooldown(float seconds)
{
    mCooldown = seconds;
}

ImageRef PlayerBuddy::GetIconImage()
{
    return ImageRef();
}

} // namespace AppLib
