/*
 * Drives a ButtonWidget through a widget manager fixture and records the listener callbacks it
 * triggers as strings like "press 7", comparing whole event sequences. The fixture places button 7
 * at (100,100) sized 50×20, so points such as (110,110) are over it and (300,300) are off it.
 * Mouse, touch, key and controller input reach it through the manager or by direct calls. Later
 * tests draw the button on a recording graphics device and a stub font, checking fills, colours
 * and label placement. Fields such as mIsDown, mIsOver, mDisabled and mHighlight are set or read
 * directly to isolate single behaviours.
 */
#include "appframework/buttonwidget.h"

#include "appframework/font.h"

#include "widget_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::ButtonWidget;
using widget_test::Line;

// Notes every event as "<event> <id> <arguments>".
class RecordingButtonListener : public AppLib::ButtonListener {
public:
    void ButtonPress(int id) override { events.push_back(Line("press", { id })); }
    void ButtonClick(int id) override { events.push_back(Line("click", { id })); }
    void ButtonReleaseOutside(int id) override { events.push_back(Line("outside", { id })); }
    void ButtonHeld(int id) override { events.push_back(Line("held", { id })); }
    void ButtonMouseEnter(int id) override { events.push_back(Line("enter", { id })); }
    void ButtonMouseLeave(int id) override { events.push_back(Line("leave", { id })); }
    void ButtonJoyDown(int id, int pad, int button) override
    {
        events.push_back(Line("joydown", { id, pad, button }));
    }
    void ButtonJoyUp(int id, int pad, int button) override
    {
        events.push_back(Line("joyup", { id, pad, button }));
    }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// The widget fixture supplies the manager, Add and the journal in which parent widgets note the
// events they receive.
class ButtonWidgetTest : public ::testing::Test, public widget_test::WidgetManagerFixture {
protected:
    ButtonWidgetTest()
        : button(7, &listener)
    {
        button.Resize(100, 100, 50, 20);
        manager->AddWidget(&button);
    }
    // Members are destroyed before the base fixture and its manager, so the button is detached
    // first and the manager holds no pointer to a destroyed widget.
    ~ButtonWidgetTest() override { manager->RemoveWidget(&button); }

