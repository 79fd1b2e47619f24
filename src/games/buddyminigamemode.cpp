/*
 * Implements the shared frame of the buddy minigames over either ocean base. Each game step runs
 * the ocean tick, then the mix-in step, then the bubble trail, and records the buddy's position
 * for the next step's trail test. UpdateSpawning drives the wave cycle through mStopSpawning and
 * mInBetweenWavesCountdown, fed by StartWave and StopSpawning. Input handlers only set the buddy's
 * target speed; UpdateGameMode later copies it into the speed and stops it at the edges.
 */
#include "src/games/buddyminigamemode.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/bubble.h"
#include "src/gameapp.h"
#include "src/games/buddyminigameheartui.h"
#include "src/games/oceangame.h"
#include "src/games/tokyooceangame.h"
#include "src/legs/playerbuddy.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kAttackCooldown = 5.0f;
constexpr float kBuddySpeed = 5.0f * 0.6f;
constexpr float kOpeningPause = 3.0f;
constexpr float kWavePause = 0.1f;
// The spawn counts of the parameters are raised by this factor.
constexpr float kSpawnCountFactor = 2.5f;
// Anim speed factors of a swimming and a stopped buddy.
constexpr float kSwimAnimSpeed = 2.0f;
constexpr float kStopAnimSpeed = 0.5f;
// The edge margin (x screen scale).
constexpr float kEdgeMargin = 30.0f;
// The bubble trail: the first bubble after this many seconds of movement,
// then one every quarter of it; a step must move more than this.
constexpr float kBubbleIntervalBase = 0.1f;
constexpr float kBubbleIntervalShare = 0.25f;
constexpr float kLeastMove = 0.1f;
// Wave lengths in seconds.
constexpr float kLongWave = 33.0f;
constexpr float kShortWave = 17.5f;

// A turn counts only while its anim plays; a stopped anim whose label mentions turn does not
// count.
bool IsTurning(PlayerBuddy& buddy)
{
    AnimLib::Anim* anim = buddy.GetAnim();
    return anim && !anim->IsStopped() && anim->GetCurrentLabel().find("turn") != std::string::npos;
}

} // namespace

template <typename OceanBase>
BuddyMiniGameMode<OceanBase>::BuddyMiniGameMode(GameApp* app, const MiniGameRules& rules)
    : OceanBase(app)
    , BuddyMiniGame(this)
    , mRules(rules)
{
    mAttackCooldown = kAttackCooldown;
    // Also what a missing speed parameter is made with.
    mBuddySpeed = kBuddySpeed;
    mBubbleIntervalBase = kBubbleIntervalBase;
    // With a base of 0.1 s, the first bubble waits 0.1 s of movement and each later one 0.025 s.
    mBubbleInterval = mBubbleIntervalBase * kBubbleIntervalShare;
    mBubbleCountdown = mBubbleIntervalBase;
}

template <typename OceanBase> BuddyMiniGameMode<OceanBase>::~BuddyMiniGameMode() = default;

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::Draw(IGraphicsDevice* device)
{
    OceanBase::Draw(device);
    BuddyMiniGame::DrawShellBank(device);
}

template <typename OceanBase> PlayerBuddy* BuddyMiniGameMode<OceanBase>::Buddy()
{
    // Null without a player, or when the player is not a player object or not a buddy; every
    // caller here checks for it.
    PlayerObject* player = mGame->mPlayer ? mGame->mPlayer->AsPlayerObject() : nullptr;
    return player ? player->AsPlayerBuddy() : nullptr;
}

template <typename OceanBase> bool BuddyMiniGameMode<OceanBase>::IsFinished()
{
    return mGame->GetGameState() == BaseGame::STATE_FINISHED;
}

