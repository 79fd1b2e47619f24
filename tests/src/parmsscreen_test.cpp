/*
 * Tests the tuning screen an application builds over its parameter store: its tab and DONE
 * buttons, the keys, clicks and gamepad events that open a page or hide the screen, its drawing,
 * its listener list, and the rows, columns and cells each tab's page builds from the store and the
 * application's item and enemy tables. The fixture builds a game world over a small parameters
 * file and fills the tables the tabs read. Each test first shows the screen through the widget
 * manager, as the pause menu would. Helpers open a page, then find or select its cells by row and
 * column title by reading the page's fields directly. A closed page goes away only on the screen's
 * next update, so tests that open another page call Update first.
 */
#include "appframework/platform/keys.h"
#include "appframework/widgetmanager.h"
#include "src/parmspage.h"
#include "src/parmsscreen.h"
#include "support/fixed_font.h"
#include "support/game_world.h"
#include "support/recording_graphics_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using AppLib::ButtonWidget;
using AppLib::ParmsPage;
using AppLib::ParmsScreen;

namespace TEST_FILE_SCOPE {

// Escape and carriage-return character codes, passed to KeyChar as the keyboard would give them.
constexpr char16_t kEscape = 27;
constexpr char16_t kEnter = 13;

// Adds its name to a log shared by the listeners of a test.
class NamedParmsListener : public AppLib::ParmsListener {
public:
    NamedParmsListener(std::string listenerName, std::vector<std::string>& sharedLog)
        : name(std::move(listenerName))
        , log(sharedLog)
    {
    }
    virtual ~NamedParmsListener() = default;
    // Logs "<listener name> <entry name>", so a test can check both who was told and in what
    // order.
    void ParmsChanged(ParmEntry* changed) override { log.push_back(name + " " + changed->mName); }

    std::string name;
    // Held by reference, so the log must outlive the listener, as each test's local vector does.
    std::vector<std::string>& log;
};

// The tuning values of the tests: the lists of columns, the creature's
// items and the enemies, the general values.
std::string FixtureParms()
{
    // Each line is group, name, value. Several lines exist for one edge case each: the ClawLeg
    // line repeats clawleg's Attack Rate with other letter case, so the later entry must win the
    // cell; the lowercase attack rate name makes a column of its own; group game is not the
    // general tab's Game; Boat's hit points repeats Hit points; and the sorting lines feed the
    // Unique parms list.
    return "Game,Arms Columns,\"Price,Shot damage,Speed variation\"\n"
           "Game,Enemy Columns,\"Hit points,Speed\"\n"
           "Game,Unique parms,sorting\n"
           "clawleg,Price,100\n"
           "clawleg,Shot damage,5\n"
           "clawleg,Shots per volley,2\n"
           "clawleg,Attack Rate,0.5\n"
           "clawleg,Speed variation,0.1\n"
           "clawleg,Reach,30\n"
           "ClawLeg,Attack Rate,0.25\n"
           "clawleg,attack rate,0.3\n"
           "testhelmet,Hit points,40\n"
           "buddybird,Price,30\n"
           "Store,Coin,5\n"
           "game,Lowercase,1\n"
           "Boat,Hit points,100\n"
           "Boat,Speed,2.5\n"
           "Boat,Max Speed,9\n"
           "Boat,hit points,120\n"
           "Boat,sorting,1\n"
           "AirBoat,sorting,5\n"
           "Tug,Hit points,50\n"
           "Sub,Speed,1.0\n";
}

AppLib::ItemInfo Item(int type, const std::string& name)
{
    AppLib::ItemInfo item;
    item.mType = type;
    item.mName = name;
    return item;
}

// The group names the store group whose values the enemy reads; AirBoat is given Boat's.
AppLib::EnemyTypeInfo EnemyType(const std::string& className, const std::string& group, int sorting)
{
    AppLib::EnemyTypeInfo type;
    type.mClassName = className;
    type.mParmsGroup = group;
    type.mSorting = sorting;
    return type;
}

// The application's tuning screen on a screen of 1366 x 768, over the
// fixture's values, with the item and enemy tables the tabs read: the
// limbs ClawLeg and FinLeg and the helmet TestHelmet (in the order ClawLeg,
// TestHelmet, FinLeg), the buddy BuddyBird, and the enemies Boat (sorting
// 1), AirBoat (of Boat's group, sorting 5), Tug (sorting -1) and Sub
// (sorting 1).
class ParmsScreenTest : public ::testing::Test {
protected:
    // The world is built from these two files before app and screen are bound, since both
    // references come out of it; world is declared first, so it is built first.
    ParmsScreenTest()
        : world({ { "properties/levels.xml", "<script name=\"normal\" />\n" },
            { "properties/parms.txt", FixtureParms() } })
        , app(*world.app)
        , screen(*app.mParmsScreen)
    {
        // The size the tests compare the screen and page rectangles with.
        world.fakes.system.SetScreenSize(1366, 768);
        world.resources->AddLoadedFont("FONT_DEBUG_SMALL", std::make_unique<FixedFont>(8, 15));
        // The helmet sits between the two limbs, so the items tab's row order can be told apart
        // from table order.
        app.mLegs = { Item(AppLib::ItemInfo::TYPE_LIMB, "ClawLeg"),
            Item(AppLib::ItemInfo::TYPE_HELMET, "TestHelmet"), Item(AppLib::ItemInfo::TYPE_LIMB, "FinLeg") };
        app.mItems = { Item(AppLib::ItemInfo::TYPE_BUDDY, "BuddyBird") };
        // Tug's negative sorting keeps it off the enemies page; Boat and Sub tie at 1, so table
        // order decides between them.
        app.mEnemyTypes = { EnemyType("Boat", "Boat", 1), EnemyType("AirBoat", "Boat", 5),
            EnemyType("Tug", "Tug", -1), EnemyType("Sub", "Sub", 1) };
    }

