// The tank's rocket-launching kinds: the missile tank and the giga tank.

#include "src/vehicles/tank.h"

#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/vehicles/missile.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(MissileTank);
REGISTER_OBJECT_CLASS(GigaTank);

namespace {

constexpr int kMissileDepth = 36;
constexpr int kChunkSmokeDepth = 34;

// The giga tank's chunk burst: six chunks in a full star, quick to fade.
const EnemyVehicle::ChunkBurst kGigaBurst { 6, static_cast<float>(M_PI / 3.0), -0.005f, kChunkSmokeDepth };

} // namespace

// ---------------------------------------------------------------------------
// The missile tank

void MissileTank::Load()
{
    LoadAnim("images/vehicles/city_rockettank_ed.m5k");
}

void MissileTank::LoadAnim(const std::string& file)
{
    SetAnimByName(file);
    PlayAnim("idle", true);
    GameObject::Load();
    ShowDamageLayer();
}

float MissileTank::GetLookAheadDistance()
{
    // Looks ahead 1.25 radii by fallback.
    return GetRadius() * GetTuningFloat(0, TUNING_KEY, 1.25f);
}

std::string MissileTank::IdleLabel(bool stopped) const
{
    // A tank with no shots left shows the no-rocket variants, whether stopped or moving.
    if (stopped)
        return mShotsLeft < 1 ? "stop no rocket" : "stop idle";
    return mShotsLeft < 1 ? "idle no rocket" : "idle";
}

void MissileTank::StartMoving()
{
    SetTargetSpeed(mBaseSpeed + RandomFloat(mSpeedVariation));
    PlayAnim(IdleLabel(false), true);
    mStopped = false;
}

void MissileTank::AnimDone(AnimLib::Anim* /*anim*/)
{
    // Any animation that ends clears the firing flag and returns to the idle loop that fits
    // whether the stop timer is still running.
    mFiring = false;
    PlayAnim(IdleLabel(mStopTimer > 0), true);
}

void MissileTank::AnimEvent(AnimLib::Anim* /*anim*/, std::string event)
{
    // Only the "fire" event launches a missile, and only on a board.
    if (event != "fire" || !mBoard)
        return;
    GameObject* missile = GetObjectFactory().CreateObjectByName("missile", true, false);
    if (!missile)
        return;

    // From the rocket on its back, placed through the tank's own transform.
    Vec2 rocket;
    if (mAnim)
        mAnim->GetObjectPos(&rocket, "rocket");
    Matrix3 local;
    GetLocalTransform(&local, true);
    // The rocket's point on the anim is carried through the tank's local transform, then shifted
    // from the origin to the tank's position.
    const Vec2 placed = local.TransformPoint(rocket);
    const Vec2 origin = GetOrigin();
    const float scale = ScreenScale();
    missile->SetPos(
        { mPos.x + placed.x - origin.x + static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale,
            mPos.y + placed.y - origin.y + static_cast<float>(GetTuningInt(0, TUNING_KEY, 0)) * scale });
    missile->SetScaleXY(
        GetTuningFloat(0, TUNING_KEY, 1.4f) * mScale.x, GetTuningFloat(0, TUNING_KEY, 1.02f) * mScale.y);

    // Aimed at the ground line across the middle half of the view.
    if (auto* aimed = dynamic_cast<Missile*>(missile)) {
        const float width = static_cast<float>(mBoard->mWidth);
        // The view's left edge, clamped at 0: with the camera at 1000 and a width of 800 it is
        // 600, so the aim lies between 800 and 1200.
        const float left = std::max(0.0f, mBoard->mCameraPos.x - static_cast<float>(mBoard->mWidth / 2));
        aimed->mTargetPos
            = { left + width * RandomFloatRange(0.25f, 0.75f), static_cast<float>(mBoard->GetGroundY()) };
    }
    missile->SetDamage(mShotDamage);
    // A tuned base of 10 by fallback, times 0.6, scaled to the screen.
    missile->SetSpeed(GetTuningFloat(0, TUNING_KEY, 10.0f) * 0.6f * scale);
    // Launch heading 0.5π, the direction Missile climbs along.
    missile->SetAngle(GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(M_PI));
    missile->SetZOrder(kMissileDepth);
    mBoard->AddObject(missile, false);
    PlaySound("SOUND_MISSILE", 0.0f, false, true);
    // Counted down on each launch; once it is below 1, IdleLabel switches to the no-rocket labels.
    --mShotsLeft;
}

// ---------------------------------------------------------------------------
// The giga tank

GigaTank::GigaTank()
{
    const float scale = ScreenScale();
    mShadowImageName = "images/vehicles/gigatank_shadow";
    // The shadow offset is scaled by the screen scale like the other placements.
    mShadowOffset = { static_cast<float>(GetTuningInt(0, TUNING_KEY, 5)) * scale,
        static_cast<float>(GetTuningInt(0, TUNING_KEY, 10)) * scale };
}

void GigaTank::Load()
{
    LoadAnim("images/vehicles/giga_tank.m5k");
}

void GigaTank::Die(GameObject* killer)
{
    GameObject::Die(killer);
    // Only the plain object death runs before the chunk burst.
    BurstIntoChunks(kGigaBurst);
}

} // namespace AppLib
