/*
 * Runs a hatch through CLOSED, OPENING, OPEN and CLOSING and back to CLOSED. Open plays "open",
 * and the end of that anim (AnimDone) starts the open timer and hands the release kind to the
 * listener. Update counts that timer down and plays "close", whose end closes the hatch.
 * AddedToBoard resets the hatch to closed at its anim's first frame.
 */
#include "src/bosses/pillbugboss/hatch.h"

#include "appframework/animlib/anim.h"
#include "appframework/matrix3.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

namespace AppLib {

Hatch::Hatch()
{
    SetCollidable(false);
}

void Hatch::Open(const char* kind)
{
    mReleaseKind = kind;
    if (mState == OPEN) {
        // mState is set first so that the direct AnimDone call takes its OPENING branch.
        mState = OPENING;
        AnimDone(mAnim);
        return;
    }
    PlayAnim("open", false);
    // The anim's listener is set on every open so that the end of "open" reaches AnimDone.
    if (mAnim)
        mAnim->mListener = this;
    mState = OPENING;
}

void Hatch::Update()
{
    GameObject::Update();
    if (mState != OPEN)
        return;
    mOpenTimer -= StepSeconds();
    if (mOpenTimer > 0)
        return;
    PlayAnim("close", false);
    mState = CLOSING;
}

void Hatch::DrawAt(IGraphicsDevice* device, const Matrix3* transform)
{
    Matrix3 turn;
    turn.RotateDeg(mDrawAngle);
    // With a null transform the hatch is drawn at identity, turned by mDrawAngle alone.
    const Matrix3 placed = (transform ? *transform : Matrix3()) * turn;
    GameObject::DrawAt(device, &placed);
}

void Hatch::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mState == OPENING) {
        mState = OPEN;
        mOpenTimer = GetTuningFloat(0, TUNING_KEY, 2.0f);
        if (mListener)
            mListener->HatchOpened(this, mReleaseKind);
    } else if (mState == CLOSING) {
        mState = CLOSED;
    }
}

void Hatch::AddedToBoard(BaseGame* board)
{
    GameObject::AddedToBoard(board);
    if (mAnim) {
        mAnim->mListener = this;
        mAnim->Rewind();
        mAnim->Update(0.0f, true);
    }
    mState = CLOSED;
}

} // namespace AppLib
