// What the title menu's buttons do, and the end of the new-game
// confirmation. Every action hands over to the application's screen flow
// or game start, or changes the menu itself.

#include "src/titlescreen.h"

#include "appframework/stringtable.h"
#include "appframework/widgetmanager.h"
#include "src/colorfade.h"
#include "src/flyingbutton.h"
#include "src/gameapp.h"
#include "src/playerprofile.h"

namespace AppLib {

namespace {

constexpr int kStartPadButton = 7;

} // namespace

void TitleScreen::ButtonClick(int id)
{
    switch (id) {
    case kStartButtonId:
        // A second start while the confirmation is open would leave the
        // first one open for good.
        if (Leaving() || mConfirmDialog)
            return;
        if (mContinueButton && mContinueButton->mVisible) {
            mConfirmDialog
                = new MyDialog(kConfirmNewGameDialogId, GetLocalizedString("confirmnewgame"), 0, this);
            mApp->mWidgetManager->AddWidget(mConfirmDialog);
        } else {
            StartNewGameOfChosenType();
        }
        break;
    case kContinueButtonId:
        if (Leaving())
            return;
        mApp->mGameInProgress = true;
        mApp->mProfile->SetShowStore(true);
        mApp->ScreenDone(this);
        break;
    case kOptionsButtonId:
        mApp->ShowPauseMenu();
        break;
    case kQuitButtonId:
        mApp->GetSystem().Quit();
        break;
    case kCompendiumButtonId:
        if (Leaving())
            return;
        mApp->mProfile->SetBool("visitedcompendium", true);
        VisitScreen(SCREEN_COMPENDIUM);
        break;
    case kMedalsButtonId:
        if (Leaving())
            return;
        VisitScreen(SCREEN_MEDALS);
        break;
    case kNormalModeButtonId:
    case kHardModeButtonId:
    case kEndlessModeButtonId:
        mSelectedGameType = GAMETYPE_NORMAL + (id - kNormalModeButtonId);
        LayoutButtons();
        break;
    default:
        break;
    }
}

// The fade away from the title screen (or towards it) runs: the screen
// is going, and a choice that would leave it again counts no more.
bool TitleScreen::Leaving() const
{
    return mApp->mFadeFX && !mApp->mFadeFX->IsIdle();
}

void TitleScreen::StartNewGameOfChosenType()
{
    mApp->SetGameType(GameApp::GetGameTypeName(mSelectedGameType));
    mApp->StartNewGame();
}

// The screen queued with the title screen after it, so that it comes back.
void TitleScreen::VisitScreen(int screenId)
{
    mApp->mScreenQueue.clear();
    mApp->QueueScreen(screenId);
    mApp->QueueScreen(SCREEN_TITLE);
    mApp->ScreenDone(this);
}

void TitleScreen::ButtonJoyUp(int /*id*/, int /*pad*/, int button)
{
    if (button != kStartPadButton)
        return;
    ButtonClick(mContinueButton && mContinueButton->mVisible ? kContinueButtonId : kStartButtonId);
}

void TitleScreen::MyDialogDone(int dialogId, int buttonId)
{
    if (buttonId == MyDialog::kYesButtonId) {
        if (dialogId != kConfirmNewGameDialogId)
            return;
        // The saved run is abandoned.
        mApp->mProfile->AddInt("failedruns", 1);
        StartNewGameOfChosenType();
        mApp->mProfile->SetWinStreak(0);
    } else if (buttonId == MyDialog::kNoButtonId) {
        FocusFirst();
    }
}

} // namespace AppLib
