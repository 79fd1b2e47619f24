/*
 * Sets up the mega sub: 300 hit points, speed 0.45, difficulty 100, with its right of way from
 * tuning. After each hit it derives the damage stage from the thirds of hit points lost and raises
 * the stage when that is higher. On death it bursts into six chunks. The plane and giga classes
 * change only the anim file and, for the giga forms, the parameters group.
 */
#include "src/vehicles/megasub.h"

#include "appframework/tuning.h"
#include "src/objectfactory.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(MegaSub);
REGISTER_OBJECT_CLASS(MegaPlane);
REGISTER_OBJECT_CLASS(GigaSub);
REGISTER_OBJECT_CLASS(GigaPlane);

namespace {

// Six chunks in a full star that fade fast, their smoke drawn at the
// enemies' depth.
const EnemyVehicle::ChunkBurst kMegaBurst { 6, static_cast<float>(M_PI / 3.0), -0.005f, 34 };

} // namespace

MegaSub::MegaSub()
{
    mTargetSpeed = 0.45f;
    mBaseSpeed = 0.45f;
    SetHitPoints(300);
    mDifficulty = 100;
    mRightOfWay = GetTuningFloat(0, TUNING_KEY, 3.5f);
    mFlipNormals = true;
}

void MegaSub::Load()
{
    LoadAnim("images/vehicles/vehicle_megasub.m5k");
}

void MegaSub::LoadAnim(const std::string& file)
{
    SetAnimByName(file);
    GameObject::Load();
}

int MegaSub::GetDamageLevel()
{
    // The cap keeps the level within the two damage stages, even when LostThirds counts more
    // thirds lost.
    return std::min(LostThirds(*this), 2);
}

void MegaSub::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    EnemyVehicle::TakeHit(attacker, damage, x, y);
    // Runs after the base hit, so the stage reflects the hit points this hit left;
    // RaiseDamageStage is handed mDamageStage so the stage only climbs.
    RaiseDamageStage(mDamageStage, GetDamageLevel());
}

void MegaSub::Die(GameObject* killer)
{
    EnemyVehicle::Die(killer);
    BurstIntoChunks(kMegaBurst);
}

void MegaPlane::Load()
{
    LoadAnim("images/vehicles/city_MegaPlane.m5k");
}

std::string MegaPlane::GetParmsGroup()
{
    return "MegaSub";
}

void GigaSub::Load()
{
    LoadAnim("images/vehicles/gigasub.m5k");
}

std::string GigaSub::GetParmsGroup()
{
    return "GigaSub";
}

void GigaPlane::Load()
{
    LoadAnim("images/vehicles/gigaplane.m5k");
}

} // namespace AppLib
