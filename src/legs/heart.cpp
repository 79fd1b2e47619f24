/*
 * Switches one heart of the health row between empty, half and full. Load binds the heart anim and
 * leaves the heart full. SetFull and SetHalf act only when mState changes, and they swap which
 * picture is hidden through ShowPicture, which does nothing without an anim.
 */
#include "src/legs/heart.h"

#include "appframework/tuning.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(Heart);

namespace {

constexpr const char* kHeartAnim = "images/ui/heart.m5k";
constexpr const char* kFullPicture = "full";
constexpr const char* kHalfPicture = "half";
constexpr const char* kIdleLabel = "idle";

} // namespace

Heart::~Heart() = default;

void Heart::Load()
{
    SetAnimByName(kHeartAnim);
    if (mAnim) {
        // The first frame of "idle" is stored in mDisplayValue.
        mDisplayValue = mAnim->FindLabel(kIdleLabel);
        mAnim->HideObject(kHalfPicture);
    }
    mPreviewScale = { GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f) };
    // A heart that is already full keeps its running label and pictures.
    if (mState == HEART_FULL)
        return;
    ShowPicture(kFullPicture, kHalfPicture);
    PlayAnim(kIdleLabel, true);
    mState = HEART_FULL;
}

void Heart::SetFull(bool full)
{
    const int state = full ? HEART_FULL : HEART_EMPTY;
    if (state == mState)
        return;
    if (full) {
        ShowPicture(kFullPicture, kHalfPicture);
        PlayAnim(kIdleLabel, true);
    } else {
        PlayAnim("empty", false);
    }
    mState = state;
}

void Heart::SetHalf()
{
    if (mState == HEART_HALF)
        return;
    // The state is set before the pictures, so it changes even when there is no anim to show it.
    mState = HEART_HALF;
    ShowPicture(kHalfPicture, kFullPicture);
}

void Heart::ShowPicture(const char* shown, const char* hidden)
{
    if (!mAnim)
        return;
    mAnim->HideObject(hidden);
    mAnim->ShowObject(shown);
}

} // namespace AppLib
