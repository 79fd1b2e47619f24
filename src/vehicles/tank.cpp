/*
 * Holds the driving helpers for ground vehicles, and the tank and its shell that use them.
 * SetUpGroundVehicle sets a vehicle's flags, speed and shadow, and PlaceOnGround fixes its ground
 * line when it joins the board. Each update the tank keeps to that line, stops when IsWayBlocked
 * sees a wall or a same-class vehicle ahead, and through CheckConvoy and IsConvoyMoving rechecks
 * whether its class is held up past the player. The tank fires from the "fire" anim event, aiming
 * at the player turned 65 to 70 degrees off that line, and TankShot adds a growing fall to the
 * shot's motion.
 */
#include "src/vehicles/tank.h"

#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace AppLib {

REGISTER_OBJECT_CLASS(Tank);
REGISTER_OBJECT_CLASS(TankShot);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// Enemy, sorted by height, paired with FLAG_PAIR_B objects, shockable, and
// the ground vehicles' unnamed bit.
constexpr uint32_t kGroundFlags = GameObject::FLAG_ENEMY | GameObject::FLAG_SORT_BY_Y
    | GameObject::FLAG_PAIR_A | GameObject::FLAG_SHOCKABLE | GameObject::FLAG_UNTESTED_GROUND;
// Touching the player's creature, its shots, buildings and type 0x10;
// damaging the creature and type 0x10.
constexpr uint32_t kGroundCollides = 0x1e;
constexpr uint32_t kGroundDamages = 0x12;
constexpr int kShellDepth = 35;
// FindSegmentCollisions without its can-collide filter.
constexpr int kProbeEveryObject = 2;

float ViewLeft(const BaseGame& board)
{
    // Camera centre minus half the board width, never below 0: a camera x of 300 on a 1024 board
    // gives 0, and 800 gives 288.
    return std::max(0.0f, board.mCameraPos.x - static_cast<float>(board.mWidth / 2));
}

} // namespace

// ---------------------------------------------------------------------------
// Ground driving

void PlaceOnGround(EnemyVehicle& vehicle, float* groundY)
{
    // Shifts the spawn height by between -25 and 0 screen-scaled units; the result is the ground
    // line the vehicle is then held on.
    const float offset
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -25.0f), GetTuningFloat(0, TUNING_KEY, 0.0f))
        * ScreenScale();
    const Vec2 position = vehicle.GetPos();
    *groundY = position.y + offset;
    vehicle.SetPos({ position.x, *groundY });
    // If a vehicle of its class is halted right of the player, this one starts just off the view's
    // left edge, facing 0.
    if (vehicle.mBoard && !IsConvoyMoving(&vehicle)) {
        vehicle.SetPos({ ViewLeft(*vehicle.mBoard) - vehicle.GetRadius(), *groundY });
        vehicle.SetAngle(0);
        vehicle.UpdateFacing(false);
    }
    // The speed it had becomes its target, and it starts from rest.
    vehicle.SetTargetSpeed(vehicle.GetSpeed());
    vehicle.SetSpeed(0);
}

bool IsWayBlocked(EnemyVehicle& vehicle, float lookAhead)
{
    if (!vehicle.mBoard)
        return false;
    const float heading = vehicle.GetWorldAngle();
    const Vec2 direction { std::cos(heading), -std::sin(heading) };
    Vec2 from;
    vehicle.GetTipPos(&from, false);
    const Vec2 to { from.x + lookAhead * direction.x, from.y + lookAhead * direction.y };
    std::vector<Contact> contacts;
    // Probes every object on the segment from the tip forward by lookAhead, not only those the
    // vehicle could collide with.
    vehicle.mBoard->FindSegmentCollisions(&vehicle, from, to, contacts, kProbeEveryObject);
    const Vec2 own = vehicle.GetWorldPos();
    for (const Contact& contact : contacts) {
        GameObject* other = contact.other;
        if (!other)
            continue;
        if (other->mClassIndex == vehicle.mClassIndex) {
            const Vec2 there = other->GetWorldPos();
            const Vec2 apart { own.x - there.x, own.y - there.y };
            // A negative dot product puts the other vehicle ahead along the heading; it blocks
            // only when it is also within lookAhead of this vehicle's centre.
            const bool ahead = apart.x * direction.x + apart.y * direction.y < 0;
            if (ahead && std::hypot(apart.x, apart.y) <= lookAhead)
                return true;
        } else if ((other->mFlags & GameObject::FLAG_WALL) && other->CanCollideWith(&vehicle, 0)) {
            return true;
        }
    }
    return false;
}

