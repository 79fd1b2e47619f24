#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/buttonwidget.h"
#include "appframework/widget.h"
#include "src/mydialog.h"
#include "src/particlemanager.h"

#include <string>
#include <vector>

class FlyingButtonWidget;
class Image;

namespace AppLib {

class GameApp;
class GameObject;

// A dialog that asks for a secret text. The title screen listens for one;
// nothing in the game opens it.
class SeekretShellsDialog {
public:
    class Listener {
    public:
        // The text as entered. Nothing here.
        virtual void SeekretShellsEntered(std::u16string text);
        // Nothing here.
        virtual void SeekretShellsCancelled();

    protected:
        // Listeners are never deleted through this interface.
        ~Listener() = default;
    };
};

// A widget that reports gamepad presses and mouse clicks to its listener
// under its id. It never checks or unchecks itself: its owner keeps the
// "radio" rule.
class RadioButton : public Widget {
public:
    // The listener is not owned and may be null.
    RadioButton(int id, ButtonListener* listener);

    // mImage, or the selected look (mSelectedImage, else mImage two pixels
    // down and right) while selected and enabled.
    void Draw(IGraphicsDevice* device) override;
    // ButtonClick(id), wherever the pointer went after the press.
    void MouseUp(int x, int y, int button) override;

    // ButtonPress(id), then selected for good.
    virtual void Select(int x, int y, int button);
    virtual void SelectAt(const Point& point);
    virtual void MouseUpAt(const Point& point);
    virtual void MouseUpAtOrigin();

    bool mSelected = false;
    // Not owned; null draws nothing.
    Image* mImage = nullptr;
    Image* mSelectedImage = nullptr;
    ButtonListener* mListener;
};

// The title menu's mode button: the on or off picture, the caption right of
// it in "FONT_MENU_SMALL", and a yellow glow while it has the keyboard or
// gamepad focus. The owner sets mChecked and mLabel.
class TitleRadioButton : public RadioButton {
public:
    TitleRadioButton(int id, ButtonListener* listener);

    // The glow follows the focus and the input mode.
    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    // Pad A selects; every other button goes to the widget (directions move
    // the focus).
    void JoyButtonDown(int pad, int button) override;
    // Pad A reports ButtonClick(id); the others nothing.
    void JoyButtonUp(int pad, int button) override;

