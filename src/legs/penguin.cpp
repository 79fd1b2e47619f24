/*
 * Defines a limb whose shots are "Ice" projectiles, and the Ice shot itself. PenguinLeg plays one
 * of two shooting sounds at a random pitch offset before the inherited Fire. Ice freezes what it
 * strikes, walls excepted, and then deals its damage.
 */
#include "src/legs/penguin.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/legs/sparkletrail.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(PenguinLeg);
REGISTER_OBJECT_CLASS(Ice);

PenguinLeg::PenguinLeg()
{
    mShotClassName = "Ice";
    mRollScaleHead = GetTuningFloat(0, TUNING_KEY, 0.75f);
}

void PenguinLeg::Load()
{
    // The limb listens to its anim as it binds it (Krelleg::SetAnim).
    SetAnimByName("images/krel/legs/tentacle_penguin.m5k");
    Krelleg::Load();
}

GameObject* PenguinLeg::Fire()
{
    PlaySound(RandomBool() ? "sounds/penguin_shoot" : "sounds/penguin_shoot2",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f)), false, true);
    return Krelleg::Fire();
}

Ice::Ice()
{
    mSpeed = 6.0f;
    mDamage = 10;
    // The lifetime defaults to 40 steps at 60 a second, which is 2/3 s.
    mLifetime = GetTuningFloat(0, TUNING_KEY, 40.0f / 60.0f);
    SetCollideFlags(FLAG_ENEMY, true);
}

void Ice::Load()
{
    SetAnimByName("images/krel/legs/penguin_bullet.m5k");
    if (mAnim)
        mAnim->GotoFrame(0, true);
}

void Ice::DoDamage(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other)
        return;
    // The freeze, 20/3 s by default, comes before the hit; objects flagged FLAG_WALL are only hit.
    if (!(other->mFlags & FLAG_WALL))
        other->Freeze(GetTuningFloat(0, TUNING_KEY, 20.0f / 3.0f));
    other->TakeHit(this, GetDamage(), contact.x, contact.y);
    mDamageRequested = true;
}

// Impact and Burst are empty overrides, so nothing is done on impact or burst.
void Ice::Impact(const float* /*direction*/, bool /*scatter*/) { }

void Ice::EmitTrail()
{
    EmitSparkleTrail(*this, Color(200, 200, 255, 255));
}

void Ice::Burst(const float* /*direction*/, bool /*scatter*/) { }

} // namespace AppLib
