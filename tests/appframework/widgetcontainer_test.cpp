/*
 * Checks the container side of the widget tree through a fixture that builds named widgets and a
 * manager, and records hook calls as text lines in a journal. The z-order table adds children with
 * z hints, optionally changes one hint, applies one reorder call, and compares the child list
 * against the expected back-to-front order. Later tests cover adding and removing subtrees and how
 * that clears the manager's focus, capture, hover and modal state. Further tests cover lookups,
 * geometry and an update pass whose callbacks change the tree mid-walk. The last tests cover the
 * draw pass, including translation of nested children and when deferred overlays are flushed by
 * priority.
 */
#include "appframework/widgetcontainer.h"

#include "tests/appframework/widget_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace widget_test;
using Names = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Insertion by z-order

enum class Reorder { None, Front, Back, Behind, InFront };

// One row of the z-order table: the child list is read back to front, so the expected names run
// from lowest to highest z, and among equal z the later-added child comes later.
struct ZOrderCase {
    const char* name;
    // Children "name z" added in this order.
    std::vector<std::pair<std::string, int>> children;
    // Applied with SetZOrder before the reorder (empty: none).
    std::string rezoned;
    // Read only when rezoned names a child.
    int newZ;
    Reorder reorder;
    // Names looked up in the test's map; an empty name becomes a null pointer, and "stranger"
    // names a widget that never joins the parent.
    std::string subject;
    std::string reference;
    Names expected;
};

// The row name becomes the test name suffix, so each row needs a distinct name made of identifier
// characters.
std::string PrintZOrderCase(const ::testing::TestParamInfo<ZOrderCase>& info)
{
    return info.param.name;
}

class ZOrderTest : public ::testing::TestWithParam<ZOrderCase>, protected WidgetManagerFixture { };

// SetZOrder runs before AddWidget so that insertion can place each child by its hint. A later
// rezone does not re-sort the list by itself (NewZOnlyAtReorder); the next reorder call is what
// applies it (NewZTakenByFront puts c at z -3 behind a and b).
TEST_P(ZOrderTest, KeepsChildrenSortedAsTheHintsDemand)
{
    const ZOrderCase& test = GetParam();
    TestWidget* parent = Make("parent");
    std::map<std::string, TestWidget*> byName;
    for (const auto& [name, z] : test.children) {
        TestWidget* child = Make(name);
        child->SetZOrder(z);
        parent->AddWidget(child);
        byName[name] = child;
    }
    // Made but never added, so it tests reorder calls that name a widget which is not a child.
    byName["stranger"] = Make("stranger");
    if (!test.rezoned.empty())
        byName[test.rezoned]->SetZOrder(test.newZ);
    TestWidget* subject = test.subject.empty() ? nullptr : byName.at(test.subject);
    TestWidget* reference = test.reference.empty() ? nullptr : byName.at(test.reference);
    switch (test.reorder) {
    case Reorder::None:
        break;
    case Reorder::Front:
        parent->BringToFront(subject);
        break;
    case Reorder::Back:
        parent->BringToBack(subject);
        break;
    case Reorder::Behind:
        parent->PutBehind(subject, reference);
        break;
    case Reorder::InFront:
        parent->PutInFront(subject, reference);
        break;
    }
    EXPECT_EQ(Order(*parent), test.expected);
    // Every reorder whose subject is a real child logs one "zorder <subject>" line, even when the
    // order ends up unchanged. A stranger as the subject logs nothing and leaves the list alone.
    // InFrontOfStranger still moves a, to the front, as BringToFront would.
    const bool moved = test.reorder != Reorder::None && test.subject != "stranger";
    EXPECT_EQ(journal.Starting("zorder"), moved ? Names { "zorder " + test.subject } : Names {});
}