void CheckConvoy(EnemyVehicle& vehicle, float* timer)
{
    *timer -= StepSeconds();
    if (*timer > 0)
        return;
    // Rechecked every 0.5 to 1 s by default: a moving convoy is allowed to wrap ahead, and a
    // halted one is not.
    if (IsConvoyMoving(&vehicle))
        vehicle.AddFlags(EnemyVehicle::FLAG_WRAP_AHEAD);
    else
        vehicle.ClearFlags(EnemyVehicle::FLAG_WRAP_AHEAD);
    *timer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 1.0f));
}

void TurnAroundOncePast(EnemyVehicle& vehicle)
{
    // Within a tuned 0.2 rad of pi it already faces back and is only drawn flipped.
    if (std::fabs(vehicle.mAngle - kPi) < GetTuningFloat(0, TUNING_KEY, 0.2f)) {
        vehicle.mFlipY = true;
        return;
    }
    GameObject* player = vehicle.mBoard ? vehicle.mBoard->mPlayer : nullptr;
    // Once right of the player's x it is turned to face pi; before that the flip is cleared.
    if (player && vehicle.GetPos().x > player->GetPos().x) {
        vehicle.SetAngle(kPi);
        vehicle.UpdateFacing(false);
        vehicle.mFlipY = true;
    } else {
        vehicle.mFlipY = false;
    }
}

bool IsWellInsideView(BaseGame& board, const AnimLib::FRect& rect)
{
    const float margin = static_cast<float>(GetTuningInt(0, TUNING_KEY, 30)) * ScreenScale();
    const float left = ViewLeft(board);
    // True when the rect lies inside the view with a margin, 30 screen-scaled units by default, on
    // each side.
    return rect.x >= left + margin && rect.x + rect.w <= left + static_cast<float>(board.mWidth) - margin;
}

bool IsConvoyMoving(GameObject* vehicle)
{
    BaseGame* board = vehicle->mBoard;
    // Without a board or a player the convoy counts as moving.
    if (!board || !board->mPlayer)
        return true;
    const float playerX = board->mPlayer->GetPos().x;
    for (GameObject* other : board->mObjects) {
        if (other == vehicle || !other->AsEnemy() || other->mClassIndex != vehicle->mClassIndex)
            continue;
        // Any other enemy of the same class right of the player with a target speed of 0 halts the
        // convoy.
        if (other->GetPos().x > playerX && other->GetTargetSpeed() == 0)
            return false;
    }
    return true;
}

bool MarkDamageStage(EnemyVehicle& vehicle, int* shownLevel)
{
    // Effects play once per new damage level and not for a hit that kills; shownLevel keeps the
    // last level shown.
    if (*shownLevel >= vehicle.GetDamageLevel() || vehicle.GetHitPoints() <= 0)
        return false;
    *shownLevel = vehicle.GetDamageLevel();
    PlayDamageStageEffects(vehicle);
    return true;
}

void PlayDamageStageEffects(EnemyVehicle& vehicle)
{
    vehicle.PlayExplosionSound(true);
    if (vehicle.mBoard)
        vehicle.Explode(GetTuningFloat(0, TUNING_KEY, 1.0f), 1.0f, 0);
    vehicle.ShowDamageLayer();
    vehicle.EmitSmoke(GetTuningInt(0, TUNING_KEY, 5) + RandomInt(GetTuningInt(0, TUNING_KEY, 10)), nullptr);
}

