/*
 * Sets up the player's head. The constructor fills in tuned speeds, hit points and contact flags,
 * then reads parameters, and Load binds the anim and measures the radius R. AddedToBoard readies
 * the board; out of water it also adds a slime trail and a silent looping rolling sound, and the
 * trail is marked dead when the head leaves. Position, scale, flag and attack changes are passed
 * on to the limbs or children so the creature acts as one. Hit points are copied into Profile(),
 * the head's own profile or else the application's.
 */
#include "src/krelhead.h"

#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/krelhelmet.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/slimetrail.h"

#include <utility>

namespace AppLib {

REGISTER_OBJECT_CLASS(Krelhead);

namespace {

constexpr const char* kHeadAnim = "images/krel/head/head.m5k";
constexpr const char* kIdleLabel = "idle";
constexpr const char* kShadowImage = "images/krel/head/krel_shadow";
constexpr const char* kProgressIcon = "IMAGE_UI_PROGRESS_BAR_KRELHEAD";
constexpr const char* kRollingSound = "SOUND_ROLLING";
constexpr const char* kParmsGroup = "Game";
// The player's type bit, the one limbs carry too.
constexpr uint32_t kPlayerTypeBit = 0x2;
// Enemies, the type bits 0x8, 0x10 and 0x20, and enemy shots.
constexpr uint32_t kHeadContacts = GameObject::FLAG_ENEMY | GameObject::FLAG_WALL | GameObject::FLAG_CLEARABLE
    | GameObject::FLAG_SORT_BY_Y | GameObject::FLAG_ENEMY_SHOT;
// What the head does not damage of what it meets.
constexpr uint32_t kSpared = GameObject::FLAG_CLEARABLE | GameObject::FLAG_SORT_BY_Y;
constexpr int kSlimeTrailDepth = 28;

// R in pixels is the tuned size (55 by default) times ScreenScale(), so R grows with the screen.
float HeadRadius()
{
    return static_cast<float>(GetTuningInt(0, TUNING_KEY, 55)) * ScreenScale();
}

} // namespace

Krelhead::Krelhead()
{
    mRoarNames = { "roar2", "roar1" };
    mAltVoiceNames = { "ok", "what", "yeah" };
    mHurtVoiceDelay = 0;
    mHitPoints = gGameApp->mProfile ? gGameApp->mProfile->GetHitPoints() : 0;
    mDamage = 0;
    mTravelSpeed = GetTuningFloat(0, TUNING_KEY, 2.3f);
    mRollSpeed = GetTuningFloat(0, TUNING_KEY, 0.023f);
    mMoveSpeedFactor = 1.0f;
    mBubbleIntervalStill = GetTuningFloat(0, TUNING_KEY, 0.1f);
    // The turning interval is a fraction of the still one: with the defaults, 0.25 × 0.1 = 0.025 s
    // between bubbles while the head turns.
    mBubbleIntervalTurning = GetTuningFloat(0, TUNING_KEY, 0.25f) * mBubbleIntervalStill;
    mBubbleTimer = mBubbleIntervalStill;
    mReferenceAngle = mAngle;
    // A head never loaded (made directly rather than by name) has its size
    // too.
    mHeadRadius = HeadRadius();
    SetFlags(FLAG_SHOCKABLE | kPlayerTypeBit);
    mCollideFlags = kHeadContacts;
    SetDamageFlags(kHeadContacts);
    // The head damages what it collides with, except clearable, y-sorted objects such as the
    // hydrant.
    mDamageFlags &= ~kSpared;
    // The call is qualified so that Krelhead's version runs during construction; the tuned values
    // above are the fields' starting values.
    Krelhead::LoadParms();
}

Krelhead::~Krelhead()
{
    // The head owns this sound, so it is stopped and released here. It is null if the head never
    // joined a street board.
    if (mRollingSound) {
        mRollingSound->Stop(true);
        mRollingSound->Release();
    }
}

PlayerProfile* Krelhead::Profile()
{
    // Previews are never given a profile, so they fall back to the application's profile, which
    // may also be null.
    return mProfile ? mProfile : gGameApp->mProfile;
}

// ---------------------------------------------------------------------------
// Loading and parameters

void Krelhead::Load()
{
    SetAnimByName(kHeadAnim);
    if (mAnim) {
        mAnim->PlayLabel(true, kIdleLabel);
        mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
    }
    mHeadRadius = HeadRadius();
}

void Krelhead::LoadParms()
{
    PlayerObject::LoadParms();
    ParmStore& parms = *gGameApp->mParmStore;
    parms.GetFloatParm(kParmsGroup, "Krel roll speed", &mRollSpeed);
    parms.GetFloatParm(kParmsGroup, "Krel speed", &mTravelSpeed);
    parms.GetIntParm(kParmsGroup, "Krel leg center Y", &mLegCenterY);
    parms.GetBoolParm(kParmsGroup, "Krel draw arms", &mDrawArms);
    const PlayerProfile* profile = Profile();
    // The maximum is hearts × the tuned 20, so 3 hearts give 60 and no profile gives 0.
    mMaxHitPoints = (profile ? profile->GetHeartCount() : 0) * GetTuningInt(0, TUNING_KEY, 20);
    for (Krelleg* limb : mLimbs) {
        if (limb)
            limb->LoadParms();
    }
}

void Krelhead::SetProfile(PlayerProfile* profile)
{
    PlayerObject::SetProfile(profile);
    // All three switches are on: new limbs restart at random frames, limbs snap to their slots,
    // and the buddies are rebuilt.
    SyncLimbsWithProfile(true, true, true);
}

// ---------------------------------------------------------------------------
// Joining and leaving the board

void Krelhead::AddedToBoard(BaseGame* board)
{
    // Without FLAG_GROUND_CRUSH_PROOF, the head gets a shadow offset of (5, 10) × scale, for
    // example (10, 20) at scale 2.
    if (!(mFlags & FLAG_GROUND_CRUSH_PROOF)) {
        const float scale = ScreenScale();
        mShadowImageName = kShadowImage;
        mShadowOffset = { static_cast<float>(GetTuningInt(0, TUNING_KEY, 5)) * scale,
            static_cast<float>(GetTuningInt(0, TUNING_KEY, 10)) * scale };
    }
    PlayerObject::AddedToBoard(board);
    if (!board)
        return;
    board->mProgressHeadImage = gGameApp->GetImageIfPresent(kProgressIcon);
    if (PlayerProfile* profile = Profile())
        profile->SetPlayerKilled(false);
    UpdateWebbing();
    // This is reset so the first update measures movement from the spawn point, not from a
    // position on an earlier board.
    mLastTickPos = mPos;
    if (!board->IsUnderwater())
        JoinStreet(board);
}

void Krelhead::JoinStreet(BaseGame* board)
{
    // AddObject hands the trail to the board. The head keeps the pointer and its id so it can tell
    // when the trail is deleted.
    auto* trail = new SlimeTrail();
    trail->SetPosXY(0.0f,
        static_cast<float>(board->GetGroundY())
            - static_cast<float>(GetTuningInt(0, TUNING_KEY, 100)) * ScreenScale());
    trail->SetZOrder(kSlimeTrailDepth);
    mSlimeTrail = trail;
    mSlimeTrailId = trail->mId;
    board->AddObject(trail, false);

    // A sound held from an earlier board is done with.
    if (mRollingSound)
        mRollingSound->Release();
    mRollingSound = PlaySound(kRollingSound, 0.0f, true, false);
    if (mRollingSound) {
        // The sound is created looping and stopped at once; a roll step restarts it, so the street
        // stays silent until the player rolls.
        mRollingSound->Stop(true);
        mRollingSound->SetVolume(1.0f);
    }
}

void Krelhead::RemovedFromBoard(BaseGame* board)
{
    // Only a trail still on the board is marked dead, and the pointer is cleared either way.
    if (SlimeTrail* trail = LiveSlimeTrail())
        trail->SetDead(true);
    mSlimeTrail = nullptr;
    PlayerObject::RemovedFromBoard(board);
}

SlimeTrail* Krelhead::LiveSlimeTrail()
{
    // The id lookup must return this same pointer; otherwise the trail was deleted, and the stale
    // pointer is dropped without being dereferenced.
    if (mSlimeTrail && FindLiveObject(mSlimeTrailId) != mSlimeTrail)
        mSlimeTrail = nullptr;
    return mSlimeTrail;
}

// ---------------------------------------------------------------------------
// Position, shape and hit points

void Krelhead::SetPos(Vec2 pos)
{
    PlayerObject::SetPos(pos);
    PlaceAndResetLimbs();
}

void Krelhead::SetScale(Vec2 scale)
{
    PlayerObject::SetScale(scale);
    for (Krelleg* limb : mLimbs) {
        if (limb)
            limb->SetScale(scale);
    }
}

Vec2 Krelhead::GetCenterPos()
{
    const Vec2 world = GetWorldPos();
    Matrix3 turn;
    // The (0, -25 × scale) offset turns with the heading. At angle 0 and scale 1, the centre is 25
    // pixels above the world position.
    turn.Rotate(mAngle);
    const float scale = ScreenScale();
    const Vec2 offset = turn.TransformPoint({ static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale,
        static_cast<float>(GetTuningInt(0, TUNING_KEY, -25)) * scale });
    return { world.x + offset.x, world.y + offset.y };
}

Vec2 Krelhead::GetOverheadOffset()
{
    const float radius = GetRadius();
    return { GetTuningFloat(0, TUNING_KEY, 0.0f) * radius, GetTuningFloat(0, TUNING_KEY, -0.5f) * radius };
}

float Krelhead::GetCollisionRadius()
{
    // With the defaults this is 4.0 × 1.1 × R = 4.4 R, or 242 pixels when R is 55.
    return GetTuningFloat(0, TUNING_KEY, 4.0f) * GetTuningFloat(0, TUNING_KEY, 1.1f) * mHeadRadius;
}

void Krelhead::SetAnim(AnimLib::Anim* anim)
{
    PlayerObject::SetAnim(anim);
    // The head listens to its anim so that AnimDone can end the roar's immunity.
    if (mAnim)
        mAnim->mListener = this;
    UpdateWebbing();
}

void Krelhead::SetHitPoints(int hitPoints)
{
    PlayerObject::SetHitPoints(hitPoints);
    if (PlayerProfile* profile = Profile())
        profile->SetHitPoints(hitPoints);
}

void Krelhead::RestoreHitPoints()
{
    const PlayerProfile* profile = Profile();
    SetHitPoints((profile ? profile->GetHeartCount() : 0) * GetTuningInt(0, TUNING_KEY, 20));
    // Only a KrelHelmet is repaired; any other helmet, or no helmet, is left as it is.
    if (auto* helmet = dynamic_cast<KrelHelmet*>(LiveHelmet()))
        helmet->Restore();
}

// ---------------------------------------------------------------------------
// Flags reach the whole creature

void Krelhead::SetFlags(uint32_t flags)
{
    GameObject::SetFlags(flags);
    // Each child gets the same call, and a child that is itself a Krelhead passes the flags on to
    // its own children.
    for (GameObject* child : mChildren)
        child->SetFlags(flags);
}

void Krelhead::AddFlags(uint32_t flags)
{
    GameObject::AddFlags(flags);
    for (GameObject* child : mChildren)
        child->AddFlags(flags);
}

void Krelhead::ClearFlags(uint32_t flags)
{
    GameObject::ClearFlags(flags);
    for (GameObject* child : mChildren)
        child->ClearFlags(flags);
}

// ---------------------------------------------------------------------------
// Buddies and attacks

void Krelhead::AddBuddyByName(std::string className)
{
    PlayerObject::AddBuddyByName(std::move(className));
}

void Krelhead::AddBuddy(PlayerObject* buddy)
{
    PlayerObject::AddBuddy(buddy);
    if (!buddy)
        return;
    buddy->SetPos(mPos);
    buddy->SetOwner(this);
    // The buddy is added only when the head is on a board and the buddy is not, so it is never
    // added twice.
    if (mBoard && !buddy->mBoard)
        mBoard->AddObject(buddy, true);
}

void Krelhead::Attack()
{
    // The count is fixed before the loop, but the list is fetched again on each pass, and an index
    // past its end is skipped.
    const size_t count = GetBuddies().size();
    for (size_t i = 0; i < count; ++i) {
        if (!IsBuddyAttackReady(static_cast<int>(i)))
            continue;
        // Asked afresh: a buddy gone meanwhile is not told.
        const std::vector<PlayerObject*> buddies = GetBuddies();
        if (i < buddies.size())
            buddies[i]->DoCommand("attack");
    }
}

void Krelhead::SetAttackEnabled(bool enable, bool refresh)
{
    PlayerObject::SetAttackEnabled(enable, refresh);
    // The base stores the switch; each non-null limb receives it, and refresh restarts the limb's
    // anim.
    for (Krelleg* limb : mLimbs) {
        if (!limb)
            continue;
        limb->SetAttackEnabled(enable);
        if (refresh)
            limb->RefreshAnim();
    }
}

} // namespace AppLib
