/*
 * Checks the manager's input routing through the same journaling fixture. Some tests call the
 * manager's input methods directly; others go through the system's window procedure and message
 * queue, or through the joystick manager's pad polling. Covered areas include hit testing with
 * insets, disabled, mouse-invisible and modal widgets, and mouse capture with its enter, leave and
 * drag hooks. Focus and popup handling are tested, along with how layout changes update the hover
 * target and how window deactivation force-releases held buttons. The remaining tests cover key
 * routing, touch, gamepad input-mode switching and unregistration when the manager is destroyed.
 */
#include "appframework/widgetmanager.h"

#include "appframework/platform/keys.h"
#include "tests/appframework/widget_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace widget_test;
using AppLib::WidgetManager;
using Names = std::vector<std::string>;
namespace Msg = Platform::Msg;

// The mouse, focus and input hooks in the journal, in order.
Names InputLines(const Journal& journal)
{
    // Each prefix ends in a space so that, for example, "up " does not also match "update" lines;
    // draw and overlay lines are not input and are left out.
    static const char* const kHooks[] = { "enter ", "leave ", "move ", "down ", "up ", "drag ", "wheel ",
        "keydown ", "keyup ", "char ", "gotfocus ", "lostfocus ", "joydown ", "joyup ", "axes ", "triggers ",
        "touchdown ", "touchup ", "touchmove " };
    // A line is pushed once per prefix it starts with; the listed prefixes are distinct words, so
    // each input line appears once.
    Names found;
    for (const std::string& line : journal.lines)
        for (const char* hook : kHooks)
            if (line.rfind(hook, 0) == 0)
                found.push_back(line);
    return found;
}

class WidgetManagerTest : public ::testing::Test, protected WidgetManagerFixture {
protected:
    // Hands a message to the system's window procedure and dispatches it.
    void Send(uint32_t id, uint64_t wParam = 0, int64_t lParam = 0)
    {
        // The dispatch runs synchronously, so every hook the message triggers has been journaled
        // before Send returns.
        system.WindowProc(Platform::WindowMessage { FakeDesktop::kWindow, id, wParam, lParam, 0 });
        system.DispatchQueuedMessages(false);
    }
    // Packs the point into the lParam the way the window procedure expects for mouse messages.
    void SendMouse(uint32_t id, int x, int y) { Send(id, 0, Platform::PackPoint(x, y)); }
    std::string NameOf(AppLib::Widget* widget)
    {
        // Gives "none" for a null widget so that messages stay readable.
        return widget ? static_cast<TestWidget*>(widget)->Name() : std::string("none");
    }
};

// ---------------------------------------------------------------------------
// Hit tests

struct HitCase {
    // One hit-test probe. The local coordinates are compared only when a widget is expected.
    const char* name;
    int x;
    int y;
    // Empty: no modal widget.
    std::string modal;
    std::string expected;
    int localX;
    int localY;
};

std::string PrintHitCase(const ::testing::TestParamInfo<HitCase>& info)
{
    return info.param.name;
}

class HitTest : public ::testing::TestWithParam<HitCase>, protected WidgetManagerFixture { };

// The scene stacks several widgets over a full-size backdrop: a panel holding a button and an
// inset child that itself holds deep, plus a disabled widget with a child, a mouse-invisible
// widget with a child, and a widget that refuses the mouse. The hit test returns the front-most
// match together with the point in that widget's own coordinates.
TEST_P(HitTest, FindsTheFrontMostEnabledWidget)
{
    std::map<std::string, TestWidget*> byName;
    byName["back"] = Add("back", 0, 0, 1000, 500);
    byName["panel"] = Add("panel", 100, 100, 200, 100);
    byName["button"] = Add("button", 10, 10, 50, 20, byName["panel"]);
    byName["inset"] = Add("inset", 100, 10, 50, 50, byName["panel"]);
    byName["inset"]->mInsets = Rect(5, 5, 5, 5);
    byName["deep"] = Add("deep", 20, 20, 10, 10, byName["inset"]);
    byName["disabled"] = Add("disabled", 500, 100, 100, 100);
    byName["disabled"]->SetDisabled(true);
    byName["inDisabled"] = Add("inDisabled", 50, 50, 10, 10, byName["disabled"]);
    byName["ghost"] = Add("ghost", 700, 100, 100, 100);
    byName["ghost"]->mMouseVisible = false;
    Add("ghostChild", 0, 0, 50, 50, byName["ghost"]);
    byName["refuser"] = Add("refuser", 850, 100, 100, 100);
    byName["refuser"]->acceptsMouse = false;

    const HitCase& test = GetParam();
    if (!test.modal.empty())
        manager->SetModalWidget(byName.at(test.modal));
    int localX = -1;
    int localY = -1;
    AppLib::Widget* hit = manager->GetWidgetAt(test.x, test.y, localX, localY);
    EXPECT_EQ(hit ? static_cast<TestWidget*>(hit)->Name() : std::string(), test.expected);
    if (hit) {
        EXPECT_EQ(localX, test.localX);
        EXPECT_EQ(localY, test.localY);
    }
}

