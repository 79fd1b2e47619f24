/*
 * Sets up, runs and draws the crab boss: the constructor builds its legs, eye, beam and rocket
 * pod, and AddedToBoard adds the wall, attaches the parts and lengthens a city street into its
 * arena. Each tick Update stands the body on the street and places every part through PlaceParts,
 * then UpdateState runs the step for mState and, except while waiting or dead, KeepBoardInStep
 * moves the camera limit and the wall. Hits on the body are ignored, while freezes and shocks
 * reach every placed part. Drawing callbacks spin the pupil and draw the pod, and the damage
 * layers follow the share of hit points lost.
 */
#include "src/bosses/crabboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/bosses/crabeye.h"
#include "src/bosses/crablaser.h"
#include "src/bosses/crablauncher.h"
#include "src/bosses/crabbossleg.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/games/citygame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cstring>

namespace AppLib {

REGISTER_OBJECT_CLASS(CrabBoss);

namespace {

constexpr int kBeamDepth = 34;
constexpr const char* kBodyAnim = "images/bosses/crabboss/CrabBody.m5k";

// A plane of the boss's call-in: one in three a heavy one (in phase 2 of
// hard mode a mega plane).
std::string ChoosePlane(const CrabBoss& boss)
{
    if (RandomInt(3) != 0)
        return "plane";
    // Without a game app the heavy plane is chosen.
    return boss.mPhase == 2 && gGameApp && gGameApp->GetGameType() == "hard" ? "megaplane" : "heavyplane";
}

float PlaneDelay()
{
    // A whole number of sixtieths of a second from 60 to 200, so roughly 1.0 to 3.3 seconds
    // between planes.
    return static_cast<float>(RandomIntRange(60, 200)) / 60.0f;
}

} // namespace

// The parts are created here and deleted in the destructor; the call-in's lambda holds this, which
// is safe because the call-in is a member and cannot outlive the boss. The launch timer starts at
// a random value between the tuned 2 and 4 seconds.
CrabBoss::CrabBoss()
    : mLeftLeg(new CrabBossLeg())
    , mRightLeg(new CrabBossLeg())
    , mLaser(new CrabLaser())
    , mEye(new CrabEye())
    , mLauncher(new CrabLauncher())
    , mLaunchTimer(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 2.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)))
    , mPlaneCallIn([this] { return ChoosePlane(*this); }, PlaneDelay)
{
    mRightLeg->mIsRightLeg = true;
    // The launcher gets its owner later, in AddedToBoard.
    mLaser->SetOwner(this);
    mHitPoints = 4000;
    mMaxHitPoints = 4000;
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    SetShockRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    mTurnToTarget = false;
    mTargetSpeed = 0;
    mRemoveWhenDone = false;
    mSlowMotionOnDeath = true;
    mFlags |= FLAG_LARGE | FLAG_NOT_EDIBLE;
    // The keys are the body anim's object names that PlaceParts looks up; mParts gets the same
    // three in order. The recoveries are copied after the boss's own are set, so the parts thaw
    // and recover at the body's rate.
    const std::pair<const char*, GameObject*> placed[] = {
        { "leftleg", mLeftLeg }, { "rightleg", mRightLeg }, { "eye_placement", mEye }
    };
    for (const auto& [name, part] : placed) {
        mPlacedParts[name] = part;
        mParts.push_back(part);
        part->SetFreezeRecovery(GetFreezeRecovery());
        part->SetShockRecovery(GetShockRecovery());
    }
}

CrabBoss::~CrabBoss()
{
    // The wall was added to the board, so it is only marked dead here; the pod and the beam are
    // deleted directly.
    if (mWall)
        mWall->SetDead(true);
    delete mLauncher;
    for (GameObject* part : mParts) {
        // Each part is detached before it is deleted, so the child list keeps no pointer to a
        // deleted part.
        RemoveChild(part, false);
        delete part;
    }
    delete mLaser;
    if (mHumSound)
        mHumSound->Release();
}

