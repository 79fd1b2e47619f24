/*
 * Flies an enemy missile in two phases driven by mState. Update climbs it along its launch heading
 * until it is well above the view. It then moves the missile over mTargetPos and dives it back
 * down to the aim height, where Explode throws crater debris and kills it. The missile owns the
 * bullseye in mTargetMarker until UpdateClimb adds it to the board and sets mTargetHandedOver; the
 * destructor, CreateTargetOfClass and Explode delete it only before that hand-over. A wall contact
 * sets the missile off at the aim height, while other live objects take its damage directly, and a
 * limb's angle is kept so the blast flies outward along it. ThrowImpactDebris is a free function
 * that any object can use for the same crater spray.
 */
#include "src/vehicles/missile.h"

#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/vehicles/missiletarget.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(Missile);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// Touching and damaging the player's limbs and buildings.
constexpr uint32_t kMissileTargets = GameObject::FLAG_LIMB | GameObject::FLAG_WALL;
constexpr int kTargetDepth = 34;
constexpr int kCraterLayer = 34;

} // namespace

Missile::Missile()
{
    // The launch heading, 0.5π by fallback, which the climb follows upward.
    SetAngle(GetTuningFloat(0, TUNING_KEY, 0.5f) * kPi);
    SetScaleXY(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    // It flies where it was sent, never toward the player.
    mTurnToTarget = false;
    mFlags = FLAG_ENEMY_SHOT;
    mCollideFlags = kMissileTargets;
    SetDamageFlags(kMissileTargets);
}

Missile::~Missile()
{
    if (!mTargetHandedOver)
        delete mTargetMarker;
}

void Missile::Load()
{
    SetAnimByName("images/minigames/homingmissile.m5k");
}

void Missile::AddedToBoard(BaseGame* board)
{
    // The bullseye is made before joining, but it is added to the board only when the dive starts.
    if (mCreateTarget)
        CreateTarget();
    Enemy::AddedToBoard(board);
    RestartAnim();
    // Sets the target to the speed already given, so the cruise keeps the launcher's speed.
    SetTargetSpeed(GetSpeed());
    mState = STATE_CLIMBING;
    // With no loot kinds left, a destroyed missile drops nothing.
    mLootKinds.clear();
}

void Missile::CreateTarget()
{
    CreateTargetOfClass("MissileTarget");
}

void Missile::CreateTargetOfClass(const std::string& className)
{
    // A bullseye made earlier and never shown is replaced, not leaked.
    if (!mTargetHandedOver)
        delete mTargetMarker;
    // dynamic_cast yields null if the factory fails or makes something other than a MissileTarget;
    // the missile then flies without a bullseye.
    mTargetMarker = dynamic_cast<MissileTarget*>(GetObjectFactory().CreateObjectByName(className, true, false));
    mTargetHandedOver = false;
    if (mTargetMarker)
        mTargetMarker->SetZOrder(kTargetDepth);
}

void Missile::RemovedFromBoard(BaseGame* board)
{
    // Marked dead rather than deleted: once it has been handed over, the board owns it, and before
    // that the destructor deletes it.
    if (mTargetMarker)
        mTargetMarker->SetDead(true);
    GameObject::RemovedFromBoard(board);
}

// ---------------------------------------------------------------------------
// Flight

void Missile::Update()
{
    GameObject::Update();
    // A finished missile does nothing further here. Subclass states above 2 skip the climb and
    // dive but still trail smoke.
    if (!mBoard || mState == STATE_FINISHED)
        return;
    if (mState == STATE_CLIMBING)
        UpdateClimb();
    else if (mState == STATE_DIVING)
        UpdateDive();
    EmitSmokePuff();
}

void Missile::UpdateClimb()
{
    const float height = static_cast<float>(mBoard->mHeight);
    // Up is negative y here. With a board 600 high, the missile climbs past y -1020, then
    // reappears at y -750 over the aim point.
    if (mPos.y >= GetTuningFloat(0, TUNING_KEY, -1.7f) * height)
        return;
    SetPos({ mTargetPos.x, GetTuningFloat(0, TUNING_KEY, -1.25f) * height });
    // The heading flips to -0.5π, the reverse of the climb.
    SetAngle(GetTuningFloat(0, TUNING_KEY, -0.5f) * kPi);
    mState = STATE_DIVING;
    if (!mTargetMarker)
        return;
    // The bullseye appears at the aim point only as the dive begins, and from then on the board
    // owns it.
    mTargetMarker->SetPos(mTargetPos);
    mBoard->AddObject(mTargetMarker, false);
    mTargetHandedOver = true;
}

void Missile::UpdateDive()
{
    // The dive ends on the first update that reaches or passes the aim height; snapping back to
    // that height keeps the crater at the aim point after an overshoot.
    if (mPos.y < mTargetPos.y)
        return;
    SetPos({ mPos.x, mTargetPos.y });
    Explode();
}

void Missile::EmitSmokePuff()
{
    const Vec2 at = GetWorldPos();
    // No puffs are made off screen or while the missile is standing still.
    if (mBoard->IsOffScreen(at.x, at.y) || GetSpeed() == 0)
        return;
    auto* puff = new Particle(gGameApp->GetImageIfPresent(StrFormat("images/explosion/rocket_smoke%d", 1)));
    puff->SetLifetime(0);
    // The puff's animation is stopped, so it keeps its first image while it fades.
    if (AnimLib::Anim* anim = puff->GetAnim())
        anim->mSpeed = 0;
    puff->mAlpha = 1.0f;
    // A negative alpha rate, chosen at random between the two tuned bounds, so each puff fades.
    puff->mAlphaRate = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.005f), GetTuningFloat(0, TUNING_KEY, -0.01f));
    // The puff is rotated at random by up to a quarter turn either side of the missile's heading.
    puff->SetAngle(mAngle + kPi * RandomFloatRange(-0.5f, 0.5f) + kPi * GetTuningFloat(0, TUNING_KEY, 0.0f));
    puff->mAngularVelocity = kPi * RandomFloatRange(-0.0f, 0.0f);
    // The tail: one radius back along the missile's world angle, which
    // points at the tail while it flies straight up or straight down.
    const float angle = GetWorldAngle() + GetTuningFloat(0, TUNING_KEY, 0.0f);
    const float reach = GetRadius() * GetTuningFloat(0, TUNING_KEY, 1.0f);
    puff->SetPos({ at.x + std::cos(angle) * reach, at.y + std::sin(angle) * reach });
    const float drift = RandomFloatRange(0.0f, 0.0f);
    puff->mVelocity = { std::cos(mAngle) * drift, std::sin(mAngle) * drift * GetTuningFloat(0, TUNING_KEY, 1.0f) };
    puff->mVelocityFactorRate = GetTuningFloat(0, TUNING_KEY, -0.0001f);
    puff->SetScaleUniform(RandomFloatRange(0.2f, 0.3f));
    puff->mScaleRate = RandomFloatRange(0.0f, 0.01f);
    puff->mGravity = RandomFloatRange(0.0f, 0.0f) * static_cast<float>(mBoard->mHeight);
    // Drawn one layer below the missile by fallback, so the smoke sits behind it.
    puff->SetZOrder(GetZOrder() + GetTuningInt(0, TUNING_KEY, -1));
    mBoard->AddObject(puff, false);
}

