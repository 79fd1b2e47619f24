/*
 * A boss that waits hidden until the last wave is cleared, then descends while the player stays
 * still, then fights circling the player's head. Update dispatches on mState; in the fight,
 * mPhaseTimer decides when it rolls up. Swimming, it is hittable and fires its mouth; rolled up,
 * it takes no hits and opens two hatches. The hatches are owned here, placed every step at named
 * objects of the boss's anim, and drawn from BeginNamedDraw. When open they call HatchOpened,
 * which builds and launches what they release. Death switches it to sinking with queued
 * explosions, and then to the death blast.
 */
#include "src/bosses/pillbugboss/pillbugboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/color.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "src/bubble.h"
#include "src/enemy.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "src/projectile.h"
#include "src/vehicles/jellyshock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AppLib {

REGISTER_OBJECT_CLASS(PillbugBoss);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kDegree = kPi / 180.0f;
constexpr uint32_t kBossTypeFlags = GameObject::FLAG_ENEMY | GameObject::FLAG_LARGE | GameObject::FLAG_SHOCKABLE;
constexpr uint32_t kPlayerSideTypes = GameObject::FLAG_LIMB | GameObject::FLAG_PLAYER_SHOT;
constexpr int kBossDepth = 32;
constexpr int kReleaseDepth = 36;
constexpr int kMiniBossCategory = 5;
constexpr int kExplosionLevel = 1;
constexpr int kBubblesPerRelease = 5;
// The phase clock's pause window below 0, and the hatch shots' reload and
// firing points below 0.
constexpr float kPauseWindow = 400.0f / 60.0f;
constexpr float kShotReload = -50.0f / 60.0f;
constexpr float kShotFire = -5.0f / 60.0f;

constexpr const char* kImageFolder = "images/bosses/boss1";
constexpr const char* kAnimFile = "images/bosses/boss1/boss1.m5k";
constexpr const char* kHeadHatchFile = "images/bosses/boss1/boss1_head_hatch.m5k";
constexpr const char* kMechHatchFile = "images/bosses/boss1/boss1_mech_hatch.m5k";
constexpr const char* kMechHatchObject = "Mech_hatch_center";
constexpr const char* kHeadHatchObject = "head_hatch_center";
constexpr const char* kJellyKind = "pillbugjelly";
constexpr const char* kShotKind = "shootersubshot";
constexpr const char* kMouthKind = "minipillbug";
constexpr const char* kJellyShockGroup = "jellyshock";

float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

float SubDelay()
{
    return static_cast<float>(RandomIntRange(60, 200)) / 60.0f;
}

// Made by the factory with its anim; quietly, so a class it cannot make is
// left out rather than stopping the fight with a message.
GameObject* MakeLoaded(const char* kind)
{
    return GetObjectFactory().CreateObjectByName(kind, true, true);
}

} // namespace

PillbugBoss::PillbugBoss()
    : mHardSpawns([this] { return ChooseHardSpawn(); }, SubDelay)
{
    mFlags |= kBossTypeFlags;
    SetCollideFlags(kPlayerSideTypes, true);
    mZOrder = kBossDepth;
    mHitPoints = 3500;
    mMaxHitPoints = 3500;
    mDifficulty = 65;
    // The base speed is drawn once between the two tuned bounds and is returned to after every
    // pause, roll and shock.
    mBaseSpeed = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 4.4f), GetTuningFloat(0, TUNING_KEY, 5.2f));
    mTargetSpeed = mBaseSpeed;
    mSpeedVariation = 0;
    mAcceleration *= GetTuningFloat(0, TUNING_KEY, 0.5f);
    mInnerRadius = GetTuningFloat(0, TUNING_KEY, 280.0f) * ScreenScale();
    mCloseIn = false;
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    mShotClassName.clear();
    // Its removal follows its own death sequence (FINISHED).
    mRemoveWhenDone = false;
    // The hatches are deleted in the destructor and never put on a board. The boss is their
    // listener, so their releases arrive in HatchOpened.
    mMechHatch = new Hatch();
    mHeadHatch = new Hatch();
    mMechHatch->mListener = this;
    mHeadHatch->mListener = this;
}

PillbugBoss::~PillbugBoss()
{
    // Leaves the board's listeners and unloads the image folder loaded in Load.
    if (mBoard)
        mBoard->RemoveListener(this);
    if (gGameApp)
        gGameApp->UnloadImageFolder(kImageFolder);
    delete mMechHatch;
    delete mHeadHatch;
}

