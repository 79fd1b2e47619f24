// The game application's screen queue and fades, and the show and dispose
// operations of every screen. A screen never replaces itself: ScreenDone
// (gameappflow.cpp) queues what comes next and covers it; FadeFXDone then
// swaps the screens while they are covered.

#include "src/gameapp.h"

#include "appframework/animlib/anim.h"
#include "appframework/console.h"
#include "appframework/stringtable.h"
#include "appframework/widgetmanager.h"
#include "src/awardscreen.h"
#include "src/compendium.h"
#include "src/credits.h"
#include "src/cutscene.h"
#include "src/deathscreen.h"
#include "src/enemychooserscreen.h"
#include "src/games/basegame.h"
#include "src/levelmap.h"
#include "src/livesscreen.h"
#include "src/medalsscreen.h"
#include "src/objectfactory.h"
#include "src/parmsscreen.h"
#include "src/pausemenu.h"
#include "src/playerprofile.h"
#include "src/shellstore.h"
#include "src/store.h"
#include "src/titlescreen.h"

#include <algorithm>

namespace AppLib {

namespace {

// Fade amount per update each way: 20 updates from clear to covered.
constexpr float kFadeOutRate = 0.05f;
constexpr float kFadeInRate = 0.05f;

// The screens a show operation disposes of first, in this order: the
// award screen and the title screen later, the playing field through
// KillBoard, the shops at once after saving.
constexpr unsigned kAwardScreen = 1;
// Bit flags for DisposeScreens, so several screens can be combined in one mask.
constexpr unsigned kTitleScreen = 2;
constexpr unsigned kBoard = 4;
constexpr unsigned kLabStore = 8;
constexpr unsigned kShellShop = 16;
// Used by ShowStore, which keeps an open shell shop.
constexpr unsigned kAllButShellShop = kAwardScreen | kTitleScreen | kBoard | kLabStore;
constexpr unsigned kAllScreens = kAllButShellShop | kShellShop;

// The mode of the endless game type, whatever the sublevel names; the mode
// of a position that names no sublevel.
constexpr const char* kEndlessGameMode = "endlessgame";
// Used when there is no current sublevel.
constexpr const char* kDefaultGameMode = "basegame";

// A fade is tagged with the covered screen's address, so FadeFXDone can match it against the
// member pointers; a null screen gives 0, the same id that uncovering uses.
std::uintptr_t FadeId(const Widget* screen)
{
    return reinterpret_cast<std::uintptr_t>(screen);
}

// Null members never match, so id 0 selects no screen.
bool IsFadeOf(std::uintptr_t id, const Widget* member)
{
    return member && id == FadeId(member);
}

} // namespace

// ---------------------------------------------------------------------------
// The queue and the fades

void GameApp::QueueScreen(int id)
{
    // Adds an id only once; code that calls push_back on mScreenQueue directly skips this check.
    if (!IsScreenQueued(id))
        mScreenQueue.push_back(id);
}

bool GameApp::IsScreenQueued(int id) const
{
    return std::find(mScreenQueue.begin(), mScreenQueue.end(), id) != mScreenQueue.end();
}

void GameApp::FadeOut(Widget* screen)
{
    mSystem.LogLine("GameApp::FadeOut begins");
    mFadeFX->SetVisible(true);
    // FadeFXDone receives this screen's id once the cover is complete.
    mFadeFX->FadeOut(FadeId(screen), kFadeOutRate);
}

void GameApp::FadeIn()
{
    mSystem.LogLine("GameApp::FadeIn begins");
    mFadeFX->SetVisible(true);
    // The fade colour is set only when uncovering.
    mFadeFX->mColor = mFadeColor;
    // Id 0 marks uncovering, so FadeFXDone ignores its completion.
    mFadeFX->FadeIn(0, kFadeInRate);
}

void GameApp::FadeFXDone(std::uintptr_t id)
{
    // The end of uncovering (id 0) changes nothing.
    if (mScreenQueue.empty() || id == 0)
        return;
    mSystem.LogLine("GameApp::FadeFXDone");
    // The covered screen goes first; mCurrentScreen stays 0 while the next one is being made.
    DisposeFadedScreen(id);
    mPreviousScreen = mCurrentScreen;
    mCurrentScreen = 0;
    // SetUpNewGame runs while the SCREEN_NEWGAME entry is still at the front, which is why it
    // filters from the second entry onward. The entry is erased afterwards, and the screen queued
    // behind it is shown next.
    if (mScreenQueue.front() == SCREEN_NEWGAME) {
        // The set-up always leaves the game queued behind it.
        SetUpNewGame();
        mScreenQueue.erase(mScreenQueue.begin());
        if (mScreenQueue.empty())
            return;
    }
    const int next = mScreenQueue.front();
    mScreenQueue.erase(mScreenQueue.begin());
    ShowQueuedScreen(next);
    // A game whose mode could not be made has led back to the title.
    mCurrentScreen = next == SCREEN_GAME && !mBoard ? SCREEN_TITLE : next;
}

// At most one branch runs; a member already cleared to null never matches.
void GameApp::DisposeFadedScreen(std::uintptr_t id)
{
    if (IsFadeOf(id, mStore)) {
        KillStore();
    } else if (IsFadeOf(id, mShellStore)) {
        KillShellStore();
    } else if (IsFadeOf(id, mBoard)) {
        KillBoard();
    } else if (IsFadeOf(id, mAwardScreen)) {
        KillAwardScreen();
    } else if (IsFadeOf(id, mLevelMap)) {
        // These screens have no Kill helper and are only disposed of later.
        DisposeLater(mLevelMap);
    } else if (IsFadeOf(id, mCompendium)) {
        KillCompendium();
    } else if (IsFadeOf(id, mMedalsScreen)) {
        DisposeLater(mMedalsScreen);
    } else if (IsFadeOf(id, mCutsceneScreen)) {
        DisposeLater(mCutsceneScreen);
    } else if (IsFadeOf(id, mTitleScreen)) {
        mSystem.LogLine("GameApp::FadeFXDone: KillTitleScreen()");
        KillTitleScreen();
    } else if (IsFadeOf(id, mDeathScreen)) {
        KillDeathScreen();
    } else if (IsFadeOf(id, mLivesScreen)) {
        DisposeLater(mLivesScreen);
    } else if (IsFadeOf(id, mEnemyChooserScreen)) {
        DisposeLater(mEnemyChooserScreen);
    }
    // Anything else (the pause menu, the credits) stays: showing the title
    // screen removes those.
}

// Every case that breaks ends with FadeIn; the game case returns early and an unknown id shows
// nothing.
void GameApp::ShowQueuedScreen(int id)
{
    switch (id) {
    case SCREEN_TITLE:
        mSystem.LogLine("GameApp::FadeFXDone: going to title screen");
        ShowTitleScreen();
        break;
    case SCREEN_STORE:
        mSystem.LogLine("GameApp::FadeFXDone: going to store");
        ShowStore();
        break;
    case SCREEN_CUTSCENE:
        mSystem.LogLine("GameApp::FadeFXDone: going to cutscene");
        ShowQueuedCutscene();
        break;
    case SCREEN_LEVELMAP:
        mSystem.LogLine("GameApp::FadeFXDone: going to levelmap");
        ShowLevelMap();
        break;
    case SCREEN_GAME:
        mSystem.LogLine("GameApp::FadeFXDone: going to game");
        // Uncovers by itself.
        HideTitleScreen();
        return;
    case SCREEN_SHELLSTORE:
        // The flag is stored in the shop's mScreenFlag.
        ShowShellStore(true);
        break;
    case SCREEN_SHELLSTORE_PLAIN:
        ShowShellStore(false);
        break;
    case SCREEN_DEATH:
        ShowDeathScreen();
        break;
    case SCREEN_CREDITS:
        ShowCredits();
        break;
    case SCREEN_AWARD:
        ShowQueuedAward();
        break;
    case SCREEN_COMPENDIUM:
        ShowCompendium();
        break;
    case SCREEN_MEDALS:
        ShowMedals();
        break;
    case SCREEN_LIVES:
        ShowLivesScreen();
        break;
    case SCREEN_ENEMYCHOOSER:
        ShowEnemyChooser();
        break;
    default:
        // Not a screen: nothing shows and nothing uncovers.
        return;
    }
    FadeIn();
}

void GameApp::ShowQueuedCutscene()
{
    // Any earlier cutscene goes first, and a new one is built from mCutsceneName; it is not
    // resized to full screen.
    DisposeLater(mCutsceneScreen);
    mCutsceneScreen = new Cutscene(this, mCutsceneName, true);
    AddScreen(mCutsceneScreen, false, true);
}

void GameApp::ShowQueuedAward()
{
    // Records the award in the profile before the screen shows, then clears the name and title so
    // the next award command starts empty. An award without a title word shows an empty title.
    mProfile->AddLastDnaUnlocked(mAwardName);
    ShowAwardScreen(true, mAwardName, mAwardTitle);
    mAwardName.clear();
    mAwardTitle.clear();
}

// ---------------------------------------------------------------------------
// Disposing of screens

void GameApp::DisposeWidgetLater(Widget* screen)
{
    // Null is ignored; the widget leaves the manager now, and deletion is deferred.
    if (!screen)
        return;
    mWidgetManager->RemoveWidget(screen);
    DeferDeleteWidget(screen);
}

void GameApp::DisposeScreens(unsigned screens)
{
    if (screens & kAwardScreen)
        KillAwardScreen();
    if (screens & kTitleScreen)
        KillTitleScreen();
    if (screens & kBoard)
        KillBoard();
    if (screens & kLabStore)
        KillStore();
    if (screens & kShellShop)
        KillShellStore();
}

namespace {

// The shops go at once, after the save file was written.
template <typename Shop> void SaveAndDelete(GameApp& app, Shop*& shop)
{
    // When a shop is open, the game is saved first; the shop is then deleted at once rather than
    // deferred, and the member is nulled, so a second call does nothing.
    if (!shop)
        return;
    app.SaveGame();
    app.mWidgetManager->RemoveWidget(shop);
    delete shop;
    shop = nullptr;
}

} // namespace

void GameApp::KillStore()
{
    SaveAndDelete(*this, mStore);
}

void GameApp::KillShellStore()
{
    SaveAndDelete(*this, mShellStore);
}

void GameApp::KillDeathScreen()
{
    mSystem.LogLine("GameApp::KillTitleScreen() begins");
    DisposeLater(mDeathScreen);
}

void GameApp::KillCompendium()
{
    DisposeLater(mCompendium);
}

void GameApp::KillAwardScreen()
{
    DisposeLater(mAwardScreen);
}

void GameApp::KillTitleScreen()
{
    mSystem.LogLine("GameApp::KillTitleScreen() begins");
    DisposeLater(mTitleScreen);
}

void GameApp::KillBoard()
{
    mSystem.LogLine("GameApp::KillBoard() begins");
    // A game mode may have made another animation cache current.
    if (mAnimManager)
        AnimLib::gAnimManager = mAnimManager;
    if (mBoard) {
        // Saves only if a board exists, but music stops at once in every case.
        SaveGame();
        DisposeLater(mBoard);
    }
    StopMusic(0.0f);
}

// ---------------------------------------------------------------------------
// Showing screens

void GameApp::AddScreen(Widget* screen, bool fullScreen, bool focus)
{
    // Full-screen widgets are resized to the whole display before they are added.
    if (fullScreen)
        screen->Resize(0, 0, mSystem.GetScreenWidth(), mSystem.GetScreenHeight());
    mWidgetManager->AddWidget(screen);
    if (focus)
        mWidgetManager->SetFocus(screen);
}

void GameApp::ShowStore()
{
    // Keeps an open shell shop; every other screen in the mask goes.
    DisposeScreens(kAllButShellShop);
    StopMusic(0.0f);
    mStore = new Store(this);
    AddScreen(mStore, true, true);
}

void GameApp::ShowCredits()
{
    DisposeScreens(kAllScreens);
    // The death screen is not in the mask, so it is killed separately.
    KillDeathScreen();
    StopMusic(0.0f);
    mCreditsScreen = new CreditsScreen(this);
    AddScreen(mCreditsScreen, true, true);
}

void GameApp::ShowEnemyChooser()
{
    // Unlike the other show operations, this disposes of no screen first.
    StopMusic(0.0f);
    mEnemyChooserScreen = new EnemyChooserScreen(this);
    AddScreen(mEnemyChooserScreen, true, true);
}

void GameApp::ShowLivesScreen()
{
    DisposeScreens(kAllScreens);
    StopMusic(0.0f);
    mLivesScreen = new LivesScreen(this);
    AddScreen(mLivesScreen, true, true);
}

void GameApp::ShowDeathScreen()
{
    DisposeScreens(kAllScreens);
    StopMusic(0.0f);
    mDeathScreen = new DeathScreen(this);
    // Added without taking focus.
    AddScreen(mDeathScreen, true, false);
}

void GameApp::ShowShellStore(bool flag)
{
    DisposeScreens(kAllScreens);
    StopMusic(0.0f);
    mShellStore = new ShellStore(this);
    mShellStore->mScreenFlag = flag;
    AddScreen(mShellStore, true, true);
}

void GameApp::ShowCompendium()
{
    DisposeScreens(kAllScreens);
    StopMusic(0.0f);
    mCompendium = new Compendium(this);
    AddScreen(mCompendium, true, true);
}

void GameApp::ShowMedals()
{
    DisposeScreens(kAllScreens);
    // The compendium is not in the mask, so it is killed separately.
    KillCompendium();
    StopMusic(0.0f);
    mMedalsScreen = new MedalsScreen(this);
    AddScreen(mMedalsScreen, true, true);
}

void GameApp::ShowLevelMap()
{
    // Only the award screen goes; the map replaces any earlier map, stays its own size and pauses
    // any board under it.
    DisposeScreens(kAwardScreen);
    DisposeLater(mLevelMap);
    mLevelMap = new LevelMap(this);
    AddScreen(mLevelMap, false, true);
    if (mBoard)
        mBoard->SetPaused(true);
}

// ---------------------------------------------------------------------------
// The title screen and the start of a game

void GameApp::ShowTitleScreen()
{
    mSystem.LogLine("GameApp::ShowTitleScreen() begins");
    // Tears down the board (saving first), the award screen, the credits, the tuning screen and
    // the pause menu before the title comes back.
    KillBoard();
    KillAwardScreen();
    mSystem.LogLine("GameApp::KillTitleScreen() begins");
    DisposeLater(mCreditsScreen);
    HideParmsScreen();
    KillPauseMenu();
    mSystem.LogLine("GameApp::HideTitleScreen() begins");
    // An existing title screen is removed before it is added again, so it is added only once; it
    // is reused, not rebuilt.
    if (mTitleScreen)
        mWidgetManager->RemoveWidget(mTitleScreen);
    if (!mTitleScreen) {
        // If loading was taken over but this title screen is still loading, FinishLoading
        // completes it below.
        mTitleScreen = new TitleScreen(this, !mLoadingTakenOver);
        mTitleScreen->Resize(0, 0, mSystem.GetScreenWidth(), mSystem.GetScreenHeight());
    }
    AddScreen(mTitleScreen, false, true);
    if (mLoadingTakenOver && mTitleScreen->mLoading)
        mTitleScreen->FinishLoading();
}

void GameApp::HideTitleScreen()
{
    // The title screen is removed but not deleted, so ShowTitleScreen can add it back.
    KillAwardScreen();
    mSystem.LogLine("GameApp::HideTitleScreen() begins");
    if (mTitleScreen)
        mWidgetManager->RemoveWidget(mTitleScreen);
    KillBoard();

    PlayerProfile& profile = *mProfile;
    const int level = profile.GetLevelNum();
    const int sublevel = profile.GetSublevelNum();
    std::string gameMode;
    // The endless type always uses kEndlessGameMode; otherwise the current sublevel's mode is
    // used, or the default when there is none. Only the non-endless path records the last played
    // position.
    if (GetGameType() == GetGameTypeName(GAMETYPE_ENDLESS)) {
        gameMode = kEndlessGameMode;
    } else {
        const LevelsManager::Sublevel* current = CurrentSublevel();
        gameMode = current ? current->mGame : kDefaultGameMode;
        profile.SetLastPlayed(level, sublevel);
    }

    // CreateGameByName can return null; the board is then neither added nor given a level.
    mBoard = CreateGameByName(gameMode, this);
    if (mBoard)
        AddScreen(mBoard, true, true);
    Console::Printf(gConsole, "SetWaveNum %d", profile.GetWaveNum());
    profile.SetBool("active", true);
    if (mBoard)
        mBoard->InitLevel(level, sublevel);
    else
        ReturnToTitleScreen(gameMode);
    // Runs on both paths, including after the return to the title screen.
    FadeIn();
}

void GameApp::ReturnToTitleScreen(const std::string& gameMode)
{
    // Nothing else can leave a screen without a playing field: the run
    // cannot go on, and the title screen comes back in its place.
    mSystem.LogLine("GameApp::HideTitleScreen: no game '%s', back to the title screen", gameMode.c_str());
    // The queue is emptied so that nothing queued behind the failed game shows.
    mGameInProgress = false;
    mScreenQueue.clear();
    ShowTitleScreen();
}

// ---------------------------------------------------------------------------
// The pause menu and the tuning screen

void GameApp::ShowPauseMenu()
{
    // The pause menu is built once and reused; removing it does not delete it.
    if (!mPauseMenu)
        mPauseMenu = new PauseMenu(this);
    AddScreen(mPauseMenu, false, true);
}

void GameApp::KillPauseMenu()
{
    // A compendium opened from the pause menu closes with it; focus then goes to the board, or
    // else to the title screen.
    KillCompendium();
    if (mPauseMenu)
        mWidgetManager->RemoveWidget(mPauseMenu);
    if (mBoard)
        mWidgetManager->SetFocus(mBoard);
    else if (mTitleScreen)
        mWidgetManager->SetFocus(mTitleScreen);
}

void GameApp::HideParmsScreen()
{
    // The tuning screen is only removed; focus returns to the pause menu if there is one,
    // otherwise to the board.
    if (mParmsScreen)
        mWidgetManager->RemoveWidget(mParmsScreen);
    if (mPauseMenu)
        mWidgetManager->SetFocus(mPauseMenu);
    else if (mBoard)
        mWidgetManager->SetFocus(mBoard);
}

} // namespace AppLib
