#include "src/bosses/shooterminiboss.h"

#include "appframework/color.h"
#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "src/bubble.h"
#include "src/explosions.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "src/vehicles/shootersub.h"
#include "src/vehicles/swarm.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(ShooterMiniBoss);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kDegree = kPi / 180.0f;
constexpr uint32_t kMiniBossFlags = GameObject::FLAG_ENEMY | GameObject::FLAG_LARGE
    | GameObject::FLAG_SHOCKABLE | GameObject::FLAG_NOT_EDIBLE;
constexpr uint32_t kPlayerSideTypes = GameObject::FLAG_LIMB | GameObject::FLAG_PLAYER_SHOT;
constexpr int kMiniBossDepth = 32;
constexpr int kShotDepth = 36;
constexpr int kMiniBossCategory = 5;
constexpr int kBubblesPerRelease = 8;
// The loot list entry of one drop rolled by the board's odds.
constexpr int kLootRolled = 1;
constexpr int kExplosionLevel = 1;
// Of every cycle of attack steps, the first ones fire.
constexpr int kFiringSteps = 10;
constexpr int kStepsPerCycle = 12;
// The burst window: once the burst timer is this far below 0 it reloads.
constexpr float kBurstWindow = 20.0f / 3.0f;

constexpr const char* kAnimFile = "images/bosses/ShooterMiniBoss/ShooterMiniBoss.m5k";
constexpr const char* kImageFolder = "images/bosses/ShooterMiniBoss";

float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The hard game's submarines: a heavy one time in three.
std::string ChooseSubmarine()
{
    return RandomInt(3) == 0 ? "heavysub" : "sub";
}

float SubmarineDelay()
{
    return static_cast<float>(RandomIntRange(60, 200)) / 60.0f;
}

} // namespace

ShooterMiniBoss::ShooterMiniBoss()
    : mSubCallIn(ChooseSubmarine, SubmarineDelay)
{
    mHitPoints = 3500;
    mMaxHitPoints = 3500;
    // Unlike the boss default, one contact a step.
    mFlags = kMiniBossFlags;
    SetCollideFlags(kPlayerSideTypes, true);
    mDifficulty = 65;
    mShotClassName = "ShooterSubShot";
    mBaseSpeed = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 4.4f), GetTuningFloat(0, TUNING_KEY, 5.2f));
    mTargetSpeed = mBaseSpeed;
    mSpeedVariation = 0;
    mAcceleration *= GetTuningFloat(0, TUNING_KEY, 0.5f);
    mZOrder = kMiniBossDepth;
    SetFreezeRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    SetShockRecovery(GetTuningFloat(0, TUNING_KEY, 10.0f));
    mInvulnerable = false;
    mInnerRadius = static_cast<float>(GetTuningInt(0, TUNING_KEY, 210)) * ScreenScale();
    mCloseIn = false;
}

ShooterMiniBoss::~ShooterMiniBoss() = default;

GameObject* ShooterMiniBoss::Player()
{
    return mBoard ? mBoard->mPlayer : nullptr;
}

bool ShooterMiniBoss::IsLargeForm() const
{
    return (mFlags & FLAG_LARGE) != 0;
}

// ---------------------------------------------------------------------------
// Loading and joining the board

void ShooterMiniBoss::Load()
{
    gGameApp->LoadImageFolder(kImageFolder);
    SetAnimByName(kAnimFile);
    // Made once and let go, so that the spawns' art is cached before the
    // fight. Asked quietly: a class the factory cannot make would show a
    // message at every load and stop the game.
    delete GetObjectFactory().CreateObjectByName(
        gGameApp->IsHardGame() ? "HardSpawn" : "SpawnerSubSpawn", true, true);
    ShowDamageLayer();
    Boss::Load();
}

