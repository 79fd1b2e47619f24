/*
 * Runs the tank boss's thrown cleaver: Update moves it from rising to falling and Land ends its
 * flight, while OnCollide and TakeHit can cut that short. AddedToBoard makes a fresh MissileTarget
 * that stays off the board until TurnOverTarget puts it at mTargetPos. mTargetHandedOver records
 * who owns it. Before the hand-over the hatchet deletes it; after, DropTarget only marks it dead
 * and the destructor leaves it alone.
 */
#include "src/bosses/tankhatchet.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/vehicles/missile.h"
#include "src/vehicles/missiletarget.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(TankHatchet);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// Limbs and walls are both collided with and damaged.
constexpr uint32_t kHatchetTargets = GameObject::FLAG_LIMB | GameObject::FLAG_WALL;
constexpr int kTargetDepth = 34;
constexpr int kDebrisLayer = 33;
// The debris speeds are per update: a hundredth of the missile's ranges.
constexpr float kDebrisSpeedFactor = 0.01f;

} // namespace

TankHatchet::TankHatchet()
    : mSpinAngle(RandomFloat(2.0f) * kPi)
{
    SetAngle(GetTuningFloat(0, TUNING_KEY, 0.0f) * kPi);
    UpdateFacing(false);
    SetScaleXY(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    // Assigned, not added: the hatchet carries only these two flags.
    mFlags = FLAG_ENEMY_SHOT | FLAG_NOT_EDIBLE;
    mCollideFlags |= kHatchetTargets;
    AddDamageFlags(kHatchetTargets);
    mClassName = "hatchet";
}

TankHatchet::~TankHatchet()
{
    if (!mTargetHandedOver)
        delete mTarget;
}

void TankHatchet::Load()
{
    SetAnimByName("images/bosses/tankboss/tankboss_hatchet.m5k");
}

void TankHatchet::AddedToBoard(BaseGame* board)
{
    // A bullseye left over from an earlier add is deleted first.
    if (!mTargetHandedOver)
        delete mTarget;
    mTarget = dynamic_cast<MissileTarget*>(GetObjectFactory().CreateObjectByName("MissileTarget", true, false));
    mTargetHandedOver = false;
    if (mTarget)
        mTarget->SetZOrder(kTargetDepth);
    GameObject::AddedToBoard(board);
    if (mAnim) {
        mAnim->GotoFrame(0, true);
        mAnim->Update(0, true);
    }
    // Keeps the speed the boss set before adding it to the board.
    SetTargetSpeed(GetSpeed());
    mState = STATE_RISING;
}

void TankHatchet::RemovedFromBoard(BaseGame* board)
{
    DropTarget();
    GameObject::RemovedFromBoard(board);
}

void TankHatchet::DropTarget()
{
    if (!mTarget)
        return;
    if (mTargetHandedOver)
        mTarget->SetDead(true);
    else
        delete mTarget;
    mTarget = nullptr;
    mTargetHandedOver = false;
}

void TankHatchet::Update()
{
    GameObject::Update();
    // Spins 8π radians a second by default, even once dead or off the board.
    mSpinAngle += GetTuningFloat(0, TUNING_KEY, 8.0f) * kPi * StepSeconds();
    if (!mBoard || IsDead())
        return;
    // Rising ends above -1.25 board heights. Falling ends once y reaches the landing y, and the
    // hatchet is snapped to it.
    if (mState == STATE_RISING
        && mPos.y < GetTuningFloat(0, TUNING_KEY, -1.25f) * static_cast<float>(mBoard->mHeight))
        TurnOverTarget();
    else if (mState == STATE_FALLING && mPos.y >= mTargetPos.y) {
        SetPos({ mPos.x, mTargetPos.y });
        Land();
    }
}

void TankHatchet::TurnOverTarget()
{
    // Adds up to 0.1 board heights so the height where it reappears varies.
    const float rise = RandomFloat(GetTuningFloat(0, TUNING_KEY, 0.1f) * static_cast<float>(mBoard->mHeight));
    SetPos({ mTargetPos.x, mPos.y - rise });
    SetAngle(GetTuningFloat(0, TUNING_KEY, -0.5f) * kPi);
    mState = STATE_FALLING;
    if (!mTarget)
        return;
    mTarget->SetPos(mTargetPos);
    mBoard->AddObject(mTarget, false);
    mTargetHandedOver = true;
}

void TankHatchet::Land()
{
    if (mBoard && mAnim) {
        // The stuck copy clones the anim and plays "ground" once with no fade or shrink. It is
        // gone after its tuned lifetime.
        auto* stuck = new Particle(AnimLib::CloneAnim(mAnim));
        stuck->SetScale(GetScale());
        if (AnimLib::Anim* anim = stuck->GetAnim())
            anim->PlayLabel(false, "ground");
        stuck->mAlphaRate = 0;
        stuck->mScaleRate = 0;
        const Vec2 at = GetWorldPos();
        stuck->SetPos({ at.x + GetTuningFloat(0, TUNING_KEY, 0.0f) * static_cast<float>(mBoard->mWidth),
            at.y + GetTuningFloat(0, TUNING_KEY, 5.0f) * ScreenScale() });
        stuck->SetLifetime(GetTuningFloat(0, TUNING_KEY, 1.0f));
        mBoard->AddParticle(stuck, mZOrder);
    }
    SetDead(true);
    DropTarget();
    ThrowImpactDebris(*this, kDebrisSpeedFactor, kDebrisLayer);
}

void TankHatchet::OnCollide(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other || IsDead())
        return;
    // A building lands it wherever it is, snapped to the landing y.
    if (other->mFlags & FLAG_WALL) {
        SetPos({ mPos.x, mTargetPos.y });
        Land();
        return;
    }
    if (other->IsDead())
        return;
    other->TakeHit(this, GetDamage(), contact.x, contact.y);
    // A struck limb ends it without landing, so there is no stuck copy and no debris.
    Die(other);
}

void TankHatchet::TakeHit(GameObject* attacker, int /*damage*/, float /*x*/, float /*y*/)
{
    if (attacker && mBoard && attacker == mBoard->mPlayer)
        Die(attacker);
}

float TankHatchet::GetRadius()
{
    // No anim gives 0; a 200-wide stage gives 40.
    const int width = mAnim ? mAnim->mRect.width : 0;
    return static_cast<float>(width) * GetTuningFloat(0, TUNING_KEY, 0.2f);
}

float TankHatchet::GetAngle()
{
    return mSpinAngle;
}

void TankHatchet::Die(GameObject* /*killer*/)
{
    SetDead(true);
}

} // namespace AppLib