// Traces: in SortedByZ, z values 5,1,3,1,-2 sort to e(-2), b(1), d(1), c(3), a(5), with b before d
// because b was added first. In FrontStaysBelowHigherZ, a only reaches the end of its own z-0
// band, below c at 9. In BehindLowerReference, w (z 2) is put behind a. The scan after a skips b
// (1 < 2) and stops at c (2), giving a,b,w,c,d. In InFrontOfHigherReference, w keeps its z of 0
// and so stays below b at 5.
INSTANTIATE_TEST_SUITE_P(Insertion, ZOrderTest,
    ::testing::Values(ZOrderCase { "EqualZLaterInFront", { { "a", 0 }, { "b", 0 }, { "c", 0 } }, "", 0,
                          Reorder::None, "", "", { "a", "b", "c" } },
        ZOrderCase { "SortedByZ", { { "a", 5 }, { "b", 1 }, { "c", 3 }, { "d", 1 }, { "e", -2 } }, "", 0,
            Reorder::None, "", "", { "e", "b", "d", "c", "a" } },
        ZOrderCase { "FrontOfEqualZ", { { "a", 0 }, { "b", 0 }, { "c", 0 } }, "", 0, Reorder::Front, "a", "",
            { "b", "c", "a" } },
        ZOrderCase { "FrontStaysBelowHigherZ", { { "a", 0 }, { "b", 0 }, { "c", 9 } }, "", 0, Reorder::Front,
            "a", "", { "b", "a", "c" } },
        ZOrderCase { "BackOfEqualZ", { { "a", 0 }, { "b", 0 }, { "c", 0 } }, "", 0, Reorder::Back, "c", "",
            { "c", "a", "b" } },
        ZOrderCase { "BackStaysAboveLowerZ", { { "a", -1 }, { "b", 0 }, { "c", 0 } }, "", 0, Reorder::Back,
            "c", "", { "a", "c", "b" } },
        ZOrderCase { "NewZOnlyAtReorder", { { "a", 0 }, { "b", 0 }, { "c", 0 } }, "c", -3, Reorder::None, "",
            "", { "a", "b", "c" } },
        ZOrderCase { "NewZTakenByFront", { { "a", 0 }, { "b", 0 }, { "c", 0 } }, "c", -3, Reorder::Front, "c",
            "", { "c", "a", "b" } },
        ZOrderCase { "BehindEqualZ", { { "a", 0 }, { "b", 0 }, { "c", 0 } }, "", 0, Reorder::Behind, "c", "b",
            { "a", "c", "b" } },
        // Before the first sibling after the reference whose z is not lower.
        ZOrderCase { "BehindLowerReference", { { "a", 0 }, { "b", 1 }, { "c", 2 }, { "d", 2 }, { "w", 2 } },
            "", 0, Reorder::Behind, "w", "a", { "a", "b", "w", "c", "d" } },
        ZOrderCase { "BehindLowerReferenceAtEnd", { { "a", 0 }, { "b", 1 }, { "w", 2 } }, "", 0,
            Reorder::Behind, "w", "a", { "a", "b", "w" } },
        ZOrderCase { "BehindHigherReference", { { "a", 0 }, { "w", 0 }, { "b", 0 }, { "c", 5 } }, "", 0,
            Reorder::Behind, "w", "c", { "a", "b", "w", "c" } },
        ZOrderCase { "InFrontEqualZ", { { "a", 0 }, { "b", 0 }, { "c", 0 } }, "", 0, Reorder::InFront, "a",
            "b", { "b", "a", "c" } },
        ZOrderCase { "InFrontOfLast", { { "a", 0 }, { "b", 0 }, { "c", 0 } }, "", 0, Reorder::InFront, "a",
            "c", { "b", "c", "a" } },
        ZOrderCase { "InFrontOfHigherReference", { { "a", 0 }, { "w", 0 }, { "b", 5 }, { "c", 5 } }, "", 0,
            Reorder::InFront, "w", "b", { "a", "w", "b", "c" } },
        ZOrderCase { "InFrontOfStranger", { { "a", 0 }, { "b", 0 }, { "c", 0 } }, "", 0, Reorder::InFront,
            "a", "stranger", { "b", "c", "a" } },
        ZOrderCase { "StrangerIsNotMoved", { { "a", 0 }, { "b", 0 } }, "", 0, Reorder::Front, "stranger", "",
            { "a", "b" } }),
    PrintZOrderCase);

