/*
 * Runs a friendly vehicle that appears beside the view, crosses it with a swaying heading and
 * always pays out a half heart when destroyed. AddedToBoard places it just off a randomly chosen
 * edge at a random height. For a super ambulance it also queues followers, whose arrival delays
 * stagger them. WaitToArrive keeps each follower hidden and idle, then places it against the view
 * as it stands by then. Update drives the siren, the sway and removal after a long time off
 * screen; Die withholds the heart from a dead player, and AmbulancePlane reuses all of this with
 * another picture.
 */
#include "src/vehicles/ambulancesub.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(AmbulanceSub);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
// The loot code of a half heart.
constexpr int kHalfHeartLoot = 5;

} // namespace

AmbulanceSub::AmbulanceSub()
{
    // With the default tuning this gives 8 × 0.6 = 4.8.
    mBaseSpeed = GetTuningFloat(0, TUNING_KEY, 8.0f) * 0.6f;
    mTargetSpeed = mBaseSpeed;
    mSpeedVariation = GetTuningFloat(0, TUNING_KEY, 0.05f);
    SetHitPoints(20);
    mDamage = 1;
    mShotTimer = 0;
    mDifficulty = 15;
    mTurnToTarget = false;
    // Clears the wrap-ahead bit and sets the not-edible bit, keeping every other flag.
    mFlags = (mFlags & ~FLAG_WRAP_AHEAD) | FLAG_NOT_EDIBLE;
    mLootKinds = { kHalfHeartLoot };
}

void AmbulanceSub::Load()
{
    LoadAnim("images/vehicles/sub_ambulance.m5k");
}

void AmbulanceSub::LoadAnim(const std::string& file)
{
    SetAnimByName(file);
    RestartAnim();
}

std::string AmbulanceSub::DoCommand(const std::string& command)
{
    if (command != "gosuper")
        return std::string();
    mSuper = true;
    return "ok";
}

void AmbulanceSub::UpdateFacing(bool /*force*/) { }

bool AmbulanceSub::AlwaysDropsLoot()
{
    return true;
}

// ---------------------------------------------------------------------------
// Arrival

void AmbulanceSub::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    gGameApp->mProfile->MarkObjectSeen(GetInfoGroup());
    mFlipNormals = (mFlags & FLAG_UNDERWATER) != 0;
    PlaceAtEntry(*board);
    if (mArrivalDelay > 0)
        SetVisible(false);
    mSwayUp = true;
    // Mirrored in Y when it enters from the right; FLAG_NO_FLIP and the empty UpdateFacing keep
    // anything else from flipping it.
    mFlipY = !mFromLeft;
    mFlags |= FLAG_NO_FLIP;
    mTargetSpeed = mBaseSpeed;
    // Followers are made fresh with mSuper false, so they bring no followers of their own.
    if (mSuper)
        SendFollowers(*board);
}

void AmbulanceSub::PlaceAtEntry(BaseGame& board)
{
    const float scale = ScreenScale();
    const float left = ViewLeft();
    // The margin (default 50, scaled) puts it outside the view: past the left edge, or past the
    // left edge plus the board's width.
    const float margin = static_cast<float>(GetTuningInt(0, TUNING_KEY, 50)) * scale;
    float x;
    if (RandomBool()) {
        mFromLeft = true;
        x = left - margin;
    } else {
        mFromLeft = false;
        x = left + static_cast<float>(board.mWidth) + margin;
    }
    // Beside the player's height; without a player it keeps the spawner's.
    float y = mPos.y;
    if (board.mPlayer) {
        int offset;
        if ((mFlags & FLAG_UNDERWATER) && !RandomBool())
            offset = RandomIntRange(GetTuningInt(0, TUNING_KEY, 126), GetTuningInt(0, TUNING_KEY, 136));
        else
            offset = RandomIntRange(GetTuningInt(0, TUNING_KEY, -130), GetTuningInt(0, TUNING_KEY, -120));
        y = board.mPlayer->mPos.y + scale * static_cast<float>(offset);
    }
    SetPosXY(x, y);
    // Stored relative to the view so that a delayed arrival can be placed against the view's later
    // position.
    mEntryX = x - left;
}

