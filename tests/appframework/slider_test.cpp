/*
 * Drives one Slider with id 3 through SetValue, mouse, key, pad and Draw calls, and checks its
 * value, its dragging flag, what it draws and what it reports to a recording listener. The fixture
 * gives a 200 by 20 track, so a value v puts the thumb's left edge at v × 180, and each test
 * derives its pixel positions from that. The listener gets a report when SetValue is asked to send
 * one, when a track click is released, on each drag step that changes the value, and on each key
 * or pad step. gtest builds a fresh fixture for each test, so tests share no slider state.
 */
#include "appframework/slider.h"

#include "appframework/image.h"
#include "appframework/nullgraphicsdevice.h"
#include "appframework/platform/keys.h"
#include "support/recording_graphics_device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Slider;

// Keeps every (id, value) pair the slider reports, in order, so a test can compare the whole
// sequence at once.
class RecordingSliderListener : public AppLib::SliderListener {
public:
    void SliderValueChanged(int id, double value) override { reports.emplace_back(id, value); }
    std::vector<std::pair<int, double>> reports;
};

using Reports = std::vector<std::pair<int, double>>;

// A horizontal slider 200 wide and 20 high without images: the thumb is 20
// wide and travels 180 pixels.
class SliderTest : public ::testing::Test {
protected:
    // 3 is the id that every report carries.
    SliderTest()
        : slider(nullptr, nullptr, 3, &listener)
    {
        slider.mWidth = 200;
        slider.mHeight = 20;
    }
    // Declared before slider, so it is built first and destroyed last; the slider reports to it
    // through the address it was given.
    RecordingSliderListener listener;
    Slider slider;
};

TEST_F(SliderTest, SetValueClampsAndReportsOnlyWhenAsked)
{
    // Reported, because report is true and 1.5 clamps to 1.0. The next call clamps to 0.0 without
    // a report, so exactly one report is left.
    slider.SetValue(1.5, true);
    EXPECT_EQ(slider.GetValue(), 1.0);
    slider.SetValue(-2.0, false);
    EXPECT_EQ(slider.GetValue(), 0.0);
    EXPECT_EQ(listener.reports, (Reports { { 3, 1.0 } }));
}

TEST_F(SliderTest, ATrackClickMovesAtOnceAndReportsOnRelease)
{
    slider.SetValue(0.5, false); // thumb at 90..109
    slider.MouseDown(46, 10, 1, 2); // centres the thumb on 46: its edge at 36
    // (46 − 10) / 180 = 0.2. A track click moves the thumb without starting a drag.
    EXPECT_DOUBLE_EQ(slider.GetValue(), 0.2);
    EXPECT_FALSE(slider.mDragging);
    EXPECT_TRUE(listener.reports.empty());
    // The report waits for the release and carries the value the click set.
    slider.MouseUp(46, 10, 1);
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_DOUBLE_EQ(listener.reports[0].second, 0.2);
}

TEST_F(SliderTest, GrabbingTheThumbDoesNotMoveIt)
{
    // At 0.5 these are the thumb's left edge, a point inside it and its last pixel, 109. Each must
    // start a drag from where it was grabbed, without recentring the thumb.
    for (const int grabX : { 90, 95, 109 }) {
        slider.SetValue(0.5, false);
        listener.reports.clear();
        slider.MouseDown(grabX, 10, 1, 2);
        EXPECT_TRUE(slider.mDragging) << grabX;
        // A drag to the grab point itself changes nothing, so nothing is reported.
        slider.MouseDrag(grabX, 10);
        EXPECT_EQ(slider.GetValue(), 0.5) << grabX;
        EXPECT_TRUE(listener.reports.empty()) << grabX;
        // 18 pixels out of 180 of travel add 0.1, whatever offset the grab had.
        slider.MouseDrag(grabX + 18, 10);
        EXPECT_DOUBLE_EQ(slider.GetValue(), 0.6) << grabX;
        slider.MouseUp(grabX + 18, 10, 1);
        EXPECT_FALSE(slider.mDragging);
    }
}

TEST_F(SliderTest, DraggingPastTheEndsClampsAndReportsOnlyChanges)
{
    slider.SetValue(0.5, false);
    // 100 lies inside the thumb (90..109), so this starts a drag.
    slider.MouseDown(100, 10, 1, 2);
    // 500 clamps to 1.0 and is reported. 600 stays at 1.0 and is not. −300 drops to 0.0 and is
    // reported. −400 adds nothing.
    slider.MouseDrag(500, 10);
    slider.MouseDrag(600, 10);
    slider.MouseDrag(-300, 10);
    slider.MouseDrag(-400, 10);
    EXPECT_EQ(listener.reports, (Reports { { 3, 1.0 }, { 3, 0.0 } }));
}

TEST_F(SliderTest, ThumbAsWideAsTheTrackStaysAtZero)
{
    // Thumb and track are both 20 wide, which leaves 0 pixels of travel. The drag, the track click
    // and Draw must all cope with that, and the value reads 0.
    slider.mWidth = 20;
    slider.SetValue(0.7, false);
    slider.MouseDown(5, 10, 1, 2);
    slider.MouseDrag(15, 10);
    EXPECT_EQ(slider.GetValue(), 0.0);
    // Cleared by hand because no MouseUp came, so the next press is read afresh. 50 is past the
    // track's end.
    slider.mDragging = false;
    slider.MouseDown(50, 10, 1, 2);
    EXPECT_EQ(slider.GetValue(), 0.0);
    NullGraphicsDevice device;
    // Only checks that Draw returns when travel is zero.
    slider.Draw(&device);
}