// Traces: button spans 110 to 159 by 110 to 129, so 160 falls back to panel, at 160-100 = 60.
// inset spans 200 to 249 but its insets of 5 leave only 205 to 244 hittable, yet 206 still reports
// 6 from inset's outer edge. A disabled widget returns nothing and does not let the point fall
// through to back, while its child is still hit. Under a modal panel, panel's bare background
// misses, and deep's point reports its parent inset at 22,22.
INSTANTIATE_TEST_SUITE_P(Scene, HitTest,
    ::testing::Values(HitCase { "TopLeftEdgeInside", 110, 110, "", "button", 0, 0 },
        HitCase { "LastPixelInside", 159, 129, "", "button", 49, 19 },
        HitCase { "RightEdgeOutside", 160, 115, "", "panel", 60, 15 },
        HitCase { "BottomEdgeOutside", 115, 130, "", "panel", 15, 30 },
        HitCase { "InsetMarginMisses", 202, 112, "", "panel", 102, 12 },
        HitCase { "InsideTheInsets", 206, 116, "", "inset", 6, 6 },
        HitCase { "InsetRightMarginMisses", 246, 130, "", "panel", 146, 30 },
        HitCase { "DeepestFirst", 222, 132, "", "deep", 2, 2 },
        HitCase { "DisabledBlocksTheBack", 510, 110, "", "", 0, 0 },
        HitCase { "ChildOfDisabledStillHit", 555, 155, "", "inDisabled", 5, 5 },
        HitCase { "MouseInvisibleSubtreeSkipped", 710, 110, "", "back", 710, 110 },
        HitCase { "RefusedPointFallsThrough", 860, 110, "", "back", 860, 110 },
        HitCase { "ModalChildHit", 110, 110, "panel", "button", 0, 0 },
        HitCase { "ModalBackgroundMisses", 180, 180, "panel", "", 0, 0 },
        HitCase { "ModalGrandchildGivesItsParent", 222, 132, "panel", "inset", 22, 22 },
        HitCase { "OutsideModalMisses", 10, 10, "panel", "", 0, 0 },
        HitCase { "NothingThere", 1000, 500, "", "", 0, 0 }),
    PrintHitCase);

// ---------------------------------------------------------------------------
// Mouse

TEST_F(WidgetManagerTest, PressDragOverAnotherAndRelease)
{
    // While A holds the capture, each move over B sends B a leave before A's drag, then enter and
    // move after it. The release goes to A, in A's coordinates, and B is left as the hover target.
    TestWidget* a = Add("A", 100, 100, 100, 100);
    TestWidget* b = Add("B", 300, 100, 100, 100);
    manager->MouseMove(150, 150);
    EXPECT_EQ(InputLines(journal), (Names { "enter A", "move A 50 50" }));
    journal.lines.clear();

    manager->MouseDown(150, 150, kMouseLeft, 1);
    manager->MouseMove(160, 150);
    manager->MouseMove(310, 150);
    manager->MouseMove(320, 150);
    manager->MouseUp(320, 150, kMouseLeft);

    EXPECT_EQ(InputLines(journal),
        (Names { "down A 50 50 1 2", "drag A 60 50", "drag A 210 50", "leave A", "enter B", "move B 10 50",
            "leave B", "drag A 220 50", "enter B", "move B 20 50", "up A 220 50 1" }));
    EXPECT_EQ(manager->mOverWidget, b);
    EXPECT_EQ(manager->mCaptureWidget, nullptr);
    EXPECT_FALSE(a->mIsDown);
    EXPECT_TRUE(b->mIsOver);
    EXPECT_FALSE(a->mIsOver);
}

