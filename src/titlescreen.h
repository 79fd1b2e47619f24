#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/imageref.h"
#include "appframework/widget.h"

namespace AppLib {

class Font;
class GameApp;

// The title screen: the game's name in the big menu font; while the game
// still loads, a progress bar; once loaded, its buttons and a line of
// controller hints. From the 20th to the 31st of December it wears winter
// decorations.
//
// The least the start-up needs: the title screen proper, with its menu,
// replaces it.
class TitleScreen : public Widget, public ButtonListener {
public:
    static constexpr int kQuitButtonId = 1;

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
    // A child while shown; owned.
    ButtonWidget* mQuitButton = nullptr;

private:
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
