// The robot creature boss: its making, loading and joining the board, the
// state dispatch of its update and the entrance.

#include "src/bosses/robokrelboss.h"

#include "appframework/color.h"
#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(RoboKrelBoss);

namespace {

// Spin, heading and bearing values are radians; kDegree converts the tuned degree values.
constexpr float kPi = static_cast<float>(M_PI);
constexpr float kDegree = kPi / 180.0f;
constexpr uint32_t kRobotFlags = GameObject::FLAG_ENEMY | GameObject::FLAG_LARGE | GameObject::FLAG_SHOCKABLE
    | GameObject::FLAG_NOT_EDIBLE;
// The type bits of the player's limbs and shots, which every enemy meets.
constexpr uint32_t kPlayerSideTypes = GameObject::FLAG_LIMB | GameObject::FLAG_PLAYER_SHOT;
constexpr int kHitPoints = 3000;
constexpr int kMiniBossCategory = 5;
// Loot list entries: one drop rolled by the board's odds, one gold coin.
constexpr int kLootRolled = 1;
constexpr int kLootGold = 2;

constexpr const char* kImageFolder = "images/bosses/krelboss";
constexpr const char* kBodyAnim = "images/bosses/krelboss/krelboss_head.m5k";
constexpr const char* kOverlayAnim = "images/explosion/mega_explosion_overlay.m5k";
constexpr const char* kTentacle = "robotentacle";
// One leg of each kind, made at load so their art and sounds are ready.
constexpr const char* kPreloadedLegs[]
    = { "robotentacle", "robotentacle", "roboshooterleg", "robospawnerleg", "robochainsawleg" };

// Straight-line distance in board pixels.
float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The integer 60 to 200 is divided by 60, so escorts arrive between 1 s and about 3.3 s apart.
float EscortDelay()
{
    return static_cast<float>(RandomIntRange(60, 200)) / 60.0f;
}

} // namespace

SoundInstance* RoboKrelBoss::sChainsawSound = nullptr;
// Counts the robots alive so that only the last one's destructor frees the shared chainsaw sound.
int RoboKrelBoss::sLiveRobots = 0;

// The turn timer is likewise 300 to 600 over 60, so the first reversal comes after 5 to 10 s.
RoboKrelBoss::RoboKrelBoss()
    : mHeadingOffset(GetTuningFloat(0, TUNING_KEY, 82.0f) * kDegree)
    , mTurnTimer(RandomFloatRange(300.0f, 600.0f) / 60.0f)
    , mCloseInDistance(GetTuningFloat(0, TUNING_KEY, 200.0f) * ScreenScale())
    , mEscorts([this]() { return ChooseEscort(); }, EscortDelay)
{
    // Incremented before anything else so the destructor's decrement stays paired for every robot
    // constructed.
    ++sLiveRobots;
    SetFlags(kRobotFlags);
    // The boss both collides with and damages only the player's limbs and shots.
    mCollideFlags = kPlayerSideTypes;
    SetDamageFlags(kPlayerSideTypes);
    mDamage = GetTuningInt(0, TUNING_KEY, 20);
    mHitPoints = kHitPoints;
    mMaxHitPoints = kHitPoints;
    // This scales whatever acceleration the base constructor set, so it must come after that value
    // exists.
    mAcceleration *= GetTuningFloat(0, TUNING_KEY, 0.5f);
    mInvulnerable = false;
    mSpeedVariation = 0;
    // An empty list means the head's roar names are not used for the boss.
    mRoarNames.clear();
    gGameApp->LoadImageFolder(kImageFolder);
}

RoboKrelBoss::~RoboKrelBoss()
{
    // The legs are cleared and the overlay let go before the sounds, so nothing the boss owns
    // outlives it.
    ClearLimbs();
    ReleaseMegasplosion();
    if (mSawIdleSound) {
        mSawIdleSound->Stop(true);
        mSawIdleSound->Release();
    }
    // The chainsaw legs of any other robot still use the shared sound.
    if (--sLiveRobots == 0 && sChainsawSound) {
        sChainsawSound->Stop(true);
        sChainsawSound->Release();
        sChainsawSound = nullptr;
    }
}

// Every player lookup goes through here, so all callers must handle null before the board is set.
GameObject* RoboKrelBoss::Player()
{
    return mBoard ? mBoard->mPlayer : nullptr;
}

