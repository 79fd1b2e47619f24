/*
 * Tests how a dialog button draws: either the whole image box or one state's source rectangle, the
 * label centred in the button, the label colour for its state, and the pressed offset. BoxDevice
 * turns each drawing call into a line of text and notes the red part of the current colour with
 * each string, so the chosen label colour shows. The fixture makes a 100 × 30 button with an image
 * and a 12-by-16 fixed font, and gives colours 0 and 1 different reds.
 */
#include "appframework/dialogbutton.h"

#include "appframework/font.h"
#include "appframework/image.h"
#include "appframework/nullgraphicsdevice.h"

#include "support/fixed_font.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::DialogButton;

class BoxDevice : public NullGraphicsDevice {
public:
    void Translate(int dx, int dy) override
    {
        Note("translate " + std::to_string(dx) + "," + std::to_string(dy));
    }
    void DrawImageBoxRect(const Rect& destination, Image*) override
    {
        Note("box " + std::to_string(destination.width) + "x" + std::to_string(destination.height));
    }
    void DrawImageBox(const Rect& source, const Rect&, Image*) override
    {
        Note("state " + std::to_string(source.x));
    }
    void SetColorARGB(uint32_t color) override { current = Color(color); }
    int DrawString(const std::u16string& text, int x, int y) override
    {
        Note(std::string(text.begin(), text.end()) + " " + std::to_string(x) + "," + std::to_string(y)
            + " red " + std::to_string(current.r));
        return 0;
    }
    void Note(const std::string& line) { calls.push_back(line); }
    Color current;
    std::vector<std::string> calls;
};

class DialogButtonTest : public ::testing::Test {
protected:
    DialogButtonTest()
        : image(&imageDevice)
        , button(&image, 1000, nullptr)
    {
        button.mWidth = 100;
        button.mHeight = 30;
        button.mLabel = u"OK";
        button.SetFont(&font);
        button.SetColor(0, Color(10, 0, 0));
        button.SetColor(1, Color(20, 0, 0));
    }
    NullGraphicsDevice imageDevice;
    Image image;
    FixedFont font{12, 16};
    DialogButton button;
    BoxDevice device;
};

TEST_F(DialogButtonTest, HasTheOverCursorAndItsOwnColours)
{
    DialogButton plain(nullptr, 1001, nullptr);
    EXPECT_TRUE(plain.mHasOverCursor);
    // A new button has the over cursor, and colour 6 starts at (253, 255, 56).
    EXPECT_EQ(plain.GetColorRef(6).ToInt(), Color(253, 255, 56).ToInt());
}

TEST_F(DialogButtonTest, WholeImageWithTheLabelCentred)
{
    button.Draw(&device);
    // x = (100 - 20) / 2; y = (12 + 30 - 2 - 0 - 1) / 2.
    EXPECT_EQ(device.calls, (std::vector<std::string> { "box 100x30", "OK 40,19 red 10" }));
}

TEST_F(DialogButtonTest, DownMovesImageAndLabelByThePressedOffset)
{
    button.mIsDown = true;
    button.mIsOver = true;
    button.mPressedOffsetX = 2;
    button.Draw(&device);
    // Down and over selects colour 1 (red 20). The drawing is wrapped in a translate by the
    // pressed offset and 1 pixel down, undone afterward, so the label's own position stays 40,19.
    EXPECT_EQ(device.calls,
        (std::vector<std::string> { "translate 2,1", "box 100x30", "OK 40,19 red 20", "translate -2,-1" }));
}

TEST_F(DialogButtonTest, SourceRectanglesSelectTheState)
{
    button.mUpRect = Rect(1, 0, 10, 10);
    button.mOverRect = Rect(2, 0, 10, 10);
    button.mDownRect = Rect(3, 0, 10, 10);
    button.mDisabledRect = Rect(4, 0, 10, 10);
    struct Case {
        bool over;
        bool down;
        bool disabled;
        std::string drawn;
    };
    // With state rectangles set, the first call draws from the rectangle for the current state,
    // which each case identifies by its x.
    const Case cases[] = {
        { false, false, false, "state 1" },
        { true, false, false, "state 2" },
        { true, true, false, "state 3" },
        { false, false, true, "state 4" },
    };
    for (const Case& c : cases) {
        button.mIsOver = c.over;
        button.mIsDown = c.down;
        button.mDisabled = c.disabled;
        device.calls.clear();
        button.Draw(&device);
        EXPECT_EQ(device.calls.at(0), c.drawn) << c.drawn;
    }
}

} // namespace