void ShooterMiniBoss::AddedToBoard(BaseGame* board)
{
    Boss::AddedToBoard(board);
    mBaseAcceleration = mAcceleration;
    // The middle of the view, just above the board's top edge.
    const float width = static_cast<float>(board->mWidth);
    const float height = static_cast<float>(board->mHeight);
    SetPos({ ViewLeft() + GetTuningFloat(0, TUNING_KEY, 0.5f) * width,
        GetTuningFloat(0, TUNING_KEY, 0.0f) * height - GetTuningFloat(0, TUNING_KEY, 1.5f) * GetRadius() });

    mOrbitPositive = RandomBool();
    SetInvulnerable(false);
    mPauseTimer = RandomFloatRange(300.0f, 600.0f) / 60.0f;
    mBurstInterval = 50.0f;
    mBurstTimer = mBurstInterval;
    mAttackDelay = 10.0f / 3.0f;
    mShockTime = 0;
    mApproachRadius = static_cast<float>(GetTuningInt(0, TUNING_KEY, 300)) * ScreenScale();
    mOuterRadius = mApproachRadius;

    PlayAnim("swim", true);
    Update();

    if (IsLargeForm()) {
        RollMiniBossGold(mLootKinds);
        SetVisible(false);
    } else {
        mLootKinds.assign(1, kLootRolled);
        mHitPoints = static_cast<int>(static_cast<float>(mHitPoints) * GetTuningFloat(0, TUNING_KEY, 0.5f));
        mMaxHitPoints = mHitPoints;
    }
    SetCollidable(false);
}

void ShooterMiniBoss::FinishAddedToBoard()
{
    if (mAnim)
        mAnim->Update(0.0f, false);
    mFlipNormals = false;
}

// ---------------------------------------------------------------------------
// The states

void ShooterMiniBoss::Update()
{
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
        if (IsShocked())
            SetTargetSpeed(0);
        else
            UpdateAttack();
        break;
    case STATE_SINKING:
        UpdateSinking();
        break;
    case STATE_DONE:
        SetDead(true);
        break;
    default:
        break;
    }
    Boss::Update();
}

void ShooterMiniBoss::UpdateWaiting()
{
    // A small one shows at once and comes on.
    if (!IsLargeForm()) {
        SetVisible(true);
        mState = STATE_HOLDING;
        mBurstTimer = 0.01f;
    }
    if (!mBoard || !mBoard->IsOnLastWave() || mBoard->mSubsToSpawn != 0
        || mBoard->mActiveWaveMemberCount > GetTuningInt(0, TUNING_KEY, 1))
        return;
    // The level's boss, no longer a wave member.
    SetGameFlags(GAMEFLAG_LEVEL_MEMBER);
    mState = STATE_WARNING;
    mWarningDelay = GetTuningFloat(0, TUNING_KEY, 4.0f);
}

void ShooterMiniBoss::UpdateWarning()
{
    mWarningDelay -= StepSeconds();
    if (mWarningDelay > 0)
        return;
    SetVisible(true);
    mState = STATE_HOLDING;
    mBurstTimer = GetTuningFloat(0, TUNING_KEY, 5.0f);
    AnnounceLargeEnemy(*this, mBoard);
    Boss::Update();
}

void ShooterMiniBoss::UpdateHolding()
{
    mBurstTimer -= StepSeconds();
    if (mBurstTimer > 0)
        return;
    mState = STATE_DESCENDING;
    gGameApp->mProfile->MarkObjectSeen(GetInfoGroup());
    Boss::Update();
}

void ShooterMiniBoss::UpdateDescending()
{
    if (mBoard)
        mOnScreen = !mBoard->IsObjectOutsideView(this);
    SinkWhileHeadStill();
    if (mAnim)
        mAnim->Update(StepSeconds(), false);
    UpdateBounds();
    FaceForward();
}

void ShooterMiniBoss::SinkWhileHeadStill()
{
    GameObject* player = Player();
    if (!player)
        return;
    const Vec2 head = player->GetPos();
    if (!mBoard->IsPlaying() || Distance(head, mLastPlayerPos) > GetTuningFloat(0, TUNING_KEY, 0.1f)) {
        mLastPlayerPos = head;
        return;
    }
    SetPos({ mPos.x, mPos.y + GetTuningFloat(0, TUNING_KEY, 0.001f) * static_cast<float>(mBoard->mHeight) });
    if (Distance(GetPos(), head) <= mApproachRadius)
        StartFighting();
}

