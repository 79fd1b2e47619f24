/*
 * Steers the mechanical sharks. Each update, after the vehicle's own update, the shark points at
 * the player turned aside by mApproachSide times 82 degrees. AddedToBoard picks the arrival point
 * and a random side. On land, SwingSideNearGround sets mApproachSideRate once the shark is low,
 * and StepSide walks the side toward ±1 and then stops it; a wall sets the side at once. The
 * armoured kind adds damage stages from the lost thirds of its hit points, and the air forms
 * change only their anim and parameter group.
 */
#include "src/vehicles/sharksub.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/contact.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(SharkSub);
REGISTER_OBJECT_CLASS(HeavySharkSub);

namespace {

// 82 degrees: the turn aside from the player at a full approach side.
constexpr float kApproachOffset = 1.4311700f;

} // namespace

SharkSub::SharkSub()
{
    // 4.4 to 5.2 scaled by 0.6 gives 2.64 to 3.12, and the target speed starts equal to it.
    mBaseSpeed
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 4.4f), GetTuningFloat(0, TUNING_KEY, 5.2f)) * 0.6f;
    mTargetSpeed = mBaseSpeed;
    mTurnSpeed = 0.0523599f;
    mSpeedVariation = GetTuningFloat(0, TUNING_KEY, 0.0f);
    mFlags &= ~FLAG_AUTO_FLIP;
    mDifficulty = 65;
    SetHitPoints(100);
}

void SharkSub::Load()
{
    LoadFastAnim("images/vehicles/mech_shark.m5k");
    GameObject::Load();
}

void SharkSub::LoadFastAnim(const std::string& file)
{
    SetAnimByName(file);
    // The anim's own pace is doubled by default; without an anim nothing is changed.
    if (mAnim)
        mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 2.0f);
}

void SharkSub::LoadParms()
{
    EnemyVehicle::LoadParms();
    // The class's own group, whatever group the kind reads the rest from.
    const std::string group = GameObject::GetParmsGroup();
    if (!group.empty())
        gGameApp->mParmStore->GetFloatParm(group, "Turn speed", &mTurnSpeed);
}

void SharkSub::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    // It arrives between 47% and 53% across the board, 150 scaled units beyond its top; an
    // underwater shark comes from below the bottom half the time. On an 800-wide board, x lies
    // from 376 to 424.
    const float x
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.47f), GetTuningFloat(0, TUNING_KEY, 0.53f))
        * static_cast<float>(board->mWidth);
    const float distance = GetTuningFloat(0, TUNING_KEY, 150.0f) * ScreenScale();
    float y = -distance;
    if ((mFlags & FLAG_UNDERWATER) && !RandomBool())
        y = static_cast<float>(board->mHeight) + distance;
    SetPos({ x, y });
    // Half the sharks start on side -1 instead of 1.
    if (RandomInt(2) == 0)
        mApproachSide = -mApproachSide;
}

void SharkSub::Update()
{
    EnemyVehicle::Update();
    // A shocked or standing shark keeps whatever heading the vehicle update gave it.
    if (IsShocked() || mSpeed == 0)
        return;
    Sweep();
    if (!(mFlags & FLAG_UNDERWATER))
        SwingSideNearGround();
    StepSide();
}

void SharkSub::Sweep()
{
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    // Replaces the heading the vehicle update set, so the shark does not turn gradually: with side
    // 0.5 it points 41 degrees off the line to the player.
    SetAngle(AngleTo(player) + mApproachSide * kApproachOffset);
    mFlipY = mApproachSide < 0;
    UpdateFacing(false);
    mFlags |= FLAG_NO_FLIP;
}

