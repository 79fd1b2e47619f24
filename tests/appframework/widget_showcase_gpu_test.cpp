// Runs the widget showcase program in a real window and reads the
// screenshot it saved: every widget must have drawn itself, in its colours,
// where it was placed.
#include "programs/widget_showcase.h"

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

namespace TEST_FILE_SCOPE {

using namespace WidgetShowcase;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
// A push button's default body colours, up and under the pointer: the
// dialog's buttons keep them.
constexpr uint32_t kDialogButtonBody = 0xFFD4D4D4;
constexpr uint32_t kDialogButtonBodyOver = 0xFFFDFF38;
// The slider without images: track and thumb while the pointer is away.
constexpr uint32_t kSliderTrack = 0xFF808080;
constexpr uint32_t kSliderThumb = 0xFFC8C8C8;

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// The colour under black at alpha 128, as the console and the dialog's drop
// shadow darken what lies beneath them.
uint32_t Darkened(uint32_t pixel)
{
    uint32_t result = kBlack;
    for (int shift : { 16, 8, 0 })
        result |= static_cast<uint32_t>(Channel(pixel, shift) * 127 / 255) << shift;
    return result;
}

// Every channel within one step: blending may round either way.
bool Near(uint32_t a, uint32_t b)
{
    for (int shift : { 24, 16, 8, 0 }) {
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > 1)
            return false;
    }
    return true;
}

