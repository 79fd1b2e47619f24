#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/widget.h"

#include <vector>

namespace AppLib {

class AnimButtonWidget;
class Cutscene;
class GameApp;

// The compendium's movies page: the game's six cutscenes in a fixed order,
// the end credits last. A cutscene the player has seen can be replayed (the
// credits as the interactive credits screen); the others show a disabled
// "?". A replay plays over the list as a child; when it ends the list
// returns with the focus on its entry and the music resumes, and the
// screen flow is never told. "back" (or Escape) hides the menu, and its
// owner then removes it.
//
// Built when it joins the widget tree; the buttons and a playing cutscene
// are children owned through the tree. Main thread only.
class CutscenesMenu : public Widget, public ButtonListener {
public:
    static constexpr int kBackButtonId = 0;
    static constexpr int kCutsceneCount = 6;

    // Sized to the whole screen.
    explicit CutscenesMenu(GameApp* app);
    // Deletes the children left.
    ~CutscenesMenu() override;

    // Builds the page: the back button and the six entries with their
    // focus links.
    void AddedToManager(WidgetManager* manager) override;
    // The back button goes to the deferred deletion.
    void RemovedFromManager(WidgetManager* manager) override;
    // Ends a cutscene that is done: removed and deleted, the unused anims
    // purged, the focus on its entry, the music resumed.
    void Update() override;
    // Black, and the "movies" title.
    void Draw(IGraphicsDevice* device) override;
    // The focus goes on to the playing cutscene, else the back button.
    void GotFocus() override;
    // Escape goes to a playing cutscene, else closes the menu.
    bool KeyChar(char16_t character) override;
    // A pad release does nothing here.
    void JoyButtonUp(int pad, int button) override;

    // Back hides the menu; an entry ends a playing cutscene, else plays
    // its cutscene.
    void ButtonClick(int id) override;

    GameApp* mApp;
    AnimButtonWidget* mBackButton = nullptr;
    // The six entries in table order; button id = row number (1 to 6).
    std::vector<AnimButtonWidget*> mButtons;
    // The cutscene (or credits screen) playing, or null.
    Cutscene* mCutscene = nullptr;
    // The id of the entry last chosen, or -1.
    int mLastChoice = -1;

private:
    void MakeBackButton();
    void MakeEntries();
    void Play(int id);
    void EndCutscene();
};

} // namespace AppLib
