/*
 * Drives a counter's open and close cycle: Open starts "open" and resets a countdown, Update
 * starts "close" when the countdown expires, and AnimDone settles each label's end.
 */
#include "src/openingcounter.h"

#include "appframework/systemmanager.h"
#include "src/gameapp.h"

void OpeningCounter::TakeAnim(const char* path)
{
    SetAnimByName(path);
    if (mAnim)
        mAnim->mListener = this;
}

void OpeningCounter::Open()
{
    if (mState == STATE_IDLE || mState == STATE_CLOSING) {
        PlayAnim("open", false);
        mState = STATE_OPENING;
    }
    mOpenTimer = StayOpenTime();
}

void OpeningCounter::Update()
{
    GameObject::Update();
    if (mOpenTimer <= 0)
        return;
    // Subtracts one game step's seconds; the step that reaches zero or below starts "close", and
    // later steps do nothing until Open sets the timer again.
    mOpenTimer -= AppLib::gGameApp->GetSystem().GetUpdateInterval();
    if (mOpenTimer <= 0) {
        PlayAnim("close", false);
        mState = STATE_CLOSING;
    }
}

void OpeningCounter::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mState == STATE_OPENING) {
        PlayAnim("open idle", true);
        mState = STATE_OPEN;
    } else if (mState == STATE_CLOSING) {
        mState = STATE_IDLE;
    }
}