void ShooterMiniBoss::StartFighting()
{
    SetCollidable(true);
    if (IsLargeForm())
        mBoard->SetBoss(mId);
    mState = STATE_FIGHTING;
    mOrbitActive = true;
    mCloseIn = true;
    mOrbiting = true;
    SetTargetSpeed(mBaseSpeed);
}

void ShooterMiniBoss::FaceForward()
{
    SetAngle(GetTuningFloat(0, TUNING_KEY, 0.0f) * kPi);
    mFlipY = false;
}

void ShooterMiniBoss::UpdateSinking()
{
    SetSpeed(0);
    SetTargetSpeed(0);
    SetPos({ mPos.x, mPos.y + mSinkSpeed });
    const float floor
        = GetTuningFloat(0, TUNING_KEY, 0.75f) * static_cast<float>(mBoard ? mBoard->mHeight : 0);
    if (!mPendingExplosions.empty())
        return;
    if (mPos.y < floor) {
        QueueExplosions(kExplosionLevel, 1);
        return;
    }
    StartMegasplosion();
    mState = STATE_EXPLODING;
}

// ---------------------------------------------------------------------------
// The fight

void ShooterMiniBoss::UpdateAttack()
{
    if (mPausing) {
        mSpeed -= mAcceleration;
        if (mSpeed < GetTargetSpeed()) {
            mOrbitPositive = !mOrbitPositive;
            PickTargetSpeed();
            mPausing = false;
        }
    } else {
        const float before = mBurstTimer;
        mBurstTimer -= StepSeconds();
        if (mBurstTimer <= -kBurstWindow)
            mBurstTimer = mBurstInterval;
        else if (mBurstTimer <= 0 && before <= 0)
            AttackStep();
        mPauseTimer -= StepSeconds();
        if (mPauseTimer <= 0) {
            mPausing = true;
            SetTargetSpeed(0);
            mPauseTimer = RandomFloatRange(300.0f, 600.0f) / 60.0f;
        }
        AttackStep();
    }
    if (mBoard && gGameApp->IsHardGame() && mDamageStage >= 1)
        mSubCallIn.Update(*mBoard);
}

void ShooterMiniBoss::AttackStep()
{
    if (mState != STATE_FIGHTING)
        return;
    if (mAttackDelay > 0) {
        mAttackDelay -= StepSeconds();
        return;
    }
    if (mShooting)
        return;
    if (mVolleyCount < kFiringSteps) {
        PlayAnim("shoot", false);
        mShooting = true;
    } else {
        Rest();
    }
    if (++mVolleyCount == kStepsPerCycle)
        mVolleyCount = 0;
}

void ShooterMiniBoss::Rest()
{
    mAttackDelay = RandomFloatRange(160.0f, 320.0f) / 60.0f;
    if (mDamageStage == 1)
        mAttackDelay *= 0.75f;
    else if (mDamageStage == 2)
        mAttackDelay *= 0.5f;
    if (!IsLargeForm())
        mAttackDelay *= GetTuningFloat(0, TUNING_KEY, 2.0f);
}

void ShooterMiniBoss::PickTargetSpeed()
{
    float factor = 1.0f;
    if (mDamageStage == 1)
        factor = GetTuningFloat(0, TUNING_KEY, 1.5f);
    else if (mDamageStage == 2)
        factor = GetTuningFloat(0, TUNING_KEY, 2.0f);
    SetTargetSpeed(mBaseSpeed * factor + RandomFloat(1.0f) * mSpeedVariation);
}

void ShooterMiniBoss::AnimEvent(AnimLib::Anim* anim, std::string event)
{
    if (event != "fire") {
        Boss::AnimEvent(anim, event);
        return;
    }
    int spawns = 0;
    if (mDamageStage >= 1 && !RandomBool())
        spawns = mDamageStage == 1 ? 2 : 3;
    if (spawns > 0)
        ReleaseSpawns(spawns);
    else
        FireAimedShot();
    Rest();
    mShooting = false;
}