    std::u16string mLabel;
    bool mChecked = false;
    // Focus shown: the widget has the focus, pads are polled and the input
    // is the keyboard or a pad. Rewritten by every update.
    bool mGlowing = false;
};

// The first screen of the game (ScreenId 2). While the resource group
// "Game" loads it shows the title animation over a loading bar; once the
// application has taken the loading over, it is the title menu: start or
// new game, continue, options, quit, compendium, medals and the three game
// modes. It plays the title music, wears a santa hat and lets snow fall in
// the holiday season, and listens for typed code words.
//
// The application makes one and keeps it across hiding and showing: each
// time the screen joins the widget tree it makes a fresh title animation,
// plays the music and (once loaded) builds its buttons afresh; each time it
// leaves it deletes the buttons and the snow. Main thread only.
class TitleScreen : public Widget,
                    public ButtonListener,
                    public AnimLib::AnimListener,
                    public MyDialog::Listener,
                    public SeekretShellsDialog::Listener {
public:
    // Button ids.
    static constexpr int kStartButtonId = 0;
    static constexpr int kContinueButtonId = 1;
    static constexpr int kOptionsButtonId = 2;
    static constexpr int kQuitButtonId = 3;
    static constexpr int kCompendiumButtonId = 4;
    static constexpr int kMedalsButtonId = 5;
    static constexpr int kNormalModeButtonId = 6;
    static constexpr int kHardModeButtonId = 7;
    static constexpr int kEndlessModeButtonId = 8;
    static constexpr int kConfirmNewGameDialogId = 1;
    // Snowflakes alive at most.
    static constexpr size_t kMaxSnowflakes = 500;

    // One flake of the holiday snow, in the screen's pixels; the speeds
    // are per update.
    struct Snowflake {
        float x = 0;
        float y = 0;
        float vx = 0;
        float vy = 0;
        // Phases (radians) of the horizontal and vertical squash.
        float flipX = 0;
        float flipY = 0;
        float flipSpeedX = 0;
        float flipSpeedY = 0;
        float size = 0;
        float angle = 0;
        float spin = 0;
    };

    // Stops the music and loads the title song; the chosen mode starts as
    // the application's game type (normal when it names none).
    TitleScreen(GameApp* app, bool loading);
    // Closes an open confirmation, deletes the children and the title
    // animation, and unloads the song.
    ~TitleScreen() override;

    // Ends the loading state once: the menu is built.
    void FinishLoading();
    // The continue a killed creature costs, the buttons built, and the
    // medals button shown (after a second, with sparkles, when just
    // unlocked).
    void RefreshButtons();
    // Makes the six menu buttons and the three mode buttons afresh.
    void CreateButtons();
    // Places the buttons for a menu with or without a saved run, checks the
    // chosen mode and links the focus. Nothing before the buttons exist.
    void LayoutButtons();
    // The typed-code test on the characters typed so far.
    void CheckTypedCodes();

    // A fresh title animation playing "load", the music, the buttons
    // unless loading, one update, and the focus on continue or start.
    void AddedToManager(WidgetManager* manager) override;
    // Deletes the buttons and the snow.
    void RemovedFromManager(WidgetManager* manager) override;
    // Particles, a closed confirmation taken away, the title animation and
    // the snow.
    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    // The screen's particle layer.
    void DrawOverlay(IGraphicsDevice* device, int priority) override;
    // Lays the buttons out again and focuses continue or start.
    void GotFocus() override;
    // Collects the character for the typed codes once loaded; always
    // handled.
    bool KeyChar(char16_t character) override;

    void ButtonClick(int id) override;
    // The pad's Start button continues the saved run, else starts a game,
    // from whichever button reported it.
    void ButtonJoyUp(int id, int pad, int button) override;
    // "yes" to a new game abandons the saved run; "no" focuses continue.
    void MyDialogDone(int dialogId, int buttonId) override;
    void SeekretShellsEntered(std::u16string text) override;
    void SeekretShellsCancelled() override;

    // The title animation ends "load" and idles for good; its "sound" event
    // plays the title's sound.
    void AnimDone(AnimLib::Anim* anim) override;
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;

    GameApp* mApp;
    // The loading bar shows and no buttons exist.
    bool mLoading;
    // Children while the menu shows; owned through the widget tree.
    FlyingButtonWidget* mStartButton = nullptr;
    FlyingButtonWidget* mContinueButton = nullptr;
    FlyingButtonWidget* mOptionsButton = nullptr;
    FlyingButtonWidget* mQuitButton = nullptr;
    FlyingButtonWidget* mCompendiumButton = nullptr;
    FlyingButtonWidget* mMedalsButton = nullptr;
    // The open new-game confirmation, in the application's widget manager;
    // null when none.
    MyDialog* mConfirmDialog = nullptr;
    // A child secret-text dialog; nothing opens one, so it stays null.
    Widget* mSeekretShellsDialog = nullptr;
    // Owned.
    GameObject* mLoadScreenAnim = nullptr;
    std::vector<Snowflake> mSnowflakes;
    int mMusicId = -1;
    // Nothing adds particles to it; drawn over the screen.
    ParticleManager mParticles;
    // GameType of the mode buttons: 1 normal, 2 hard, 3 endless; 0 only
    // while the application's game type is adventure.
    int mSelectedGameType = 1;
    TitleRadioButton* mNormalModeButton = nullptr;
    TitleRadioButton* mHardModeButton = nullptr;
    TitleRadioButton* mEndlessModeButton = nullptr;
    // The characters typed since the last mismatch, lower-cased.
    std::u16string mTypedCode;

private:
    void UpdateSnow();
    void SpawnSnowflake();
    void DrawHoliday(IGraphicsDevice* device);
    void DrawLoadingBar(IGraphicsDevice* device);
    // The continue button when shown, else the start button (null before
    // the buttons exist).
    Widget* FirstFocus() const;
    // The application's focus on FirstFocus, when there is one.
    void FocusFirst();
    bool Leaving() const;
    void StartNewGameOfChosenType();
    // Returns to the title screen after the screen of the id.
    void VisitScreen(int screenId);
    void CloseSeekretShellsDialog();
    void CloseConfirmDialog();

    // The buttons' making and layout (titlemenu.cpp).
    FlyingButtonWidget* MakeMenuButton(int id, const std::string& anim, const std::string& font,
        const std::string& smallFont, const std::string& captionKey, float labelOffset, float appearDelay);
    TitleRadioButton* MakeModeButton(int id, const std::string& captionKey);
    void SetContinueSubscript();
    // The start button's look and place, and the mode buttons' heights,
    // for a menu without or with a saved run.
    void LayoutStartAndModes(bool savedRun);
    void CheckChosenMode();
    void LinkMenu(bool savedRun);
    void ShowMedalsButton();
    // A flying button at rest where the layout put it.
    static void Settle(FlyingButtonWidget* button);
};

} // namespace AppLib
