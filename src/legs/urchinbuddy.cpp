/*
 * The urchin buddy's behaviour, as a limb on the player's head and as a minigame's player. The
 * constructor and Load set its speed, anim, radius and sleep marker. Update runs each tick: it
 * turns the attack anim with the motion or holds still, runs the cooldown, and works out the roll
 * angle. Attack queues quill headings in mPendingQuills, and each "fire" anim event takes the
 * front one and puts an UrchinQuill on the board. AnimDone replays the attack loop while headings
 * remain. mHitList is shared by CanDamage and DoDamage, and Update clears it when RunCooldown
 * returns true.
 */
#include "src/legs/urchinbuddy.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/urchinquill.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(UrchinBuddy);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kAnim = "images/krel/buddies/UrchinBuddy.m5k";
constexpr const char* kIcon = "images/minigames/urchinbuddy_icon";
// The player's creature (0x2), facing by its heading (0x10000) and every
// contact of a tick handled (0x8000000).
constexpr uint32_t kUrchinFlags
    = GameObject::FLAG_LIMB | GameObject::FLAG_AUTO_FLIP | GameObject::FLAG_ALL_CONTACTS;
// Enemies and enemy shots.
constexpr uint32_t kUrchinMasks = GameObject::FLAG_ENEMY | GameObject::FLAG_ENEMY_SHOT;
constexpr int kUrchinDepth = 34;

} // namespace

UrchinBuddy::UrchinBuddy()
{
    SetUpKind(kUrchinDepth, kUrchinFlags, kUrchinMasks);
    mSpeedScale = 1.0f;
    mHeadingRight = true;
    mBaseSpeed = GetTuningFloat(0, TUNING_KEY, 0.9f);
}

UrchinBuddy::~UrchinBuddy()
{
    // The main anim goes with the object; the sleep marks are the urchin's.
    ReleaseSleepMarker();
}

void UrchinBuddy::Load()
{
    SetAnimByName(kAnim);
    PlayAnim("swimright", true);
    // The radius is the tuning value (75 here) times ScreenScale, so at a scale of 0.5 it is 37.5.
    SetRadius(static_cast<float>(GetTuningInt(0, TUNING_KEY, 75)) * ScreenScale());
    LoadSleepMarker();
    // Made and loaded once, so the quill's anim waits in the cache.
    UrchinQuill quill;
    quill.Load();
    // SetAnimByName may have left no anim, so the bubble is hidden only when one exists.
    if (mAnim)
        mAnim->HideObject("bubble");
}

void UrchinBuddy::LoadParms()
{
    PlayerBuddy::LoadParms();
    const std::string group = GetParmsGroup();
    // With no parms group, mAttackCooldown keeps the value it already had.
    if (!group.empty())
        gGameApp->mParmStore->GetFloatParm(group, "Attack cooldown", &mAttackCooldown);
}

void UrchinBuddy::AddedToBoard(BaseGame* board)
{
    JoinBoardNearOwner(board);
}

ImageRef UrchinBuddy::GetIconImage()
{
    return gGameApp->GetImageIfPresent(kIcon);
}

bool UrchinBuddy::IsBoardPlayer()
{
    return mBoard && mBoard->mPlayer == this;
}

// ---------------------------------------------------------------------------
// The tick

void UrchinBuddy::Update()
{
    const bool counting = IsCountingDown();
    if (mState == STATE_DEAD) {
        SinkOrRiseWhileDead();
    } else if (mState == STATE_ATTACKING) {
        // As the board's player it goes on moving while firing. Attached to a head, both the speed
        // and the target speed drop to 0, so it stands still until the volley ends.
        if (IsBoardPlayer()) {
            TurnAttackWithMotion();
        } else {
            SetSpeed(0);
            SetTargetSpeed(0);
        }
    }
    // Each time RunCooldown returns true, the hit list is emptied, so enemies hit before can be
    // damaged again.
    if ((mState == STATE_RECHARGING || counting) && RunCooldown())
        mHitList.clear();
    FollowAndDrift();
    // Upright at the board's middle, turned as it rolls away from it.
    mRollAngle = 0;
    if (IsBoardPlayer()) {
        const float middle = static_cast<float>(mBoard->mWidth / 2);
        // Worked example at scale 1: board width 800 gives a middle of 400. At x = 300 the angle
        // is 100 * π * 0.005 = π/2. Left of the middle the angle is positive, and right of it
        // negative.
        mRollAngle = (middle - GetPos().x) * ScreenScale() * kPi * GetTuningFloat(0, TUNING_KEY, 0.005f);
    }
}

