#include "src/building.h"

#include "appframework/animlib/anim.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(EnemyBuilding);

namespace {

constexpr int kBuildingDepth = 30;
constexpr float kHitFlashStrength = 0.2f;
// Heavier than the head, which stops rolling where it meets a building.
constexpr float kBuildingMass = 10.0f;

} // namespace

EnemyBuilding::EnemyBuilding()
{
    mFlags |= FLAG_WALL | FLAG_SORT_BY_Y | FLAG_NOT_EDIBLE;
    mFlags &= ~(FLAG_PAIR_A | FLAG_SHOCKABLE);
    mCollideFlags |= FLAG_SORT_BY_Y;
    mZOrder = kBuildingDepth;
    mHitFlashStrength = kHitFlashStrength;
    SetMass(kBuildingMass);
}

void EnemyBuilding::Load() { }

void EnemyBuilding::SetAnim(AnimLib::Anim* anim)
{
    GameObject::SetAnim(anim);
    if (mAnim)
        mAnim->mListener = this;
    GameObject::Load();
}

void EnemyBuilding::Push(float /*dx*/, float /*dy*/, bool /*add*/) { }

void EnemyBuilding::SetSpin(float /*spin*/, bool /*add*/) { }

void EnemyBuilding::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/)
{
}

std::string EnemyBuilding::GetBgTileName()
{
    return GetProperty("bgtilename");
}

} // namespace AppLib