void SetUpGroundVehicle(EnemyVehicle& vehicle)
{
    const float scale = ScreenScale();
    vehicle.mSpeedVariation = 0;
    vehicle.mTargetSpeed = GetTuningFloat(0, TUNING_KEY, 0.5f) * scale;
    vehicle.mRightOfWay = 5.0f;
    vehicle.mShadowImageName = "images/vehicles/groundvehicle_shadow";
    vehicle.mShadowOffset = { static_cast<float>(GetTuningInt(0, TUNING_KEY, 5)) * scale,
        static_cast<float>(GetTuningInt(0, TUNING_KEY, 10)) * scale };
    vehicle.mInvulnerable = false;
    vehicle.mTurnToTarget = false;
    // Replaces every flag, so it must run after anything else that sets mFlags; the Tank
    // constructor calls it last.
    vehicle.mFlags = kGroundFlags;
    vehicle.mCollideFlags = kGroundCollides;
    vehicle.SetDamageFlags(kGroundDamages);
}

// ---------------------------------------------------------------------------
// The tank

Tank::Tank()
{
    SetHitPoints(100);
    mMaxHitPoints = 100;
    mDifficulty = 65;
    mBaseSpeed = 0.3f;
    mShotClassName = "tankshot";
    SetUpGroundVehicle(*this);
}

void Tank::Load()
{
    SetAnimByName("images/vehicles/city_tank.m5k");
    PlayAnim("idle", true);
    GameObject::Load();
    ShowDamageLayer();
}

void Tank::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    PlaceOnGround(*this, &mGroundY);
}

bool Tank::IsInsideView()
{
    if (!mBoard)
        return false;
    UpdateScreenRect();
    return IsWellInsideView(*mBoard, mScreenRect);
}

void Tank::Update()
{
    const float shotTimer = mShotTimer;
    EnemyVehicle::Update();
    // The timer only runs while the tank is well inside the view; Shoot
    // refuses there too, so a timer that ran out in this update waits.
    if (mBoard && !IsInsideView())
        mShotTimer = shotTimer;
    if (mOwner)
        return;
    // Held on its ground line every update, whatever the base update did to y.
    SetPos({ mPos.x, mGroundY });
    if (mStopTimer > 0) {
        // The stop timer does not run while firing, so a stopped tank stays stopped until its shot
        // ends.
        if (!mFiring)
            mStopTimer -= StepSeconds();
        SetTargetSpeed(0);
    } else {
        const bool blocked = IsWayBlocked(*this, GetLookAheadDistance());
        if (!mFiring) {
            // When blocked it stops; when the way is clear and its target speed is 0 it moves
            // again, but neither happens mid-shot.
            if (blocked && mStopTimer <= 0)
                StopMoving();
            else if (!blocked && GetTargetSpeed() == 0)
                StartMoving();
        }
        CheckConvoy(*this, &mConvoyCheckTimer);
    }
    TurnAroundOncePast(*this);
}

float Tank::GetLookAheadDistance()
{
    return GetRadius() * GetTuningFloat(0, TUNING_KEY, 0.4f);
}

void Tank::StartMoving()
{
    // A fresh target each start: base speed plus up to mSpeedVariation, which SetUpGroundVehicle
    // set to 0.
    SetTargetSpeed(mBaseSpeed + RandomFloat(mSpeedVariation));
    if (!mFiring)
        PlayAnim("idle", true);
    mStopped = false;
}

void Tank::StopMoving()
{
    if (GetTargetSpeed() > 0) {
        SetSpeed(0);
        SetTargetSpeed(0);
        if (!mFiring)
            PlayAnim("stop idle", true);
    }
    // Undoes this tick's move; the stop lasts a tuned 1 s, counted down in Update.
    SetPos(mPrevPos);
    mStopped = true;
    mStopTimer = GetTuningFloat(0, TUNING_KEY, 1.0f);
    if (!mParent)
        mPushVelocity = {};
}

bool Tank::IsGroundVehicle()
{
    return mStopped;
}

