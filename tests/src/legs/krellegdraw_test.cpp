// How a limb is drawn: its back and front parts in the head's two passes,
// the pass order of the ring, and the pulsing glow of a selected limb with
// what it leaves of the device as it found it.

#include "src/legs/krelleg.h"

#include "src/gameapp.h"
#include "src/krelhead.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Krelleg;

class LimbDrawingTest : public GameWorldTest {
protected:
    LimbDrawingTest()
    {
        // One white buffer serves both pictures: the back one reads it as 4 by 4 and the front one
        // as 8 by 8, so their widths tell them apart in the log.
        const std::vector<uint32_t> pixels(64 * 64, 0xFFFFFFFF);
        back.SetBits(pixels.data(), 4, 4, false);
        front.SetBits(pixels.data(), 8, 8, false);
    }

    // A limb whose anim draws the back picture, the "separator" marker
    // when asked, and the front picture.
    Krelleg* MakeLimb(bool separator)
    {
        // When the separator marker is present, it splits the frame into the part drawn before it
        // and the part drawn after it.
        AnimLib::AnimFrame frame = { ImageRecord(&back, 0, 0) };
        if (separator)
            frame.push_back(MarkerRecord("separator", 0, 0));
        frame.push_back(ImageRecord(&front, 0, 0));
        // A counter gives each limb a fresh anim name, so every MakeLimb call registers its own
        // template.
        const std::string name = "test/limbdraw" + std::to_string(++anims);
        auto animTemplate = MakeBakedTemplate({ frame });
        animTemplate->mRect = Rect(0, 0, 20, 10);
        world.AddAnim(name, std::move(animTemplate));
        auto* limb = new Krelleg();
        limb->SetAnimByName(name);
        // The fixture keeps the limbs, so they are deleted when it ends.
        owned.push_back(std::unique_ptr<Krelleg>(limb));
        return limb;
    }
    // The sizes of the pictures drawn, in order: 4 the back one, 8 the
    // front one (render targets give their own widths).
    std::vector<int> DrawnWidths() const
    {
        std::vector<int> widths;
        for (const DeviceCall& call : world.device->CallsOf("DrawImageMatrixAt"))
            widths.push_back(call.image ? call.image->GetWidth() : -1);
        return widths;
    }

    Image back { world.device };
    Image front { world.device };
    int anims = 0;
    std::vector<std::unique_ptr<Krelleg>> owned;
};

TEST_F(LimbDrawingTest, TheBackPartIsDrawnInTheFirstPassAndTheFrontInTheSecond)
{
    const struct {
        const char* name;
        bool separator;
        bool hidden;
        bool secondPass;
        std::vector<int> widths;
    } cases[] = {
        { "first pass", true, false, false, { 4 } },
        { "second pass", true, false, true, { 8 } },
        { "no separator, first pass", false, false, false, { 4, 8 } },
        { "no separator, second pass", false, false, true, {} },
        { "hidden", true, true, false, {} },
    };
    const Matrix3 identity;
    for (const auto& c : cases) {
        Krelleg* limb = MakeLimb(c.separator);
        limb->mHidden = c.hidden;
        world.device->ClearLog();
        // With a separator, the first pass draws the back picture and the second pass the front
        // one; without a separator, the whole frame goes to the first pass and the second draws
        // nothing; a hidden limb draws nothing at all.
        limb->DrawLimb(world.device, &identity, c.secondPass);
        EXPECT_EQ(DrawnWidths(), c.widths) << c.name;
    }
}

TEST_F(LimbDrawingTest, OutsideTheHeadsPassesALimbIsDrawnWhole)
{
    Krelleg* limb = MakeLimb(true);
    const Matrix3 identity;
    // Even after a second-pass draw, DrawAt still draws the whole limb, back then front.
    limb->DrawLimb(world.device, &identity, true);
    world.device->ClearLog();
    limb->DrawAt(world.device, &identity);
    EXPECT_EQ(DrawnWidths(), (std::vector<int> { 4, 8 }));
}

TEST_F(LimbDrawingTest, TheRingIsDrawnEvenSlotsFirst)
{
    std::vector<int> order;
    class NotingLimb : public Krelleg {
    public:
        explicit NotingLimb(std::vector<int>* log)
            : mOrder(log)
        {
        }
        void DrawLimb(IGraphicsDevice* /*device*/, const Matrix3* /*transform*/, bool /*secondPass*/) override
        {
            // Records only the slot, so the log shows nothing but the order in which the head
            // calls its limbs.
            mOrder->push_back(mSlotIndex);
        }
        std::vector<int>* mOrder;
    };
    AppLib::Krelhead head;
    for (int slot = 0; slot < 5; ++slot) {
        auto* limb = new NotingLimb(&order);
        limb->mSlotIndex = slot;
        head.AddChild(limb);
        head.mLimbs.push_back(limb);
    }
    const Matrix3 identity;
    // With five slots, the head draws 0, 2 and 4, then 1 and 3.
    head.DrawLimbs(world.device, &identity, false);
    EXPECT_EQ(order, (std::vector<int> { 0, 2, 4, 1, 3 }));
}