float RoboKrelBoss::DistanceToPlayer()
{
    GameObject* player = Player();
    // With no player the distance is 0, which the charge treats as already arrived.
    return player ? Distance(player->GetPos(), GetPos()) : 0.0f;
}

// ---------------------------------------------------------------------------
// Hit points and parameters

void RoboKrelBoss::SetHitPoints(int hitPoints)
{
    // Skips the head's override, so only the object's own value changes.
    GameObject::SetHitPoints(hitPoints);
}

void RoboKrelBoss::LoadParms()
{
    // The head's parameters may replace the hit points, so the maximum is copied afterwards to
    // match them.
    Krelhead::LoadParms();
    mMaxHitPoints = mHitPoints;
}

// ---------------------------------------------------------------------------
// Loading and joining the board

void RoboKrelBoss::Load()
{
    // The body idles in a loop until a roar or overlay replaces its label.
    SetAnimByName(kBodyAnim);
    if (mAnim)
        mAnim->PlayLabel(true, "idle");
    // A reload releases the previous idle sound before fetching a new instance, so instances do
    // not pile up.
    if (mSawIdleSound)
        mSawIdleSound->Release();
    mSawIdleSound = gGameApp->GetSoundInstanceByPath("SOUND_CHAINSAW_IDLE_LOOP");
    // A sound made by an earlier load is let go, not leaked.
    if (sChainsawSound) {
        sChainsawSound->Stop(true);
        sChainsawSound->Release();
    }
    sChainsawSound = gGameApp->GetSoundInstanceByPath("SOUND_CHAINSAW_LOOP");
    // The slot counter only numbers these preloaded legs; they are not added to mLimbs, which
    // AddedToBoard rebuilds.
    int slot = 0;
    for (const char* name : kPreloadedLegs) {
        Krelleg* leg = CreateLimb(-1, false, name);
        if (!leg) {
            gGameApp->GetSystem().ShowMessage(StrFormat("Unable to create leg type '%s'", name));
            // The load stops here, so the object's load and the overlay below are skipped for this
            // call.
            return;
        }
        leg->mSlotIndex = slot++;
        leg->mCurrentAngle = -1.0f;
        leg->mTargetAngle = -1.0f;
        leg->RefreshAnim();
    }
    // The object's load runs after the legs exist.
    GameObject::Load();
    // The vertical offset of the leg ring's centre, with a default of 55 pixels scaled to the
    // screen.
    mLegCenterY = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 55.0f) * ScreenScale());
    SetAngle(0.0f);

    // Any overlay from an earlier load is released first so only one exists per boss.
    ReleaseMegasplosion();
    mMegasplosion = new GameObject();
    mMegasplosion->SetAnimByName(kOverlayAnim);
    if (AnimLib::Anim* anim = mMegasplosion->GetAnim())
        anim->mListener = this;
}

void RoboKrelBoss::AddedToBoard(BaseGame* board)
{
    Krelhead::AddedToBoard(board);
    // Loot is rebuilt on each join. A large boss rolls 0 to 99: below 60 pays 3 coins, 60 to 79
    // pays 1, and the rest pay 5. For example, a roll of 70 gives one coin.
    mLootKinds.clear();
    if (mFlags & FLAG_LARGE) {
        const auto roll = static_cast<int>(RandomInt(100));
        const int coins = roll < 60 ? 3 : roll < 80 ? 1 : 5;
        mLootKinds.insert(mLootKinds.end(), static_cast<size_t>(coins), kLootGold);
    } else {
        mLootKinds.push_back(kLootRolled);
    }
    // A base speed between 4.4 and 5.2, scaled to the screen and then by 0.6 with the default
    // tuning, becomes the cruising target.
    mBaseSpeed = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 4.4f), GetTuningFloat(0, TUNING_KEY, 5.2f))
        * ScreenScale() * GetTuningFloat(0, TUNING_KEY, 0.6f);
    mTargetSpeed = mBaseSpeed;

    // Any legs from an earlier join are dropped so the boss always starts with exactly two
    // tentacles.
    ClearLimbs();
    AddLeg(kTentacle);
    AddLeg(kTentacle);
    ResetLegAngles();

    // Without a board, width and height are 0 and the boss is placed at the origin's row.
    const auto width = static_cast<float>(board ? board->mWidth : 0);
    const auto height = static_cast<float>(board ? board->mHeight : 0);
    SetPos({ GetTuningFloat(0, TUNING_KEY, 0.5f) * width, GetTuningFloat(0, TUNING_KEY, 0.12f) * height });
    // Just above the top of the board.
    SetPos({ mPos.x,
        GetTuningFloat(0, TUNING_KEY, 0.0f) * height - GetTuningFloat(0, TUNING_KEY, 1.5f) * GetRadius() });

    mInvulnerable = false;
    mState = Waiting;
    mIntroTimer = GetTuningFloat(0, TUNING_KEY, 3.0f);
    mShockTime = 0;
    mLeashDistance = GetTuningFloat(0, TUNING_KEY, 325.0f) * ScreenScale();
    // The heading is a quarter turn from the bearing to the player, so the boss circles it rather
    // than closing in.
    mHeadingOffset = kPi / 2.0f;
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    SetShockRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    SetAngle(0.0f);
    mSpinAngle = 0;

    ShowDamageLayers();
    // One update poses the legs and body before the first frame, while the boss is still Waiting.
    Update();
    // Only a large boss is hidden; Announce makes it visible again.
    if (mFlags & FLAG_LARGE)
        SetVisible(false);
    SetCollidable(false);
}

