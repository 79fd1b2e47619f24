/*
 * Runs an ocean mini-boss as a state machine kept in mState. Update sends the hidden waiting,
 * warning and holding states and the descent to their own steps without the boss base's update. It
 * hands the fighting, sinking and exploding steps on to Boss::Update. The fight step runs the
 * orbit pause, the spawn clock in mBurstTimer and the subclass's AttackStep, and hits, shocks and
 * death move the same state and timers. mBurstTimer is shared: warning loads it for holding, the
 * fight inherits holding's leftover at or below 0, and sinking resets it to 0.
 */
#include "src/bosses/oceanminiboss.h"

#include "appframework/color.h"
#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/bubble.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "src/vehicles/swarm.h"

#include <cmath>
#include <utility>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr uint32_t kMiniBossFlags = GameObject::FLAG_ENEMY | GameObject::FLAG_LARGE
    | GameObject::FLAG_SHOCKABLE | GameObject::FLAG_NOT_EDIBLE;
constexpr uint32_t kPlayerSideTypes = GameObject::FLAG_LIMB | GameObject::FLAG_PLAYER_SHOT;
constexpr int kMiniBossDepth = 32;
constexpr int kMiniBossCategory = 5;
constexpr int kBubblesPerRelease = 8;
constexpr int kExplosionLevel = 1;
// The burst window: once the spawn cycle's clock is this far below 0 it
// reloads.
constexpr float kBurstWindow = 20.0f / 3.0f;

// Straight-line distance in board pixels; (3,4) to (0,0) gives 5.
float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

OceanMiniBoss::OceanMiniBoss(std::string imageFolder, std::string animFile)
    : mImageFolder(std::move(imageFolder))
    , mAnimFile(std::move(animFile))
{
    mHitPoints = 3500;
    mMaxHitPoints = 3500;
    // Unlike the boss default, one contact a step.
    mFlags = kMiniBossFlags;
    SetCollideFlags(kPlayerSideTypes, true);
    mDifficulty = 65;
    // Speed is drawn once per boss in the tuned range (4.4 to 5.2 by default). The mSpeedVariation
    // of 0 below makes PickTargetSpeed return this same speed while the variation stays 0.
    mBaseSpeed = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 4.4f), GetTuningFloat(0, TUNING_KEY, 5.2f));
    mTargetSpeed = mBaseSpeed;
    mSpeedVariation = 0;
    // Scales whatever acceleration the vehicle base set; AddedToBoard later keeps the scaled value
    // in mBaseAcceleration.
    mAcceleration *= GetTuningFloat(0, TUNING_KEY, 0.5f);
    mZOrder = kMiniBossDepth;
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    SetShockRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    mInvulnerable = false;
    mInnerRadius = static_cast<float>(GetTuningInt(0, TUNING_KEY, 210)) * ScreenScale();
    mCloseIn = false;
}

OceanMiniBoss::~OceanMiniBoss() = default;

GameObject* OceanMiniBoss::Player()
{
    // Null only without a board, so a caller that gets a player may use mBoard without checking it
    // again.
    return mBoard ? mBoard->mPlayer : nullptr;
}

bool OceanMiniBoss::IsLargeForm() const
{
    return (mFlags & FLAG_LARGE) != 0;
}

// ---------------------------------------------------------------------------
// Loading and joining the board

void OceanMiniBoss::Load()
{
    gGameApp->LoadImageFolder(mImageFolder);
    SetAnimByName(mAnimFile);
    // Made once and let go, so that the spawns' art is cached before the
    // fight. Asked quietly: a class the factory cannot make would show a
    // message at every load and stop the game.
    delete GetObjectFactory().CreateObjectByName(
        gGameApp->IsHardGame() ? "HardSpawn" : "SpawnerSubSpawn", true, true);
    ShowDamageLayer();
    Boss::Load();
}

