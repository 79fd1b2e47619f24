/*
 * Implements the egg-laying limbs and the egg. ChickenLeg clucks and then fires through
 * Krelleg::Fire; SuperChickenLeg sets up a second egg through the same timer helper. An egg
 * carries no damage of its own: whatever SetDamage receives is kept for its splash. When it
 * touches an object whose collide flags include the limb or player-shot bits, it hits that object,
 * bursts into an "eggsplosion" and dies; otherwise it dies once it is far enough below the ground.
 */
#include "src/legs/chicken.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/secondshot.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(ChickenLeg);
REGISTER_OBJECT_CLASS(SuperChickenLeg);
REGISTER_OBJECT_CLASS(Egg);

namespace {

constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);
constexpr const char* kEggAnim = "images/krel/legs/egg.m5k";
constexpr const char* kSplashAnim = "images/krel/legs/eggsplosion.m5k";
constexpr int kSplashDepth = 34;
// The type bits of the objects an egg bursts on: those that collide with
// limbs or player shots, the enemies and their shots.
constexpr uint32_t kBurstsOn = GameObject::FLAG_LIMB | GameObject::FLAG_PLAYER_SHOT;

// Does nothing when no anim manager exists.
void PreloadAnim(const char* name)
{
    if (AnimLib::gAnimManager)
        AnimLib::gAnimManager->Preload(name);
}

} // namespace

ChickenLeg::ChickenLeg()
{
    mAttackRate = GetTuningFloat(0, TUNING_KEY, 0.4f);
    mShotClassName = "Egg";
    mShotSpeed = 6.0f;
    mShotDamage = 20;
    mShotLife = GetTuningFloat(0, TUNING_KEY, 0.4f);
    SetCollidable(false);
}

void ChickenLeg::LoadKind(const char* animFile)
{
    // The limb listens to its anim as it binds it (Krelleg::SetAnim).
    SetAnimByName(animFile);
    PreloadAnim(kEggAnim);
    PreloadAnim(kSplashAnim);
    mDisplayValue = GetTuningInt(0, TUNING_KEY, 0);
    Krelleg::Load();
}

void ChickenLeg::Load()
{
    LoadKind("images/krel/legs/tentacle_chicken.m5k");
}

GameObject* ChickenLeg::Fire()
{
    if (mPlayCluck) {
        // The roll runs from 0 to 99: 0 to 9 gives "SOUND_BAKAW" (10 %), 10 to 54 gives
        // "SOUND_BOK1" and 55 to 99 gives "SOUND_BOK2" (45 % each).
        const int roll = RandomInt(100);
        const float pitch
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -3.0f), GetTuningFloat(0, TUNING_KEY, 3.0f));
        const char* cluck = roll < 10 ? "SOUND_BAKAW" : roll < 55 ? "SOUND_BOK1" : "SOUND_BOK2";
        PlaySound(cluck, pitch, false, true);
    }
    return Krelleg::Fire();
}

SuperChickenLeg::SuperChickenLeg()
{
    mAttackRate = GetTuningFloat(0, TUNING_KEY, 0.25f);
}

void SuperChickenLeg::Load()
{
    LoadKind("images/krel/legs/tentacle_superchicken_shoot.m5k");
}

void SuperChickenLeg::Update()
{
    Krelleg::Update();
    // The qualified call avoids SuperChickenLeg::Fire, which would turn the cluck back on and
    // start the timer again for every second egg.
    UpdateSecondShot(*this, mSecondEggTimer, mPlayCluck, [this]() { ChickenLeg::Fire(); });
}

GameObject* SuperChickenLeg::Fire()
{
    mPlayCluck = true;
    mSecondEggTimer = GetTuningFloat(0, TUNING_KEY, 0.2f);
    return ChickenLeg::Fire();
}

int SuperChickenLeg::GetShotsPerAttack()
{
    return 2;
}

Egg::Egg()
{
    mSpeed = 6.0f;
    mDamage = 0;
    // By default the lifetime is 0.
    mLifetime = GetTuningFloat(0, TUNING_KEY, 0.0f);
    SetCollideFlags(FLAG_ENEMY | FLAG_WALL, true);
    SetAngle(RandomFloat(kTwoPi));
}

void Egg::Load()
{
    SetAnimByName(kEggAnim);
    if (mAnim)
        mAnim->GotoFrame(0, true);
}

void Egg::Update()
{
    Projectile::Update();
    // An egg with FLAG_GROUND_CRUSH_PROOF set is never killed by the ground test.
    if (!mBoard || (mFlags & FLAG_GROUND_CRUSH_PROOF))
        return;
    // At scale 1 with the ground at y 600, the egg dies once its y passes 700.
    const float below = static_cast<float>(GetTuningInt(0, TUNING_KEY, 100)) * ScreenScale();
    if (mPos.y > static_cast<float>(mBoard->GetGroundY()) + below)
        SetDead(true);
}

void Egg::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    // Checks what the other object collides with, not its own type bits.
    if (!other || !(other->mCollideFlags & kBurstsOn))
        return;
    // The hit uses the egg's own damage, which stays 0, and lands before the burst and the death.
    other->TakeHit(this, GetDamage(), contact.x, contact.y);
    // Without a board there is no splash and no sound, but the egg still dies.
    if (mBoard)
        Burst();
    SetDead(true);
}

void Egg::Burst()
{
    GameObject* splash = GetObjectFactory().CreateObjectByName("eggsplosion", true, false);
    if (splash) {
        // The splash gets the stored splash damage.
        splash->SetDamage(mSplashDamage);
        splash->SetPos(GetWorldPos());
        splash->SetAngle(GetWorldAngle());
        splash->SetZOrder(kSplashDepth);
    }
    // The sound plays even when the splash could not be created; in that case nothing is added to
    // the board.
    PlaySound("SOUND_SPLAT1",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), false, true);
    if (splash)
        mBoard->AddObject(splash, true);
}

float Egg::GetRadius()
{
    return GetTuningFloat(0, TUNING_KEY, 24.0f) * ScreenScale();
}

void Egg::SetDamage(int damage)
{
    // Overridden so the damage the limb hands over never becomes the egg's own hit damage.
    mSplashDamage = damage;
}

} // namespace AppLib
