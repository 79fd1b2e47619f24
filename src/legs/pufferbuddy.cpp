/*
 * Runs a puffer buddy through a state machine. Attack starts the "blowup" anim, and the anim's
 * "attack" event makes the puffer collidable. When the anim ends it turns puffed, with mPuffTimer
 * from tuning. StepState counts that timer down and calls StartShrinking, which starts the
 * cooldown. When the shrink anim ends, AnimDone puts it to sleep and it swims again. When Update's
 * cooldown check succeeds, the puff timer, cooldown and mHitIds are cleared. mHitIds keeps one
 * puff from damaging the same object or hit-taking parent twice.
 */
#include "src/legs/pufferbuddy.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <algorithm>

namespace AppLib {

namespace {

// Registers the factory name "PufferBuddy" at static initialisation.
const ObjectClassRegistrar sPufferRegistrar("PufferBuddy", []() -> GameObject* { return new PufferBuddy(); });

constexpr const char* kAnim = "images/krel/buddies/pufferbuddy.m5k";
constexpr const char* kIcon = "images/minigames/pufferbuddy_icon";
// The player's creature (0x2), facing by its heading (0x10000) and every
// contact of a tick handled (0x8000000).
constexpr uint32_t kPufferFlags
    = GameObject::FLAG_LIMB | GameObject::FLAG_AUTO_FLIP | GameObject::FLAG_ALL_CONTACTS;
constexpr int kPufferDepth = 34;

} // namespace

PufferBuddy::PufferBuddy()
{
    SetUpKind(kPufferDepth, kPufferFlags, FLAG_ENEMY);
}

PufferBuddy::~PufferBuddy()
{
    // The main anim goes with the object; the sleep marks are the puffer's.
    ReleaseSleepMarker();
}

void PufferBuddy::Load()
{
    SetAnimByName(kAnim);
    PlayAnim("swimright", true);
    // The 75 default is multiplied by ScreenScale, so a scale of 2 gives a radius of 150.
    SetRadius(ScreenScale() * GetTuningFloat(0, TUNING_KEY, 75.0f));
    LoadSleepMarker();
    if (mAnim)
        mAnim->HideObject("bubble");
}

void PufferBuddy::LoadParms()
{
    LoadKindParms();
}

void PufferBuddy::AddedToBoard(BaseGame* board)
{
    JoinBoardNearOwner(board);
}

ImageRef PufferBuddy::GetIconImage()
{
    return gGameApp->GetImageIfPresent(kIcon);
}

// ---------------------------------------------------------------------------
// The tick

void PufferBuddy::Update()
{
    // Sampled before StepState can change the state, so the cooldown test below uses the condition
    // at the start of the tick.
    const bool counting = mRechargeEnabled && IsCountingDown();
    StepState();
    if ((mState == STATE_RECHARGING || counting) && RunCooldown()) {
        mPuffTimer = 0;
        mCooldown = 0;
        mHitIds.clear();
    }
    FollowAndDrift();
    // Read after FollowAndDrift, so this holds the speed this tick ended with.
    mLastSpeed = GetSpeed();
}

void PufferBuddy::StepState()
{
    switch (mState) {
    case STATE_DEAD:
        SinkOrRiseWhileDead();
        break;
    case STATE_ATTACKING:
    case STATE_SHRINKING:
        SetSpeed(0);
        // Called on GameObject directly because this class's override returns early in every state
        // but awake and recharging.
        GameObject::SetTargetSpeed(0);
        break;
    case STATE_PUFFED:
        SetSpeed(0);
        GameObject::SetTargetSpeed(0);
        mPuffTimer -= StepSeconds();
        // The tuning default is 0, so with default values the shrink starts on the first puffed
        // tick.
        if (mPuffTimer <= 0)
            StartShrinking();
        break;
    default:
        break;
    }
}

void PufferBuddy::StartShrinking()
{
    mState = STATE_SHRINKING;
    // The sleep lasts the whole cooldown from here.
    mCooldown = mAttackCooldown;
    PlayAnim("shrink", false);
    if (mAnim)
        mAnim->mSpeed = 1.0f;
}

void PufferBuddy::SetTargetSpeed(float speed)
{
    if (mState != STATE_AWAKE && mState != STATE_RECHARGING)
        return;
    if (mState == STATE_RECHARGING && !mReturning)
        speed *= mSpeedScale;
    GameObject::SetTargetSpeed(IsShocked() ? 0.0f : speed);
}

// ---------------------------------------------------------------------------
// Attack and anims

void PufferBuddy::Attack()
{
    if (!StartAttack())
        return;
    if (mAnim)
        mAnim->mSpeed = 1.0f;
    PlayAnim("blowup", false);
    // The blowup is mirrored only when swimming left, since GetAngle and GetFlipY never turn the
    // drawing.
    if (mSwimDir == SWIM_LEFT)
        mMirrorX = true;
    PlaySound("SOUND_PUFF", 0.0f, false, true);
}

std::string PufferBuddy::DoCommand(const std::string& command)
{
    return AnswerCommand(command);
}

void PufferBuddy::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event == "attack")
        SetCollidable(true);
}