// One follower for every heart the player misses beyond the first; none
// without a player.
void AmbulanceSub::SendFollowers(BaseGame& board)
{
    const GameObject* player = board.mPlayer;
    if (!player)
        return;
    const float missing = static_cast<float>(player->mMaxHitPoints - player->mHitPoints);
    // Hearts missing, rounded up, minus one: with 4 points a heart and 7 missing, ceil(1.75) − 1 =
    // 1 follower. With none missing the count is −1, and the loop does not run.
    const int followers
        = static_cast<int>(std::ceil(missing / static_cast<float>(PlayerProfile::GetHitPointsPerHeart())))
        - 1;
    for (int i = 1; i <= followers; ++i) {
        GameObject* made = GetObjectFactory().CreateObjectByName(GetInfoGroup(), true, false);
        auto* follower = dynamic_cast<AmbulanceSub*>(made);
        // An object made that is not an AmbulanceSub is deleted and skipped.
        if (!follower) {
            delete made;
            continue;
        }
        // The i-th follower waits i × 1.5 s by default, so they arrive one after another.
        follower->mArrivalDelay = static_cast<float>(i) * GetTuningFloat(0, TUNING_KEY, 1.5f);
        board.AddObject(follower, false);
    }
}

// ---------------------------------------------------------------------------
// Update

void AmbulanceSub::Update()
{
    // While it waits, nothing else runs, the vehicle's own update included.
    if (WaitToArrive())
        return;
    EnemyVehicle::Update();
    if (mOnScreen && !mSirenPlayed) {
        mSirenPlayed = true;
        PlaySound("sounds/ambulance", 0.0f, false, true);
    }
    // While it has an owner it neither sways nor leaves.
    if (mOwner)
        return;
    Sway();
    if (mOffScreenTime >= GetTuningFloat(0, TUNING_KEY, 10.0f)) {
        // The loot is cleared first so that leaving off screen drops no heart.
        mLootKinds.clear();
        SetDead(true);
    }
}

// Whether it still waits; the update in which the wait ends it shows at
// its entry point in the view as it is now.
bool AmbulanceSub::WaitToArrive()
{
    if (mArrivalDelay <= 0)
        return false;
    mArrivalDelay -= StepSeconds();
    // The update whose step takes the delay to zero or below falls through and arrives.
    if (mArrivalDelay > 0)
        return true;
    // Without a board, the view's left edge is taken as 0.
    SetPosXY((mBoard ? ViewLeft() : 0.0f) + mEntryX, mPos.y);
    SetVisible(true);
    return false;
}

void AmbulanceSub::Sway()
{
    // mSwayClock is 0 only before the first sway, so the heading is chosen once: 0 when it starts
    // left of the view's left edge, otherwise pi.
    if (mSwayClock == 0) {
        const float heading = mBoard && ViewLeft() > mPos.x ? 0.0f : kPi;
        SetAngle(heading);
        mBaseHeading = heading;
    }
    mSwayClock += 1.0f / 60.0f;
    // By default it swings 0.05π (9°) either side of the base heading at 0.1π per second. It
    // reverses on reaching either limit, so it can pass a limit by up to one step.
    const float amplitude = GetTuningFloat(0, TUNING_KEY, 0.05f) * kPi;
    const float step = GetTuningFloat(0, TUNING_KEY, 0.1f) * kPi * StepSeconds();
    if (mSwayUp) {
        SetAngle(mAngle + step);
        if (mAngle >= mBaseHeading + amplitude)
            mSwayUp = false;
    } else {
        SetAngle(mAngle - step);
        if (mAngle <= mBaseHeading - amplitude)
            mSwayUp = true;
    }
}

void AmbulanceSub::Die(GameObject* killer)
{
    // A heart is no help to a dead player.
    if (mBoard && mBoard->mPlayer && mBoard->mPlayer->GetHitPoints() <= 0)
        mLootKinds.clear();
    EnemyVehicle::Die(killer);
}

} // namespace AppLib

REGISTER_OBJECT_CLASS(AmbulancePlane);

void AmbulancePlane::Load()
{
    LoadAnim("images/vehicles/City_Plane_Ambulance.m5k");
}

// Both forms share the ambulance's parameter group.
std::string AmbulancePlane::GetParmsGroup()
{
    return "AmbulanceSub";
}
