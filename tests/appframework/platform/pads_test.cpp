/*
 * Checks the conversions applied to controller library readings and a live read of the system
 * pads. Y axes are negated so up is positive, with -32768 saturating to 32767, and triggers map to
 * a byte. The live test only constrains slots that report no connection.
 */
#include "appframework/platform/pads.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

TEST(Pads, LibraryYAxesAreFlippedToGrowUpwards)
{
    const struct {
        int16_t library;
        int16_t flipped;
    } cases[] = {{0, 0}, {1, -1}, {-1, 1}, {32767, -32767}, {-32767, 32767}, {-32768, 32767}};
    for (const auto& c : cases)
        EXPECT_EQ(Platform::PadAxisFlipped(c.library), c.flipped) << c.library;
}

TEST(Pads, LibraryTriggersBecomeBytes)
{
    const struct {
        int16_t library;
        uint8_t byte;
    } cases[] = {{0, 0}, {-1, 0}, {-32768, 0}, {128, 0}, {129, 1}, {16384, 127}, {32766, 254}, {32767, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(Platform::PadTriggerFromLibrary(c.library), c.byte) << c.library;
}

// Starts the controller library; whatever is plugged in, an empty slot reads
// all zero.
TEST(Pads, SystemPadsReadEmptySlotsAsZero)
{
    for (int poll = 0; poll < 2; ++poll) {
        for (const Platform::PadState& pad : Platform::SystemPads().Read()) {
            if (pad.connected)
                continue;
            EXPECT_EQ(pad.buttons, 0);
            EXPECT_EQ(pad.leftTrigger, 0);
            EXPECT_EQ(pad.rightTrigger, 0);
            EXPECT_EQ(pad.leftX, 0);
            EXPECT_EQ(pad.leftY, 0);
            EXPECT_EQ(pad.rightX, 0);
            EXPECT_EQ(pad.rightY, 0);
        }
    }
}

} // namespace
