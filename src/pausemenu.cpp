#include "src/pausemenu.h"

#include "appframework/stringtable.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/parmsscreen.h"
#include "src/titlescreen.h"

namespace {

constexpr const char* kButtonFont = "FONT_MENU";
constexpr int kButtonWidth = 320;
constexpr int kButtonHeight = 56;
// Below the caption, above the hint.
constexpr int kFirstButtonTop = 420;
constexpr int kButtonGap = 16;

const Color kLabel(240, 240, 220);
const Color kBody(40, 70, 100);
const Color kBodyOver(120, 200, 230);

} // namespace

PauseMenu::PauseMenu(AppLib::GameApp* app)
    : PlaceholderScreen(app, u"PAUSED", Color(0, 0, 0, 160))
{
    mTuningButton = AddButton(kTuningButtonId, kFirstButtonTop);
    mTuningButton->mLabel = u"TUNING";
    mDebugDrawButton = AddButton(kDebugDrawButtonId, kFirstButtonTop + kButtonHeight + kButtonGap);
    mMainMenuButton = AddButton(kMainMenuButtonId, kFirstButtonTop + 2 * (kButtonHeight + kButtonGap));
    mMainMenuButton->mLabel = GetLocalizedString("mainmenu");
    mResetProgressButton
        = AddButton(kResetProgressButtonId, kFirstButtonTop + 3 * (kButtonHeight + kButtonGap));
    mResetProgressButton->mLabel = GetLocalizedString("resetallprogress");
    RefreshLabels();
}

PauseMenu::~PauseMenu()
{
    DropDialog();
    RemoveAllWidgets(/*deleteWidgets=*/true, /*recurse=*/false);
}

void PauseMenu::AddedToManager(AppLib::WidgetManager* manager)
{
    PlaceholderScreen::AddedToManager(manager);
    mMainMenuButton->SetVisible(mApp->mBoard != nullptr);
}

void PauseMenu::RemovedFromManager(AppLib::WidgetManager* manager)
{
    DropDialog();
    PlaceholderScreen::RemovedFromManager(manager);
}

void PauseMenu::Update()
{
    PlaceholderScreen::Update();
    if (mDialog && mDialog->mDone)
        DropDialog();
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

void PauseMenu::Confirm(int dialogId, const std::string& questionKey)
{
    if (mDialog)
        return;
    mDialog = new AppLib::MyDialog(dialogId, GetLocalizedString(questionKey), 0, this);
    mApp->mWidgetManager->AddWidget(mDialog);
}

AppLib::ButtonWidget* PauseMenu::AddButton(int id, int top)
{
    auto* button = new AppLib::ButtonWidget(id, this);
    button->SetFont(mApp->GetFont(kButtonFont));
    button->SetColor(AppLib::ButtonWidget::kColorLabel, kLabel);
    button->SetColor(AppLib::ButtonWidget::kColorBody, kBody);
    button->SetColor(AppLib::ButtonWidget::kColorBodyOver, kBodyOver);
    button->Resize((mWidth - kButtonWidth) / 2, top, kButtonWidth, kButtonHeight);
    AddWidget(button);
    return button;
}

void PauseMenu::RefreshLabels()
{
    mDebugDrawButton->mLabel = mApp->mDrawDebug ? u"DEBUG DRAW: ON" : u"DEBUG DRAW: OFF";
}

void PauseMenu::ButtonClick(int id)
{
    if (id == kTuningButtonId && mWidgetManager && mApp->mParmsScreen) {
        mWidgetManager->AddWidget(mApp->mParmsScreen);
        mWidgetManager->SetFocus(mApp->mParmsScreen);
    } else if (id == kDebugDrawButtonId) {
        AppLib::GameApp::SetDrawDebug(!mApp->mDrawDebug);
        RefreshLabels();
    } else if (id == kMainMenuButtonId) {
        mApp->GetSystem().LogLine("Quitting game from pause menu");
        Confirm(kQuitDialogId, "confirmquit");
    } else if (id == kResetProgressButtonId) {
        Confirm(kEraseDialogId, "confirmerase");
    }
}

void PauseMenu::MyDialogDone(int dialogId, int buttonId)
{
    const bool yes = buttonId == AppLib::MyDialog::kYesButtonId;
    if (dialogId == kQuitDialogId && yes) {
        mApp->mGameInProgress = false;
        mApp->ScreenDone(this);
    } else if (dialogId == kQuitDialogId) {
        mApp->mWidgetManager->SetFocus(mMainMenuButton);
    } else if (dialogId == kEraseDialogId && yes) {
        // Without a playing field the title screen stays, its menu laid out
        // for the fresh profile.
        const bool hadBoard = mApp->mBoard != nullptr;
        AppLib::GameApp::EraseSaveGame();
        if (!mApp->mBoard && mApp->mTitleScreen)
            mApp->mTitleScreen->LayoutButtons();
        mApp->KillPauseMenu();
        if (hadBoard)
            mApp->ShowTitleScreen();
    } else if (dialogId == kEraseDialogId) {
        mApp->mWidgetManager->SetFocus(mResetProgressButton);
    }
}

void PauseMenu::Finish()
{
    mFinished = false;
    mApp->KillPauseMenu();
}
