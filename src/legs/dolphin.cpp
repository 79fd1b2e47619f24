/*
 * Gives the head that carries this limb a speed bonus while the limb is on a board, and switches
 * the limb's anim between resting and swimming by how much its world angle changes between
 * updates. AddedToBoard and RemovedFromBoard are paired through mSpeedBonusGiven, so the same
 * tuning value is added to the head's mMoveSpeedFactor once and taken back once. Update compares
 * the current world angle with the one kept from the previous update.
 */
#include "src/legs/dolphin.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"
#include "src/krelhead.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(DolphinLeg);

namespace {

constexpr const char* kIdleLabel = "idle";
constexpr const char* kSwimLabel = "swim";

} // namespace

DolphinLeg::~DolphinLeg() = default;

void DolphinLeg::Load()
{
    // The limb listens to its anim as it binds it (Krelleg::SetAnim).
    SetAnimByName("images/krel/legs/tentacle_dolphin.m5k");
    if (mAnim)
        mAnim->PlayLabel(true, kIdleLabel);
    GameObject::Load();
}

Krelhead* DolphinLeg::CarryingHead()
{
    return dynamic_cast<Krelhead*>(mParent);
}

void DolphinLeg::AddedToBoard(BaseGame* board)
{
    Krelleg::AddedToBoard(board);
    Krelhead* head = CarryingHead();
    if (board && head && !mSpeedBonusGiven) {
        head->mMoveSpeedFactor += GetTuningFloat(0, TUNING_KEY, 0.33f);
        mSpeedBonusGiven = true;
    }
    // Seeds the comparison so the first Update measures change from the limb's own angle rather
    // than from 0.
    mLastWorldAngle = mAngle;
}

void DolphinLeg::RemovedFromBoard(BaseGame* board)
{
    Krelleg::RemovedFromBoard(board);
    Krelhead* head = CarryingHead();
    if (head && mSpeedBonusGiven) {
        head->mMoveSpeedFactor -= GetTuningFloat(0, TUNING_KEY, 0.33f);
        mSpeedBonusGiven = false;
    }
}

void DolphinLeg::Update()
{
    Krelleg::Update();
    const float worldAngle = GetWorldAngle();
    const bool turning = std::fabs(mLastWorldAngle - worldAngle)
        > GetTuningFloat(0, TUNING_KEY, 0.001f) * static_cast<float>(M_PI);
    // mSwimming changes only on a switch, so PlayLabel runs once per change of state and not on
    // every update.
    if (mAnim && mSwimming == 0 && turning) {
        mSwimming = 1;
        mAnim->PlayLabel(true, kSwimLabel);
    } else if (mAnim && mSwimming == 1 && !turning) {
        mSwimming = 0;
        mAnim->PlayLabel(true, kIdleLabel);
    }
    mLastWorldAngle = worldAngle;
}

} // namespace AppLib
