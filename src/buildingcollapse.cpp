// The building's collapse: explosions while the "collapse" label plays, or
// the sinking into the ground with flashes and a jittering crater; the end
// of the collapse, which leaves an uncollidable ruin; and the hold-back of
// spawns while two level members stand, one of them half destroyed.

#include "src/building.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/krelhead.h"
#include "src/particle.h"

namespace AppLib {

namespace {

constexpr uint32_t kBlastChanceIn = 100;
constexpr uint32_t kBlastChance = 5;
constexpr float kSinkSpeed = 100.0f;
constexpr float kRumbleTime = 1.0f;
constexpr float kRumbleX = 5.0f;
constexpr float kRumbleY = 1.25f;
constexpr uint32_t kMaxSinkSmoke = 5;
constexpr int kFlashLayer = 33;
constexpr int kRuinDepth = 26;
constexpr uint32_t kLevelMemberFlag = 0x2;
const char* const kFlashAnim = "images/explosion/explosion.m5k";

} // namespace

// With a "collapse" label the anim carries the fall, and each step has a 5-in-100 chance of one
// more explosion, but only while collapsing, still collidable and past the blast delay. Without
// the label the building sinks instead.
void EnemyBuilding::UpdateCollapse()
{
    if (!HasCollapseLabel()) {
        UpdateSinking();
        return;
    }
    if (mCollapsing && mCollisionType != COLLISION_NONE && mCollapseBlastDelay <= 0
        && RandomInt(kBlastChanceIn) < kBlastChance)
        CollapseExplosion(false);
}

void EnemyBuilding::UpdateSinking()
{
    if (!mBoard)
        return;
    // The top is the base y minus the anim's height. Once the ground line is at or above it, the
    // building is fully under, and AnimDone(nullptr) ends the collapse as a finished "collapse"
    // label would. Example: height 300, ground 400: sinking stops when y reaches 700.
    const float top = mPos.y - static_cast<float>(mAnim ? mAnim->mRect.height : 0);
    if (static_cast<float>(mBoard->GetGroundY()) <= top) {
        if (mCollapsing)
            AnimDone(nullptr);
        return;
    }
    const float dt = gGameApp->GetSystem().GetUpdateInterval();
    bool blast = false;
    if (mCollapsing) {
        // Refilled on every sinking step, so the rumble goes on for one second after the sinking
        // stops.
        mRumbleTimer = kRumbleTime;
        // The drop is cut to whole pixels. At 1/60 s a step sinks 100 × 0.0167 = 1.67, so 1 pixel;
        // a step under 0.01 s would not move it.
        SetPos({ mPos.x, mPos.y + static_cast<float>(static_cast<int>(kSinkSpeed * dt)) });
        blast = RandomInt(kBlastChanceIn) < kBlastChance;
        const int flashes = RandomIntRange(1, 5);
        for (int i = 0; i < flashes; ++i)
            MakeGroundFlash();
        EmitSmoke(static_cast<int>(RandomInt(kMaxSinkSmoke)), nullptr);
    }
    if (mRumbleTimer > 0) {
        mRumbleTimer -= dt;
        // Each rumbling step takes a fresh offset within ±5 across and ±1.25 down.
        mRumbleOffset = { RandomFloatRange(-kRumbleX, kRumbleX), RandomFloatRange(-kRumbleY, kRumbleY) };
    } else {
        mRumbleOffset = { 0.0f, 0.0f };
    }
    if (blast)
        CollapseExplosion(false);
}

void EnemyBuilding::MakeGroundFlash()
{
    AnimLib::Anim* anim = AnimLib::GetAnim(kFlashAnim);
    if (!anim)
        return;
    auto* flash = new Particle(anim);
    const int spread = gGameApp->GetSystem().GetScreenWidth() / 100;
    // The flash lands between 5% and 100% of the way across the collision bounds, at the ground
    // line moved by up to a hundredth of the screen width (1280 wide gives ±12). Gravity, fade,
    // growth and delay are zeroed so it stays put.
    flash->SetPos({ static_cast<float>(static_cast<int>(mPos.x + mCollisionBounds.x))
            + RandomFloatRange(0.05f, 1.0f) * mCollisionBounds.width,
        static_cast<float>(mBoard->GetGroundY() + RandomIntRange(-spread, spread)) });
    flash->mGravity = 0;
    flash->mAlphaRate = 0;
    flash->mScaleRate = 0;
    flash->mDelay = 0;
    flash->SetScaleUniform(RandomFloatRange(1.2f, 1.3f));
    mBoard->AddParticle(flash, kFlashLayer);
}

void EnemyBuilding::AnimDone(AnimLib::Anim* anim)
{
    // The crater's end switches it to looping "embers" and returns without touching the building.
    // The null anim from UpdateSinking never matches here.
    if (anim && anim == mCraterAnim) {
        mCraterAnim->PlayLabel(true, "embers");
        return;
    }
    if (mCollapsing)
        mCollapseEndTimer = 0.5f * gGameApp->GetSystem().GetUpdateInterval();
    if (mDeathState == 1) {
        if (mBoard) {
            // Turns back on the slime trail that Die turned off; the move to state 2 happens once.
            if (auto* head = dynamic_cast<Krelhead*>(mBoard->mPlayer))
                head->mSlimeTrailOn = true;
        }
        mDeathState = 2;
    }
    // Clearing these lets the next damage level start its shake label again.
    mDamageShakePlaying = false;
    mGlassBreaking = false;
}

void EnemyBuilding::UpdateCollapseEnd()
{
    // At zero or below the timer is idle; the ruin is made only on the step that takes it across
    // zero.
    if (mCollapseEndTimer <= 0)
        return;
    mCollapseEndTimer -= gGameApp->GetSystem().GetUpdateInterval();
    if (mCollapseEndTimer > 0)
        return;
    SetCollidable(false);
    SetZOrder(kRuinDepth);
    SetGameFlags(GetGameFlags() & ~kLevelMemberFlag);
    // Clearing this stops UpdateCollapse from firing more explosions.
    mCollapsing = false;
}

void EnemyBuilding::UpdateHugeWaveTrigger()
{
    if (!mBoard)
        return;
    // The building must be at half health or less and either standing or collapsing, with no large
    // enemy active and at most two level members left. For example, with max 100 and 40 left, 40
    // <= 50 passes. With exactly two members, spawning also stops.
    if ((mHitPoints > 0 || mCollapsing) && mHitPoints <= mMaxHitPoints / 2 && mBoard->mActiveLargeCount == 0
        && mBoard->mActiveLevelMemberCount <= 2) {
        mBoard->mHugeWaveQueued = true;
        if (mBoard->mActiveLevelMemberCount == 2)
            mBoard->StopSpawning();
    }
}

} // namespace AppLib
