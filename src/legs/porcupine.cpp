#include "src/legs/porcupine.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(PorcupineLeg);
REGISTER_OBJECT_CLASS(Quill);

namespace {

constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);
constexpr const char* kAnimFile = "images/krel/legs/tentacle_porcupine_shoot.m5k";
constexpr const char* kQuillAnimFile = "images/krel/legs/quill.m5k";
constexpr int kShotDepth = 33;
constexpr int kQuillsPerAttack = 3;

// A quill made directly, as the limb makes its own, wearing its anim.
Quill* MakeQuill()
{
    auto* quill = new Quill();
    if (AnimLib::Anim* anim = AnimLib::GetAnim(kQuillAnimFile))
        quill->SetAnim(anim);
    return quill;
}

} // namespace

PorcupineLeg::PorcupineLeg()
{
    mShotClassName = "Quill";
    mShotSpeed = 9.0f;
    mShotDamage = 20;
    mShotLife = GetTuningFloat(0, TUNING_KEY, 0.75f);
    SetCollidable(false);
}

void PorcupineLeg::Load()
{
    SetAnimByName(kAnimFile);
    mDisplayValue = GetTuningInt(0, TUNING_KEY, 0);
    mStampOffset = { GetTuningFloat(0, TUNING_KEY, 20.0f), GetTuningFloat(0, TUNING_KEY, 20.0f) };
    Krelleg::Load();
    delete MakeQuill();
}

GameObject* PorcupineLeg::Fire()
{
    if (!mBoard)
        return nullptr;
    PlaySound(RandomBool() ? "SOUND_QUILL1" : "SOUND_QUILL2",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -4.0f), GetTuningFloat(0, TUNING_KEY, 4.0f)), false,
        true);
    const float spread = kTwoPi * GetTuningFloat(0, TUNING_KEY, 15.0f) / 360.0f;
    float angle = GetWorldAngle() - spread;
    Vec2 tip;
    GetTipPos(&tip, false);
    for (int i = 0; i < kQuillsPerAttack; ++i) {
        Quill* quill = MakeQuill();
        quill->SetPos(tip);
        quill->SetAngle(angle);
        // Its target speed stays 0: the quill slows as it flies. It is
        // credited to no one.
        quill->mLifetime = mShotLife;
        quill->SetSpeed(mShotSpeed);
        quill->SetDamage(mShotDamage);
        quill->SetZOrder(kShotDepth);
        mBoard->AddObject(quill, false);
        angle += spread;
    }
    return nullptr;
}

int PorcupineLeg::GetShotsPerAttack()
{
    return kQuillsPerAttack;
}

Quill::Quill()
{
    mSpeed = 9.0f;
    mDamage = 20;
    mLifetime = GetTuningFloat(0, TUNING_KEY, 0.75f);
    mFlags = FLAG_PLAYER_SHOT;
    mCollideFlags = FLAG_ENEMY;
    mDamageFlags = FLAG_ENEMY;
    // No polygon (a polygon type becomes none); the transform is marked
    // dirty.
    ClearCollisionShape();
}

void Quill::Load()
{
    if (AnimLib::Anim* anim = AnimLib::GetAnim(kQuillAnimFile))
        SetAnim(anim);
}

void Quill::Update()
{
    Projectile::Update();
    // Marking it dead tells a parent, if any.
    if (!IsOnScreen())
        SetDead(true);
}

} // namespace AppLib
