/*
 * The mini jelly drifts toward the player on a randomly skewed fixed course and takes no damage.
 * It carries one JellyShock, which it spends on the first shocked or shockable object it touches;
 * then it bursts and leaves the board. A push turns it into a player shot flying the push's way,
 * so it then meets enemies, and the boss variant turns on the enemies by itself once it moves away
 * from the player. Most numbers come from tuning, with the defaults shown in the code.
 */
#include "src/vehicles/minijelly.h"

#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/jellyshock.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace AppLib {

REGISTER_OBJECT_CLASS(MiniJelly);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kJellyAnim = "images/vehicles/mech_jellyfish.m5k";
constexpr const char* kShockClass = "jellyshock";
constexpr const char* kExplosionClass = "jellyexplosion";
// The one info group whose members are stunned without the shock's picture.
constexpr const char* kUnshowableGroup = "oceanboss1";
// The player's shot that meets a jelly before it is batted. Known by its
// class name: the elephant limb's bubble is made by name like every shot.
constexpr const char* kElephantBubbleClass = "elephantbubble";
// The additive draw mode.
constexpr int kAdditive = 1;

} // namespace

MiniJelly::MiniJelly()
{
    mDamage = 1;
    mFlags = FLAG_ENEMY | FLAG_PAIR_A | FLAG_NOT_EDIBLE;
    mCollideFlags = FLAG_LIMB | FLAG_PLAYER_SHOT;
    SetDamageFlags(FLAG_LIMB | FLAG_PLAYER_SHOT);
    mDifficulty = 10;
    mSpeed = 0;
    SetHitPoints(10);
    mMaxHitPoints = 10;
}

MiniJelly::~MiniJelly()
{
    // Never cast, the shock is still the jelly's.
    delete mShock;
}

void MiniJelly::Load()
{
    SetAnimByName(kJellyAnim);
    mShock = dynamic_cast<JellyShock*>(GetObjectFactory().CreateObjectByName(kShockClass, true, false));
    // Made once and let go, so that their anims are in the cache before the
    // first cast.
    delete GetObjectFactory().CreateObjectByName(kShockClass, true, false);
    delete GetObjectFactory().CreateObjectByName(kExplosionClass, true, false);
}

void MiniJelly::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    // The joining acceleration is kept so that Push can derive its acceleration from it rather
    // than from the boosted value set next.
    mBaseAcceleration = mAcceleration;
    mAcceleration *= GetTuningFloat(0, TUNING_KEY, 2.5f);
    UpdatePlayerDistance();
    const float towardPlayer = AngleTo(board ? board->mPlayer : nullptr);
    // Skewed 20 degrees to one side close by, less further away.
    const float farness = mPlayerDistance / (500.0f * ScreenScale());
    // Worked with the defaults: 250 pixels away at a screen scale of 1 gives a farness of 0.5 and
    // a skew of 20 - 10 x 0.5 = 15 degrees, whose sign is then flipped half the time.
    float skew = GetTuningFloat(0, TUNING_KEY, 20.0f) - GetTuningFloat(0, TUNING_KEY, 10.0f) * farness;
    if (RandomInt(2) == 0)
        skew = -skew;
    // With turning to target off, the heading set next stays fixed; nothing later in this class
    // steers toward the player except a push.
    SetTurnToTarget(false);
    SetAngle(towardPlayer + skew * kPi / 180.0f);
    // mAccelerating marks the joining speed-up, during which pushes are ignored; Update clears it
    // once the speed is within the tolerance of the target.
    if (std::fabs(mTargetSpeed - mSpeed) > GetTuningFloat(0, TUNING_KEY, 0.01f))
        mAccelerating = true;
}

void MiniJelly::UpdatePlayerDistance()
{
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    if (!player)
        return;
    const Vec2 from = GetWorldPos();
    const Vec2 to = player->GetWorldPos();
    mPlayerDistance = std::hypot(to.x - from.x, to.y - from.y);
}

void MiniJelly::Update()
{
    // The distance from before this update's move lets the boss variant tell when the jelly starts
    // moving away from the player.
    const float previousDistance = mPlayerDistance;
    EnemyVehicle::Update();
    UpdatePlayerDistance();
    if (mAccelerating && std::fabs(mTargetSpeed - mSpeed) < GetTuningFloat(0, TUNING_KEY, 0.01f))
        mAccelerating = false;
    if (mTurnsOnPassing && previousDistance < mPlayerDistance)
        TurnOnEnemies();
    // The loot kinds are cleared before SetDead, so a jelly that stays off screen past the tuned 5
    // s leaves with nothing to drop.
    if (mOffScreenTime > GetTuningFloat(0, TUNING_KEY, 5.0f)) {
        mLootKinds.clear();
        SetDead(true);
    }
}

void MiniJelly::TurnOnEnemies()
{
    AddCollideFlags(FLAG_ENEMY, true);
    AddFlags(FLAG_PLAYER_SHOT);
}

// ---------------------------------------------------------------------------
// Drawing

void MiniJelly::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, 255);
    device->SetDrawMode(0);
    Matrix3 transform;
    const Vec2 world = GetWorldPos();
    transform.Translate(world.x, world.y);
    if (GetTuningInt(0, TUNING_KEY, 1) != 0)
        DrawAt(device, &transform);
    if (!IsFrozen())
        DrawGlow(device, transform);
    device->SetColorRGBA(255, 255, 255, 255);
}