void RoboKrelBoss::RemovedFromBoard(BaseGame* board)
{
    // While the boss still knows its board: the overlay may be joining it.
    ReleaseMegasplosion();
    Krelhead::RemovedFromBoard(board);
}

void RoboKrelBoss::FinishAddedToBoard()
{
    // A zero-time step poses the anim at its current frame without advancing it.
    if (mAnim)
        mAnim->Update(0.0f, false);
    mFlipNormals = false;
}

bool RoboKrelBoss::AddLeg(const std::string& className)
{
    Krelleg* leg = CreateLimb(-1, false, className);
    if (!leg) {
        gGameApp->GetSystem().ShowMessage(StrFormat("Unable to create leg type '%s'", className.c_str()));
        return false;
    }
    // The slot is the count before the push, so slots run 0, 1, 2 in ring order.
    leg->mSlotIndex = static_cast<int>(mLimbs.size());
    leg->mCurrentAngle = -1.0f;
    leg->mTargetAngle = -1.0f;
    leg->RefreshAnim();
    mLimbs.push_back(leg);
    return true;
}

void RoboKrelBoss::ResetLegAngles()
{
    for (size_t i = 0; i < mLimbs.size(); ++i) {
        Krelleg* leg = mLimbs[i];
        if (!leg)
            continue;
        // Target and current angle are set equal, so the legs jump to their ring places instead of
        // easing there.
        const float angle = GetLimbAngle(static_cast<int>(i));
        leg->mTargetAngle = angle;
        leg->mCurrentAngle = angle;
        leg->SetAngle(angle);
        // Each leg updates at once so its drawn position matches the new angle this frame.
        leg->Update();
    }
}

// ---------------------------------------------------------------------------
// The update

void RoboKrelBoss::Update()
{
    // While shocked, limb placement, the state machine and the title timer are all skipped; only
    // the head's update runs.
    if (GetShockTime() > 0) {
        Krelhead::Update();
        return;
    }
    PlaceAndResetLimbs();
    // Waiting and Descending, and a Falling step that ends, return false; the title timer and the
    // head's update are then skipped for this tick.
    if (!RunState())
        return;
    // The title and health stay on the heads-up display while it is in view.
    if (mBoard && mOnScreen && mHitPoints > 0)
        mBoard->mBossTitleTimer = GetTuningFloat(0, TUNING_KEY, 2.0f);
    Krelhead::Update();
}