    RecordingButtonListener listener;
    ButtonWidget button;
};

TEST_F(ButtonWidgetTest, ReleasingOffTheButtonIsAReleaseOutside)
{
    // The move gives the enter event and then the press; leaving while held reports leave, and
    // releasing off the button reports a release outside instead of a click.
    manager->MouseMove(110, 110);
    manager->MouseDown(110, 110, kMouseLeft, 1);
    manager->MouseMove(300, 300);
    manager->MouseUp(300, 300, kMouseLeft);
    EXPECT_EQ(listener.events, (Events { "enter 7", "press 7", "leave 7", "outside 7" }));
}

TEST_F(ButtonWidgetTest, ReturningBeforeTheReleaseClicks)
{
    manager->MouseMove(110, 110);
    manager->MouseDown(110, 110, kMouseLeft, 1);
    manager->MouseMove(300, 300);
    // Coming back over the button before the release re-enters it, so the release counts as a
    // click.
    manager->MouseMove(120, 110);
    manager->MouseUp(120, 110, kMouseLeft);
    EXPECT_EQ(listener.events, (Events { "enter 7", "press 7", "leave 7", "enter 7", "click 7" }));
}

TEST_F(ButtonWidgetTest, HeldWhilePressedOverTheButton)
{
    manager->MouseMove(110, 110);
    manager->MouseDown(110, 110, kMouseLeft, 1);
    // Clears enter and press so only the per-frame event is compared.
    listener.events.clear();
    manager->UpdateFrame();
    EXPECT_EQ(listener.events, Events { "held 7" });
    EXPECT_TRUE(button.IsButtonDown());
}

TEST_F(ButtonWidgetTest, ARightPressDoesNothing)
{
    manager->MouseMove(110, 110);
    listener.events.clear();
    manager->MouseDown(110, 110, kMouseRight, 1);
    // Only the left button presses it: a right press leaves it up and produces no events.
    EXPECT_FALSE(button.mIsDown);
    manager->MouseUp(110, 110, kMouseRight);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(ButtonWidgetTest, EnterAndSpaceClickOnlyAUsableButton)
{
    // The button is moved under a parent widget so characters it does not take can be seen
    // reaching the parent in the journal.
    widget_test::TestWidget* parent = Add("parent", 0, 0, 400, 400);
    manager->RemoveWidget(&button);
    parent->AddWidget(&button);
    for (const char16_t key : { u'\r', u' ' }) {
        listener.events.clear();
        EXPECT_TRUE(button.KeyChar(key));
        EXPECT_EQ(listener.events, Events { "click 7" });
    }
    struct Case {
        const char* name;
        bool disabled;
        bool visible;
    };
    for (const Case& c : { Case { "disabled", true, true }, Case { "hidden", false, false } }) {
        button.mDisabled = c.disabled;
        button.mVisible = c.visible;
        listener.events.clear();
        journal.lines.clear();
        button.KeyChar(u'\r');
        EXPECT_TRUE(listener.events.empty()) << c.name;
        // A disabled or hidden button fires no click and passes the character on; 13 is the code
        // of '\r'.
        EXPECT_EQ(journal.Starting("char"), Events { "char parent 13" }) << c.name;
    }
    // Returned to the manager so the fixture destructor's RemoveWidget finds it there.
    parent->RemoveWidget(&button);
    manager->AddWidget(&button);
}

// A screen asks whether Enter came from a focused button that passed it on,
// which a shown, enabled button with a listener never does.
TEST_F(ButtonWidgetTest, TheFocusRefusesEnterOnlyWhenItIsAButtonThatPassesEnterOn)
{
    const struct {
        const char* name;
        bool disabled;
        bool visible;
        bool listens;
        bool refuses;
    } cases[] = {
        { "usable", false, true, true, false },
        { "disabled", true, true, true, true },
        { "hidden", false, false, true, true },
        { "without a listener", false, true, false, true },
    };
    for (const auto& c : cases) {
        button.mDisabled = c.disabled;
        button.mVisible = c.visible;
        button.mListener = c.listens ? &listener : nullptr;
        // Each case focuses the button so the manager-level check looks at it; TakesEnter must be
        // the opposite of refusing.
        manager->SetFocus(&button);
        EXPECT_EQ(button.TakesEnter(), !c.refuses) << c.name;
        EXPECT_EQ(AppLib::FocusedButtonRefusesEnter(manager.get()), c.refuses) << c.name;
    }
    // A focused non-button widget, no focus at all, and a null manager all count as not refusing.
    manager->SetFocus(Add("plain", 0, 0, 10, 10));
    EXPECT_FALSE(AppLib::FocusedButtonRefusesEnter(manager.get())) << "no button";
    manager->SetFocus(nullptr);
    EXPECT_FALSE(AppLib::FocusedButtonRefusesEnter(manager.get())) << "no focus";
    EXPECT_FALSE(AppLib::FocusedButtonRefusesEnter(nullptr)) << "no manager";
}

TEST_F(ButtonWidgetTest, AControllerPressClicksOnce)
{
    button.JoyButtonDown(0, 0);
    button.JoyButtonUp(0, 0);
    button.JoyButtonUp(0, 0);
    // Down then up gives one click between joydown and joyup; the second up reports only joyup,
    // since no press is pending.
    EXPECT_EQ(listener.events, (Events { "joydown 7 0 0", "click 7", "joyup 7 0 0", "joyup 7 0 0" }));
}

TEST_F(ButtonWidgetTest, AControllerPressWhileDisabledDoesNotClick)
{
    button.mDisabled = true;
    // A press while disabled registers nothing, not even joydown, so enabling before the release
    // still gives no click.
    button.JoyButtonDown(0, 0);
    button.mDisabled = false;
    button.JoyButtonUp(0, 0);
    EXPECT_EQ(listener.events, Events { "joyup 7 0 0" });
}

TEST_F(ButtonWidgetTest, HighlightFadesInOverFourUpdatesAndOutFromFull)
{
    // Steps of 0.25 are exact in binary, so four additions reach exactly 1.0 and the doubles can
    // be compared with equality.
    button.mHighlightFadeInSpeed = 0.25;
    button.mHighlightFadeOutSpeed = 0.25;
    button.mIsOver = true;
    std::vector<double> values;
    for (int i = 0; i < 4; ++i) {
        button.Update();
        values.push_back(button.mHighlight);
    }
    EXPECT_EQ(values, (std::vector<double> { 0.25, 0.5, 0.75, 1.0 }));

    button.mIsOver = false;
    button.mHighlight = 0.0;
    // Leaving snaps the highlight to full before it fades, so four updates at 0.25 bring it back
    // to exactly 0.
    button.MouseLeave();
    EXPECT_EQ(button.mHighlight, 1.0);
    for (int i = 0; i < 4; ++i)
        button.Update();
    EXPECT_EQ(button.mHighlight, 0.0);
}

TEST_F(ButtonWidgetTest, TouchPressesAndReleases)
{
    manager->TouchDown(1, 110, 110, true);
    manager->TouchUp(1, 110, 110, true);
    // A touch press and release over the button clicks without enter or leave events and leaves it
    // not marked as hovered.
    EXPECT_EQ(listener.events, (Events { "press 7", "click 7" }));
    EXPECT_FALSE(button.mIsOver);
}

TEST_F(ButtonWidgetTest, ATouchLiftedOffTheButtonReleasesItOutside)
{
    manager->TouchDown(1, 110, 110, true);
    button.Update();
    manager->TouchMove(1, 300, 300, true);
    manager->TouchUp(1, 300, 300, true);
    button.Update();
    button.Update();
    // The update while pressed reports held; lifting off the button gives a release outside, and
    // the later updates report nothing because the button is no longer down.
    EXPECT_EQ(listener.events, (Events { "press 7", "held 7", "outside 7" }));
    EXPECT_FALSE(button.mIsDown);
    EXPECT_FALSE(button.mIsOver);
}

// Records the colour and the filled rectangles.
class FillDevice : public NullGraphicsDevice {
public:
    // Keeps the last colour so GetColor returns it, and each fill records its red and alpha with
    // the rectangle, while images record only their destination size.
    void SetColorARGB(uint32_t color) override { current = Color(color); }
    Color GetColor() override { return current; }
    void FillRect(int x, int y, int width, int height) override
    {
        fills.push_back(Line("fill", { current.r, current.a, x, y, width, height }));
    }
    void DrawImage(Image*, const Rect& destination, const Rect&) override
    {
        fills.push_back(Line("image", { destination.width, destination.height }));
    }
    Color current;
    std::vector<std::string> fills;
};

TEST(ButtonWidgetDrawTest, AToggledButtonPressedOverLooksUp)
{
    ButtonWidget button(1, nullptr);
    button.mWidth = 10;
    button.mHeight = 10;
    button.mIsDown = true;
    button.mIsOver = true;
    button.mToggled = true;
    FillDevice device;
    button.Draw(&device);
    // Raised bevel: the light edge (colour 3) along the top comes first.
    ASSERT_GE(device.fills.size(), 2u);
    // The second fill is the 9×1 strip along the top edge at (0,0), opaque with red 255, which the
    // raised look draws before the other edges.
    EXPECT_EQ(device.fills[1], Line("fill", { 255, 255, 0, 0, 9, 1 }));
}

TEST(ButtonWidgetDrawTest, ADisabledButtonWithOnlyAnUpImageIsCoveredGrey)
{
    ButtonWidget button(1, nullptr);
    button.mWidth = 30;
    button.mHeight = 20;
    button.mDisabled = true;
    button.mUpRect = Rect(0, 0, 16, 8);
    Image* fake = reinterpret_cast<Image*>(&button); // never dereferenced: the source rectangle is set
    button.mUpImage = fake;
    FillDevice device;
    button.Draw(&device);
    // The up image is drawn at its 16×8 source size, then an opaque grey with red 128 covers the
    // whole 30×20 button.
    EXPECT_EQ(device.fills, (Events { "image 16 8", Line("fill", { 128, 255, 0, 0, 30, 20 }) }));
    // Cleared so the button does not keep the fake pointer once the test ends.
    button.mUpImage = nullptr;
}

// Measures every text as one line 12 high and notes where it draws.
class MeasuringFont : public AppLib::Font {
public:
    explicit MeasuringFont(std::vector<std::string>& drawn)
        : mDrawn(drawn)
    {
        // Line height 12 feeds the centring arithmetic checked in the label test.
        mHeight = 12;
    }
    void DrawStringInRect(Rect& result, IGraphicsDevice*, const std::u16string&, const Rect& rect,
        const Color&, const Rect&, bool, bool, bool draw) override
    {
        // Reports every text as 30×12 at the rectangle's origin; only calls with draw set are
        // recorded, so measuring passes leave no trace.
        result = Rect(rect.x, rect.y, 30, 12);
        if (draw)
            mDrawn.push_back(Line("label", { rect.x, rect.y, rect.width, rect.height }));
    }
    // The copy shares the same recorded vector through the reference member.
    Font* Duplicate() override { return new MeasuringFont(*this); }

private:
    std::vector<std::string>& mDrawn;
};

TEST(ButtonWidgetDrawTest, LabelIsCentredVerticallyAndMovesWhenDown)
{
    std::vector<std::string> drawn;
    MeasuringFont font(drawn);
    ButtonWidget button(1, nullptr);
    button.SetFont(&font);
    button.mLabel = u"abc";
    button.mWidth = 100;
    button.mHeight = 40;
    button.mLabelInsetLeft = 4;
    FillDevice device;
    button.Draw(&device);
    // top = 40 * 0.5 - 12 / 2 = 14, then one line spacing down: 26.
    button.mIsDown = true;
    button.mIsOver = true;
    button.Draw(&device);
    // Both draws get the inset rectangle, x 4 and width 96 from mLabelInsetLeft with the full
    // height 40; down and over shift it one pixel right and down, to (5, 27).
    EXPECT_EQ(drawn, (Events { Line("label", { 4, 26, 96, 40 }), Line("label", { 5, 27, 96, 40 }) }));
}

} // namespace