    AppLib::WidgetManager& Widgets() { return *app.mWidgetManager; }
    ParmStore& Parms() { return world.Parms(); }
    // Shows the screen as the pause menu does.
    void Show()
    {
        // Each showing builds the screen's buttons again, as EachShowingBuildsTheTabsAndDone
        // checks.
        Widgets().AddWidget(&screen);
        Widgets().SetFocus(&screen);
    }
    ParmsPage& Open(int tab)
    {
        // OpenPage replaces any page already open, so callers take the returned reference afresh
        // after each call.
        screen.OpenPage(tab);
        EXPECT_NE(screen.mPage, nullptr);
        return *screen.mPage;
    }
    // The entry in a cell of the open page, by row and column title; null
    // for an empty cell.
    ParmEntry* Cell(const std::string& row, const std::string& column)
    {
        const ParmsPage& page = *screen.mPage;
        // Titles are compared exactly, letter case included, and the first match is used.
        const auto r = std::find(page.mRowNames.begin(), page.mRowNames.end(), row);
        const auto c = std::find(page.mColumnNames.begin(), page.mColumnNames.end(), column);
        EXPECT_NE(r, page.mRowNames.end()) << row;
        EXPECT_NE(c, page.mColumnNames.end()) << column;
        if (r == page.mRowNames.end() || c == page.mColumnNames.end())
            return nullptr;
        // Cells are indexed [row][column], parallel to mRowNames and mColumnNames.
        return page.mCells[static_cast<size_t>(r - page.mRowNames.begin())]
                          [static_cast<size_t>(c - page.mColumnNames.begin())];
    }
    // Selects a cell of the open page by its titles.
    void Select(const std::string& row, const std::string& column)
    {
        ParmsPage& page = *screen.mPage;
        // Writes the selection fields directly, standing in for moving there with the arrow keys.
        page.mSelRow = static_cast<int>(
            std::find(page.mRowNames.begin(), page.mRowNames.end(), row) - page.mRowNames.begin());
        page.mSelCol = static_cast<int>(std::find(page.mColumnNames.begin(), page.mColumnNames.end(), column)
            - page.mColumnNames.begin());
    }
    int CountEntries(const std::string& group, const std::string& name)
    {
        int count = 0;
        // Walks every entry rather than calling FindParm, which answers only the first match and
        // ignores letter case, so duplicates are counted and names are compared exactly.
        for (int i = 0; i < Parms().GetNumParms(); ++i)
            count += Parms().GetParm(i)->mGroup == group && Parms().GetParm(i)->mName == name;
        return count;
    }
    // Runs the widget manager's update, as the game does once per update.
    void Update() { Widgets().UpdateFrame(); }