void OceanMiniBoss::AddedToBoard(BaseGame* board)
{
    Boss::AddedToBoard(board);
    // Taken after the boss joins, so it holds the acceleration as scaled in the constructor.
    mBaseAcceleration = mAcceleration;
    // The middle of the view, just above the board's top edge.
    const float width = static_cast<float>(board->mWidth);
    const float height = static_cast<float>(board->mHeight);
    // With the defaults, x is the view's left plus half the board width and y is 0 minus 1.5
    // radii: a 100-pixel radius puts the centre 150 pixels above the top edge.
    SetPos({ ViewLeft() + GetTuningFloat(0, TUNING_KEY, 0.5f) * width,
        GetTuningFloat(0, TUNING_KEY, 0.0f) * height - GetTuningFloat(0, TUNING_KEY, 1.5f) * GetRadius() });

    mOrbitPositive = RandomBool();
    SetInvulnerable(false);
    mPauseTimer = RandomFloatRange(300.0f, 600.0f) / 60.0f;
    mBurstInterval = 50.0f;
    mBurstTimer = mBurstInterval;
    // About 3.3 s before the first shot may start.
    mAttackDelay = 10.0f / 3.0f;
    mShockTime = 0;
    // One radius serves as the descent's stopping distance and the orbit's outer limit, so the
    // fight starts on the edge it is then kept inside.
    mApproachRadius = static_cast<float>(GetTuningInt(0, TUNING_KEY, 300)) * ScreenScale();
    mOuterRadius = mApproachRadius;

    PlayAnim("swim", true);
    // Runs one step while still Waiting, so a board that already qualifies moves it into Warning
    // at once; hiding and non-collidability are set after it.
    Update();

    RollMiniBossGold(mLootKinds);
    SetVisible(false);
    SetCollidable(false);
}

void OceanMiniBoss::FinishAddedToBoard()
{
    if (mAnim)
        mAnim->Update(0.0f, false);
    mFlipNormals = false;
}

// ---------------------------------------------------------------------------
// The states

void OceanMiniBoss::Update()
{
    // Waiting through Descending return without Boss::Update, so the boss base's update is skipped
    // until the fight, except once on the step Warning or Holding ends.
    switch (mState) {
    case STATE_WAITING:
        UpdateWaiting();
        return;
    case STATE_WARNING:
        UpdateWarning();
        return;
    case STATE_HOLDING:
        UpdateHolding();
        return;
    case STATE_DESCENDING:
        UpdateDescending();
        return;
    case STATE_FIGHTING:
        // Shocked, only the target speed is zeroed; the spawn clock, pause timer and attack step
        // stand still for the shock.
        if (IsShocked())
            SetTargetSpeed(0);
        else
            UpdateAttack();
        break;
    case STATE_SINKING:
        // False on the step the megasplosion starts, and that step skips Boss::Update.
        if (!UpdateSinking())
            return;
        break;
    case STATE_DONE:
        SetDead(true);
        break;
    default:
        break;
    }
    Boss::Update();
}

void OceanMiniBoss::UpdateWaiting()
{
    // All must hold on one step: last wave, no subs left to spawn, and no more wave members alive
    // than the tuned count (1 by default). A missing board keeps it waiting.
    if (!mBoard || !mBoard->IsOnLastWave() || mBoard->mSubsToSpawn != 0
        || mBoard->mActiveWaveMemberCount > GetTuningInt(0, TUNING_KEY, 1))
        return;
    // The level's boss, no longer a wave member.
    SetGameFlags(GAMEFLAG_LEVEL_MEMBER);
    mState = STATE_WARNING;
    mWarningDelay = GetTuningFloat(0, TUNING_KEY, 4.0f);
}

void OceanMiniBoss::UpdateWarning()
{
    // With the default 4 s and steps of 1/60 s, it becomes visible after 240 steps.
    mWarningDelay -= StepSeconds();
    if (mWarningDelay > 0)
        return;
    SetVisible(true);
    mState = STATE_HOLDING;
    // The clock doubles as Holding's delay; what is left when it passes 0 carries into the fight,
    // so the fight opens inside a burst window.
    mBurstTimer = GetTuningFloat(0, TUNING_KEY, 5.0f);
    AnnounceLargeEnemy(*this, mBoard);
    Boss::Update();
}