void UrchinBuddy::TurnAttackWithMotion()
{
    if (!mAnim)
        return;
    // Resets the playback rate that AnimDone may have changed.
    mAnim->mSpeed = 1.0f;
    const float speed = GetSpeed();
    // The side changes only when the speed's sign opposes the swim direction. At speed 0 the
    // current side is kept.
    if (mSwimDir == SWIM_RIGHT && speed < 0)
        SwitchAttackSide(SWIM_LEFT, "attackloop_right", "attackloop_left", "attack_left");
    else if (mSwimDir == SWIM_LEFT && speed > 0)
        SwitchAttackSide(SWIM_RIGHT, "attackloop_left", "attackloop_right", "attack_right");
}

void UrchinBuddy::SwitchAttackSide(int side, const char* loopFrom, const char* loopTo, const char* firstTo)
{
    // The label last played by name: a jump by frame leaves it, so a second
    // turn within one anim still measures from the label that was played.
    const std::string playing = mAnim->GetCurrentLabel();
    // From the old side's loop it jumps into the new side's loop. From anything else, including
    // the one-shot attack label, it jumps into the new side's first attack label.
    const bool inLoop = playing == loopFrom;
    mSwimDir = side;
    // Worked example: "attack_right" starts at frame 40 and the anim is on frame 46, so the offset
    // is 6. The jump lands 6 frames into "attack_left", so the volley's timing and its "fire"
    // events carry on instead of restarting.
    const int offset = mAnim->GetFrame() - mAnim->FindLabel(playing);
    mAnim->GotoFrame(mAnim->FindLabel(inLoop ? loopTo : firstTo) + offset, false);
}

// ---------------------------------------------------------------------------
// The volley

void UrchinBuddy::Attack()
{
    // When StartAttack refuses, nothing is queued and the anim is left alone.
    if (!StartAttack())
        return;
    const int rings = GetTuningInt(0, TUNING_KEY, 12);
    const int perRing = GetTuningInt(0, TUNING_KEY, 8);
    const float first = GetTuningFloat(0, TUNING_KEY, 0.5f) * kPi;
    // With 8 quills a ring, the step is -2π/8 = -π/4. Headings run π/2, π/4, 0, -π/4 and so on: up
    // first, then clockwise on screen, because FireNextQuill subtracts the sine from y.
    const float step = GetTuningFloat(0, TUNING_KEY, -2.0f) * kPi / static_cast<float>(perRing);
    // Behind any quills left over from a volley cut short by waking.
    float angle = first;
    // 12 rings of 8 queue 96 headings. The angle keeps falling past -2π unwrapped, which the
    // cosine and sine take as the same directions.
    for (int i = 0; i < rings * perRing; ++i) {
        mPendingQuills.push_back(angle);
        angle += step;
    }
    if (mAnim)
        mAnim->mSpeed = 1.0f;
    PlayAnim(mSwimDir == SWIM_LEFT ? "attack_left" : "attack_right", false);
}

void UrchinBuddy::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    // Events other than "fire" are ignored.
    if (event == "fire")
        FireNextQuill();
}