// A sawtooth: from clear to a quarter opaque over 50 updates, then clear
// again.
void MiniJelly::DrawGlow(IGraphicsDevice* device, const Matrix3& transform)
{
    device->SetDrawMode(kAdditive);
    const int period = GetTuningInt(0, TUNING_KEY, 50);
    // Worked with the defaults: at mUpdateTicks 25 the alpha is 64 x 25 / 50 = 32; at 49 it is 62,
    // and at 50 it falls back to 0.
    const int alpha
        = static_cast<int>(static_cast<float>(GetTuningInt(0, TUNING_KEY, 64) * (mUpdateTicks % period))
            / GetTuningFloat(0, TUNING_KEY, 50.0f));
    device->SetColorRGBA(255, 255, 255, alpha);
    for (int pass = 0; pass < GetTuningInt(0, TUNING_KEY, 1); ++pass)
        DrawAt(device, &transform);
    device->SetDrawMode(0);
}

float MiniJelly::GetAngle()
{
    // Before the first push the angle is fixed at half of pi, so the jelly is drawn upright
    // whatever its heading.
    return mBatted ? mAngle : GetTuningFloat(0, TUNING_KEY, 0.5f) * kPi;
}

float MiniJelly::GetRadius()
{
    const auto [width, height] = GetAnimSize();
    return static_cast<float>(std::max(width, height)) * 0.5f * GetTuningFloat(0, TUNING_KEY, 1.0f);
}

// ---------------------------------------------------------------------------
// Contacts and the cast

bool MiniJelly::CanCollideWith(GameObject* other, int flags)
{
    if (!other)
        return mCollidable;
    // The player's shots pass through it, except the elephant's bubble.
    if (other->mFlags & FLAG_PLAYER_SHOT)
        return other->mClassName == kElephantBubbleClass;
    // Until the enemy collide flag is added, the player is the only other object it can meet.
    if (!(mCollideFlags & FLAG_ENEMY))
        return mBoard && other == mBoard->mPlayer;
    return Enemy::CanCollideWith(other, flags);
}

void MiniJelly::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other || !mShock || dynamic_cast<MiniJelly*>(other))
        return;
    if (other->IsShocked() || other->IsShockable())
        CastShock(other);
}

void MiniJelly::SetOwner(GameObject* owner)
{
    if (mShock)
        CastShock(owner);
}

void MiniJelly::CastShock(GameObject* victim)
{
    if (!victim || !mShock)
        return;
    // Worked: the player's side is stunned 200 / 60, about 3.3 s, with the defaults; an enemy gets
    // a random 5 to 7 s.
    float seconds = (victim->mFlags & FLAG_ENEMY)
        ? RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 5.0f), GetTuningFloat(0, TUNING_KEY, 7.0f))
        : GetTuningFloat(0, TUNING_KEY, 200.0f) / 60.0f;
    // mShock is cleared at once, so the jelly casts at most once; the unique_ptr deletes the shock
    // unless a victim takes it below.
    std::unique_ptr<JellyShock> shock(mShock);
    mShock = nullptr;
    if (victim->GetInfoGroup() != kUnshowableGroup && victim->IsShockable()) {
        JellyShock* shown = shock.release();
        victim->AddChild(shown);
        shown->mJolting = true;
        shown->mDuration = seconds;
        shown->SetVisible(true);
    }
    seconds = std::max(seconds, victim->GetShockTime());
    victim->Shock(seconds, this);
    // A shock no victim shows goes with the pointer.
    shock.reset();
    Die(victim);
    SetDead(true);
}

void MiniJelly::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

void MiniJelly::Push(float dx, float dy, bool /*add*/)
{
    if (mAccelerating)
        return;
    // dy is negated before atan2, so a push of (0, 1) gives a heading of -pi/2.
    SetAngle(std::atan2(-dy, dx));
    // mPuffing becomes true only if the label actually started, so AnimDone returns to "swim" only
    // after a real puff.
    if (!mPuffing)
        mPuffing = mAnim && mAnim->PlayLabel(false, "puff");
    mBatted = true;
    // Set from the acceleration saved on joining rather than scaled from the current one, so
    // repeated pushes never compound it.
    mAcceleration = GetTuningFloat(0, TUNING_KEY, 0.5f) * mBaseAcceleration;
    AddCollideFlags(FLAG_ENEMY, true);
    // Dropping the enemy flag and adding the player-shot flag makes the batted jelly count as the
    // player's shot.
    ClearFlags(FLAG_ENEMY);
    AddFlags(FLAG_PLAYER_SHOT);
    // Worked: a push of (3, 4) adds 5 to the speed at the default mPushFactor of 1.
    SetSpeed(mSpeed + std::hypot(dx, dy) * mPushFactor);
}

void MiniJelly::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (!mPuffing)
        return;
    if (mAnim)
        mAnim->PlayLabel(true, "swim");
    mPuffing = false;
}

void MiniJelly::SetGameFlags(uint32_t flags)
{
    // The wave-member bit is masked out of every flag set passed in.
    mGameFlags = flags & ~GAMEFLAG_WAVE_MEMBER;
}

void MiniJelly::Die(GameObject* /*killer*/)
{
    GameObject* burst = GetObjectFactory().CreateObjectByName(kExplosionClass, true, false);
    if (!burst)
        return;
    // With no board to take it, the burst is deleted here instead of being left unowned.
    if (!mBoard) {
        delete burst;
        return;
    }
    burst->SetPos(GetPos());
    mBoard->AddObject(burst, false);
}

std::u16string MiniJelly::GetToughnessText()
{
    return GetLocalizedString(GetParmsGroup() + "_compendium_toughness");
}

} // namespace AppLib