// ---------------------------------------------------------------------------
// The impact

void Missile::Explode()
{
    // Marking dead covers a bullseye already handed over, and one still held is deleted here;
    // nulling the pointer keeps RemovedFromBoard and the destructor from touching it again.
    if (mTargetMarker) {
        mTargetMarker->SetDead(true);
        if (!mTargetHandedOver)
            delete mTargetMarker;
        mTargetMarker = nullptr;
    }
    SpawnImpactDebris();
    Die(nullptr);
}

void Missile::SpawnImpactDebris()
{
    // The step time serves as the speed factor, so debris speeds scale with the frame step.
    ThrowImpactDebris(*this, StepSeconds(), kCraterLayer);
}

void ThrowImpactDebris(GameObject& source, float speedFactor, int layer)
{
    // The sound plays even when the source is not on a board.
    source.PlaySound("SOUND_ROCK_CRUMBLE", RandomFloatRange(0.0f, 4.0f), false, true);
    BaseGame* board = source.mBoard;
    if (!board)
        return;
    const float radius = source.GetRadius();
    const float width = static_cast<float>(board->mWidth);
    const float height = static_cast<float>(board->mHeight);
    const Vec2 at = source.mPos;
    const int pieces = RandomIntRange(GetTuningInt(0, TUNING_KEY, 4), GetTuningInt(0, TUNING_KEY, 7));
    for (int i = 0; i < pieces; ++i) {
        const int kind = RandomIntRange(1, 6);
        auto* piece = new Particle(
            gGameApp->GetImageIfPresent(StrFormat("images/bosses/tankboss/TankBoss_crater_particle%d", kind)));
        // Pieces start within 0.3 radius either side of the source and up to 0.15 radius below it.
        piece->SetPos({ at.x + RandomFloatRange(-0.3f, 0.3f) * radius, at.y + RandomFloatRange(0.0f, 0.15f) * radius });
        // Speeds scale with board size: on an 800 by 600 board with a factor of 0.016, a piece
        // moves up to 1.6 across and 7.2 to 9.6 upward.
        piece->mVelocity = { RandomFloatRange(-0.125f, 0.125f) * speedFactor * width,
            RandomFloatRange(-1.0f, -0.75f) * speedFactor * height };
        piece->SetLifetime(RandomFloatRange(1.0f, 3.0f));
        piece->SetScaleUniform(RandomFloatRange(2.0f, 2.5f));
        piece->mGravity = RandomFloatRange(0.0002f, 0.0002f) * height;
        piece->mAlphaRate = GetTuningFloat(0, TUNING_KEY, 0.0f);
        board->AddParticle(piece, layer);
    }
}