GameObject* PillbugBoss::Player()
{
    return mBoard ? mBoard->mPlayer : nullptr;
}

bool PillbugBoss::IsRolledUp()
{
    // Being rolled up and being invulnerable are one state: SetBall and Shock roll it up or unroll
    // it by setting invulnerability.
    return IsInvulnerable();
}

// ---------------------------------------------------------------------------
// Loading and joining the board

void PillbugBoss::Load()
{
    // The folder is loaded before the anims are set from files inside it.
    gGameApp->LoadImageFolder(kImageFolder);
    mHeadHatch->SetAnimByName(kHeadHatchFile);
    mHeadHatch->SetAnimOrigin(0, 0);
    mMechHatch->SetAnimByName(kMechHatchFile);
    mMechHatch->SetAnimOrigin(0, 0);
    SetAnimByName(kAnimFile);
    PlayAnim("swim", true);
    ShowDamageLayer();
    Boss::Load();
}

void PillbugBoss::AddedToBoard(BaseGame* board)
{
    Boss::AddedToBoard(board);
    // Removing first keeps the boss from being in the listener list twice.
    board->RemoveListener(this);
    board->mListeners.push_back(this);
    // By default it starts at half the board width and 1.5 radii above the top edge. The descent
    // then moves it down from there.
    SetPos({ GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(board->mWidth),
        GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(board->mHeight)
            - GetTuningFloat(0, TUNING_KEY, 1.5f) * GetRadius() });
    MarkTransformDirty();

    mOrbitPositive = RandomBool();
    SetInvulnerable(false);
    Unroll(true);
    // The first jelly comes after 125 to 175 frames at 60 per second, about 2.1 to 2.9 s.
    mJellyTimer = RandomFloatRange(125.0f, 175.0f) / 60.0f;
    mShotTimer = 0;
    mTurnTimer = RandomFloatRange(300.0f, 600.0f) / 60.0f;
    mState = WAITING;
    // mPhaseTimer first holds the wait before descending, 3 s by default.
    mPhaseTimer = GetTuningFloat(0, TUNING_KEY, 3.0f);
    mAnimState = SWIMMING;
    mPhaseLength = GetTuningFloat(0, TUNING_KEY, 50.0f);
    mMouthTimer = 200.0f / 60.0f;
    mShockTime = 0;
    mShockShotFired = false;
    mApproachDistance = GetTuningFloat(0, TUNING_KEY, 375.0f) * ScreenScale();
    mOuterRadius = mApproachDistance;

    // Made once and let go, so that their anims are cached before the fight.
    delete MakeLoaded(kJellyKind);
    delete MakeLoaded(kMouthKind);

    ShowDamageLayer();
    // One update while still hidden places the hatches before anything is shown. UpdateWaiting
    // makes it visible later.
    Update();
    SetVisible(false);
    SetCollidable(false);
}

void PillbugBoss::RemovedFromBoard(BaseGame* board)
{
    if (board)
        board->RemoveListener(this);
    Boss::RemovedFromBoard(board);
}

void PillbugBoss::FinishAddedToBoard()
{
    if (mAnim)
        mAnim->Update(0.0f, false);
}

void PillbugBoss::ObjectRemoved(GameObject* /*object*/) { }

// ---------------------------------------------------------------------------
// The outer states

void PillbugBoss::Update()
{
    // The hatches are placed and updated in every state, before the state's own work, so they
    // follow the anim at all times.
    PlaceHatch(*mMechHatch, kMechHatchObject);
    PlaceHatch(*mHeadHatch, kHeadHatchObject);
    switch (mState) {
    case WAITING:
        UpdateWaiting();
        // Waiting and descending return early, skipping TurnHatches and Boss::Update.
        return;
    case DESCENDING:
        UpdateDescending();
        return;
    case FIGHTING:
        // A shocked boss is only slowed to a stop; its fight logic waits for the shock to end.
        if (IsShocked())
            SetTargetSpeed(0);
        else
            UpdateFight();
        HoldLevel();
        break;
    case SINKING:
        // On the step the megasplosion starts, UpdateSinking returns false and Boss::Update is
        // skipped.
        if (!UpdateSinking())
            return;
        break;
    case FINISHED:
        // Runs on every step after DeathBlast has set FINISHED.
        SetDead(true);
        break;
    default:
        break;
    }
    TurnHatches();
    Boss::Update();
}