bool RoboKrelBoss::RunState()
{
    switch (mState) {
    case Waiting:
        UpdateWaiting();
        return false;
    case Descending:
        UpdateDescending();
        return false;
    case Fighting:
        UpdateFight();
        KeepNearPlayer();
        return true;
    // Each leg-change and charge state runs its own step, and the head's update still follows.
    case Roaring:
        UpdateRoaring();
        return true;
    case Retracting:
        UpdateRetracting();
        return true;
    case Regrowing:
        UpdateRegrowing();
        return true;
    case TurningAway:
    case Lurking:
    case Charging:
        UpdateCharge();
        return true;
    case Falling:
        return UpdateFalling();
    // Dead marks the boss for removal on every tick it stays in this state.
    case Dead:
        SetDead(true);
        return true;
    // Exploding and any unknown value fall through here, so the boss only gets the head's update
    // while its overlay plays.
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------
// The entrance

void RoboKrelBoss::UpdateWaiting()
{
    // The entrance waits until the board is on its last wave, has no subs left to spawn and has
    // fewer active wave members than the tuned count (1 by default, meaning none).
    if (!mBoard || !mBoard->IsOnLastWave() || mBoard->mSubsToSpawn != 0
        || mBoard->mActiveWaveMemberCount >= GetTuningInt(0, TUNING_KEY, 1))
        return;
    // The countdown only runs while those conditions hold, so a wave member that reappears pauses
    // it.
    mIntroTimer -= StepSeconds();
    if (mIntroTimer <= 0)
        Announce();
}

void RoboKrelBoss::Announce()
{
    // The profile records the boss as seen from the moment it is announced.
    if (gGameApp->mProfile)
        gGameApp->mProfile->MarkObjectSeen(GetInfoGroup());
    mState = Descending;
    // The boss stops dead so the descent moves it only through the position changes made in
    // UpdateDescending.
    SetSpeed(0);
    SetTargetSpeed(0);
    SetVisible(true);
    StopMusicDelayed();
    gGameApp->PlaySound("SOUND_HUGEWAVE", 1.0f, false, true, false);
    const Color top(
        GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 0), GetTuningInt(0, TUNING_KEY, 0));
    const Color bottom(
        GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 255), GetTuningInt(0, TUNING_KEY, 0));
    mBoard->AddBanner("FONT_MEGA", GetLocalizedString("largeenemy"), top, bottom);
}

void RoboKrelBoss::UpdateDescending()
{
    GameObject* player = Player();
    if (!player)
        return;
    const Vec2 at = player->GetPos();
    // The boss only sinks while the player has moved at most 0.1 pixels since the recorded
    // position. Each such step adds 0.001 of the board height; on a 768-pixel board that is about
    // 0.77 pixels a step.
    if (mBoard->IsPlaying() && Distance(at, mLastPlayerPos) <= GetTuningFloat(0, TUNING_KEY, 0.1f)) {
        // It sinks only while the player keeps still.
        SetPos(
            { mPos.x, mPos.y + GetTuningFloat(0, TUNING_KEY, 0.001f) * static_cast<float>(mBoard->mHeight) });
        // The entrance ends once the top reaches 60 pixels times the screen scale.
        if (mPos.y >= GetTuningFloat(0, TUNING_KEY, 60.0f) * ScreenScale())
            EngagePlayer(at);
    } else {
        // A player who moved is recorded again, so the next step compares against the new
        // position.
        mLastPlayerPos = at;
    }
    // The object's update only: the head's steering and limbs stay out of the entrance.
    GameObject::Update();
    KeepNearPlayer();
}

void RoboKrelBoss::EngagePlayer(Vec2 player)
{
    // This gap is kept as the distance at which a later charge ends.
    mEngageDistance = Distance(player, GetPos());
    // The board now treats this object as the boss, showing its title and health.
    mBoard->SetBoss(mId);
    mState = Fighting;
    SetCollidable(true);
    SetTargetSpeed(mBaseSpeed);
}

// ---------------------------------------------------------------------------
// Plain answers

float RoboKrelBoss::GetAngle()
{
    // The drawn rotation is the spin angle, not the travel heading mAngle.
    return mSpinAngle;
}

void RoboKrelBoss::Freeze(float seconds)
{
    // The object's freeze is used directly, skipping the head's.
    GameObject::Freeze(seconds);
}

// The boss is never displaced by other objects.
void RoboKrelBoss::Push(float /*dx*/, float /*dy*/, bool /*add*/) { }

int RoboKrelBoss::GetDamageLevel()
{
    // The stage comes from the hit points against the boss's own maximum.
    return ThreeStageDamageLevel(*this);
}

bool RoboKrelBoss::AlwaysDropsLoot()
{
    // The boss always drops loot, even after the last wave.
    return true;
}

int RoboKrelBoss::GetCompendiumCategory()
{
    return kMiniBossCategory;
}

} // namespace AppLib
