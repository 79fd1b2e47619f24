#include "src/bosses/dcfencehopper.h"

#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(DCFenceHopper);

namespace {

constexpr const char* kHopperAnim = "images/city/dc/dc_fence_hopper.m5k";
// Held full every step, the flight delay never runs out.
constexpr float kNeverFlee = 10.0f;
// The street line he walks down to, px at a 768-pixel screen.
constexpr float kStreetY = 655.0f;
// His step down, in board heights.
constexpr float kStepDown = 0.0015f;

} // namespace

DCFenceHopper::DCFenceHopper()
{
    mDriftY = false;
}

void DCFenceHopper::Load()
{
    SetAnimByName(kHopperAnim);
}

void DCFenceHopper::Update()
{
    mReactionDelay = kNeverFlee;
    Person::Update();
    if (mState != STATE_RUNNING || !mBoard || mPos.y >= kStreetY * ScreenScale())
        return;
    SetPos({ mPos.x, mPos.y + kStepDown * static_cast<float>(mBoard->mHeight) });
}

} // namespace AppLib