void SharkSub::SwingSideNearGround()
{
    if (!mBoard || !mBoard->mPlayer)
        return;
    // The limit is a tenth of the board's height above the ground line, truncated to an int; only
    // a shark below it (larger y) swings.
    const int limit = static_cast<int>(static_cast<float>(mBoard->GetGroundY())
        + GetTuningFloat(0, TUNING_KEY, -0.1f) * static_cast<float>(mBoard->mHeight));
    if (mPos.y <= static_cast<float>(limit))
        return;
    const float rate = GetTuningFloat(0, TUNING_KEY, 0.1f);
    // Set anew every update while the shark is low, so the side keeps moving toward the player:
    // +0.1 when the player is to its right.
    mApproachSideRate = mBoard->mPlayer->mPos.x > mPos.x ? rate : -rate;
}

void SharkSub::StepSide()
{
    if (mApproachSideRate == 0)
        return;
    // From -1 at +0.1 a step, the side reaches the clamp after 20 updates; reaching either end
    // clears the rate.
    mApproachSide += mApproachSideRate;
    if (mApproachSide >= 1.0f) {
        mApproachSide = 1.0f;
        mApproachSideRate = 0;
    } else if (mApproachSide < -1.0f) {
        mApproachSide = -1.0f;
        mApproachSideRate = 0;
    }
}

void SharkSub::OnCollide(Contact& contact)
{
    // Only walls count, and only with a player to measure against.
    if (!contact.other || !(contact.other->mFlags & FLAG_WALL) || !mBoard || !mBoard->mPlayer)
        return;
    // Right of the player gives side 1, left of it gives -1.
    mApproachSide = mPos.x > mBoard->mPlayer->mPos.x ? GetTuningFloat(0, TUNING_KEY, 1.0f)
                                                     : GetTuningFloat(0, TUNING_KEY, -1.0f);
}

// ---------------------------------------------------------------------------
// The armoured shark

void HeavySharkSub::Load()
{
    LoadArmouredAnim("images/vehicles/mech_heavyshark.m5k");
}

void HeavySharkSub::LoadArmouredAnim(const std::string& file)
{
    LoadFastAnim(file);
    // The layer for the hit points already lost is shown before GameObject::Load runs.
    ShowOnlyDamageLayer(GetDamageLevel());
    GameObject::Load();
}

int HeavySharkSub::GetDamageLevel()
{
    return LostThirds(*this);
}

void HeavySharkSub::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    SharkSub::TakeHit(attacker, damage, x, y);
    const int level = GetDamageLevel();
    // The stage only rises, so a hit that leaves the lost thirds unchanged does nothing more; one
    // hit crossing two thirds jumps the stage by two with a single explosion.
    if (mDamageStage >= level)
        return;
    mDamageStage = level;
    mHitWobbleTimer = GetTuningFloat(0, TUNING_KEY, 0.4f);
    const bool killed = GetHitPoints() <= 0;
    // The sound's flag and the explosion's last argument both differ between a kill and a
    // surviving hit.
    PlayExplosionSound(!killed);
    Explode(GetTuningFloat(0, TUNING_KEY, 1.0f), 1.0f, killed ? 1 : 0);
    ShowOnlyDamageLayer(level);
}

void HeavySharkSub::Die(GameObject* killer)
{
    // Set before the vehicle's death runs.
    mSmokeTrails = GetTuningInt(0, TUNING_KEY, 3);
    SharkSub::Die(killer);
}

} // namespace AppLib

REGISTER_OBJECT_CLASS(SharkPlane);
REGISTER_OBJECT_CLASS(HeavySharkPlane);

void SharkPlane::Load()
{
    SetAnimByName("images/vehicles/mech_flyingshark.m5k");
}

std::string SharkPlane::GetParmsGroup()
{
    // The enemy parameters come from the shark's group, while LoadParms still reads "Turn speed"
    // from the class's own group.
    return "SharkSub";
}

void HeavySharkPlane::Load()
{
    LoadArmouredAnim("images/vehicles/mech_heavyflyingshark.m5k");
}

std::string HeavySharkPlane::GetParmsGroup()
{
    return "HeavySharkSub";
}