void CrabBoss::Load()
{
    SetAnimByName(kBodyAnim);
    mLaser->Load();
    mEye->Load();
    mLauncher->Load();
    mLeftLeg->SetAnimByName("images/bosses/crabboss/crableftleg.m5k");
    mRightLeg->SetAnimByName("images/bosses/crabboss/crabrightleg.m5k");
    // The hum may be null; every use checks it.
    mHumSound = gGameApp->GetSoundInstanceByPath("SOUND_MECH_HUM1");
    Boss::Load();
}

void CrabBoss::AddedToBoard(BaseGame* board)
{
    Boss::AddedToBoard(board);
    BuildWall(board);
    for (GameObject* part : mParts)
        AddChild(part);
    mLaser->SetZOrder(kBeamDepth);
    board->AddObject(mLaser, false);
    mLauncher->SetOwner(this);
    UpdateDamageLayers();
    board->mNpcsEnabled = false;
    BuildArena(board);
    mLauncher->mMissileDamage = mShotDamage;
    mState = STATE_WAITING;
    // This runs after BuildArena and replaces its position: x uses the mFarRight it found, and y
    // is the ground instead of the board height.
    SetPos({ mFarRight - GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(board->mWidth),
        static_cast<float>(board->GetGroundY()) });
    SetVisible(true);
    // Puts the parts on their placements before the first update.
    PlaceParts();
    if (IsHard() && mLauncher->mState == CrabLauncher::STATE_UNARMED)
        mLauncher->Arm();
}

void CrabBoss::BuildWall(BaseGame* board)
{
    const auto height = static_cast<float>(board->mHeight);
    // A vertical edge from (0, height) to (0, 0) that stops limbs; KeepBoardInStep moves it to the
    // right edge of the view every tick.
    mWall = MakeEdgeObject("crabwall", { 0.0f, height }, { 0.0f, 0.0f });
    mWall->TransformCollisionEdges();
    mWall->SetCollideFlags(FLAG_LIMB, true);
    board->AddObject(mWall, true);
}

void CrabBoss::BuildArena(BaseGame* board)
{
    const auto width = static_cast<float>(board->mWidth);
    auto* city = dynamic_cast<CityGame*>(board);
    // Room for the approach beyond the level's end.
    const int target = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 2.5f) * width
        + static_cast<float>(board->mLevelEndX) + GetTuningFloat(0, TUNING_KEY, 0.0f));
    while (city && board->mLevelEndX < target) {
        const int before = board->mLevelEndX;
        city->AddBlocks(GetTuningInt(0, TUNING_KEY, 15), true);
        // A pass that adds no length ends the loop, so a street that cannot grow never hangs it;
        // on other boards the loop does not run.
        if (board->mLevelEndX == before)
            break;
    }
    mFarRight = static_cast<float>(board->mLevelEndX);
    // A provisional place, which the NPC clearing below measures from.
    SetPos({ mFarRight - GetTuningFloat(0, TUNING_KEY, 0.5f) * width, static_cast<float>(board->mHeight) });
    const BaseGame::ObjectList objects = board->mObjects;
    for (GameObject* object : objects) {
        if (object == this)
            continue;
        // The first level member found ends the scan: later objects are not checked, and no arena
        // blocks are added. For example, a member at x 20000 with width 800 caps mFarRight at
        // 19000.
        if (object->HasGameFlags(GAMEFLAG_LEVEL_MEMBER)) {
            // Another level boss bounds the arena.
            mFarRight = std::min(mFarRight, object->mPos.x - GetTuningFloat(0, TUNING_KEY, 1.25f) * width);
            return;
        }
        // NPCs from two screens behind the provisional position rightward are removed.
        if (object->HasGameFlags(GAMEFLAG_NPC)
            && object->mPos.x >= mPos.x - GetTuningFloat(0, TUNING_KEY, 2.0f) * width)
            object->SetDead(true);
    }
    if (!city)
        return;
    // The arena itself.
    const int start = city->mNextBlockX;
    const float length = GetTuningFloat(0, TUNING_KEY, 12.5f) * width;
    // Adds 4 blocks per pass until 12.5 screens have been added (10000 for a width of 800); a
    // length of 0 or less adds nothing.
    while (length > 0 && static_cast<float>(city->mNextBlockX - start) < length) {
        const int before = city->mNextBlockX;
        city->AddBlocks(GetTuningInt(0, TUNING_KEY, 4), true);
        if (city->mNextBlockX == before)
            break;
    }
    // The far right is one screen short of the new street's end.
    mFarRight = static_cast<float>(city->mNextBlockX) - GetTuningFloat(0, TUNING_KEY, 1.0f) * width;
}

