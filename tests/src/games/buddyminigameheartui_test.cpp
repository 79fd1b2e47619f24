// The buddy heart meter: its frame, the buddy's icon and the three hearts
// shifted right of the creature's row.

#include "minigame_fixture.h"
#include "support/heart_anim.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using AppLib::BuddyHeartUI;

class BuddyHeartUITest : public MinigameTest {
protected:
    BuddyHeartUITest()
    {
        // Each test starts from a meter built on the fixture's board, with its displayed and
        // target hit points both at 60 and one Update already run, so no fill is still moving when
        // a test draws or counts.
        meter = std::make_unique<BuddyHeartUI>(&board);
        meter->mDisplayedHitPoints = 60;
        meter->mFillTarget = 60;
        meter->Update();
    }
    ~BuddyHeartUITest() override
    {
        // The meter is released first and the board's pickup layer is then emptied, so nothing a
        // test put there carries into the next test.
        meter.reset();
        board.mPickupLayer.Clear();
    }

    // Where the images were drawn with DrawImageAt, in order.
    std::vector<DeviceCall> PlainDraws() const { return world.device->CallsOf("DrawImageAt"); }
    // The origins the hearts were drawn with.
    std::vector<int> HeartOriginsX() const
    {
        // Only matrix draws of the full-heart image are kept, so other matrix-drawn images add no
        // origins to the list.
        std::vector<int> origins;
        for (const DeviceCall& call : world.device->CallsOf("DrawImageMatrixAt")) {
            if (call.image == &anim.full)
                origins.push_back(call.originX);
        }
        return origins;
    }

    HeartAnim anim { world };
    std::unique_ptr<BuddyHeartUI> meter;
};

TEST_F(BuddyHeartUITest, ShowsThreeHeartsWhateverTheProfileSays)
{
    // These profile values are set after the meter was built, and they are well above three; the
    // count stays 3 either way.
    world.Profile().SetInt("heartcount", 7);
    world.Profile().SetInt("maxhearts", 9);
    EXPECT_EQ(meter->GetHeartCount(), 3);
    EXPECT_EQ(meter->mHearts.size(), 3u);
}

TEST_F(BuddyHeartUITest, DrawsTheFrameTheIconAndTheRowShiftedRight)
{
    // Clearing the log first means only this Draw's calls are counted.
    world.device->ClearLog();
    meter->Draw(world.device);
    std::vector<DeviceCall> draws = PlainDraws();
    ASSERT_EQ(draws.size(), 1u) << "no icon before the buddy is made";
    EXPECT_EQ(draws[0].image, meter->mMeterImage.Get());
    EXPECT_EQ(draws[0].x, 15);
    EXPECT_EQ(draws[0].y, 20);
    // Each of the three hearts is drawn with its origin x at 60, one entry per heart.
    EXPECT_EQ(HeartOriginsX(), std::vector<int>({ 60, 60, 60 }));
    // After the hearts the device origin is back at 0, so later drawing is not shifted.
    EXPECT_EQ(world.device->mOriginX, 0) << "the origin is put back";

    meter->mBuddyIcon = world.app->GetImageIfPresent("images/minigames/eelbuddy_icon");
    ASSERT_NE(meter->mBuddyIcon.Get(), nullptr);
    world.device->ClearLog();
    meter->Draw(world.device);
    draws = PlainDraws();
    ASSERT_EQ(draws.size(), 2u);
    // The frame is still the first plain draw, and the icon is the second.
    EXPECT_EQ(draws[1].image, meter->mBuddyIcon.Get());
    // A 40 x 30 icon centred on (50, 50).
    EXPECT_EQ(draws[1].x, 30);
    EXPECT_EQ(draws[1].y, 35);
}

} // namespace