    // Declared first, so it is built before the two references below, which are taken from it.
    GameWorld world;
    AppLib::GameApp& app;
    ParmsScreen& screen;
};

TEST_F(ParmsScreenTest, TheApplicationMakesTheScreenOverItsStoreAndListensToIt)
{
    EXPECT_EQ(screen.mParmStore, &Parms());
    // Z-order 1000, one below the page it opens (1001), and the full 1366 x 768 screen.
    EXPECT_EQ(screen.GetZOrder(), 1000);
    EXPECT_EQ(std::vector<int>({ screen.mX, screen.mY, screen.mWidth, screen.mHeight }),
        std::vector<int>({ 0, 0, 1366, 768 }));
    EXPECT_FALSE(Widgets().HasWidget(&screen)) << "the pause menu shows it";
    // The application is listed from the start, ahead of any listener a test adds.
    EXPECT_EQ(screen.mListeners, std::vector<AppLib::ParmsListener*>({ &app }));
    EXPECT_EQ(screen.mPage, nullptr);
}

TEST_F(ParmsScreenTest, EachShowingBuildsTheTabsAndDone)
{
    struct Expected {
        int id;
        const char* label;
        int y;
    };
    const Expected expected[] = {
        { 0, "1 -  Krel", 76 },
        { 1, "2 -  Enemies", 190 },
        { 2, "3 -  Misc game", 304 },
        { ParmsScreen::kDoneButtonId, "DONE", 570 },
    };
    // Shown twice with a hide in between: the second showing must replace the first set of four
    // buttons, not add to it.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        Show();
        ASSERT_EQ(screen.mWidgets.size(), 4u) << "the old buttons go";
        for (const Expected& e : expected) {
            auto* button = dynamic_cast<ButtonWidget*>(screen.GetWidgetById(e.id));
            ASSERT_NE(button, nullptr) << e.label;
            EXPECT_EQ(WStringToUtf8(button->mLabel), e.label);
            // All four share x 564, width 239 and height 76; the tabs stand 114 apart (76, 190,
            // 304) and DONE stands lower at 570.
            EXPECT_EQ(std::vector<int>({ button->mX, button->mY, button->mWidth, button->mHeight }),
                std::vector<int>({ 564, e.y, 239, 76 }))
                << e.label;
            EXPECT_EQ(button->GetColor(ButtonWidget::kColorLabel, Color()).ToInt(), 0xFFFFFFFFu);
            EXPECT_EQ(button->GetColor(ButtonWidget::kColorLabelOver, Color()).ToInt(), 0xFFFFFFFFu);
            // The white labels stand on dark faces, under the pointer or
            // the focus too (on the buttons' light grey they were lost).
            for (const int face : { ButtonWidget::kColorBody, ButtonWidget::kColorBodyOver }) {
                const Color colour = button->GetColor(face, Color(255, 255, 255, 255));
                // 299, 587 and 114 are the usual luma weights out of 1000, so a sum below 120000
                // means a weighted brightness under 120 of 255; pure white would give 255000.
                EXPECT_LT(299 * colour.r + 587 * colour.g + 114 * colour.b, 120000) << e.label << " " << face;
            }
            // Clicks come back to the screen's ButtonClick, which TheButtonsActAsTheirKeys drives
            // directly.
            EXPECT_EQ(button->mListener, static_cast<AppLib::ButtonListener*>(&screen));
        }
        app.HideParmsScreen();
    }
}