// ---------------------------------------------------------------------------
// Parameters and level start

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::LoadParms()
{
    BaseGame::LoadParms();
    ParmStore& parms = *gGameApp->mParmStore;
    // Without a speed parameter the buddy keeps whatever speed is already set.
    if (mRules.speedParm)
        parms.GetFloatParm(mRules.group, mRules.speedParm, &mBuddySpeed);
    parms.GetFloatParm(mRules.group, "Attack cooldown", &mAttackCooldown);
    mGame->mHugeWaveQueued = false;
    mGame->mHugeWavesLeft = 0;
    mGame->mShowMoney = false;
    mGame->mShowProgressBar = true;
    // The products are truncated: a base of 4 becomes 10, a base of 7 becomes 17.
    mGame->mSubsToSpawnBase = static_cast<int>(static_cast<float>(mGame->mSubsToSpawnBase) * kSpawnCountFactor);
    mGame->mSpawnMultPerWave = static_cast<int>(static_cast<float>(mGame->mSpawnMultPerWave) * kSpawnCountFactor);
    mHasAttacked = false;
    mIntroShown = false;
    mAttackEnabled = true;
}

template <typename OceanBase> bool BuddyMiniGameMode<OceanBase>::InitLevel(int level, int sublevel)
{
    mHazardDelayMin = 0.05f;
    mHazardDelayMax = 0.25f;
    // The first hazard delay is drawn from the same 0.05 to 0.25 s range set as minimum and
    // maximum above.
    mHazardTimer = RandomFloatRange(0.05f, 0.25f);
    mBuddySpeed = kBuddySpeed;
    mIntroActive = true;
    // Cleared before the board's own set-up runs, so that set-up already finds it false.
    if (mRules.clearsFadeLockedHearts)
        gGameApp->mProfile->SetBool("fadelockedhearts", false);
    if (!BaseGame::InitLevel(level, sublevel))
        return false;
    // The mix-in starts only after the board's set-up succeeded; spawning then stays stopped, so
    // UpdateSpawning spends the 3 s pause before the first StartWave.
    InitMiniGame();
    mGame->mStopSpawning = true;
    mGame->mInBetweenWavesCountdown = kOpeningPause;
    return true;
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::CreatePlayer()
{
    BuddyMiniGame::CreatePlayer();
}

template <typename OceanBase> BuddyHeartUI* BuddyMiniGameMode<OceanBase>::CreateHeartUI()
{
    return BuddyMiniGame::CreateHeartUI();
}

// ---------------------------------------------------------------------------
// Waves

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::StartWave()
{
    if (mRules.wavesFromWaveBefore) {
        const int wave = gGameApp->mProfile->GetWaveNum();
        // Wave 0 runs 17.5 s and waves 1 and up 33 s; a negative wave number gives a zero-length
        // wave that UpdateSpawning stops on its next step.
        const float length = wave >= 1 ? kLongWave : wave == 0 ? kShortWave : 0.0f;
        mWaveTimer = length;
        mWaveTimerStart = length;
    } else {
        BuddyMiniGame::StartWave();
    }
    BaseGame::StartWave();
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::UpdateSpawning()
{
    // The cycle: a running wave ends when its timer reaches 0, which sets the stop flag; the next
    // step's StopSpawning arms the 0.1 s pause; the pause counts down only once no wave members
    // remain, and then the next wave starts.
    if (mGame->GetGameState() != BaseGame::STATE_PLAYING)
        return;
    float& pause = mGame->mInBetweenWavesCountdown;
    if (pause > 0) {
        // While any wave member lives the pause is frozen, so one slow hazard delays the next
        // wave.
        if (mGame->mActiveWaveMemberCount > 0) {
            mGame->mStopSpawning = true;
            return;
        }
        pause -= StepSeconds();
        // On the last wave no further wave starts when the pause runs out.
        if (pause <= 0 && !mGame->IsOnLastWave()) {
            mGame->SetWaveNum(gGameApp->mProfile->GetWaveNum() + 1);
            StartWave();
        }
    } else if (mGame->mStopSpawning) {
        // StopSpawning re-arms the 0.1 s pause, which sends the next step back into the pause
        // branch.
        StopSpawning();
    } else if (mWaveTimer <= 0) {
        mGame->mStopSpawning = true;
    } else {
        WhileWaveRuns();
    }
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::WhileWaveRuns() { }

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::StopSpawning()
{
    BaseGame::StopSpawning();
    mGame->mInBetweenWavesCountdown = kWavePause;
}

template <typename OceanBase> float BuddyMiniGameMode<OceanBase>::GetLevelProgress()
{
    const int first = mGame->GetFirstWaveNum();
    const int waves = mGame->GetLastWaveNum() - first + 1;
    // Example: waves 1 to 5, on wave 3 with 11 of 33 s left, gives 2/5 + (1 − 11/33)/5 ≈ 0.53.
    if (waves <= 0)
        return 0;
    const float count = static_cast<float>(waves);
    float progress = static_cast<float>(std::max(0, gGameApp->mProfile->GetWaveNum() - first)) / count;
    // A zero start time adds no share, so the division never sees a zero.
    if (mWaveTimerStart > 0)
        progress += (1.0f - mWaveTimer / mWaveTimerStart) / count;
    return std::min(1.0f, progress);
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::CheckPlayerDeath() { }

template <typename OceanBase> bool BuddyMiniGameMode<OceanBase>::AreDoubleWavesAllowed()
{
    return false;
}

template <typename OceanBase> bool BuddyMiniGameMode<OceanBase>::AreNuclearWavesAllowed()
{
    return false;
}

template <typename OceanBase> bool BuddyMiniGameMode<OceanBase>::ShouldStartHugeWave()
{
    return false;
}

template <typename OceanBase> std::string BuddyMiniGameMode<OceanBase>::GetGameType()
{
    return "minigame";
}

template <typename OceanBase> bool BuddyMiniGameMode<OceanBase>::IsOceanMode()
{
    return false;
}

// ---------------------------------------------------------------------------
// The game step

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::Tick()
{
    OceanBase::Tick();
    PlayerBuddy* buddy = Buddy();
    if (!buddy)
        return;
    RunMiniGameStep();
    UpdateBubbleTrail(*buddy);
    // Recorded last, so the next step's trail compares against this step's position.
    mLastPlayerPos = buddy->GetPos();
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::RunMiniGameStep()
{
    if (!IsFinished())
        UpdateMiniGame();
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::RunUnlessAnotherShocked(int& shockedCount)
{
    GameObject* buddy = mGame->mPlayer;
    // Reset here, so the caller's counter holds only this step's count.
    shockedCount = 0;
    for (GameObject* object : mGame->mObjects)
        shockedCount += object != buddy && object->IsShocked() ? 1 : 0;
    if (buddy && !buddy->IsKilled() && !mGame->mStopSpawning && !IsFinished()) {
        for (GameObject* object : mGame->mPendingObjects)
            shockedCount += object != buddy && object->IsShocked() ? 1 : 0;
    }
    // One shocked object other than the buddy is enough to skip the whole mix-in update for this
    // step.
    if (!IsFinished() && shockedCount == 0)
        UpdateMiniGame();
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::UpdateBubbleTrail(PlayerBuddy& buddy)
{
    const Vec2 at = buddy.GetPos();
    // Only horizontal movement counts: a step of 0.1 or less leaves the countdown alone, so a
    // stopped buddy trails nothing.
    if (!mGame->mDoWaterFx || std::fabs(mLastPlayerPos.x - at.x) <= kLeastMove)
        return;
    mBubbleCountdown -= StepSeconds();
    if (mBubbleCountdown > 0)
        return;
    GameObject* bubble = GetObjectFactory().CreateObjectByName("bubble", true, false);
    if (!bubble)
        return;
    auto* drifter = dynamic_cast<Bubble*>(bubble);
    // Opacity and lifetime are set only when the object really is a Bubble; any other object made
    // under that name still gets position, speed and scale.
    if (drifter)
        drifter->mOpacity = RandomFloatRange(0.25f, 1.0f);
    const float angle = RandomFloat(2.0f * kPi);
    const float reach = RandomFloatRange(0.25f, 0.35f) * buddy.GetRadius();
    const Vec2 world = buddy.GetWorldPos();
    // The bubble starts 0.25 to 0.35 of the buddy's radius from its world position; y is
    // subtracted because y grows down the board.
    bubble->SetPos({ world.x + std::cos(angle) * reach, world.y - std::sin(angle) * reach });
    // It drifts away from where the buddy swims.
    bubble->SetAngle(at.x > mLastPlayerPos.x ? kPi : 0.0f);
    // Speeds range from 7 × 4 / 30 ≈ 0.93 to 15 × 4 / 30 = 2.0.
    bubble->SetSpeed(RandomFloatRange(7.0f, 15.0f) * 4.0f / 30.0f);
    bubble->SetScaleUniform(RandomFloatRange(0.2f, 0.5f));
    if (drifter)
        drifter->mLifetime = 0.5f;
    bubble->SetZOrder(buddy.GetZOrder() - 2);
    mGame->AddObject(bubble, false);
    // Every later bubble waits only the short interval; nothing here sets the countdown back to
    // the base, so a pause in movement does not bring back the longer first wait.
    mBubbleCountdown = mBubbleInterval;
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::UpdateGameMode()
{
    PlayerBuddy* buddy = Buddy();
    if (!buddy)
        return;
    // Held before the edge checks, so a dead buddy's target speed is already 0 when it is copied
    // into the speed below.
    if (mRules.holdsDeadBuddy && buddy->GetHitPoints() <= 0)
        StopBuddy(*buddy);
    const float x = buddy->GetPos().x;
    const int width = mGame->mWidth;
    if (mIntroActive) {
        // The swim-in fakes right input each step until the buddy reaches the middle; a buddy
        // starting at or past the middle ends the swim-in on the first step.
        if (x < static_cast<float>(width / 2))
            OnRightInput();
        else
            mIntroActive = false;
        // During the swim-in the edge stop and the speed copy below are skipped.
        return;
    }
    // Example at screen scale 1.5 on a board 1200 wide: the margin is trunc(45) = 45, so a buddy
    // swimming left stops at x 45 and one swimming right at 1155.
    const float margin = std::trunc(kEdgeMargin * ScreenScale());
    const float target = buddy->GetTargetSpeed();
    // Only a buddy moving toward an edge is stopped, so one already beyond the margin can still
    // swim back out.
    if ((target < 0 && x < margin) || (target > 0 && x > static_cast<float>(width) - margin)) {
        buddy->SetPosXY(target < 0 ? margin : static_cast<float>(width) - margin, buddy->GetPos().y);
        buddy->SetTargetSpeed(0);
        buddy->SetAnimSpeed(kStopAnimSpeed);
    }
    // Copying the target straight into the speed every step is what leaves the buddy without
    // acceleration.
    buddy->SetSpeed(buddy->GetTargetSpeed());
    buddy->SetCollidable(true);
}

// ---------------------------------------------------------------------------
// Input

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::Steer(float speed)
{
    PlayerBuddy* buddy = Buddy();
    // A killed or shocked buddy ignores steering and keeps its current target speed.
    if (!buddy || buddy->IsKilled() || buddy->IsShocked())
        return;
    buddy->SetTargetSpeed(speed);
    buddy->SetAnimSpeed(kSwimAnimSpeed);
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::OnLeftInput()
{
    // Right input is not blocked during the swim-in because UpdateGameMode itself calls
    // OnRightInput to drive it.
    if (!mIntroActive)
        Steer(-mBuddySpeed);
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::OnRightInput()
{
    Steer(mBuddySpeed);
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::StopBuddy(PlayerBuddy& buddy)
{
    buddy.SetTargetSpeed(0);
    if (!IsTurning(buddy))
        buddy.SetAnimSpeed(kStopAnimSpeed);
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::OnNoDirectionInput()
{
    if (PlayerBuddy* buddy = Buddy())
        StopBuddy(*buddy);
}

template <typename OceanBase> void BuddyMiniGameMode<OceanBase>::OnAttackInput()
{
    // mHasAttacked records only accepted presses: none during the swim-in, while attacks are off,
    // or without a buddy.
    if (mIntroActive || !mAttackEnabled)
        return;
    PlayerBuddy* buddy = Buddy();
    if (!buddy)
        return;
    mHasAttacked = true;
    buddy->Attack();
}

// Explicit instantiations, so the template members defined in this file exist for both ocean
// bases.
template class BuddyMiniGameMode<OceanGame>;
template class BuddyMiniGameMode<TokyoOceanGame>;

} // namespace AppLib