void PillbugBoss::PlaceHatch(Hatch& hatch, const char* objectName)
{
    // The hatch is on no board, so it is updated here.
    hatch.Update();
    Matrix3 named;
    // Without an anim or that named object, the hatch is hidden.
    if (!mAnim || !mAnim->GetNamedObjectMatrix(objectName, &named)) {
        hatch.SetVisible(false);
        return;
    }
    Matrix3 local;
    GetLocalTransform(&local, false);
    const Vec2 origin = GetOrigin();
    // The named object's origin is taken through the boss's local transform and shifted by the
    // boss's origin. The world transform then carries it to board space.
    const Vec2 point = (named * local).TransformPoint({ 0.0f, 0.0f });
    Matrix3 world;
    GetWorldTransform(&world);
    hatch.SetPos(world.TransformPoint({ point.x - origin.x, point.y - origin.y }));
    hatch.MarkTransformDirty();
    hatch.SetVisible(true);
}

void PillbugBoss::UpdateWaiting()
{
    // The tuned wait only counts down once the board is on its last wave, has no subs left to
    // spawn and has no living wave member.
    if (!mBoard || !mBoard->IsOnLastWave() || mBoard->mSubsToSpawn != 0 || mBoard->mActiveWaveMemberCount >= 1)
        return;
    mPhaseTimer -= StepSeconds();
    if (mPhaseTimer > 0)
        return;
    // mPhaseTimer now holds a full phase. Nothing resets it during the descent, so this is the
    // fight's first swim phase.
    mPhaseTimer = mPhaseLength;
    mState = DESCENDING;
    SetVisible(true);
    gGameApp->mProfile->MarkObjectSeen(GetInfoGroup());
    StopMusicDelayed();
    gGameApp->PlaySound("SOUND_HUGEWAVE", 1.0f, false, true, false);
    mBoard->AddBanner("FONT_MEGA", GetLocalizedString("giganticenemy"), Color(255, 0, 0, 255),
        Color(255, 255, 0, 255));
}

void PillbugBoss::UpdateDescending()
{
    GameObject* player = Player();
    if (player) {
        const Vec2 at = player->GetPos();
        // The boss only moves while the board is playing and the player is within 0.1 px of the
        // position recorded last step. Any larger move records the new position and holds the
        // descent for that step. At a height of 768 each move is 0.768 px.
        if (mBoard->IsPlaying() && Distance(at, mLastPlayerPos) <= GetTuningFloat(0, TUNING_KEY, 0.1f)) {
            const auto height = static_cast<float>(mBoard->mHeight);
            SetPos({ mPos.x, mPos.y + GetTuningFloat(0, TUNING_KEY, 0.001f) * height });
            if (DescentMeetsHead(GetPos(), at, mApproachDistance, height))
                StartFighting();
        } else {
            mLastPlayerPos = at;
        }
    }
    // Boss::Update does not run here, so the pose, bounds and loop sound are updated by hand.
    if (mAnim)
        mAnim->Update(0.0f, false);
    UpdateBounds();
    HoldLevel();
    UpdateLoopSound();
}

void PillbugBoss::StartFighting()
{
    mBoard->SetBoss(mId);
    mState = FIGHTING;
    mOrbitActive = true;
    mCloseIn = true;
    // mOrbiting makes the boss run the orbit step from now on.
    mOrbiting = true;
    SetCollidable(true);
    SetTargetSpeed(mBaseSpeed);
}

bool PillbugBoss::UpdateSinking()
{
    const float step = StepSeconds();
    // Freeze and shock are cut to at most one step, so both end at once.
    mFreezeTime = std::min(mFreezeTime, step);
    mShockTime = std::min(mShockTime, step);
    SetTargetSpeed(0);
    SetSpeed(0);
    SetPos({ mPos.x, mPos.y + mSinkSpeed });
    const float floor = GetTuningFloat(0, TUNING_KEY, 0.75f) * static_cast<float>(mBoard ? mBoard->mHeight : 0);
    // Above the tuned floor (0.75 of the height by default), one explosion is queued only when
    // none is pending, then again every 0.5 to 1 s. Die zeroed mPhaseTimer, so the first one
    // follows as soon as Die's ten are done.
    if (mPos.y < floor) {
        if (mPendingExplosions.empty()) {
            mPhaseTimer -= step;
            if (mPhaseTimer <= 0) {
                QueueExplosions(kExplosionLevel, 1);
                mPhaseTimer = RandomFloatRange(0.5f, 1.0f);
            }
        }
        return true;
    }
    // Past the floor it waits for every pending explosion before starting the megasplosion.
    if (!mPendingExplosions.empty())
        return true;
    mState = BLASTING;
    StartMegasplosion();
    return false;
}