TEST_F(ParmsScreenTest, KeysOpenPagesAndEscapeHidesTheScreen)
{
    Show();
    // KeyChar answers whether the screen took the key; the backquote must be passed on.
    EXPECT_FALSE(screen.KeyChar(u'`')) << "the backquote is left to others";
    // 'x' is taken but opens no page.
    EXPECT_TRUE(screen.KeyChar(u'x'));
    EXPECT_EQ(screen.mPage, nullptr);

    // Tab 4 has no data, so its page is empty, yet it still opens, takes the focus and hides the
    // screen.
    EXPECT_TRUE(screen.KeyChar(u'4'));
    ParmsPage* page = screen.mPage;
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->mColumnNames.empty());
    EXPECT_TRUE(page->mRowNames.empty());
    EXPECT_TRUE(Widgets().HasWidget(page)) << "a top-level widget";
    EXPECT_EQ(Widgets().mFocusWidget, page);
    EXPECT_EQ(page->GetZOrder(), 1001);
    EXPECT_EQ(std::vector<int>({ page->mX, page->mY, page->mWidth, page->mHeight }),
        std::vector<int>({ 0, 0, 1366, 768 }));
    EXPECT_FALSE(screen.mVisible);
    // The page reports its changes to the screen, which passes them on to its own listeners.
    EXPECT_EQ(page->mListeners, std::vector<AppLib::ParmsListener*>({ &screen }));

    // Escape closes the page; the screen deletes it on its next update.
    Widgets().KeyChar(kEscape);
    // The Escape reaches the page through the focus. Closing only marks the page; the update that
    // follows lets the screen delete it, show itself again and take the focus back.
    EXPECT_TRUE(page->mClosed);
    Update();
    EXPECT_EQ(screen.mPage, nullptr);
    EXPECT_TRUE(screen.mVisible);
    EXPECT_EQ(Widgets().mFocusWidget, &screen);

    // With no page open, Escape hides the screen itself.
    Widgets().KeyChar(kEscape);
    EXPECT_FALSE(Widgets().HasWidget(&screen));
}

TEST_F(ParmsScreenTest, AnOpenPageIsReplacedAndUpdatedTwicePerUpdate)
{
    Show();
    screen.KeyChar(u'1');
    ParmsPage* first = screen.mPage;
    Update();
    // One frame gives two updates: the screen updates its page, and the widget manager updates it
    // again as a top-level widget.
    EXPECT_EQ(first->mUpdateCount, 2) << "by the screen and by the widget manager";
    // Opening another tab over an open page leaves exactly one page among the manager's widgets.
    screen.OpenPage(3);
    EXPECT_NE(screen.mPage, first);
    EXPECT_EQ(std::count_if(Widgets().mWidgets.begin(), Widgets().mWidgets.end(),
                  [](AppLib::Widget* widget) { return dynamic_cast<ParmsPage*>(widget) != nullptr; }),
        1);
    // GotFocus hands the focus on to an open page, so it does not stay on the hidden screen.
    screen.GotFocus();
    EXPECT_EQ(Widgets().mFocusWidget, screen.mPage) << "the focus goes on to the page";
}

TEST_F(ParmsScreenTest, TheButtonsActAsTheirKeys)
{
    Show();
    // Button id 1, labelled 2, opens the enemies page that OpenPage(2) builds: each tab button
    // opens the tab one above its id.
    screen.ButtonClick(1);
    ASSERT_NE(screen.mPage, nullptr);
    EXPECT_EQ(screen.mPage->mRowNames, std::vector<std::string>({ "Boat", "Sub", "AirBoat" }))
        << "the enemies";
    // The page must be gone before DONE is tried, so Escape and an update close it first.
    screen.mPage->KeyChar(kEscape);
    Update();
    screen.ButtonClick(ParmsScreen::kDoneButtonId);
    EXPECT_FALSE(Widgets().HasWidget(&screen));
}

