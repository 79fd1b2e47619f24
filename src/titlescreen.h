#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/imageref.h"
#include "appframework/widget.h"

namespace AppLib {

class Font;
class GameApp;

// The title screen: the game's name in the big menu font; while the game
// still loads, a progress bar; once loaded, its buttons (a new game of the
// normal type, the options of the pause menu, quit) and a line of
// controller hints. From the 20th to the
// 31st of December it wears winter decorations.
//
// The least the start-up and the screen flow need: the title screen
// proper, with its menu, replaces it.
class TitleScreen : public Widget, public ButtonListener {
public:
    static constexpr int kQuitButtonId = 1;
    static constexpr int kNewGameButtonId = 2;
    static constexpr int kOptionsButtonId = 3;

    // Shows the loading state while loading is set.
    TitleScreen(GameApp* app, bool loading);
    ~TitleScreen() override;

    // Ends the loading state: the buttons appear.
    void FinishLoading();
    // Shows the buttons that fit the state (none while loading).
    void RefreshButtons();

    void Draw(IGraphicsDevice* device) override;
    void ButtonClick(int id) override;

    bool mLoading;
    // Children while shown; owned.
    ButtonWidget* mNewGameButton = nullptr;
    ButtonWidget* mOptionsButton = nullptr;
    ButtonWidget* mQuitButton = nullptr;

private:
    ButtonWidget* AddButton(int id, const char16_t* label, int top);
    void DrawBackground(IGraphicsDevice* device);
    void DrawProgress(IGraphicsDevice* device);
    void DrawHints(IGraphicsDevice* device);
    void DrawWinter(IGraphicsDevice* device);
    // The text centred on the screen with its baseline at y; nothing
    // without a font.
    void DrawCentred(IGraphicsDevice* device, Font* font, const std::u16string& text, int y);

    GameApp* mApp;
    ImageRef mSantaHat;
    ImageRef mSnowflake;
};

} // namespace AppLib
