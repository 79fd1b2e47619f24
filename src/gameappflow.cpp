// The game application's screen flow controller: where the player goes
// when a screen is finished.

#include "src/gameapp.h"

#include "appframework/strformat.h"
#include "src/awardscreen.h"
#include "src/compendium.h"
#include "src/credits.h"
#include "src/deathscreen.h"
#include "src/enemychooserscreen.h"
#include "src/games/basegame.h"
#include "src/levelmap.h"
#include "src/pausemenu.h"
#include "src/playerprofile.h"
#include "src/shellstore.h"
#include "src/store.h"
#include "src/titlescreen.h"

#include <algorithm>

namespace AppLib {

namespace {

// After the shell shop, the lab store comes first when the player has at
// least this much money.
constexpr int kLabStoreMoneyThreshold = 50;
// The lives screen shows while it has been seen fewer times than this.
constexpr int kLivesScreenViewLimit = 8;

} // namespace

// What a finished screen's profile state asks of the screens to come.
struct GameApp::FlowFlags {
    // The level or sublevel is not the one played last.
    bool levelChanged = false;
    // The sublevel's cutscene is due (shown when cutscenes are on).
    bool cutsceneWanted = false;
    // The lab store comes next (never after the lab store itself).
    bool storeNext = false;
    // The sublevel wants its level map, and level maps are on.
    bool mapWanted = false;
    bool mapsOn = false;
};

void GameApp::ScreenDone(Widget* screen)
{
    PlayerProfile& profile = *mProfile;
    int level = profile.GetLevelNum();
    int sublevel = profile.GetSublevelNum();
    LevelsManager::Sublevel* sublevelData = nullptr;

    if (IsScreen(screen, mShellStore))
        ApplyShellStorePurchases();

    if (profile.GetContinueGame()) {
        sublevelData = mLevelsManager->GetSublevel(level, sublevel);
        if (IsScreen(screen, mBoard) && !profile.GetPlayerKilled()) {
            MoveOnAfterWonLevel(level, sublevel, sublevelData);
        } else if (IsScreen(screen, mAwardScreen) || (IsScreen(screen, mTitleScreen) && profile.GetNewGame())
            || IsScreen(screen, mDeathScreen)) {
            PrepareNextLevel();
        }
    }

    const FlowFlags flags = ComputeFlowFlags(screen, level, sublevel, sublevelData);
    // A caller (or the shell shop's money, or a due lab visit) chose the
    // next screens already.
    if (mScreenQueue.empty())
        QueueNextScreens(screen, flags);
    FadeOut(screen);
}

void GameApp::ApplyShellStorePurchases()
{
    PlayerProfile& profile = *mProfile;
    profile.SetLegTypeCount(profile.GetStartingLegCount());
    profile.SetMoney(std::max(profile.GetMoney(), profile.GetStartingCash()));
    profile.SetContinues(profile.GetInt("startlives", 0));
    if (!IsScreenQueued(SCREEN_STORE) && profile.GetMoney() >= kLabStoreMoneyThreshold)
        mScreenQueue.insert(mScreenQueue.begin(), SCREEN_STORE);
}

void GameApp::MoveOnAfterWonLevel(int& level, int sublevel, LevelsManager::Sublevel*& sublevelData)
{
    // The playing field has moved the profile on to the next sublevel; past
    // the last level a new lap begins.
    PlayerProfile& profile = *mProfile;
    if (level >= static_cast<int>(mLevelsManager->mLevels.size())) {
        const int laps = profile.GetGameLapsCompleted() + 1;
        profile.SetGameLapsCompleted(laps);
        profile.SetMaxLapsCompleted(std::max(profile.GetMaxLapsCompleted(), laps));
        level = 0;
    }
    sublevelData = mLevelsManager->GetSublevel(level, sublevel);
    profile.SetLevel(level, sublevel);
    PrepareNextLevel();
}

GameApp::FlowFlags GameApp::ComputeFlowFlags(
    Widget* screen, int level, int sublevel, LevelsManager::Sublevel* sublevelData)
{
    PlayerProfile& profile = *mProfile;
    FlowFlags flags;
    flags.levelChanged = level != profile.GetLastLevelPlayed() || sublevel != profile.GetLastSublevelPlayed();
    if (profile.GetBool("visitstoreeverylevel", false))
        profile.SetShowStore(true);

    bool storeWanted = true;
    if (sublevelData) {
        mCutsceneName = sublevelData->mCutscene;
        flags.cutsceneWanted = !mCutsceneName.empty() && !profile.HasSeenCutscene(mCutsceneName);
        storeWanted = sublevelData->mShowStore;
    }
    storeWanted = storeWanted && profile.GetShowStore();
    flags.mapWanted = sublevelData && sublevelData->mShowLevelMap;
    if (profile.GetNewGame() || (level == 0 && sublevel == 0)) {
        storeWanted = profile.GetMoney() > 0;
        profile.SetNewGame(false);
    }
    if (profile.GetBool("visitstore", false)) {
        profile.SetBool("visitstore", false);
        QueueScreen(SCREEN_STORE);
        storeWanted = false;
    }
    flags.mapsOn = mShowLevelMaps && profile.GetBool("showlevelmaps", false);
    flags.storeNext = storeWanted && !IsScreen(screen, mStore);
    return flags;
}

void GameApp::QueueNextScreens(Widget* screen, const FlowFlags& flags)
{
    const bool cutsceneNext = mShowCutscenes && flags.cutsceneWanted;
    const bool mapNext = flags.mapsOn && flags.mapWanted;
    if (IsScreen(screen, mTitleScreen) || IsScreen(screen, mDeathScreen)) {
        ApplyGameRules();
        if (cutsceneNext)
            mScreenQueue.push_back(SCREEN_CUTSCENE);
        if (flags.storeNext)
            QueueScreen(SCREEN_STORE);
        if (mapNext)
            mScreenQueue.push_back(SCREEN_LEVELMAP);
        mScreenQueue.push_back(SCREEN_GAME);
    } else if (IsScreen(screen, mStore)) {
        if (flags.levelChanged) {
            if (cutsceneNext)
                mScreenQueue.push_back(SCREEN_CUTSCENE);
            if (mapNext)
                mScreenQueue.push_back(SCREEN_LEVELMAP);
        }
        mScreenQueue.push_back(SCREEN_GAME);
    } else if (IsScreen(screen, mBoard)) {
        if (mProfile->GetPlayerKilled()) {
            QueueAfterDeath(flags);
        } else {
            if (flags.storeNext)
                mScreenQueue.push_back(SCREEN_STORE);
            if (mapNext)
                mScreenQueue.push_back(SCREEN_LEVELMAP);
            mScreenQueue.push_back(SCREEN_GAME);
        }
    } else if (IsScreen(screen, mPauseMenu)) {
        mScreenQueue.push_back(SCREEN_TITLE);
    } else if (IsScreen(screen, mEnemyChooserScreen) && flags.mapsOn) {
        mScreenQueue.push_back(SCREEN_LEVELMAP);
    } else if (IsScreen(screen, mLevelMap)) {
        mScreenQueue.push_back(SCREEN_GAME);
    } else if (IsScreen(screen, mShellStore) && !mGameInProgress) {
        mScreenQueue.push_back(SCREEN_TITLE);
    } else if (IsScreen(screen, mCreditsScreen)) {
        mScreenQueue.clear();
        mScreenQueue.push_back(SCREEN_TITLE);
    } else if (IsScreen(screen, mCompendium)) {
        // The compendium's caller queued where it goes back to.
    } else if (mAwardScreen && mAwardScreen->mEndOfGame) {
        mScreenQueue.push_back(SCREEN_CREDITS);
        mScreenQueue.push_back(SCREEN_TITLE);
    } else {
        QueueLevelStart(flags);
    }
}

void GameApp::QueueLevelStart(const FlowFlags& flags)
{
    if (flags.storeNext) {
        mScreenQueue.push_back(SCREEN_STORE);
        mProfile->SetShowStore(false);
    }
    if (flags.levelChanged) {
        if (mShowCutscenes && flags.cutsceneWanted)
            mScreenQueue.push_back(SCREEN_CUTSCENE);
        if (flags.mapsOn && flags.mapWanted)
            mScreenQueue.push_back(SCREEN_LEVELMAP);
    }
    mScreenQueue.push_back(SCREEN_GAME);
}

void GameApp::QueueAfterDeath(const FlowFlags& flags)
{
    PlayerProfile& profile = *mProfile;
    RunGameTypeScript("lostlife");
    profile.SetHitPoints(profile.GetHeartCount() * PlayerProfile::GetHitPointsPerHeart());
    IncrementStat(StrFormat("stat_deaths_%d_%d", profile.GetLevelNum() + 1, profile.GetSublevelNum() + 1), 1);
    RecordGameStats();

    const bool runOver = profile.GetContinues() <= 0;
    if (runOver) {
        LoseGame();
        AskShellStoreForAnOffer();
        mScreenQueue.push_back(SCREEN_DEATH);
        QueueScreen(SCREEN_SHELLSTORE);
        QueueScreen(SCREEN_NEWGAME);
    } else {
        if (profile.GetInt("lifecounterviews", 0) < kLivesScreenViewLimit)
            mScreenQueue.push_back(SCREEN_LIVES);
        profile.SetContinues(std::max(0, profile.GetContinues() - 1));
    }
    profile.AddDeath();
    SaveGame();
    if (runOver) {
        if (flags.mapsOn)
            mScreenQueue.push_back(SCREEN_LEVELMAP);
    } else {
        if (flags.storeNext)
            mScreenQueue.push_back(SCREEN_STORE);
        mScreenQueue.push_back(SCREEN_GAME);
    }
}

// A shop built only for the question whether the shells buy anything; the
// shop comes next whatever the answer, which is only logged.
void GameApp::AskShellStoreForAnOffer()
{
    if (mProfile->GetInt("totalshells", 0) == 0)
        return;
    const int shells = mProfile->GetShells();
    const bool affordable = ShellStore(this).HasAffordableItem(shells);
    mSystem.LogLine("GameApp: the shell shop %s for %d shells", affordable ? "has an offer" : "has nothing", shells);
}

void GameApp::ApplyGameRules()
{
    if (mGameType.empty())
        return;
    // A copy: the rules may change the levels data's script groups.
    const LevelsManager::ScriptGroup rules = mLevelsManager->GetScriptGroup(mGameType);
    RunScript(rules.GetScript("GameRules"), nullptr);
}

void GameApp::RunGameTypeScript(const std::string& name)
{
    if (mGameType.empty())
        return;
    RunScript(mLevelsManager->GetScript(mGameType, name), nullptr);
}

LevelsManager::Sublevel* GameApp::CurrentSublevel()
{
    return mLevelsManager->GetSublevel(mProfile->GetLevelNum(), mProfile->GetSublevelNum());
}

} // namespace AppLib
