/*
 * Checks the credits submarine: its starting scale, fade, depth, speed and centred origin, its
 * growth and fade-in over updates, its movement along its heading while it draws unrotated and
 * mirrored, and that it still runs without a picture.
 */
#include "src/creditssub.h"

#include "credits_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

TEST_F(CreditsTest, ASubmarineGrowsAQuarterASecondFromItsStartAndFadesIn)
{
    CreditsSub sub;
    EXPECT_GE(sub.GetScale().x, 0.2f);
    EXPECT_LE(sub.GetScale().x, 0.25f);
    EXPECT_FLOAT_EQ(sub.mAlpha, 0.1f);
    EXPECT_EQ(sub.GetZOrder(), 20);
    EXPECT_FLOAT_EQ(sub.mSpeed, 1.5f);
    // Centred on its 40 x 20 picture.
    EXPECT_FLOAT_EQ(sub.GetOrigin().x, 20.0f);
    EXPECT_FLOAT_EQ(sub.GetOrigin().y, 10.0f);

    sub.SetScaleUniform(0.2f);
    int updates = 0;
    // A quarter a second at 0.01 s an update is 0.0025 a step, so 0.2 to 1.0 is 320 steps, with
    // float rounding making it 321; the 1000 cap ends the loop if the scale never reaches 1.
    while (sub.GetScale().x < 1.0f && updates < 1000) {
        sub.Update();
        ++updates;
    }
    EXPECT_EQ(updates, 321);
    EXPECT_FLOAT_EQ(sub.mAlpha, 1.0f);
}

TEST_F(CreditsTest, ASubmarineMovesAlongItsHeadingButDrawsUnrotated)
{
    CreditsSub sub;
    sub.SetPos({ 700.0f, 100.0f });
    sub.SetAngle(1.75f * static_cast<float>(M_PI));
    sub.mMirrored = true;
    sub.Update();
    // At 1.75π each axis moves by 1.5 × √0.5, about 1.06, with y growing.
    EXPECT_NEAR(sub.GetPos().x, 700.0f + 1.5f * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(sub.GetPos().y, 100.0f + 1.5f * std::sqrt(0.5f), 1e-3f);
    EXPECT_TRUE(sub.mMirrorX);
    EXPECT_EQ(sub.GetAngle(), 0.0f);
    world.device->ClearLog();
    sub.mAlpha = 0.5f;
    sub.Draw(world.device);
    const std::vector<DeviceCall> draws = world.device->CallsOf("DrawImageMatrixAt");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].matrix.m[1], 0.0f) << "no turn";
    // Alpha 0.5 of 255 is 127.5, which the colour's top byte holds as 127.
    EXPECT_EQ(draws[0].color >> 24, 127u);
    EXPECT_EQ(world.device->GetColor().a, 255) << "white again";
}

TEST(CreditsSubWithoutPicture, HasNoAnimAndItsOriginAtZeroInsteadOfFailing)
{
    // Without the fixture no picture is registered, so the submarine has no anim, yet Update and
    // Draw must still run.
    GameWorld world;
    CreditsSub sub;
    EXPECT_EQ(sub.GetAnim(), nullptr);
    EXPECT_EQ(sub.GetOrigin().x, 0.0f);
    EXPECT_EQ(sub.GetOrigin().y, 0.0f);
    sub.Update();
    sub.Draw(world.device);
}

} // namespace
