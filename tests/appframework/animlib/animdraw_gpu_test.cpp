/*
 * Draws a baked frame of two image records on a real OpenGL device through the basic pixel shader,
 * then reads the pixels back. The first record carries a scoped multiplying colour and the second
 * a scoped additive one. The readback shows each colour reaching only its own record. The shader
 * constants are then checked against the neutral values set before the draw.
 */
#include "appframework/animlib/anim.h"

#include "appframework/igraphicspixelshader.h"
#include "support/anim_fixtures.h"
#include "support/opengl_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TEST_FILE_SCOPE {

using AnimLib::AnimObjectRecord;

constexpr uint32_t kBlack = 0xFF000000;

class AnimDrawGpuTest : public OpenGlDeviceTest { };

TEST_F(AnimDrawGpuTest, ATwoRecordFrameDrawsWithItsMultiplyingAndAdditiveColours)
{
    // The anims' colour transform runs in the basic shader: c0 multiplies,
    // c1 is added.
    std::unique_ptr<IGraphicsPixelShader> basic(mDevice->CreatePixelShader("shaders/basic.o"));
    mDevice->SetPixelShader(basic.get());
    // c0 of ones multiplies by 1 and c1 of zeros adds nothing, so only the anim's colours change
    // the pixels, and the last check has a known value to compare against.
    const float neutral[8] = { 1, 1, 1, 1, 0, 0, 0, 0 };
    ASSERT_TRUE(mDevice->SetPixelShaderConstants(0, neutral, 8));
    Image* white = MakeImage(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
    Image* grey = MakeImage(4, 4, std::vector<uint32_t>(16, 0xFF808080));

    // White multiplied by (255, 128, 0, 255); grey plus (0, 64, 0).
    AnimObjectRecord tinted = ImageRecord(white, 2, 2);
    tinted.mFlags |= AnimLib::OBJ_MUL_COLOR_SCOPED;
    // Read from the low byte up this is r 255, g 128, b 0, a 255, so white reads back as ARGB
    // 0xFFFF8000.
    tinted.mMulColor = 0xFF0080FF;
    AnimObjectRecord brightened = ImageRecord(grey, 10, 2);
    brightened.mFlags |= AnimLib::OBJ_ADD_COLOR_SCOPED;
    // Only green gets 0x40: 0x80 + 0x40 gives 0xC0, hence 0xFF80C080.
    brightened.mAddColor = 0x00004000;
    auto anim = MakeBakedTemplate({ { tinted, brightened } });

    // The images cover columns 2 to 5 and 10 to 13 of rows 2 to 5, so column 8 and row 7 stay
    // black.
    MakeTarget(16, 8, kBlack);
    mDevice->SetColorARGB(0xFFFFFFFF);
    const Matrix3 identity;
    anim->Draw(mDevice.get(), &identity);

    EXPECT_TRUE(ColoursNear(Pixel(3, 3), 0xFFFF8000, 1));
    EXPECT_TRUE(ColoursNear(Pixel(4, 4), 0xFFFF8000, 1));
    EXPECT_TRUE(ColoursNear(Pixel(11, 3), 0xFF80C080, 1)) << "the multiplying colour was restored";
    EXPECT_TRUE(ColoursNear(Pixel(12, 4), 0xFF80C080, 1));
    EXPECT_EQ(Pixel(8, 3), kBlack);
    EXPECT_EQ(Pixel(3, 7), kBlack);
    float after[8] = {};
    ASSERT_TRUE(mDevice->GetPixelShaderConstant(0, after, 8));
    EXPECT_EQ(std::vector<float>(after, after + 8), std::vector<float>(neutral, neutral + 8));
    mDevice->SetPixelShader(nullptr);
}

} // namespace
