/*
 * Drives a ParmsPage, the grid editor over the world's parameter store, through its public fields
 * and its key, mouse, update and draw calls, and checks what each call does to the cells, the
 * selection, the scroll position and the listeners. The fixture adds entries to the store itself
 * and lays them out as rows of cells. Keys arrive either as characters through KeyChar or as
 * KeyDown codes, with modifiers taken from the fake system's held keys. Listeners record every
 * entry they are told of, so a test can count notifications. Selection indices count value cells
 * only, while cell rectangles count the title row and the title column as row and column 0.
 */
#include "appframework/platform/keys.h"
#include "appframework/widgetmanager.h"
#include "src/parmspage.h"
#include "src/parmsscreen.h"
#include "support/fixed_font.h"
#include "support/game_world.h"
#include "support/recording_graphics_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using AppLib::ParmsPage;

namespace TEST_FILE_SCOPE {

// Notes every entry it is told of.
class RecordingParmsListener : public AppLib::ParmsListener {
public:
    virtual ~RecordingParmsListener() = default;
    // Keeps every pointer in call order, repeats included, so a test can see one entry told twice.
    void ParmsChanged(ParmEntry* changed) override { told.push_back(changed); }
    std::vector<ParmEntry*> told;
};

// Character codes for KeyChar; they match the "\r", "\x1b" and "\b" escapes in the typed strings.
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kBackspace = 8;

// A page of the screen's size (1366 x 768) over the world's store, with a
// font of ten-pixel characters and a line spacing of 15: rows are 20 pixels
// high, the title column and the value columns 129 pixels wide.
class ParmsPageTest : public ::testing::Test {
protected:
    ParmsPageTest()
    {
        world.fakes.system.SetScreenSize(1366, 768);
        page = std::make_unique<ParmsPage>(&world.Parms());
        page->mFont = &font;
        // The page's height sets how many rows Page Up, Page Down and scrolling work with: 768 /
        // 20 gives 38 rows.
        page->Resize(0, 0, 1366, 768);
        // Every page carries this listener, so a test that expects silence checks that its list
        // stays empty.
        page->AddListener(&listener);
    }