// Fixture for the single tests that need no parameter table.
class WidgetContainerTest : public ::testing::Test, protected WidgetManagerFixture { };

// Re-adding a present child neither appends a duplicate nor moves it to the end, and does not run
// the added hook a second time.
TEST_F(WidgetContainerTest, AddingAChildTwiceChangesNothing)
{
    TestWidget* a = Add("a", 0, 0, 10, 10);
    TestWidget* b = Add("b", 0, 0, 10, 10);
    manager->AddWidget(a);
    EXPECT_EQ(Order(*manager), (Names { "a", "b" }));
    EXPECT_EQ(a->addedCount, 1);
    EXPECT_EQ(b->addedCount, 1);
}

// Building the subtree before attaching it leaves every widget without a manager. One AddWidget
// then gives the manager to all three, with one added hook each, and the parent links inside the
// subtree stay as they were.
TEST_F(WidgetContainerTest, AddingAFilledContainerHandsTheManagerDown)
{
    TestWidget* panel = Make("panel");
    TestWidget* child = Add("child", 0, 0, 1, 1, panel);
    TestWidget* grandchild = Add("grandchild", 0, 0, 1, 1, child);
    EXPECT_EQ(child->mWidgetManager, nullptr);
    manager->AddWidget(panel);
    for (TestWidget* widget : { panel, child, grandchild }) {
        EXPECT_EQ(widget->mWidgetManager, manager.get());
        EXPECT_EQ(widget->addedCount, 1) << widget->Name();
    }
    EXPECT_EQ(panel->mParent, manager.get());
    EXPECT_EQ(grandchild->mParent, child);
}

// One press and one modal call place focus, capture, hover and modal all inside the subtree.
// Removing the subtree's root must clear every one of them, and must also clear the captured
// button mask.
TEST_F(WidgetContainerTest, RemovingASubtreeDropsEveryManagerReference)
{
    TestWidget* panel = Add("panel", 100, 100, 100, 100);
    TestWidget* child = Add("child", 0, 0, 100, 100, panel);
    TestWidget* grandchild = Add("grandchild", 0, 0, 100, 100, child);
    grandchild->mWantsFocus = true;
    // The press lands on the deepest widget, grandchild. Because it wants focus, it becomes focus,
    // capture and hover target in one step.
    manager->MouseDown(150, 150, kMouseLeft, 1);
    manager->SetModalWidget(child);
    ASSERT_EQ(manager->mFocusWidget, grandchild);
    ASSERT_EQ(manager->mCaptureWidget, grandchild);
    ASSERT_EQ(manager->mOverWidget, grandchild);

    manager->RemoveWidget(panel);

    EXPECT_EQ(manager->mFocusWidget, nullptr);
    EXPECT_EQ(manager->mCaptureWidget, nullptr);
    EXPECT_EQ(manager->mOverWidget, nullptr);
    EXPECT_EQ(manager->GetModalWidget(), nullptr);
    EXPECT_EQ(manager->mCapturedButtons, 0);
    EXPECT_TRUE(manager->mWidgets.empty());
    EXPECT_EQ(panel->mParent, nullptr);
    EXPECT_EQ(grandchild->mParent, child);
    for (TestWidget* widget : { panel, child, grandchild })
        EXPECT_EQ(widget->mWidgetManager, nullptr) << widget->Name();
    // Its own detach and the base removal hook of each ancestor up to the
    // removed one.
    EXPECT_EQ(panel->removedCount, 1);
    EXPECT_EQ(child->removedCount, 2);
    EXPECT_EQ(grandchild->removedCount, 3);
    // The release is delivered in grandchild's own coordinates. Its absolute origin is 100+0+0 =
    // 100 on each axis, so the point 150,150 arrives as 50,50.
    EXPECT_EQ(journal.Starting("lostfocus"), Names { "lostfocus grandchild" });
    EXPECT_EQ(journal.Starting("up"), Names { "up grandchild 50 50 1" });
}

