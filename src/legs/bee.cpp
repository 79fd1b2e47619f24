/*
 * Implements the bee limbs and their homing shot. BeeLeg fires through Krelleg::Fire and adds a
 * random buzz. QueenBeeLeg sets a timer on each Fire, and the second-shot helper counts it down in
 * Update and runs BeeLeg::Fire once more. After the projectile update, each Bee scans a copy of
 * the board's objects for the nearest candidate inside its cone, turns a fixed step toward it when
 * it is within range, and dies once it is outside the view plus a margin.
 */
#include "src/legs/bee.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/secondshot.h"
#include "src/objectfactory.h"

#include <cmath>
#include <vector>

namespace AppLib {

REGISTER_OBJECT_CLASS(BeeLeg);
REGISTER_OBJECT_CLASS(QueenBeeLeg);
REGISTER_OBJECT_CLASS(Bee);

namespace {

constexpr float kPi = static_cast<float>(M_PI);

float Distance(Vec2 a, Vec2 b)
{
    // Straight-line distance between the two points.
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

BeeLeg::BeeLeg()
{
    mAttackRate = GetTuningFloat(0, TUNING_KEY, 0.4f);
    mShotClassName = "Bee";
    mShotSpeed = 6.0f;
    mShotDamage = 20;
    mShotLife = GetTuningFloat(0, TUNING_KEY, 0.4f);
    SetCollidable(false);
}

void BeeLeg::LoadKind(const char* animFile)
{
    // The limb listens to its anim as it binds it (Krelleg::SetAnim).
    SetAnimByName(animFile);
    Krelleg::Load();
}

void BeeLeg::Load()
{
    LoadKind("images/krel/legs/bee_shoot.m5k");
}

GameObject* BeeLeg::Fire()
{
    GameObject* bee = Krelleg::Fire();
    if (mPlayShotSound) {
        // The pitch offset is random in the tuned range, by default -3 to 3.
        const float pitch
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f));
        gGameApp->PlaySoundFile(RandomBool() ? "SOUND_BEE1" : "SOUND_BEE2", 0.0f, pitch, 1.0f, false, true, false);
    }
    return bee;
}

QueenBeeLeg::QueenBeeLeg()
{
    mAttackRate = GetTuningFloat(0, TUNING_KEY, 0.25f);
}

void QueenBeeLeg::Load()
{
    LoadKind("images/krel/legs/queen_bee_shoot.m5k");
}

void QueenBeeLeg::Update()
{
    Krelleg::Update();
    // Calls BeeLeg::Fire by qualified name; the virtual Fire would set the timer again and turn
    // the buzz back on for every second bee.
    UpdateSecondShot(*this, mSecondShotTimer, mPlayShotSound, [this]() { BeeLeg::Fire(); });
}

GameObject* QueenBeeLeg::Fire()
{
    // The first bee of each pair always buzzes, whatever the flag was left at.
    mPlayShotSound = true;
    mSecondShotTimer = GetTuningFloat(0, TUNING_KEY, 0.2f);
    return BeeLeg::Fire();
}

int QueenBeeLeg::GetShotsPerAttack()
{
    return 2;
}

Bee::Bee()
{
    mSpeed = 6.0f;
    mDamage = 20;
    mLifetime = GetTuningFloat(0, TUNING_KEY, 0.4f);
    SetCollideFlags(FLAG_ENEMY | FLAG_WALL, true);
}

void Bee::Load()
{
    SetAnimByName("images/krel/legs/bee_bullet.m5k");
}

float Bee::GetRadius()
{
    // With the default factor, the collision radius is half the anim radius.
    return mRadius * GetTuningFloat(0, TUNING_KEY, 0.5f);
}

bool Bee::CanCollideWith(GameObject* other, int flags)
{
    // Enemy shots are refused before the base test, so a bee flies through them.
    if (other && (other->mFlags & FLAG_ENEMY_SHOT))
        return false;
    return GameObject::CanCollideWith(other, flags);
}

void Bee::Update()
{
    Projectile::Update();
    if (!mBoard)
        return;
    if (GameObject* target = FindTarget()) {
        // The homing range grows with the board; a board 1000 wide gives 300 by default.
        const float range = GetTuningFloat(0, TUNING_KEY, 0.3f) * static_cast<float>(mBoard->mWidth);
        if (Distance(GetWorldPos(), target->GetAimPos()) < range)
            TurnToward(target);
    }
    // Marking it dead tells a parent, if any.
    if (IsBeyondView())
        SetDead(true);
}

bool Bee::IsCandidate(GameObject* object)
{
    // Cloaked objects and enemy shots are never targets; otherwise the object must pass both
    // sides' collide tests and the damage test.
    if (object->mFlags & (FLAG_CLOAKED | FLAG_ENEMY_SHOT))
        return false;
    return CanCollideWith(object, 0) && object->CanCollideWith(this, 0) && CanDamage(object, 0);
}

GameObject* Bee::FindTarget()
{
    // A copy: a test of an object may change the board's list.
    const std::vector<GameObject*> objects = mBoard->mObjects;
    // The cone is compared with the absolute angle difference, so the default 0.8π takes in
    // anything up to 144 degrees to either side of the heading.
    const float cone = GetTuningFloat(0, TUNING_KEY, 0.8f) * kPi;
    const Vec2 from = GetWorldPos();
    // The starting best distance is also a cap, so objects farther than 100000 by default are
    // never picked.
    float bestDistance = GetTuningFloat(0, TUNING_KEY, 100000.0f);
    GameObject* best = nullptr;
    for (GameObject* object : objects) {
        if (!IsCandidate(object))
            continue;
        const Vec2 aim = object->GetAimPos();
        const float distance = Distance(from, aim);
        // The strict less-than keeps the first object in board order when two are equally near.
        if (distance < bestDistance && std::fabs(AngleDiff(mAngle, AngleToPoint(aim.x, aim.y))) < cone) {
            best = object;
            bestDistance = distance;
        }
    }
    return best;
}

void Bee::TurnToward(GameObject* target)
{
    const Vec2 aim = target->GetAimPos();
    const float diff = AngleDiff(mAngle, AngleToPoint(aim.x, aim.y));
    const float deadZone = GetTuningFloat(0, TUNING_KEY, 0.1f);
    // By default the turn is 4 degrees, about 0.07 rad, per update, not scaled by step time.
    const float step = GetTuningFloat(0, TUNING_KEY, 4.0f) * kPi / 180.0f;
    if (diff < -deadZone)
        mAngle -= step;
    else if (diff > deadZone)
        mAngle += step;
    else
        return;
    // These are reached only after the angle changed; inside the dead zone the method returns
    // before them.
    MarkTransformDirty();
    UpdateFacing(false);
}

bool Bee::IsBeyondView()
{
    const float margin = GetRadius() * GetTuningFloat(0, TUNING_KEY, 1.0f);
    const Rect view = mBoard->GetViewRect();
    const float left = static_cast<float>(view.x);
    const float top = static_cast<float>(view.y);
    // With the view at x 0 and 1024 wide and a radius of 12, the bee dies once x is below -12 or
    // above 1036.
    return mPos.x < left - margin || mPos.y < top - margin
        || mPos.x > left + static_cast<float>(view.width) + margin
        || mPos.y > top + static_cast<float>(view.height) + margin;
}

} // namespace AppLib