TEST_F(LimbDrawingTest, ASelectedLimbGlowsYellowPulsingOnceEveryHundredUpdates)
{
    const struct {
        int ticks;
        int alpha;
    } cases[] = { { 0, 0 }, { 25, 180 }, { 50, 255 }, { 100, 0 }, { 150, 255 } };
    const Matrix3 identity;
    for (const auto& c : cases) {
        Krelleg* limb = MakeLimb(true);
        limb->SetSelected(true);
        limb->mLimbUpdateTicks = c.ticks;
        world.device->ClearLog();
        limb->DrawLimb(world.device, &identity, false);
        const std::vector<DeviceCall> draws = world.device->CallsOf("DrawImageMatrixAt");
        // The silhouette's back part, the halo, then the limb's back part.
        ASSERT_EQ(draws.size(), 3u) << c.ticks;
        EXPECT_EQ(draws[1].image->GetName(), "shared render target");
        // The alpha sits in the top byte, above the yellow 0xFFFF00.
        EXPECT_EQ(draws[1].color, (static_cast<uint32_t>(c.alpha) << 24) | 0xFFFF00u) << c.ticks;
        EXPECT_EQ(draws[2].image, &back) << "the limb itself after its halo";
    }
}

TEST_F(LimbDrawingTest, TheGlowFeedsTheShadersAndLeavesTheDeviceAsItFoundIt)
{
    RecordingGraphicsDevice& device = *world.device;
    Krelleg* limb = MakeLimb(true);
    limb->SetSelected(true);
    limb->mLimbUpdateTicks = 50;
    // What the device holds before: two open batches, an origin, a target
    // and colour registers.
    Image screen(&device);
    device.SetRenderTarget(&screen);
    device.IncBatchCount();
    device.IncBatchCount();
    device.mOriginX = 7;
    device.mOriginY = 9;
    std::vector<float> before(48);
    // The 48 floats fill registers 0 to 11, four floats each, every value being its index x 0.5.
    for (size_t i = 0; i < before.size(); ++i)
        before[i] = static_cast<float>(i) * 0.5f;
    device.SetPixelShaderConstants(0, before.data(), 48);
    device.ClearLog();
    const Matrix3 identity;
    limb->DrawLimb(&device, &identity, false);

    const AnimLib::FRect bounds = limb->GetAnim()->mBounds;
    const std::vector<DeviceCall> constants = device.CallsOf("SetPixelShaderConstants");
    ASSERT_GE(constants.size(), 3u);
    // Register 2 receives the anim bounds' width and height, padded with two zeros.
    EXPECT_EQ(constants[0].reg, 2) << "the edge shader's texture size";
    EXPECT_EQ(constants[0].values, (std::vector<float> { bounds.w, bounds.h, 0, 0 }));
    EXPECT_EQ(constants[1].reg, 0) << "the blur's offsets from c0";
    ASSERT_EQ(constants[1].values.size(), 48u);
    EXPECT_FLOAT_EQ(constants[1].values[0], 2.0f / bounds.w);
    EXPECT_FLOAT_EQ(constants[1].values[1], 0.0f);
    EXPECT_FLOAT_EQ(constants[1].values[4 * 7 + 1], 1.732f * 2.0f / bounds.h);
    EXPECT_FLOAT_EQ(constants[1].values[4 * 11], 1.5f * 2.0f / bounds.w);

    // The target draws happen with no drawing origin; the halo with it.
    const std::vector<DeviceCall> plain = device.CallsOf("DrawImageAt");
    ASSERT_EQ(plain.size(), 2u);
    for (const DeviceCall& call : plain) {
        EXPECT_EQ(call.originX, 0);
        EXPECT_EQ(call.originY, 0);
    }
    const std::vector<DeviceCall> draws = device.CallsOf("DrawImageMatrixAt");
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].originX, 0) << "the silhouette";
    EXPECT_EQ(draws[1].originX, 7) << "the halo";

    // Registers 0 and 11 hold their old values again: 0 to 1.5, and 44 x 0.5 = 22 to 23.5.
    EXPECT_EQ(device.PixelConstant(0), (std::vector<float> { 0, 0.5f, 1, 1.5f }));
    EXPECT_EQ(device.PixelConstant(11), (std::vector<float> { 22, 22.5f, 23, 23.5f }));
    EXPECT_TRUE(device.InBatch());
    // Each DecBatchCount closes one batch; still being in a batch after the first one shows that
    // the glow reopened both.
    device.DecBatchCount();
    EXPECT_TRUE(device.InBatch()) << "both batches open again";
    device.DecBatchCount();
    EXPECT_EQ(device.GetRenderTarget(), &screen);
    EXPECT_EQ(device.mOriginX, 7);
    EXPECT_EQ(device.mOriginY, 9);
    EXPECT_EQ(AppLib::gGameApp->mCurrentShader, AppLib::SHADER_BASIC);
    EXPECT_EQ(device.GetColor().ToInt(), 0xFFFFFFFFu);
    // The target is detached so that the device keeps no pointer to the stack image after the
    // test.
    device.SetRenderTarget(nullptr);
}

TEST_F(LimbDrawingTest, NoGlowInTheSecondPassOrForAnAnimOfNoSize)
{
    const Matrix3 identity;
    Krelleg* limb = MakeLimb(true);
    limb->SetSelected(true);
    world.device->ClearLog();
    // In the second pass, a selected limb draws only its front part and changes no render target.
    limb->DrawLimb(world.device, &identity, true);
    EXPECT_TRUE(world.device->CallsOf("SetRenderTarget").empty());
    EXPECT_EQ(DrawnWidths(), std::vector<int> { 8 });

    Krelleg* empty = MakeLimb(false);
    empty->SetSelected(true);
    // With zeroed bounds there is no glow, no target change and no clear; this limb has no
    // separator, so its frame is drawn plainly, back then front.
    empty->GetAnim()->mBounds = {};
    world.device->ClearLog();
    empty->DrawLimb(world.device, &identity, false);
    EXPECT_TRUE(world.device->CallsOf("SetRenderTarget").empty());
    EXPECT_TRUE(world.device->CallsOf("Clear").empty()) << "nothing of the frame is cleared";
    EXPECT_EQ(DrawnWidths(), (std::vector<int> { 4, 8 }));
}

} // namespace
