#include "src/breakableprop.h"

#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"
#include "src/particle.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kSparkImage = "images/explosion/explode_particle";

} // namespace

bool BreakablePropCanBeHitBy(GameObject& prop, GameObject* attacker)
{
    BaseGame* board = prop.mBoard;
    if (!board || !attacker)
        return false;
    Matrix3 world;
    prop.GetWorldTransform(&world);
    if (board->IsOffScreen(world.TransformPoint(Vec2 { 0.0f, 0.0f })))
        return false;
    return attacker == board->mPlayer;
}

void EmitDebrisRing(GameObject& prop)
{
    BaseGame* board = prop.mBoard;
    if (!board)
        return;
    const int count = GetTuningInt(0, TUNING_KEY, 25);
    const float step = 2.0f * kPi / static_cast<float>(count);
    const ImageRef spark = gGameApp->GetImageIfPresent(kSparkImage);
    const Vec2 at = prop.GetWorldPos();
    const Vec2 scale = prop.GetScale();
    for (int i = 0; i < count; ++i) {
        auto* piece = new Particle(spark);
        piece->mAlpha = GetTuningFloat(0, TUNING_KEY, 1.5f);
        piece->mAlphaRate = -GetTuningFloat(0, TUNING_KEY, 0.005f);
        const float direction = static_cast<float>(i) * step
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.1f), GetTuningFloat(0, TUNING_KEY, 0.1f)) * kPi;
        piece->SetAngle(direction + GetTuningFloat(0, TUNING_KEY, 0.0f) * kPi);
        piece->SetPos(at);
        const float speed = GetTuningFloat(0, TUNING_KEY, 5.0f) * scale.x;
        piece->mVelocity = { std::cos(direction) * speed, -std::sin(direction) * speed };
        piece->mVelocityFactorRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.001f), GetTuningFloat(0, TUNING_KEY, -0.0001f));
        const float size = GetTuningFloat(0, TUNING_KEY, 0.2f);
        piece->SetScaleXY(scale.x * size, scale.y * size);
        piece->mScaleRate = GetTuningFloat(0, TUNING_KEY, -0.001f);
        piece->mDelay = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.001f), GetTuningFloat(0, TUNING_KEY, 0.2f));
        piece->SetZOrder(prop.mZOrder);
        board->AddParticle(piece, prop.mZOrder);
    }
}

} // namespace AppLib