void OceanMiniBoss::UpdateHolding()
{
    mBurstTimer -= StepSeconds();
    if (mBurstTimer > 0)
        return;
    mState = STATE_DESCENDING;
    gGameApp->mProfile->MarkObjectSeen(GetInfoGroup());
    Boss::Update();
}

void OceanMiniBoss::UpdateDescending()
{
    if (mBoard)
        mOnScreen = !mBoard->IsObjectOutsideView(this);
    SinkWhileHeadStill();
    // Animates and updates its bounds itself, since Boss::Update is not called while descending.
    if (mAnim)
        mAnim->Update(StepSeconds(), false);
    UpdateBounds();
    FaceForward();
}

void OceanMiniBoss::SinkWhileHeadStill()
{
    GameObject* player = Player();
    if (!player)
        return;
    const Vec2 head = player->GetPos();
    // A head that moved more than 0.1 pixels, or a board not playing, only re-records the head, so
    // the boss sinks only on steps the head stays put.
    if (!mBoard->IsPlaying() || Distance(head, mLastPlayerPos) > GetTuningFloat(0, TUNING_KEY, 0.1f)) {
        mLastPlayerPos = head;
        return;
    }
    const auto height = static_cast<float>(mBoard->mHeight);
    // 0.001 of the board height per still step: 0.768 pixels on a 768-pixel board, about 1300
    // steps to cross it.
    SetPos({ mPos.x, mPos.y + GetTuningFloat(0, TUNING_KEY, 0.001f) * height });
    if (DescentMeetsHead(GetPos(), head, mApproachRadius, height))
        StartFighting();
}

void OceanMiniBoss::StartFighting()
{
    SetCollidable(true);
    // Only the large form becomes the board's boss.
    if (IsLargeForm())
        mBoard->SetBoss(mId);
    mState = STATE_FIGHTING;
    mOrbitActive = true;
    mCloseIn = true;
    mOrbiting = true;
    SetTargetSpeed(mBaseSpeed);
}

void OceanMiniBoss::FaceForward()
{
    SetAngle(GetTuningFloat(0, TUNING_KEY, 0.0f) * kPi);
    mFlipY = false;
}

bool OceanMiniBoss::UpdateSinking()
{
    // Speed is zeroed every step, so only mSinkSpeed moves it.
    SetSpeed(0);
    SetTargetSpeed(0);
    SetPos({ mPos.x, mPos.y + mSinkSpeed });
    const float floor
        = GetTuningFloat(0, TUNING_KEY, 0.75f) * static_cast<float>(mBoard ? mBoard->mHeight : 0);
    // Queued explosions play out first, and it keeps sinking meanwhile because the move comes
    // before this check.
    if (!mPendingExplosions.empty())
        return true;
    // Above the floor (576 on a 768-pixel board) an explosion is queued each time the timer runs
    // out. StartSinking set the timer to 0, so the first comes on the first step with none
    // pending.
    if (mPos.y < floor) {
        mBurstTimer -= StepSeconds();
        if (mBurstTimer <= 0) {
            mBurstTimer = RandomFloatRange(mSinkBlastGapMin, mSinkBlastGapMax);
            QueueExplosions(kExplosionLevel, 1);
        }
        return true;
    }
    StartMegasplosion();
    mState = STATE_EXPLODING;
    return false;
}

// ---------------------------------------------------------------------------
// The fight

void OceanMiniBoss::UpdateAttack()
{
    // While pausing, the spawn clock, pause timer and attack step all wait. Speed falls by the
    // acceleration each step; once under the target of 0, the orbit reverses and a new target is
    // picked.
    if (mPausing) {
        mSpeed -= mAcceleration;
        if (mSpeed < GetTargetSpeed()) {
            mOrbitPositive = !mOrbitPositive;
            ResumeOrbit();
            mPausing = false;
        }
        return;
    }
    // An extra attack step needs both this step's and the last step's reading at or below 0, so
    // the step the clock crosses 0 gets none. After 50 s of counting, the window lasts about 6.67
    // s, giving one window every 56.67 s.
    const float before = mBurstTimer;
    mBurstTimer -= StepSeconds();
    if (mBurstTimer <= -kBurstWindow)
        mBurstTimer = mBurstInterval;
    else if (mBurstTimer <= 0 && before <= 0)
        AttackStep();
    if (mBurstTimer > 0)
        CruiseBetweenBursts();
    mPauseTimer -= StepSeconds();
    if (mPauseTimer <= 0) {
        mPausing = true;
        SetTargetSpeed(0);
        mPauseTimer = RandomFloatRange(300.0f, 600.0f) / 60.0f;
    }
    AttackStep();
}

