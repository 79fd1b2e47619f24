/*
 * Shows the pause and options overlay and runs its two pages of buttons. The constructor builds
 * every button, slider and the hidden stats view once; SetPage hides them all, then stacks one
 * page's list down the screen and links Up/Down and Tab focus among the entries it shows. Refresh
 * copies app state into check marks, mute marks and labels. Update watches the screen mode, a
 * finished dialog, a compendium that asks to close, the board's counters and where the focus sits.
 * Clicks go through ButtonClick, and a confirmation uses a single MyDialog whose answer comes back
 * to MyDialogDone.
 */
#include "src/pausemenu.h"

#include "appframework/animlib/anim.h"
#include "appframework/focuslinks.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/buttonwithslider.h"
#include "src/compendium.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/livesui.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"
#include "src/statsscreen.h"
#include "src/titlescreen.h"

#include <algorithm>
#include <vector>

using AppLib::AnimButtonWidget;
using AppLib::Widget;

namespace {

constexpr const char* kOptionAnim = "images/ui/button_option.m5k";
constexpr const char* kBackToGameAnim = "images/ui/button_backtogame.m5k";
constexpr const char* kBackAnim = "images/lab/button_selector.m5k";
constexpr const char* kCheckAnim = "images/ui/button_check_small.m5k";
constexpr const char* kSoundAnim = "images/ui/button_sound.m5k";
constexpr const char* kMusicAnim = "images/ui/button_music.m5k";
constexpr const char* kOptionFont = "FONT_MENU_SMALL";
constexpr const char* kHugeFont = "FONT_MENU_HUGE";
constexpr const char* kBigFont = "FONT_MENU_BIG";
constexpr const char* kBuildDateFont = "FONT_BUTTON_LAB_SMALL";
// The build's date and time as one string, drawn only on the advanced page.
constexpr const char* kBuildDate = __DATE__ " - " __TIME__;
constexpr const char* kClickSound = "SOUND_CLICK";
// The character code of the Escape key, matched in KeyChar.
constexpr char16_t kEscape = 27;
// Pad button numbers as this menu compares them: A clicks the focused widget, and B or Start close
// the menu.
constexpr int kPadA = 0;
constexpr int kPadB = 1;
constexpr int kPadStart = 7;

// Truncates toward zero, so a tuned offset of -2.6 pixels becomes -2 and 2.9 becomes 2; every
// scaled pixel value here goes through it.
int Trunc(float value)
{
    return static_cast<int>(value);
}

float Scale()
{
    return AppLib::ScreenScale();
}

bool ClosesMenu(int button)
{
    return button == kPadB || button == kPadStart;
}

// Beside its button, reached by Tab: Up and Down leave it as they leave the
// button. Left and Right step it there and on the button alike.
void LinkSlider(AppLib::Slider* slider, Widget* button)
{
    // Copies the button's current links, so it must run after LayOutPage has chained the buttons.
    slider->mFocusUp = button->mFocusUp;
    slider->mFocusDown = button->mFocusDown;
}

// The widget and every parent up to the root are visible.
bool ShownWithin(const Widget* widget, const Widget* root)
{
    // Climbs through mParent until it reaches the root or a parent that is not a Widget. The
    // root's own visibility is not checked, and a widget outside the root yields false.
    for (; widget && widget != root; widget = dynamic_cast<const Widget*>(widget->mParent)) {
        if (!widget->mVisible)
            return false;
    }
    return widget == root;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

PauseMenu::PauseMenu(AppLib::GameApp* app)
    : mApp(app)
{
    // The menu covers the whole screen, so the dimming in Draw fills it.
    Resize(0, 0, app->GetSystem().GetScreenWidth(), app->GetSystem().GetScreenHeight());
    // Z order 10 keeps the stats view above the buttons; it stays hidden until ShowStats.
    mStatsScreen = new AppLib::StatsScreen();
    mStatsScreen->SetZOrder(10);
    AddWidget(mStatsScreen);
    mStatsScreen->SetVisible(false);
    // Buttons first: the volume controls use mColumnX and mOptionWidth, which MakeButtons sets.
    MakeButtons();
    MakeVolumeControls();
    // Kept so that Update can notice when the screen mode changes without a click here.
    mWasFullscreen = !app->GetSystem().IsWindowed();
    Refresh();
}

PauseMenu::~PauseMenu()
{
    // The dialog lives in the app's widget manager, not among this menu's children, so removing
    // the children would not reach it.
    DropDialog();
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
}

AnimButtonWidget* PauseMenu::NewOptionButton(int id)
{
    // Every option button starts with the option font and anim; callers may load another anim over
    // it.
    auto* button = new AnimButtonWidget(id, this);
    button->SetFont(mApp->GetFont(kOptionFont));
    button->SetSmallFontByName(kOptionFont);
    button->LoadAnim(kOptionAnim);
    return button;
}

// An option button of the column, labelled, its label raised by the inset.
AnimButtonWidget* PauseMenu::AddOptionButton(int id, const char* labelKey, float labelInset)
{
    AnimButtonWidget* button = NewOptionButton(id);
    button->mLabel = GetLocalizedString(labelKey);
    // Tuned inset times screen scale: -3 at scale 2 gives -6.
    button->mLabelInsetTop = Trunc(GetTuningFloat(0, TUNING_KEY, labelInset) * Scale());
    button->Move(mColumnX, 0);
    AddWidget(button);
    return button;
}

void PauseMenu::MakeButtons()
{
    const float s = Scale();
    mMainMenuButton = NewOptionButton(kMainMenuButtonId);
    // The option anim's size sets the column's width and row height for all later layout, which is
    // why this button is made first.
    mOptionWidth = mMainMenuButton->mWidth;
    mOptionHeight = mMainMenuButton->mHeight;
    // Centres the column: a width of 1280 and an option width of 300 give 640 - 150 = 490.
    mColumnX = Trunc(GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(mWidth)) - mOptionWidth / 2;
    mMainMenuButton->Move(mColumnX, 0);
    mMainMenuButton->mLabel = GetLocalizedString("mainmenu");
    mMainMenuButton->mLabelInsetTop = Trunc(GetTuningFloat(0, TUNING_KEY, -2.0f) * s);
    AddWidget(mMainMenuButton);

    mBackToGameButton = NewOptionButton(kBackToGameButtonId);
    mBackToGameButton->LoadAnim(kBackToGameAnim);
    mBackToGameButton->SetFont(mApp->GetFont(kHugeFont));
    mBackToGameButton->SetSmallFontByName(kBigFont);
    // Centred on the screen on its own, because its anim's width differs from the column's.
    mBackToGameButton->Move(mWidth / 2 - mBackToGameButton->mWidth / 2, 0);
    AddWidget(mBackToGameButton);

    mBackButton = NewOptionButton(kBackButtonId);
    mBackButton->LoadAnim(kBackAnim);
    mBackButton->SetFont(mApp->GetFont(kHugeFont));
    mBackButton->SetSmallFontByName(kBigFont);
    mBackButton->mLabel = GetLocalizedString("back");
    mBackButton->Move(
        Trunc(GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(mWidth)) - mBackButton->mWidth / 2, 0);
    AddWidget(mBackButton);

    mCompendiumButton = AddOptionButton(kCompendiumButtonId, "viewcompendium", -3.0f);
    mAdvancedButton = AddOptionButton(kAdvancedButtonId, "advanced", -3.0f);

    mFullscreenButton = NewOptionButton(kFullscreenButtonId);
    mFullscreenButton->LoadAnim(kCheckAnim);
    mFullscreenButton->mLabel = GetLocalizedString("fullscreen");
    // Sized like an option row, so the check box gets a full column-wide area.
    mFullscreenButton->Resize(mColumnX, 0, mOptionWidth, mOptionHeight);
    AddWidget(mFullscreenButton);

    mSwapButtonsButton = new AnimButtonWidget(kSwapButtonsButtonId, this);
    mSwapButtonsButton->LoadAnim(kCheckAnim);
    mSwapButtonsButton->mLabel = GetLocalizedString("swapbuttons");
    mSwapButtonsButton->Move(Trunc(static_cast<float>(mColumnX) + GetTuningFloat(0, TUNING_KEY, 0.0f) * s), 0);
    AddWidget(mSwapButtonsButton);

    mResetProgressButton = AddOptionButton(kResetProgressButtonId, "resetallprogress", -2.0f);
    mViewStatsButton = AddOptionButton(kViewStatsButtonId, "viewstats", -2.0f);
    mTuningButton = AddOptionButton(kTuningButtonId, "tuning", -2.0f);
}

// The sound and music buttons, each with its slider filling the column to
// its right.
void PauseMenu::MakeVolumeControls()
{
    mSoundButton = new ButtonWithSlider(kSoundButtonId, this);
    mSoundButton->LoadAnim(kSoundAnim);
    const int animWidth = mSoundButton->mWidth;
    // Both volume buttons take the sound anim's width and 0.9 of its height, e.g. 100 gives 90.
    const int height = Trunc(GetTuningFloat(0, TUNING_KEY, 0.9f) * static_cast<float>(mSoundButton->mHeight));
    mSoundButton->Resize(mColumnX, 0, animWidth, height);
    AddWidget(mSoundButton);
    mSoundSlider = MakeSlider(kSoundSliderId, *mSoundButton, mApp->GetSfxVolume());

    mMusicButton = new ButtonWithSlider(kMusicButtonId, this);
    mMusicButton->LoadAnim(kMusicAnim);
    mMusicButton->Resize(mColumnX, 0, animWidth, height);
    AddWidget(mMusicButton);
    mMusicSlider = MakeSlider(kMusicSliderId, *mMusicButton, mApp->GetMusicVolume());

    // Each button holds its slider, but only after both sliders exist.
    mSoundButton->mSlider = mSoundSlider;
    mMusicButton->mSlider = mMusicSlider;
}

AppLib::Slider* PauseMenu::MakeSlider(int id, const ButtonWithSlider& button, double value)
{
    const float s = Scale();
    ImageRef track;
    ImageRef thumb;
    mApp->GetImage(track, "IMAGE_SLIDER_BG", false, false);
    mApp->GetImage(thumb, "IMAGE_SLIDER_THUMB", false, false);
    auto* slider = new AppLib::Slider(track.Get(), thumb.Get(), id, this);
    // Width is the option width less the button width and a tuned gap, e.g. 300 - 80 - 20 = 200.
    // The slider is then set flush with the column's right edge at mColumnX + 100.
    const int width = Trunc(static_cast<float>(mOptionWidth - button.mWidth) - GetTuningFloat(0, TUNING_KEY, 20.0f) * s);
    slider->Resize(mColumnX + mOptionWidth - width, 0, width, button.mHeight);
    slider->mTrackInsets = Rect(Trunc(GetTuningFloat(0, TUNING_KEY, 15.0f) * s),
        Trunc(GetTuningFloat(0, TUNING_KEY, -2.0f) * s), Trunc(GetTuningFloat(0, TUNING_KEY, 13.0f) * s), 0);
    // Starts at the app's current volume.
    slider->SetValue(value, false);
    AddWidget(slider);
    return slider;
}

// ---------------------------------------------------------------------------
// Pages

void PauseMenu::SetPage(bool advanced)
{
    // 0 is the main page and 1 the advanced one; FocusHome and Draw read it.
    mPage = advanced ? 1 : 0;
    // A page change forgets the view's return button, so focus falls back to the page's default.
    mReturnFocus = nullptr;
    // Null entries are gaps in LayOutPage. The main menu button is listed only while a playing
    // field exists.
    const std::vector<Widget*> mainPage = { mSoundButton, nullptr, mMusicButton, nullptr, nullptr, mFullscreenButton,
        mCompendiumButton, mAdvancedButton, mApp->mBoard ? mMainMenuButton : nullptr, nullptr, mBackToGameButton };
    const std::vector<Widget*> advancedPage
        = { mResetProgressButton, mSwapButtonsButton, mViewStatsButton, mTuningButton, nullptr, mBackButton };
    // All hidden first; LayOutPage shows only the listed ones.
    for (Widget* button : { static_cast<Widget*>(mMainMenuButton), static_cast<Widget*>(mBackToGameButton),
             static_cast<Widget*>(mBackButton), static_cast<Widget*>(mFullscreenButton),
             static_cast<Widget*>(mSwapButtonsButton), static_cast<Widget*>(mCompendiumButton),
             static_cast<Widget*>(mAdvancedButton), static_cast<Widget*>(mResetProgressButton),
             static_cast<Widget*>(mViewStatsButton), static_cast<Widget*>(mTuningButton),
             static_cast<Widget*>(mSoundButton), static_cast<Widget*>(mMusicButton) })
        button->SetVisible(false);
    LayOutPage(advanced ? advancedPage : mainPage);
    // Before the menu is added there is no manager; AddedToManager calls SetPage again.
    if (mWidgetManager)
        mWidgetManager->SetFocus(advanced ? mBackButton : mBackToGameButton);

    const float s = Scale();
    for (AppLib::Slider* slider : { mSoundSlider, mMusicSlider }) {
        Widget* button = slider == mSoundSlider ? static_cast<Widget*>(mSoundButton) : mMusicButton;
        // Follows the button's new y, so this must come after LayOutPage; a slider is hidden
        // whenever its button is.
        slider->Move(slider->mX, Trunc(static_cast<float>(button->mY) + GetTuningFloat(0, TUNING_KEY, 5.0f) * s));
        slider->SetVisible(button->mVisible);
        LinkSlider(slider, button);
    }
    if (advanced) {
        AppLib::LinkTabOrder(advancedPage);
    } else {
        // Each slider comes right after its button.
        std::vector<Widget*> tabOrder = mainPage;
        // Inserted just after its button. Both buttons are on the main page, so find never returns
        // the end.
        tabOrder.insert(std::find(tabOrder.begin(), tabOrder.end(), mSoundButton) + 1, mSoundSlider);
        tabOrder.insert(std::find(tabOrder.begin(), tabOrder.end(), mMusicButton) + 1, mMusicSlider);
        AppLib::LinkTabOrder(tabOrder);
    }
    Refresh();
}

void PauseMenu::LayOutPage(const std::vector<Widget*>& entries)
{
    const float s = Scale();
    // Starts at a tenth of the height, e.g. 72 on a 720-pixel screen.
    int y = Trunc(GetTuningFloat(0, TUNING_KEY, 0.1f) * static_cast<float>(mHeight));
    Widget* previous = nullptr;
    for (Widget* button : entries) {
        if (!button) {
            // Each gap adds a tuned 25 pixels times scale.
            y = Trunc(static_cast<float>(y) + GetTuningFloat(0, TUNING_KEY, 25.0f) * s);
            continue;
        }
        button->SetVisible(true);
        button->Move(button->mX, y);
        y += button->mHeight + Trunc(GetTuningFloat(0, TUNING_KEY, 0.0f) * s);
        // Chains each shown entry to the one above it and the one above to it; gaps do not break
        // the chain.
        button->mFocusUp = previous;
        if (previous)
            previous->mFocusDown = button;
        previous = button;
    }
}

void PauseMenu::ShowObject(AnimButtonWidget* button, const char* object, bool shown)
{
    // A button without a loaded anim has no marks to set.
    if (!button->mAnim)
        return;
    if (shown)
        button->mAnim->ShowObject(object);
    else
        button->mAnim->HideObject(object);
}

void PauseMenu::Refresh()
{
    // The box is ticked while the game fills the screen.
    ShowObject(mFullscreenButton, "checkmark", !mApp->GetSystem().IsWindowed());
    ShowObject(mSwapButtonsButton, "checkmark", mApp->mProfile->GetSwapMouseButtons());
    // With no game running, the same button reads "ok" and closes the menu just the same.
    if (mApp->mGameInProgress) {
        mBackToGameButton->mLabel = GetLocalizedString("backtogame");
    } else {
        mBackToGameButton->mLabel = GetLocalizedString("ok");
        mBackToGameButton->mLabelInsetTop = Trunc(GetTuningFloat(0, TUNING_KEY, 0.0f) * Scale());
    }
    // The "no" object is shown while that channel is muted.
    ShowObject(mMusicButton, "no", mApp->IsMusicMuted());
    ShowObject(mSoundButton, "no", mApp->IsSoundsMuted());
}

// ---------------------------------------------------------------------------
// The widget tree

void PauseMenu::AddedToManager(AppLib::WidgetManager* manager)
{
    Widget::AddedToManager(manager);
    SetPage(false);
    Refresh();
    // Opening always starts on back-to-game, whatever SetPage chose.
    manager->SetFocus(mBackToGameButton);
}

void PauseMenu::RemovedFromManager(AppLib::WidgetManager* manager)
{
    DropDialog();
    Widget::RemovedFromManager(manager);
}

void PauseMenu::GotFocus()
{
    Widget::GotFocus();
    Widget* focus = mWidgetManager ? mWidgetManager->mFocusWidget : nullptr;
    // Focus already on a child is left alone; otherwise it goes to FocusHome.
    const bool childFocused = focus && focus != this && HasWidget(focus);
    if (mWidgetManager && !childFocused)
        mWidgetManager->SetFocus(FocusHome());
}

// A view or page that closes gives the focus back to the menu, or hides
// and keeps it; either way the focus goes to a button that shows, or the
// menu would answer no key but Escape.
void PauseMenu::KeepFocusOnAShownButton()
{
    Widget* focus = mWidgetManager ? mWidgetManager->mFocusWidget : nullptr;
    // E.g. the stats view hides itself while still holding the focus: the focus moves to
    // FocusHome, which is the stats button when that button shows.
    if (focus && focus != this && HasWidget(focus) && !ShownWithin(focus, this))
        mWidgetManager->SetFocus(FocusHome());
}

Widget* PauseMenu::FocusHome() const
{
    // ShowStats and OpenTuningScreen set this, so closing a view lands on the button that opened
    // it.
    if (mReturnFocus && mReturnFocus->mVisible)
        return mReturnFocus;
    return mPage == 1 ? mBackButton : mBackToGameButton;
}

void PauseMenu::Update()
{
    Widget::Update();
    const bool fullscreen = !mApp->GetSystem().IsWindowed();
    // Refresh only on a change, so the check mark follows mode switches made anywhere.
    if (fullscreen != mWasFullscreen) {
        mWasFullscreen = fullscreen;
        Refresh();
    }
    // The dialog only sets mDone; it is taken down on the next update.
    if (mDialog && mDialog->mDone)
        DropDialog();
    KeepCountersInView();
    // The compendium asks to close through a flag, and the menu takes it down and reclaims the
    // focus.
    if (mCompendium && mCompendium->mCloseRequested) {
        CloseCompendium();
        if (mWidgetManager)
            mWidgetManager->SetFocus(mBackToGameButton);
    }
    // Last, after this step's views may have closed.
    KeepFocusOnAShownButton();
}

// The paused playing field no longer moves its counters: the menu opens
// the shell bank and slides the lives counter in, and runs both.
void PauseMenu::KeepCountersInView()
{
    AppLib::BaseGame* board = mApp->mBoard;
    if (!board)
        return;
    if (board->mShellBank) {
        // Called every update, together with the bank's own step, because the board is not
        // stepping it.
        board->mShellBank->Open();
        board->mShellBank->Update();
    }
    if (LivesUI* lives = board->mLivesUI) {
        // Only a hidden or leaving counter is sent sliding in again, with its hold timer reset to
        // the tuned value.
        if (lives->mState == LivesUI::STATE_HIDDEN || lives->mState == LivesUI::STATE_SLIDING_OUT) {
            lives->mState = LivesUI::STATE_SLIDING_IN;
            lives->mHoldTimer = GetTuningFloat(0, TUNING_KEY, 3.0f);
        }
        lives->Update();
    }
}

void PauseMenu::Draw(IGraphicsDevice* device)
{
    // Dims everything below with black at 200 of 255 alpha, then goes back to white for the
    // counters drawn next.
    device->SetColorRGBA(0, 0, 0, 200);
    device->FillRect(0, 0, mWidth, mHeight);
    device->SetColorRGBA(255, 255, 255, 255);
    if (AppLib::BaseGame* board = mApp->mBoard) {
        if (board->mShellBank)
            board->mShellBank->Draw(device);
        // The lives counter is stepped regardless, but drawn only when the profile shows it.
        if (board->mLivesUI && mApp->mProfile->GetShowLivesUI())
            board->mLivesUI->Draw(device);
    }
    if (mPage == 1)
        DrawBuildDate(device);
}

// Centred under the page's column: the playing field's counters and level
// name keep to the screen's edges and corners.
void PauseMenu::DrawBuildDate(IGraphicsDevice* device)
{
    AppLib::Font* font = mApp->GetFont(kBuildDateFont);
    if (!font)
        return;
    device->SetFont(font);
    const std::u16string date = StringToWString(kBuildDate);
    // Centred on the back button: its centre less half the string's width.
    const int x = mBackButton->mX + mBackButton->mWidth / 2 - font->StringWidth(date) / 2;
    // Below the back button by the font's ascent plus a tuned gap.
    const int y = mBackButton->mY + mBackButton->mHeight + font->GetAscent()
        + Trunc(GetTuningFloat(0, TUNING_KEY, 10.0f) * Scale());
    device->DrawString(date, x, y);
}

// ---------------------------------------------------------------------------
// Input

bool PauseMenu::KeyChar(char16_t character)
{
    if (character == kEscape) {
        // Escape shuts the compendium along with the menu. Every character is consumed, Escape or
        // not.
        CloseCompendium();
        mApp->KillPauseMenu();
    }
    return true;
}

void PauseMenu::JoyButtonUp(int /*pad*/, int button)
{
    // A clicks the focused widget by its id, so pad presses go through the same ButtonClick cases
    // as mouse clicks.
    if (button == kPadA && mWidgetManager && mWidgetManager->mFocusWidget)
        ButtonClick(mWidgetManager->mFocusWidget->mId);
    else if (ClosesMenu(button))
        ButtonClick(kBackToGameButtonId);
}

void PauseMenu::ButtonJoyUp(int /*id*/, int /*pad*/, int button)
{
    if (ClosesMenu(button))
        ButtonClick(kBackToGameButtonId);
}

void PauseMenu::ButtonClick(int id)
{
    switch (id) {
    case kBackToGameButtonId:
        Close();
        break;
    case kMainMenuButtonId:
        mApp->GetSystem().LogLine("Quitting game from pause menu");
        Confirm(kQuitDialogId, "confirmquit");
        break;
    case kBackButtonId:
        SetPage(false);
        Refresh();
        break;
    case kFullscreenButtonId:
        // Only the mode changes: the colour depth stays as it is (and the
        // system keeps its vertical-sync setting).
        mApp->GetSystem().SetScreenMode(!mApp->GetSystem().IsWindowed(), mApp->GetSystem().Is32BitColor(), false);
        Refresh();
        break;
    case kSwapButtonsButtonId:
        mApp->mProfile->SetSwapMouseButtons(!mApp->mProfile->GetSwapMouseButtons());
        Refresh();
        break;
    case kCompendiumButtonId:
        OpenCompendium();
        break;
    case kAdvancedButtonId:
        SetPage(true);
        Refresh();
        break;
    case kResetProgressButtonId:
        Confirm(kEraseDialogId, "confirmerase");
        break;
    case kSoundButtonId:
        // Toggles the mute; Refresh then updates the button's "no" mark.
        mApp->IsSoundsMuted() ? mApp->UnmuteSounds() : mApp->MuteSounds();
        Refresh();
        break;
    case kMusicButtonId:
        mApp->IsMusicMuted() ? mApp->UnmuteMusic() : mApp->MuteMusic();
        Refresh();
        break;
    case kViewStatsButtonId:
        ShowStats();
        break;
    case kTuningButtonId:
        OpenTuningScreen();
        break;
    default:
        break;
    }
}

// Every child lets go of the focus, the press and the pointer before the
// menu closes.
void PauseMenu::Close()
{
    for (Widget* child : mWidgets) {
        child->mHasFocus = false;
        child->mIsDown = false;
        child->mIsOver = false;
    }
    mApp->KillPauseMenu();
}

void PauseMenu::OpenCompendium()
{
    if (mCompendium)
        return;
    mCompendium = new AppLib::Compendium(mApp);
    mCompendium->mIsScreen = false;
    mCompendium->Resize(0, 0, mWidth, mHeight);
    mCompendium->SetZOrder(10);
    AddWidget(mCompendium);
}

void PauseMenu::CloseCompendium()
{
    if (!mCompendium)
        return;
    RemoveWidget(mCompendium);
    // Handed to the app for later deletion instead of being deleted here.
    mApp->DeferDeleteWidget(mCompendium);
    mCompendium = nullptr;
}

void PauseMenu::ShowStats()
{
    mReturnFocus = mViewStatsButton;
    mStatsScreen->SetVisible(true);
    if (mWidgetManager)
        mWidgetManager->SetFocus(mStatsScreen);
}

void PauseMenu::OpenTuningScreen()
{
    if (!mWidgetManager || !mApp->mParmsScreen)
        return;
    mReturnFocus = mTuningButton;
    mWidgetManager->AddWidget(mApp->mParmsScreen);
    mWidgetManager->SetFocus(mApp->mParmsScreen);
}

void PauseMenu::SliderValueChanged(int id, double value)
{
    if (id == kSoundSliderId) {
        mApp->SetSfxVolume(static_cast<float>(value));
        // Plays a click at the new level as the slider moves.
        mApp->PlaySound(kClickSound, 1.0f, false, true, false);
    } else if (id == kMusicSliderId) {
        mApp->ApplyMusicVolume(value);
    }
}

// ---------------------------------------------------------------------------
// Confirmation

void PauseMenu::Confirm(int dialogId, const std::string& questionKey)
{
    // Only one dialog at a time; a second request while one is open is ignored.
    if (mDialog)
        return;
    mDialog = new AppLib::MyDialog(dialogId, GetLocalizedString(questionKey), 0, this);
    // Added to the app's widget manager, so DropDialog removes it from there.
    mApp->mWidgetManager->AddWidget(mDialog);
}

void PauseMenu::DropDialog()
{
    if (!mDialog)
        return;
    if (mApp->mWidgetManager)
        mApp->mWidgetManager->RemoveWidget(mDialog);
    mApp->DeferDeleteWidget(mDialog);
    mDialog = nullptr;
}

void PauseMenu::MyDialogDone(int dialogId, int buttonId)
{
    // Any answer but yes counts as no.
    const bool yes = buttonId == AppLib::MyDialog::kYesButtonId;
    if (dialogId == kQuitDialogId && yes) {
        mApp->mGameInProgress = false;
        // The game is marked over before the menu hands the screen back to the app.
        mApp->ScreenDone(this);
    } else if (dialogId == kQuitDialogId) {
        // On no, the focus returns to the button that asked.
        mApp->mWidgetManager->SetFocus(mMainMenuButton);
    } else if (dialogId == kEraseDialogId && yes) {
        // Without a playing field the title screen stays, its menu laid out
        // for the fresh profile.
        const bool hadBoard = mApp->mBoard != nullptr;
        // The save is erased first, then the menu closes before the title screen is shown or
        // rearranged.
        AppLib::GameApp::EraseSaveGame();
        mApp->KillPauseMenu();
        if (hadBoard)
            mApp->ShowTitleScreen();
        else if (mApp->mTitleScreen)
            mApp->mTitleScreen->LayoutButtons();
    } else if (dialogId == kEraseDialogId) {
        mApp->mWidgetManager->SetFocus(mResetProgressButton);
    }
}