// ---------------------------------------------------------------------------
// The fight

void PillbugBoss::UpdateFight()
{
    if (SettleRecoil())
        return;
    // mPhaseTimer runs through a swim phase (mPhaseLength, 50 by default) and then a pause window
    // of 400/60 s below zero. With a length of 50, the boss rolls up and the clock restarts once
    // the timer reaches about -6.67.
    const float before = mPhaseTimer;
    mPhaseTimer -= StepSeconds();
    if (!IsRolledUp()) {
        if (mPhaseTimer <= -kPauseWindow) {
            SetBall(true, false);
            mPhaseTimer = mPhaseLength;
        } else if (mPhaseTimer <= 0 && before <= 0) {
            // The frenzy: the mouth timer runs twice as fast.
            UpdateMouthShot();
        } else if (mPhaseTimer > 0 && mDamageLevel >= 1 && mRecoilTimer <= 0 && !IsShocked()) {
            // From the first damage level, a boss swimming inside its phase rolls up again at
            // once, unless it is recoiling or shocked.
            SetTargetSpeed(mBaseSpeed + RandomFloatRange(-1.0f, 1.0f) * mSpeedVariation);
            SetBall(true, false);
        }
    }
    // IsRolledUp is read again, so a roll started above gets its first rolled-up step in the same
    // update.
    if (IsRolledUp())
        UpdateRolledUp();
    else
        UpdateMouthShot();
    if (mBoard && gGameApp->IsHardGame() && mDamageLevel >= 1)
        mHardSpawns.Update(*mBoard);
}

bool PillbugBoss::SettleRecoil()
{
    // mRecoilTimer is set by the first damage level. While it counts down, this returns false and
    // the fight goes on.
    if (mRecoilTimer <= 0)
        return false;
    mRecoilTimer -= StepSeconds();
    if (mRecoilTimer >= 0)
        return false;
    const float height = static_cast<float>(mBoard ? mBoard->mHeight : 0);
    const float halfStep = 0.5f * StepSeconds();
    // After the countdown ends, the boss moves at half base speed while more than 0.15 of the
    // height from mid-height (115 px at 768). A stop is asked for otherwise. Either way the timer
    // is re-armed with half a step while it is far off or still moving, so the next subtraction
    // takes it below zero again. This loop replaces the fight logic until the boss is near the
    // middle and stopped.
    if (std::fabs(GetWorldPos().y - 0.5f * height) > GetTuningFloat(0, TUNING_KEY, 0.15f) * height) {
        SetTargetSpeed(GetTuningFloat(0, TUNING_KEY, 0.5f) * mBaseSpeed);
        mRecoilTimer = halfStep;
    } else {
        SetTargetSpeed(0);
        if (mSpeed > 0)
            mRecoilTimer = halfStep;
    }
    Boss::Update();
    return true;
}

void PillbugBoss::UpdateRolledUp()
{
    // Rolled up, the phase clock loops. Releases happen only while it is positive, but turns
    // happen on every step.
    if (mPhaseTimer <= -kPauseWindow)
        mPhaseTimer = mPhaseLength;
    if (mPhaseTimer > 0)
        UpdateReleases();
    UpdateTurns();
}

