/*
 * Arm and Launch start anims, and AnimDone moves the state on when each one ends. The "launch"
 * event inside the launch anim calls FireVolley. FireVolley makes two "missile" objects from the
 * factory and places them at the anim's "missile1" and "missile2" markers. It aims them at ground
 * level near the player, and TargetX moves any landing point that is too close to the boss.
 */
#include "src/bosses/crablauncher.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/missile.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);

} // namespace

CrabLauncher::CrabLauncher()
{
    mFlags = FLAG_NOT_EDIBLE;
}

void CrabLauncher::Load()
{
    SetAnimByName("images/bosses/crabboss/crab_rockets.m5k");
    PlayAnim("idle", true);
    mState = STATE_UNARMED;
}

void CrabLauncher::Arm()
{
    if (mState != STATE_UNARMED)
        return;
    PlayAnim("arm", false);
    mState = STATE_ARMING;
}

void CrabLauncher::Launch()
{
    // Launch does not check the state, so it restarts even mid-launch.
    PlayAnim("launch", false);
    mState = STATE_LAUNCHING;
}

void CrabLauncher::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mState == STATE_ARMING) {
        PlayAnim("armed idle", true);
        mState = STATE_ARMED;
    } else if (mState == STATE_LAUNCHING) {
        PlayAnim("reload", false);
        mState = STATE_RELOADING;
    } else if (mState == STATE_RELOADING) {
        PlayAnim("armed idle", true);
    }
}

void CrabLauncher::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == "launch")
        FireVolley();
}

float CrabLauncher::TargetX(BaseGame& board, float aimX, float bossX)
{
    const float scale = ScreenScale();
    const float nearest = GetTuningFloat(0, TUNING_KEY, 120.0f) * scale;
    if (std::fabs(aimX - bossX) >= nearest)
        return aimX;
    const float width = static_cast<float>(board.mWidth);
    // The view's left edge is clamped at 0 near the start of the board.
    const float viewLeft = std::max(0.0f, board.mCameraPos.x - width / 2.0f);
    const float x = GetPos().x;
    // A pod right of the view's centre picks a point between the view's left edge and 120 short of
    // itself. With width 1024 and the camera at 1500, a pod at 1700 picks from 988 to 1580.
    if (x > viewLeft + width / 2.0f)
        return RandomFloatRange(viewLeft, x - nearest);
    return RandomFloatRange(x + nearest, viewLeft + width);
}

void CrabLauncher::FireVolley()
{
    GameObject* boss = GetLiveOwner();
    BaseGame* board = boss ? boss->mBoard : nullptr;
    if (!board || !board->mPlayer)
        return;
    const float scale = ScreenScale();
    const float bossX = boss->GetWorldPos().x;
    // The aim point is the player's x plus a random -100 to 100 (screen-scaled), cut to a whole
    // number.
    const float aimX = std::trunc(board->mPlayer->GetPos().x
        + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -100.0f), GetTuningFloat(0, TUNING_KEY, 100.0f)) * scale);
    const float groundY = static_cast<float>(board->GetGroundY());
    // The first missile lands 280 right of the aim point, the second on it.
    const float offsets[2] = { GetTuningFloat(0, TUNING_KEY, 280.0f) * scale,
        GetTuningFloat(0, TUNING_KEY, 0.0f) * scale };
    const Vec2 origin = mAnim ? *mAnim->GetOrigin() : Vec2 {};
    for (int i = 0; i < 2; ++i) {
        auto* missile = dynamic_cast<Missile*>(GetObjectFactory().CreateObjectByName("missile", true, false));
        if (!missile)
            continue;
        Vec2 point;
        if (mAnim)
            mAnim->GetObjectPos(&point, "missile" + std::to_string(i + 1));
        missile->SetPos({ GetPos().x + point.x - origin.x, GetPos().y + point.y - origin.y });
        missile->mTargetPos = { TargetX(*board, offsets[i] + aimX, bossX), groundY };
        missile->SetDamage(mMissileDamage);
        // At scale 1, the speed is 10 × 0.6 = 6.
        missile->SetSpeed(GetTuningFloat(0, TUNING_KEY, 10.0f) * 0.6f * scale);
        missile->SetAngle(GetTuningFloat(0, TUNING_KEY, 0.5f) * kPi);
        // Missiles draw just above the pod.
        missile->SetZOrder(GetZOrder() + 1);
        board->AddObject(missile, true);
    }
    // One sound per volley, even if a missile was not made.
    PlaySound("SOUND_MISSILE", 0.0f, false, true);
}

void CrabLauncher::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

} // namespace AppLib