    // An entry of the store, its value read from text as the file gives it.
    ParmEntry* Entry(const std::string& group, const std::string& name, const std::string& value)
    {
        // The store takes ownership through AddParm, so the raw pointer is saved before the move.
        // As the tests use it, the value text decides the type: "3" is an int, "1.5" a float, "t"
        // or "f" a bool, and other words a string.
        auto entry = std::make_unique<ParmEntry>();
        entry->mGroup = group;
        entry->mName = name;
        entry->SetValueFromText(value, true);
        ParmEntry* kept = entry.get();
        // Each caller passes a group and name not used before, which is why OneCell and the DPS
        // test number their groups.
        EXPECT_TRUE(world.Parms().AddParm(entry)) << group << "," << name;
        return kept;
    }
    // The page's cells, rows of n columns named "c0", "c1", ...
    void Grid(const std::vector<std::vector<ParmEntry*>>& rows, size_t columns)
    {
        // Replaces the whole grid. Row names run "r0", "r1", ... in the order the rows are added.
        page->mColumnNames.clear();
        for (size_t c = 0; c < columns; ++c)
            page->mColumnNames.push_back("c" + std::to_string(c));
        page->mRowNames.clear();
        page->mCells.clear();
        for (const auto& row : rows) {
            page->mRowNames.push_back("r" + std::to_string(page->mRowNames.size()));
            page->mCells.push_back(row);
            // Pads short rows with null entries, which the page treats as empty cells.
            page->mCells.back().resize(columns, nullptr);
        }
    }
    // A page of one cell holding the value.
    ParmEntry* OneCell(const std::string& value)
    {
        // The counter gives each one-cell page its own group, "Cell1", "Cell2", ..., because a
        // test calls OneCell once per case against the same store.
        ParmEntry* entry = Entry("Cell" + std::to_string(++cells), "Value", value);
        Grid({ { entry } }, 1);
        return entry;
    }
    // A page of rows x columns int cells.
    void IntGrid(int rows, int columns)
    {
        // The cell at row r and column c holds the int c, in group "Row<r>" under the name
        // "Col<c>".
        std::vector<std::vector<ParmEntry*>> grid(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                grid[static_cast<size_t>(r)].push_back(
                    Entry("Row" + std::to_string(r), "Col" + std::to_string(c), std::to_string(c)));
        Grid(grid, static_cast<size_t>(columns));
    }
    void Type(const std::u16string& characters)
    {
        // Each character must be reported handled, even one the page drops, such as a second '.'.
        for (const char16_t c : characters)
            EXPECT_TRUE(page->KeyChar(c)) << static_cast<int>(c);
    }
    void Hold(int key, bool held)
    {
        // Held keys stay held across later cases until released here, so a test that holds Shift
        // once keeps it for every following step.
        if (held)
            world.fakes.system.heldKeys.insert(key);
        else
            world.fakes.system.heldKeys.erase(key);
    }
    // A press at the middle of a display cell (row 0 the title row, column
    // 0 the title column).
    void ClickCell(int row, int col)
    {
        // Display coordinates count the titles, so ClickCell(1, 1) lands on value cell (0, 0).
        const Rect cell = page->GetCellRect(row, col);
        page->MouseDown(cell.x + cell.width / 2, cell.y + cell.height / 2, 1, 1);
    }

    GameWorld world;
    FixedFont font { 8, 15 };
    RecordingParmsListener listener;
    std::unique_ptr<ParmsPage> page;
    int cells = 0;
};

TEST_F(ParmsPageTest, TheGridsGeometryFollowsTheScreenAndTheFont)
{
    EXPECT_EQ(page->mRowHeaderWidth, 129);
    EXPECT_EQ(page->mColumnWidth, 129);
    EXPECT_EQ(page->GetRowHeight(), 20);
    // A negative column gives the title column's rectangle. Value columns start at 129 and step by
    // 129, so column 3 starts at 387. Rows step by 20, so row 2 starts at 40.
    const struct {
        int row, col;
        Rect expected;
    } cases[] = {
        { 0, 0, Rect(0, 0, 129, 20) },
        { 3, -2, Rect(0, 60, 129, 20) },
        { 0, 1, Rect(129, 0, 129, 20) },
        { 2, 3, Rect(387, 40, 129, 20) },
    };
    for (const auto& c : cases) {
        const Rect cell = page->GetCellRect(c.row, c.col);
        EXPECT_EQ(std::vector<int>({ cell.x, cell.y, cell.width, cell.height }),
            std::vector<int>({ c.expected.x, c.expected.y, c.expected.width, c.expected.height }))
            << c.row << " " << c.col;
    }
    // CellFromPoint answers in value-cell indices with the titles left out. (130, 21) lies just
    // inside the first value cell, giving (0, 0). (128, 19) lies in the titles, giving (-1, -1).
    // The last point is the bottom pixel row of value column 2, row 5.
    const struct {
        int x, y, col, row;
    } points[] = {
        { 130, 21, 0, 0 },
        { 128, 19, -1, -1 },
        { 0, 0, -1, -1 },
        { 129 + 2 * 129, 20 + 5 * 20 + 19, 2, 5 },
    };
    for (const auto& p : points) {
        const Point cell = page->CellFromPoint(p.x, p.y);
        EXPECT_EQ(cell.x, p.col) << p.x << "," << p.y;
        EXPECT_EQ(cell.y, p.row) << p.x << "," << p.y;
    }
}

// One typing scenario on a fresh one-cell page: the start value and editability, what is typed,
// then the page's edit state and the cell's text and int.
struct EditCase {
    const char* what;
    // The cell's value as the parameters file gives it.
    const char* value;
    bool editable;
    // Typed characters (Enter, Escape and Backspace included).
    std::u16string typed;
    bool editing;
    std::u16string editText;
    int caret;
    // The cell afterwards.
    std::string valueText;
    int intValue;
    // Whether the page set mClosed, which happens on Escape when no edit is open.
    bool closed;
};

TEST_F(ParmsPageTest, TypingEditsTheSelectedCell)
{
    // A float's edit text shows three decimals, so "1.5" opens as "1.500" with the caret at 5. A
    // commit stores the typed number in mIntValue whatever the type: "hello" keeps its text but
    // its int becomes 12, and a bool stays TRUE while its int becomes 12.
    const EditCase cases[] = {
        { "Enter edits a float from its text", "1.5", true, u"\r", true, u"1.500", 5, "1.500", 0, false },
        { "a second '.' is dropped", "1.5", true, u"\r.", true, u"1.500", 5, "1.500", 0, false },
        { "Enter commits an int typed into a float", "1.5", true, u"\r\b\b\b\b\b2\r", false, u"", 0, "2.000",
            2, false },
        { "a digit starts an empty edit", "1.5", true, u"25\r", false, u"", 0, "25.000", 25, false },
        { "a letter starts an empty edit and is dropped", "7", true, u"x", true, u"", 0, "7", 7, false },
        { "'-' once, anywhere", "7", true, u"1-2-", true, u"1-2", 3, "7", 7, false },
        { "a negative int", "7", true, u"-5\r", false, u"", 0, "-5", -5, false },
        { "'.' is no part of an int", "7", true, u"1.5\r", false, u"", 0, "15", 15, false },
        { "a string takes any character", "hello", true, u"x.-", true, u"x.-", 3, "hello", 0, false },
        { "a number typed into a string sets the int", "hello", true, u"12\r", false, u"", 0, "hello", 12,
            false },
        { "Enter flips a bool", "t", true, u"\r", false, u"", 0, "FALSE", 0, false },
        { "digits committed into a bool leave it", "t", true, u"12\r", false, u"", 0, "TRUE", 12, false },
        { "a bool flips even when not editable", "f", false, u"\r", false, u"", 0, "TRUE", 0, false },
        { "a cell that is not editable takes no typing", "7", false, u"\r5\b", false, u"", 0, "7", 7, false },
        { "Escape drops the edit", "7", true, u"\r9\x1b", false, u"79", 2, "7", 7, false },
        { "a second Escape closes the page", "7", true, u"\r\x1b\x1b", false, u"7", 1, "7", 7, true },
        { "Backspace edits from the cell's value", "42", true, u"\b", true, u"4", 1, "42", 42, false },
        { "Backspace at the text's start does nothing", "42", true, u"\b\b\b", true, u"", 0, "42", 42,
            false },
        { "an empty text changes nothing", "42", true, u"\b\b\r", false, u"", 0, "42", 42, false },
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        ParmEntry* cell = OneCell(c.value);
        cell->mEditable = c.editable;
        // The page outlives the cases, and OneCell replaces only the grid, so an edit or close
        // left by the previous case is cleared here.
        page->mEditing = false;
        page->mClosed = false;
        Type(c.typed);
        EXPECT_EQ(page->mEditing, c.editing);
        // Escape ends an edit but leaves its text and caret behind, so these are checked then as
        // well as while editing.
        if (c.editing || !c.editText.empty()) {
            EXPECT_EQ(WStringToUtf8(page->mEditText), WStringToUtf8(c.editText));
            EXPECT_EQ(page->mCaret, c.caret);
        }
        EXPECT_EQ(cell->GetValueText(), c.valueText);
        EXPECT_EQ(cell->mIntValue, c.intValue);
        EXPECT_EQ(page->mClosed, c.closed);
    }
}

TEST_F(ParmsPageTest, ACommitTellsTheListenersOfTheCellTwice)
{
    ParmEntry* cell = OneCell("3");
    RecordingParmsListener second;
    page->AddListener(&second);
    // Adding a listener that is already present does not add a copy; it moves the listener to the
    // end, leaving second first.
    page->AddListener(&listener); // again: once, at the end
    ASSERT_EQ(page->mListeners.size(), 2u);
    EXPECT_EQ(page->mListeners.back(), &listener);

    // Enter opens the edit and "4" is typed into it, but nothing is committed yet.
    Type(u"\r4");
    EXPECT_TRUE(listener.told.empty()) << "typing tells nobody";
    // The commit tells each listener of the cell twice, in list order.
    Type(u"\r");
    EXPECT_EQ(listener.told, std::vector<ParmEntry*>({ cell, cell }));
    EXPECT_EQ(second.told, std::vector<ParmEntry*>({ cell, cell }));

    page->RemoveListener(&second);
    // A Shift+Right step tells the remaining listener once, so its count rises from 2 to 3 while
    // the removed one stays at 2.
    Hold(Platform::KeyShift, true);
    EXPECT_TRUE(page->KeyDown(Platform::KeyRight));
    EXPECT_EQ(listener.told.size(), 3u);
    EXPECT_EQ(second.told.size(), 2u) << "removed";
}

// A start value stepped by arrow keys while Shift is held, with Ctrl also held when set.
struct StepCase {
    const char* value;
    bool editable;
    bool ctrl;
    // 'L' for Shift+Left, 'R' for Shift+Right.
    std::string keys;
    // The int, the float, or 1/0 for a bool.
    double expected;
};

TEST_F(ParmsPageTest, ShiftWithLeftOrRightStepsTheSelectedValue)
{
    // Ints step by 1, or by 10 with Ctrl, and never go below 0: "5" with Ctrl+Left and "-4" with
    // Left both end at 0. Floats step by 0.001, or by 0.01 with Ctrl, and may go below 0, but from
    // -0.0005 a further Left leaves the value. A bool flips on either arrow. Editability plays no
    // part in stepping.
    const StepCase cases[] = {
        { "3", true, false, "LLLLL", 0 },
        { "-4", true, false, "L", 0 },
        { "3", true, false, "R", 4 },
        { "3", true, true, "R", 13 },
        { "30", true, true, "L", 20 },
        { "5", true, true, "L", 0 },
        { "3", false, false, "RR", 5 },
        { "1.5", true, false, "R", 1.501 },
        { "1.5", true, true, "RL", 1.5 },
        { "1.5", true, true, "L", 1.49 },
        { "0.0005", true, false, "L", -0.0005 },
        { "0.0005", true, false, "LL", -0.0005 },
        { "t", true, false, "L", 0 },
        { "t", true, false, "R", 0 },
        { "t", false, false, "RL", 1 },
    };
    // Shift stays held for every case; only Ctrl changes from case to case.
    Hold(Platform::KeyShift, true);
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.keys + (c.ctrl ? " with Ctrl" : ""));
        ParmEntry* cell = OneCell(c.value);
        cell->mEditable = c.editable;
        Hold(Platform::KeyControl, c.ctrl);
        // Cleared for each case, because every single step tells the listener once.
        listener.told.clear();
        for (const char key : c.keys)
            EXPECT_TRUE(page->KeyDown(key == 'L' ? Platform::KeyLeft : Platform::KeyRight));
        // The expectation is read by the type that the value text gave the entry.
        if (cell->mType == ParmEntry::TYPE_INT)
            EXPECT_EQ(cell->mIntValue, static_cast<int>(c.expected));
        else if (cell->mType == ParmEntry::TYPE_FLOAT)
            EXPECT_NEAR(cell->mFloatValue, c.expected, 1e-6);
        else
            EXPECT_EQ(cell->mBoolValue, c.expected != 0);
        EXPECT_EQ(listener.told, std::vector<ParmEntry*>(c.keys.size(), cell)) << "told at every step";
        // Shifted arrows step the value in place and leave the selected column at 0.
        EXPECT_EQ(page->mSelCol, 0) << "the selection stays";
    }
}