void PillbugBoss::UpdateReleases()
{
    // The jelly countdown pauses while the shot timer is below zero, between a shot and its
    // reload.
    if (mShotTimer >= 0)
        mJellyTimer -= StepSeconds();
    if (mJellyTimer < 0) {
        mMechHatch->Open(kJellyKind);
        mJellyTimer = RandomFloatRange(4.2f, 5.8f);
    }
    if (mDamageLevel >= 1) {
        GameObject* player = Player();
        const bool playerShocked = player && player->IsShocked();
        // This allows one head-hatch shot per shock of the player. The flag is set when the shot
        // fires and cleared once the player is no longer shocked.
        if (mShockShotFired) {
            if (!playerShocked)
                mShockShotFired = false;
        } else if (playerShocked && mHeadHatch->mState == Hatch::CLOSED) {
            mShockShotFired = true;
            mHeadHatch->Open(kShotKind);
        }
    }
    if (mDamageLevel >= 2 && mHeadHatch->mState != Hatch::OPENING) {
        const float before = mShotTimer;
        mShotTimer -= StepSeconds();
        // The timer is reloaded to 250 to 350 frames at 60 per second (about 4.2 to 5.8 s). It
        // fires on the step it crosses -5/60 and is reloaded at -50/60, so each shot comes 5/60 s
        // after it reaches zero.
        if (mShotTimer <= kShotReload) {
            mShotTimer = RandomFloatRange(250.0f, 350.0f) / 60.0f;
        } else if (before > kShotFire && mShotTimer <= kShotFire) {
            // A zero spread makes AimShot pick a new spread for this shot.
            mShotSpread = 0;
            mHeadHatch->Open(kShotKind);
        }
    }
}

void PillbugBoss::UpdateTurns()
{
    mTurnTimer -= StepSeconds();
    // Every 5 to 10 s the boss pauses. Its speed drops by the acceleration each step, and once it
    // falls below zero the orbit direction flips and the boss sets off at base speed.
    if (mTurnTimer <= 0) {
        mPausing = true;
        SetTargetSpeed(0);
        mTurnTimer = RandomFloatRange(300.0f, 600.0f) / 60.0f;
    }
    if (!mPausing)
        return;
    mSpeed -= mAcceleration;
    if (GetTargetSpeed() > mSpeed) {
        mPausing = false;
        mOrbitPositive = !mOrbitPositive;
        SetTargetSpeed(mBaseSpeed);
    }
}

std::string PillbugBoss::ChooseHardSpawn()
{
    // A plain sub unless RandomInt(3) returns 0; in that case a heavysub, or a megasub from damage
    // level 2.
    if (RandomInt(3) != 0)
        return "sub";
    return mDamageLevel >= 2 ? "megasub" : "heavysub";
}

void PillbugBoss::UpdateMouthShot()
{
    // A mouth state of 2 means a mouth shot is playing. The timer waits until a "fire" event frees
    // the mouth and sets a new delay.
    if (mMouthState == 2)
        return;
    mMouthTimer -= StepSeconds();
    if (mMouthTimer > 0)
        return;
    mMouthState = 2;
    if (mAnim)
        mAnim->Rewind();
    PlayAnim("mouthshoot", false);
}

void PillbugBoss::HoldLevel()
{
    // While descending, the boss stays unturned and unflipped.
    if (mState == DESCENDING) {
        SetAngle(0);
        MarkTransformDirty();
        UpdateFacing(false);
        mFlipY = false;
    }
    // Set on every step, overriding StartFighting. It closes in only while swimming or after a
    // shock that cost no hit points.
    mCloseIn = mAnimState == SWIMMING || mUnhurtByShock;
}

// ---------------------------------------------------------------------------
// Rolling up and unrolling

void PillbugBoss::SetBall(bool ball, bool force)
{
    // Asking for the state it is already in does nothing unless forced.
    if (!force && ball == IsInvulnerable())
        return;
    SetInvulnerable(ball);
    if (!ball) {
        Unroll(force);
        return;
    }
    // A mouth shot cut short never fires: the mouth is free again.
    mMouthState = 0;
    if (!mAnim)
        return;
    mAnim->Rewind();
    PlayAnim("ball", false);
    mAnimState = ROLLING_UP;
    mAnimStartFrame = mAnim->GetFrame();
    // The roll spans the frames from its start to the "balldone" label. TurnHatches turns the
    // hatches across that span.
    mAnimFrameCount = mAnim->FindLabel("balldone") - mAnimStartFrame;
    mAnim->mSpeed = 0.5f;
    // It stops while rolling up. AnimDone sets it off again when the roll ends.
    SetTargetSpeed(0);
}

void PillbugBoss::Unroll(bool instant)
{
    mMouthState = 0;
    mAnimState = UNROLLING;
    if (!mAnim)
        return;
    mAnim->SetFrame(0);
    // An instant unroll starts at "ballreversedone", so the span has no frames and TurnHatches
    // puts the hatches at their swim angle at once.
    PlayAnim(instant ? "ballreversedone" : "ballreverse", false);
    mAnimStartFrame = mAnim->GetFrame();
    mAnimFrameCount = mAnim->FindLabel("ballreversedone") - mAnimStartFrame;
    mAnim->mSpeed = 0.5f;
}

