// The slime trail as the real graphics device draws it: blobs blend in the
// off-screen strip first, so two opaque blobs that overlap show one shade
// where the strip lies over the road at half opacity.

#include "src/slimetrail.h"

#include "appframework/image.h"
#include "src/particle.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/opengl_device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Particle;
using AppLib::SlimeTrail;

constexpr int kBlobSize = 8;
constexpr float kTrailY = 10.0f;

class SlimeTrailPictureTest : public OpenGlDeviceTest {
protected:
    BoardWorld world;
};

TEST_F(SlimeTrailPictureTest, TwoOverlappingOpaqueBlobsShowOneShade)
{
    // Every shape an opaque white square; the trail tints its blobs black.
    Image* square = MakeImage(kBlobSize, kBlobSize, std::vector<uint32_t>(kBlobSize * kBlobSize, 0xFFFFFFFF));
    const AnimLib::AnimFrame frame = { ImageRecord(square, 0, 0) };
    world.AddAnim("images/city/common/trail_blobs.m5k",
        MakeBakedTemplate({ frame }, { { "0", { 0, 1 } }, { "1", { 0, 1 } }, { "2", { 0, 1 } } }));
    TestBoard& board = *world.board;
    board.mCameraPos = { 0.0f, 0.0f };
    board.mShakeOffset = { 0.0f, 0.0f };

    auto* trail = new SlimeTrail();
    trail->SetPosXY(0.0f, kTrailY);
    board.AddObject(trail, true);
    // The strip on the real device, in place of the world's recording one.
    delete trail->mRenderTarget;
    trail->mRenderTarget = new Image(mDevice.get());
    ASSERT_TRUE(trail->mRenderTarget->InitRenderTarget(kWidth, 20, true));
    trail->AddBlob(10.0f, 2.0f);
    trail->AddBlob(14.0f, 2.0f);
    ASSERT_EQ(trail->mBlobs.size(), 2u);
    for (Particle* blob : trail->mBlobs) {
        blob->mAlpha = 1.0f;
        blob->SetScaleUniform(1.0f);
    }

    MakeTarget(kWidth, kHeight, 0xFFFFFFFF);
    trail->Draw(mDevice.get());

    const int row = static_cast<int>(kTrailY) + 2 + kBlobSize / 2;
    const uint32_t first = Pixel(12, row);
    const uint32_t both = Pixel(16, row);
    const uint32_t second = Pixel(20, row);
    EXPECT_LT(Red(first), 160) << std::hex << first;
    EXPECT_GT(Red(first), 96) << "half the road shows through: " << std::hex << first;
    EXPECT_TRUE(ColoursNear(both, first, 4)) << "one shade where they overlap";
    EXPECT_TRUE(ColoursNear(second, first, 4));
    EXPECT_TRUE(ColoursNear(Pixel(40, row), 0xFFFFFFFF, 2)) << "the road beside them";
    EXPECT_TRUE(ColoursNear(Pixel(12, static_cast<int>(kTrailY) - 3), 0xFFFFFFFF, 2)) << "above the strip";

    // The strip belongs to the real device, which goes first.
    board.RemoveObject(trail);
    delete trail;
}

} // namespace
