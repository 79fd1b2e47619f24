/*
 * A whirlpool spark that rides a circle. The constructor makes it transparent and additive, and
 * centres the origin on its picture. Each Update runs the base particle step, advances mOrbitAngle
 * by mOrbitSpeed and places the spark on the circle around mOrbitCenter.
 */
#include "src/legs/whirlpoolparticle.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kPicture = "images/krel/buddies/whirlpool_particle";

} // namespace

WhirlpoolParticle::WhirlpoolParticle()
{
    mAlpha = 0;
    mAlphaRate = GetTuningFloat(0, TUNING_KEY, 0.02f);
    mAdditive = true;
    SetAnimByName(kPicture);
    if (mAnim)
        mAnim->SetOrigin(static_cast<float>(mAnim->mRect.width / 2), static_cast<float>(mAnim->mRect.height / 2));
}

void WhirlpoolParticle::Update()
{
    Particle::Update();
    mOrbitAngle += mOrbitSpeed;
    // Worked example: angle 0 and radius 50 give (cx + 50, cy). Because the sine is subtracted, a
    // positive speed turns it counterclockwise on screen.
    mPos = { mOrbitCenter.x + std::cos(mOrbitAngle) * mOrbitRadius,
        mOrbitCenter.y - std::sin(mOrbitAngle) * mOrbitRadius };
    // mPos is written directly, so the cached transform has to be marked stale here.
    MarkTransformDirty();
}

float WhirlpoolParticle::GetAngle()
{
    return mOrbitAngle + GetTuningFloat(0, TUNING_KEY, 0.5f) * kPi;
}

} // namespace AppLib