TEST_F(WidgetManagerTest, DraggingBackOntoTheCaptureWidgetEntersItWithoutAMove)
{
    // Coming back onto the capture widget, the sequence is leave B, drag A, then enter A with no
    // move line, and A stays pressed.
    TestWidget* a = Add("A", 100, 100, 100, 100);
    Add("B", 300, 100, 100, 100);
    manager->MouseDown(150, 150, kMouseLeft, 1);
    manager->MouseMove(310, 150);
    journal.lines.clear();
    manager->MouseMove(150, 160);
    EXPECT_EQ(InputLines(journal), (Names { "leave B", "drag A 50 60", "enter A" }));
    EXPECT_EQ(manager->mOverWidget, a);
    EXPECT_TRUE(a->mIsDown);
}

class ClickCountTest : public ::testing::TestWithParam<int>, protected WidgetManagerFixture { };

// Click counts 1 and 2 both reach the widget as 2.
TEST_P(ClickCountTest, WidgetsHearTwoForEveryPress)
{
    Add("A", 0, 0, 100, 100);
    manager->MouseDown(10, 20, kMouseRight, GetParam());
    EXPECT_EQ(journal.Starting("down"), Names { "down A 10 20 4 2" });
}

INSTANTIATE_TEST_SUITE_P(SingleAndDouble, ClickCountTest, ::testing::Values(1, 2));

// A double-click message is handled like a fresh press at the same point.
TEST_F(WidgetManagerTest, DoubleClicksFromTheWindowReachTheWidgetAsTwo)
{
    Add("A", 0, 0, 100, 100);
    SendMouse(Msg::LeftButtonDown, 10, 20);
    SendMouse(Msg::LeftButtonUp, 10, 20);
    SendMouse(Msg::LeftButtonDoubleClick, 10, 20);
    SendMouse(Msg::LeftButtonUp, 10, 20);
    EXPECT_EQ(journal.Starting("down"), (Names { "down A 10 20 1 2", "down A 10 20 1 2" }));
    EXPECT_EQ(journal.Starting("up"), (Names { "up A 10 20 1", "up A 10 20 1" }));
}

// A press on empty space records the button in the held, captured and last-button state but sets
// no capture widget. The matching release clears the masks and sends no up hook.
TEST_F(WidgetManagerTest, APressOnEmptySpaceOnlyKeepsTheMasks)
{
    Add("A", 0, 0, 100, 100);
    manager->MouseDown(500, 400, kMouseRight, 1);
    EXPECT_EQ(manager->mHeldButtons, kMouseRight);
    EXPECT_EQ(manager->mCapturedButtons, kMouseRight);
    EXPECT_EQ(manager->mLastButton, kMouseRight);
    EXPECT_EQ(manager->mCaptureWidget, nullptr);
    manager->MouseUp(500, 400, kMouseRight);
    EXPECT_EQ(manager->mHeldButtons, 0);
    EXPECT_EQ(manager->mCapturedButtons, 0);
    EXPECT_EQ(journal.Starting("up"), Names {});
}

// child's absolute origin is 110,70, so 115,75 becomes 5,5, 130,90 becomes 20,20, and 135,95
// becomes 25,25.
TEST_F(WidgetManagerTest, ANestedWidgetHearsDragAndReleaseInItsOwnCoordinates)
{
    TestWidget* panel = Add("panel", 100, 50, 200, 200);
    Add("child", 10, 20, 50, 50, panel);
    manager->MouseDown(115, 75, kMouseLeft, 1);
    manager->MouseMove(130, 90);
    manager->MouseUp(135, 95, kMouseLeft);
    EXPECT_EQ(journal.Starting("down"), Names { "down child 5 5 1 2" });
    EXPECT_EQ(journal.Starting("drag"), Names { "drag child 20 20" });
    EXPECT_EQ(journal.Starting("up"), Names { "up child 25 25 1" });
}