// Notes the filled rectangles.
class FillDevice : public NullGraphicsDevice {
public:
    // Records each fill as "x,y,width,height" so a test can compare a plain list of strings.
    void FillRect(int x, int y, int width, int height) override
    {
        fills.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + ","
            + std::to_string(height));
    }
    std::vector<std::string> fills;
};

TEST_F(SliderTest, DrawsTheThumbBoxWhereTheHitTestFindsIt)
{
    slider.SetValue(0.5, false);
    FillDevice device;
    slider.Draw(&device);
    // The whole track comes first, then the thumb at x 90, inset one pixel at top and bottom (y 1,
    // height 18).
    EXPECT_EQ(device.fills, (std::vector<std::string> { "0,0,200,20", "90,1,20,18" }));
    // 89 is one pixel left of the thumb, so it is a track click and moves the value. The value is
    // reset before trying 90, the thumb's first pixel.
    slider.MouseDown(89, 10, 1, 2);
    EXPECT_FALSE(slider.mDragging);
    slider.SetValue(0.5, false);
    slider.MouseDown(90, 10, 1, 2);
    EXPECT_TRUE(slider.mDragging);
}

// A slider drawn with images shows its focus: the thumb is drawn a second
// time, added to itself, and the mode is given back; without the focus it
// is drawn once.
TEST_F(SliderTest, AFocusedSliderLightsItsThumbImage)
{
    NullGraphicsDevice imageDevice;
    Image thumb(&imageDevice);
    // A 20 by 10 image filled with one colour. Under the 20-pixel track it sits 5 pixels down.
    const std::vector<uint32_t> pixels(20 * 10, 0xFF808080);
    thumb.SetBits(pixels.data(), 20, 10, false);
    slider.mThumbImage = &thumb;
    slider.SetValue(0.5, false); // thumb at 90, (20 - 10) / 2 down
    // Each draw of the thumb: where, and in which draw mode.
    using Draws = std::vector<std::tuple<int, int, int>>;
    // Keeps only the draws of the thumb image, skipping the track and any other image.
    const auto thumbDraws = [&thumb](const RecordingGraphicsDevice& device) {
        Draws draws;
        for (const DeviceCall& call : device.CallsOf("DrawImageAt")) {
            if (call.image == &thumb)
                draws.emplace_back(call.x, call.y, call.drawMode);
        }
        return draws;
    };

    RecordingGraphicsDevice unfocused;
    slider.Draw(&unfocused);
    // One draw at (90, 5) in mode 0.
    EXPECT_EQ(thumbDraws(unfocused), (Draws { { 90, 5, 0 } }));

    slider.GotFocus();
    RecordingGraphicsDevice focused;
    slider.Draw(&focused);
    // With focus the draw repeats at the same place in mode 1, and the device ends back in mode 0
    // so later drawing is unaffected.
    EXPECT_EQ(thumbDraws(focused), (Draws { { 90, 5, 0 }, { 90, 5, 1 } }));
    EXPECT_EQ(focused.GetDrawMode(), 0);
}

TEST_F(SliderTest, VerticalSliderUsesTheSameMapping)
{
    // Turned vertical and resized, so the same 20-pixel thumb travels 120 − 20 = 100 pixels along
    // the height.
    slider.mHorizontal = false;
    slider.mWidth = 20;
    slider.mHeight = 120; // thumb 20 high, travel 100
    slider.SetValue(0.3, false); // thumb at 30..49
    slider.MouseDown(10, 35, 1, 2);
    ASSERT_TRUE(slider.mDragging);
    // 10 pixels down out of 100 of travel add 0.1, taking 0.3 to 0.4.
    slider.MouseDrag(10, 45);
    EXPECT_DOUBLE_EQ(slider.GetValue(), 0.4);
}

// The keys and the pad's left and right (d-pad, either stick; the release
// counts) step the value and report each step; the ends hold.
TEST_F(SliderTest, LeftAndRightStepTheValueByKeyAndByPad)
{
    slider.SetValue(0.5, false);
    // KeyDown returns true when it handles the key. Each step is 0.05.
    EXPECT_TRUE(slider.KeyDown(Platform::KeyRight));
    EXPECT_DOUBLE_EQ(slider.GetValue(), 0.55);
    slider.JoyButtonDown(0, 19);
    EXPECT_DOUBLE_EQ(slider.GetValue(), 0.55) << "the press alone does nothing";
    // Pad buttons 19, 23 and 27 each step left on release: 0.55 − 3 × 0.05 = 0.4. A tolerance is
    // used because the three subtractions round.
    for (const int left : { 19, 23, 27 })
        slider.JoyButtonUp(0, left);
    EXPECT_NEAR(slider.GetValue(), 0.4, 1e-9);
    // Button 26 steps right: 0.98 + 0.05 clamps to 1.0, and the key press after it stays at 1.0.
    slider.SetValue(0.98, false);
    slider.JoyButtonUp(0, 26);
    slider.KeyDown(Platform::KeyRight);
    EXPECT_DOUBLE_EQ(slider.GetValue(), 1.0);
    // Six reports: one key step, three pad steps, the clamped pad step and the step held at the
    // end.
    ASSERT_EQ(listener.reports.size(), 6u);
    EXPECT_DOUBLE_EQ(listener.reports.back().second, 1.0) << "told even at the end";
}

// Up and Down are the widget's navigation, as on any control.
TEST_F(SliderTest, UpAndDownAreNotSteps)
{
    slider.SetValue(0.5, false);
    // KeyUp is claimed with true but moves nothing. Pad button 17 on release moves nothing either.
    EXPECT_TRUE(slider.KeyDown(Platform::KeyUp));
    slider.JoyButtonUp(0, 17);
    EXPECT_DOUBLE_EQ(slider.GetValue(), 0.5);
    EXPECT_TRUE(listener.reports.empty());
}

} // namespace
