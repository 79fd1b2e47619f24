/*
 * Runs the tuning grid. Typed characters go to the edit text (mEditText, mCaret, mEditing) or act
 * on the selected cell, and navigation keys move the caret or the selection (mSelRow, mSelCol) and
 * its scroll origin (mTopRow, mLeftCol). Every value change goes through NotifyParmChanged, which
 * recomputes the DPS cells before the listeners hear of it. GetCellRect maps display positions,
 * with the title row and column at 0, to pixels, and CellFromPoint inverts it for the mouse. Draw
 * paints the background, selection, titles and cells, then the fixed grid lines on top.
 */
#include "src/parmspage.h"

#include "appframework/appbase.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/platform/keys.h"
#include "appframework/systemmanager.h"
#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"
#include "src/parmsscreen.h"
#include "src/parmstore.h"

#include <algorithm>
#include <cwctype>

namespace AppLib {

namespace {

// Character codes as KeyChar receives them; the backquote is handed back unhandled.
constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kBackquote = 96;

constexpr const char* kFont = "FONT_DEBUG_SMALL";
// Of the game screen's width, for the title column and every value column.
constexpr double kColumnWidthShare = 0.095;
// Added to the font's line spacing for a row, and to a row title's width
// for the title column.
constexpr int kRowPadding = 5;
constexpr int kTitlePadding = 15;
// Texts stand this far from the left of their cell and above its bottom.
constexpr int kTextInset = 3;
// Width in pixels of the bar drawn at the caret while typing.
constexpr int kCaretWidth = 3;
// The caret shows and hides every this many updates.
constexpr int kCaretBlinkUpdates = 50;

// One Shift step of a value, and with Ctrl held.
constexpr int kIntStep = 1;
constexpr int kIntBigStep = 10;
constexpr float kFloatStep = 0.001f;
constexpr float kFloatBigStep = 0.01f;

// What the "DPS" cell of a row is worked out from.
constexpr const char* kDpsName = "DPS";
constexpr const char* kAttackRateName = "Attack Rate";
constexpr const char* kMeleeDamageName = "Melee damage";
constexpr const char* kMeleeRateName = "Melee rate";
constexpr const char* kShotDamageName = "Shot damage";
constexpr const char* kShotsPerVolleyName = "Shots per volley";

const Color kBackground(0, 0, 0, 255);
// The selected cell is painted over its row, so it is the lighter of the two.
const Color kSelectedRow(64, 64, 64);
const Color kSelectedCell(128, 128, 128);
const Color kText(255, 255, 255, 255);
const Color kGridLine(100, 100, 100);

// value / divisor rounded towards minus infinity; -1 without a divisor.
int FloorDiv(int value, int divisor)
{
    // Example with divisor 20: 25 gives 1, and -1 gives quotient 0 with a nonzero remainder, so
    // -1. Plain truncation would put points just left of or above the first value cell into cell
    // 0.
    if (divisor <= 0)
        return -1;
    const int quotient = value / divisor;
    return value % divisor != 0 && value < 0 ? quotient - 1 : quotient;
}

bool IsEditable(const ParmEntry* entry)
{
    // A null cell counts as not editable.
    return entry && entry->mEditable;
}

// Told in list order; a listener may register or unregister others while
// it is told.
void TellListeners(const std::vector<ParmsListener*>& listeners, ParmEntry* entry)
{
    // The size is read again on each pass, so a listener appended during the loop is also told.
    for (size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->ParmsChanged(entry);
}

void AddUnique(std::vector<ParmsListener*>& listeners, ParmsListener* listener)
{
    // Removing every copy before appending keeps each listener at most once, and registering it
    // again moves it to the end.
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    listeners.push_back(listener);
}

void EraseFirst(std::vector<ParmsListener*>& listeners, ParmsListener* listener)
{
    // AddUnique keeps one copy, so erasing the first match removes the listener entirely; a
    // listener that is not registered is ignored.
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end())
        listeners.erase(found);
}

} // namespace

ParmsPage::ParmsPage(ParmStore* store)
    : mParmStore(store)
{
    // Example: 9.5% of a 1280-wide screen is 121.6, truncated to 121. AddedToManager may later
    // widen the title column only.
    mRowHeaderWidth = static_cast<int>(kColumnWidthShare * System().GetScreenWidth());
    mColumnWidth = mRowHeaderWidth;
}

SystemManager& ParmsPage::System() const
{
    // Prefers the manager the page has joined, then the application's system, then SYS(); the
    // constructor runs before joining, so it always uses a fallback.
    if (mWidgetManager)
        return mWidgetManager->GetSystem();
    return gAppBase ? gAppBase->GetSystem() : *SYS();
}

void ParmsPage::AddListener(ParmsListener* listener)
{
    AddUnique(mListeners, listener);
}

void ParmsPage::RemoveListener(ParmsListener* listener)
{
    EraseFirst(mListeners, listener);
}

int ParmsPage::TextWidth(const std::u16string& text) const
{
    // Without a font every text measures 0, so layout still works.
    return mFont ? mFont->StringWidth(text) : 0;
}

int ParmsPage::GetRowHeight() const
{
    // Without a font a row is 5 pixels tall, so it is never zero and MoveSelection's division is
    // always defined.
    return (mFont ? mFont->GetLineSpacing() : 0) + kRowPadding;
}

Rect ParmsPage::GetCellRect(int row, int col) const
{
    const int rowHeight = GetRowHeight();
    // Column 0 and anything left of it is the title column. Value column c starts after the title
    // column plus c-1 value widths: with both widths 121, column 2 starts at 242.
    if (col <= 0)
        return Rect(0, row * rowHeight, mRowHeaderWidth, rowHeight);
    return Rect((col - 1) * mColumnWidth + mRowHeaderWidth, row * rowHeight, mColumnWidth, rowHeight);
}

Point ParmsPage::CellFromPoint(int x, int y) const
{
    const int rowHeight = GetRowHeight();
    // One title column and one title row are subtracted before flooring, so the first value cell
    // is (0,0) and the titles come out as -1. With rows 20 high, y 30 gives row 0 and y 10 gives
    // -1.
    return Point { FloorDiv(x - mRowHeaderWidth, mColumnWidth), FloorDiv(y - rowHeight, rowHeight) };
}

ParmEntry* ParmsPage::GetSelectedCell() const
{
    // Either index outside the grid, or a row shorter than mSelCol, yields null.
    if (mSelRow < 0 || mSelRow >= RowCount())
        return nullptr;
    const std::vector<ParmEntry*>& row = mCells[static_cast<size_t>(mSelRow)];
    if (mSelCol < 0 || mSelCol >= static_cast<int>(row.size()))
        return nullptr;
    return row[static_cast<size_t>(mSelCol)];
}

// ---------------------------------------------------------------------------
// Announcements

void ParmsPage::RecomputeDPS()
{
    // Each row is handled on its own, and a row with no cell named DPS is left untouched.
    for (const std::vector<ParmEntry*>& row : mCells) {
        const auto dpsCell = std::find_if(
            row.begin(), row.end(), [](const ParmEntry* cell) { return cell && cell->mName == kDpsName; });
        if (dpsCell == row.end())
            continue;
        // Missing cells leave their quantity at zero, which counts as absent below.
        float attackRate = 0.0f;
        float meleeRate = 0.0f;
        int meleeDamage = 0;
        int shot = 0;
        // Left to right: the shots per volley multiply only a shot damage
        // met before them.
        for (const ParmEntry* cell : row) {
            if (!cell)
                continue;
            if (cell->mName == kAttackRateName)
                attackRate = cell->mFloatValue;
            else if (cell->mName == kMeleeDamageName)
                meleeDamage = cell->mIntValue;
            else if (cell->mName == kMeleeRateName)
                meleeRate = cell->mFloatValue;
            else if (cell->mName == kShotDamageName)
                shot = cell->mIntValue;
            else if (cell->mName == kShotsPerVolleyName)
                shot *= cell->mIntValue;
        }
        ParmEntry& dps = **dpsCell;
        // Melee wins whenever melee damage is set: damage 30 at rate 0.5 gives 60, using the
        // attack rate when the melee rate is zero. Otherwise shot damage times volley over attack
        // rate, so 10 by 3 over 1.5 gives 20. With neither, the DPS cell keeps its old value.
        if (meleeDamage != 0) {
            const float rate = meleeRate != 0.0f ? meleeRate : attackRate;
            dps.mFloatValue = rate != 0.0f ? static_cast<float>(meleeDamage) / rate : 0.0f;
        } else if (attackRate != 0.0f && shot != 0) {
            dps.mFloatValue = static_cast<float>(shot) / attackRate;
        }
    }
}

void ParmsPage::NotifyParmChanged(ParmEntry* entry)
{
    // DPS is updated before anyone is told, so listeners always read current DPS values.
    RecomputeDPS();
    TellListeners(mListeners, entry);
}

void ParmsPage::NotifySelectedChanged()
{
    // Passes null when the selection is outside the grid or on an empty cell.
    NotifyParmChanged(GetSelectedCell());
}

// ---------------------------------------------------------------------------
// Widget tree

void ParmsPage::AddedToManager(WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    // Clearing mClosed lets a page that rejoins stay open.
    mFont = gAppBase ? gAppBase->GetFont(kFont) : nullptr;
    mClosed = false;
    if (!mFont)
        return;
    // The title column only ever widens: a 130-pixel title plus 15 turns 121 into 145.
    for (const std::string& title : mRowNames)
        mRowHeaderWidth = std::max(mRowHeaderWidth, TextWidth(StringToWString(title)) + kTitlePadding);
}

void ParmsPage::Update()
{
    Widget::Update();
    // Hidden for updates 0 to 49, shown for 50 to 99, and so on.
    mCaretVisible = (mUpdateCount / kCaretBlinkUpdates) % 2 == 1;
}

// ---------------------------------------------------------------------------
// Typed characters

bool ParmsPage::KeyChar(char16_t character)
{
    if (character == kBackquote)
        return false;
    ParmEntry* selected = GetSelectedCell();
    switch (character) {
    case kEnter:
        PressEnter(selected);
        break;
    case kBackspace:
        PressBackspace(selected);
        break;
    case kEscape:
        if (mEditing)
            mEditing = false; // the value stays as it was
        else
            mClosed = true;
        break;
    default:
        TypeCharacter(selected, character);
        break;
    }
    // Every character but the backquote is consumed, even when it changes nothing.
    return true;
}

void ParmsPage::PressEnter(ParmEntry* selected)
{
    if (mEditing) {
        CommitEdit(selected);
        return;
    }
    if (!selected)
        return;
    // A bool flips, editable or not.
    if (selected->mType == ParmEntry::TYPE_BOOL) {
        selected->mBoolValue = !selected->mBoolValue;
        NotifyParmChanged(selected);
        return;
    }
    // Non-editable cells of other types ignore Enter.
    if (!selected->mEditable)
        return;
    mEditing = true;
    // The edit starts from the cell's current text with the caret at its end.
    mEditText = StringToWString(selected->GetValueText());
    mCaret = static_cast<int>(mEditText.size());
}

void ParmsPage::CommitEdit(ParmEntry* selected)
{
    // A null selection skips the write, but listeners still hear of null.
    if (selected)
        selected->SetValueFromText(WStringToString(mEditText), false);
    // The listeners hear of the cell twice.
    NotifyParmChanged(selected);
    NotifySelectedChanged();
    mEditText.clear();
    mCaret = 0;
    mEditing = false;
}

void ParmsPage::PressBackspace(ParmEntry* selected)
{
    if (!IsEditable(selected))
        return;
    if (!mEditing) {
        // Editing starts from the cell's own value, as Enter starts it.
        mEditing = true;
        mEditText = StringToWString(selected->GetValueText());
        mCaret = static_cast<int>(mEditText.size());
    }
    // Deletes the character before the caret: "12.5" with the caret at 4 becomes "12." with the
    // caret at 3.
    if (mCaret <= 0)
        return;
    mEditText.erase(static_cast<size_t>(mCaret - 1), 1);
    --mCaret;
}

void ParmsPage::TypeCharacter(ParmEntry* selected, char16_t character)
{
    if (!IsEditable(selected))
        return;
    if (!mEditing) {
        // Unlike Enter and Backspace, a starting character replaces the old value: typing 5 over
        // 12 begins an empty edit and then inserts "5". Other characters are swallowed while not
        // editing.
        const bool startsEdit
            = std::iswalnum(static_cast<wint_t>(character)) || character == u'-' || character == u'.';
        if (!startsEdit)
            return;
        mEditing = true;
        mEditText.clear();
        mCaret = 0;
    }
    InsertIfAllowed(*selected, character);
}

void ParmsPage::InsertIfAllowed(const ParmEntry& selected, char16_t character)
{
    const bool numeric = selected.mType == ParmEntry::TYPE_INT || selected.mType == ParmEntry::TYPE_FLOAT;
    // Strings take any character. Numbers take digits and a single '-' anywhere in the text, and
    // floats also take a single '.'.
    const bool allowed = selected.mType == ParmEntry::TYPE_STRING || (character >= u'0' && character <= u'9')
        || (character == u'-' && numeric && mEditText.find(u'-') == std::u16string::npos)
        || (character == u'.' && selected.mType == ParmEntry::TYPE_FLOAT
            && mEditText.find(u'.') == std::u16string::npos);
    if (!allowed)
        return;
    // Inserts at the caret, then moves the caret past the new character.
    mEditText.insert(static_cast<size_t>(mCaret), 1, character);
    ++mCaret;
}

// ---------------------------------------------------------------------------
// Keys

bool ParmsPage::KeyDown(int virtualKey)
{
    // Returning false lets other widgets take keys on an empty page.
    if (mCells.empty())
        return false;
    switch (virtualKey) {
    case Platform::KeyPageUp:
    case Platform::KeyPageDown:
    case Platform::KeyEnd:
    case Platform::KeyHome:
    case Platform::KeyLeft:
    case Platform::KeyUp:
    case Platform::KeyRight:
    case Platform::KeyDown:
        break;
    default:
        return false;
    }
    // While typing, all eight keys are consumed; only Home, End, Left and Right move the caret.
    if (mEditing) {
        MoveCaret(virtualKey);
        return true;
    }
    return MoveSelection(virtualKey);
}

void ParmsPage::MoveCaret(int virtualKey)
{
    const int length = static_cast<int>(mEditText.size());
    // Home and End jump to the ends; Left and Right stop at them.
    if (virtualKey == Platform::KeyEnd)
        mCaret = length;
    else if (virtualKey == Platform::KeyHome)
        mCaret = 0;
    else if (virtualKey == Platform::KeyLeft && mCaret > 0)
        --mCaret;
    else if (virtualKey == Platform::KeyRight && mCaret < length)
        ++mCaret;
}

bool ParmsPage::MoveSelection(int virtualKey)
{
    const bool shift = System().IsKeyDown(Platform::KeyShift);
    // Example: a page 600 high with rows 20 high gives 30, so Page Up moves up to 29 rows and Page
    // Down up to 28, each stopping at the grid's edge.
    const int pageRows = mHeight / GetRowHeight();
    switch (virtualKey) {
    case Platform::KeyPageUp:
        for (int step = 0; step < pageRows - 1 && mSelRow > 0; ++step)
            MoveUp();
        break;
    case Platform::KeyPageDown:
        for (int step = 0; step < pageRows - 2 && mSelRow < RowCount() - 1; ++step)
            MoveDown();
        break;
    case Platform::KeyEnd:
        // MoveRight runs at least once, so the scroll is checked again even when already on the
        // last column.
        do
            MoveRight();
        while (mSelCol < ColumnCount() - 1);
        break;
    case Platform::KeyHome:
        while (mSelCol > 0)
            MoveLeft();
        break;
    case Platform::KeyLeft:
        // Shift steps the value instead; a false result for no cell leaves the key unhandled.
        if (shift)
            return StepSelected(false);
        MoveLeft();
        break;
    case Platform::KeyUp:
        MoveUp();
        break;
    case Platform::KeyRight:
        if (shift)
            return StepSelected(true);
        MoveRight();
        break;
    default:
        // Only KeyDown reaches here, after KeyDown's filter.
        MoveDown();
        break;
    }
    return true;
}

void ParmsPage::MoveUp()
{
    if (mSelRow > 0)
        --mSelRow;
    // Scrolling up just far enough keeps the selected row shown.
    if (mSelRow < mTopRow)
        mTopRow = mSelRow;
}

void ParmsPage::MoveDown()
{
    if (mSelRow >= RowCount() - 1)
        return;
    ++mSelRow;
    // The selected row scrolls up until it lies above the page's bottom
    // (never past the top of the page, however low the page).
    for (;;) {
        // The title row is display row 0, hence +1. Rows 20 high on a page 100 high with the top
        // at 0 and row 4 selected: bottom 120 scrolls to top 1 (bottom 100, not yet inside), then
        // to top 2 (bottom 80).
        const Rect cell = GetCellRect(mSelRow - mTopRow + 1, mSelCol - mLeftCol + 1);
        if (mTopRow >= mSelRow || cell.y + cell.height < mHeight)
            break;
        ++mTopRow;
    }
}

void ParmsPage::MoveLeft()
{
    if (mSelCol > 0)
        --mSelCol;
    if (mSelCol < mLeftCol)
        mLeftCol = mSelCol;
}

void ParmsPage::MoveRight()
{
    if (mSelCol < ColumnCount() - 1)
        ++mSelCol;
    // The selected column scrolls left until it lies inside the page's
    // right edge (never past the title column, however narrow the page).
    for (;;) {
        const Rect cell = GetCellRect(mSelRow - mTopRow + 1, mSelCol - mLeftCol + 1);
        // Stops once the cell's right edge lies strictly inside the page width.
        if (mLeftCol >= mSelCol || cell.x + cell.width < mWidth)
            break;
        ++mLeftCol;
    }
}

bool ParmsPage::StepSelected(bool up)
{
    ParmEntry* selected = GetSelectedCell();
    if (!selected)
        return false;
    const bool big = System().IsKeyDown(Platform::KeyControl);
    switch (selected->mType) {
    case ParmEntry::TYPE_INT: {
        // Ctrl picks the big step: 5 stepped down by 10 gives -5, which is then clamped to 0, and
        // a value at or below 0 stays put.
        const int step = big ? kIntBigStep : kIntStep;
        if (up)
            selected->mIntValue += step;
        else if (selected->mIntValue > 0)
            selected->mIntValue -= step;
        // Stepping down never leaves a negative number.
        if (!up && selected->mIntValue < 0)
            selected->mIntValue = 0;
        break;
    }
    case ParmEntry::TYPE_FLOAT: {
        const float step = big ? kFloatBigStep : kFloatStep;
        // Floats are lowered only from above zero and are not clamped: 0.0005 stepped down by
        // 0.001 ends at -0.0005.
        if (up)
            selected->mFloatValue += step;
        else if (selected->mFloatValue > 0.0f)
            selected->mFloatValue -= step;
        break;
    }
    // A bool flips for either direction.
    case ParmEntry::TYPE_BOOL:
        selected->mBoolValue = !selected->mBoolValue;
        break;
    // Strings do not change, but listeners are still told below.
    default:
        break;
    }
    NotifyParmChanged(selected);
    return true;
}

// ---------------------------------------------------------------------------
// Mouse

void ParmsPage::MouseDown(int x, int y, int /*button*/, int /*clickCount*/)
{
    // The titles select nothing, scrolled or not.
    const Point cell = CellFromPoint(x, y);
    if (cell.x < 0 || cell.y < 0)
        return;
    // Adding the scroll origin turns display positions into grid indices.
    const int col = cell.x + mLeftCol;
    const int row = cell.y + mTopRow;
    if (col >= ColumnCount() || row >= RowCount())
        return;
    mSelRow = row;
    mSelCol = col;
    // Without clearing, the simulated Enter would commit the old edit text into the newly clicked
    // cell; cleared, it starts an edit or flips a bool there instead.
    mEditing = false; // an edit in progress is dropped
    KeyChar(kEnter);
}

// ---------------------------------------------------------------------------
// Drawing

void ParmsPage::Draw(IGraphicsDevice* device)
{
    const int rowHeight = GetRowHeight();
    // The font may be null when the application has none.
    device->SetFont(mFont);
    device->SetColor(kBackground);
    // Order matters: each later step paints over the earlier ones, and the grid lines come last.
    device->FillRect(0, 0, mWidth, mHeight);
    DrawSelection(device, rowHeight);
    DrawColumnTitles(device);
    DrawRows(device, rowHeight);
    DrawGrid(device, rowHeight);
}

void ParmsPage::DrawSelection(IGraphicsDevice* device, int rowHeight)
{
    device->SetColor(kSelectedRow);
    // The whole selected row is highlighted, along with the selected column's title cell in the
    // title row.
    device->FillRect(0, (mSelRow - mTopRow + 1) * rowHeight, mWidth, rowHeight);
    device->FillRectR(GetCellRect(0, mSelCol - mLeftCol + 1));
}

void ParmsPage::DrawColumnTitles(IGraphicsDevice* device)
{
    device->SetColor(kText);
    for (int col = mLeftCol; col < ColumnCount(); ++col) {
        const Rect cell = GetCellRect(0, col - mLeftCol + 1);
        const std::u16string title = StringToWString(mColumnNames[static_cast<size_t>(col)]);
        // Centred in the cell, then shifted right by the inset.
        device->DrawString(title, cell.x + cell.width / 2 - TextWidth(title) / 2 + kTextInset,
            cell.y + cell.height - kTextInset);
    }
}

void ParmsPage::DrawRows(IGraphicsDevice* device, int rowHeight)
{
    // Every row from the top onward is drawn, including rows below the page.
    for (int row = mTopRow; row < RowCount(); ++row) {
        const int top = (row - mTopRow + 1) * rowHeight;
        const int baseline = top + rowHeight - kTextInset;
        device->SetColor(kText);
        // A row with no title still draws its cells.
        if (row < static_cast<int>(mRowNames.size()))
            device->DrawString(StringToWString(mRowNames[static_cast<size_t>(row)]), kTextInset, baseline);
        const std::vector<ParmEntry*>& cells = mCells[static_cast<size_t>(row)];
        for (int col = mLeftCol; col < static_cast<int>(cells.size()); ++col) {
            const bool selected = row == mSelRow && col == mSelCol;
            DrawCell(device, cells[static_cast<size_t>(col)], selected,
                GetCellRect(row - mTopRow + 1, col - mLeftCol + 1), top, baseline);
        }
    }
}

void ParmsPage::DrawCell(
    IGraphicsDevice* device, const ParmEntry* entry, bool selected, const Rect& rect, int top, int baseline)
{
    const int left = rect.x + kTextInset;
    if (selected) {
        device->SetColor(kSelectedCell);
        device->FillRectR(rect);
        if (mEditing) {
            // The edit text is centred like a value. The caret's x is that start plus the width of
            // the text before the caret, and its bar runs from the row's top to the baseline.
            const int x = left + rect.width / 2 - TextWidth(mEditText) / 2;
            device->SetColor(kText);
            device->DrawString(mEditText, x, baseline);
            if (mCaretVisible)
                device->FillRect(x + TextWidth(mEditText.substr(0, static_cast<size_t>(mCaret))), top,
                    kCaretWidth, baseline - top);
            // The stored value is not drawn under the edit text.
            return;
        }
    }
    if (!entry)
        return;
    // A value too wide for its column loses characters from its end.
    std::u16string text = StringToWString(entry->GetValueText());
    // Stops once the text is narrower than the cell or empty.
    while (!text.empty() && TextWidth(text) >= rect.width)
        text.pop_back();
    device->SetColor(kText);
    device->DrawString(text, left + rect.width / 2 - TextWidth(text) / 2, baseline);
}

void ParmsPage::DrawGrid(IGraphicsDevice* device, int rowHeight)
{
    // The lines stand still while the cells scroll.
    device->SetColor(kGridLine);
    // Horizontal lines fall every row height from the top edge.
    for (int y = 0; y < mHeight; y += rowHeight)
        device->DrawLine(0, y, mWidth, y);
    int x = 0;
    // Vertical lines fall at 0, after the title column, then after each value width; the break
    // stops an endless loop on a zero width.
    for (int col = 0; x < mWidth; ++col) {
        device->DrawLine(x, 0, x, mHeight);
        const int width = col == 0 ? mRowHeaderWidth : mColumnWidth;
        if (width <= 0)
            break;
        x += width;
    }
}

} // namespace AppLib