// Releasing left while right is still down keeps A as the capture widget and sends the left up at
// once. The capture ends only when the last captured button is up.
TEST_F(WidgetManagerTest, TheCaptureLastsUntilEveryCapturedButtonIsUp)
{
    TestWidget* a = Add("A", 0, 0, 100, 100);
    manager->MouseDown(10, 10, kMouseLeft, 1);
    manager->MouseDown(20, 20, kMouseRight, 1);
    manager->MouseUp(20, 20, kMouseLeft);
    EXPECT_EQ(manager->mCaptureWidget, a);
    EXPECT_FALSE(manager->IsLeftButtonDown());
    manager->MouseUp(30, 30, kMouseRight);
    EXPECT_EQ(manager->mCaptureWidget, nullptr);
    EXPECT_EQ(journal.Starting("up"), (Names { "up A 20 20 1", "up A 30 30 4" }));
}

// The wheel goes to the focus widget, not to the widget under the pointer, and leaves the input
// mode at mouse.
TEST_F(WidgetManagerTest, TheWheelGoesToTheFocusWidget)
{
    TestWidget* focus = Add("focus", 0, 0, 100, 100);
    Add("under", 200, 0, 100, 100);
    manager->SetFocus(focus);
    manager->MouseMove(250, 50);
    journal.lines.clear();
    manager->MouseWheel(-2);
    EXPECT_EQ(InputLines(journal), Names { "wheel focus -2" });
    EXPECT_EQ(manager->mInputMode, WidgetManager::kInputMouse);
}

// A press gives focus only to a widget that wants it, and the focus arrives together with the
// pressed state.
TEST_F(WidgetManagerTest, PressingAWidgetThatWantsTheFocusGivesItTheFocus)
{
    TestWidget* plain = Add("plain", 0, 0, 100, 100);
    TestWidget* eager = Add("eager", 200, 0, 100, 100);
    eager->mWantsFocus = true;
    manager->MouseDown(50, 50, kMouseLeft, 1);
    manager->MouseUp(50, 50, kMouseLeft);
    EXPECT_EQ(manager->mFocusWidget, nullptr);
    EXPECT_TRUE(plain->mIsOver);
    manager->MouseDown(250, 50, kMouseLeft, 1);
    EXPECT_EQ(manager->mFocusWidget, eager);
    EXPECT_TRUE(eager->mHasFocus);
    EXPECT_TRUE(eager->mIsDown);
}

// MouseLeave clears the hover target; MouseEnter runs a fresh hit test and sends enter followed by
// move.
TEST_F(WidgetManagerTest, LeavingAndEnteringTheWindow)
{
    TestWidget* a = Add("A", 0, 0, 100, 100);
    manager->MouseMove(50, 50);
    manager->MouseLeave(50, 50);
    EXPECT_FALSE(manager->mMouseIn);
    EXPECT_EQ(manager->mOverWidget, nullptr);
    manager->MouseEnter(60, 60);
    EXPECT_EQ(manager->mOverWidget, a);
    EXPECT_EQ(
        InputLines(journal), (Names { "enter A", "move A 50 50", "leave A", "enter A", "move A 60 60" }));
}

// A press inside the popup keeps it. A press elsewhere removes it from the tree, clears the popup
// pointer, and still reaches the widget under the point.
TEST_F(WidgetManagerTest, APressOutsideThePopupRemovesIt)
{
    TestWidget* popup = Add("popup", 0, 0, 100, 100);
    Add("other", 200, 0, 100, 100);
    manager->mPopupWidget = popup;
    manager->MouseDown(50, 50, kMouseLeft, 1);
    manager->MouseUp(50, 50, kMouseLeft);
    EXPECT_TRUE(manager->HasWidget(popup));
    manager->MouseDown(250, 50, kMouseLeft, 1);
    EXPECT_FALSE(manager->HasWidget(popup));
    EXPECT_EQ(manager->mPopupWidget, nullptr);
    EXPECT_EQ(journal.Starting("down"), (Names { "down popup 50 50 1 2", "down other 50 50 1 2" }));
}