// Uses plain widgets rather than the fixture's, so that only the destructor count matters.
TEST_F(WidgetContainerTest, RemoveAllWidgetsDeletesTheWholeTree)
{
    // Counts deletions; every widget here lives on the heap.
    struct Counted : AppLib::Widget {
        explicit Counted(int& deleted)
            : mDeleted(deleted)
        {
        }
        ~Counted() override { ++mDeleted; }
        int& mDeleted;
    };
    int deleted = 0;
    auto* panel = new Counted(deleted);
    manager->AddWidget(panel);
    for (int i = 0; i < 3; ++i) {
        auto* child = new Counted(deleted);
        panel->AddWidget(child);
        child->AddWidget(new Counted(deleted));
    }
    // With both arguments true, every descendant is deleted: 3 children plus 3 grandchildren gives
    // 6. The panel itself survives with an empty list.
    panel->RemoveAllWidgets(true, true);
    EXPECT_EQ(deleted, 6);
    EXPECT_TRUE(panel->mWidgets.empty());
    // The panel leaves the manager before it is deleted, so the manager holds no pointer to freed
    // memory.
    manager->RemoveWidget(panel);
    delete panel;
}

// Only direct children are searched; with duplicate ids the earlier one in the list wins, and a
// nested match is not found.
TEST_F(WidgetContainerTest, GetWidgetByIdFindsTheFirstDirectChild)
{
    TestWidget* a = Add("a", 0, 0, 1, 1);
    TestWidget* b = Add("b", 0, 0, 1, 1);
    TestWidget* nested = Add("nested", 0, 0, 1, 1, a);
    a->mId = 7;
    b->mId = 7;
    nested->mId = 8;
    EXPECT_EQ(manager->GetWidgetById(7), a);
    EXPECT_EQ(manager->GetWidgetById(8), nullptr);
}

// IsBelow orders two widgets by a depth-first walk in which a parent precedes its children and
// earlier siblings precede later ones. A widget outside the tree counts as above every tree
// widget; two strangers, or the same stranger twice, give false.
TEST_F(WidgetContainerTest, IsBelowFollowsTheDepthFirstWalk)
{
    TestWidget* panel = Add("panel", 0, 0, 1, 1);
    TestWidget* a = Add("a", 0, 0, 1, 1, panel);
    TestWidget* b = Add("b", 0, 0, 1, 1, panel);
    TestWidget* deep = Add("deep", 0, 0, 1, 1, b);
    TestWidget* last = Add("last", 0, 0, 1, 1);
    TestWidget* stranger = Make("stranger");
    EXPECT_TRUE(manager->IsBelow(deep, last));
    EXPECT_FALSE(manager->IsBelow(last, a));
    EXPECT_TRUE(manager->IsBelow(panel, a));
    EXPECT_TRUE(manager->IsBelow(a, deep));
    EXPECT_TRUE(manager->IsBelow(deep, stranger));
    EXPECT_FALSE(manager->IsBelow(stranger, deep));
    EXPECT_FALSE(manager->IsBelow(stranger, stranger));
    EXPECT_TRUE(panel->IsBelow(a, b));
}

// Rectangles are half-open: a covers pixels 10 to 19 on each axis. A probe starting at 20, or one
// ending where a begins ({0,0,10,10} stops before 10), shares no pixel. {0,0,11,11} shares pixel
// 10 and so intersects. Each probe is checked in both directions.
TEST_F(WidgetContainerTest, RectanglesShareAreaOnlyBeyondTheirEdges)
{
    TestWidget* a = Make("a", 10, 10, 10, 10);
    struct Probe {
        Rect other;
        bool intersects;
    };
    for (const Probe& probe : { Probe { { 20, 10, 5, 5 }, false }, Probe { { 0, 0, 10, 10 }, false },
             Probe { { 19, 19, 5, 5 }, true }, Probe { { 0, 0, 11, 11 }, true },
             Probe { { 12, 12, 1, 1 }, true }, Probe { { 10, 20, 10, 10 }, false } }) {
        TestWidget* other
            = Make("other", probe.other.x, probe.other.y, probe.other.width, probe.other.height);
        EXPECT_EQ(a->Intersects(other), probe.intersects) << probe.other.x << "," << probe.other.y;
        EXPECT_EQ(other->Intersects(a), probe.intersects);
    }
    EXPECT_TRUE(a->Contains(10, 10));
    EXPECT_TRUE(a->Contains(19, 19));
    EXPECT_FALSE(a->Contains(20, 15));
    EXPECT_FALSE(a->Contains(15, 20));
    EXPECT_FALSE(a->Contains(9, 15));
}