void ShooterMiniBoss::FireAimedShot()
{
    if (GameObject* shot = FireProjectile()) {
        Vec2 tip;
        GetTipPos(&tip, false);
        shot->SetPos(tip);
        if (GameObject* player = Player())
            shot->SetAngle(
                shot->AngleTo(player) + ShotSpreadBesideHead(Distance(tip, player->GetWorldPos())));
        shot->SetZOrder(kShotDepth);
    }
    PlaySound("SOUND_SHOT",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)), false,
        true);
}

void ShooterMiniBoss::ReleaseSpawns(int count)
{
    Vec2 tip;
    GetTipPos(&tip, false);
    GameObject* player = Player();
    // Headings from the tip: toward the head (0 without one), or fanned
    // out round that line.
    const Vec2 target = player ? player->GetWorldPos() : tip;
    const float toHead = player ? std::atan2(tip.y - target.y, target.x - tip.x) : 0.0f;
    if (gGameApp->IsHardGame()) {
        // One swarm of count members in place of the spawns.
        AddSpawn("swarm", tip, toHead, count);
    } else {
        const float first = toHead - 45.0f * kDegree;
        const float step = (count == 3 ? 45.0f : 90.0f) * kDegree;
        for (int i = 0; i < count; ++i)
            AddSpawn("SpawnerSubSpawn", tip, first + static_cast<float>(i) * step);
    }
    PlaySound("SOUND_SPAWNER_SPAWN",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), false,
        true);
}

void ShooterMiniBoss::AddSpawn(const std::string& className, Vec2 tip, float heading, int swarmMembers)
{
    if (!mBoard)
        return;
    // Asked quietly: a class the factory cannot make is left out, and a
    // message at every volley would stop the fight.
    GameObject* spawn = GetObjectFactory().CreateObjectByName(className, true, true);
    if (!spawn)
        return;
    if (auto* swarm = dynamic_cast<Swarm*>(spawn))
        swarm->mMemberCount = swarmMembers;
    spawn->SetTypeName(GetInfoGroup());
    spawn->SetPos(tip);
    spawn->SetZOrder(GetZOrder());
    spawn->SetAngle(heading);
    mBoard->AddObject(spawn, true);
}

void ShooterMiniBoss::AnimDone(AnimLib::Anim* anim)
{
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

void ShooterMiniBoss::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (mState >= STATE_SINKING)
        return;
    if (IsInvulnerable()) {
        PlaySound("SOUND_BLOCKED",
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)),
            false, true);
        return;
    }
    Boss::TakeHit(attacker, damage, x, y);
    if (mHitPoints <= 0)
        return;
    const int stage = ThreeStageDamageLevel(*this);
    if (stage <= mDamageStage) {
        PlaySound("SOUND_GET_HIT",
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)),
            false, true);
        return;
    }
    ShowDamageLayer();
    mDamageStage = stage;
    mAcceleration = mBaseAcceleration * (stage == 1 ? 1.5f : 2.0f);
    QueueExplosions(kExplosionLevel, GetTuningInt(0, TUNING_KEY, 4));
    PlayExplosionSound(false);
}

void ShooterMiniBoss::Shock(float seconds, GameObject* source)
{
    if (!IsShocked() && IsInvulnerable()) {
        SetInvulnerable(false);
        if (mAnim)
            mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 2.0f);
    }
    Boss::Shock(seconds, source);
}

void ShooterMiniBoss::ShockEnded()
{
    if (mState >= STATE_SINKING)
        return;
    PlayAnim("swim", true);
    if (mAnim)
        mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
    PickTargetSpeed();
    mOrbitPositive = RandomBool();
}

void ShooterMiniBoss::Freeze(float seconds)
{
    GameObject::Freeze(seconds);
}

// ---------------------------------------------------------------------------
// Death

void ShooterMiniBoss::Die(GameObject* killer)
{
    // The shock ends at the next update.
    if (IsShocked())
        mShockTime = StepSeconds();
    if (IsLargeForm())
        StartSinking();
    else
        BlastApart(killer);
}