void Tank::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    // Only a non-player object with a larger right of way stops the tank.
    if (other && !other->AsPlayerObject() && other->GetRightOfWay() > GetRightOfWay())
        StopMoving();
}

void Tank::SetOwner(GameObject* owner)
{
    EnemyVehicle::SetOwner(owner);
    if (mAnim)
        mAnim->Stop();
}

void Tank::FinishAddedToBoard()
{
    if (mAnim)
        mAnim->Update(0.0f, false);
    mFlipNormals = false;
}

void Tank::Push(float dx, float /*dy*/, bool add)
{
    // Pushes move it only sideways; it stays on its ground line.
    EnemyVehicle::Push(dx, 0.0f, add);
}

int Tank::GetDamageLevel()
{
    return ThreeStageDamageLevel(*this);
}

void Tank::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // Hits on a tank with no hit points left are ignored, so the stage effects never play after
    // that.
    if (GetHitPoints() <= 0)
        return;
    EnemyVehicle::TakeHit(attacker, damage, x, y);
    MarkDamageStage(*this, &mShownDamageLevel);
}

void Tank::Die(GameObject* killer)
{
    mSmokeTrails = GetTuningInt(0, TUNING_KEY, 3);
    EnemyVehicle::Die(killer);
}

void Tank::Shoot()
{
    // A timer that runs out outside the view's inner band waits for the
    // tank to come in.
    if (mBoard && !IsInsideView())
        return;
    if (!mFiring) {
        if (mShotsLeft <= 0)
            return;
        // A stopped tank uses its own shooting anim; the shell itself leaves on the anim's "fire"
        // event.
        PlayAnim(mStopTimer > 0 ? "stop shoot" : "shoot", false);
        --mShotsLeft;
        mFiring = true;
    }
    // The next shot waits a random cooldown times a tuned 4; with no shots left the timer is not
    // reset.
    if (mShotsLeft > 0)
        mShotTimer
            = RandomFloatRange(mAttackCooldownMin, mAttackCooldownMax) * GetTuningFloat(0, TUNING_KEY, 4.0f);
}

void Tank::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event != "fire")
        return;
    GameObject* shell = FireProjectile();
    if (!shell)
        return;
    Vec2 tip;
    GetTipPos(&tip, false);
    shell->SetPos(tip);
    shell->SetAngle(shell->AngleTo(mBoard->mPlayer));
    float lob = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 65.0f), GetTuningFloat(0, TUNING_KEY, 70.0f))
        * kPi / 180.0f;
    // A tank facing anything but 0 turns the shell the other way.
    if (mAngle != 0)
        lob = -lob;
    shell->SetAngle(shell->mAngle + lob);
    // With the default, 2.5 times 0.6 gives a speed of 1.5 for both speed and target.
    const float speed = GetTuningFloat(0, TUNING_KEY, 2.5f) * 0.6f;
    shell->SetSpeed(speed);
    shell->SetTargetSpeed(speed);
    shell->SetZOrder(kShellDepth);
}

void Tank::AnimDone(AnimLib::Anim* /*anim*/)
{
    // The end of a shooting anim only clears mFiring; any other end restarts the idle that matches
    // whether the tank is stopped.
    if (mFiring) {
        mFiring = false;
        return;
    }
    PlayAnim(mStopTimer > 0 ? "stop idle" : "idle", true);
}

// ---------------------------------------------------------------------------
// The shell

TankShot::TankShot()
{
    mLifetime = 0;
}

void TankShot::Update()
{
    ShooterSubShot::Update();
    // Before state 1 the fall speed grows each update by a tuned 0.01 times the screen scale times
    // 0.6; from state 1 on it is 0.
    if (mState < 1)
        mFallSpeed += GetTuningFloat(0, TUNING_KEY, 0.01f) * ScreenScale() * 0.6f;
    else
        mFallSpeed = 0;
    // Added after the base move, so the fall adds to whatever motion the base update gave.
    SetPos({ mPos.x, mPos.y + mFallSpeed });
}

} // namespace AppLib