TEST_F(ParmsPageTest, AStringIsNotSteppedButTheListenersAreTold)
{
    ParmEntry* cell = OneCell("hello");
    Hold(Platform::KeyShift, true);
    EXPECT_TRUE(page->KeyDown(Platform::KeyRight));
    EXPECT_EQ(cell->GetValueText(), "hello");
    EXPECT_EQ(listener.told, std::vector<ParmEntry*>({ cell }));
}

TEST_F(ParmsPageTest, WithoutASelectedCellShiftedArrowsAreLeftUnhandled)
{
    ParmEntry* cell = Entry("Short", "Value", "3");
    Grid({ { cell, nullptr } }, 2);
    // Column 1 holds the padding null, so nothing is selected to step or edit.
    page->mSelCol = 1; // an empty cell
    Hold(Platform::KeyShift, true);
    EXPECT_FALSE(page->KeyDown(Platform::KeyLeft));
    EXPECT_FALSE(page->KeyDown(Platform::KeyRight));
    EXPECT_TRUE(listener.told.empty());
    // Neither an edit opens nor does the int in the neighbouring cell change.
    Type(u"5\r");
    EXPECT_FALSE(page->mEditing) << "characters act as on an empty cell";
    EXPECT_EQ(cell->mIntValue, 3);
    Type(u"\x1b");
    EXPECT_TRUE(page->mClosed);
}