void ShooterMiniBoss::StartSinking()
{
    QueueExplosions(kExplosionLevel, GetTuningInt(0, TUNING_KEY, 8));
    if (mBoard)
        mBoard->RemoveAllEnemies(false);
    SetDead(false);
    SetKillDelay(0);
    mSinkSpeed = DeathSinkSpeed(mPos.y, static_cast<float>(mBoard ? mBoard->mHeight : 0));
    SetCollidable(false);
    SetCollideFlags(0, true);
    mState = STATE_SINKING;
}

void ShooterMiniBoss::BlastApart(GameObject* killer)
{
    mExplosionLevel = GetTuningInt(0, TUNING_KEY, 1);
    GameObject::Die(killer);
    float angle = RandomFloat(2.0f) * kPi;
    const float step = 2.0f * kPi / 3.0f;
    for (int i = 0; i < 3; ++i) {
        GameObject* blast = Explode(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.85f), GetTuningFloat(0, TUNING_KEY, 1.0f)),
            i == 0 ? 0.0f : GetTuningFloat(0, TUNING_KEY, 1.0f), kExplosionLevel);
        if (auto* explosion = dynamic_cast<BasicExplosion*>(blast)) {
            if (explosion->mStage == BasicExplosion::STAGE_WAITING)
                explosion->mStageTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f),
                                             GetTuningFloat(0, TUNING_KEY, 0.2f))
                    + GetTuningFloat(0, TUNING_KEY, 0.1f) * static_cast<float>(i);
            const float reach = GetRadius()
                * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 0.75f));
            explosion->SetPos({ mPos.x + std::cos(angle) * reach, mPos.y - std::sin(angle) * reach });
        }
        angle += step;
    }
}

void ShooterMiniBoss::DeathBlast()
{
    mState = STATE_DONE;
    SetVisible(false);
    Boss::DeathBlast();
}

int ShooterMiniBoss::GetDamageLevel()
{
    return ThreeStageDamageLevel(*this);
}

int ShooterMiniBoss::GetCompendiumCategory()
{
    return kMiniBossCategory;
}

// ---------------------------------------------------------------------------
// Bubbles and the debug view

void ShooterMiniBoss::EmitBubble()
{
    if (!mBoard)
        return;
    Matrix3 local;
    GetLocalTransform(&local, false);
    const float radius = GetRadius();
    const int count = GetTuningInt(0, TUNING_KEY, kBubblesPerRelease);
    for (int i = 0; i < count; ++i) {
        GameObject* made = GetObjectFactory().CreateObjectByName("bubble", true, false);
        if (!made)
            return;
        const Vec2 offset = local.TransformPoint(
            { radius * GetTuningFloat(0, TUNING_KEY, -0.25f), radius * RandomFloatRange(-0.5f, 0.0f) });
        made->SetPos({ mPos.x + offset.x, mPos.y + offset.y });
        ReleaseWakeBubble(*mBoard, *made, mAngle + kPi, 0.65f);
    }
}

void ShooterMiniBoss::DrawDebug(IGraphicsDevice* device)
{
    Boss::DrawDebug(device);
    const Color saved = device->GetColor();
    Vec2 tip;
    GetTipPos(&tip, false);
    device->SetColorRGB(255, 255, 255);
    device->FillRect(static_cast<int>(tip.x) - 3, static_cast<int>(tip.y) - 3, 7, 7);
    device->SetFontByName("FONT_DEBUG_SMALL");
    if (device->GetFont()) {
        GameObject* player = Player();
        const float distance = player ? Distance(tip, player->GetWorldPos()) : 0.0f;
        device->DrawString(StringToWString(StrFormat("tip = %.1f,%.1f  dist=%.1f", static_cast<double>(tip.x),
                               static_cast<double>(tip.y), static_cast<double>(distance))),
            static_cast<int>(mPos.x), static_cast<int>(mPos.y) - GetTuningInt(0, TUNING_KEY, 50));
    }
    device->SetColor(saved);
}

} // namespace AppLib