void CrabBoss::BeginGame()
{
    Boss::BeginGame();
    if (!mBoard)
        return;
    mSavedCameraMaxX = mBoard->mCameraMaxX;
    // From 0, or from the rightmost level member to the left of the boss; everything clearable
    // from there on, including what lies beyond the boss, is removed if it is off screen.
    float from = 0;
    for (GameObject* object : mBoard->mObjects) {
        if (object != this && object->HasGameFlags(GAMEFLAG_LEVEL_MEMBER) && object->mPos.x < mPos.x)
            from = std::max(from, object->mPos.x);
    }
    for (GameObject* object : mBoard->mObjects) {
        if ((object->mFlags & FLAG_CLEARABLE) && object->mPos.x >= from && !object->mOnScreen)
            object->SetDead(true);
    }
}

void CrabBoss::RemovedFromBoard(BaseGame* board)
{
    // Each pointer is nulled so the destructor neither touches the wall again nor deletes the beam
    // a second time.
    if (mWall) {
        mWall->SetVisible(false);
        mWall->SetDead(true);
        mWall = nullptr;
    }
    Boss::RemovedFromBoard(board);
    if (mLaser) {
        // The beam's owner is cleared before the beam is marked dead.
        mLaser->SetOwner(nullptr);
        mLaser->SetDead(true);
        mLaser = nullptr;
    }
}

// ---------------------------------------------------------------------------
// The frame of a tick

void CrabBoss::Update()
{
    // Zeroing the speeds before the base update means the vehicle movement never shifts the body.
    SetSpeed(0);
    SetTargetSpeed(0);
    Boss::Update();
    if (!mBoard)
        return;
    // While shocked, the far right, the standing and the placement freeze in place, but the state
    // step still runs.
    if (!IsShocked()) {
        mBoard->mFarRight
            = { mPos.x + GetTuningFloat(0, TUNING_KEY, 1.0f) * static_cast<float>(mBoard->mWidth), mPos.y };
        // A leg on screen counts as the boss being on screen; UpdateEntering waits on this flag.
        if (mLeftLeg->mOnScreen || mRightLeg->mOnScreen)
            mOnScreen = true;
        StandOnGround();
        if (mState == STATE_FIGHTING)
            FollowGroundTracks();
        PlaceParts();
    }
    UpdateState();
}

void CrabBoss::UpdateState()
{
    switch (mState) {
    case STATE_WAITING:
        // Until the level's other members are nearly gone nothing else runs.
        if (mBoard->mActiveLevelMemberCount > 2)
            return;
        UpdateWaiting();
        break;
    case STATE_APPROACHING:
        UpdateApproaching();
        break;
    case STATE_ENTERING:
        UpdateEntering();
        break;
    case STATE_FIGHTING:
        // Spawning is stopped on every tick while fighting or dead.
        mBoard->StopSpawning();
        UpdateFight();
        break;
    case STATE_DYING:
        UpdateDying();
        break;
    case STATE_DEAD:
        mBoard->StopSpawning();
        return;
    default:
        break;
    }
    // KeepBoardInStep runs after every state except Dead and the early return while waiting.
    if (mState != STATE_DEAD)
        KeepBoardInStep();
}