void OceanMiniBoss::CruiseBetweenBursts() { }

void OceanMiniBoss::ResumeOrbit()
{
    PickTargetSpeed();
}

void OceanMiniBoss::PickTargetSpeed()
{
    SetTargetSpeed(mBaseSpeed + RandomFloat(1.0f) * mSpeedVariation);
}

void OceanMiniBoss::AddSpawn(const std::string& className, Vec2 tip, float heading, int swarmMembers)
{
    if (!mBoard)
        return;
    // Asked quietly: a class the factory cannot make is left out, and a
    // message at every volley would stop the fight.
    GameObject* spawn = GetObjectFactory().CreateObjectByName(className, true, true);
    if (!spawn)
        return;
    // The member count is set before AddObject, so it is in place when the swarm joins.
    if (auto* swarm = dynamic_cast<Swarm*>(spawn))
        swarm->mMemberCount = swarmMembers;
    spawn->SetTypeName(GetInfoGroup());
    spawn->SetPos(tip);
    spawn->SetZOrder(GetZOrder());
    spawn->SetAngle(heading);
    mBoard->AddObject(spawn, true);
}

void OceanMiniBoss::AnimDone(AnimLib::Anim* anim)
{
    // Only the end of this boss's own "shoot" is handled here; it is rewound before "swim"
    // replaces it.
    if (anim == mAnim && mAnim && mAnim->GetCurrentLabel() == "shoot") {
        mAnim->Rewind();
        PlayAnim("swim", true);
        mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
        return;
    }
    Boss::AnimDone(anim);
}

// ---------------------------------------------------------------------------
// Hits, shocks and freezes

void OceanMiniBoss::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // Relies on the enum order: Sinking, Exploding and Done all compare at or above Sinking.
    if (mState >= STATE_SINKING)
        return;
    if (IsInvulnerable()) {
        PlaySound("SOUND_BLOCKED",
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)),
            false, true);
        return;
    }
    Boss::TakeHit(attacker, damage, x, y);
    // A hit that leaves no hit points gets neither a sound nor a stage.
    if (mHitPoints <= 0)
        return;
    const int stage = ThreeStageDamageLevel(*this);
    // Stages only rise. A hit reaching no higher stage gets only the hit sound, muted for 0-damage
    // hits when mSilentZeroHits is set.
    if (stage <= mDamageStage) {
        if (damage != 0 || !mSilentZeroHits)
            PlaySound("SOUND_GET_HIT",
                RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)),
                false, true);
        return;
    }
    ShowDamageLayer();
    mDamageStage = stage;
    EnterDamageStage(stage);
    QueueExplosions(kExplosionLevel, GetTuningInt(0, TUNING_KEY, 4));
    PlayExplosionSound(false);
}

void OceanMiniBoss::EnterDamageStage(int /*stage*/) { }

void OceanMiniBoss::Shock(float seconds, GameObject* source)
{
    // Checked before Boss::Shock while IsShocked still shows the earlier state, so only a shock
    // beginning on an invulnerable boss lifts it.
    if (!IsShocked() && IsInvulnerable()) {
        SetInvulnerable(false);
        if (mAnim)
            mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 2.0f);
    }
    Boss::Shock(seconds, source);
}