TEST_F(ParmsScreenTest, TheGamepadMovesTheFocusOntoTheButtonsWhichThenActThemselves)
{
    Show();
    // Each gamepad code's role is the one named in its message; a release with the screen itself
    // focused opens nothing.
    Widgets().JoyButtonUp(0, 0);
    EXPECT_EQ(screen.mPage, nullptr) << "releasing A on the screen itself does nothing";
    Widgets().JoyButtonDown(0, 20);
    EXPECT_EQ(Widgets().mFocusWidget, screen.GetWidgetById(2)) << "up: the last tab";
    // A further move leaves the focus where it is.
    Widgets().JoyButtonDown(0, 25);
    EXPECT_EQ(Widgets().mFocusWidget, screen.GetWidgetById(2)) << "a button has no neighbours";
    // The focus goes back on the screen, so the other direction also starts from the screen.
    Widgets().SetFocus(&screen);
    Widgets().JoyButtonDown(0, 17);
    EXPECT_EQ(Widgets().mFocusWidget, screen.GetWidgetById(0)) << "down: the first tab";

    // Press and release on a focused tab opens its page, here the items tab, whose first row is
    // clawleg.
    Widgets().JoyButtonDown(0, 0);
    Widgets().JoyButtonUp(0, 0);
    ASSERT_NE(screen.mPage, nullptr) << "A released on a tab opens its page";
    EXPECT_EQ(screen.mPage->mRowNames.front(), "clawleg");
    screen.mPage->KeyChar(kEscape);
    Update();

    Widgets().JoyButtonDown(0, 16);
    Widgets().JoyButtonDown(0, 1);
    EXPECT_FALSE(Widgets().HasWidget(&screen)) << "B on a button hides the screen";
    Show();
    // The same code hides the screen when the screen itself has the focus.
    Widgets().JoyButtonDown(0, 1);
    EXPECT_FALSE(Widgets().HasWidget(&screen)) << "and on the screen";
}