void CrabBoss::UpdateWaiting()
{
    // Waiting lasts a single tick once no more than two members remain: the far right moves 1.75
    // screens ahead and Approaching gets 4 seconds.
    mBoard->mFarRight
        = { mPos.x + GetTuningFloat(0, TUNING_KEY, 1.75f) * static_cast<float>(mBoard->mWidth), mPos.y };
    mState = STATE_APPROACHING;
    mStateTimer = GetTuningFloat(0, TUNING_KEY, 4.0f);
}

void CrabBoss::UpdateApproaching()
{
    const auto width = static_cast<float>(mBoard->mWidth);
    const int endX = static_cast<int>(static_cast<float>(mBoard->mLevelEndX) - GetTuningFloat(0, TUNING_KEY, 3.0f) * width);
    const GameObject* player = Player();
    const float playerX = player ? player->mPos.x : 0.0f;
    const bool near = playerX + GetTuningFloat(0, TUNING_KEY, 3.0f) * width > static_cast<float>(endX);
    // For example, with width 800 and a level end of 20000, endX is 17600: a player at 5000 puts
    // the boss at 6600, and a player past 15200 counts as near.
    SetPos({ static_cast<float>(std::min(endX, static_cast<int>(playerX + GetTuningFloat(0, TUNING_KEY, 2.0f) * width))),
        mPos.y });
    mBoard->StopSpawning();
    RemoveAllEnemies();
    // The timer only counts down once the wave is cleared or the player is near.
    if (mBoard->mActiveWaveMemberCount != 0 && !near)
        return;
    if (mStateTimer > 0) {
        mStateTimer -= StepSeconds();
        return;
    }
    ShowItself(endX);
}

void CrabBoss::ShowItself(int x)
{
    SetVisible(true);
    ShowBossBanner(*this, *mBoard, "crabbossname");
    StopMusicDelayed();
    mState = STATE_ENTERING;
    const GameObject* player = Player();
    const float playerX = player ? player->mPos.x : 0.0f;
    // Placed 1.25 screens ahead of the player, but never past x.
    SetPos({ static_cast<float>(std::min(
                 x, static_cast<int>(playerX + GetTuningFloat(0, TUNING_KEY, 1.25f) * static_cast<float>(mBoard->mWidth)))),
        mPos.y });
    ClearNpcsAheadOfView(*mBoard);
    PlayAnim("idle", true);
    mLeftLeg->PlayAnim("idle", true);
    mRightLeg->PlayAnim("idle", true);
}

void CrabBoss::UpdateEntering()
{
    mBoard->StopSpawning();
    // Waits until the body or a leg is on screen.
    if (!mOnScreen)
        return;
    mState = STATE_FIGHTING;
    mBoard->SetBoss(mId);
    if (mHumSound) {
        // The hum loops at the tuned volume of 0.25.
        mHumSound->SetVolume(GetTuningFloat(0, TUNING_KEY, 0.25f));
        mHumSound->Play(true, false);
    }
}

void CrabBoss::KeepBoardInStep()
{
    // From Entering on, level progress freezes once it passes 0.8.
    if (mState >= STATE_ENTERING && mBoard->GetLevelProgress() > GetTuningFloat(0, TUNING_KEY, 0.8f))
        mBoard->SetProgressFrozen(true);
    const auto width = static_cast<float>(mBoard->mWidth);
    // With both tunings at 0.5 the limit is simply the boss's x.
    mBoard->mCameraMaxX = static_cast<int>(
        mPos.x + GetTuningFloat(0, TUNING_KEY, 0.5f) * width - GetTuningFloat(0, TUNING_KEY, 0.5f) * width);
    if (!mWall)
        return;
    // For example, a camera at 5000 and width 800 give a view left of 4600, so the wall stands at
    // 5400, the view's right edge.
    const int viewLeft = std::max(0, static_cast<int>(mBoard->mCameraPos.x) - mBoard->mWidth / 2);
    mWall->SetPos({ GetTuningFloat(0, TUNING_KEY, 1.0f) * width + static_cast<float>(viewLeft), mWall->mPos.y });
}

Vec2 CrabBoss::BodyObjectPos(const std::string& name)
{
    Vec2 point;
    if (mAnim)
        mAnim->GetObjectPos(&point, name);
    return point;
}

