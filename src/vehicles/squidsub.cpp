/*
 * Drives a squid sub that crosses the view in one straight pass. AddedToBoard picks a side and an
 * entry height and starts it at its target speed, and Update kills it once it is far enough past
 * the other side. The anim's "flap" events set its speed, so Load must make the sub its anim's
 * listener. FireProjectile leaves a SquidInk on the board at the sub's place, counted against a
 * tuned cap.
 */
#include "src/vehicles/squidsub.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/squidink.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);
// The depth the ink is drawn at.
constexpr int kInkDepth = 33;

} // namespace

REGISTER_OBJECT_CLASS(SquidSub);

SquidSub::SquidSub()
    : mFlapSpeed(2.4f)
{
    mTurnToTarget = false;
    // Cleared so the sub is not wrapped ahead; it leaves through the exit test in Update.
    mFlags &= ~FLAG_WRAP_AHEAD;
    mTargetSpeed = 2.4f;
    mSpeed = 2.4f;
    mBaseSpeed = 2.4f;
    mSpeedVariation = GetTuningFloat(0, TUNING_KEY, 0.0f);
    SetHitPoints(60);
    mDifficulty = 65;
}

void SquidSub::Load()
{
    SetAnimByName("images/vehicles/mech_squid.m5k");
    if (mAnim)
        mAnim->mListener = this;
}

void SquidSub::LoadParms()
{
    EnemyVehicle::LoadParms();
    // A parameter speed of 0 keeps the constructor's 2.4 as the flap speed.
    if (mBaseSpeed != 0)
        mFlapSpeed = mBaseSpeed;
}

// ---------------------------------------------------------------------------
// Crossing the view

void SquidSub::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    const float width = static_cast<float>(board->mWidth);
    const float y = EntryHeight();
    const float left = ViewLeft();
    // How far outside the view the sub starts, as a share of the board width: with the default
    // share a 1024-wide board gives 50 units.
    const float beyond = width * GetTuningFloat(0, TUNING_KEY, 0.048828125f);
    float x;
    if (RandomInt(2) == 0) {
        x = left - beyond;
        // Starting left of the view it faces 0 and starting right it faces pi, which Update's exit
        // test reads through the size of the angle.
        mAngle = 0;
    } else {
        x = left + width + beyond;
        mAngle = kPi;
    }
    MarkTransformDirty();
    UpdateFacing(false);
    SetPos({ x, y });
    mSpeed = mTargetSpeed;
}

float SquidSub::EntryHeight()
{
    const float height = static_cast<float>(mBoard->mHeight);
    const auto lane = [height](float from, float to) {
        // Maps a range given for a 768-high board onto this board: on a 600-high board, 200 to 260
        // becomes 156.25 to about 203.1.
        return height * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, from), GetTuningFloat(0, TUNING_KEY, to))
            / 768.0f;
    };
    GameObject* player = mBoard->mPlayer;
    if (!(mFlags & FLAG_UNDERWATER) && player) {
        return player->GetPos().y
            - RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 2.5f), GetTuningFloat(0, TUNING_KEY, 3.0f))
            * player->GetRadius();
    }
    // Without a player to fly above, out of the water, the upper lane.
    if (!(mFlags & FLAG_UNDERWATER) || RandomInt(2) == 0)
        return lane(200.0f, 260.0f);
    // Reached only under water, on the other half of the coin flip.
    return lane(500.0f, 560.0f);
}

void SquidSub::Update()
{
    EnemyVehicle::Update();
    if (!mBoard)
        return;
    const float x = GetWorldPos().x;
    const float left = ViewLeft();
    const float width = static_cast<float>(mBoard->mWidth);
    const bool swimmingLeft = std::fabs(mAngle) >= kPi / 2.0f;
    // With the default shares it dies half a view width past the view's left edge, or half a width
    // past its right edge.
    const bool gone = swimmingLeft ? x < left + GetTuningFloat(0, TUNING_KEY, -0.5f) * width
                                   : x > left + GetTuningFloat(0, TUNING_KEY, 1.5f) * width;
    if (gone)
        SetDead(true);
}

void SquidSub::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    if (event != "flap")
        return;
    mTargetSpeed = mFlapSpeed;
    mSpeed = GetTuningFloat(0, TUNING_KEY, 2.5f) * mTargetSpeed;
}

// ---------------------------------------------------------------------------
// The ink

GameObject* SquidSub::FireProjectile()
{
    // The tuned cap on inks defaults to one; without a board there is nowhere to add the ink.
    if (mInkCount >= GetTuningInt(0, TUNING_KEY, 1) || !mBoard)
        return nullptr;
    auto* ink = new SquidInk();
    ink->Load();
    ink->SetPos(GetWorldPos());
    ink->mTimeLeft = mShotLife;
    ink->SetAngle(RandomFloat(kTwoPi));
    ink->SetZOrder(kInkDepth);
    mBoard->AddObject(ink, true);
    PlaySound("SOUND_SHOT",
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -2.0f), GetTuningFloat(0, TUNING_KEY, 2.0f)), false, true);
    ++mInkCount;
    return nullptr;
}

} // namespace AppLib