// ---------------------------------------------------------------------------
// Contacts, hits and death

void Missile::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    if (mState == STATE_FINISHED || !other)
        return;
    // A building sets the missile off at once, dropped to the aim height as if it had finished its
    // dive.
    if (other->mFlags & FLAG_WALL) {
        SetPos({ mPos.x, mTargetPos.y });
        Explode();
        return;
    }
    // A dead object neither takes damage nor ends the missile.
    if (other->IsDead())
        return;
    // Only a Krelleg counts as a limb here; its world angle steers the later blast.
    if (dynamic_cast<Krelleg*>(other)) {
        mHitLimb = true;
        mHitLimbAngle = other->GetWorldAngle();
    }
    other->TakeHit(this, mDamage, contact.x, contact.y);
    // The struck object becomes the killer passed to the death effects.
    Die(other);
}

void Missile::TakeHit(GameObject* attacker, int /*damage*/, float /*x*/, float /*y*/)
{
    // Only the board's player can destroy the missile; the damage value is ignored.
    if (attacker && mBoard && attacker == mBoard->mPlayer)
        Die(attacker);
}

void Missile::Die(GameObject* killer)
{
    GameObject::Die(killer);
    SetVisible(false);
    mKillDelay = GetTuningFloat(0, TUNING_KEY, 0.001f);
    SetDead(true);
}

GameObject* Missile::Explode(float scale, float spread, int level)
{
    GameObject* explosion = EnemyVehicle::Explode(scale, spread, level);
    auto* blast = dynamic_cast<Particle*>(explosion);
    // Redirected only after a limb contact and only when the explosion is a Particle: at 3 times
    // the screen scale along the limb's angle, with y negated.
    if (mHitLimb && blast) {
        const float speed = GetTuningFloat(0, TUNING_KEY, 3.0f) * ScreenScale();
        blast->mVelocity = { std::cos(mHitLimbAngle) * speed, -std::sin(mHitLimbAngle) * speed };
    }
    return explosion;
}

float Missile::GetRadius()
{
    // Zero without an anim, which also zeroes the smoke offset and the debris spread, since both
    // read this radius.
    const int width = mAnim ? mAnim->mRect.width : 0;
    return GetTuningFloat(0, TUNING_KEY, 0.2f) * static_cast<float>(width);
}

float Missile::GetAngle()
{
    return mAngle;
}

void Missile::Freeze(float /*seconds*/) { }

} // namespace AppLib