void CrabBoss::StandOnGround()
{
    // The art's "ground" point rests on the street.
    const float ground = BodyObjectPos("ground").y;
    const float centre = BodyObjectPos("center").y;
    // For example, a "ground" y of 120, a "center" y of 40, scale 1 and a ground at 600 give y =
    // 600 + (40 - 120) = 520.
    SetPos({ mPos.x, static_cast<float>(mBoard->GetGroundY()) + GetScale().y * (centre - ground) });
}

void CrabBoss::PlaceParts()
{
    Matrix3 world;
    GetWorldTransform(&world);
    // For example, a body frozen for 0 s, a leg for 2 s and the eye for 0.5 s make the freeze 2 s.
    float freeze = GetFreezeTime();
    for (const auto& [name, part] : mPlacedParts)
        freeze = std::max(freeze, part->GetFreezeTime());
    const Vec2 origin = GetOrigin();
    for (const auto& [name, part] : mPlacedParts) {
        Matrix3 placement;
        // A part whose named object is missing keeps its last position.
        if (!mAnim || !mAnim->GetNamedObjectMatrix(name, &placement))
            continue;
        Vec2 at = placement.TransformPoint({ 0, 0 });
        if (GetTuningInt(0, TUNING_KEY, 1) != 0)
            at = { at.x - origin.x, at.y - origin.y };
        // Child parts take coordinates in the body's space; a part with another parent gets world
        // coordinates.
        if (part->mParent != this)
            at = world.TransformPoint(at);
        part->SetPos(at);
    }
    // The pod and the beam are only shifted by the position less the origin, with no rotation or
    // scale.
    const Vec2 offset { mPos.x - origin.x, mPos.y - origin.y };
    const Vec2 pod = BodyObjectPos("rockets_placement");
    mLauncher->SetPos({ pod.x + offset.x, pod.y + offset.y });
    // The pod is updated here, so it also updates whenever AddedToBoard places the parts.
    mLauncher->Update();
    if (mLaser) {
        const Vec2 beam = BodyObjectPos("beam_placement");
        mLaser->SetPos({ beam.x + offset.x, beam.y + offset.y });
    }
    if (freeze <= 0)
        return;
    // From Dying on, the parts are frozen with 0 instead.
    if (mState >= STATE_DYING)
        freeze = 0;
    // A freeze of any one of them slows them all alike.
    for (const auto& [name, part] : mPlacedParts) {
        part->GameObject::Freeze(freeze);
        part->SetFreezeRecovery(GetFreezeRecovery());
        part->SetShockRecovery(GetShockRecovery());
    }
    // The body's freeze is set directly to the shared value.
    mFreezeTime = freeze;
}

// ---------------------------------------------------------------------------
// Drawing

void CrabBoss::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    // Records without a name are left as they are.
    if (!info->name)
        return;
    if (std::strcmp(info->name, "pupil") == 0) {
        if (mState == STATE_DEAD) {
            info->mode = AnimLib::AnimCallbackInfo::kSuppress;
            return;
        }
        if (!info->matrix)
            return;
        // The angle is static, so every crab adds its 0.5 degrees on each drawing.
        sPupilAngle += GetTuningFloat(0, TUNING_KEY, 0.5f);
        // The pupil spins about its own placement: drawn here turned, in
        // place of the record (a suppressed record passes over the records
        // after it up to the next group end: the art puts it last).
        if (info->image) {
            Matrix3 spin;
            spin.RotateDeg(sPupilAngle);
            device->DrawImageMatrixAt(info->image, *info->matrix * spin, 0, 0);
            info->mode = AnimLib::AnimCallbackInfo::kSuppress;
        }
    } else if (std::strcmp(info->name, "rockets_placement") == 0) {
        // The pod's own position is in the world; here it is drawn at the
        // placement's transform, which already holds the body's.
        if (AnimLib::Anim* pod = mLauncher->GetAnim(); pod && mLauncher->mVisible)
            pod->Draw(device, info->matrix);
    }
}