// The position adds every parent's offset: x = 100+10+1 = 111 and y = 50+20+2 = 72. A loose widget
// reports only its own offset.
TEST_F(WidgetContainerTest, AbsolutePositionAddsEveryParent)
{
    TestWidget* panel = Add("panel", 100, 50, 10, 10);
    TestWidget* child = Add("child", 10, 20, 10, 10, panel);
    TestWidget* grandchild = Add("grandchild", 1, 2, 10, 10, child);
    const Point position = grandchild->GetAbsPos();
    EXPECT_EQ(position.x, 111);
    EXPECT_EQ(position.y, 72);
    EXPECT_EQ(Make("loose", 3, 4)->GetAbsPos().x, 3);
}

// ---------------------------------------------------------------------------
// Update pass

struct UpdateCase {
    // Action run from b's first update callback, given the manager and the name map.
    const char* name;
    // What child b does in its first update.
    std::function<void(AppLib::WidgetManager&, std::map<std::string, TestWidget*>&)> duringB;
    // Expected "update" journal lines, in order.
    Names updates;
    Names orderAfter;
};

std::string PrintUpdateCase(const ::testing::TestParamInfo<UpdateCase>& info)
{
    return info.param.name;
}

class UpdatePassTest : public ::testing::TestWithParam<UpdateCase>, protected WidgetManagerFixture { };

// Four top-level widgets a to d, plus b1 inside b and a loose e. The rows check that the walk
// survives tree changes made from inside a callback. It skips removed widgets and their children,
// and updates nobody twice. It reaches widgets appended during the walk, and still updates hidden
// widgets along with their children.
TEST_P(UpdatePassTest, UpdatesEveryChildOnce)
{
    std::map<std::string, TestWidget*> byName;
    for (const char* name : { "a", "b", "c", "d" })
        byName[name] = Add(name, 0, 0, 1, 1);
    byName["e"] = Make("e");
    TestWidget* nested = Add("b1", 0, 0, 1, 1, byName["b"]);
    byName["b1"] = nested;
    bool done = false;
    // The flag limits the action to one run even if b were updated again, for example after
    // BringsItselfToFront moves it past c and d.
    byName["b"]->onUpdate = [&] {
        if (!done)
            GetParam().duringB(*manager, byName);
        done = true;
    };
    EXPECT_TRUE(manager->UpdateFrame());
    EXPECT_EQ(journal.Starting("update"), GetParam().updates);
    EXPECT_EQ(Order(*manager), GetParam().orderAfter);
}

// In RemovedByItsChild, b1 has already been updated when it removes b, and the walk continues with
// c. In RemovesTheNextSibling, c is removed before it is reached and is skipped. In
// AddsAChildAfterItself, e joins the end of the list and is updated in the same pass.
INSTANTIATE_TEST_SUITE_P(Changes, UpdatePassTest,
    ::testing::Values(
        UpdateCase { "Nothing", [](auto&, auto&) {},
            { "update a", "update b", "update b1", "update c", "update d" }, { "a", "b", "c", "d" } },
        UpdateCase { "RemovesItself", [](auto& manager, auto& byName) { manager.RemoveWidget(byName["b"]); },
            { "update a", "update b", "update c", "update d" }, { "a", "c", "d" } },
        UpdateCase { "RemovedByItsChild",
            [](auto& manager, auto& byName) {
                byName["b1"]->onUpdate = [&manager, &byName] { manager.RemoveWidget(byName["b"]); };
            },
            { "update a", "update b", "update b1", "update c", "update d" }, { "a", "c", "d" } },
        UpdateCase { "RemovesTheNextSibling",
            [](auto& manager, auto& byName) { manager.RemoveWidget(byName["c"]); },
            { "update a", "update b", "update b1", "update d" }, { "a", "b", "d" } },
        UpdateCase { "BringsItselfToFront",
            [](auto& manager, auto& byName) { manager.BringToFront(byName["b"]); },
            { "update a", "update b", "update b1", "update c", "update d" }, { "a", "c", "d", "b" } },
        UpdateCase { "AddsAChildAfterItself",
            [](auto& manager, auto& byName) { manager.AddWidget(byName["e"]); },
            { "update a", "update b", "update b1", "update c", "update d", "update e" },
            { "a", "b", "c", "d", "e" } },
        UpdateCase { "HidesItself", [](auto&, auto& byName) { byName["b"]->SetVisible(false); },
            { "update a", "update b", "update b1", "update c", "update d" }, { "a", "b", "c", "d" } }),
    PrintUpdateCase);