// The screenshot is taken once and shared by every test of the suite.
class WidgetShowcaseGpuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sFolder = std::make_unique<TempDir>();
        const std::string path = sFolder->File("screen.png");
        sRun = RunBuiltProgram("widget_showcase", { path }, sFolder->Path().string(), Display::Kept);
        ScopedFileLayer files;
        sScreenshot = ImageLib::LoadPNG(path);
    }

    static void TearDownTestSuite()
    {
        sScreenshot.reset();
        sFolder.reset();
    }

    void SetUp() override
    {
        ASSERT_EQ(sRun.exitStatus, 0) << sRun.output;
        ASSERT_NE(sScreenshot, nullptr) << "no readable screenshot";
        ASSERT_EQ(sScreenshot->GetWidth(), kScreenWidth);
        ASSERT_EQ(sScreenshot->GetHeight(), kScreenHeight);
    }

    // The pixel at (x, y) of the box, 0xAARRGGBB.
    static uint32_t Pixel(const Box& box, int x, int y)
    {
        return sScreenshot->GetBits()[(box.y + y) * kScreenWidth + box.x + x];
    }

    // The bounding box, in the box's coordinates, of the pixels within the
    // region (also in them) that match; width 0 when none does.
    static Box Bounds(const Box& box, const Box& region, const std::function<bool(uint32_t)>& matches)
    {
        int left = INT_MAX;
        int top = INT_MAX;
        int right = INT_MIN;
        int bottom = INT_MIN;
        for (int y = region.y; y < region.y + region.height; ++y) {
            for (int x = region.x; x < region.x + region.width; ++x) {
                if (!matches(Pixel(box, x, y)))
                    continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        return right < left ? Box { 0, 0, 0, 0 } : Box { left, top, right - left + 1, bottom - top + 1 };
    }

    // A push button drawn without images: a light left edge and a dark right
    // edge, with what lies beneath just outside them.
    static void ExpectBevelledEdges(const Box& button, uint32_t outside)
    {
        const int row = button.height / 2;
        EXPECT_EQ(Pixel(button, -1, row), outside) << "left of the button";
        EXPECT_EQ(Pixel(button, 0, row), kWhite) << "left edge";
        EXPECT_EQ(Pixel(button, button.width - 1, row), kBlack) << "right edge";
        EXPECT_EQ(Pixel(button, button.width, row), outside) << "right of the button";
    }

    static bool HasColor(const Box& box, const Box& region, uint32_t color)
    {
        return Bounds(box, region, [color](uint32_t pixel) { return pixel == color; }).width > 0;
    }

    static std::unique_ptr<TempDir> sFolder;
    static ProgramResult sRun;
    static std::unique_ptr<ImageLib::Bitmap> sScreenshot;
};

std::unique_ptr<TempDir> WidgetShowcaseGpuTest::sFolder;
ProgramResult WidgetShowcaseGpuTest::sRun;
std::unique_ptr<ImageLib::Bitmap> WidgetShowcaseGpuTest::sScreenshot;

const Box kScreen = { 0, 0, kScreenWidth, kScreenHeight };

TEST_F(WidgetShowcaseGpuTest, ScreenshotIsNotBlankAndTheClearedScreenShowsBetweenWidgets)
{
    std::set<uint32_t> colors;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
        colors.insert(sScreenshot->GetBits()[i]);
    EXPECT_GE(colors.size(), 8u);

    // Between the button and the dialog, and right of the dialog.
    EXPECT_EQ(Pixel(kScreen, 200, 200), kBackground);
    EXPECT_EQ(Pixel(kScreen, 630, 10), kBackground);
}

TEST_F(WidgetShowcaseGpuTest, DialogBodyBorderAndShadowAreInItsColours)
{
    const struct {
        int x, y;
    } bodyPoints[] = { { 30, 120 }, { 200, 150 }, { 360, 200 }, { 200, 220 } };
    for (const auto& point : bodyPoints) {
        SCOPED_TRACE(testing::Message() << "(" << point.x << ", " << point.y << ")");
        EXPECT_EQ(Pixel(kDialog, point.x, point.y), kDialogBody);
    }
    // The outline runs 12 pixels inside the dialog's edges.
    EXPECT_TRUE(HasColor(kDialog, { 10, 120, 5, 1 }, kDialogBorder)) << "left edge";
    EXPECT_TRUE(HasColor(kDialog, { 200, 10, 1, 5 }, kDialogBorder)) << "top edge";
    EXPECT_EQ(Pixel(kDialog, 5, 120), kBackground) << "outside the outline nothing is drawn";
    EXPECT_TRUE(Near(Pixel(kDialog, kDialog.width - 6, 120), Darkened(kBackground))) << "drop shadow";
}

TEST_F(WidgetShowcaseGpuTest, DialogHeaderIsCentredNearTheTopInItsColour)
{
    const Box header = Bounds(
        kDialog, { 0, 0, kDialog.width, 100 }, [](uint32_t pixel) { return pixel == kDialogHeader; });
    ASSERT_GT(header.width, 0) << "no header text";
    // "SHOWCASE": eight glyphs ten pixels high below the top border.
    EXPECT_NEAR(header.x + header.width / 2, kDialog.width / 2, 2);
    EXPECT_EQ(header.height, 10);
    EXPECT_GE(header.y, 20);
    EXPECT_LE(header.y + header.height, 40);
}

TEST_F(WidgetShowcaseGpuTest, DialogButtonsSitAlongTheBottomWithLabels)
{
    // Two buttons 172 wide, 24 above the bottom edge and 24 high.
    for (int left : { 24, 204 }) {
        SCOPED_TRACE(left);
        const Box button = { kDialog.x + left, kDialog.y + kDialog.height - 48, 172, 24 };
        const uint32_t body = Pixel(button, 6, 12);
        EXPECT_TRUE(body == kDialogButtonBody || body == kDialogButtonBodyOver) << std::hex << body;
        EXPECT_TRUE(HasColor(button, { 4, 4, button.width - 8, button.height - 8 }, kBlack)) << "label";
        ExpectBevelledEdges(button, kDialogBody);
    }
    EXPECT_EQ(Pixel(kDialog, 200, kDialog.height - 36), kDialogBody) << "between the buttons";
}

TEST_F(WidgetShowcaseGpuTest, ButtonShowsItsBodyAndLabel)
{
    EXPECT_EQ(Pixel(kButton, 10, 20), kButtonBody);
    EXPECT_EQ(Pixel(kButton, kButton.width - 10, 20), kButtonBody);
    const Box label = Bounds(kButton, { 2, 2, kButton.width - 4, kButton.height - 4 },
        [](uint32_t pixel) { return pixel == kBlack; });
    ASSERT_GT(label.width, 0) << "no label";
    EXPECT_NEAR(label.x + label.width / 2, kButton.width / 2, 2);
    ExpectBevelledEdges(kButton, kBackground);
}

TEST_F(WidgetShowcaseGpuTest, SliderShowsItsTrackAndTheThumbAtItsValue)
{
    const int middle = kSlider.height / 2;
    EXPECT_EQ(Pixel(kSlider, 5, middle), kSliderTrack);
    EXPECT_EQ(Pixel(kSlider, kSlider.width - 5, middle), kSliderTrack);
    const Box thumb = Bounds(kSlider, { 0, 0, kSlider.width, kSlider.height },
        [](uint32_t pixel) { return pixel == kSliderThumb; });
    // As wide as the slider is high and nine tenths as high, centred
    // vertically and placed at the value along its travel.
    EXPECT_EQ(thumb.width, kSlider.height);
    EXPECT_EQ(thumb.x, static_cast<int>((kSlider.width - kSlider.height) * kSliderValue));
    EXPECT_EQ(thumb.height, 18);
    EXPECT_EQ(thumb.y, 1);
}

TEST_F(WidgetShowcaseGpuTest, ConsoleDarkensTheScreenAndShowsItsLines)
{
    EXPECT_TRUE(Near(Pixel(kConsole, 600, 20), Darkened(kBackground)))
        << std::hex << Pixel(kConsole, 600, 20);
    EXPECT_EQ(Pixel(kScreen, 600, kConsole.y - 2), kBackground) << "above the console";
    const Box text = Bounds(
        kConsole, { 0, 0, kConsole.width, kConsole.height }, [](uint32_t pixel) { return pixel == kWhite; });
    ASSERT_GT(text.width, 0) << "no printed lines";
    // Three lines, left-aligned, above the input line.
    EXPECT_EQ(text.x, 3);
    EXPECT_GE(text.height, 3 * 10);
    EXPECT_LT(text.y + text.height, kConsole.height - 20);
}

} // namespace
