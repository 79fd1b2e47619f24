// Particles: their defaults, the four ways to make one, one step of motion,
// swirl, opacity, scale, lifetime and braking, and drawing.

#include "src/particle.h"

#include "appframework/image.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"
#include "support/image_fixtures.h"
#include "support/recording_graphics_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::Anim;
using AppLib::Particle;

// A quarter turn in radians, used as a swirl angle, a swirl turn rate and an angle offset in the
// cases below.
constexpr float kHalfPi = static_cast<float>(M_PI / 2);
// The path carries no extension: ParticleContent stores the file under this name plus ".png", and
// the image-made particle asks for it by the bare name.
constexpr const char* kDotImage = "images/test/dot";

// The default world content plus a blank 6 by 4 PNG at the dot path, so an image-made particle's
// anim size can be checked as (6, 4).
std::map<std::string, std::string> ParticleContent()
{
    auto content = GameWorld::DefaultContent();
    content[std::string(kDotImage) + ".png"] = BlankPng(6, 4);
    return content;
}

class ParticleTest : public ::testing::Test {
protected:
    ParticleTest()
    {
        // Eight white pixels fill the 4 by 2 image exactly; every anim built by NewShowingAnim
        // draws this image.
        const std::vector<uint32_t> pixels(8, 0xFFFFFFFF);
        image.SetBits(pixels.data(), 4, 2, false);
    }

    // A new copy of a baked anim whose frames each show the image, played
    // from its first frame (looping when asked).
    Anim* NewShowingAnim(int frames, bool loop = false)
    {
        // The counter gives each call its own anim name, so a loop that makes one anim per case
        // never reuses a registered name.
        const std::string name = "test/showing" + std::to_string(++mAnims);
        world.AddAnim(name,
            MakeBakedTemplate(
                std::vector<AnimLib::AnimFrame>(static_cast<size_t>(frames), { ImageRecord(&image, 0, 0) })));
        Anim* anim = AnimLib::GetAnim(name);
        // Starting the anim looping lets the anim-bound test show that the particle turns looping
        // off when it binds.
        anim->GotoFrame(0, loop);
        return anim;
    }
    // The updates run until the particle is dead, the first being 1; 0 when
    // it lives through them all.
    static int UpdateUntilDead(Particle& particle, int updates)
    {
        // Counting starts at 1 so that 0 can mean the particle survived; a particle that dies on
        // its third update gives 3.
        for (int i = 1; i <= updates; ++i) {
            particle.Update();
            if (particle.IsDead())
                return i;
        }
        return 0;
    }
    static void Run(Particle& particle, int updates)
    {
        for (int i = 0; i < updates; ++i)
            particle.Update();
    }
    std::vector<DeviceCall> ImageDraws() const { return device.CallsOf("DrawImageMatrixAt"); }
    // Draw is expected to leave the device colour at opaque white, so all four channels must be
    // 255.
    bool DeviceIsWhite()
    {
        const Color color = device.GetColor();
        return color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    }

    // Members are built in declaration order: the world first, so its content and anims exist, and
    // the image after the device whose pointer it takes.
    GameWorld world { ParticleContent() };
    RecordingGraphicsDevice device;
    Image image { &device };

private:
    // Feeds the unique anim names in NewShowingAnim.
    int mAnims = 0;
};

// ---------------------------------------------------------------------------
// Making and resetting