// ---------------------------------------------------------------------------
// Damage layers

int CrabBoss::GetDamageLevel()
{
    // A hit-point count above the maximum raises the maximum.
    if (mMaxHitPoints < mHitPoints)
        mMaxHitPoints = mHitPoints;
    // A maximum of 0 or less has no share lost.
    if (mMaxHitPoints <= 0)
        return 0;
    // For example, with a maximum of 4000: 2500 hit points give 1500 × 3 / 4000 = 1.125, so 1;
    // 1000 give 2.25, so 2; and 0 give 3.
    return static_cast<int>(static_cast<float>(mMaxHitPoints - mHitPoints) * 3.0f
        / static_cast<float>(mMaxHitPoints));
}

void CrabBoss::ShowDamageLayers(AnimLib::Anim* anim)
{
    if (!anim)
        return;
    // Capped at 2, so level 3 still shows "damage2".
    const int level = std::min(GetDamageLevel(), 2);
    for (int i = 0; i < 3; ++i) {
        const std::string layer = "damage" + std::to_string(i);
        if (i == level)
            anim->ShowObject(layer);
        else
            anim->HideObject(layer);
    }
}

void CrabBoss::UpdateDamageLayers()
{
    ShowDamageLayers(mAnim);
    // The children are the legs and the eye.
    for (GameObject* child : mChildren)
        ShowDamageLayers(child->GetAnim());
    if (AnimLib::Anim* eye = mEye ? mEye->GetAnim() : nullptr) {
        if (mState == STATE_DEAD)
            eye->ShowObject("dead");
        else
            eye->HideObject("dead");
    }
}

// ---------------------------------------------------------------------------
// Anim callbacks, hits, freezes and shocks

void CrabBoss::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    // The right leg is checked first; events from any other anim go to the boss.
    if (anim && anim == mRightLeg->GetAnim())
        mRightLeg->AnimEvent(anim, event);
    else if (anim && anim == mLeftLeg->GetAnim())
        mLeftLeg->AnimEvent(anim, event);
    else
        Boss::AnimEvent(anim, event);
}

void CrabBoss::AnimDone(AnimLib::Anim* anim)
{
    // Runs after the boss's own handling, reading the label that just finished.
    Boss::AnimDone(anim);
    const std::string label = anim ? anim->GetCurrentLabel() : std::string();
    if (label == "leftdown" || label == "rightdown") {
        SetTargetSpeed(0);
        // 25 sixtieths, about 0.42 s, until the next step.
        mStepTimer = 25.0f / 60.0f;
    }
    // Any hit-point count below 1 closes the eye.
    if (mHitPoints < 1 && mEye)
        mEye->mClosed = true;
}

void CrabBoss::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

void CrabBoss::HoldPose()
{
    for (AnimLib::Anim* anim : { mRightLeg->GetAnim(), mLeftLeg->GetAnim(), mAnim }) {
        // Body and legs are held through their anim speeds, for the tuned 1.0 seconds.
        if (anim)
            anim->mSpeed = 0;
    }
    mHoldTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
}

void CrabBoss::Freeze(float seconds)
{
    GameObject::Freeze(seconds);
    // Uses each part's own Freeze, unlike PlaceParts, which calls the base GameObject::Freeze.
    for (const auto& [name, part] : mPlacedParts)
        part->Freeze(seconds);
}

void CrabBoss::Shock(float seconds, GameObject* source)
{
    // Sets the shock time directly instead of calling the base Shock, and stops the body.
    mShockTime = seconds;
    SetSpeed(0);
    for (const auto& [name, part] : mPlacedParts)
        part->Shock(seconds, source);
}

Vec2 CrabBoss::GetShockOffset()
{
    const float scale = ScreenScale();
    // Whole tuned offsets multiplied by the screen scale.
    return { static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale,
        static_cast<float>(GetTuningInt(0, TUNING_KEY, -20)) * scale };
}

float CrabBoss::GetShockScale()
{
    return GetTuningFloat(0, TUNING_KEY, 2.0f);
}

} // namespace AppLib
