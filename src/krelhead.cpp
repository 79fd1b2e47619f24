#include "src/krelhead.h"

#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"

#include <cmath>
#include <utility>

namespace AppLib {

REGISTER_OBJECT_CLASS(Krelhead);

namespace {

constexpr const char* kHeadAnim = "images/krel/head/head.m5k";
constexpr const char* kIdleLabel = "idle";
constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);

} // namespace

Krelhead::Krelhead()
{
    SetDamageFlags(FLAG_ENEMY);
}

void Krelhead::Load()
{
    SetAnimByName(kHeadAnim);
    PlayAnim(kIdleLabel, true);
}

void Krelhead::Update()
{
    PlayerObject::Update();
    RestOnGround();
    PlaceAndResetLimbs();
}

void Krelhead::RestOnGround()
{
    if (!mBoard || mBoard->IsUnderwater())
        return;
    // Lowest at heading 0, highest at heading pi.
    const float radius = GetHeadRadius();
    const float ground = static_cast<float>(mBoard->GetGroundY());
    const float turn = std::fabs(mAngle - kPi) / (kPi / 2.0f);
    SetPosXY(GetWorldPos().x,
        ground - GetTuningFloat(0, TUNING_KEY, 1.25f) * radius
            + GetTuningFloat(0, TUNING_KEY, 0.45f) * radius * turn);
}

void Krelhead::SetFlags(uint32_t flags)
{
    GameObject::SetFlags(flags);
    for (GameObject* child : mChildren)
        child->SetFlags(flags);
}

void Krelhead::AddFlags(uint32_t flags)
{
    GameObject::AddFlags(flags);
    for (GameObject* child : mChildren)
        child->AddFlags(flags);
}

void Krelhead::ClearFlags(uint32_t flags)
{
    GameObject::ClearFlags(flags);
    for (GameObject* child : mChildren)
        child->ClearFlags(flags);
}

void Krelhead::RollLeft()
{
    RollStep(-1.0f);
}

void Krelhead::RollRight()
{
    RollStep(1.0f);
}

void Krelhead::AddBuddyByName(std::string className)
{
    PlayerObject::AddBuddyByName(std::move(className));
}

void Krelhead::RollStep(float direction)
{
    if (IsKilled())
        return;
    float heading = mAngle - GetTuningFloat(0, TUNING_KEY, 0.023f) * direction;
    if (heading >= kTwoPi)
        heading -= kTwoPi;
    else if (heading < 0.0f)
        heading += kTwoPi;
    SetAngle(heading);
    if (!mBoard || mBoard->IsUnderwater())
        return;
    SetPosXY(mPos.x + GetTuningFloat(0, TUNING_KEY, 2.3f) * direction, mPos.y);
}

float Krelhead::GetHeadRadius()
{
    return static_cast<float>(GetTuningInt(0, TUNING_KEY, 55)) * ScreenScale();
}

} // namespace AppLib
