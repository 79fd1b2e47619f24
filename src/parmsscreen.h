#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/widget.h"

#include <vector>

class ParmEntry;
class ParmStore;

namespace AppLib {

class ParmsPage;

// Told of every change a developer makes to the parameter store in the
// tuning screen. Not deleted through this interface.
class ParmsListener {
public:
    // The entry that changed; its value is already in the store.
    virtual void ParmsChanged(ParmEntry* /*changed*/) { }

protected:
    ~ParmsListener() = default;
};

// The tuning screen: three tab buttons and DONE on black. A tab opens a
// grid page of the parameter store's entries (the creature's items, the
// enemy types, the "Game" and "Store" values) on top of the screen, which
// hides itself until the page closes. Every change the page makes reaches
// the screen's listeners, in the order they were added.
//
// The application makes one and keeps it for the whole run; the pause menu
// adds it to the widgets, Escape or DONE take it out again. Nothing is
// saved. Main thread only.
class ParmsScreen : public Widget, public ParmsListener, public ButtonListener {
public:
    static constexpr int kDoneButtonId = -1;
    static constexpr int kTabCount = 3;

    // Over the store, which must outlive the screen. No page, no listeners.
    explicit ParmsScreen(ParmStore* store);
    // Deletes the open page (taking it out of the widgets first) and the
    // buttons.
    ~ParmsScreen() override;

    // Appends the listener, taking out an earlier registration first.
    void AddListener(ParmsListener* listener);
    // Erases the listener's first registration; nothing when absent.
    void RemoveListener(ParmsListener* listener);
    // Replaces the open page with a new one for the tab (1 the creature's
    // items, 2 the enemies, 3 the general values; any other number an empty
    // page), on top of the screen with the focus, and hides the screen.
    // The screen must be in the widgets.
    void OpenPage(int index);

    // Each time the screen joins the widgets its buttons are made anew.
    void AddedToManager(WidgetManager* manager) override;
    // Deletes a page that closed and takes the focus back; else updates
    // the open page (besides the widget manager's own update of it).
    void Update() override;
    // Black, unless a page is open.
    void Draw(IGraphicsDevice* device) override;
    // Passes the focus on to the open page.
    void GotFocus() override;
    // Escape hides the screen, '1' to '4' open that page; the backquote is
    // left to others; every other character is taken and ignored.
    bool KeyChar(char16_t character) override;
    // Button 1 hides the screen, up focuses the last tab, down the first.
    void JoyButtonDown(int pad, int button) override;
    void JoyButtonUp(int pad, int button) override;

    // Tells every listener, in list order.
    void ParmsChanged(ParmEntry* changed) override;
    // DONE acts as Escape, tab n as the character '1' + n.
    void ButtonClick(int id) override;

    // The open page, or null; owned.
    ParmsPage* mPage = nullptr;
    // Not owned.
    std::vector<ParmsListener*> mListeners;
    // Not owned.
    ParmStore* mParmStore;

private:
    void DeleteChildren();
    ButtonWidget* AddButton(int id, const char16_t* label, int x, int y, int width, int height);
    void ClosePage();
    // The page contents of each tab (parmsscreentabs.cpp).
    void FillItemsTab(ParmsPage& page);
    void FillEnemiesTab(ParmsPage& page);
    void FillGameTab(ParmsPage& page);
};

} // namespace AppLib
