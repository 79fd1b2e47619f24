/*
 * Builds the statue as a large Monument with 1600 hit points that loads its own anim and stands
 * past the street's end when added. Its collision polygon is built from the anim's frame once the
 * object has joined. Each update, after the monument's own update, it turns the city's roll-right
 * hint on or off while it is the only active level member left.
 */
#include "src/bosses/statueofliberty.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/citygame.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(StatueOfLiberty);

StatueOfLiberty::StatueOfLiberty()
{
    mFlags |= FLAG_LARGE;
    mHitPoints = 1600;
    mMaxHitPoints = 1600;
}

StatueOfLiberty::~StatueOfLiberty() = default;

void StatueOfLiberty::Load()
{
    SetAnimByName("images/bosses/Statue.m5k");
    PlayAnim("damage0", false);
}

void StatueOfLiberty::AddedToBoard(BaseGame* board)
{
    Monument::AddedToBoard(board);
    // The tuned count of 5 is passed with no second object.
    StandAtStreetEnd(GetTuningInt(0, TUNING_KEY, 5), nullptr);
}

void StatueOfLiberty::FinishAddedToBoard()
{
    // The anim is brought to its current frame first, so the collision shape is built from real
    // geometry.
    if (mAnim)
        mAnim->Update(0.0f, false);
    BuildCollisionShape();
}

void StatueOfLiberty::Update()
{
    Monument::Update();
    UpdateRollRightHint();
}

void StatueOfLiberty::UpdateRollRightHint()
{
    auto* city = dynamic_cast<CityGame*>(mBoard);
    // Only runs on a city board when at most one active level member, the statue, remains.
    if (!city || city->mActiveLevelMemberCount > 1)
        return;
    if (!city->mShowRollRightHint) {
        // The total only grows. Once it passes 5 s, the hint comes back each time the statue
        // leaves the view, and it is cleared whenever the statue is on screen.
        if (!mOnScreen)
            mLastMemberOffScreenTime += StepSeconds();
        if (mLastMemberOffScreenTime >= GetTuningFloat(0, TUNING_KEY, 5.0f))
            city->mShowRollRightHint = true;
    } else if (mOnScreen) {
        city->mShowRollRightHint = false;
    }
}

void StatueOfLiberty::Die(GameObject* killer)
{
    FallHoldingTheCamera(killer);
}

} // namespace AppLib
