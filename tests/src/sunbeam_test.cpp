// Sunbeams: their place in their range (brightness and lean), the narrow
// range, drifting out, the flicker and the additive drawing by depth (a
// black beam not at all), band by band without the picture's transparent
// corners.

#include "src/sunbeam.h"

#include "src/gameapp.h"
#include "support/game_world.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace TEST_FILE_SCOPE {

using AppLib::Sunbeam;

constexpr float kPi = static_cast<float>(M_PI);

// A shaft 12 pixels wide at its top narrowing to its middle third at its
// bottom, 64 rows high, on wholly transparent corners.
std::string ShaftPng()
{
    PngFixture fixture;
    fixture.width = 12;
    fixture.height = 64;
    std::vector<uint16_t> samples;
    for (int y = 0; y < 64; ++y) {
        const int inset = y / 16;
        for (int x = 0; x < 12; ++x) {
            const bool lit = x >= inset && x < 12 - inset;
            samples.insert(samples.end(), { 255, 255, 200, static_cast<uint16_t>(lit ? 200 : 0) });
        }
    }
    fixture.rows = PackRows(samples, 12 * 4, 8);
    return EncodePng(fixture);
}

class SunbeamTest : public ::testing::Test {
protected:
    ImageRef Picture() { return world.app->GetImageIfPresent("images/test/beam"); }
    ImageRef Shaft() { return world.app->GetImageIfPresent("images/test/shaft"); }

    GameWorld world { { { "properties/levels.xml", "<script name=\"normal\" />\n" },
        { "images/test/beam.png", BlankPng(8, 64) }, { "images/test/shaft.png", ShaftPng() } } };
};

TEST_F(SunbeamTest, ABeamStartsDarkAtARandomDepthThatPlacesItsLayer)
{
    for (int i = 0; i < 20; ++i) {
        Sunbeam beam(Picture());
        ASSERT_NE(beam.GetAnim(), nullptr);
        EXPECT_EQ(beam.mAlpha, 0.0f);
        EXPECT_EQ(beam.mTargetOpacity, 0.0f);
        EXPECT_EQ(beam.mIntensity, 0.0f);
        EXPECT_EQ(beam.GetLifetime(), 0.0f);
        EXPECT_EQ(beam.mScaleRate, 0.0f);
        EXPECT_GE(beam.mDepth, 0.0f);
        EXPECT_LE(beam.mDepth, 1.0f);
        EXPECT_EQ(beam.GetZOrder(), static_cast<int>(5.0f * (beam.mDepth - 1.0f)));
    }
}

TEST_F(SunbeamTest, TheBeamIsBrightestAtItsRangesBrightPointAndLeansByItsPlace)
{
    const struct {
        float x;
        float intensity;
        float angle;
    } cases[] = {
        { 650.0f, 1.0f, -0.15f * kPi },
        { 150.0f, 0.0f, -0.4f * kPi },
        { 1150.0f, 0.0f, 0.1f * kPi },
        { 400.0f, 0.5f, -0.275f * kPi },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.x);
        Sunbeam beam(Picture());
        beam.mLeftX = 0;
        beam.mRightX = 1000;
        beam.SetPosXY(test.x, 100);
        beam.Update();
        EXPECT_FLOAT_EQ(beam.mIntensity, test.intensity);
        EXPECT_NEAR(beam.mAngle, test.angle, 1e-5f);
        EXPECT_FALSE(beam.IsDead());
    }
}

TEST_F(SunbeamTest, ARangeNarrowerThanTwoPixelsLeavesTheBeamDark)
{
    Sunbeam beam(Picture());
    beam.mLeftX = 100;
    beam.mRightX = 101;
    beam.SetPosXY(100, 0);
    beam.mAlphaRate = 0.5f;
    beam.Update();
    EXPECT_EQ(beam.mIntensity, 0.0f);
    EXPECT_TRUE(std::isfinite(beam.mAngle));
}

TEST_F(SunbeamTest, ABeamThatDriftsLeftOfItsRangeDies)
{
    Sunbeam beam(Picture());
    beam.mLeftX = 100;
    beam.mRightX = 900;
    beam.SetPosXY(100.5f, 0);
    beam.mVelocity.x = -1.0f;
    beam.Update();
    EXPECT_TRUE(beam.IsDead());
}