TEST_F(ParmsPageTest, APageWithoutRowsLeavesEveryKeyUnhandled)
{
    // Columns are named, but there are no rows, so no cell exists to select.
    page->mColumnNames = { "a", "b" };
    for (const int key : { Platform::KeyUp, Platform::KeyDown, Platform::KeyLeft, Platform::KeyRight,
             Platform::KeyHome, Platform::KeyEnd, Platform::KeyPageUp, Platform::KeyPageDown })
        EXPECT_FALSE(page->KeyDown(key)) << key;
    // Only the backquote goes back unhandled; any other character counts as handled even with no
    // cell.
    EXPECT_FALSE(page->KeyChar(u'`')) << "the backquote is left to others";
    EXPECT_TRUE(page->KeyChar(u'x'));
    EXPECT_TRUE(page->KeyChar(kEscape));
    EXPECT_TRUE(page->mClosed);
}

TEST_F(ParmsPageTest, ThePageKeysMoveByThePagesHeightInRows)
{
    // 0 goes to 36, then to 72. Page Up gives 72 − 37 = 35, then 35 − 37 clamps to 0. Three more
    // Page Downs give 36, 72 and 108, which clamps to 99. Page Up from 99 gives 62.
    IntGrid(100, 1);
    // 768 / 20 = 38 rows: Page Down moves 36, Page Up 37.
    EXPECT_TRUE(page->KeyDown(Platform::KeyPageDown));
    EXPECT_EQ(page->mSelRow, 36);
    EXPECT_TRUE(page->KeyDown(Platform::KeyPageDown));
    EXPECT_EQ(page->mSelRow, 72);
    EXPECT_TRUE(page->KeyDown(Platform::KeyPageUp));
    EXPECT_EQ(page->mSelRow, 35);
    EXPECT_TRUE(page->KeyDown(Platform::KeyPageUp));
    EXPECT_EQ(page->mSelRow, 0);
    EXPECT_EQ(page->mTopRow, 0);
    for (int i = 0; i < 3; ++i)
        page->KeyDown(Platform::KeyPageDown);
    EXPECT_EQ(page->mSelRow, 99) << "stops at the last row";
    Hold(Platform::KeyShift, true);
    EXPECT_TRUE(page->KeyDown(Platform::KeyPageUp));
    EXPECT_EQ(page->mSelRow, 62) << "Shift plays no part";
    EXPECT_TRUE(listener.told.empty());
}

