// The crab boss's fight: it walks right behind its legs' ground tracks,
// keeping half a screen ahead of the player and a screen short of its
// arena's end, and stomps in place when it may go no further; hits on its
// eye raise its attack phase (rockets, a faster beam, planes).

#include "src/bosses/crabboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/bosses/crablaser.h"
#include "src/bosses/crablauncher.h"
#include "src/bosses/crabbossleg.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

// Pause after each stomp step before the next.
constexpr float kStompPause = 25.0f / 60.0f;

} // namespace

// UpdateFight drives the fight each step. While the hold timer is above zero it counts down and
// then sets the pose speed back to 1; otherwise the step timer counts down and advances mStep.
// mStep moves through 0 to 3, and Step plays either a walk (step 0, not blocked) or one of four
// stomp poses. FollowGroundTracks moves the body against its legs' "groundtrack" markers so the
// feet stay planted. EyeHit raises mPhase to 1, which arms the launcher, and to 2, which scales
// the beam interval. The phase sets the rocket interval and decides whether the plane call-in
// updates; IsHard tests for the "hard" game type.
bool CrabBoss::IsHard()
{
    return gGameApp && gGameApp->GetGameType() == "hard";
}

GameObject* CrabBoss::Player()
{
    // Null when the boss is on no board.
    return mBoard ? mBoard->mPlayer : nullptr;
}

void CrabBoss::FollowGroundTracks()
{
    float dx = 0;
    for (auto [leg, track] : { std::pair { mLeftLeg, &mLeftTrackPos }, std::pair { mRightLeg, &mRightTrackPos } }) {
        Vec2 at;
        if (!leg->GetAnim() || !leg->GetAnim()->GetObjectPos(&at, "groundtrack"))
            continue;
        // dx adds up how far each leg's marker moved since the last read, and the body moves the
        // other way. A marker that slides 12 px left moves the boss 12 px right. A leg without an
        // anim or marker is skipped, and its stored position is kept.
        dx += at.x - track->x;
        *track = at;
    }
    // A larger jump is the walk starting over, not a step.
    if (std::fabs(dx) < static_cast<float>(GetTuningInt(0, TUNING_KEY, 100)))
        SetPos({ mPos.x - dx, mPos.y });
}

bool CrabBoss::CanMoveRight()
{
    const float width = static_cast<float>(mBoard->mWidth);
    const GameObject* player = Player();
    const float playerX = player ? player->mPos.x : mPos.x;
    // The boss may go no further than half a screen past the player and one screen short of
    // mFarRight. With width 1024, player at 2000 and mFarRight 5000, the limit is min(2512, 3976)
    // = 2512.
    const float limit = std::min(playerX + GetTuningFloat(0, TUNING_KEY, 0.5f) * width,
        mFarRight - GetTuningFloat(0, TUNING_KEY, 1.0f) * width);
    return mPos.x < limit;
}

void CrabBoss::SetPoseSpeed(float speed)
{
    // Both legs and the body get the same speed, so their poses stay in step.
    for (AnimLib::Anim* anim : { mLeftLeg->GetAnim(), mRightLeg->GetAnim(), mAnim }) {
        if (anim)
            anim->mSpeed = speed;
    }
}

void CrabBoss::UpdateFight()
{
    if (mHoldTimer > 0) {
        mHoldTimer -= StepSeconds();
        if (mHoldTimer <= 0)
            SetPoseSpeed(1.0f);
    } else if (mStepTimer > 0) {
        // While frozen, the step timer runs at a quarter of its speed.
        mStepTimer -= IsFrozen() ? StepSeconds() * GetTuningFloat(0, TUNING_KEY, 0.25f) : StepSeconds();
        if (mStepTimer <= 0) {
            // A walk leaves mStep at -1, so the next increment gives 0 and re-checks the way
            // ahead. After stomp 3 it wraps to 0.
            if (++mStep > 3)
                mStep = 0;
            Step();
        }
    }
    UpdateRockets();
    // Planes come in only in phase 2, or from phase 1 on in hard games.
    if (mPhase == 2 || (IsHard() && mPhase >= 1))
        mPlaneCallIn.Update(*mBoard);
}

