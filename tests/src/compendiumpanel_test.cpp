/*
 * Checks behaviour shared by the folder panels, using the creature folder: stamp layout with
 * seeded random jitter, rows packed closer in full folders, and focus links that route around
 * stamps the pointer cannot reach. It also covers the open and close scale animations, picture
 * loading on focus or hover, and what each kind of stamp draws. MakeGrid rebuilds a panel's
 * stamps, marks some as not reachable by the pointer and relinks them. Open shows a panel and runs
 * its open animation to the end.
 */
#include "compendium_fixture.h"
#include "appframework/mtrandom.h"
#include "appframework/platform/keys.h"
#include "src/animbuttonwidget.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Compendium;
using AppLib::Widget;
using ItemStamp = Compendium::Panel::ItemStamp;

// Pad button indices of back, right and left.
constexpr int kPadBack = 1;
constexpr int kPadRight = 18;
constexpr int kPadLeft = 19;
// Updates of a quarter second.
constexpr int kAnimUpdates = 25;

class CompendiumPanelTest : public CompendiumFixture {
protected:
    // A folder in the tree whose grid holds count stamps, the stamps of
    // the indices unreachable, linked again.
    void MakeGrid(int count, const std::set<int>& unreachable = {})
    {
        AddKrelPanel();
        // The unreachable marks are set after CreateStamps and before LinkStamps, so the links are
        // built around them.
        panel->CreateStamps(count);
        for (int index : unreachable)
            panel->mStamps[static_cast<size_t>(index)]->mMouseVisible = false;
        panel->LinkStamps(-1, -1);
    }
    Widget* Stamp(int index) { return panel->mStamps[static_cast<size_t>(index)]; }
    Widget* Done() { return panel->mDoneButton; }
    void Open()
    {
        panel->SetVisible(true);
        Update(kAnimUpdates);
    }
    // Clicks are counted as plays of the click sound.
    int Clicks() { return SoundsOf(kClickSound); }
};

TEST_F(CompendiumPanelTest, FifteenStampsLieInRowsOfSevenSevenAndOneWithAGutterAfterTheFifthColumn)
{
    AddKrelPanel();
    // The generator is seeded twice with 99 so the test's draws below repeat the stamps' draws in
    // the same order.
    SeedRandom(99);
    panel->CreateStamps(15);
    SeedRandom(99);
    // Columns are 125 apart, with 20 more after the fifth: 565 jumps to 710.
    const int columnX[] = { 65, 190, 315, 440, 565, 710, 835 };
    const int rowY[] = { 125, 250, 375 };
    ASSERT_EQ(panel->mStamps.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        const ItemStamp* stamp = panel->mStamps[static_cast<size_t>(i)];
        EXPECT_EQ(stamp->mId, i);
        EXPECT_EQ(stamp->mColumn, i % 7);
        EXPECT_EQ(stamp->mRow, i / 7);
        EXPECT_EQ(stamp->mX, columnX[i % 7]) << i;
        EXPECT_EQ(stamp->mY, rowY[i / 7]) << i;
        EXPECT_EQ(stamp->mWidth, kCardSize);
        // The draws in their order: x jitter, y jitter, one in ten, tilt.
        EXPECT_EQ(stamp->mOffsetX, RandomIntRange(-5, 5));
        EXPECT_EQ(stamp->mOffsetY, RandomIntRange(-5, 5));
        // The tilt bound is 0.05π, cut to a quarter unless RandomInt(10) gives 0, which lets about
        // one stamp in ten lean fully.
        const float lean = 0.05f * 3.14159265358979f * (RandomInt(10) != 0 ? 0.25f : 1.0f);
        EXPECT_FLOAT_EQ(stamp->mTilt, RandomFloatRange(-lean, lean));
        // The jitter stays within -5 to 4, so the upper end of RandomIntRange is not reached.
        EXPECT_GE(stamp->mOffsetX, -5);
        EXPECT_LE(stamp->mOffsetX, 4);
    }
}

