// The title menu's buttons: made afresh each time the menu shows, laid out
// for a menu without or with a saved run, and linked for keyboard and
// gamepad focus moves and for Tab (a move passes over hidden buttons, so
// links may lead to the medals, mode or continue buttons while they are
// hidden).
//
// Lengths are for a screen 768 pixels high, scaled by s; positions are
// worked out in floats from whole sizes (halves are whole halves) and
// truncated.

#include "src/titlescreen.h"

#include "appframework/focuslinks.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/flyingbutton.h"
#include "src/gameapp.h"
#include "src/levelsmanager.h"
#include "src/playerprofile.h"
#include "src/progressname.h"

namespace AppLib {

namespace {

// This animation is also loaded on the start button when there is no saved run, giving it the
// continue button's big look.
constexpr const char* kContinueAnim = "images/ui/button_startgame.m5k";
constexpr const char* kBigButtonAnim = "images/ui/big_button.m5k";
constexpr const char* kSmallButtonAnim = "images/ui/button_loadscreen.m5k";
constexpr const char* kMegaFont = "FONT_MEGA";
constexpr const char* kMenuFont = "FONT_MENU";
constexpr const char* kMenuSmallFont = "FONT_MENU_SMALL";
const Color kWhite(255, 255, 255, 255);
// The gradient runs from red at the top to yellow at the bottom. With the gradient off, both ends
// are white.
const Color kGradientTop(255, 0, 0);
const Color kGradientBottom(255, 255, 0);

int Trunc(float value)
{
    // Truncation toward zero: 602.8 gives 602, and -7.5 gives -7.
    return static_cast<int>(value);
}

void SetGradient(FlyingButtonWidget* button, bool on)
{
    button->mGradientLabel = on;
    button->mGradientTop = on ? kGradientTop : kWhite;
    button->mGradientBottom = on ? kGradientBottom : kWhite;
}

} // namespace

void TitleScreen::RefreshButtons()
{
    PlayerProfile& profile = *mApp->mProfile;
    // A killed creature costs a continue, or the run when none is left.
    // The run's reset clears the flag, not the menu: each refresh before it
    // costs a continue. A run lost already (the death screen's way back
    // here) has no saved run left and is not lost again.
    if (profile.GetPlayerKilled()) {
        // Each refresh with the killed flag still set spends one more continue, and the run is
        // lost only when none are left.
        if (profile.GetContinues() > 0)
            profile.SetContinues(profile.GetContinues() - 1);
        else if (profile.GetContinueGame())
            mApp->LoseGame();
    }
    // The buttons are rebuilt before the medals step, because that step acts on the new medals
    // button.
    CreateButtons();
    // "unlockmedals" fires once. The first refresh marks medals unlocked, shows the button after a
    // tuned delay, and clears the flag; later refreshes take the else branch and show it at once.
    if (profile.GetBool("unlockmedals", false)) {
        profile.SetBool("medalsunlocked", true);
        mMedalsButton->ShowAfterDelay(GetTuningFloat(0, TUNING_KEY, 1.0f));
        profile.SetBool("unlockmedals", false);
    } else if (profile.GetBool("medalsunlocked", false)) {
        ShowMedalsButton();
    }
}

// Shown, and glowing while a medal earned waits to be collected.
void TitleScreen::ShowMedalsButton()
{
    mMedalsButton->SetVisible(true);
    PlayerProfile& profile = *mApp->mProfile;
    int uncollected = 0;
    // Every achieved medal not yet collected counts once; a single one is enough to set pulsing.
    for (const std::string& medal : profile.GetList("achieved_medals"))
        uncollected += profile.IsMedalCollected(medal) ? 0 : 1;
    if (uncollected != 0)
        mMedalsButton->SetPulsing(true);
}

void TitleScreen::CreateButtons()
{
    // Every widget of the previous showing is removed, so the button members are replaced here and
    // must not be used across the rebuild.
    RemoveAllWidgets(true, false);
    const float s = ScreenScale();
    const float width = static_cast<float>(mWidth);
    const float height = static_cast<float>(mHeight);

    mContinueButton
        = MakeMenuButton(kContinueButtonId, kContinueAnim, kMegaFont, "", "continuegame", -8.0f, 0.6f);
    // The button is centered at 65% of the height using whole half-sizes. With height 768 and a
    // button 101 high: 499.2 - 50 = 449.2, which gives 449.
    const int continueX = Trunc(0.5f * width - static_cast<float>(mContinueButton->mWidth / 2));
    mContinueButton->Move(
        continueX, Trunc(0.65f * height - static_cast<float>(mContinueButton->mHeight / 2)));
    SetContinueSubscript();

    mStartButton = MakeMenuButton(
        kStartButtonId, kBigButtonAnim, kMenuSmallFont, kMenuSmallFont, "startgame", -6.0f, 0.4f);
    // Start shares the continue button's x for now; LayoutStartAndModes centers it on its own
    // width later.
    mStartButton->Move(continueX, Trunc(0.85f * height - static_cast<float>(mStartButton->mHeight / 2)));

    mOptionsButton = MakeMenuButton(
        kOptionsButtonId, kSmallButtonAnim, kMenuFont, kMenuSmallFont, "options", 0.0f, 0.4f);
    // Options sits 15·s from the bottom-left corner, and quit 15·s from the top-right corner.
    mOptionsButton->Move(
        Trunc(15.0f * s), Trunc(height - static_cast<float>(mOptionsButton->mHeight) - 15.0f * s));

    mQuitButton
        = MakeMenuButton(kQuitButtonId, kSmallButtonAnim, kMenuFont, kMenuSmallFont, "quit", 0.0f, 0.4f);
    mQuitButton->Move(Trunc(width - static_cast<float>(mQuitButton->mWidth) - 15.0f * s), Trunc(15.0f * s));

    mCompendiumButton = MakeMenuButton(
        kCompendiumButtonId, kSmallButtonAnim, kMenuFont, kMenuSmallFont, "compendium", 1.0f, 0.4f);
    // Compendium is placed 5·s left of quit's left edge and 5·s above options' top.
    mCompendiumButton->Move(Trunc(static_cast<float>(mQuitButton->mX) - 5.0f * s),
        Trunc(static_cast<float>(mOptionsButton->mY) - 5.0f * s));

    mMedalsButton
        = MakeMenuButton(kMedalsButtonId, kSmallButtonAnim, kMenuFont, kMenuSmallFont, "medals", 0.0f, 0.4f);
    // Medals sits one compendium height plus 5·s above compendium. With s=1, compendium at y 650
    // and 50 high, medals goes to 595.
    mMedalsButton->Move(mCompendiumButton->mX,
        Trunc(static_cast<float>(mCompendiumButton->mY - mCompendiumButton->mHeight) - 5.0f * s));

    // These are initial links only; LayoutButtons and LinkMenu rewrite most of them.
    mOptionsButton->mFocusRight = mContinueButton;
    mStartButton->mFocusLeft = mOptionsButton;
    mStartButton->mFocusDown = mContinueButton;
    mStartButton->mFocusUp = mQuitButton;
    mContinueButton->mFocusUp = mStartButton;
    mContinueButton->mFocusDown = nullptr;
    mQuitButton->mFocusDown = mStartButton;

    mNormalModeButton = MakeModeButton(kNormalModeButtonId, "normalmode");
    mHardModeButton = MakeModeButton(kHardModeButtonId, "hardmode");
    mEndlessModeButton = MakeModeButton(kEndlessModeButtonId, "endlessmode");

    // The layout runs before Settle, so the settled buttons take their final positions.
    LayoutButtons();
    // Mode and medals buttons are not settled here.
    for (FlyingButtonWidget* button :
        { mContinueButton, mStartButton, mOptionsButton, mQuitButton, mCompendiumButton })
        Settle(button);
    FocusFirst();
}

FlyingButtonWidget* TitleScreen::MakeMenuButton(int id, const std::string& anim, const std::string& font,
    const std::string& smallFont, const std::string& captionKey, float labelOffset, float appearDelay)
{
    auto* button = new FlyingButtonWidget(id, this);
    button->LoadAnim(anim);
    button->SetFont(mApp->GetFont(font));
    // An empty small-font name leaves the button's small font unset; the continue button passes
    // one.
    if (!smallFont.empty())
        button->SetSmallFontByName(smallFont);
    button->mLabel = GetLocalizedString(captionKey);
    button->SetColor(0, kWhite);
    button->SetColor(1, kWhite);
    // The label inset is given for the 768-high screen and scaled, then truncated.
    button->mLabelInsetTop = Trunc(labelOffset * ScreenScale());
    button->mAppearDelay = appearDelay;
    AddWidget(button);
    return button;
}

// The saved run's sublevel, in the profile's progress colour, its number
// filled in as the playing field's progress text has it; a blank
// "bonuslevel" text gives way to the bonus level's name.
void TitleScreen::SetContinueSubscript()
{
    PlayerProfile& profile = *mApp->mProfile;
    // The icon, font, colour and offset are set before the early return, so they hold even when
    // the saved run's sublevel is not found.
    mContinueButton->mItemIcon = ImageRef();
    mContinueButton->mSubscriptFont = mApp->GetFont(kMenuSmallFont);
    mContinueButton->mSubscriptColor = profile.GetProgressBarTextColor();
    mContinueButton->mSubscriptOffset.y = Trunc(-1.0f * ScreenScale());
    const LevelsManager::Sublevel* sublevel
        = mApp->mLevelsManager->GetSublevel(profile.GetLevelNum(), profile.GetSublevelNum());
    // With no such sublevel, the subscript is not set here.
    if (!sublevel)
        return;
    mContinueButton->mSubscript = SublevelProgressName(*sublevel, profile.GetSublevelNum());
    // Trimming means a subscript of only spaces also counts as blank.
    if (WStringTrim(mContinueButton->mSubscript).empty() && sublevel->mProgressBarText == "bonuslevel")
        mContinueButton->mSubscript = GetLocalizedString("bonuslevelname");
}

TitleRadioButton* TitleScreen::MakeModeButton(int id, const std::string& captionKey)
{
    const float s = ScreenScale();
    auto* button = new TitleRadioButton(id, this);
    // Each mode button is 150 by 30 at 768-high scale, placed later by LayoutStartAndModes.
    button->Resize(0, 0, Trunc(150.0f * s), Trunc(30.0f * s));
    button->mLabel = GetLocalizedString(captionKey);
    AddWidget(button);
    // The mode buttons start hidden; CheckChosenMode shows them once hard mode is unlocked.
    button->SetVisible(false);
    return button;
}

void TitleScreen::Settle(FlyingButtonWidget* button)
{
    const auto x = static_cast<float>(button->mX);
    const auto y = static_cast<float>(button->mY);
    // The flight starts and ends at the current spot, so the button stays where it was placed.
    button->SetFlight(x, y, x, y);
}

// ---------------------------------------------------------------------------
// Layout

void TitleScreen::LayoutButtons()
{
    // GotFocus and mode clicks can call this before any button exists.
    if (!mStartButton)
        return;
    PlayerProfile& profile = *mApp->mProfile;
    // The label is reset each time and replaced with "newgame" only when there is a saved run.
    mStartButton->mLabel = GetLocalizedString("startgame");
    const bool savedRun = profile.GetBool("continuegame", false);
    // The continue button's visibility follows the profile flag, so the later checks of mVisible
    // equal savedRun.
    mContinueButton->SetVisible(savedRun);
    for (TitleRadioButton* mode : { mNormalModeButton, mHardModeButton, mEndlessModeButton })
        mode->mFocusLeft = mStartButton;
    mStartButton->mFocusRight = mNormalModeButton;

    // The modes' visibility is set before LinkMenu, which reads it.
    LayoutStartAndModes(savedRun);
    CheckChosenMode();

    mQuitButton->mFocusLeft = mStartButton;
    if (savedRun) {
        mStartButton->mLabel = GetLocalizedString("newgame");
        mStartButton->mFocusRight = mQuitButton;
    }
    if (mContinueButton->mVisible) {
        mOptionsButton->mFocusRight = mContinueButton;
        mContinueButton->mFocusLeft = mOptionsButton;
    } else {
        mOptionsButton->mFocusRight = mStartButton;
        mStartButton->mFocusLeft = mOptionsButton;
    }
    mCompendiumButton->SetVisible(profile.GetBool("showcompendium", false));
    // This only hides the medals button; showing it is left to RefreshButtons.
    if (!profile.GetBool("unlockmedals", false) && !profile.GetBool("medalsunlocked", false))
        mMedalsButton->SetVisible(false);
    LinkMenu(savedRun);
}

void TitleScreen::LayoutStartAndModes(bool savedRun)
{
    const float s = ScreenScale();
    const float height = static_cast<float>(mHeight);
    FlyingButtonWidget* start = mStartButton;
    int startY = 0;
    int normalY = 0;
    int endlessY = 0;
    // With no saved run, start takes the big look at the 85% slot. With height 768, s=1 and start
    // 100 high, start goes to 602, normal to 611, endless to 687 and hard to 649.
    if (!savedRun) {
        start->LoadAnim(kContinueAnim);
        start->mItemIcon = ImageRef();
        start->SetFont(mApp->GetFont(kMegaFont));
        startY = Trunc(0.85f * height - static_cast<float>(start->mHeight / 2));
        start->mLabelInsetTop = Trunc(2.0f * s);
        SetGradient(start, true);
        normalY = Trunc(static_cast<float>(startY) + 9.0f * s);
        endlessY = Trunc(static_cast<float>(normalY) + 76.0f * s);
    } else {
        // With a saved run, start turns small at the 65% slot, and continue moves down to the 85%
        // slot with the gradient.
        start->LoadAnim(kSmallButtonAnim);
        startY = Trunc(0.65f * height - static_cast<float>(start->mHeight / 2));
        start->mLabelInsetTop = Trunc(-2.0f * s);
        SetGradient(start, false);
        FlyingButtonWidget* resume = mContinueButton;
        resume->Move(resume->mX, Trunc(0.85f * height - static_cast<float>(resume->mHeight / 2)));
        // Target and flight y follow the move, so the flight does not carry the button back to its
        // old y.
        resume->mTarget.y = resume->mFlightPos.y = static_cast<float>(resume->mY);
        resume->SetFont(mApp->GetFont(kMegaFont));
        SetGradient(resume, true);
        normalY = Trunc(static_cast<float>(startY) - 11.0f * s);
        endlessY = Trunc(static_cast<float>(normalY) + 66.0f * s);
    }
    const int hardY = (normalY + endlessY) / 2;

    // This uses integer halves. With width 1024 and start 300 wide, x is 362; the modes sit 13·s
    // right of start's right edge.
    const int startX = Trunc(static_cast<float>(mWidth / 2 - start->mWidth / 2));
    start->Move(startX, startY);
    start->mTarget = start->mFlightPos = { static_cast<float>(startX), static_cast<float>(startY) };
    const int modeX = Trunc(static_cast<float>(startX + start->mWidth) + 13.0f * s);
    mNormalModeButton->Move(modeX, normalY);
    mHardModeButton->Move(modeX, hardY);
    mEndlessModeButton->Move(modeX, endlessY);
}

// Hard and endless are offered once hard mode is unlocked; till then the
// choice is normal.
void TitleScreen::CheckChosenMode()
{
    const bool unlocked = mApp->mProfile->GetBool("hardmodeunlocked", false);
    // While hard mode is locked, a mode chosen earlier is forced back to normal.
    if (!unlocked)
        mSelectedGameType = GAMETYPE_NORMAL;
    mNormalModeButton->mChecked = mSelectedGameType == GAMETYPE_NORMAL;
    mHardModeButton->mChecked = mSelectedGameType == GAMETYPE_HARD;
    mEndlessModeButton->mChecked = mSelectedGameType == GAMETYPE_ENDLESS;
    for (TitleRadioButton* mode : { mNormalModeButton, mHardModeButton, mEndlessModeButton })
        mode->SetVisible(unlocked);
}

void TitleScreen::LinkMenu(bool savedRun)
{
    FlyingButtonWidget* start = mStartButton;
    FlyingButtonWidget* resume = mContinueButton;
    TitleRadioButton* normal = mNormalModeButton;
    TitleRadioButton* hard = mHardModeButton;
    TitleRadioButton* endless = mEndlessModeButton;
    normal->mFocusDown = hard;
    hard->mFocusUp = normal;
    hard->mFocusDown = endless;
    endless->mFocusUp = hard;
    // With a saved run, the modes' down link reaches the continue button below them.
    if (savedRun) {
        resume->mFocusRight = mMedalsButton;
        endless->mFocusDown = resume;
    }

    endless->mFocusRight = mCompendiumButton;
    // The compendium's left link goes to continue when it shows, else to the normal mode button.
    mCompendiumButton->mFocusLeft = resume->mVisible ? static_cast<Widget*>(resume) : normal;
    const bool medalsShown = mMedalsButton->mVisible;
    const bool compendiumShown = mCompendiumButton->mVisible;
    // Medals takes precedence over compendium as the right link of the middle column.
    if (medalsShown) {
        resume->mFocusRight = mMedalsButton;
        normal->mFocusRight = mMedalsButton;
    } else if (compendiumShown) {
        (resume->mVisible ? resume : start)->mFocusRight = mCompendiumButton;
    }
    // Visible modes win start's right link over the corner buttons.
    if (normal->mVisible)
        start->mFocusRight = normal;
    // The order matters: endless copies normal's final link, then hard copies endless's.
    endless->mFocusRight = normal->mFocusRight;
    hard->mFocusRight = endless->mFocusRight;
    if (!medalsShown && !compendiumShown) {
        // With neither corner button shown, quit's down link goes to start if it is visible, else
        // to continue.
        FlyingButtonWidget* below = start->mVisible ? start : resume;
        mQuitButton->mFocusDown = below;
        // Right of a start button with the modes beside it stays on the
        // modes, which nothing else leads to; its up link reaches quit.
        if (below != start || !normal->mVisible)
            below->mFocusRight = mQuitButton;
    } else {
        mQuitButton->mFocusDown = mMedalsButton;
    }
    // Whatever quit leads down to leads back up to quit.
    if (Widget* below = mQuitButton->mFocusDown)
        below->mFocusUp = mQuitButton;
    mCompendiumButton->mFocusUp = mMedalsButton;
    mCompendiumButton->mFocusDown = nullptr;
    // Medals shares compendium's left link, and the two link to each other vertically.
    mMedalsButton->mFocusLeft = mCompendiumButton->mFocusLeft;
    mMedalsButton->mFocusUp = mQuitButton;
    mMedalsButton->mFocusDown = mCompendiumButton;

    // Tab: the middle column top-down with the modes beside the start
    // button, then the corners from the top right round to the bottom left.
    LinkTabOrder({ start, normal, hard, endless, resume, mQuitButton, mMedalsButton, mCompendiumButton,
        mOptionsButton });
}

void TitleScreen::GotFocus()
{
    Widget::GotFocus();
    // The buttons are laid out again on each focus so that profile changes show. Focus then goes
    // to continue when it is visible, else to start.
    LayoutButtons();
    Widget* target = nullptr;
    if (mContinueButton && mContinueButton->mVisible)
        target = mContinueButton;
    else if (mStartButton && mStartButton->mVisible)
        target = mStartButton;
    if (target && mWidgetManager)
        mWidgetManager->SetFocus(target);
}

} // namespace AppLib