void PillbugBoss::TurnHatches()
{
    if (mAnimState != ROLLING_UP && mAnimState != UNROLLING)
        return;
    // A roll label without frames before its end label is at its end.
    float t = 1.0f;
    // For example, 10 frames into a 20-frame roll t is 0.5, and each hatch is drawn halfway
    // between its two angles.
    if (mAnim && mAnimFrameCount > 0)
        t = std::clamp(static_cast<float>(mAnim->GetFrame() - mAnimStartFrame) / static_cast<float>(mAnimFrameCount),
            0.0f, 1.0f);
    for (Hatch* hatch : { mMechHatch, mHeadHatch }) {
        const bool rolling = mAnimState == ROLLING_UP;
        const float from = rolling ? hatch->mSwimAngle : hatch->mBallAngle;
        const float to = rolling ? hatch->mBallAngle : hatch->mSwimAngle;
        hatch->mDrawAngle = from + (to - from) * t;
    }
}

void PillbugBoss::UpdateAnim()
{
    // During rolls and shocks the anim is advanced by the step directly, instead of through
    // Boss::UpdateAnim.
    if (mAnim && (mAnimState == ROLLING_UP || mAnimState == UNROLLING || IsShocked())) {
        mAnim->Update(StepSeconds(), false);
        return;
    }
    Boss::UpdateAnim();
}

// Replaces the boss's: the level is won by the death blast alone, not by
// the end of the anim the sinking boss plays.
void PillbugBoss::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mAnim) {
        switch (mAnimState) {
        // At the end of the roll, "ball idle" loops at normal speed and the boss moves again.
        case ROLLING_UP:
            mAnim->mSpeed = 1.0f;
            mAnim->Rewind();
            PlayAnim("ball idle", true);
            mAnimState = BALL_IDLE;
            SetTargetSpeed(mBaseSpeed + RandomFloatRange(-1.0f, 1.0f) * mSpeedVariation);
            break;
        // At the end of an unroll or a swim pass, "shock" loops if it is shocked, "swim"
        // otherwise.
        case UNROLLING:
        case SWIMMING:
            mAnim->Rewind();
            PlayAnim(IsShocked() ? "shock" : "swim", true);
            mAnim->mSpeed = 1.0f;
            mAnimState = SWIMMING;
            break;
        case BALL_IDLE:
            // Rolled up, only the end of a mouth shot counts; it goes back to looping "swim".
            if (mAnim->GetCurrentLabel() == "mouthshoot") {
                mAnim->Rewind();
                PlayAnim("swim", true);
                mAnim->mSpeed = 1.0f;
            }
            break;
        default:
            break;
        }
    }
}

void PillbugBoss::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    if (event != "fire") {
        Boss::AnimEvent(anim, event);
        return;
    }
    // The spit comes only while a mouth shot is under way. It starts at the tip, aimed at the
    // player, and the next mouth shot waits 160 to 320 frames at 60 per second (about 2.7 to 5.3
    // s).
    if (mMouthState == 2 && mBoard) {
        if (GameObject* spit = MakeLoaded(kMouthKind)) {
            Vec2 tip;
            GetTipPos(&tip, false);
            spit->SetPos(tip);
            if (GameObject* player = Player())
                spit->SetAngle(spit->AngleTo(player));
            mBoard->AddObject(spit, false);
        }
        mMouthTimer = RandomFloatRange(160.0f, 320.0f) / 60.0f;
    }
    // Any "fire" event frees the mouth.
    mMouthState = 0;
}

// ---------------------------------------------------------------------------
// Hits, shocks and freezes

void PillbugBoss::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // Rolled up, the boss takes no hits at all.
    if (IsRolledUp())
        return;
    Boss::TakeHit(attacker, damage, x, y);
    // Once a hit leaves no hit points, nothing more is done here.
    if (mHitPoints <= 0)
        return;
    const int level = GetDamageLevel();
    // Each new damage level shows its layer and queues 4 explosions. The first level also starts
    // the recoil and delays the next jelly by 200/60 s. A hit that keeps the level only plays a
    // sound.
    if (level > mDamageLevel) {
        mDamageLevel = level;
        ShowDamageLayer();
        QueueExplosions(kExplosionLevel, 4);
        if (level == 1) {
            mRecoilTimer = GetTuningFloat(0, TUNING_KEY, 2.0f);
            mJellyTimer += 200.0f / 60.0f;
        }
    } else if (damage > 0) {
        PlaySound("SOUND_GET_HIT", RandomFloatRange(-2.0f, 2.0f), false, true);
    }
}

