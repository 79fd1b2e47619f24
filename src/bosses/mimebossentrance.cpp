// The mime boss's entrance: it peeks out of the ground early in the level
// and slides away, waits hidden until the level's other members are nearly
// gone and the player comes near (or its entry time runs out), keeps ahead
// of the player while the last wave clears, announces itself, backs in on
// its treads toward the player and shows its target marker three times.

#include "src/bosses/mimeboss.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"
#include "src/bosses/mimetreadsobject.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

void MimeBoss::UpdatePeekHidden()
{
    const float scale = ScreenScale();
    SetPosXY(static_cast<float>(GetTuningInt(0, TUNING_KEY, 2816)) * scale,
        static_cast<float>(GetTuningInt(0, TUNING_KEY, 860)) * scale);
    // A whole second on screen in a row.
    if (mOnScreen)
        mStateTimer += StepSeconds();
    else
        mStateTimer = 0;
    if (mStateTimer <= GetTuningFloat(0, TUNING_KEY, 1.0f))
        return;
    PlayAnim("peak up", false);
    mState = STATE_PEEK_UP;
}

void MimeBoss::UpdatePeekUp()
{
    SetPosXY(mPos.x, GetTuningFloat(0, TUNING_KEY, 860.0f) * ScreenScale());
    if (std::fabs(mPos.x - PlayerX()) >= GetTuningFloat(0, TUNING_KEY, 0.275f) * static_cast<float>(mBoard->mWidth))
        return;
    PlayAnim("peak down", false);
    mState = STATE_PEEK_DOWN;
}

void MimeBoss::UpdatePeekDown()
{
    const float scale = ScreenScale();
    SetPosXY(mPos.x + GetTuningFloat(0, TUNING_KEY, 4.0f) * scale, mPos.y + GetTuningFloat(0, TUNING_KEY, 0.1f) * scale);
    if (mOffScreenTime <= GetTuningFloat(0, TUNING_KEY, 1.0f))
        return;
    mState = STATE_WAITING;
    SetZOrder(mNormalZOrder);
    PlayAnim("idle", true);
    SetVisible(false);
    SetPosXY(mStartPos.x, mStartPos.y);
}

bool MimeBoss::UpdateWaiting()
{
    // The boss itself is one of the level's members.
    if (mBoard->mActiveLevelMemberCount > 2)
        return false;
    mEntryTimer -= StepSeconds();
    if (mEntryTimer > 0
        && mPos.x - PlayerX() > GetTuningFloat(0, TUNING_KEY, 2.0f) * static_cast<float>(mBoard->mWidth))
        return false;
    mState = STATE_APPROACHING;
    mStateTimer = GetTuningFloat(0, TUNING_KEY, 4.0f);
    return true;
}

void MimeBoss::UpdateApproaching()
{
    const auto width = static_cast<float>(mBoard->mWidth);
    const int endX = static_cast<int>(static_cast<float>(mBoard->mLevelEndX) - GetTuningFloat(0, TUNING_KEY, 3.0f) * width);
    const float playerX = PlayerX();
    const bool near = playerX + GetTuningFloat(0, TUNING_KEY, 3.0f) * width > static_cast<float>(endX);
    SetPosXY(static_cast<float>(std::min(endX, static_cast<int>(playerX + GetTuningFloat(0, TUNING_KEY, 2.0f) * width))),
        static_cast<float>(mBoard->GetGroundY()));
    mEntryTimer -= StepSeconds();
    mBoard->StopSpawning();
    RemoveAllEnemies();
    if (mBoard->mActiveWaveMemberCount != 0 && !near && mEntryTimer > 0)
        return;
    // Four seconds counted while the wave is empty, the player near or the
    // entry time out.
    if (mStateTimer > 0) {
        mStateTimer -= StepSeconds();
        return;
    }
    ShowItself(endX);
}

void MimeBoss::ShowItself(int endX)
{
    AnnounceCityBoss(*this, *mBoard, "mimebossname");
    mState = STATE_REVEALING;
    SetPosXY(static_cast<float>(std::min(endX,
                 static_cast<int>(PlayerX() + GetTuningFloat(0, TUNING_KEY, 1.25f) * static_cast<float>(mBoard->mWidth)))),
        mPos.y);
    ClearNpcsAheadOfView(*mBoard);
}

void MimeBoss::UpdateRevealing()
{
    mBoard->StopSpawning();
    mStateTimer -= StepSeconds();
    if (mStateTimer > 0)
        return;
    // From now on the board owns and updates the treads; the boss still
    // draws them, so the board must not.
    for (MimeTreadsObject* tread : mTreads) {
        if (!tread)
            continue;
        tread->SetVisible(false);
        mBoard->AddObject(tread, true);
    }
    mTreadsOnBoard = true;
    SetVisible(true);
    PlayAnim("idle", true);
    SetCollidable(true);
    SetTargetSpeed(GetTuningFloat(0, TUNING_KEY, -0.2f) * ScreenScale());
    PlayTreads("reverse drive");
    UpdateParts();
    mState = STATE_REVERSING;
    mBoard->SetFarRight(mPos.x + GetTuningFloat(0, TUNING_KEY, 1.75f) * static_cast<float>(mBoard->mWidth), mPos.y);
}

void MimeBoss::UpdateReversing()
{
    mBoard->StopSpawning();
    if (!mOnScreen
        || mPos.x - PlayerX() >= GetTuningFloat(0, TUNING_KEY, 0.4f) * static_cast<float>(mBoard->mWidth))
        return;
    mBoard->SetBoss(mId);
    mState = STATE_TARGETING;
    mTargetBlinks = GetTuningInt(0, TUNING_KEY, 3);
    mTarget->PlayAnimIndex(0, false);
    mTarget->SetVisible(true);
    SetTargetSpeed(0);
    PlayTreads("IDLE");
}

void MimeBoss::MarkerRunEnded()
{
    if (--mTargetBlinks > 0) {
        mTarget->PlayAnimIndex(0, false);
        return;
    }
    mTarget->SetVisible(false);
    mState = STATE_FIGHTING;
    PlayAnim("idle", true);
}

} // namespace AppLib