void UrchinBuddy::FireNextQuill()
{
    // A quill needs a board to fly on: on none, its heading stays queued.
    if (mPendingQuills.empty() || !mBoard)
        return;
    // Picks one of two quill sounds at random. The second argument is drawn between the two tuning
    // bounds (-4 and 4 here).
    PlaySound(RandomBool() ? "SOUND_QUILL1" : "SOUND_QUILL2",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)), false, true);
    const float distance = GetTuningFloat(0, TUNING_KEY, 20.0f) * ScreenScale();
    const float angle = mPendingQuills.front();
    // Headings leave in the order Attack queued them. Erasing the front shifts the remaining ones
    // down.
    mPendingQuills.erase(mPendingQuills.begin());
    auto* quill = new UrchinQuill();
    quill->Load();
    // The quill starts 20 scaled pixels out along its heading. At π/2 and scale 1, that is (x, y -
    // 20), straight above.
    quill->SetPos({ mPos.x + std::cos(angle) * distance, mPos.y - std::sin(angle) * distance });
    quill->mAngle = angle;
    // Called after mAngle is set, so the facing follows the new heading.
    quill->UpdateFacing(false);
    quill->SetLifetime(mShotLife);
    quill->SetSpeed(mShotSpeed);
    quill->SetDamage(mShotDamage);
    mBoard->AddPlayerShot(quill);
}

void UrchinBuddy::AnimDone(AnimLib::Anim* /*anim*/)
{
    // While dead, the end of an anim changes nothing.
    if (mState == STATE_DEAD)
        return;
    if (mState == STATE_ATTACKING) {
        if (mAnim)
            mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
        // Headings still queued replay the loop. Its "fire" events keep emptying the queue until
        // it runs dry.
        if (!mPendingQuills.empty()) {
            PlayAnim(mSwimDir == SWIM_LEFT ? "attackloop_left" : "attackloop_right", false);
            return;
        }
        // After the last quill it sleeps, then falls through to ResumeSwimming, as states other
        // than attacking do directly.
        FallAsleep();
    }
    ResumeSwimming("sleep_left", "sleep_right");
}

// ---------------------------------------------------------------------------
// Drawing

void UrchinBuddy::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    PlayerBuddy::DrawAt(device, parentTransform);
    // Drawn after the body, so the marks sit on top of it.
    DrawSleepMarker(device, parentTransform);
}

float UrchinBuddy::GetAngle()
{
    // Only a buddy that is on a board but is not its player uses mAngle.
    return mBoard && !IsBoardPlayer() ? mAngle : mRollAngle;
}

bool UrchinBuddy::GetFlipY()
{
    return false;
}

std::pair<int, int> UrchinBuddy::GetAnimSize()
{
    // At ScreenScale 0.75 this gives 75 x 75; the cast truncates any fraction.
    const int size = static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 100)) * ScreenScale());
    return { size, size };
}

// ---------------------------------------------------------------------------
// Speed, shocks, touching enemies and being hit

void UrchinBuddy::SetTargetSpeed(float speed)
{
    // While recharging and not returning, the speed is multiplied by mSpeedScale, which is 1 from
    // the constructor until changed.
    if (mState == STATE_RECHARGING && !mReturning)
        speed *= mSpeedScale;
    // A shock overrides any requested speed with 0.
    PlayerBuddy::SetTargetSpeed(IsShocked() ? 0.0f : speed);
}

void UrchinBuddy::Shock(float seconds, GameObject* /*source*/)
{
    ShockOnce(seconds);
}

bool UrchinBuddy::IsShockable()
{
    return IsShockableUnlessAttacking();
}

std::string UrchinBuddy::DoCommand(const std::string& command)
{
    return AnswerCommand(command);
}

bool UrchinBuddy::CanDamage(GameObject* other, int flags)
{
    return CanDamageOnce(other, flags, mHitList);
}

void UrchinBuddy::DoDamage(Contact& contact)
{
    DamageOnce(contact, mHitList);
}

void UrchinBuddy::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // Hits outside a minigame are dropped before any damage is counted.
    if (!IsHitByMinigame())
        return;
    TakeMinigameHit(attacker, damage, x, y, "death_left", "death_right");
}

} // namespace AppLib
