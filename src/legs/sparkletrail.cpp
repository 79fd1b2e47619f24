/*
 * Builds short-lived sparkle particles around an object and, for a shot's trail, hands them to its
 * board. MakeSparkleBurst scatters one or two sparkles at random angles and spacing around the
 * object. Each moves outward along the angle that placed it, grows, turns and fades. After each
 * sparkle, MakeTwin may add a smaller additive copy. EmitSparkleTrail puts a burst with no extra
 * drift on the board's particle layer, which then holds the particles.
 */
#include "src/legs/sparkletrail.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/particle.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);
constexpr const char* kSparkleImage = "images/vehicles/particle_sparkle";
constexpr int kTrailLayer = 32;

// The sparkle's glow: the sparkle's look at half its size, shrinking and
// turning as particles do by default.
Particle* MakeTwin(const Particle& sparkle, const ImageRef& image)
{
    auto* twin = new Particle(image);
    // The twin copies alpha, fade rate, flags, velocity and colour, but not angle, spin or scale
    // rate, so it keeps the particle defaults for those.
    twin->mAlpha = sparkle.mAlpha;
    const float scale = GetTuningFloat(0, TUNING_KEY, 0.5f);
    twin->SetScaleXY(sparkle.mScale.x * scale, sparkle.mScale.y * scale);
    twin->SetPosXY(sparkle.mPos.x, sparkle.mPos.y);
    twin->mAlphaRate = sparkle.mAlphaRate;
    twin->mParticleFlags = sparkle.mParticleFlags;
    twin->mVelocity = sparkle.mVelocity;
    twin->mColor = sparkle.mColor;
    twin->mAdditive = true;
    return twin;
}

} // namespace

void EmitSparkleTrail(GameObject& shot, const Color& colour)
{
    BaseGame* board = shot.mBoard;
    if (!board)
        return;
    // The board takes each particle; nothing is kept here.
    for (Particle* sparkle : MakeSparkleBurst(shot, colour, {}))
        board->AddParticle(sparkle, kTrailLayer);
}

std::vector<Particle*> MakeSparkleBurst(GameObject& around, const Color& colour, Vec2 drift)
{
    std::vector<Particle*> burst;
    const ImageRef image = gGameApp->GetImageIfPresent(kSparkleImage);
    // Without the picture nothing is built, and the trail adds nothing.
    if (!image.Get())
        return burst;
    const float scale = ScreenScale();
    // With 2, RandomInt picks 0 or 1, so there are one or two sparkles.
    const int count = RandomInt(GetTuningInt(0, TUNING_KEY, 2)) + 1;
    for (int i = 0; i < count; ++i) {
        const float angle = RandomFloat(kTwoPi);
        // The same angle sets both the offset from the object and the direction of travel, so
        // every sparkle moves away from the centre.
        const float reach = RandomFloat(GetTuningFloat(0, TUNING_KEY, 20.0f) * scale);
        auto* sparkle = new Particle(image);
        sparkle->SetPosXY(around.mPos.x + std::cos(angle) * reach, around.mPos.y + std::sin(angle) * reach);
        sparkle->mAdditive = true;
        sparkle->SetScaleUniform(
            RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.45f), GetTuningFloat(0, TUNING_KEY, 0.55f)));
        sparkle->SetAngle(RandomFloat(kTwoPi));
        sparkle->mAngularVelocity
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.03f), GetTuningFloat(0, TUNING_KEY, 0.03f)) * kPi;
        // Growth is tied to the update length, at 0.4 to 1.0 of it per update.
        sparkle->mScaleRate = StepSeconds()
            * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.4f), GetTuningFloat(0, TUNING_KEY, 1.0f));
        sparkle->mColor = colour;
        sparkle->mAlpha = 1.0f;
        sparkle->mAlphaRate
            = -RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.04f), GetTuningFloat(0, TUNING_KEY, 0.05f));
        sparkle->mParticleFlags = 0;
        sparkle->mVelocityFactorRate = GetTuningFloat(0, TUNING_KEY, -0.0001f);
        const float speed = GetTuningFloat(0, TUNING_KEY, 0.5f) * scale;
        sparkle->mVelocity = { std::cos(angle) * speed + drift.x, std::sin(angle) * speed + drift.y };
        sparkle->SetLifetime(0);
        sparkle->mGravity = 0;
        burst.push_back(sparkle);
        // A tuned value of 0 leaves the burst without twins.
        if (GetTuningInt(0, TUNING_KEY, 1) != 0)
            burst.push_back(MakeTwin(*sparkle, image));
    }
    return burst;
}

} // namespace AppLib