void PillbugBoss::Shock(float seconds, GameObject* /*source*/)
{
    // A shock that finds the boss rolled up, and not already shocked, unrolls it at double anim
    // speed.
    if (!IsShocked() && IsRolledUp()) {
        SetInvulnerable(false);
        Unroll(false);
        if (mAnim)
            mAnim->mSpeed = 2.0f;
    }
    SetJellyShockTime(seconds);
    // The hit points at the shock's start let ShockEnded tell whether the shock hurt the boss.
    mShockStartHitPoints = mHitPoints;
    mShockTime = seconds;
    SetSpeed(0);
}

void PillbugBoss::ShockEnded()
{
    // Ignored from SINKING on, by the value of the state.
    if (mState >= SINKING)
        return;
    PlayAnim("swim", true);
    if (mAnim)
        mAnim->mSpeed = 1.0f;
    mUnhurtByShock = mHitPoints == mShockStartHitPoints;
    SetTargetSpeed(mBaseSpeed + RandomFloatRange(-1.0f, 1.0f) * mSpeedVariation);
    mOrbitPositive = RandomBool();
    // A damaged boss rolls up again as soon as the shock ends.
    if (mDamageLevel > 0)
        SetBall(true, false);
}

void PillbugBoss::Freeze(float seconds)
{
    GameObject::Freeze(seconds);
}

void PillbugBoss::AddChild(GameObject* child)
{
    Boss::AddChild(child);
    // Jelly-shock children are added hidden.
    if (child && child->GetInfoGroup() == kJellyShockGroup)
        child->SetVisible(false);
}

void PillbugBoss::SetJellyShockTime(float seconds)
{
    for (GameObject* child : mChildren) {
        if (auto* shock = dynamic_cast<JellyShock*>(child))
            shock->mDuration = seconds;
    }
}

void PillbugBoss::EndJellyShocks()
{
    for (GameObject* child : mChildren) {
        if (child->GetInfoGroup() == kJellyShockGroup)
            child->SetDead(true);
    }
}

// ---------------------------------------------------------------------------
// Releases

void PillbugBoss::HatchOpened(Hatch* hatch, const char* kind)
{
    // A null kind, hatch or board releases nothing.
    if (!kind || !hatch || !mBoard)
        return;
    GameObject* released = MakeLoaded(kind);
    if (!released)
        return;
    released->SetZOrder(kReleaseDepth);
    released->SetPos(hatch->GetWorldPos());
    PlaySound("SOUND_SHOT", RandomFloatRange(-4.0f, 4.0f), false, true);
    // Jellies are launched at the tuned speed with the enemy collide flag cleared. Shots are
    // aimed. Any other kind is only placed.
    if (std::strcmp(kind, kJellyKind) == 0) {
        released->SetSpeed(GetTuningFloat(0, TUNING_KEY, 5.5f) * ScreenScale());
        released->ClearCollideFlags(FLAG_ENEMY, true);
    } else if (std::strcmp(kind, kShotKind) == 0) {
        AimShot(*released, *hatch);
    }
    mBoard->AddObject(released, false);
}

void PillbugBoss::AimShot(GameObject& shot, const Hatch& hatch)
{
    GameObject* player = Player();
    Hatch& from = const_cast<Hatch&>(hatch);
    float aim = 0;
    float distance = 0;
    if (player) {
        aim = from.AngleTo(player);
        distance = Distance(player->GetWorldPos(), from.GetWorldPos());
    }
    // The spread in degrees narrows with distance: 15 at the hatch, 10 at 512 px, 5 at 1024. Its
    // side is random.
    float spread = 15.0f - 5.0f * distance / 512.0f;
    if (RandomInt(2) == 0)
        spread = -spread;
    // Only the first shot after mShotSpread is zeroed picks a spread; later shots reuse it.
    if (mShotSpread == 0)
        mShotSpread = spread * kDegree;
    shot.SetAngle(aim + mShotSpread);
    shot.SetTypeName(GetInfoGroup());
    shot.mDamage = mShotDamage;
    if (auto* projectile = dynamic_cast<Projectile*>(&shot))
        projectile->SetLifetime(0);
}

