/*
 * An invisible enemy that no hit can hurt, because TakeHit does nothing. Its anim, collision shape
 * and origin are all borrowed from its parent, so it deals contact damage to limbs and player
 * shots wherever the parent's frame places the "baguette_collision" shape.
 */
#include "src/bosses/baguette.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"

namespace AppLib {

namespace {

constexpr uint32_t kPlayerSide = GameObject::FLAG_LIMB | GameObject::FLAG_PLAYER_SHOT;

} // namespace

Baguette::Baguette()
{
    // The flags are assigned, not or-ed, so any flags set by the base constructor are dropped.
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    mCollideFlags = kPlayerSide;
    SetDamageFlags(kPlayerSide);
    mHitPoints = GetTuningInt(0, TUNING_KEY, 100);
    mDamage = GetTuningInt(0, TUNING_KEY, 20);
    mAngle = 0;
    UpdateFacing(true);
}

void Baguette::Load() { }

void Baguette::Update()
{
    GameObject::Update();
}

void Baguette::Draw(IGraphicsDevice* /*device*/) { }

void Baguette::TakeHit(GameObject* /*attacker*/, int /*damage*/, float /*x*/, float /*y*/) { }

const char* Baguette::GetCollisionName()
{
    return "baguette_collision";
}

AnimLib::Anim* Baguette::GetAnim()
{
    // Without a parent there is no anim, and GetAnimShape then reports no shape.
    return mParent ? mParent->GetAnim() : nullptr;
}

bool Baguette::GetAnimShape(const std::string& name, std::vector<Vec2>* points, Matrix3* transform)
{
    AnimLib::Anim* anim = GetAnim();
    return anim && anim->GetObjectPoints(name, points, transform);
}

Vec2 Baguette::GetOrigin()
{
    return mParent ? mParent->GetOrigin() : Vec2 {};
}

} // namespace AppLib
