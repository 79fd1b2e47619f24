/*
 * Implements the firefly limb, which adds a shooting sound to the limb's usual shot, and the
 * firefly shot itself. After each venom update the shot briefly sets mLit, which swaps its
 * collision shape for a circle of mLitRadius. It tests every cloaked board object against that
 * circle, reveals the ones it overlaps, then clears mLit. Its hits also reveal, and Impact and
 * Burst do nothing, so no splash is left.
 */
#include "src/legs/firefly.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/games/basegame.h"
#include "src/legs/sparkletrail.h"
#include "src/objectfactory.h"

#include <vector>

namespace AppLib {

REGISTER_OBJECT_CLASS(FireflyLeg);
REGISTER_OBJECT_CLASS(Firefly);

FireflyLeg::FireflyLeg()
{
    mShotClassName = "Firefly";
    mRollScaleHead = GetTuningFloat(0, TUNING_KEY, 0.75f);
}

void FireflyLeg::Load()
{
    // The limb listens to its anim as it binds it (Krelleg::SetAnim).
    SetAnimByName("images/krel/legs/firefly_shoot.m5k");
    Krelleg::Load();
}

GameObject* FireflyLeg::Fire()
{
    PlaySound("sounds/firefly_shoot",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f)), false, true);
    return Krelleg::Fire();
}

Firefly::Firefly()
{
    SetCollideFlags(FLAG_ENEMY | FLAG_CLOAKED, true);
}

void Firefly::Load()
{
    SetAnimByName("images/krel/legs/firefly_bullet.m5k");
    if (mAnim)
        mAnim->GotoFrame(0, true);
    Vec2 tip;
    GetTipPos(&tip, true);
    // The tip marker's x, read in the anim's own space, serves as the reveal radius.
    mLitRadius = tip.x;
}

void Firefly::Update()
{
    Poison::Update();
    if (mBoard)
        RevealCloakedObjects();
}

void Firefly::RevealCloakedObjects()
{
    mLit = true;
    // A copy: a reveal may change the board's list.
    const std::vector<GameObject*> objects = mBoard->mObjects;
    for (GameObject* object : objects) {
        if (!object->IsCloaked())
            continue;
        Contact contact;
        // Only whether they overlap matters; the contact is discarded.
        if (object->Intersects(this, &contact))
            object->Decloak(true, false, true);
    }
    // Cleared so that ordinary collisions use the venom shot's own shape.
    mLit = false;
}

int Firefly::GetCollisionType()
{
    return mLit ? COLLISION_RADIAL : Poison::GetCollisionType();
}

float Firefly::GetCollisionRadius()
{
    return mLit ? mLitRadius : Poison::GetCollisionRadius();
}

void Firefly::DoDamage(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other)
        return;
    // The object is revealed first, so the blow lands on it uncloaked.
    if (other->IsCloaked())
        other->Decloak(true, false, true);
    other->TakeHit(this, GetDamage(), contact.x, contact.y);
    mDamageRequested = true;
}

void Firefly::Impact(const float* /*direction*/, bool /*scatter*/) { }

void Firefly::EmitTrail()
{
    EmitSparkleTrail(*this, Color(255, 128, 16, 255));
}

void Firefly::Burst(const float* /*direction*/, bool /*scatter*/) { }

} // namespace AppLib