TEST_F(ParmsPageTest, MovingTheSelectionScrollsItIntoThePage)
{
    IntGrid(50, 20);
    // Row 36 ends at 760, inside the page; row 37 would end at 780.
    for (int i = 0; i < 36; ++i)
        page->KeyDown(Platform::KeyDown);
    EXPECT_EQ(page->mTopRow, 0);
    page->KeyDown(Platform::KeyDown);
    EXPECT_EQ(page->mSelRow, 37);
    // The top row moves only as far as needed to show the selection, here by one.
    EXPECT_EQ(page->mTopRow, 1);
    for (int i = 0; i < 40; ++i)
        page->KeyDown(Platform::KeyUp);
    EXPECT_EQ(page->mSelRow, 0);
    EXPECT_EQ(page->mTopRow, 0);

    // Column 8 ends at 1290, column 9 would end at 1419.
    for (int i = 0; i < 8; ++i)
        page->KeyDown(Platform::KeyRight);
    EXPECT_EQ(page->mLeftCol, 0);
    page->KeyDown(Platform::KeyRight);
    EXPECT_EQ(page->mSelCol, 9);
    EXPECT_EQ(page->mLeftCol, 1);
    for (int i = 0; i < 3; ++i)
        page->KeyDown(Platform::KeyLeft);
    EXPECT_EQ(page->mSelCol, 6);
    // Column 6 is still visible, so the left column stays at 1.
    EXPECT_EQ(page->mLeftCol, 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(page->KeyDown(Platform::KeyLeft)) << "handled also when nothing moves";
    EXPECT_EQ(page->mSelCol, 0);
    EXPECT_EQ(page->mLeftCol, 0);

    // Home and End walk the columns, never stepping a value.
    Hold(Platform::KeyShift, true);
    EXPECT_TRUE(page->KeyDown(Platform::KeyEnd));
    EXPECT_EQ(page->mSelCol, 19);
    // End scrolls so that column 19 is the last visible one: columns 11 to 19, nine of 129 after
    // the 129-pixel title column, end at 1290.
    EXPECT_EQ(page->mLeftCol, 11);
    EXPECT_TRUE(page->KeyDown(Platform::KeyHome));
    EXPECT_EQ(page->mSelCol, 0);
    EXPECT_EQ(page->mLeftCol, 0);
    EXPECT_TRUE(listener.told.empty());
    EXPECT_EQ(page->mCells[0][0]->mIntValue, 0);
}

TEST_F(ParmsPageTest, APageTooNarrowForAColumnStillEndsItsScrolling)
{
    IntGrid(3, 4);
    // A page 100 by 10 holds no whole cell, yet End and Down still scroll the left column and the
    // top row to the selected column and row, 3 and 1.
    page->Resize(0, 0, 100, 10);
    EXPECT_TRUE(page->KeyDown(Platform::KeyEnd));
    EXPECT_EQ(page->mSelCol, 3);
    EXPECT_EQ(page->mLeftCol, 3);
    EXPECT_TRUE(page->KeyDown(Platform::KeyDown));
    EXPECT_EQ(page->mSelRow, 1);
    EXPECT_EQ(page->mTopRow, 1);
}

TEST_F(ParmsPageTest, WhileEditingTheKeysMoveTheCaret)
{
    IntGrid(5, 5);
    // Down and Right select cell (1, 1). A digit then opens an empty edit, so "123" leaves the
    // caret at 3.
    page->KeyDown(Platform::KeyDown);
    page->KeyDown(Platform::KeyRight);
    Type(u"123");
    // Left and Right move the caret by one and stop at 0 and 3, and Home and End jump to the ends.
    // The vertical and page keys are handled but change neither the caret nor the selection.
    const struct {
        int key;
        int caret;
    } steps[] = {
        { Platform::KeyLeft, 2 },
        { Platform::KeyHome, 0 },
        { Platform::KeyLeft, 0 },
        { Platform::KeyRight, 1 },
        { Platform::KeyEnd, 3 },
        { Platform::KeyRight, 3 },
        { Platform::KeyUp, 3 },
        { Platform::KeyDown, 3 },
        { Platform::KeyPageDown, 3 },
        { Platform::KeyPageUp, 3 },
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(page->KeyDown(step.key)) << step.key;
        EXPECT_EQ(page->mCaret, step.caret) << step.key;
    }
    EXPECT_EQ(page->mSelRow, 1) << "the selection is frozen";
    EXPECT_EQ(page->mSelCol, 1);
    // Home puts the caret at 0 and "9" is inserted there, so Left brings it back to 0, where
    // Backspace removes nothing. End then Backspace drops the "3", and "912" is committed.
    page->KeyDown(Platform::KeyHome);
    Type(u"9");
    EXPECT_EQ(WStringToUtf8(page->mEditText), "9123") << "typed at the caret";
    page->KeyDown(Platform::KeyLeft);
    Type(u"\b");
    EXPECT_EQ(WStringToUtf8(page->mEditText), "9123") << "nothing before the caret";
    page->KeyDown(Platform::KeyEnd);
    Type(u"\b\r");
    EXPECT_EQ(page->mCells[1][1]->mIntValue, 912);
    EXPECT_FALSE(page->KeyDown('A')) << "other keys are left to others";
}

TEST_F(ParmsPageTest, AClickSelectsAValueCellAndActsAsEnter)
{
    ParmEntry* number = Entry("Clicks", "Number", "8");
    ParmEntry* flag = Entry("Clicks", "Flag", "f");
    ParmEntry* fixed = Entry("Clicks", "Fixed", "2.5");
    fixed->mEditable = false;
    // Row 0 holds an int, a bool and a non-editable float; row 1 holds only empty cells.
    Grid({ { number, flag, fixed }, { nullptr, nullptr, nullptr } }, 3);

    // Clicks on the titles or past the grid's last row and column change nothing: the selection
    // stays at (0, 0) and no edit opens.
    ClickCell(0, 2); // the title row
    ClickCell(1, 0); // the title column
    ClickCell(3, 1); // below the last row
    ClickCell(1, 5); // right of the last column
    EXPECT_EQ(page->mSelRow, 0);
    EXPECT_EQ(page->mSelCol, 0);
    EXPECT_FALSE(page->mEditing);

    // Display (1, 1) is value cell (0, 0). The click selects it and acts as Enter, opening an edit
    // with the text "8".
    ClickCell(1, 1);
    EXPECT_TRUE(page->mEditing);
    EXPECT_EQ(WStringToUtf8(page->mEditText), "8");
    Type(u"1");
    // A click on another cell drops the open edit without committing it, then acts as Enter on the
    // bool, which flips and tells the listener once.
    ClickCell(1, 2);
    EXPECT_EQ(number->mIntValue, 8) << "a click drops the edit";
    EXPECT_FALSE(page->mEditing);
    EXPECT_TRUE(flag->mBoolValue) << "a bool flips";
    EXPECT_EQ(listener.told, std::vector<ParmEntry*>({ flag }));

    ClickCell(1, 3);
    EXPECT_EQ(page->mSelCol, 2);
    EXPECT_FALSE(page->mEditing) << "not editable: only selected";

    // Display (2, 1) is an empty padding cell: it is selected, but no edit opens.
    ClickCell(2, 1);
    EXPECT_EQ(page->mSelRow, 1) << "an empty cell is selected";
    EXPECT_FALSE(page->mEditing);
}

TEST_F(ParmsPageTest, TheTitlesSelectNothingOnAScrolledPage)
{
    // On a page scrolled to left column 5 and top row 7, ClickCell still gives display positions.
    // Display (3, 2) therefore maps to value row 7 + 3 − 1 = 9 and column 5 + 2 − 1 = 6.
    IntGrid(60, 20);
    page->mLeftCol = 5;
    page->mTopRow = 7;
    ClickCell(3, 0);
    ClickCell(0, 3);
    EXPECT_EQ(page->mSelRow, 0);
    EXPECT_EQ(page->mSelCol, 0);
    ClickCell(3, 2);
    EXPECT_EQ(page->mSelRow, 9);
    EXPECT_EQ(page->mSelCol, 6);
}

struct DpsCase {
    const char* what;
    // Names and values of the row's cells, in column order; the "DPS" cell
    // starts at 7.
    std::vector<std::pair<const char*, const char*>> cells;
    float dps;
};

TEST_F(ParmsPageTest, TheDpsCellIsWorkedOutFromItsRow)
{
    // DPS is shot damage times shots per volley over the attack rate, with the volley counted only
    // after shot damage: 5 × 3 / 0.5 = 30, otherwise 5 / 0.5 = 10. Melee damage wins over shots
    // and divides by the melee rate, or by the attack rate when that rate is 0: 10 / 2 = 5 and 10
    // / 4 = 2.5. With no rate at all it gives 0. With neither damage above 0, DPS keeps its 7.
    const DpsCase cases[] = {
        { "shots times volley over the rate",
            { { "Shot damage", "5" }, { "Shots per volley", "3" }, { "Attack Rate", "0.5" },
                { "DPS", "7.0" } },
            30.0f },
        { "a volley left of the shot counts nothing",
            { { "Shots per volley", "3" }, { "Shot damage", "5" }, { "Attack Rate", "0.5" },
                { "DPS", "7.0" } },
            10.0f },
        { "melee over its own rate first",
            { { "Shot damage", "5" }, { "Shots per volley", "3" }, { "Attack Rate", "0.5" },
                { "Melee damage", "10" }, { "Melee rate", "2.0" }, { "DPS", "7.0" } },
            5.0f },
        { "melee over the attack rate",
            { { "DPS", "7.0" }, { "Melee damage", "10" }, { "Melee rate", "0.0" }, { "Attack Rate", "4.0" } },
            2.5f },
        { "melee without any rate", { { "Melee damage", "10" }, { "DPS", "7.0" } }, 0.0f },
        { "neither melee nor shots keeps the value",
            { { "Melee damage", "0" }, { "Shot damage", "0" }, { "Attack Rate", "1.0" }, { "DPS", "7.0" } },
            7.0f },
        { "names are compared exactly",
            { { "shot damage", "5" }, { "Attack Rate", "0.5" }, { "DPS", "7.0" } }, 7.0f },
    };
    for (const DpsCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string group = "Dps" + std::to_string(++cells);
        std::vector<ParmEntry*> row;
        ParmEntry* dps = nullptr;
        for (const auto& [name, value] : c.cells) {
            row.push_back(Entry(group, name, value));
            if (std::string(name) == "DPS")
                dps = row.back();
        }
        // An empty cell and a row without "DPS" are passed over.
        row.insert(row.begin(), nullptr);
        ParmEntry* other = Entry(group + "Other", "Shot damage", "5");
        // row.size() includes the leading null, so the second row is padded to the same width with
        // nulls.
        Grid({ row, { other } }, row.size());
        // Called directly here; the next test shows it also runs after a change and before the
        // listeners hear of it.
        page->RecomputeDPS();
        EXPECT_FLOAT_EQ(dps->mFloatValue, c.dps);
        EXPECT_EQ(other->mIntValue, 5);
    }
}

TEST_F(ParmsPageTest, AChangeWorksTheDpsOutAgainBeforeTheListenersHear)
{
    // Shift+Right steps the selected shot damage from 4 to 5, so the listener must already read 5
    // / 0.5 = 10 in the DPS cell.
    ParmEntry* shot = Entry("Gun", "Shot damage", "4");
    ParmEntry* rate = Entry("Gun", "Attack Rate", "0.5");
    ParmEntry* dps = Entry("Gun", "DPS", "0.0");
    Grid({ { shot, rate, dps } }, 3);
    class DpsReader : public AppLib::ParmsListener {
    public:
        virtual ~DpsReader() = default;
        void ParmsChanged(ParmEntry*) override { seen.push_back(dps->mFloatValue); }
        ParmEntry* dps = nullptr;
        std::vector<float> seen;
    } reader;
    reader.dps = dps;
    page->AddListener(&reader);
    Hold(Platform::KeyShift, true);
    page->KeyDown(Platform::KeyRight);
    EXPECT_EQ(reader.seen, std::vector<float>({ 10.0f }));
}

TEST_F(ParmsPageTest, JoiningTheWidgetsFetchesTheFontAndWidensTheTitleColumn)
{
    auto debugFont = std::make_unique<FixedFont>(8, 15);
    AppLib::Font* fetched = debugFont.get();
    world.resources->AddLoadedFont("FONT_DEBUG_SMALL", std::move(debugFont));
    page->mFont = nullptr;
    page->mRowNames = { "short", "a row title of 20 ch" };
    page->mClosed = true;
    // Joining the widgets with no font makes the page fetch FONT_DEBUG_SMALL. It widens the title
    // column from 129 to 215 for the 20-character row title, and it clears mClosed.
    world.app->mWidgetManager->AddWidget(page.get());
    EXPECT_EQ(page->mFont, fetched);
    EXPECT_EQ(page->mRowHeaderWidth, 215);
    EXPECT_FALSE(page->mClosed);
    // The fixture destroys the page at the end of the test, so the page is taken out of the
    // manager first.
    world.app->mWidgetManager->RemoveWidget(page.get());
}

TEST_F(ParmsPageTest, TheCaretBlinksEveryFiftyUpdates)
{
    // The caret starts hidden, shows from update 50 through 99, and hides again at update 100.
    for (int update = 1; update <= 100; ++update) {
        page->Update();
        EXPECT_EQ(page->mCaretVisible, update >= 50 && update < 100) << update;
    }
}

TEST_F(ParmsPageTest, DrawingShowsTitlesValuesAndTheEditInTheirCells)
{
    ParmEntry* wide = Entry("Drawn", "Wide", "abcdefghijklmnopqrst");
    ParmEntry* number = Entry("Drawn", "Number", "42");
    Grid({ { wide, number } }, 2);
    page->mColumnNames = { "Wide", "Number" };
    page->mRowNames = { "drawn" };
    RecordingGraphicsDevice device;
    page->Draw(&device);

    // Centring example: "Number" is 60 pixels wide in the column starting at 258, so 258 + (129 −
    // 60) / 2 = 292, plus 3 gives 295. The value row ends at 40, so its text sits at y 37.
    std::vector<std::string> texts;
    // Each call becomes "text x,y", so one comparison checks order, text and position together.
    for (const DeviceCall& call : device.CallsOf("DrawString"))
        texts.push_back(
            WStringToUtf8(call.text) + " " + std::to_string(call.x) + "," + std::to_string(call.y));
    // Titles centred in their cells, 3 pixels right and above the bottom;
    // the wide value cut to 12 characters (13 would be 130 pixels wide).
    EXPECT_EQ(texts,
        std::vector<std::string>(
            { "Wide 176,17", "Number 295,17", "drawn 3,37", "abcdefghijkl 136,37", "42 315,37" }));
    const std::vector<DeviceCall> fills = device.CallsOf("FillRect");
    ASSERT_GE(fills.size(), 2u);
    EXPECT_EQ(fills[0].destination.width, 1366) << "the black page";
    EXPECT_EQ(fills[1].destination.y, 20) << "the selected row's band";
    EXPECT_EQ(device.CallsOf("DrawLine").size(), 39u + 11u) << "rows of 20 and columns of 129 over the page";

    // While editing, the selected cell shows the text and the caret.
    Type(u"\r");
    page->mCaretVisible = true;
    device.ClearLog();
    page->Draw(&device);
    bool caret = false;
    for (const DeviceCall& call : device.CallsOf("FillRect"))
        caret = caret || (call.destination.width == 3 && call.destination.height == 17);
    EXPECT_TRUE(caret);
}

} // namespace
