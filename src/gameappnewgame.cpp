// The game application's game types and the start of a run.

#include "src/gameapp.h"

#include "appframework/textutil.h"
#include "src/deathscreen.h"
#include "src/playerprofile.h"
#include "src/titlescreen.h"

#include <algorithm>

namespace AppLib {

namespace {

// The name a player without one plays under.
constexpr const char16_t* kDefaultUserName = u"player";
// The enemy chooser is not shown again once it has been seen this often.
constexpr int kEnemyChooserViewLimit = 8;
// At least this many enemies must be unlocked for a choice.
constexpr size_t kEnemyChooserMinimumEnemies = 2;

} // namespace

bool GameApp::IsHardGame() const
{
    return mGameType == GetGameTypeName(GAMETYPE_HARD);
}

void GameApp::SetGameType(const std::string& name)
{
    mGameType = StringToLower(name);
    ApplyGameRules();
}

void GameApp::ApplyTryAgainRules()
{
    RunGameTypeScript("TryAgain");
}

std::u16string GameApp::GetUserName() const
{
    return mProfile->GetUserName();
}

void GameApp::SetUserName(const std::u16string& name)
{
    mProfile->SetUserName(name);
}

bool GameApp::ShouldShowEnemyChooser()
{
    if (IsScreenQueued(SCREEN_ENEMYCHOOSER) || mGameType == GetGameTypeName(GAMETYPE_ENDLESS)
        || mProfile->GetInt("enemychooserseen", 0) >= kEnemyChooserViewLimit)
        return false;
    return mProfile->GetUnlockedEnemies().size() >= kEnemyChooserMinimumEnemies;
}

void GameApp::NewGame()
{
    SetGameProfile(std::string(mGameType));
    PlayerProfile& profile = *mProfile;
    profile.SetProfileName(mGameType);
    if (GetUserName().empty())
        SetUserName(kDefaultUserName);
    mGameInProgress = true;
    RunGameTypeScript("newgame");
    profile.ResetRun();
    profile.SetBool("NewGame", true);
    profile.ResetHearts();
    if ((profile.GetFailedRuns() > 0 || profile.GetHighestWinStreak() > 0)
        && !IsScreenQueued(SCREEN_SHELLSTORE))
        mScreenQueue.push_back(SCREEN_SHELLSTORE);
    if (ShouldShowEnemyChooser())
        mScreenQueue.push_back(SCREEN_ENEMYCHOOSER);
}

void GameApp::StartNewGame()
{
    NewGame();
    if (mCurrentScreen == SCREEN_DEATH)
        ScreenDone(mDeathScreen);
    else
        ScreenDone(mTitleScreen);
}

void GameApp::SetUpNewGame()
{
    PlayerProfile& profile = *mProfile;
    int level = 0;
    int sublevel = 0;
    FindCheckpoint(level, sublevel);
    if (profile.GetLegTypeCount() < profile.GetStartingLegCount())
        profile.SetLegTypeCount(profile.GetStartingLegCount());
    // The front entry is the set-up being handled.
    if (!mScreenQueue.empty())
        mScreenQueue.erase(
            std::remove(mScreenQueue.begin() + 1, mScreenQueue.end(), SCREEN_NEWGAME), mScreenQueue.end());
    profile.SetLevel(level, sublevel);

    profile.EraseList("enemies");
    profile.SetPlayerKilled(true);
    profile.EraseValue("lastgametype");
    profile.SetLastLevelSetup(-1);
    profile.SetLastSublevelSetup(-1);
    profile.SetContinuesPurchased(0);
    profile.SetNewGame(true);
    profile.SetBool("newbaseenemy", true);
    ApplyTryAgainRules();
    profile.SetHitPoints(profile.GetHeartCount() * PlayerProfile::GetHitPointsPerHeart());
    if (GetUserName().empty())
        SetUserName(kDefaultUserName);
    mGameInProgress = true;

    if (ShouldShowEnemyChooser()) {
        const auto levelMap = std::find(mScreenQueue.begin(), mScreenQueue.end(), SCREEN_LEVELMAP);
        mScreenQueue.insert(levelMap, SCREEN_ENEMYCHOOSER);
    }
    QueueScreen(SCREEN_GAME);
}

void GameApp::FindCheckpoint(int& level, int& sublevel)
{
    // The walk goes back in play order over the sublevels of the levels
    // data only: a position outside it starts from the nearest sublevel
    // inside, and levels without sublevels are passed over.
    const int levelCount = static_cast<int>(mLevelsManager->mLevels.size());
    level = std::clamp(mProfile->GetLevelNum(), 0, std::max(levelCount - 1, 0));
    sublevel
        = std::clamp(mProfile->GetSublevelNum(), 0, std::max(mLevelsManager->GetSublevelCount(level) - 1, 0));
    while (level > 0 || sublevel > 0) {
        const LevelsManager::Sublevel* current = mLevelsManager->GetSublevel(level, sublevel);
        if (current && current->mCheckpoint)
            return;
        if (sublevel > 0) {
            --sublevel;
            continue;
        }
        do {
            --level;
            sublevel = mLevelsManager->GetSublevelCount(level) - 1;
        } while (level > 0 && sublevel < 0);
        sublevel = std::max(sublevel, 0);
    }
}

} // namespace AppLib