// ---------------------------------------------------------------------------
// Death

void PillbugBoss::Die(GameObject* /*killer*/)
{
    // Death starts the sinking, with the phase timer at zero so that extra explosions follow once
    // the queue empties.
    mState = SINKING;
    mPhaseTimer = 0;
    EndJellyShocks();
    if (mAnim)
        PlayAnim("swim", false);
    const float height = static_cast<float>(mBoard ? mBoard->mHeight : 0);
    mSinkSpeed = GetTuningFloat(0, TUNING_KEY, 0.001f) * height;
    // It sinks more slowly the lower it already is. At a height of 768 it moves 0.768 px per step
    // down to 384, 0.515 down to 576, and 0.253 below that.
    if (mPos.y > GetTuningFloat(0, TUNING_KEY, 0.75f) * height)
        mSinkSpeed *= GetTuningFloat(0, TUNING_KEY, 0.33f);
    else if (mPos.y > GetTuningFloat(0, TUNING_KEY, 0.5f) * height)
        mSinkSpeed *= GetTuningFloat(0, TUNING_KEY, 0.67f);
    if (IsShocked())
        mShockTime = StepSeconds();
    SetCollidable(false);
    SetCollideFlags(0, true);
    QueueExplosions(kExplosionLevel, 10);
    if (mBoard)
        mBoard->RemoveAllEnemies(false);
    // It is kept alive with no kill delay. The FINISHED state after DeathBlast sets it dead.
    SetDead(false);
    SetKillDelay(0);
}

void PillbugBoss::DeathBlast()
{
    SetVisible(false);
    mState = FINISHED;
    Boss::DeathBlast();
}

int PillbugBoss::GetDamageLevel()
{
    return ThreeStageDamageLevel(*this);
}

int PillbugBoss::GetCompendiumCategory()
{
    return kMiniBossCategory;
}

void PillbugBoss::ShowDamageLayer()
{
    if (!mAnim)
        return;
    // Exactly one of damage0 to damage2 is shown, chosen by the level clamped to 0..2.
    const int level = std::clamp(mDamageLevel, 0, 2);
    for (int i = 0; i < 3; ++i) {
        const std::string name = StrFormat("damage%d", i);
        if (i == level)
            mAnim->ShowObject(name);
        else
            mAnim->HideObject(name);
    }
}

// ---------------------------------------------------------------------------
// Drawing and bubbles

void PillbugBoss::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (!info || !info->name || !info->matrix)
        return;
    // The hatches are drawn with the named object's matrix while the boss's anim draws, so they
    // follow that object.
    if (std::strcmp(info->name, kMechHatchObject) == 0)
        mMechHatch->DrawAt(device, info->matrix);
    else if (std::strcmp(info->name, kHeadHatchObject) == 0)
        mHeadHatch->DrawAt(device, info->matrix);
}

void PillbugBoss::InitBubbleOffset()
{
    mBubbleOffset = { -25.0f * ScreenScale(), 0.0f };
}

void PillbugBoss::EmitBubble()
{
    // No bubbles without a board, during a roll, or when the target speed is under 0.01.
    if (!mBoard || mAnimState == ROLLING_UP || mAnimState == UNROLLING || std::fabs(GetTargetSpeed()) < 0.01f)
        return;
    Matrix3 local;
    GetLocalTransform(&local, false);
    const float radius = GetRadius();
    const bool swimming = mAnimState == SWIMMING;
    for (int i = 0; i < kBubblesPerRelease; ++i) {
        GameObject* made = GetObjectFactory().CreateObjectByName("bubble", true, true);
        // Stops at the first bubble the factory cannot make.
        if (!made)
            return;
        // Swimming, bubbles leave one radius behind the boss; otherwise they leave 0.7 radius
        // behind, further along y.
        const Vec2 offset = swimming
            ? Vec2 { -1.0f * radius, RandomFloatRange(-0.1f, 0.2f) * radius }
            : Vec2 { -0.7f * radius, RandomFloatRange(0.2f, 0.4f) * radius };
        const Vec2 turned = local.TransformPoint(offset);
        made->SetPos({ mPos.x + turned.x, mPos.y + turned.y });
        // The wake runs opposite to the boss's heading.
        ReleaseWakeBubble(*mBoard, *made, mAngle + kPi, 0.5f);
    }
}

} // namespace AppLib
