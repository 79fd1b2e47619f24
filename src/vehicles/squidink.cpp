/*
 * Runs an ink blot's life from its anim's end callbacks. Load makes the blot its anim's listener
 * and starts "SPLAT", AnimDone moves mState from splat to linger to fade, and Update only counts
 * down mTimeLeft, which is read each time an "IDLE" play ends.
 */
#include "src/vehicles/squidink.h"

#include "src/gameapp.h"

namespace AppLib {

SquidInk::SquidInk()
{
    mFlags = 0;
}

void SquidInk::Load()
{
    SetAnimByName("images/vehicles/mech_squid_ink.m5k");
    if (mAnim)
        mAnim->mListener = this;
    PlayOrLeave("SPLAT");
}

void SquidInk::PlayOrLeave(const char* label)
{
    if (!mAnim || !mAnim->PlayLabel(false, label))
        SetDead(true);
}

void SquidInk::Update()
{
    GameObject::Update();
    mTimeLeft -= StepSeconds();
}

void SquidInk::AnimDone(AnimLib::Anim* /*anim*/)
{
    switch (mState) {
    case STATE_SPLAT:
        mState = STATE_LINGER;
        PlayOrLeave("IDLE");
        break;
    case STATE_LINGER:
        if (mTimeLeft <= 0) {
            mState = STATE_FADE;
            PlayOrLeave("FADE");
        } else {
            PlayOrLeave("IDLE");
        }
        break;
    default:
        SetDead(true);
        break;
    }
}

} // namespace AppLib