void CrabBoss::PlaySteps(const char* body, const char* left, const char* right)
{
    for (auto [anim, label] : { std::pair { mAnim, body }, std::pair { mLeftLeg->GetAnim(), left },
             std::pair { mRightLeg->GetAnim(), right } }) {
        if (anim && label)
            anim->PlayLabel(false, label);
    }
}

void CrabBoss::Step()
{
    // Blocking is checked only at step 0, so a stomp cycle that has begun runs all four steps.
    if (mStep == 0)
        mBlocked = !CanMoveRight();
    const auto duration = [](AnimLib::Anim* anim, const char* label) {
        return anim ? anim->GetLabelDuration(label) : 0.0f;
    };
    if (mStep == 0 && !mBlocked) {
        PlaySteps(nullptr, "walk", "walk");
        // The wait is the left leg's "walk" length plus a tuned 0.25 s.
        mStepTimer = duration(mLeftLeg->GetAnim(), "walk") + GetTuningFloat(0, TUNING_KEY, 0.25f);
        mStep = -1;
        return;
    }
    struct StompStep {
        const char* body;
        const char* left;
        const char* right;
    };
    static constexpr StompStep kSteps[] = {
        { "legup", "opposite raise", "raise" },
        { "stomp", "opposite stomp", "stomp" },
        { "legup", "raise", "opposite raise" },
        { "stomp", "stomp", "opposite stomp" },
    };
    // mStep is 0 to 3 here; step 0 only reaches this point when blocked.
    const StompStep& step = kSteps[mStep];
    PlaySteps(step.body, step.left, step.right);
    // The next step waits for the body's pose to finish, plus kStompPause.
    mStepTimer = duration(mAnim, step.body) + kStompPause;
}

void CrabBoss::UpdateRockets()
{
    // Rockets count down in every state from armed on, including launching and reloading.
    if (mLauncher->mState < CrabLauncher::STATE_ARMED)
        return;
    mLaunchTimer -= StepSeconds();
    if (mLaunchTimer > 0)
        return;
    mLauncher->Launch();
    // The base wait is 400 to 800 frames, which is 6.7 to 13.3 s. Phase 1 divides it by 1.5 (4.4
    // to 8.9 s), phase 2 halves it (3.3 to 6.7 s), and hard halves it again.
    mLaunchTimer = RandomFloatRange(400.0f, 800.0f) / 60.0f;
    if (mPhase == 1)
        mLaunchTimer /= 1.5f;
    else if (mPhase == 2)
        mLaunchTimer *= 0.5f;
    if (IsHard())
        mLaunchTimer *= 0.5f;
}

void CrabBoss::EyeHit(GameObject* attacker, int damage, float x, float y)
{
    // The base hit runs first, so the damage level below reflects this hit.
    OrbitingEnemy::TakeHit(attacker, damage, x, y);
    const int level = GetDamageLevel();
    // Effects fire only when the level rises; the same level twice triggers nothing.
    if (mLastDamageLevel < level) {
        mSmokeTrails = GetTuningInt(0, TUNING_KEY, 3);
        mLastDamageLevel = level;
        if (level == 1) {
            mLauncher->Arm();
            mPhase = 1;
        } else if (level == 2) {
            mPhase = 2;
            if (mLaser)
                mLaser->mIntervalScale = GetTuningFloat(0, TUNING_KEY, 0.75f);
        }
        QueueExplosions(1, GetTuningInt(0, TUNING_KEY, 4));
    }
    // At zero hit points the beam is disabled instead of updating the damage layers.
    if (mHitPoints > 0)
        UpdateDamageLayers();
    else if (mLaser)
        mLaser->Disable(true);
}

} // namespace AppLib
