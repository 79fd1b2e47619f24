/*
 * A coin-spitting limb built on the snake limb. Update runs the base limb step and then, only on a
 * board with attacks enabled and no shock, spits any due coin and counts its timers down.
 * mWaveTimer is refilled on every step while a wave is active and still spawning, so the countdown
 * runs during spawning and for that many seconds after. When mAutoFireTimer runs out, mReadyToFire
 * is set. SpitDueCoin then either calls Fire at once (grounded) or plays "fire" and sets mFiring,
 * which freezes the timers until AnimDone. In the air the coin comes from Krelleg::AnimEvent
 * calling Fire on the label's "fire" event.
 */
#include "src/legs/goldfish.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/coin.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(GoldfishLeg);

namespace {

constexpr const char* kFireLabel = "fire";
constexpr const char* kIdleLabel = "idle";

} // namespace

GoldfishLeg::GoldfishLeg()
{
    mShotClassName = "CoinBubble";
    // LoadParms can overwrite this from the "Attack Rate" parm; Fire uses it to set the next
    // delay.
    mAttackRate = GetTuningFloat(0, TUNING_KEY, 25.0f / 3.0f);
    mAutoFireTimer = RandomFloatRange(
        GetTuningFloat(0, TUNING_KEY, 5.0f / 3.0f), GetTuningFloat(0, TUNING_KEY, 25.0f / 3.0f));
    // With no melee damage, Krelleg::GetAttackDamage falls back to mShotDamage, because the shot
    // class name is set.
    mDamage = 0;
    mRollScaleHead = GetTuningFloat(0, TUNING_KEY, 0.75f);
    mAttackLabel.clear();
}

GoldfishLeg::~GoldfishLeg() = default;

void GoldfishLeg::Load()
{
    // The limb listens to its anim as it binds it (Krelleg::SetAnim).
    SetAnimByName("images/krel/legs/goldfish.m5k");
    // Krelleg::Load makes one "CoinBubble", loads it and deletes it.
    Krelleg::Load();
}

void GoldfishLeg::Update()
{
    Krelleg::Update();
    if (!mBoard || !mAttackEnabled || IsShocked())
        return;
    // The spit comes before the countdown, so a coin that falls due in this step's countdown is
    // spat on the next Update.
    SpitDueCoin();
    if (mBoard->IsWaveActive() && !mBoard->mStopSpawning)
        mWaveTimer = GetTuningFloat(0, TUNING_KEY, 10.0f);
    CountDown();
}

void GoldfishLeg::SpitDueCoin()
{
    if (mFiring || !mReadyToFire)
        return;
    // A grounded limb's anim is held at speed 0 by Krelleg::OnGrounded, so the coin is spat
    // directly rather than through the label.
    if (mGrounded) {
        Fire();
    } else {
        if (mAnim)
            mAnim->PlayLabel(false, kFireLabel);
        mFiring = true;
    }
    // Cleared on both paths, so the same due coin is not started twice.
    mReadyToFire = false;
}

void GoldfishLeg::CountDown()
{
    if (mFiring || mWaveTimer <= 0)
        return;
    mWaveTimer -= StepSeconds();
    // Once a coin is due, the attack timer stops until it is spat; only the wave timer keeps
    // running.
    if (mReadyToFire)
        return;
    mAutoFireTimer -= StepSeconds();
    if (mAutoFireTimer <= 0)
        mReadyToFire = true;
}

GameObject* GoldfishLeg::Fire()
{
    if (!mBoard)
        return nullptr;
    // A roll of 0 out of 5 values gives gold, so about one coin in five.
    const CoinKind kind = RandomInt(GetTuningInt(0, TUNING_KEY, 5)) == 0 ? COIN_GOLD : COIN_SILVER;
    Vec2 tip;
    GetTipPos(&tip, false);
    const Vec2 view = mBoard->GetViewOrigin();
    if (Coin* coin = mBoard->SpawnCoin(kind, nullptr, false, tip.x - view.x, tip.y - view.y)) {
        // Away from the head's side of the tip.
        const float headX = mParent ? mParent->GetWorldPos().x : tip.x;
        // Example: head at x 300 and tip at 200 give a leftward (negative) x velocity of the same
        // size.
        const float drift = std::fabs(coin->mVelocity.x);
        coin->mVelocity.x = headX > tip.x ? -drift : drift;
    }
    PlaySound("SOUND_POINTS",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f)), false,
        true);
    mReadyToFire = false;
    // With the default rate of 25/3 s, the next coin comes after about 7.08 to 9.58 s.
    mAutoFireTimer = mAttackRate
        * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.85f), GetTuningFloat(0, TUNING_KEY, 1.15f));
    return nullptr;
}

void GoldfishLeg::AnimDone(AnimLib::Anim* /*anim*/)
{
    // Clearing the flag lets CountDown run again.
    mFiring = false;
    if (mAnim)
        mAnim->PlayLabel(false, kIdleLabel);
}

void GoldfishLeg::RefreshAnim()
{
    Krelleg::RefreshAnim();
    // Without looping, every label ends in AnimDone, which goes back to "idle".
    if (mAnim)
        mAnim->SetLoop(false);
}

// Empty, unlike Krelleg's version, so the frame rate is not tied to mAttackRate.
void GoldfishLeg::SyncAttackAnimRate() { }

} // namespace AppLib