TEST_F(ParticleTest, ResetGivesTheDefaultsOfAParticleThatFadesAndShrinksInASecond)
{
    Particle particle;
    // Every field below is given a value other than its default, so each reset is visible; the
    // zeroed fields are summed below, each group in one expectation.
    particle.mVelocity = { 1, 2 };
    particle.mSwirlSpeed = particle.mSwirlAngle = particle.mSwirlSpeedRate = particle.mSwirlTurnRate = 1;
    particle.mGravity = particle.mAngularVelocity = particle.mAngleOffset = particle.mAngleOffsetRate = 1;
    particle.mAlpha = particle.mAlphaRate = particle.mMaxAlpha = particle.mScaleRate = 2;
    particle.mColor = Color(1, 2, 3, 4);
    particle.mAdditive = true;
    particle.mVelocityFactor = particle.mVelocityFactorRate = particle.mDelay = 3;
    particle.mParticleFlags = Particle::FLAG_BOUNCE_ALPHA;
    particle.SetLifetime(9);
    particle.SetPosXY(5, 6);
    particle.SetAngle(1);
    particle.SetScaleXY(3, 4);
    particle.SetMaxScaleXY(5, 5);
    particle.mDead = true;
    particle.SetCollidable(true);
    particle.SetMass(4);

    particle.Reset();
    EXPECT_EQ(particle.mVelocity.x, 0.0f);
    EXPECT_EQ(particle.mVelocity.y, 0.0f);
    EXPECT_EQ(
        particle.mSwirlSpeed + particle.mSwirlAngle + particle.mSwirlSpeedRate + particle.mSwirlTurnRate,
        0.0f);
    EXPECT_EQ(
        particle.mGravity + particle.mAngularVelocity + particle.mAngleOffset + particle.mAngleOffsetRate,
        0.0f);
    // Opacity and scale both start at 1 and fall by 0.01 per update, so a fresh particle fades and
    // shrinks in about 100 updates, one second.
    EXPECT_EQ(particle.mAlpha, 1.0f);
    EXPECT_EQ(particle.mAlphaRate, -0.01f) << "minus the update interval";
    EXPECT_EQ(particle.mMaxAlpha, 1.0f);
    EXPECT_EQ(particle.mScaleRate, -0.01f);
    EXPECT_EQ(particle.GetLifetime(), 5.0f);
    EXPECT_EQ(particle.mColor.ToInt(), 0xFFFFFFFFu);
    EXPECT_FALSE(particle.mAdditive);
    EXPECT_EQ(particle.mVelocityFactor, 1.0f);
    EXPECT_EQ(particle.mVelocityFactorRate, 0.0f);
    EXPECT_EQ(particle.mDelay, 0.0f);
    EXPECT_EQ(particle.mParticleFlags, 0u);
    EXPECT_EQ(particle.mPos.x + particle.mPos.y, 0.0f);
    EXPECT_EQ(particle.GetAngle(), 0.0f);
    EXPECT_EQ(particle.GetScale().x, 1.0f);
    EXPECT_EQ(particle.GetScale().y, 1.0f);
    // A maximum of 0 on an axis leaves that axis uncapped, as the growth test shows for y.
    EXPECT_EQ(particle.mMaxScale.x + particle.mMaxScale.y, 0.0f) << "no cap";
    EXPECT_FALSE(particle.IsDead());
    EXPECT_FALSE(particle.mCollidable);
    EXPECT_EQ(particle.GetMass(), 0.0f);
}

TEST_F(ParticleTest, MadeOfAnImageOrANameTheParticleShowsIt)
{
    // An image-made particle wraps the image in an image-kind anim whose size is the PNG's 6 by 4.
    Particle ofImage(world.app->GetImageIfPresent(kDotImage));
    ASSERT_NE(ofImage.GetAnim(), nullptr);
    EXPECT_EQ(ofImage.GetAnim()->mKind, AnimLib::ANIM_KIND_IMAGE);
    EXPECT_EQ(ofImage.GetAnimSize(), std::make_pair(6, 4));

    world.AddAnim("test/named", MakeBakedTemplate({ { ImageRecord(&image, 0, 0) } }));
    Particle ofName(std::string("test/named"));
    ASSERT_NE(ofName.GetAnim(), nullptr);
    EXPECT_EQ(ofName.GetAnim()->mListener, &ofName) << "bound by name, as any object";
    // No world messages means neither way of making a particle reported anything.
    EXPECT_TRUE(world.Messages().empty());
}

TEST_F(ParticleTest, MadeOfAnAnimTheParticleListensPlaysItOnceAndDiesAtItsEnd)
{
    Anim* anim = NewShowingAnim(3, true);
    Particle particle(anim);
    EXPECT_EQ(particle.GetAnim(), anim);
    EXPECT_EQ(anim->mListener, &particle);
    // The anim was started looping, yet binding it to the particle turns looping off, so it plays
    // once.
    EXPECT_FALSE(anim->IsLooping());
    EXPECT_FALSE(anim->IsStopped()) << "binding does not leave it standing";

    // Zero rates and a lifetime of 0 take away every other cause of death, leaving the end of the
    // anim as the only one.
    particle.mAlphaRate = particle.mScaleRate = 0;
    particle.SetLifetime(0);
    // Three frames at 60 frames a second, 0.6 of a frame per update; the
    // float sum of five steps falls just short of the end.
    EXPECT_EQ(UpdateUntilDead(particle, 20), 6);
    // The particle dies when the anim ends and leaves it stopped.
    EXPECT_TRUE(anim->IsStopped());
}

