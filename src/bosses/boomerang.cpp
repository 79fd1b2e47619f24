/*
 * A thrown spinning blade that flies along its heading at its speed, while GetAngle reports a
 * separately advancing spin used for drawing. OnCollide and Die turn it into a still, harmless
 * explosion that stays until AnimDone marks it dead. Push instead turns it into a player shot
 * flying back the way it was pushed. The loop sound it owns starts when it joins the board and
 * stops when it explodes.
 */
#include "src/bosses/boomerang.h"

#include "appframework/color.h"
#include "appframework/graphicsdevice.h"
#include "appframework/soundinstance.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/legs/elephant.h"
#include "src/legs/krelleg.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(Boomerang);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// Collides with and hurts the limbs and the player's shots' side; the
// damage mask then drops the shots.
constexpr uint32_t kFlyingMasks = 0x4000006;

} // namespace

// The spin starts at 0.25π. Speed and target speed are set equal so the blade flies at 1 from the
// start.
Boomerang::Boomerang()
    : mSpinAngle(GetTuningFloat(0, TUNING_KEY, 0.25f) * kPi)
{
    const float speed = GetTuningFloat(0, TUNING_KEY, 1.0f);
    SetSpeed(speed);
    SetTargetSpeed(speed);
    SetDamage(1);
}

Boomerang::~Boomerang()
{
    if (mLoopSoundInstance)
        mLoopSoundInstance->Release();
}

void Boomerang::Load()
{
    SetAnimByName("images/bosses/hopper/hopperboss_boomarang.m5k");
    if (gGameApp)
        mLoopSoundInstance = gGameApp->GetSoundInstanceByPath("SOUND_BOOMERANG_LOOP");
}

void Boomerang::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    SetCollideFlags(kFlyingMasks, true);
    ClearDamageFlags(FLAG_PLAYER_SHOT);
    AddFlags(FLAG_ENEMY_SHOT | FLAG_PAIR_A);
    if (mLoopSoundInstance) {
        mLoopSoundInstance->SetVolume(GetTuningFloat(0, TUNING_KEY, 0.5f));
        mLoopSoundInstance->Play(true, false);
    }
}

void Boomerang::Update()
{
    GameObject::Update();
    // 10π radians a second is five turns a second; the spin stops once the blade is exploding.
    if (mExploding == 0)
        mSpinAngle += GetTuningFloat(0, TUNING_KEY, 10.0f) * kPi * StepSeconds();
    if (mOffScreenTime > GetTuningFloat(0, TUNING_KEY, 5.0f))
        SetDead(true);
}

void Boomerang::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    device->SetColor(Color(255, 255, 255, 255));
    device->SetDrawMode(0);
    GameObject::DrawAt(device, parentTransform);
}

void Boomerang::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    // No projectile makes it explode here, elephant bubbles included, even though CanCollideWith
    // lets bubbles through.
    if (!other || other->AsProjectile())
        return;
    Die(other);
    if (dynamic_cast<Krelleg*>(other)) {
        // The explosion drifts off along the limb that struck it.
        SetAngle(other->GetWorldAngle());
        const float speed = GetTuningFloat(0, TUNING_KEY, 3.0f) * ScreenScale();
        SetSpeed(speed);
        SetTargetSpeed(speed);
    }
}

float Boomerang::GetRadius()
{
    const auto [width, height] = GetAnimSize();
    // A 100 by 60 anim gives a radius of 100 * 0.5 * 0.4 = 20.
    return static_cast<float>(std::max(width, height)) * 0.5f * GetTuningFloat(0, TUNING_KEY, 0.4f);
}

float Boomerang::GetAngle()
{
    return mSpinAngle;
}

bool Boomerang::CanCollideWith(GameObject* other, int flags)
{
    if (other && other->AsProjectile())
        return dynamic_cast<ElephantBubble*>(other) != nullptr;
    return GameObject::CanCollideWith(other, flags);
}

void Boomerang::Push(float dx, float dy, bool /*add*/)
{
    SetAngle(std::atan2(-dy, dx));
    // From here on it also hits enemies, counts as the player's shot and hits for 100.
    AddCollideFlags(FLAG_ENEMY, true);
    AddFlags(FLAG_PLAYER_SHOT);
    SetDamage(GetTuningInt(0, TUNING_KEY, 100));
    if (mBoard)
        SetOwner(mBoard->mPlayer);
    // At speed 1, a push of (3, 4) gives a speed of 1 + 5 * 5 = 26.
    const float speed = GetSpeed() + std::hypot(dx, dy) * GetTuningFloat(0, TUNING_KEY, 5.0f);
    SetSpeed(speed);
    SetTargetSpeed(speed);
}

void Boomerang::Die(GameObject* /*killer*/)
{
    // A second hit while exploding does nothing.
    if (mExploding != 0)
        return;
    SetCollidable(false);
    SetSpeed(0);
    SetTargetSpeed(0);
    PlayAnim("explode", false);
    // The blade is kept alive so "explode" can play; AnimDone removes it.
    SetDead(false);
    mExploding = 1;
    if (mLoopSoundInstance)
        mLoopSoundInstance->Stop(false);
}

void Boomerang::AnimDone(AnimLib::Anim* /*anim*/)
{
    // An anim ending before Die has run is ignored.
    if (mExploding != 0)
        SetDead(true);
}

} // namespace AppLib
