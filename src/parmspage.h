#pragma once

#include "appframework/point.h"
#include "appframework/rect.h"
#include "appframework/widget.h"

#include <string>
#include <vector>

class ParmEntry;
class ParmStore;
class SystemManager;

namespace AppLib {

class Font;
class ParmsListener;

// The grid of the tuning screen: rows of parameter groups, columns of
// parameter names, each cell an entry of the parameter store or empty. The
// arrow keys, the page keys and the mouse move the selection; Shift with
// Left or Right steps a number or flips a bool, Enter flips a bool or
// starts typing a value, which Enter then commits and Escape drops. Every
// change goes straight into the store's entry, the computed "DPS" cells are
// worked out again and the listeners are told. Escape while not typing
// closes the page: its owner deletes it.
//
// The tuning screen fills the titles and cells before the page joins the
// widgets. The page never owns the entries; the store keeps every entry it
// ever held alive while it lives, so a cell stays valid even after its
// entry was removed from the store. Main thread only.
class ParmsPage : public Widget {
public:
    // Over the store, which must outlive the page: an empty grid, nothing
    // selected or typed, title and value columns 9.5% of the screen wide.
    explicit ParmsPage(ParmStore* store);
    ~ParmsPage() override = default;

    // Appends the listener, taking out an earlier registration first.
    void AddListener(ParmsListener* listener);
    // Erases the listener's first registration.
    void RemoveListener(ParmsListener* listener);

    // The font's line spacing plus 5.
    int GetRowHeight() const;
    // The rectangle, in the page's coordinates, of a display position: row
    // 0 is the title row and column 0 the title column.
    Rect GetCellRect(int row, int col) const;
    // The grid position under a point before scrolling (x column, y row);
    // the title row and column are negative.
    Point CellFromPoint(int x, int y) const;
    // The selected cell's entry; null when the selection lies outside the
    // cells or on an empty cell.
    ParmEntry* GetSelectedCell() const;

    // Works out every row's "DPS" cell from its damage and rate cells.
    void RecomputeDPS();
    // RecomputeDPS, then tells every listener, in list order, of the entry.
    void NotifyParmChanged(ParmEntry* entry);
    // The same for the selected cell.
    void NotifySelectedChanged();

    // Fetches the font and widens the title column to the row titles.
    void AddedToManager(WidgetManager* manager) override;
    // Counts the update and blinks the caret.
    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    // Typing and Enter, Backspace and Escape; the backquote is left to
    // others, every other character is taken.
    bool KeyChar(char16_t character) override;
    // Arrows, Home, End, Page Up and Page Down; unhandled on a page
    // without rows.
    bool KeyDown(int virtualKey) override;
    // Selects the value cell under the point and acts as Enter on it.
    void MouseDown(int x, int y, int button, int clickCount) override;

    std::vector<std::string> mColumnNames;
    std::vector<std::string> mRowNames;
    // One row per row title, each as long as the column titles; null is an
    // empty cell. The entries belong to the store.
    std::vector<std::vector<ParmEntry*>> mCells;
    // "FONT_DEBUG_SMALL"; null when the application has none.
    Font* mFont = nullptr;
    std::u16string mEditText;
    // Position in mEditText, 0 before its first character.
    int mCaret = 0;
    // Not owned.
    std::vector<ParmsListener*> mListeners;
    bool mCaretVisible = false;
    int mSelRow = 0;
    int mSelCol = 0;
    // The first row and column shown.
    int mTopRow = 0;
    int mLeftCol = 0;
    bool mEditing = false;
    // Not owned.
    ParmStore* mParmStore;
    // Set by Escape; the tuning screen deletes the page on its next update.
    bool mClosed = false;
    int mRowHeaderWidth = 0;
    int mColumnWidth = 0;

private:
    SystemManager& System() const;
    int TextWidth(const std::u16string& text) const;
    int ColumnCount() const { return static_cast<int>(mColumnNames.size()); }
    int RowCount() const { return static_cast<int>(mCells.size()); }

    // Typed characters.
    void PressEnter(ParmEntry* selected);
    void PressBackspace(ParmEntry* selected);
    void TypeCharacter(ParmEntry* selected, char16_t character);
    void InsertIfAllowed(const ParmEntry& selected, char16_t character);
    void CommitEdit(ParmEntry* selected);

    // Keys while typing move the caret; otherwise the selection.
    void MoveCaret(int virtualKey);
    bool MoveSelection(int virtualKey);
    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();
    // Shift with Left (down) or Right (up); false without a selected cell.
    bool StepSelected(bool up);

    // Drawing.
    void DrawSelection(IGraphicsDevice* device, int rowHeight);
    void DrawColumnTitles(IGraphicsDevice* device);
    void DrawRows(IGraphicsDevice* device, int rowHeight);
    void DrawCell(IGraphicsDevice* device, const ParmEntry* entry, bool selected, const Rect& rect, int top,
        int baseline);
    void DrawGrid(IGraphicsDevice* device, int rowHeight);
};

} // namespace AppLib