// The hidden widget is updated once. UpdateAll on a widget outside any manager's tree logs
// nothing.
TEST_F(WidgetContainerTest, HiddenWidgetsAreUpdatedAndOnlyTreesWithAManager)
{
    TestWidget* hidden = Add("hidden", 0, 0, 1, 1);
    hidden->SetVisible(false);
    TestWidget* loose = Make("loose");
    manager->UpdateFrame();
    loose->UpdateAll();
    EXPECT_EQ(journal.Starting("update"), Names { "update hidden" });
    EXPECT_EQ(hidden->mUpdateCount, 1);
}

// ---------------------------------------------------------------------------
// Draw pass

TEST_F(WidgetContainerTest, DrawOrderFollowsSetZOrderAtOnce)
{
    // Raising a to z 5 after insertion changes the draw order at once, so a is drawn last. The
    // child list still holds insertion order.
    TestWidget* panel = Add("panel", 0, 0, 100, 100);
    TestWidget* a = Add("a", 0, 0, 10, 10, panel);
    Add("b", 0, 0, 10, 10, panel);
    Add("c", 50, 50, 10, 10, panel);
    a->SetZOrder(5);

    manager->DrawScreen(device);
    manager->UpdateFrame();

    EXPECT_EQ(journal.Starting("draw"), (Names { "draw panel", "draw b", "draw c", "draw a" }));
    // The list, the hit test and the update pass keep the old order.
    EXPECT_EQ(journal.Starting("update"), (Names { "update panel", "update a", "update b", "update c" }));
    int x = 0;
    int y = 0;
    // The hit test goes by list order, so b, the later of the two widgets covering 5,5, wins even
    // though a is drawn over it.
    EXPECT_EQ(static_cast<TestWidget*>(manager->GetWidgetAt(5, 5, x, y))->Name(), "b");
}

TEST_F(WidgetContainerTest, DrawPassPlacesChildrenAndSkipsHiddenOnes)
{
    TestWidget* panel = Add("panel", 100, 50, 300, 300);
    TestWidget* child = Add("child", 10, 20, 100, 100, panel);
    Add("grandchild", 1, 2, 10, 10, child);
    Add("hidden", 0, 0, 10, 10, panel)->SetVisible(false);
    TestWidget* second = Add("second", 500, 0, 10, 10);
    Add("invisible", 0, 0, 10, 10)->SetVisible(false);
    // Despite its lower z, second is still drawn after panel, since top-level widgets go by list
    // order.
    second->SetZOrder(-1);

    EXPECT_TRUE(manager->DrawScreen(device));

    // Top-level widgets by list order through the origin, the rest through
    // the transform stack; brackets only around nodes with children.
    EXPECT_EQ(journal.lines,
        (Names { "translate 100 50", "begin", "draw panel", "at panel 100 50", "end", "begin", "draw child",
            "at child 110 70", "end", "draw grandchild", "at grandchild 111 72", "translate -100 -50",
            "translate 500 0", "draw second", "at second 500 0", "translate -500 0" }));
    // Every translate is undone and every begin is matched by an end, leaving the origin at zero
    // and the stack empty.
    EXPECT_EQ(device->mOriginX, 0);
    EXPECT_EQ(device->stack.size(), 0u);
}

