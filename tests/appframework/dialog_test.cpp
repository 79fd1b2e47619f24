/*
 * Tests the dialog widget: how its mode picks the buttons and their labels, its preferred height,
 * where Resize puts the buttons, the button colours, how the dialog and its buttons sit in the
 * widget manager's list, and what it draws. RecordingDialogListener keeps a reference to the
 * test's dialog pointer, so a click event records the dialog's result at the moment the click is
 * heard. DialogTreeTest holds the dialog through a raw pointer and removes it from the manager
 * before deleting it.
 */
#include "appframework/dialog.h"

#include "appframework/dialogbutton.h"
#include "appframework/font.h"
#include "appframework/image.h"
#include "appframework/nullgraphicsdevice.h"
#include "widget_fixtures.h"

#include "support/fixed_font.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Dialog;

// Checks the dialog's result at the moment it hears a click.
class RecordingDialogListener : public AppLib::DialogListener {
public:
    // Binds a reference to the caller's pointer variable, so the listener reads whichever dialog
    // that variable names when an event arrives.
    explicit RecordingDialogListener(Dialog*& dialog)
        : mDialog(dialog)
    {
    }
    void DialogButtonPress(int dialogId, int buttonId) override
    {
        events.push_back(widget_test::Line("press", { dialogId, buttonId }));
    }
    void DialogButtonClick(int dialogId, int buttonId) override
    {
        events.push_back(widget_test::Line("click", { dialogId, buttonId, mDialog->mResult }));
    }
    std::vector<std::string> events;

private:
    Dialog*& mDialog;
};

std::unique_ptr<Dialog> MakeDialog(int mode, Image* buttonImage = nullptr)
{
    // 5 is the dialog id reported to the listener, as in "press 5 1001".
    return std::make_unique<Dialog>(nullptr, buttonImage, 5, true, u"Header", u"", u"Footer", mode);
}

TEST(DialogTest, ButtonsFollowTheMode)
{
    struct Case {
        int mode;
        std::u16string first;
        std::u16string second;
    };
    // Mode 1 gives YES and NO, mode 2 gives OK and CANCEL, mode 3 gives a single button labelled
    // with the footer text, and mode 0 gives no buttons.
    const Case cases[] = {
        { 1, u"YES", u"NO" },
        { 2, u"OK", u"CANCEL" },
        { 3, u"Footer", u"" },
        { 0, u"", u"" },
    };
    for (const Case& c : cases) {
        const auto dialog = MakeDialog(c.mode);
        EXPECT_EQ(dialog->mFirstButton ? dialog->mFirstButton->mLabel : u"", c.first) << c.mode;
        EXPECT_EQ(dialog->mSecondButton ? dialog->mSecondButton->mLabel : u"", c.second) << c.mode;
        if (dialog->mFirstButton) {
            EXPECT_EQ(dialog->mFirstButton->mId, Dialog::kFirstButtonId);
        }
        if (dialog->mSecondButton) {
            EXPECT_EQ(dialog->mSecondButton->mId, Dialog::kSecondButtonId);
        }
        EXPECT_EQ(dialog->mResult, Dialog::kNoResult);
        EXPECT_EQ(dialog->mDrawPriority, 1);
    }
}

TEST(DialogTest, PreferredHeightAddsTheButtonRowOnlyWithButtons)
{
    FixedFont font;
    const auto noButtons = MakeDialog(0);
    noButtons->SetHeaderFont(&font);
    // Borders 48, header 12, footer 12 + 8.
    EXPECT_EQ(noButtons->GetPreferredHeight(400), 80);
    const auto okCancel = MakeDialog(2);
    okCancel->SetHeaderFont(&font);
    EXPECT_EQ(okCancel->GetPreferredHeight(400), 80 + 24 + 8 + 8);
    const auto footerButton = MakeDialog(3);
    footerButton->SetHeaderFont(&font);
    // Mode 3 drops the footer line (12 + 8), because the footer text becomes the button label, and
    // adds the 24-pixel button row and its two 8-pixel gaps.
    EXPECT_EQ(footerButton->GetPreferredHeight(400), 60 + 24 + 8 + 8);
}

TEST(DialogTest, TwoButtonsShareTheRow)
{
    const auto dialog = MakeDialog(1);
    dialog->Resize(50, 60, 400, 200);
    const auto geometry = [](AppLib::Widget* w) {
        return std::vector<int> { w->mX, w->mY, w->mWidth, w->mHeight };
    };
    // With x at 50 and a 24-pixel border, the first button starts at 74. The inner width is 400 -
    // 48 = 352; less an 8-pixel gap and split in two, that gives 172 per button, so the second
    // starts at 74 + 172 + 8 = 254. y is 60 + 200 - 24 - 24 = 212.
    EXPECT_EQ(geometry(dialog->mFirstButton), (std::vector<int> { 74, 212, 172, 24 }));
    EXPECT_EQ(geometry(dialog->mSecondButton), (std::vector<int> { 254, 212, 172, 24 }));
}

TEST(DialogTest, OneButtonSpansTheRow)
{
    const auto dialog = MakeDialog(3);
    dialog->Resize(0, 0, 300, 100);
    // A single button takes the full inner width, 300 - 2 × 24 = 252.
    EXPECT_EQ(dialog->mFirstButton->mX, 24);
    EXPECT_EQ(dialog->mFirstButton->mWidth, 252);
}