// More stamps than five rows of the usual spacing hold: the rows close up so
// that every stamp, jitter included, lies inside the folder, each row below
// the last; the pointer finds a stamp of the last row, and Down from the
// first stamp reaches that row.
TEST_F(CompendiumPanelTest, EveryRowOfAFullFolderLiesInsideIt)
{
    // 35, 42 and 49 stamps fill 5, 6 and 7 rows of seven.
    for (const int count : { 35, 42, 49 }) {
        MakeGrid(count);
        Open();
        const ItemStamp* last = panel->mStamps.back();
        int previousY = -1;
        for (const ItemStamp* stamp : panel->mStamps) {
            // The 5 added covers the largest jitter, so even a jittered stamp ends inside the
            // folder.
            EXPECT_LE(stamp->mY + stamp->mHeight + 5, panel->mHeight) << count << " stamps, " << stamp->mId;
            // Only the first stamp of each row is checked, so the check is one per row: each row
            // lies lower than the one before.
            if (stamp->mColumn == 0) {
                EXPECT_GT(stamp->mY, previousY) << count << " stamps, " << stamp->mId;
                previousY = stamp->mY;
            }
        }
        int localX = 0;
        int localY = 0;
        const int centreX = last->mX + last->mWidth / 2;
        const int centreY = last->mY + last->mHeight / 2;
        EXPECT_EQ(world.Widgets().GetWidgetAt(centreX, centreY, localX, localY), last) << count << " stamps";
        world.Widgets().SetFocus(Stamp(0));
        for (int row = 1; row <= last->mRow; ++row)
            world.Widgets().KeyDown(Platform::KeyDown);
        // Pressing Down once per row from stamp 0 lands on the first stamp of the last row, index
        // row * 7.
        EXPECT_EQ(Focus(), Stamp(last->mRow * 7)) << count << " stamps";
        DropPanel();
    }
}

TEST_F(CompendiumPanelTest, FocusLinksRouteAroundUnreachableStamps)
{
    struct Link {
        int from;
        // A pointer to the focus member to check, so one table covers all four directions.
        Widget* Widget::*direction;
        // A stamp index, or -1 for the done button.
        int to;
    };
    const struct {
        const char* name;
        int count;
        std::set<int> unreachable;
        std::vector<Link> links;
    } cases[] = {
        { "straight", 15, {},
            { { 8, &Widget::mFocusUp, 1 }, { 0, &Widget::mFocusUp, -1 }, { 6, &Widget::mFocusRight, -1 },
                { 13, &Widget::mFocusRight, -1 }, { 1, &Widget::mFocusDown, 8 } } },
        { "straight over an unreachable stamp", 21, { 8 }, { { 15, &Widget::mFocusUp, 8 } } },
        { "nearest by column", 15, { 1, 2 }, { { 9, &Widget::mFocusUp, 3 } } },
        { "a tie goes a row further, then done", 15, { 1 }, { { 8, &Widget::mFocusUp, -1 } } },
        { "ties in two rows end at done", 21, { 1, 8 }, { { 15, &Widget::mFocusUp, -1 } } },
        { "right past an unreachable stamp goes down", 15, { 6 }, { { 5, &Widget::mFocusRight, 13 } } },
    };
    for (const auto& c : cases) {
        MakeGrid(c.count, c.unreachable);
        for (const Link& link : c.links) {
            Widget* expected = link.to < 0 ? Done() : Stamp(link.to);
            EXPECT_EQ(Stamp(link.from)->*link.direction, expected) << c.name << ": from " << link.from;
        }
        // Done's left and down go to the top-right stamp, which goes up to
        // done.
        EXPECT_EQ(Done()->mFocusLeft, Stamp(6)) << c.name;
        EXPECT_EQ(Done()->mFocusDown, Stamp(6)) << c.name;
        EXPECT_EQ(Stamp(6)->mFocusUp, Done()) << c.name;
        DropPanel();
    }
}

TEST_F(CompendiumPanelTest, TheFocusSkipsUndiscoveredStampsAndAPadMoveClicksOnce)
{
    MakeGrid(15, { 1 });
    Open();
    world.Widgets().SetFocus(Stamp(0));
    const int before = Clicks();
    // Pad right from 0 skips unreachable 1 and lands on 2 with one click.
    Stamp(0)->JoyButtonDown(0, kPadRight);
    EXPECT_EQ(Focus(), Stamp(2));
    EXPECT_EQ(Clicks(), before + 1);
    // The first column has nothing to its left: the focus stays, silently.
    world.Widgets().SetFocus(Stamp(7));
    Stamp(7)->JoyButtonDown(0, kPadLeft);
    EXPECT_EQ(Focus(), Stamp(7));
    EXPECT_EQ(Clicks(), before + 1);
}

TEST_F(CompendiumPanelTest, OpeningPopsPastFullSizeAndFocusesDone)
{
    AddKrelPanel();
    panel->SetVisible(true);
    // Showing starts the open animation and moves the focus to done at once.
    EXPECT_EQ(panel->mAnimState, Compendium::Panel::ANIM_OPENING);
    EXPECT_EQ(Focus(), Done());
    float largest = 0.0f;
    Update();
    // The first update leaves the scale near 0.1.
    EXPECT_NEAR(panel->mScale, 0.1f, 0.1f);
    for (int i = 1; i < kAnimUpdates - 1; ++i) {
        Update();
        largest = std::max(largest, panel->mScale);
    }
    EXPECT_EQ(panel->mAnimState, Compendium::Panel::ANIM_OPENING);
    Update();
    EXPECT_EQ(panel->mAnimState, Compendium::Panel::ANIM_OPEN);
    EXPECT_FLOAT_EQ(panel->mScale, 1.0f);
    // The scale passes 1.1 on the way, then on the 25th update settles at exactly 1.0 and the
    // panel is open.
    EXPECT_GT(largest, 1.1f);

    // Showing it again starts nothing.
    panel->SetVisible(true);
    EXPECT_EQ(panel->mAnimState, Compendium::Panel::ANIM_OPEN);
    EXPECT_EQ(panel->mAnimTime, panel->mAnimDuration);
}