// DrawScreen returns false when it has no visible top-level widget to draw.
TEST_F(WidgetContainerTest, NothingDrawnWithoutVisibleTopLevelWidgets)
{
    Add("hidden", 0, 0, 10, 10)->SetVisible(false);
    EXPECT_FALSE(manager->DrawScreen(device));
}

// An overlay is flushed just before the first widget whose draw priority is higher than the
// overlay's. a's 5 waits for c (10), and b's 15 waits for d (20). The two overlays at 100 outlast
// every widget and flush at the end in the order they were deferred, d then e. late is drawn in
// list order after e.
TEST_F(WidgetContainerTest, DeferredOverlaysDrawAtTheirPriority)
{
    std::map<std::string, TestWidget*> byName;
    for (const auto& [name, priority] : std::vector<std::pair<std::string, int>> {
             { "a", 0 }, { "b", 3 }, { "c", 10 }, { "d", 20 }, { "e", 30 } }) {
        byName[name] = Add(name, 0, 0, 10, 10);
        byName[name]->mDrawPriority = priority;
    }
    TestWidget* late = Add("late", 0, 0, 10, 10);
    byName["a"]->onDraw = [&] { byName["a"]->DeferOverlay(5); };
    byName["b"]->onDraw = [&] { byName["b"]->DeferOverlay(15); };
    // Deferred again while its first overlay draws: seen in the same flush.
    bool again = false;
    byName["b"]->onOverlay = [&] {
        if (!again)
            late->DeferOverlay(1);
        again = true;
    };
    byName["e"]->onDraw = [&] { byName["e"]->DeferOverlay(100); };
    byName["d"]->onDraw = [&] { byName["d"]->DeferOverlay(100); };

    manager->DrawScreen(device);

    Names order;
    for (const std::string& line : journal.lines)
        if (line.rfind("draw", 0) == 0 || line.rfind("overlay", 0) == 0)
            order.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
    EXPECT_EQ(order,
        (Names { "draw a", "draw b", "overlay a", "draw c", "overlay b", "overlay late", "draw d", "draw e",
            "draw late", "overlay d", "overlay e" }));
    // After the final flush no overlay is pending, so the lowest pending priority is back to its
    // empty marker.
    EXPECT_EQ(manager->mLowestOverlayPriority, AppLib::WidgetManager::kNoOverlayPriority);
}

TEST_F(WidgetContainerTest, AnOverlayDrawsUnderTheTransformOfItsDeferral)
{
    TestWidget* panel = Add("panel", 100, 50, 300, 300);
    TestWidget* child = Add("child", 10, 20, 100, 100, panel);
    TestWidget* grandchild = Add("grandchild", 1, 2, 10, 10, child);
    grandchild->onDraw = [&] { grandchild->DeferOverlay(7); };
    manager->DrawScreen(device);
    // The transform as it was (the top-level origin is not part of it).
    EXPECT_EQ(journal.Starting("overlay"), Names { "overlay grandchild 7 11 22" });
    EXPECT_EQ(device->stack.size(), 0u);
}

// Overlay flushing also happens among a nested container's children. first's overlay at 40 is
// drawn before second at 50, within panel, and reports a zero transform because panel and first
// both sit at 0,0.
TEST_F(WidgetContainerTest, AContainerWithHigherPriorityDrawsWaitingOverlaysFirst)
{
    TestWidget* panel = Add("panel", 0, 0, 300, 300);
    TestWidget* first = Add("first", 0, 0, 10, 10, panel);
    TestWidget* second = Add("second", 0, 0, 10, 10, panel);
    second->mDrawPriority = 50;
    first->onDraw = [&] { first->DeferOverlay(40); };
    manager->DrawScreen(device);
    Names order;
    for (const std::string& line : journal.lines)
        if (line.rfind("draw", 0) == 0 || line.rfind("overlay", 0) == 0)
            order.push_back(line);
    EXPECT_EQ(order, (Names { "draw panel", "draw first", "overlay first 40 0 0", "draw second" }));
}

} // namespace