TEST(DialogTest, ColoursAreEachDialogsOwn)
{
    NullGraphicsDevice device;
    Image buttonImage(&device); // only its presence matters here

    const Color white(255, 255, 255);
    const Color black(0, 0, 0);
    const auto plain = MakeDialog(2);
    const auto withImage = MakeDialog(2, &buttonImage);
    // Without a button image, label colours 0 and 1 are black; with an image they are white.
    for (AppLib::Widget* button : { plain->mFirstButton, plain->mSecondButton }) {
        EXPECT_EQ(button->GetColorRef(0).ToInt(), black.ToInt());
        EXPECT_EQ(button->GetColorRef(1).ToInt(), black.ToInt());
    }
    for (AppLib::Widget* button : { withImage->mFirstButton, withImage->mSecondButton }) {
        EXPECT_EQ(button->GetColorRef(0).ToInt(), white.ToInt());
        EXPECT_EQ(button->GetColorRef(1).ToInt(), white.ToInt());
    }

    // Setting a dialog colour passes through to its buttons.
    withImage->SetColor(Dialog::kColorButtonLabelOver, Color(1, 2, 3));
    EXPECT_EQ(withImage->mSecondButton->GetColorRef(1).ToInt(), Color(1, 2, 3).ToInt());
}

class DialogTreeTest : public ::testing::Test, public widget_test::WidgetManagerFixture {
protected:
    DialogTreeTest()
        : dialog(MakeDialog(2).release())
        , listener(dialog)
    {
        dialog->mDialogListener = &listener;
        dialog->Resize(100, 100, 400, 200);
    }
    ~DialogTreeTest() override
    {
        // Removed before deletion, so the manager keeps no pointer to the dialog or to its
        // buttons.
        manager->RemoveWidget(dialog);
        delete dialog;
    }

    Dialog* dialog;
    RecordingDialogListener listener;
};

TEST_F(DialogTreeTest, ButtonsAreSiblingsInFrontOfTheDialog)
{
    widget_test::TestWidget* other = Add("other", 0, 0, 10, 10);
    manager->AddWidget(dialog);
    // Adding the dialog also adds its two buttons directly after it.
    std::vector<AppLib::Widget*> expected = { other, dialog, dialog->mFirstButton, dialog->mSecondButton };
    EXPECT_EQ(std::vector<AppLib::Widget*>(manager->mWidgets.begin(), manager->mWidgets.end()), expected);

    manager->BringToFront(other);
    manager->BringToFront(dialog);
    // Bringing the dialog to the front moves its buttons with it, still after the dialog, here in
    // the order second then first.
    expected = { other, dialog, dialog->mSecondButton, dialog->mFirstButton };
    EXPECT_EQ(std::vector<AppLib::Widget*>(manager->mWidgets.begin(), manager->mWidgets.end()), expected);

    manager->RemoveWidget(dialog);
    EXPECT_EQ(manager->mWidgets.size(), 1u);
}

TEST_F(DialogTreeTest, TheResultIsSetBeforeTheListenerHearsTheClick)
{
    manager->AddWidget(dialog);
    // The second button lies at (304, 252), 172 x 24.
    manager->MouseMove(350, 260);
    manager->MouseDown(350, 260, kMouseLeft, 1);
    manager->MouseUp(350, 260, kMouseLeft);
    // The third number in the click line is mResult read inside the callback, which is already
    // 1001.
    EXPECT_EQ(listener.events, (std::vector<std::string> { "press 5 1001", "click 5 1001 1001" }));
    EXPECT_EQ(dialog->mResult, 1001);
}

TEST_F(DialogTreeTest, OtherButtonIdsAreIgnored)
{
    // Ids other than the two button ids neither notify the listener nor change the result.
    dialog->ButtonClick(7);
    dialog->ButtonPress(7);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(dialog->mResult, Dialog::kNoResult);
}

// Notes the text draws.
class TextDevice : public NullGraphicsDevice {
public:
    void SetFont(AppLib::Font* f) override { font = f; }
    AppLib::Font* GetFont() override { return font; }
    int DrawString(const std::u16string& text, int x, int y) override
    {
        calls.push_back(
            std::string(text.begin(), text.end()) + " " + std::to_string(x) + "," + std::to_string(y));
        return 0;
    }
    AppLib::Font* font = nullptr;
    std::vector<std::string> calls;
};

TEST(DialogDrawTest, WithAnEmptyHeaderTheFooterFollowsTheBorder)
{
    FixedFont font;
    Dialog dialog(nullptr, nullptr, 1, false, u"", u"", u"Footer", 2);
    dialog.SetHeaderFont(&font);
    dialog.Resize(0, 0, 200, 100);
    TextDevice device;
    dialog.Draw(&device);
    // y = border 24 + line spacing 12 + 8; x centres 60 pixels in 200.
    EXPECT_EQ(device.calls, std::vector<std::string> { "Footer 70,44" });
}

TEST(DialogDrawTest, TheFooterButtonModeDoesNotDrawTheFooter)
{
    FixedFont font;
    Dialog dialog(nullptr, nullptr, 1, false, u"Head", u"", u"Footer", 3);
    dialog.SetHeaderFont(&font);
    dialog.Resize(0, 0, 200, 100);
    TextDevice device;
    dialog.Draw(&device);
    // Only the header is drawn, centred: the four characters are 40 pixels wide, and (200 - 40) /
    // 2 = 80.
    EXPECT_EQ(device.calls, std::vector<std::string> { "Head 80,32" });
}

} // namespace