// Of the three presses, only the one at 130,260 lands on a modal child. The button's origin is
// 120,250, so it hears 10,10; the dialog's background and the backdrop get nothing.
TEST_F(WidgetManagerTest, WithAModalDialogOnlyItsChildrenTakePresses)
{
    Add("back", 0, 0, 1000, 500);
    TestWidget* dialog = Add("dialog", 100, 100, 400, 200);
    TestWidget* button = Add("button", 20, 150, 100, 30, dialog);
    manager->SetModalWidget(dialog);
    for (const auto& [x, y] : std::vector<std::pair<int, int>> { { 300, 150 }, { 10, 10 }, { 130, 260 } }) {
        manager->MouseDown(x, y, kMouseLeft, 1);
        manager->MouseUp(x, y, kMouseLeft);
    }
    EXPECT_EQ(journal.Starting("down"), Names { "down button 10 10 1 2" });
    EXPECT_EQ(manager->mOverWidget, button);
}

// ---------------------------------------------------------------------------
// Layout changes

TEST_F(WidgetManagerTest, WithoutADragHidingTheWidgetUnderThePointerEntersTheOneBehind)
{
    // With no button held, each show or hide re-runs the hit test, so the pointer moves between
    // front and back with full leave, enter and move hooks.
    Add("back", 0, 0, 500, 500);
    TestWidget* front = Add("front", 0, 0, 100, 100);
    manager->MouseMove(50, 50);
    journal.lines.clear();
    front->SetVisible(false);
    front->SetVisible(true);
    EXPECT_EQ(InputLines(journal),
        (Names { "leave front", "enter back", "move back 50 50", "leave back", "enter front",
            "move front 50 50" }));
}

// With A captured, showing the cover only makes A leave; hiding it again enters nothing, and the
// capture stays with A.
TEST_F(WidgetManagerTest, DuringADragALayoutChangeOnlyMakesTheOverWidgetLeave)
{
    TestWidget* a = Add("A", 0, 0, 100, 100);
    TestWidget* cover = Add("cover", 0, 0, 100, 100);
    cover->SetVisible(false);
    manager->MouseDown(50, 50, kMouseLeft, 1);
    journal.lines.clear();
    cover->SetVisible(true);
    cover->SetVisible(false);
    EXPECT_EQ(InputLines(journal), Names { "leave A" });
    EXPECT_EQ(manager->mOverWidget, nullptr);
    EXPECT_EQ(manager->mCaptureWidget, a);
}

// Moving the widget out from under the pointer clears the hover target, and resizing it back under
// the pointer restores it.
TEST_F(WidgetManagerTest, MovingAWidgetFromUnderThePointerMakesItLeave)
{
    TestWidget* a = Add("A", 0, 0, 100, 100);
    manager->MouseMove(50, 50);
    a->Move(200, 0);
    EXPECT_EQ(manager->mOverWidget, nullptr);
    a->ResizeRect(Rect(0, 0, 100, 100));
    EXPECT_EQ(manager->mOverWidget, a);
}

// A's origin is 110,110 and the last point was 160,170, so each captured button (left 1, middle 2)
// is released once at 50,60. The later move and release reach A no more.
TEST_F(WidgetManagerTest, RemovingTheCaptureWidgetReleasesItsButtonsOnce)
{
    TestWidget* panel = Add("panel", 100, 100, 200, 200);
    TestWidget* a = Add("A", 10, 10, 100, 100, panel);
    manager->MouseDown(150, 150, kMouseLeft, 1);
    manager->MouseDown(150, 150, kMouseMiddle, 1);
    manager->MouseMove(160, 170);
    journal.lines.clear();
    panel->RemoveWidget(a);
    EXPECT_EQ(journal.Starting("up"), (Names { "up A 50 60 1", "up A 50 60 2" }));
    manager->MouseMove(170, 170);
    manager->MouseUp(170, 170, kMouseLeft);
    EXPECT_EQ(journal.Starting("drag"), Names {});
    EXPECT_EQ(journal.Starting("up").size(), 2u);
    EXPECT_FALSE(a->mIsDown);
}

// ---------------------------------------------------------------------------
// Window activity

