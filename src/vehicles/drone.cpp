/*
 * Runs a hovering enemy that owns a separate beam object. It adds the beam to its board, moves it
 * under itself every update and draws it inside its own picture. Update alternates two modes.
 * While patrolling it shuttles around the player's x and counts down a cooldown. Once the cooldown
 * runs out directly above the player, a beam cycle holds it still. The anim's "fire" event shows
 * the beam, and the cycle ends when the beam's anim stops. mBeamOnBoard records whether the beam
 * is on a board, and the destructor, RemovedFromBoard and ObjectRemoved all consult it to decide
 * who removes or deletes the beam.
 */
#include "src/vehicles/drone.h"

#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/dronebeam.h"
#include "src/vehicles/tank.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace AppLib {

REGISTER_OBJECT_CLASS(Drone);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);
// Seven chunks in a full star, their smoke drawn at the enemies' depth.
const EnemyVehicle::ChunkBurst kDroneBurst { 7, kTwoPi / 7.0f, -0.005f, 34 };

} // namespace

Drone::Drone()
    : mPatrolRange(ScreenScale() * 125.0f)
    , mBeam(new DroneBeam())
{
    SetHitPoints(100);
    mDifficulty = 65;
    mShotSpeed = GetTuningFloat(0, TUNING_KEY, 1.0f);
    mShotLife = GetTuningFloat(0, TUNING_KEY, 4.0f);
    mAttackCooldownMin = GetTuningFloat(0, TUNING_KEY, 2.2f);
    mShotClassName.clear();
    mFlags |= FLAG_SHOCKABLE | FLAG_UNTESTED_DRONE;
    mTurnToTarget = false;
}

Drone::~Drone()
{
    if (!mBeam)
        return;
    // Unlistening first stops the beam from calling back into a drone being destroyed.
    mBeam->RemoveListener(this);
    if (!mBeamOnBoard) {
        delete mBeam;
        return;
    }
    // Still on a board: that board removes it and deletes it.
    mBeam->SetCollidable(false);
    // The board still lists the beam, so it is only disabled and marked dead here; deleting it
    // would leave the board a dangling pointer.
    mBeam->SetDead(true);
}

void Drone::Load()
{
    SetAnimByName("images/vehicles/drone.m5k");
    PlayAnim("idle", true);
    GameObject::Load();
    ShowDamageLayer();
    mBeam->Load();
}

void Drone::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    SetAngle(0);
    const float scale = ScreenScale();
    // Entry is just outside one edge of the view: at scale 1 on a 1024-wide board, either
    // ViewLeft()-100 or ViewLeft()+1124.
    const float offset = RandomBool() ? static_cast<float>(GetTuningInt(0, TUNING_KEY, -100)) * scale
                                      : static_cast<float>(board->mWidth) + 100.0f * scale;
    mHoverY = scale * (static_cast<float>(GetTuningInt(0, TUNING_KEY, 403)) + RandomFloatRange(-10.0f, 10.0f));
    SetPos({ ViewLeft() + offset, mHoverY });
    // Removing before pushing keeps the drone listed once on the beam, even after it rejoins a
    // board.
    mBeam->RemoveListener(this);
    mBeam->mListeners.push_back(this);
    mBeamOnBoard = true;
    board->AddObject(mBeam, false);
}

void Drone::RemovedFromBoard(BaseGame* board)
{
    if (mBeam && mBeamOnBoard) {
        // Taken back before the board is told, so that its removal is known
        // as the drone's own.
        mBeamOnBoard = false;
        board->RemoveObject(mBeam);
    }
    GameObject::RemovedFromBoard(board);
}

void Drone::ObjectRemoved(GameObject* object)
{
    // When the drone itself took the beam off, mBeamOnBoard is already false, so the pointer is
    // kept for reuse or deletion.
    if (object && object == mBeam && mBeamOnBoard) {
        mBeam->RemoveListener(this);
        mBeam = nullptr;
        mBeamOnBoard = false;
    }
    EnemyVehicle::ObjectRemoved(object);
}

// ---------------------------------------------------------------------------
// Update

void Drone::Update()
{
    if (mOwner) {
        GameObject::Update();
        return;
    }
    // The beam is placed every update, in both modes, so it follows the drone even while hidden.
    PlaceBeam();
    if (!mBeamActive) {
        if (mBoard && mBoard->mPlayer)
            Patrol(mBoard->mPlayer->GetPos());
    } else {
        UpdateBeamCycle();
    }
    EnemyVehicle::Update();
    KeepHoverHeight();
}

void Drone::PlaceBeam()
{
    if (!mBeam)
        return;
    Vec2 placement;
    if (mAnim)
        mAnim->GetObjectPos(&placement, "beam_placement");
    const Vec2 origin = GetOrigin();
    // Converts the anim-local "beam_placement" into board space by removing the drone's drawing
    // origin from its position.
    mBeam->SetPos({ mPos.x - origin.x + placement.x, mPos.y - origin.y + placement.y });
}