void PufferBuddy::AnimDone(AnimLib::Anim* /*anim*/)
{
    switch (mState) {
    case STATE_ATTACKING:
        mState = STATE_PUFFED;
        mPuffTimer = GetTuningFloat(0, TUNING_KEY, 0.0f);
        // Returning here skips ResumeSwimming, so the puffer stays still while puffed. StepState
        // also holds its speed at 0.
        return;
    case STATE_DEAD:
        return;
    case STATE_SHRINKING:
        FallAsleep();
        break;
    default:
        break;
    }
    // Reached from shrinking, after FallAsleep, and from any other state. The two names are passed
    // as the sleeping left and right anims.
    ResumeSwimming("sleep_left", "sleep_right");
    mTurning = false;
}

// ---------------------------------------------------------------------------
// Drawing

void PufferBuddy::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    PlayerBuddy::DrawAt(device, parentTransform);
    DrawSleepMarker(device, parentTransform);
}

std::pair<int, int> PufferBuddy::GetAnimSize()
{
    // Example: 80 * a ScreenScale of 1.5 truncates to 120, giving 120 x 120.
    const int size = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 80.0f) * ScreenScale());
    return { size, size };
}

float PufferBuddy::GetAngle()
{
    return 0.0f;
}

bool PufferBuddy::GetFlipY()
{
    return false;
}

// ---------------------------------------------------------------------------
// Touching enemies, and being hit

GameObject* PufferBuddy::HitTaker(GameObject* victim)
{
    GameObject* parent = victim->mParent;
    // The parent is chosen only when it exists and SpareTest answers true.
    return parent && parent->SpareTest() ? parent : victim;
}

bool PufferBuddy::IsInHitList(const GameObject* object) const
{
    // A linear scan over mHitIds, matched by mId.
    return std::find(mHitIds.begin(), mHitIds.end(), object->mId) != mHitIds.end();
}

int PufferBuddy::HitPointsWithParent(GameObject* victim)
{
    // A victim without a parent contributes only its own hit points.
    return victim->GetHitPoints() + (victim->mParent ? victim->mParent->GetHitPoints() : 0);
}

bool PufferBuddy::CanDamage(GameObject* other, int flags)
{
    if (!other)
        return false;
    GameObject* taker = HitTaker(other);
    return !IsInHitList(taker) && PlayerBuddy::CanDamage(taker, flags);
}

void PufferBuddy::DoDamage(Contact& contact)
{
    GameObject* victim = contact.other;
    if (!victim)
        return;
    // Example: a victim at 10 with its parent at 30 sums to 40; after damage the sum is 20, so the
    // victim's id is recorded. An attack that takes no hit points records nothing.
    const int before = HitPointsWithParent(victim);
    PlayerBuddy::DoDamage(contact);
    if (HitPointsWithParent(victim) < before) {
        mHitIds.push_back(victim->mId);
        if (victim->mParent && victim->mParent->SpareTest())
            mHitIds.push_back(victim->mParent->mId);
    }
    if (victim->mDifficulty > 0)
        gGameApp->mProfile->SetMedalStat("medal_pufferhits", static_cast<int32_t>(mHitIds.size()));
}

void PufferBuddy::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // The puffed state is refused here; every other case is left to TakeMinigameHit.
    if (!IsHitByMinigame() || mState == STATE_PUFFED)
        return;
    TakeMinigameHit(attacker, damage, x, y, "death_left", "death_right");
}

bool PufferBuddy::CanSeeCloaked()
{
    return true;
}

void PufferBuddy::Shock(float seconds, GameObject* /*source*/)
{
    ShockOnce(seconds);
}

bool PufferBuddy::IsShockable()
{
    const bool puffing = mState == STATE_ATTACKING || mState == STATE_PUFFED || mState == STATE_SHRINKING;
    // The puffer is shockable only outside the three puff states and when not already shocked.
    return !puffing && !IsShocked();
}

} // namespace AppLib
