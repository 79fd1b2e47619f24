// The game application's frame, key and window hooks and its dialogs.

#include "src/gameapp.h"

#include "appframework/dialog.h"
#include "appframework/musicinterface.h"
#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"
#include "src/diagnosticsscreen.h"
#include "src/games/basegame.h"
#include "src/levelsmanager.h"
#include "src/playerprofile.h"
#include "src/statuswidget.h"

#include <algorithm>

namespace AppLib {

namespace {

// A song whose delay ran out fades by this much of full volume per update.
constexpr double kSongFadeStep = 0.004;
// Pressing it steps the diagnostics selection forward, and after the last screen it goes back to
// showing none.
constexpr int kTabKey = 9;
// Shows and hides the status panel.
constexpr int kStatusKey = 0x71;
// When the console is visible, typing this character is handled as a press of the console key.
constexpr int kEscapeCharacter = 27;
// The key that opens and closes the console.
constexpr int kConsoleKey = 0x70;

// The header spacing that every styled dialog gets.
constexpr int kDialogSpacing = 30;
// Each styled dialog is resized to this x, y, width and height.
const Rect kDialogRect(100, 100, 300, 250);

} // namespace

// Each song's delay counts down by the update interval, and fading starts on the update where the
// delay first reaches zero or less. Delays already at or below zero are skipped, so a song is
// asked to fade only once. For example, a delay of 0.05 with an interval of 0.02 becomes 0.03,
// then 0.01, then -0.01, and the fade starts on the third update.
void GameApp::Update()
{
    AppBase::Update();
    MusicInterface* music = mSystem.GetMusicInterface();
    for (auto& [song, seconds] : mSongFadeDelays) {
        if (seconds <= 0.0f)
            continue;
        seconds -= mSystem.GetUpdateInterval();
        if (seconds <= 0.0f && music)
            music->FadeOut(song, 0, kSongFadeStep);
    }
}

void GameApp::DrawOverlay(IGraphicsDevice* device)
{
    AppBase::DrawOverlay(device);
    // A selection of -1 means no diagnostics screen is drawn, and the bounds check keeps a stale
    // index from being used.
    if (!mDiagnosticsScreens.empty() && mSelectedDiagnostics >= 0
        && mSelectedDiagnostics < static_cast<int>(mDiagnosticsScreens.size()))
        mDiagnosticsScreens[static_cast<size_t>(mSelectedDiagnostics)]->DrawDiagnostics(device);
}

bool GameApp::HandleDebugKey(int key)
{
    if (key == kStatusKey && mStatusWidget) {
        mStatusWidget->SetVisible(!mStatusWidget->mVisible);
        return true;
    }
    if (key != kTabKey)
        return false;
    // The selection cycles -1, 0, …, size−1 and then back to -1. With two screens that is -1, 0,
    // 1, -1. With no screens it goes from -1 to 0, which equals the size, so it returns to -1.
    if (++mSelectedDiagnostics == static_cast<int>(mDiagnosticsScreens.size()))
        mSelectedDiagnostics = -1;
    return true;
}

void GameApp::RemoveDiagnosticsScreen(DiagnosticsScreen* screen)
{
    const auto found = std::find(mDiagnosticsScreens.begin(), mDiagnosticsScreens.end(), screen);
    if (found == mDiagnosticsScreens.end())
        return;
    mDiagnosticsScreens.erase(found);
    // After the erase, the selection is clamped to the new last index. With three screens and the
    // last one selected, a removal moves the selection to 1. Emptying the list gives -1, which
    // shows none.
    const int last = static_cast<int>(mDiagnosticsScreens.size()) - 1;
    if (mSelectedDiagnostics >= last)
        mSelectedDiagnostics = last;
}

// Works through gGameApp rather than this object, so it does nothing until gGameApp is set. It
// also records the value in the profile under "Draw debug".
void GameApp::SetDrawDebug(bool on)
{
    if (!gGameApp)
        return;
    gGameApp->mDrawDebug = on;
    gGameApp->mProfile->SetBool("Draw debug", on);
}

void GameApp::KeyChar(int character)
{
    // Routed through HandleKeyDown, so Escape follows the same path as the console key.
    if (character == kEscapeCharacter && mConsole && mConsole->mVisible)
        HandleKeyDown(kConsoleKey);
}

void GameApp::AppDeactivated()
{
    AppBase::AppDeactivated();
    if (MusicInterface* music = mSystem.GetMusicInterface())
        music->PauseAllMusic();
    if (mBoard)
        mBoard->SetPaused(true);
}

void GameApp::AppActivated()
{
    AppBase::AppActivated();
    // A playing field under the pause menu or another focused widget stays
    // paused.
    if (mBoard && mWidgetManager->mFocusWidget == mBoard)
        mBoard->SetPaused(false);
    if (MusicInterface* music = mSystem.GetMusicInterface())
        music->ResumeAllMusic();
    // The board is told only when the levels data was actually reloaded.
    if (mLevelsManager && mLevelsManager->ReloadIfChanged() && mBoard)
        mBoard->OnLevelsReloaded();
}

// The dialog is created here but not added to the widget manager, so the caller takes the returned
// object. Colours 0 and 1 are both set to opaque black.
Dialog* GameApp::NewStyledDialog(
    int id, const std::string& header, const std::string& lines, const std::string& footer, int buttonMode)
{
    auto* dialog = new Dialog(nullptr, nullptr, id, false, StringToWString(header), StringToWString(lines),
        StringToWString(footer), buttonMode);
    dialog->SetButtonFont(GetFont("FONT_BUTTON"));
    dialog->SetHeaderFont(GetFont("FONT_MAIN"));
    dialog->SetLinesFont(GetFont("FONT_MAIN"));
    dialog->SetColor(0, Color(0, 0, 0, 255));
    dialog->SetColor(1, Color(0, 0, 0, 255));
    dialog->mHeaderSpacing = kDialogSpacing;
    dialog->Resize(kDialogRect.x, kDialogRect.y, kDialogRect.width, kDialogRect.height);
    return dialog;
}

} // namespace AppLib
