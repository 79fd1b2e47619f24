/*
 * Tests a widget's colour table and inset rectangle, its keyboard and gamepad focus navigation
 * along explicit links, and its hooks when it belongs to no manager. The navigation tests build on
 * WidgetManagerFixture: a panel under the manager holds a centre widget named "focus" with four
 * neighbours wired through mFocusUp, mFocusDown, mFocusLeft and mFocusRight. Hooks are called
 * straight on the widgets, and the shared journal shows which widgets heard them, so a key passed
 * on to the parent appears as a second line naming "panel". Shift is held through the system's
 * window procedure and message dispatch, because Tab reads it to choose its direction.
 */
#include "appframework/widget.h"

#include "appframework/focuslinks.h"
#include "appframework/platform/keys.h"
#include "tests/appframework/widget_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace widget_test;
using Names = std::vector<std::string>;
namespace Msg = Platform::Msg;

// Compares all four channels one by one, so colours that differ only in alpha do not match.
bool SameColor(const Color& a, const Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// ---------------------------------------------------------------------------
// Colours and rectangles

TEST(WidgetColorTest, LookUpsOutsideTheTableGiveTheDefaults)
{
    AppLib::Widget widget;
    const int colors[][4] = { { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 10, 11, 12 } };
    widget.SetColorsRGBA(colors, 3);
    const Color fallback(200, 100, 50, 25);
    // Index 1 is the second row of the table; index 5 lies past the three entries and -1 before
    // them, and both give back the fallback argument.
    EXPECT_TRUE(SameColor(widget.GetColor(1, fallback), Color(5, 6, 7, 8)));
    EXPECT_TRUE(SameColor(widget.GetColor(5, fallback), fallback));
    EXPECT_TRUE(SameColor(widget.GetColor(-1, fallback), fallback));
    // GetColorRef takes no fallback, and out of range it gives opaque black.
    EXPECT_TRUE(SameColor(widget.GetColorRef(5), Color(0, 0, 0, 255)));
    EXPECT_TRUE(SameColor(widget.GetColorRef(2), Color(9, 10, 11, 12)));
}

TEST(WidgetColorTest, SettingBeyondTheTableGrowsItWithOpaqueBlack)
{
    AppLib::Widget widget;
    const int colors[][3] = { { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 } };
    widget.SetColorsRGB(colors, 3);
    // With three entries, setting index 5 grows the table to six and fills the gap at indexes 3
    // and 4 with opaque black.
    widget.SetColor(5, Color(10, 20, 30, 40));
    ASSERT_EQ(widget.mColors.size(), 6u);
    // Rows set through SetColorsRGB get an alpha of 255.
    EXPECT_TRUE(SameColor(widget.mColors[0], Color(1, 2, 3, 255)));
    EXPECT_TRUE(SameColor(widget.mColors[3], Color(0, 0, 0, 255)));
    EXPECT_TRUE(SameColor(widget.mColors[4], Color(0, 0, 0, 255)));
    EXPECT_TRUE(SameColor(widget.mColors[5], Color(10, 20, 30, 40)));
    // A negative index is ignored and the size stays six.
    widget.SetColor(-1, Color(1, 1, 1, 1));
    EXPECT_EQ(widget.mColors.size(), 6u);
    // A new set replaces the whole table.
    widget.SetColorsRGB(colors, 1);
    EXPECT_EQ(widget.mColors.size(), 1u);
}

TEST(WidgetRectTest, InsetsShrinkTheRectangle)
{
    AppLib::Widget widget;
    widget.Resize(10, 20, 100, 50);
    widget.mInsets = Rect(1, 2, 3, 4);
    // The insets act as left, top, right and bottom: x is 10 + 1 = 11, y is 20 + 2 = 22, width is
    // 100 - 1 - 3 = 96 and height is 50 - 2 - 4 = 44.
    const Rect inset = widget.GetInsetRect();
    EXPECT_EQ(inset.x, 11);
    EXPECT_EQ(inset.y, 22);
    EXPECT_EQ(inset.width, 96);
    EXPECT_EQ(inset.height, 44);
    // Move changes only the position; the size set by Resize stays.
    widget.Move(0, 0);
    EXPECT_EQ(widget.GetRect().width, 100);
    EXPECT_EQ(widget.GetRect().x, 0);
}

// ---------------------------------------------------------------------------
// Keyboard and gamepad navigation

class WidgetNavigationTest : public ::testing::Test, protected WidgetManagerFixture {
protected:
    // The panel covers 500 x 500 and is the parent of all five children; each neighbour sits 100
    // pixels from the centre widget in its own direction.
    WidgetNavigationTest()
    {
        panel = Add("panel", 0, 0, 500, 500);
        focus = Add("focus", 200, 200, 50, 50, panel);
        up = Add("up", 200, 100, 50, 50, panel);
        down = Add("down", 200, 300, 50, 50, panel);
        left = Add("left", 100, 200, 50, 50, panel);
        right = Add("right", 300, 200, 50, 50, panel);
        focus->mFocusUp = up;
        focus->mFocusDown = down;
        focus->mFocusLeft = left;
        focus->mFocusRight = right;
    }
    // Sends the key through the window procedure and dispatches the queue, so the system's key
    // state shows the key held when a widget later reads it.
    void HoldKey(int key, bool pressed)
    {
        system.WindowProc(Platform::WindowMessage {
            FakeDesktop::kWindow, pressed ? Msg::KeyDown : Msg::KeyUp, static_cast<uint64_t>(key), 0, 0 });
        system.DispatchQueuedMessages(false);
    }

    TestWidget* panel;
    TestWidget* focus;
    TestWidget* up;
    TestWidget* down;
    TestWidget* left;
    TestWidget* right;
};

// The focus is reset to the centre before each step, so every arrow starts from the same widget.
TEST_F(WidgetNavigationTest, ArrowKeysFollowTheLinksAndAreAlwaysConsumed)
{
    struct Step {
        int key;
        TestWidget* target;
    };
    for (const Step& step : { Step { Platform::KeyUp, up }, Step { Platform::KeyDown, down },
             Step { Platform::KeyLeft, left }, Step { Platform::KeyRight, right } }) {
        manager->SetFocus(focus);
        EXPECT_TRUE(focus->KeyDown(step.key));
        EXPECT_EQ(manager->mFocusWidget, step.target) << step.key;
        // The target has no links of its own: consumed, the focus stays.
        EXPECT_TRUE(step.target->KeyDown(step.key));
        EXPECT_EQ(manager->mFocusWidget, step.target);
    }
    // Arrow keys are never passed on to the parent, whether or not they moved the focus.
    EXPECT_EQ(journal.Starting("keydown panel"), Names {});
}

// The right widget has no tab link, so Tab on it is consumed and the focus stays put; with Shift
// held, Tab follows mTabPrev instead.
TEST_F(WidgetNavigationTest, TabFollowsTheTabLinksAndShiftGoesBack)
{
    focus->mTabNext = right;
    focus->mTabPrev = left;
    manager->SetFocus(focus);
    EXPECT_TRUE(focus->KeyDown(Platform::KeyTab));
    EXPECT_EQ(manager->mFocusWidget, right);
    EXPECT_TRUE(right->KeyDown(Platform::KeyTab));
    EXPECT_EQ(manager->mFocusWidget, right);
    manager->SetFocus(focus);
    HoldKey(Platform::KeyShift, true);
    EXPECT_TRUE(focus->KeyDown(Platform::KeyTab));
    HoldKey(Platform::KeyShift, false);
    EXPECT_EQ(manager->mFocusWidget, left);
}

// Tab passes over hidden widgets as the arrows do, along the same link.
TEST_F(WidgetNavigationTest, TabPassesOverWidgetsThatCannotTakeTheFocus)
{
    // The hidden widget is linked into the ring between focus and right, so each Tab must walk
    // past it to reach a widget that can take the focus.
    TestWidget* hidden = Add("hidden", 0, 0, 10, 10, panel);
    hidden->SetVisible(false);
    AppLib::LinkTabOrder({ focus, hidden, right });
    manager->SetFocus(focus);
    EXPECT_TRUE(focus->KeyDown(Platform::KeyTab));
    EXPECT_EQ(manager->mFocusWidget, right);
    EXPECT_TRUE(right->KeyDown(Platform::KeyTab));
    EXPECT_EQ(manager->mFocusWidget, focus) << "round the ring";
    HoldKey(Platform::KeyShift, true);
    EXPECT_TRUE(focus->KeyDown(Platform::KeyTab));
    HoldKey(Platform::KeyShift, false);
    EXPECT_EQ(manager->mFocusWidget, right) << "backwards, past the hidden one";
}

TEST_F(WidgetNavigationTest, TheTabOrderIsARingWithoutTheNullEntries)
{
    // The null entry is dropped, and the three widgets left are linked forward and backward into a
    // closed ring.
    AppLib::LinkTabOrder({ up, nullptr, down, left });
    EXPECT_EQ(up->mTabNext, down);
    EXPECT_EQ(down->mTabNext, left);
    EXPECT_EQ(left->mTabNext, up);
    EXPECT_EQ(up->mTabPrev, left);
    EXPECT_EQ(down->mTabPrev, up);
    EXPECT_EQ(left->mTabPrev, down);
}

// 'A' is 65 and u'x' is 120. Unused KeyDown and KeyChar return false and are repeated on the
// panel, while KeyUp is not passed on at all.
TEST_F(WidgetNavigationTest, OtherKeysAndCharactersGoToTheParentWidget)
{
    manager->SetFocus(focus);
    EXPECT_FALSE(focus->KeyDown('A'));
    EXPECT_FALSE(focus->KeyChar(u'x'));
    EXPECT_FALSE(focus->KeyUp('A'));
    EXPECT_EQ(journal.Starting("keydown"), (Names { "keydown focus 65", "keydown panel 65" }));
    EXPECT_EQ(journal.Starting("char"), (Names { "char focus 120", "char panel 120" }));
    EXPECT_EQ(journal.Starting("keyup"), Names { "keyup focus 65" });
}

// A pad button number and the name of the widget that should take the focus after it.
struct PadCase {
    int button;
    const char* target;
};

class PadNavigationTest : public WidgetNavigationTest, public ::testing::WithParamInterface<PadCase> { };

TEST_P(PadNavigationTest, DirectionButtonsMoveTheFocus)
{
    manager->SetFocus(focus);
    focus->JoyButtonDown(0, GetParam().button);
    EXPECT_EQ(static_cast<TestWidget*>(manager->mFocusWidget)->Name(), GetParam().target);
    EXPECT_EQ(journal.Starting("joydown panel"), Names {});
}

// Buttons 16 to 27 come in three runs of four, and each run maps to up, down, right and left in
// that order.
INSTANTIATE_TEST_SUITE_P(PadAndSticks, PadNavigationTest,
    ::testing::Values(PadCase { 16, "up" }, PadCase { 17, "down" }, PadCase { 18, "right" },
        PadCase { 19, "left" }, PadCase { 20, "up" }, PadCase { 21, "down" }, PadCase { 22, "right" },
        PadCase { 23, "left" }, PadCase { 24, "up" }, PadCase { 25, "down" }, PadCase { 26, "right" },
        PadCase { 27, "left" }));

// Button 0 and button 28 lie just outside the direction range; the panel hears both with their pad
// number, and the focus does not move.
TEST_F(WidgetNavigationTest, OtherPadButtonsGoToTheParentWidget)
{
    manager->SetFocus(focus);
    focus->JoyButtonDown(1, 0);
    focus->JoyButtonDown(1, 28);
    EXPECT_EQ(journal.Starting("joydown panel"), (Names { "joydown panel 1 0", "joydown panel 1 28" }));
    EXPECT_EQ(manager->mFocusWidget, focus);
}

// SetFocus is never called, so the manager has no focus widget; the direction button moves nothing
// and the other button is not passed on.
TEST_F(WidgetNavigationTest, PadButtonsWithoutAFocusWidgetAreIgnored)
{
    focus->JoyButtonDown(0, 16);
    focus->JoyButtonDown(0, 0);
    EXPECT_EQ(manager->mFocusWidget, nullptr);
    EXPECT_EQ(journal.Starting("joydown panel"), Names {});
}

// The chain runs through a hidden widget, one with mMouseVisible cleared, one that is in no tree,
// and a disabled one. FocusUp walks past the first three and lands on the last.
TEST_F(WidgetNavigationTest, FocusMovesSkipWidgetsThatCannotTakeIt)
{
    TestWidget* hidden = Add("hidden", 0, 0, 10, 10, panel);
    hidden->SetVisible(false);
    TestWidget* deaf = Add("deaf", 0, 0, 10, 10, panel);
    deaf->mMouseVisible = false;
    TestWidget* loose = Make("loose");
    TestWidget* disabled = Add("disabled", 0, 0, 10, 10, panel);
    disabled->SetDisabled(true);
    focus->mFocusUp = hidden;
    hidden->mFocusUp = deaf;
    deaf->mFocusUp = loose;
    loose->mFocusUp = disabled;
    manager->SetFocus(focus);
    focus->FocusUp();
    // The disabled flag is not consulted.
    EXPECT_EQ(manager->mFocusWidget, disabled);
}

// The two hidden widgets point at each other, so the walk has to stop rather than loop forever.
// Both the arrow key and pad button 16 leave the focus where it was.
TEST_F(WidgetNavigationTest, AFocusLinkCycleOfHiddenWidgetsEnds)
{
    TestWidget* first = Add("first", 0, 0, 10, 10, panel);
    TestWidget* second = Add("second", 0, 0, 10, 10, panel);
    first->SetVisible(false);
    second->SetVisible(false);
    focus->mFocusUp = first;
    first->mFocusUp = second;
    second->mFocusUp = first;
    manager->SetFocus(focus);
    EXPECT_TRUE(focus->KeyDown(Platform::KeyUp));
    EXPECT_EQ(manager->mFocusWidget, focus);
    focus->JoyButtonDown(0, 16);
    EXPECT_EQ(manager->mFocusWidget, focus);
}

// The walk comes back round to the focus widget itself, so the focus stays and no LostFocus is
// sent.
TEST_F(WidgetNavigationTest, ALinkBackToTheFocusWidgetKeepsIt)
{
    TestWidget* hidden = Add("hidden", 0, 0, 10, 10, panel);
    hidden->SetVisible(false);
    focus->mFocusLeft = hidden;
    hidden->mFocusLeft = focus;
    manager->SetFocus(focus);
    focus->FocusLeft();
    EXPECT_EQ(manager->mFocusWidget, focus);
    EXPECT_EQ(journal.Starting("lostfocus"), Names {});
}

// ---------------------------------------------------------------------------
// Outside a tree

TEST(WidgetOutsideTreeTest, HooksNeedNoManager)
{
    // Neither widget has a manager, so every call below must work without one. Tab and the arrow
    // key are still reported as consumed, 'A' is not, and the state setters still take effect.
    AppLib::Widget widget;
    AppLib::Widget target;
    widget.mTabNext = &target;
    widget.mFocusUp = &target;
    EXPECT_TRUE(widget.KeyDown(Platform::KeyTab));
    EXPECT_TRUE(widget.KeyDown(Platform::KeyUp));
    EXPECT_FALSE(widget.KeyDown('A'));
    widget.JoyButtonDown(0, 16);
    widget.FocusUp();
    widget.DeferOverlay(3);
    widget.SetDisabled(true);
    widget.SetVisible(false);
    widget.Resize(1, 2, 3, 4);
    widget.SetOverCursor(true);
    EXPECT_TRUE(widget.mDisabled);
    EXPECT_FALSE(widget.mVisible);
    EXPECT_EQ(widget.mHeight, 4);
}

} // namespace
