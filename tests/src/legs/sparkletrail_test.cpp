// The sparkle trail of the firefly's and the penguin's shots: how many
// sparkles an update adds, their look and colour, the glow twin, and no
// trail for a shot without a lifetime.

#include "src/legs/sparkletrail.h"

#include "limb_fixture.h"
#include "src/legs/firefly.h"
#include "src/legs/penguin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Particle;
using AppLib::Poison;

// The particle layer the trail sparkles go into; Pending reads that layer's list of new particles.
constexpr int kTrailLayer = 32;

// Turns a colour into a vector so that colours can be compared with EXPECT_EQ and printed when
// they differ.
std::vector<int> Rgba(const Color& colour)
{
    return { colour.r, colour.g, colour.b, colour.a };
}

class SparkleTrailTest : public LimbKindTest {
protected:
    // A shot of the class made by name at (300, 400), on the board, with
    // the lifetime.
    Poison* Shot(const std::string& className, float lifetime)
    {
        // Ice and Firefly are both made by name and used as Poison; the lifetime is set before the
        // shot joins the board.
        auto* shot = dynamic_cast<Poison*>(AppLib::GetObjectFactory().CreateObjectByName(className, true, false));
        shot->SetLifetime(lifetime);
        shot->SetPosXY(300, 400);
        board.AddObject(shot, true);
        return shot;
    }

    const std::vector<Particle*>& Pending() { return board.mParticleLayers[kTrailLayer].mPending; }
};

TEST_F(SparkleTrailTest, EachUpdateAddsOneOrTwoSparklesOfTheShotsColourEachWithAGlowTwin)
{
    // A default Particle's scale rate, which each twin is expected to keep.
    const float defaultShrink = Particle().mScaleRate;
    const struct {
        const char* kind;
        Color colour;
    } shots[] = { { "Ice", { 200, 200, 255, 255 } }, { "Firefly", { 255, 128, 16, 255 } } };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.kind);
        Poison* made = Shot(shot.kind, 0.4f);
        bool sawOne = false;
        bool sawTwo = false;
        // Every sparkle comes with its twin straight after it, so one update adds 2 or 4
        // particles. Over 30 updates both counts must appear, and the pairs are read at i and i +
        // 1.
        for (int update = 0; update < 30; ++update) {
            const size_t before = Pending().size();
            made->Update();
            const size_t added = Pending().size() - before;
            ASSERT_TRUE(added == 2 || added == 4) << added;
            sawOne = sawOne || added == 2;
            sawTwo = sawTwo || added == 4;
            for (size_t i = before; i < Pending().size(); i += 2) {
                Particle& sparkle = *Pending()[i];
                Particle& twin = *Pending()[i + 1];
                const Vec2 offset = { sparkle.mPos.x - made->mPos.x, sparkle.mPos.y - made->mPos.y };
                // Each sparkle starts within 20 of the shot, moving at 0.5, fully opaque and
                // additive. It fades at 0.04 to 0.05, starts at scale 0.45 to 0.55 and grows.
                EXPECT_LE(std::hypot(offset.x, offset.y), 20.0f + 1e-3f);
                EXPECT_NEAR(std::hypot(sparkle.mVelocity.x, sparkle.mVelocity.y), 0.5f, 1e-4f);
                EXPECT_TRUE(sparkle.mAdditive);
                EXPECT_EQ(Rgba(sparkle.mColor), Rgba(shot.colour));
                EXPECT_FLOAT_EQ(sparkle.mAlpha, 1.0f);
                EXPECT_GE(sparkle.mAlphaRate, -0.05f);
                EXPECT_LE(sparkle.mAlphaRate, -0.04f);
                EXPECT_GE(sparkle.GetScale().x, 0.45f);
                EXPECT_LE(sparkle.GetScale().x, 0.55f);
                EXPECT_GE(sparkle.mScaleRate, 0.004f - 1e-6f) << "it grows";
                EXPECT_LE(sparkle.mScaleRate, 0.01f + 1e-6f);
                EXPECT_FLOAT_EQ(sparkle.mVelocityFactorRate, -0.0001f);
                EXPECT_TRUE(twin.mAdditive);
                EXPECT_EQ(Rgba(twin.mColor), Rgba(shot.colour));
                // The twin has half the sparkle's scale and shares its position, velocity and
                // fade, but keeps the default scale rate.
                EXPECT_FLOAT_EQ(twin.GetScale().x, sparkle.GetScale().x * 0.5f);
                EXPECT_FLOAT_EQ(twin.mPos.x, sparkle.mPos.x);
                EXPECT_EQ(twin.mVelocity.x, sparkle.mVelocity.x);
                EXPECT_FLOAT_EQ(twin.mAlphaRate, sparkle.mAlphaRate);
                EXPECT_FLOAT_EQ(twin.mScaleRate, defaultShrink) << "the twin shrinks";
            }
        }
        EXPECT_TRUE(sawOne && sawTwo);
    }
}

TEST_F(SparkleTrailTest, AShotWithoutALifetimeLeavesNoTrail)
{
    for (const char* kind : { "Ice", "Firefly" }) {
        SCOPED_TRACE(kind);
        // With a lifetime of zero a shot adds no particles in five updates and is still alive.
        Poison* shot = Shot(kind, 0.0f);
        const size_t before = Pending().size();
        for (int update = 0; update < 5; ++update)
            shot->Update();
        EXPECT_EQ(Pending().size(), before);
        EXPECT_FALSE(shot->IsDead());
    }
}

} // namespace
