#include "appframework/font.h"
#include "appframework/nullgraphicsdevice.h"
#include "appframework/widget.h"

#include "support/fixed_font.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// Records colours and text draws.
class TextDevice : public NullGraphicsDevice {
public:
    // Returns whatever font the test has set, so a test can take the font away.
    AppLib::Font* GetFont() override { return font; }
    // Only the red channel is recorded, so the tests tell their colours apart by r alone.
    void SetColor(const Color& color) override { calls.push_back("colour " + std::to_string(color.r)); }
    int DrawString(const std::u16string& text, int x, int y) override
    {
        calls.push_back("text " + std::to_string(text.size()) + " at " + std::to_string(x) + "," + std::to_string(y));
        return 0;
    }
    AppLib::Font* font = nullptr;
    std::vector<std::string> calls;
};

class WidgetTextTest : public ::testing::Test {
protected:
    WidgetTextTest()
    {
        device.font = &font;
        widget.mWidth = 101;
    }
    FixedFont font;
    TextDevice device;
    AppLib::Widget widget;
};

TEST_F(WidgetTextTest, CenteredLineIsCentredOnItsBaseline)
{
    // The covered rectangle runs from y 42 = 50 - 8 and is 12 high, the same width as the text.
    const Rect covered = widget.WriteCenteredLine(&device, 50, u"abc"); // 30 wide: x = 71 / 2 = 35
    EXPECT_EQ(device.calls, std::vector<std::string>{"text 3 at 35,50"});
    EXPECT_EQ((std::vector<int>{covered.x, covered.y, covered.width, covered.height}),
              (std::vector<int>{35, 42, 30, 12}));
}

TEST_F(WidgetTextTest, ShadowIsDrawnFirstAndCovered)
{
    Color text;
    text.r = 1;
    Color shadow;
    shadow.r = 2;
    // The shadow offset (-2, 3) puts the shadow at 33,53 before the text at 35,50. The covered
    // area is the union of both: x from 33 to 65 gives width 32, and y from 42 to 57 gives height
    // 15.
    const Rect covered = widget.WriteCenteredLineShadow(&device, 50, u"abc", text, shadow, Point{-2, 3});
    EXPECT_EQ(device.calls, (std::vector<std::string>{"colour 2", "text 3 at 33,53", "colour 1", "text 3 at 35,50"}));
    EXPECT_EQ((std::vector<int>{covered.x, covered.y, covered.width, covered.height}),
              (std::vector<int>{33, 42, 32, 15}));
}

TEST_F(WidgetTextTest, WithoutAFontNothingIsDrawn)
{
    // With no font from the device, nothing is drawn and the covered width is 0.
    device.font = nullptr;
    EXPECT_EQ(widget.WriteCenteredLine(&device, 0, u"x").width, 0);
    EXPECT_TRUE(device.calls.empty());
}

} // namespace