TEST_F(WidgetManagerTest, DeactivationForceReleasesHeldButtonsInLocalCoordinates)
{
    // child's origin is 110,70, so the last pointer position 120,80 gives 10,10 for both forced
    // releases.
    TestWidget* panel = Add("panel", 100, 50, 200, 200);
    TestWidget* child = Add("child", 10, 20, 50, 50, panel);
    child->mWantsFocus = true;
    manager->MouseDown(115, 75, kMouseLeft, 1);
    manager->MouseDown(115, 75, kMouseRight, 1);
    manager->MouseMove(120, 80);
    journal.lines.clear();

    manager->LostFocus();
    manager->ReleaseMouseCapture();

    EXPECT_EQ(InputLines(journal), (Names { "lostfocus child", "up child 10 10 1", "up child 10 10 4" }));
    EXPECT_FALSE(child->mIsDown);
    EXPECT_FALSE(manager->IsLeftButtonDown());
    EXPECT_EQ(manager->mHeldButtons, 0);
    EXPECT_EQ(manager->mCapturedButtons, 0);
    EXPECT_EQ(manager->mCaptureWidget, nullptr);
    EXPECT_FALSE(manager->mWindowActive);

    // The release that follows reaches no widget; activation gives the
    // focus back.
    manager->MouseUp(120, 80, kMouseLeft);
    // Repeated LostFocus and GotFocus calls are not doubled: the second deactivation adds nothing,
    // and only one gotfocus is journaled.
    manager->LostFocus();
    manager->GotFocus();
    manager->GotFocus();
    EXPECT_EQ(InputLines(journal),
        (Names { "lostfocus child", "up child 10 10 1", "up child 10 10 4", "gotfocus child" }));
}

// Here LostFocus alone delivers the forced release. The widget removes itself inside that up hook
// and still hears exactly one up.
TEST_F(WidgetManagerTest, AWidgetLeavingTheTreeOnItsReleaseIsReleasedOnce)
{
    TestWidget* a = Add("A", 0, 0, 100, 100);
    a->onMouseUp = [&] { manager->RemoveWidget(a); };
    manager->MouseDown(10, 10, kMouseLeft, 1);
    manager->LostFocus();
    EXPECT_EQ(journal.Starting("up"), Names { "up A 10 10 1" });
    EXPECT_FALSE(manager->HasWidget(a));
}

// While the window is inactive, SetFocus records the widget but delays its gotfocus hook until
// activation.
TEST_F(WidgetManagerTest, AWidgetFocusedWhileInactiveHearsOfItOnActivation)
{
    TestWidget* a = Add("A", 0, 0, 100, 100);
    manager->LostFocus();
    manager->SetFocus(a);
    EXPECT_EQ(manager->mFocusWidget, a);
    EXPECT_FALSE(a->mHasFocus);
    manager->GotFocus();
    EXPECT_TRUE(a->mHasFocus);
}

// Setting the same focus twice notifies once. Focusing a widget outside the tree clears the focus
// and tells the old widget.
TEST_F(WidgetManagerTest, FocusOutsideTheTreeClearsTheFocus)
{
    TestWidget* a = Add("A", 0, 0, 100, 100);
    TestWidget* stranger = Make("stranger");
    manager->SetFocus(a);
    manager->SetFocus(a);
    manager->SetFocus(stranger);
    EXPECT_EQ(manager->mFocusWidget, nullptr);
    EXPECT_EQ(InputLines(journal), (Names { "gotfocus A", "lostfocus A" }));
}