void OceanMiniBoss::ShockEnded()
{
    if (mState >= STATE_SINKING)
        return;
    // "swim" takes the place of a "shoot" still running: if it had not
    // fired yet, its "fire" will never come.
    const bool shootCutShort = mAnim && mAnim->GetCurrentLabel() == "shoot";
    PlayAnim("swim", true);
    if (mAnim)
        mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
    PickTargetSpeed();
    mOrbitPositive = RandomBool();
    if (shootCutShort)
        RearmCutShortShot();
}

void OceanMiniBoss::Freeze(float seconds)
{
    GameObject::Freeze(seconds);
}

// ---------------------------------------------------------------------------
// Death

void OceanMiniBoss::Die(GameObject* /*killer*/)
{
    // The shock ends at the next update.
    if (IsShocked())
        mShockTime = StepSeconds();
    // Boss::Die is not called; the sinking takes its place.
    StartSinking();
}

void OceanMiniBoss::StartSinking()
{
    QueueExplosions(kExplosionLevel, GetTuningInt(0, TUNING_KEY, 8));
    if (mBoard)
        mBoard->RemoveAllEnemies(false);
    // Dead is cleared here; only the Done state sets it again.
    SetDead(false);
    SetKillDelay(0);
    mSinkSpeed = DeathSinkSpeed(mPos.y, static_cast<float>(mBoard ? mBoard->mHeight : 0));
    SetCollidable(false);
    // No object types are left for it to collide with.
    SetCollideFlags(0, true);
    mBurstTimer = 0;
    mState = STATE_SINKING;
}

void OceanMiniBoss::DeathBlast()
{
    // The next Update, in Done, sets it dead.
    mState = STATE_DONE;
    SetVisible(false);
    Boss::DeathBlast();
}

int OceanMiniBoss::GetDamageLevel()
{
    return ThreeStageDamageLevel(*this);
}

int OceanMiniBoss::GetCompendiumCategory()
{
    return kMiniBossCategory;
}

// ---------------------------------------------------------------------------
// Bubbles and the debug view

void OceanMiniBoss::EmitBubble()
{
    if (!mBoard)
        return;
    Matrix3 local;
    GetLocalTransform(&local, false);
    const float radius = GetRadius();
    // Placed in the boss's local frame: with radius 100, each starts at (-25, between -50 and 0)
    // before the transform, behind the centre.
    const int count = GetTuningInt(0, TUNING_KEY, kBubblesPerRelease);
    for (int i = 0; i < count; ++i) {
        GameObject* made = GetObjectFactory().CreateObjectByName("bubble", true, false);
        // A factory failure ends the loop; bubbles already made stay released.
        if (!made)
            return;
        const Vec2 offset = local.TransformPoint(
            { radius * GetTuningFloat(0, TUNING_KEY, -0.25f), radius * RandomFloatRange(-0.5f, 0.0f) });
        made->SetPos({ mPos.x + offset.x, mPos.y + offset.y });
        ReleaseWakeBubble(*mBoard, *made, mAngle + kPi, 0.65f);
    }
}

void OceanMiniBoss::DrawDebug(IGraphicsDevice* device)
{
    Boss::DrawDebug(device);
    // The device colour is restored at the end so later drawing keeps its colour.
    const Color saved = device->GetColor();
    Vec2 tip;
    GetTipPos(&tip, false);
    device->SetColorRGB(255, 255, 255);
    // A 7 by 7 square from tip-3 to tip+3, centred on the tip.
    device->FillRect(static_cast<int>(tip.x) - 3, static_cast<int>(tip.y) - 3, 7, 7);
    device->SetFontByName("FONT_DEBUG_SMALL");
    if (device->GetFont()) {
        GameObject* player = Player();
        // 0 is shown when there is no player.
        const float distance = player ? Distance(tip, player->GetWorldPos()) : 0.0f;
        device->DrawString(StringToWString(StrFormat("tip = %.1f,%.1f  dist=%.1f", static_cast<double>(tip.x),
                               static_cast<double>(tip.y), static_cast<double>(distance))),
            static_cast<int>(mPos.x), static_cast<int>(mPos.y) - GetTuningInt(0, TUNING_KEY, 50));
    }
    device->SetColor(saved);
}

} // namespace AppLib