TEST_F(ParticleTest, WhatMakesNoAnimLeavesAParticleWithoutOne)
{
    // Each case builds its particle on the heap through a factory and deletes it at the end of the
    // loop body.
    const struct {
        const char* name;
        std::function<Particle*()> make;
    } cases[] = {
        { "an anim name that is unknown", [] { return new Particle(AnimLib::GetAnim("test/missing")); } },
        { "an empty image handle", [] { return new Particle(ImageRef()); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Particle* particle = c.make();
        EXPECT_EQ(particle->GetAnim(), nullptr);
        // A velocity of 1 shows that a particle without an anim still moves on update.
        particle->mVelocity = { 1, 0 };
        particle->Update();
        EXPECT_EQ(particle->mPos.x, 1.0f) << "it moves as any particle";
        particle->Draw(&device);
        // Without an anim, Draw issues no image draw at all.
        EXPECT_TRUE(ImageDraws().empty());
        delete particle;
    }
}

// ---------------------------------------------------------------------------
// Living and dying

TEST_F(ParticleTest, TheRuleThatEndsAParticle)
{
    // Each case sets up a fresh default particle and expects the number of the update on which it
    // dies. A lifetime of 0.25 s is 25 updates of 0.01 s, and a lifetime of 0 only removes the
    // time limit, so fading still ends the particle at 101.
    const struct {
        const char* name;
        std::function<void(Particle&)> setUp;
        int diesOn; // 0: lives through 1000 updates
    } cases[] = {
        // The float sums leave a little opacity and width after 100 steps.
        { "as made: faded and shrunk", [](Particle&) {}, 101 },
        { "a lifetime of 0.25 s", [](Particle& p) { p.SetLifetime(0.25f); }, 25 },
        { "a lifetime of 0 is no limit: it still fades", [](Particle& p) { p.SetLifetime(0); }, 101 },
        { "bouncing opacity: up in 20, down in 20",
            [](Particle& p) {
                // Opacity climbs 0.05 a step from 0 to its ceiling of 1 in 20 updates, turns, and
                // falls back to 0 in 20 more, so it dies on update 40.
                p.mAlpha = 0;
                p.mAlphaRate = 0.05f;
                p.mParticleFlags = Particle::FLAG_BOUNCE_ALPHA;
                p.mScaleRate = 0;
            },
            40 },
        { "kept at zero opacity",
            [](Particle& p) {
                // The default fall in opacity reaches zero but the flag keeps the particle alive;
                // with no shrinking and no lifetime nothing else can end it.
                p.mParticleFlags = Particle::FLAG_KEEP_AT_ZERO_ALPHA;
                p.mScaleRate = 0;
                p.SetLifetime(0);
            },
            0 },
        { "shrinking in width",
            [](Particle& p) {
                // Width goes 1, 0.75, 0.5, 0.25, 0, so the particle dies on update 4.
                p.mAlphaRate = 0;
                p.mScaleRate = -0.25f;
            },
            4 },
        { "no height: only the width decides",
            [](Particle& p) {
                // A height of 0 does not kill a particle whose width is still 1.
                p.mAlphaRate = p.mScaleRate = 0;
                p.SetLifetime(0);
                p.SetScaleXY(1, 0);
            },
            0 },
    };
    // A new particle for each case, so no state carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Particle particle;
        c.setUp(particle);
        EXPECT_EQ(UpdateUntilDead(particle, 1000), c.diesOn);
    }
}

TEST_F(ParticleTest, OpacityStopsAtItsCeilingAndBouncesOnlyWhenRisingWithTheFlag)
{
    Particle bouncing;
    bouncing.mAlpha = 0;
    bouncing.mAlphaRate = 0.05f;
    bouncing.mParticleFlags = Particle::FLAG_BOUNCE_ALPHA;
    // After 19 steps of 0.05 from 0 the float sum is still below 1; the 20th step reaches the
    // ceiling.
    Run(bouncing, 19);
    EXPECT_LT(bouncing.mAlpha, 1.0f);
    bouncing.Update();
    EXPECT_EQ(bouncing.mAlpha, 1.0f) << "capped on update 20";
    EXPECT_EQ(bouncing.mAlphaRate, -0.05f);

    Particle rising;
    // The default opacity is already 1, so each rising step is clamped straight back to the
    // ceiling.
    rising.mAlphaRate = 0.05f;
    Run(rising, 3);
    EXPECT_EQ(rising.mAlpha, 1.0f);
    EXPECT_EQ(rising.mAlphaRate, 0.05f) << "without the flag it stays at the ceiling";

    Particle overfull;
    // 1.5 minus 0.005 is still above the ceiling of 1, so it is clamped to 1, but the rate is only
    // turned when it is rising.
    overfull.mAlpha = 1.5f;
    overfull.mAlphaRate = -0.005f;
    overfull.mParticleFlags = Particle::FLAG_BOUNCE_ALPHA;
    overfull.Update();
    EXPECT_EQ(overfull.mAlpha, 1.0f);
    EXPECT_EQ(overfull.mAlphaRate, -0.005f) << "a falling rate is never turned";

    Particle keptAtZero;
    keptAtZero.mParticleFlags = Particle::FLAG_KEEP_AT_ZERO_ALPHA;
    // 1 falls to 0.7, 0.4 and 0.1, then is held at 0 for the last two steps instead of ending the
    // particle.
    keptAtZero.mAlphaRate = -0.3f;
    Run(keptAtZero, 5);
    EXPECT_EQ(keptAtZero.mAlpha, 0.0f);
    EXPECT_FALSE(keptAtZero.IsDead());
}

TEST_F(ParticleTest, GrowthIsCappedPerAxisWhereAMaximumIsSet)
{
    Particle particle;
    // X goes 1 to 1.5 and is capped at 1.2; y, with a maximum of 0, grows freely to 1.5 and then
    // 2.0.
    particle.mScaleRate = 0.5f;
    particle.SetMaxScaleXY(1.2f, 0);
    particle.Update();
    EXPECT_EQ(particle.GetScale().x, 1.2f);
    EXPECT_EQ(particle.GetScale().y, 1.5f);
    particle.Update();
    EXPECT_EQ(particle.GetScale().x, 1.2f);
    EXPECT_EQ(particle.GetScale().y, 2.0f);
}

// ---------------------------------------------------------------------------
// Motion

TEST_F(ParticleTest, AStepMovesByTheVelocityBeforeGravityAndTurns)
{
    // Each step moves by the current velocity before gravity adds 1 to its y: (2, 0) takes it to
    // (12, 20), (2, 1) to (14, 21), and (2, 2) to (16, 23).
    Particle particle;
    particle.SetPosXY(10, 20);
    particle.mVelocity = { 2, 0 };
    particle.mGravity = 1;
    particle.mAngularVelocity = 0.5f;
    particle.mAngleOffsetRate = 0.25f;
    const float expected[][2] = { { 12, 20 }, { 14, 21 }, { 16, 23 } };
    for (const auto& position : expected) {
        particle.Update();
        EXPECT_EQ(particle.mPos.x, position[0]);
        EXPECT_EQ(particle.mPos.y, position[1]);
    }
    // The heading gains 0.5 per step, 1.5 after three; the offset gains 0.25 per step, 0.75, and
    // GetAngle adds the two.
    EXPECT_EQ(particle.mAngle, 1.5f);
    EXPECT_EQ(particle.GetAngle(), 2.25f) << "the heading plus the offset";
}

TEST_F(ParticleTest, BrakingCompoundsEachStep)
{
    const struct {
        const char* name;
        float rate;
        float x[3];
    } cases[] = {
        { "a rate of -0.1", -0.1f, { 10, 19, 26.29f } },
        { "a rate below -1 stops it at once", -1.5f, { 10, 10, 10 } },
        { "a rate of 0 is no braking", 0, { 10, 20, 30 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Particle particle;
        particle.mVelocity = { 10, 0 };
        particle.mVelocityFactorRate = c.rate;
        for (float x : c.x) {
            particle.Update();
            EXPECT_FLOAT_EQ(particle.mPos.x, x);
        }
    }
}

TEST_F(ParticleTest, TheSwirlRunsOnlyWhileItsSpeedChanges)
{
    const struct {
        const char* name;
        float speed, angle, speedRate, turnRate;
        Vec2 after3;
        float speedAfter3, rateAfter3;
    } cases[] = {
        { "speed 2 with rate 0 stays put", 2, 0, 0, 0, { 0, 0 }, 2, 0 },
        { "gathering speed along angle 0", 0, 0, 1, 0, { 6, 0 }, 3, 1 },
        { "turned a quarter: y grows", 0, kHalfPi, 1, 0, { 0, 6 }, 3, 1 },
        { "turning as it goes", 1, 0, 1, kHalfPi, { -3, -2 }, 4, 1 },
        { "running out: the swirl is over", 1, 0, -1, 0, { 0, 0 }, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Particle particle;
        particle.mSwirlSpeed = c.speed;
        particle.mSwirlAngle = c.angle;
        particle.mSwirlSpeedRate = c.speedRate;
        particle.mSwirlTurnRate = c.turnRate;
        Run(particle, 3);
        EXPECT_NEAR(particle.mPos.x, c.after3.x, 1e-5f);
        EXPECT_NEAR(particle.mPos.y, c.after3.y, 1e-5f);
        EXPECT_EQ(particle.mSwirlSpeed, c.speedAfter3);
        EXPECT_EQ(particle.mSwirlSpeedRate, c.rateAfter3);
    }
}

TEST_F(ParticleTest, ADelayedParticleStandsAndHidesWhileItsAnimRuns)
{
    Anim* anim = NewShowingAnim(100);
    Particle particle(anim);
    // A quarter second is 25 updates of 0.01 s, during which the particle neither moves nor draws.
    particle.mDelay = 0.25f;
    particle.mVelocity = { 1, 0 };

    Run(particle, 24);
    // 24 updates at 0.6 of a frame each reach 14.4, shown as frame 14, so the anim keeps running
    // through the delay.
    EXPECT_EQ(anim->GetFrame(), 14) << "0.6 of a frame per update";
    // A colour and mode are set first so it shows that a delayed draw leaves both as it found
    // them.
    device.SetColorRGBA(1, 2, 3, 4);
    device.SetDrawMode(1);
    particle.Draw(&device);
    particle.DrawAt(&device, nullptr);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(device.GetColor().ToInt(), Color(1, 2, 3, 4).ToInt()) << "not even the colour or mode set";
    EXPECT_EQ(device.GetDrawMode(), 1);

    particle.Update();
    // The update that ends the delay does not yet move the particle.
    EXPECT_EQ(particle.mPos.x, 0.0f);
    particle.Draw(&device);
    EXPECT_EQ(ImageDraws().size(), 1u) << "the delay ran out on update 25";

    particle.Update();
    EXPECT_EQ(particle.mPos.x, 1.0f) << "the first move is on update 26";
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(ParticleTest, DrawnInItsColourWithItsOpacityAndModeThenWhite)
{
    const struct {
        const char* name;
        float alpha;
        bool additive;
        // The drawn alpha is opacity times 255, cut to a whole number and capped at 255: 0.5 gives
        // 127, 0.999 gives 254, and 1.5 gives 255.
        int drawnAlpha;
    } cases[] = {
        { "half", 0.5f, true, 127 },
        { "all but", 0.999f, false, 254 },
        { "more than full", 1.5f, true, 255 },
        { "none", 0, false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Particle particle(NewShowingAnim(1));
        particle.SetPosXY(30, 40);
        particle.mAlpha = c.alpha;
        particle.mAdditive = c.additive;
        particle.mColor = Color(10, 20, 30, 40);
        // The log is cleared so that each case sees only its own draw.
        device.ClearLog();
        particle.Draw(&device);

        const std::vector<DeviceCall> draws = ImageDraws();
        ASSERT_EQ(draws.size(), 1u);
        // The particle's own colour supplies red, green and blue, and its opacity replaces the
        // colour's alpha of 40.
        const Color drawn(draws[0].color);
        EXPECT_EQ(drawn.r, 10);
        EXPECT_EQ(drawn.g, 20);
        EXPECT_EQ(drawn.b, 30);
        EXPECT_EQ(drawn.a, c.drawnAlpha);
        EXPECT_EQ(draws[0].drawMode, c.additive ? 1 : 0);
        // Matrix entries 2 and 5 hold the translation, here the particle's position.
        EXPECT_EQ(draws[0].matrix.m[2], 30.0f) << "at its world position";
        EXPECT_EQ(draws[0].matrix.m[5], 40.0f);
        EXPECT_TRUE(DeviceIsWhite());
        EXPECT_EQ(device.GetDrawMode(), c.additive ? 1 : 0) << "the mode is left for the layer to restore";
    }
}

TEST_F(ParticleTest, DrawnThroughAMatrixAndTurnedByHeadingAndOffset)
{
    Particle particle(NewShowingAnim(1));
    particle.mAngleOffset = kHalfPi;
    particle.mAlpha = 0.5f;
    // With no particle position, the draw is placed by the given matrix alone.
    const Matrix3 at = Translation(7, 8);
    particle.DrawAt(&device, &at);

    const std::vector<DeviceCall> draws = ImageDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(Color(draws[0].color).a, 127);
    EXPECT_EQ(draws[0].matrix.m[2], 7.0f);
    // A quarter-turn offset with a heading of 0 makes the cosine term near 0.
    EXPECT_NEAR(draws[0].matrix.m[0], 0.0f, 1e-6f) << "a quarter turn";
    EXPECT_TRUE(DeviceIsWhite());
}

} // namespace