// Disabling sends leave and then lostfocus, and clears both pointers. Re-enabling under the
// pointer enters again with a move.
TEST_F(WidgetManagerTest, DisablingTheFocusWidgetDropsItAndEnablingUnderThePointerEntersIt)
{
    TestWidget* a = Add("A", 0, 0, 100, 100);
    manager->SetFocus(a);
    manager->MouseMove(50, 50);
    journal.lines.clear();
    a->SetDisabled(true);
    EXPECT_EQ(manager->mFocusWidget, nullptr);
    EXPECT_EQ(manager->mOverWidget, nullptr);
    a->SetDisabled(false);
    EXPECT_EQ(manager->mOverWidget, a);
    EXPECT_EQ(InputLines(journal), (Names { "leave A", "lostfocus A", "enter A", "move A 50 50" }));
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(WidgetManagerTest, KeysGoToTheFocusWidgetAndCtrlTabReleaseIsSwallowed)
{
    TestWidget* focus = Add("focus", 0, 0, 100, 100);
    Add("other", 200, 0, 100, 100);
    // Without a focus widget keys go nowhere.
    Send(Msg::KeyDown, Platform::KeyTab);
    Send(Msg::KeyUp, Platform::KeyTab);
    EXPECT_EQ(InputLines(journal), Names {});
    manager->SetFocus(focus);
    journal.lines.clear();

    // The Tab release that comes while Control is held is dropped; the extra Tab release after
    // Control is up passes through, as the journal shows.
    Send(Msg::KeyDown, Platform::KeyControl);
    Send(Msg::KeyDown, Platform::KeyTab);
    Send(Msg::KeyUp, Platform::KeyTab);
    Send(Msg::KeyUp, Platform::KeyControl);
    Send(Msg::KeyUp, Platform::KeyTab);
    Send(Msg::Char, 'q');

    EXPECT_EQ(InputLines(journal),
        (Names {
            "keydown focus 17", "keydown focus 9", "keyup focus 17", "keyup focus 9", "char focus 113" }));
    EXPECT_EQ(manager->mInputMode, WidgetManager::kInputKeyboard);
}

// ---------------------------------------------------------------------------
// Touch

TEST_F(WidgetManagerTest, TouchesGoToTheWidgetUnderThem)
{
    // Touch 3 at 120,130 lands on A, whose origin is 110,110, giving 10,20. A move outside A hands
    // the capture to panel at 150,150. The release at 125,135 goes to A again, at 15,25; the final
    // number follows the last argument.
    TestWidget* panel = Add("panel", 100, 100, 200, 200);
    TestWidget* a = Add("A", 10, 10, 100, 100, panel);
    a->mWantsFocus = true;
    manager->TouchDown(3, 120, 130, true);
    EXPECT_TRUE(a->mIsDown);
    EXPECT_EQ(manager->mFocusWidget, a);
    EXPECT_EQ(manager->mCaptureWidget, a);
    EXPECT_EQ(manager->mInputMode, WidgetManager::kInputTouch);
    manager->TouchMove(3, 250, 250, true);
    EXPECT_EQ(manager->mCaptureWidget, panel);
    manager->TouchUp(3, 125, 135, false);
    EXPECT_FALSE(a->mIsDown);
    EXPECT_EQ(InputLines(journal),
        (Names {
            "gotfocus A", "touchdown A 3 10 20 1", "touchmove panel 3 150 150 1", "touchup A 3 15 25 0" }));
}

// ---------------------------------------------------------------------------
// Gamepad

struct AnalogCase {
    const char* name;
    bool triggers;
    std::vector<float> values;
    WidgetManager::InputMode expected;
};

std::string PrintAnalogCase(const ::testing::TestParamInfo<AnalogCase>& info)
{
    return info.param.name;
}

class AnalogInputTest : public ::testing::TestWithParam<AnalogCase>, protected WidgetManagerFixture { };

// In these rows, a stick or trigger value of 0.75 leaves the input with the mouse and 0.76 or more
// takes it for the gamepad. The hook fires once in every row either way.
TEST_P(AnalogInputTest, OnlyAFarMoveTakesTheInputFromTheMouse)
{
    TestWidget* focus = Add("focus", 0, 0, 100, 100);
    manager->SetFocus(focus);
    manager->MouseMove(10, 10);
    const std::vector<float>& v = GetParam().values;
    if (GetParam().triggers)
        manager->JoyTriggers(1, v[0], v[1]);
    else
        manager->JoyAxes(1, v[0], v[1], v[2], v[3]);
    EXPECT_EQ(manager->mInputMode, GetParam().expected);
    EXPECT_EQ(journal.Starting(GetParam().triggers ? "triggers" : "axes").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Values, AnalogInputTest,
    ::testing::Values(
        AnalogCase { "SmallSticks", false, { 0.5f, -0.75f, 0.75f, 0.1f }, WidgetManager::kInputMouse },
        AnalogCase { "FarLeftY", false, { 0.0f, -0.76f, 0.0f, 0.0f }, WidgetManager::kInputGamepad },
        AnalogCase { "FarRightX", false, { 0.0f, 0.0f, 0.9f, 0.0f }, WidgetManager::kInputGamepad },
        AnalogCase { "LightTriggers", true, { 0.75f, 0.2f }, WidgetManager::kInputMouse },
        AnalogCase { "PressedTrigger", true, { 0.0f, 0.8f }, WidgetManager::kInputGamepad }),
    PrintAnalogCase);

// A pad frame with d-pad up sends joydown to the focus widget, and the focus then moves to its
// mFocusUp neighbour. The next, empty frame sends the joyup to that new focus.
TEST_F(WidgetManagerTest, PadButtonsFromTheJoystickManagerMoveTheFocus)
{
    TestWidget* focus = Add("focus", 0, 0, 100, 100);
    TestWidget* above = Add("above", 0, 200, 100, 100);
    focus->mFocusUp = above;
    manager->SetFocus(focus);
    manager->MouseMove(10, 10);
    Platform::PadState pad;
    pad.connected = true;
    pad.buttons = Platform::kPadDpadUp;
    pads.QueuePad0(pad);
    pads.QueuePad0(Platform::PadState { true });

    system.GetJoystickManager()->Update();
    EXPECT_EQ(manager->mFocusWidget, above);
    EXPECT_EQ(manager->mInputMode, WidgetManager::kInputGamepad);
    system.GetJoystickManager()->Update();
    EXPECT_EQ(journal.Starting("joy"), (Names { "joydown focus 0 16", "joyup above 0 16" }));
}

// The active pad's state is copied out only while the gamepad is the input mode. A full deflection
// of 32767 makes pad 0 active, and a mouse move hands the input back, making the call fail again.
TEST_F(WidgetManagerTest, TheActivePadStateIsOfferedOnlyWhileThePadIsTheInput)
{
    JoystickManager* joysticks = system.GetJoystickManager();
    JoystickState state;
    manager->JoyButtonDown(0, 0);
    EXPECT_FALSE(manager->GetActiveJoystickState(state));
    Platform::PadState pad;
    pad.connected = true;
    pad.leftX = 32767;
    pads.QueuePad0(pad);
    joysticks->Update();
    ASSERT_EQ(joysticks->mActivePad, 0);
    state.mLeftX = -5.0f;
    EXPECT_TRUE(manager->GetActiveJoystickState(state));
    EXPECT_FLOAT_EQ(state.mLeftX, joysticks->GetJoystickState(0).mLeftX);
    manager->MouseMove(1, 1);
    EXPECT_FALSE(manager->GetActiveJoystickState(state));
}

// After the manager is destroyed, window messages and pad frames reach no widget. The fixture's
// manager is then rebuilt, so later code finds a live object.
TEST_F(WidgetManagerTest, UnregistersFromTheSystemAndThePads)
{
    TestWidget* a = Add("A", 0, 0, 100, 100);
    manager->SetFocus(a);
    manager->RemoveWidget(a);
    manager.reset();
    SendMouse(Msg::LeftButtonDown, 10, 10);
    Send(Msg::KeyDown, Platform::KeyReturn);
    Platform::PadState pad;
    pad.connected = true;
    pad.buttons = Platform::kPadA;
    pads.QueuePad0(pad);
    system.GetJoystickManager()->Update();
    EXPECT_EQ(InputLines(journal), (Names { "gotfocus A", "lostfocus A" }));
    manager = std::make_unique<WidgetManager>(nullptr, system);
}

// Each input is stamped with the number of UpdateFrame calls so far. MouseLeave updates the stamp
// but leaves the keyboard input mode unchanged.
TEST_F(WidgetManagerTest, InputIsStampedWithTheUpdateCount)
{
    manager->UpdateFrame();
    manager->UpdateFrame();
    manager->KeyDown(Platform::KeyReturn);
    EXPECT_EQ(manager->mLastInputUpdateCount, 2);
    manager->UpdateFrame();
    manager->MouseLeave(0, 0);
    EXPECT_EQ(manager->mLastInputUpdateCount, 3);
    EXPECT_EQ(manager->mInputMode, WidgetManager::kInputKeyboard);
}

} // namespace