TEST_F(ParmsScreenTest, TheScreenIsBlackUnlessAPageIsOpen)
{
    Show();
    RecordingGraphicsDevice device;
    // With no page open, the screen draws one black fill across its full width.
    screen.Draw(&device);
    const std::vector<DeviceCall> fills = device.CallsOf("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, 0xFF000000u);
    EXPECT_EQ(fills[0].destination.width, 1366);
    EXPECT_EQ(device.GetColor().ToInt(), 0xFFFFFFFFu) << "white again";
    // Once a page is open, the page draws and the screen makes no device call at all.
    screen.OpenPage(4);
    device.ClearLog();
    screen.Draw(&device);
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(ParmsScreenTest, ListenersAreToldInTheOrderTheyWereAdded)
{
    std::vector<std::string> log;
    NamedParmsListener first("first", log);
    NamedParmsListener second("second", log);
    screen.AddListener(&first);
    screen.AddListener(&second);
    // Adding a listener already listed moves it to the end instead of listing it twice.
    screen.AddListener(&first); // again: once, at the end
    EXPECT_EQ(screen.mListeners, std::vector<AppLib::ParmsListener*>({ &app, &second, &first }));
    screen.RemoveListener(&second);
    // Removing a listener that is not listed changes nothing.
    screen.RemoveListener(&second); // not listed: nothing
    // The list is now app, first, second, which fixes the order of the log below.
    screen.AddListener(&second);

    Show();
    Open(3);
    // The general tab has one column, titled with a single blank.
    Select("Cutscenes", " ");
    const bool cutscenes = app.mShowCutscenes;
    // Enter on a bool cell flips it at once and tells each listener once.
    screen.mPage->KeyChar(kEnter); // a bool flips
    EXPECT_EQ(log, std::vector<std::string>({ "first Cutscenes", "second Cutscenes" }));
    // The application is told too, and it rereads its values, so its cutscene flag follows the
    // flipped entry.
    EXPECT_NE(app.mShowCutscenes, cutscenes) << "the application read its values again";

    log.clear();
    Select("Coin", " ");
    screen.mPage->KeyChar(u'7');
    screen.mPage->KeyChar(kEnter);
    // One typed digit and its Enter give two rounds of notices, each round in list order.
    EXPECT_EQ(log, std::vector<std::string>({ "first Coin", "second Coin", "first Coin", "second Coin" }))
        << "a commit is told twice";
    EXPECT_EQ(Parms().FindParm("Store", "Coin")->mIntValue, 7);
}

TEST_F(ParmsScreenTest, TheItemsTabShowsTheCreaturesItemsWithTheirDps)
{
    Show();
    ParmsPage& page = Open(1);
    // The listed Arms Columns come first, DPS goes just before Speed variation, and names found
    // only in the entries follow in store order.
    EXPECT_EQ(page.mColumnNames,
        std::vector<std::string>({ "Price", "Shot damage", "DPS", "Speed variation", "Shots per volley",
            "Attack Rate", "Reach", "attack rate", "Hit points" }));
    // Rows are lowercased names. Both limbs come before the helmet, though the table lists it
    // between them, and buddies come last.
    EXPECT_EQ(page.mRowNames, std::vector<std::string>({ "clawleg", "finleg", "testhelmet", "buddybird" }));
    for (const auto& row : page.mCells)
        EXPECT_EQ(row.size(), page.mColumnNames.size());

    // The ClawLeg line comes later than clawleg's 0.5 and its group matches ignoring case, so 0.25
    // fills the cell.
    EXPECT_EQ(Cell("clawleg", "Attack Rate")->mFloatValue, 0.25f) << "the later entry of a column";
    EXPECT_EQ(Cell("clawleg", "attack rate")->mFloatValue, 0.3f) << "names compared exactly";
    EXPECT_EQ(Cell("testhelmet", "Hit points")->mIntValue, 40);
    EXPECT_EQ(Cell("buddybird", "Price")->mIntValue, 30);
    // An empty cell is null, but the row is still there.
    EXPECT_EQ(Cell("finleg", "Price"), nullptr) << "an item without values still has its row";

    // Every item has a read-only "DPS" entry; clawleg's comes from
    // 5 x 2 shots every 0.25 seconds.
    for (const char* item : { "clawleg", "finleg", "testhelmet", "buddybird" }) {
        // Each DPS cell is the store's own entry, a read-only float.
        ParmEntry* dps = Cell(item, "DPS");
        ASSERT_NE(dps, nullptr) << item;
        EXPECT_EQ(dps, Parms().FindParm(item, "DPS"));
        EXPECT_EQ(dps->mType, ParmEntry::TYPE_FLOAT);
        EXPECT_FALSE(dps->mEditable);
    }
    // 5 damage x 2 shots per volley / 0.25 s attack rate = 40 per second; the 0.25 is the later
    // Attack Rate, not 0.5 and not the separate attack rate 0.3.
    EXPECT_FLOAT_EQ(Cell("clawleg", "DPS")->mFloatValue, 40.0f);
    // finleg has no values, so its DPS is 0.
    EXPECT_FLOAT_EQ(Cell("finleg", "DPS")->mFloatValue, 0.0f);

    // Reopening reuses the DPS entry instead of adding a second one.
    Open(1);
    EXPECT_EQ(CountEntries("clawleg", "DPS"), 1) << "opening again adds none";
}

TEST_F(ParmsScreenTest, WithoutSpeedVariationTheItemsTabHasNoDpsColumn)
{
    // With Price the only listed column and no entry named Speed variation, the DPS column is left
    // out.
    Parms().FindParm("Game", "Arms Columns")->mStringValue = "Price";
    Parms().RemoveParm("clawleg", "Speed variation");
    Show();
    ParmsPage& page = Open(1);
    EXPECT_EQ(std::count(page.mColumnNames.begin(), page.mColumnNames.end(), "DPS"), 0);
    EXPECT_EQ(page.mColumnNames.front(), "Price");
}

TEST_F(ParmsScreenTest, WithoutItsListsTheItemsTabTakesItsColumnsFromTheEntries)
{
    // With no Arms Columns and only BuddyBird, the columns are just the names that item's entries
    // carry.
    Parms().RemoveParm("Game", "Arms Columns");
    app.mLegs.clear();
    app.mItems = { Item(AppLib::ItemInfo::TYPE_BUDDY, "BuddyBird") };
    Show();
    ParmsPage& page = Open(1);
    EXPECT_EQ(page.mColumnNames, std::vector<std::string>({ "Price" }));
    // Reading the missing list adds it to the store with an empty string.
    ASSERT_NE(Parms().FindParm("Game", "Arms Columns"), nullptr) << "the getter added it";
    EXPECT_EQ(Parms().FindParm("Game", "Arms Columns")->mStringValue, "");
}

TEST_F(ParmsScreenTest, TheEnemiesTabShowsTheTypesBySorting)
{
    Show();
    ParmsPage& page = Open(2);
    // Boat's hit points folds into Hit points, so only Max Speed and sorting are added after the
    // two listed columns.
    EXPECT_EQ(page.mColumnNames, std::vector<std::string>({ "Hit points", "Speed", "Max Speed", "sorting" }))
        << "names compared ignoring case";
    // Boat and Sub tie at sorting 1 and keep table order, AirBoat's 5 puts it last, and Tug's -1
    // leaves it out.
    EXPECT_EQ(page.mRowNames, std::vector<std::string>({ "Boat", "Sub", "AirBoat" }))
        << "by sorting, then table order; a negative sorting is not shown";
    EXPECT_EQ(Cell("Boat", "Hit points")->mIntValue, 120) << "the later entry of a column";
    // AirBoat shares Boat's group, so its cell is Boat's entry itself.
    EXPECT_EQ(Cell("AirBoat", "Speed"), Parms().FindParm("Boat", "Speed")) << "the group's values";
    // sorting is in Unique parms, so each row reads it under its class name, and AirBoat gets its
    // own 5.
    EXPECT_EQ(Cell("Boat", "sorting")->mIntValue, 1) << "a unique name from the class";
    EXPECT_EQ(Cell("AirBoat", "sorting")->mIntValue, 5);
    // Sub has no Hit points entry, so its cell is empty.
    EXPECT_EQ(Cell("Sub", "Hit points"), nullptr);
    EXPECT_FLOAT_EQ(Cell("Sub", "Speed")->mFloatValue, 1.0f);
}

TEST_F(ParmsScreenTest, WithoutUniqueNamesTheEnemyColumnsBecomeThemFromTheSecondOpening)
{
    Parms().RemoveParm("Game", "Unique parms");
    Show();
    Open(2);
    // The missing list is added with Hit points and Speed as its value, but this first page still
    // reads those columns from the group.
    EXPECT_EQ(Parms().FindParm("Game", "Unique parms")->mStringValue, "Hit points,Speed");
    EXPECT_NE(Cell("AirBoat", "Hit points"), nullptr) << "no unique names at first: the group's value";
    Open(2);
    // Reopened, Hit points counts as unique, so AirBoat looks under its own class, which has no
    // such entry.
    EXPECT_EQ(Cell("AirBoat", "Hit points"), nullptr) << "now the class's own, which has none";
    EXPECT_NE(Cell("Boat", "Hit points"), nullptr);
}

TEST_F(ParmsScreenTest, TheGeneralTabListsGameAndStoreValuesInStoreOrder)
{
    Show();
    ParmsPage& page = Open(3);
    // One column titled with a single blank, 225 wide.
    EXPECT_EQ(page.mColumnNames, std::vector<std::string>({ " " }));
    EXPECT_EQ(page.mColumnWidth, 225);
    std::vector<std::string> expected;
    // The expected rows are every Game or Store entry in store order, with the group compared
    // exactly.
    for (int i = 0; i < Parms().GetNumParms(); ++i) {
        const ParmEntry& entry = *Parms().GetParm(i);
        if (entry.mGroup == "Game" || entry.mGroup == "Store")
            expected.push_back(entry.mName);
    }
    EXPECT_EQ(page.mRowNames, expected);
    ASSERT_GE(page.mRowNames.size(), 5u);
    // The file's entries come before the ones getters added later.
    EXPECT_EQ(std::vector<std::string>(page.mRowNames.begin(), page.mRowNames.begin() + 4),
        std::vector<std::string>({ "Arms Columns", "Enemy Columns", "Unique parms", "Coin" }))
        << "the file's values first";
    EXPECT_NE(std::find(page.mRowNames.begin(), page.mRowNames.end(), "Cutscenes"), page.mRowNames.end())
        << "a value a getter added";
    EXPECT_EQ(std::find(page.mRowNames.begin(), page.mRowNames.end(), "Lowercase"), page.mRowNames.end())
        << "group \"game\" is not \"Game\"";
    EXPECT_EQ(Cell("Coin", " "), Parms().FindParm("Store", "Coin"));
}

TEST_F(ParmsScreenTest, AnEntryRemovedWhileItsPageIsOpenStaysSafeToEdit)
{
    Show();
    Open(2);
    ParmEntry* maxSpeed = Cell("Boat", "Max Speed");
    ASSERT_NE(maxSpeed, nullptr);
    // The page keeps its pointer to the entry after the store drops it.
    Parms().RemoveParm("Boat", "Max Speed");
    EXPECT_EQ(Parms().FindParm("Boat", "Max Speed"), nullptr);

    ParmsPage& page = *screen.mPage;
    Select("Boat", "Max Speed");
    // Shift is held while Right is pressed; the page must still take the key, though the selected
    // entry is no longer in the store.
    world.fakes.system.heldKeys.insert(Platform::KeyShift);
    EXPECT_TRUE(page.KeyDown(Platform::KeyRight));
    world.fakes.system.heldKeys.clear();
    page.KeyChar(u'3');
    page.KeyChar(kEnter);
    // The edit lands in the removed entry; Max Speed was loaded as the int 9, so 3 is read as an
    // int.
    EXPECT_EQ(maxSpeed->mIntValue, 3);
    RecordingGraphicsDevice device;
    // The page must also draw with the removed entry selected.
    page.Draw(&device);

    page.KeyChar(kEscape);
    Update();
    // A fresh build reads the store, which no longer holds Max Speed.
    Open(2);
    EXPECT_EQ(
        std::count(screen.mPage->mColumnNames.begin(), screen.mPage->mColumnNames.end(), "Max Speed"), 0)
        << "a page opened later does not show it";
}

TEST_F(ParmsScreenTest, AListenerMayRemoveTheEntryItIsToldOf)
{
    // As an enemy drops obsolete names of its group when its values are
    // read again after a change.
    class Remover : public AppLib::ParmsListener {
    public:
        explicit Remover(ParmStore& parms)
            : store(parms)
        {
        }
        virtual ~Remover() = default;
        void ParmsChanged(ParmEntry* changed) override
        {
            ++told;
            // Removes the very entry being reported, while the page still points at it.
            if (changed)
                store.RemoveParm(changed->mGroup, changed->mName);
        }
        ParmStore& store;
        int told = 0;
    } remover(Parms());
    screen.AddListener(&remover);
    Show();
    Open(2);
    Select("Boat", "Max Speed");
    screen.mPage->KeyChar(u'4');
    screen.mPage->KeyChar(kEnter);
    // Two notices for the one commit, as in the listener test.
    EXPECT_EQ(remover.told, 2);
    // The page still reads the removed entry, which holds 4.
    EXPECT_EQ(screen.mPage->GetSelectedCell()->mIntValue, 4);
    EXPECT_EQ(Parms().FindParm("Boat", "Max Speed"), nullptr);
    // remover is a local, while the screen is a fixture member that outlives the test body, so the
    // listener is taken off before remover goes out of scope.
    screen.RemoveListener(&remover);
}

} // namespace
