/*
 * Checks a pacer that watches present times in milliseconds and reports a frame interval once
 * vsync is seen not to be honored. With vsync on, a run of presents closer together than the
 * display period makes it report 1000 / refresh rate, truncated: 16 at 60 Hz, 6 at 144 Hz, with an
 * unknown rate counted as 60. Presents that arrive on time or late, or come with vsync off, leave
 * it at 0.
 */
#include "appframework/platform/presentpacing.h"

#include <gtest/gtest.h>

#include <string>

namespace TEST_FILE_SCOPE {

struct PacingCase {
    const char* name;
    int refreshRate;
    bool vsync;
    uint32_t presentEvery; // milliseconds between presents
    int presents;
    uint32_t expectedInterval;
};

class PresentPacingTest : public ::testing::TestWithParam<PacingCase> { };

TEST_P(PresentPacingTest, PacesOnlyPresentsThatOutrunTheDisplay)
{
    const PacingCase& c = GetParam();
    Platform::PresentPacing pacing(c.refreshRate);
    pacing.SetVSync(c.vsync);
    uint32_t now = 0xFFFFFF00u; // the clock wraps on the way
    for (int i = 0; i < c.presents; ++i, now += c.presentEvery)
        pacing.NotePresent(now);
    EXPECT_EQ(pacing.GetFrameInterval(), c.expectedInterval);
}

// Nine presents give eight early gaps and trigger pacing; eight give seven and do not. 15 ms gaps
// at 60 Hz are not counted as early. The 50-present cases span more than 256 ms, so they cross the
// clock's wrap.
INSTANTIATE_TEST_SUITE_P(Cases, PresentPacingTest,
    ::testing::Values(PacingCase { "DriverThatDoesNotWait", 60, true, 5, 9, 16 },
        PacingCase { "NotYetSeenOftenEnough", 60, true, 5, 8, 0 },
        PacingCase { "UnknownRefreshCountsAsSixty", 0, true, 2, 20, 16 },
        PacingCase { "FastDisplay", 144, true, 2, 20, 6 },
        PacingCase { "DriverThatWaits", 60, true, 16, 50, 0 },
        PacingCase { "DriverThatWaitsOnARoundedClock", 60, true, 15, 50, 0 },
        PacingCase { "SlowFrames", 60, true, 40, 50, 0 },
        PacingCase { "VSyncOff", 60, false, 1, 100, 0 }),
    [](const ::testing::TestParamInfo<PacingCase>& testCase) { return std::string(testCase.param.name); });

TEST(PresentPacing, AFrameThatWaitedStartsTheCountAfreshAndTurningVSyncOnAgainForgets)
{
    Platform::PresentPacing pacing(60);
    pacing.SetVSync(true);
    uint32_t now = 0;
    const auto present = [&](uint32_t after, int times) {
        for (int i = 0; i < times; ++i)
            pacing.NotePresent(now += after);
    };
    present(5, 8);
    present(30, 1);
    present(5, 7);
    EXPECT_EQ(pacing.GetFrameInterval(), 0u) << "seven early ones since the one that waited";
    present(5, 1);
    EXPECT_EQ(pacing.GetFrameInterval(), 16u);
    present(16, 10);
    EXPECT_EQ(pacing.GetFrameInterval(), 16u) << "its own pacing hides the driver's from then on";
    pacing.SetVSync(false);
    EXPECT_EQ(pacing.GetFrameInterval(), 0u);
    pacing.SetVSync(true);
    EXPECT_EQ(pacing.GetFrameInterval(), 0u);
}

} // namespace