void Drone::Patrol(const Vec2& player)
{
    // The heading stays level: a negative speed moves the drone backward.
    if ((mPos.x > player.x + mPatrolRange && mTargetSpeed > 0)
        || (mPos.x < player.x - mPatrolRange && mTargetSpeed < 0))
        mTargetSpeed = -mTargetSpeed;

    mBeamCooldown -= StepSeconds();
    const float reach = 5.0f * ScreenScale();
    if (mBeamCooldown <= 0 && player.x - reach < mPos.x && mPos.x < player.x + reach) {
        mBeamActive = true;
        mBeamFired = false;
        PlayAnim("shoot", false);
        // Patrol runs only outside a beam cycle, so this cooldown counts only patrolling time.
        mBeamCooldown = 10.0f;
    }

    const Vec2 world = GetWorldPos();
    const float distance = std::hypot(world.x - player.x, world.y - player.y);
    // Speed steps 0.1 per update toward the target times the factor: a target of 0.6 far from the
    // player aims at 2.4, reached after 18 steps from 0.6.
    const float factor = distance > 200.0f * ScreenScale() ? 4.0f : 1.0f;
    if (mTargetSpeed * factor > mSpeed)
        mSpeed += 0.1f;
    else if (mSpeed > mTargetSpeed * factor)
        mSpeed -= 0.1f;
}

void Drone::UpdateBeamCycle()
{
    // Both speeds are zeroed, so the vehicle update cannot ease the drone back into motion
    // mid-cycle.
    mSpeed = 0;
    mTargetSpeed = 0;
    if (BeamRunOver())
        StopBeam();
}

bool Drone::BeamRunOver()
{
    // The beam's anim stands stopped until "fire" plays it: before that the
    // cycle waits for the shoot label, unless that ends without firing.
    if (!mBeamFired)
        return !mAnim || mAnim->IsStopped() || mAnim->GetCurrentLabel() != "shoot";
    AnimLib::Anim* beam = mBeam ? mBeam->GetAnim() : nullptr;
    return !beam || beam->IsStopped();
}

void Drone::KeepHoverHeight()
{
    // Only raises y toward mHoverY, at most the tuned step times the screen scale per update, and
    // never past it; a drone with y at or beyond mHoverY is left alone.
    if (mPos.y < mHoverY)
        SetPos({ mPos.x, std::min(mHoverY, mPos.y + ScreenScale() * GetTuningFloat(0, TUNING_KEY, 1.0f)) });
}

void Drone::StopBeam()
{
    mBeamActive = false;
    mBeamFired = false;
    if (mBeam) {
        mBeam->SetCollidable(false);
        if (AnimLib::Anim* beam = mBeam->GetAnim())
            beam->Stop();
        mBeam->mVisible = false;
        mBeam->StopAnimSounds();
    }
    // Patrol speed is re-rolled for each cycle from the base speed and its variation.
    SetTargetSpeed(mBaseSpeed + RandomFloatRange(-mSpeedVariation, mSpeedVariation));
}

void Drone::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event != "fire" || !mBeam)
        return;
    mBeamFired = true;
    mBeam->mVisible = true;
    mBeam->SetCollidable(true);
    // The beam's anim is restarted from its first frame so every cycle plays one full run.
    if (AnimLib::Anim* beam = mBeam->GetAnim())
        beam->GotoFrame(0, false);
}

void Drone::AnimDone(AnimLib::Anim* /*anim*/) { }

void Drone::BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info)
{
    if (!mBeam || !info || !info->name || std::string(info->name) != "beam_placement")
        return;
    // Mode 1 is set only for the beam and put back to 0 so the rest of the drone draws normally.
    device->SetDrawMode(1);
    const Vec2 at = mBeam->GetWorldPos();
    Matrix3 transform;
    transform.Translate(at.x, at.y);
    mBeam->DrawAt(device, &transform);
    device->SetDrawMode(0);
}

// ---------------------------------------------------------------------------
// Hits, shocks and death

void Drone::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    const int before = ThreeStageDamageLevel(*this);
    Enemy::TakeHit(attacker, damage, x, y);
    // Comparing the stage before and after the hit makes the effects play once per stage crossed,
    // not on every hit.
    if (ThreeStageDamageLevel(*this) != before)
        PlayDamageStageEffects(*this);
}

void Drone::Die(GameObject* killer)
{
    EnemyVehicle::Die(killer);
    BurstIntoChunks(kDroneBurst);
}

void Drone::Shock(float seconds, GameObject* /*source*/)
{
    mShockTime = seconds;
    SetSpeed(0);
    if (mBeamActive)
        StopBeam();
}

float Drone::GetRadius()
{
    return EnemyVehicle::GetRadius() * GetTuningFloat(0, TUNING_KEY, 1.0f);
}

float Drone::GetAngle()
{
    // Level while free, since patrol reverses by negative speed rather than by turning.
    return mOwner ? mAngle : 0.0f;
}

int Drone::GetDamageLevel()
{
    return ThreeStageDamageLevel(*this);
}

void Drone::Shoot() { }

GameObject* Drone::FireProjectile()
{
    GameObject* shot = Enemy::FireProjectile();
    if (shot) {
        // 1.5π points the shot straight down.
        shot->SetAngle(1.5f * kPi);
        shot->SetSpeed(3.0f);
        shot->SetTargetSpeed(3.0f);
        Vec2 from;
        AimShot(&from);
        shot->SetPos(from);
    }
    // Clearing the flag ends the beam cycle without StopBeam, so the beam is not hidden here.
    mBeamActive = false;
    return shot;
}

void Drone::AimShot(Vec2* position)
{
    const Vec2 world = GetWorldPos();
    const Vec2 tip = TipOffset();
    *position = { world.x + tip.x, world.y + tip.y };
}

} // namespace AppLib