TEST_F(SunbeamTest, TheOpacityFlickersTowardsNewTargets)
{
    Sunbeam beam(Picture());
    beam.mLeftX = 0;
    beam.mRightX = 1000;
    beam.mAlphaRate = 0;
    beam.mAlpha = 0.5f;
    beam.mTargetOpacity = 0.56f;
    for (int i = 0; i < 3; ++i)
        beam.Update();
    EXPECT_FLOAT_EQ(beam.mAlpha, 0.545f);
    beam.Update();
    EXPECT_FLOAT_EQ(beam.mAlpha, 0.56f);
    EXPECT_GE(beam.mTargetOpacity, 0.1f) << "a new target below the old one";
    EXPECT_LE(beam.mTargetOpacity, 0.56f);
}

TEST_F(SunbeamTest, ABeamIsDrawnAdditivelyInGreyByDepthOpacityAndIntensity)
{
    // A beam that would add black (no depth, or too faint for one step of
    // grey) is not drawn at all; the device is left as a drawn beam leaves
    // it.
    struct Case {
        float depth;
        float opacity;
        int grey;
    };
    for (const Case& c : { Case { 0.0f, 0.5f, 0 }, Case { 0.5f, 0.5f, 63 }, Case { 1.0f, 0.5f, 127 },
             Case { 1.0f, 0.003f, 0 }, Case { 1.0f, 0.004f, 1 } }) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.opacity);
        Sunbeam beam(Picture());
        beam.mDepth = c.depth;
        beam.mAlpha = c.opacity;
        beam.mIntensity = 1.0f;
        world.device->SetDrawMode(1);
        world.device->ClearLog();
        beam.Draw(world.device);
        if (c.grey == 0) {
            EXPECT_TRUE(world.device->draws.empty());
        } else {
            ASSERT_EQ(world.device->draws.size(), 1u);
            EXPECT_EQ(world.device->draws[0].color, Color(c.grey, c.grey, c.grey, 255).ToInt());
            EXPECT_EQ(world.device->draws[0].drawMode, 1);
        }
        EXPECT_EQ(world.device->GetDrawMode(), 0);
        EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);
    }
}

TEST_F(SunbeamTest, AShaftIsDrawnBandByBandWithoutItsTransparentCornersThroughTheTransformOfAWholeDraw)
{
    Sunbeam beam(Shaft());
    beam.mDepth = 1.0f;
    beam.mAlpha = 1.0f;
    beam.mIntensity = 1.0f;
    beam.SetPosXY(300, 0);
    beam.SetScaleXY(0.4f, 2.0f);
    beam.mAngle = -0.3f;
    world.device->ClearLog();
    beam.Draw(world.device);
    const std::vector<DeviceCall> bands = world.device->CallsOf("DrawImageMatrix");

    // The same beam, shaken by less than a pixel, is drawn whole as before.
    beam.mShakeOffset = { 0.25f, 0 };
    world.device->ClearLog();
    beam.Draw(world.device);
    const std::vector<DeviceCall> whole = world.device->CallsOf("DrawImageMatrixAt");
    ASSERT_EQ(whole.size(), 1u);

    // Rows 0-15 lit across, then one column less on each side every 16
    // rows; each band of 8 rows reads a row beyond it and a column of
    // margin, and bands of the same columns join.
    const Rect expected[] = { Rect(0, 0, 12, 40), Rect(1, 40, 10, 16), Rect(2, 56, 8, 8) };
    ASSERT_EQ(bands.size(), std::size(expected));
    for (size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bands[i].image, whole[0].image);
        EXPECT_EQ(bands[i].source.x, expected[i].x);
        EXPECT_EQ(bands[i].source.y, expected[i].y);
        EXPECT_EQ(bands[i].source.width, expected[i].width);
        EXPECT_EQ(bands[i].source.height, expected[i].height);
        EXPECT_EQ(bands[i].x, expected[i].x);
        EXPECT_EQ(bands[i].y, expected[i].y);
        for (int m = 0; m < 9; ++m)
            EXPECT_EQ(bands[i].matrix.m[m], whole[0].matrix.m[m]) << m;
        EXPECT_EQ(bands[i].color, whole[0].color);
        EXPECT_EQ(bands[i].drawMode, 1);
    }
}

} // namespace
