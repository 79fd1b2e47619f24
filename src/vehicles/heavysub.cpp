/*
 * Sets up the armoured sub, its plane form and their cloaked variants. HeavySub loads an anim
 * starting on "damage0", raises its shown damage stage from the damage level after each hit, and
 * bursts into chunks on death. The other classes differ only in anim file, right of way, the
 * cloaked flag and parameter group.
 */
#include "src/vehicles/heavysub.h"

#include "appframework/tuning.h"
#include "src/objectfactory.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(HeavySub);
REGISTER_OBJECT_CLASS(HeavyPlane);

namespace {

// The heavy kinds' chunk burst: six chunks in a full star, slow to fade,
// their smoke at the emitters' own depth.
const EnemyVehicle::ChunkBurst kHeavyBurst { 6, static_cast<float>(M_PI / 3.0), -0.0015f,
    EnemyVehicle::ChunkBurst::kOwnSmokeDepth };

} // namespace

HeavySub::HeavySub()
{
    // Both speeds are set equal, so the sub cruises at 0.03.
    mTargetSpeed = 0.03f;
    mBaseSpeed = 0.03f;
    SetHitPoints(100);
    mDifficulty = 55;
}

void HeavySub::Load()
{
    LoadAnim("images/vehicles/vehicle_heavysub.m5k");
}

void HeavySub::LoadAnim(const std::string& file)
{
    SetAnimByName(file);
    if (mAnim)
        mAnim->PlayLabel(true, "damage0");
    // GameObject::Load is called directly, so any Load between it and this class is not run.
    GameObject::Load();
}

void HeavySub::AddedToBoard(BaseGame* board)
{
    EnemyVehicle::AddedToBoard(board);
    // Recomputed each time it joins a board, from the underwater flag that the vehicle's joining
    // has left.
    mFlipNormals = (mFlags & FLAG_UNDERWATER) != 0;
}

int HeavySub::GetDamageLevel()
{
    return ThreeStageDamageLevel(*this);
}

void HeavySub::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    EnemyVehicle::TakeHit(attacker, damage, x, y);
    // The level is read after the base hit, so a killing hit counts too.
    RaiseDamageStage(mDamageStage, GetDamageLevel());
}

void HeavySub::Die(GameObject* killer)
{
    EnemyVehicle::Die(killer);
    BurstIntoChunks(kHeavyBurst);
}

HeavyPlane::HeavyPlane()
{
    // Tuned, default 2.5.
    mRightOfWay = GetTuningFloat(0, TUNING_KEY, 2.5f);
}

void HeavyPlane::Load()
{
    LoadAnim("images/vehicles/city_heavyplane.m5k");
}

std::string HeavyPlane::GetParmsGroup()
{
    return "HeavySub";
}

} // namespace AppLib

REGISTER_OBJECT_CLASS(CloakedHeavySub);
REGISTER_OBJECT_CLASS(CloakedHeavyPlane);

CloakedHeavySub::CloakedHeavySub()
{
    mFlags |= FLAG_CLOAKED;
}

std::string CloakedHeavySub::GetParmsGroup()
{
    return "CloakedHeavySub";
}

CloakedHeavyPlane::CloakedHeavyPlane()
{
    mRightOfWay = GetTuningFloat(0, TUNING_KEY, 2.5f);
    mFlags |= FLAG_CLOAKED;
}

std::string CloakedHeavyPlane::GetParmsGroup()
{
    return "CloakedHeavySub";
}