TEST_F(CompendiumPanelTest, DoneEscapeAndPadBackShrinkTheFolderAway)
{
    // Ways 0, 1 and 2 close by the done button (id 0), by Escape (character 27) and by pad back.
    for (int way = 0; way < 3; ++way) {
        AddKrelPanel();
        Open();
        const int clicksBefore = Clicks();
        if (way == 0)
            panel->ButtonClick(0);
        else if (way == 1)
            EXPECT_TRUE(panel->KeyChar(27));
        else
            panel->JoyButtonDown(0, kPadBack);
        // Only pad back plays a click.
        EXPECT_EQ(Clicks(), clicksBefore + (way == 2 ? 1 : 0)) << way;
        EXPECT_EQ(panel->mAnimState, Compendium::Panel::ANIM_CLOSING);
        // The shrink lasts 25 updates: the folder still shows after 24 and is hidden, at rest,
        // after the 25th.
        Update(kAnimUpdates - 1);
        EXPECT_TRUE(panel->mVisible) << way;
        Update();
        EXPECT_FALSE(panel->mVisible) << way;
        EXPECT_EQ(panel->mAnimState, Compendium::Panel::ANIM_AT_REST);
        DropPanel();
    }
}

TEST_F(CompendiumPanelTest, DoneTwiceRestartsTheShrinkFromTheCurrentScale)
{
    AddKrelPanel();
    Open();
    panel->ButtonClick(0);
    Update(10);
    const float halfway = panel->mScale;
    EXPECT_LT(halfway, 1.0f);
    // A second done during the shrink starts it again from the current scale, not from 1.
    panel->ButtonClick(0);
    Update();
    EXPECT_NEAR(panel->mScale, halfway, 0.05f);
    // Counting the update above, the panel still shows after 24 updates from the second click and
    // hides on the 25th, so the shrink runs its full length again.
    Update(kAnimUpdates - 2);
    EXPECT_TRUE(panel->mVisible);
    Update();
    EXPECT_FALSE(panel->mVisible);
}

TEST_F(CompendiumPanelTest, FocusOrPointerOnADiscoveredStampLoadsItsPictureAndLeavingDropsIt)
{
    AddKrelPanel();
    Open();
    world.Widgets().SetFocus(Stamp(0));
    // Focusing a discovered stamp selects its entry and loads its picture.
    EXPECT_EQ(panel->mSelectedEntry, 0);
    ASSERT_NE(panel->mEntryImage.Get(), nullptr);
    EXPECT_EQ(panel->mEntryImage.Get()->GetWidth(), 200);
    world.Widgets().SetFocus(Done());
    // Moving the focus to done clears the selection and drops the picture.
    EXPECT_EQ(panel->mSelectedEntry, -1);
    EXPECT_EQ(panel->mEntryImage.Get(), nullptr);

    // The pointer does the same: entering stamp 4 (gamma, discovered) selects it, and leaving
    // drops its picture.
    Stamp(4)->MouseEnter();
    EXPECT_EQ(panel->mSelectedEntry, 4);
    EXPECT_EQ(panel->mEntryImage.Get()->GetHeight(), 90);
    Stamp(4)->MouseLeave();
    EXPECT_EQ(panel->mEntryImage.Get(), nullptr);
}

TEST_F(CompendiumPanelTest, AnUndiscoveredStampDrawsOnlyItsBackdropAndAStampWithoutCardDrawsNoCard)
{
    AddKrelPanel();
    ItemStamp* undiscovered = panel->mStamps[1];
    // An undiscovered stamp given a picture still draws only its backdrop.
    undiscovered->mPicture = panel->mStamps[0]->mPicture;
    world.device->calls.clear();
    undiscovered->Draw(world.device);
    int images = 0;
    // Counts the calls that carry an image, one per image drawn.
    for (const DeviceCall& call : world.device->calls)
        images += call.image != nullptr;
    EXPECT_EQ(images, 1);

    // A stamp without picture nor card: the backdrop alone, no null card.
    undiscovered->mPicture = ImageRef();
    world.device->calls.clear();
    undiscovered->Draw(world.device);
    images = 0;
    for (const DeviceCall& call : world.device->calls)
        images += call.image != nullptr;
    EXPECT_EQ(images, 1);

    // A discovered stamp: backdrop, card and picture.
    world.device->calls.clear();
    panel->mStamps[0]->Draw(world.device);
    images = 0;
    for (const DeviceCall& call : world.device->calls)
        images += call.image != nullptr;
    EXPECT_EQ(images, 3);
}

} // namespace
