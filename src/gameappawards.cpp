// The game application's awards, the end of a run and the statistics of
// finished games.

#include "src/gameapp.h"

#include "appframework/strformat.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"
#include "src/awardscreen.h"
#include "src/buddyawardscreen.h"
#include "src/dna.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "src/shellawardscreen.h"

#include <memory>

namespace AppLib {

namespace {

// The award of shells has a screen of its own.
constexpr const char* kShellsAward = "shells";

// Picks the screen class by the award: the buddy item-type test runs first, so an award that is a
// buddy gets the buddy screen even if its name is the shells name. Any other award gets the plain
// screen.
AwardScreen* NewAwardScreen(GameApp* app, const std::string& award)
{
    if (app->GetItemType(award) == ItemInfo::TYPE_BUDDY)
        return new BuddyAwardScreen(app);
    if (award == kShellsAward)
        return new ShellAwardScreen(app);
    return new AwardScreen(app);
}

} // namespace

// The award is taken by value so that an empty one can be replaced by the current sublevel's
// award. The screen is then built, set up, sized and added to the widget manager in that order.
void GameApp::ShowAwardScreen(bool present, std::string award, const std::string& titleKey)
{
    // The old screen goes first, because mAwardScreen is overwritten with the new one below.
    KillAwardScreen();
    if (award.empty()) {
        if (const LevelsManager::Sublevel* current = CurrentSublevel())
            award = current->mAward;
    }
    PlayerProfile& profile = *mProfile;
    // This must be read before AddUnlockedItem. Otherwise it would always be false, and showing
    // the same award a second time reports it as not new.
    const bool isNew = !profile.IsItemUnlocked(award);
    if (isNew) {
        profile.AddUnlockedItem(award);
        profile.AddNewItem(award);
    }

    AwardScreen* screen = NewAwardScreen(this, award);
    mAwardScreen = screen;
    screen->SetupAward(award, isNew);
    // An empty key leaves mHeading as the screen already has it.
    if (!titleKey.empty())
        screen->mHeading = GetLocalizedString(titleKey);
    KillBoard();
    screen->mFlash = 1.0f;
    screen->Resize(0, 0, mSystem.GetScreenWidth(), mSystem.GetScreenHeight());
    // The icon and the present are set only when the award ball has no icon after SetupAward.
    if (!screen->mAwardBall->mIcon.Get()) {
        screen->mAwardBall->SetAwardIcon(award);
        // The shell screen neither draws a present nor hears it burst: one
        // would rattle unseen and hold the screen for ever.
        if (present && !dynamic_cast<ShellAwardScreen*>(screen)) {
            screen->mPresentActive = true;
            screen->StartPresent();
        }
    }
    mWidgetManager->AddWidget(screen);
}

// Grants every sublevel before (level, sublevel), not the sublevel itself. It runs that sublevel's
// start and award scripts, unlocks its award, and unlocks its enemies and bosses.
void GameApp::GiveAwardsUpTo(int level, int sublevel)
{
    PlayerProfile& profile = *mProfile;
    for (int l = 0; l <= level; ++l) {
        // For example, GiveAwardsUpTo(2, 1) covers all sublevels of levels 0 and 1, and only
        // sublevel 0 of level 2. A sublevel of 0 gives last = -1, so that level adds nothing.
        const int last = l < level ? mLevelsManager->GetSublevelCount(l) - 1 : sublevel - 1;
        for (int s = 0; s <= last; ++s) {
            const LevelsManager::Sublevel* earned = mLevelsManager->GetSublevel(l, s);
            // A sublevel the levels data lacks is skipped.
            if (!earned)
                continue;
            RunScript(earned->mStartScript, nullptr);
            RunScript(earned->mAwardScript, nullptr);
            profile.AddUnlockedItem(earned->mAward);
            for (const SublevelEnemyInfo& enemy : earned->mEnemies) {
                // An enemy with no game mode is unlocked in every mode.
                if (enemy.mGameMode.empty() || enemy.mGameMode == GetGameType())
                    profile.UnlockEnemy(enemy.mName);
            }
            for (const BossInfo& boss : earned->mBosses)
                profile.UnlockEnemy(StringToLower(boss.mName));
        }
    }
    profile.SetBool("visitshellshop", false);
}

// Ends the run: it counts the failure, records where it ended, and resets the profile to a fresh
// start.
void GameApp::LoseGame()
{
    PlayerProfile& profile = *mProfile;
    mGameInProgress = false;
    profile.SetFailedRuns(profile.GetFailedRuns() + 1);
    profile.SetContinueGame(false);
    profile.SetWinStreak(0);
    profile.SetGameLapsCompleted(0);
    RunGameTypeScript("lostgame");

    // This is read before SetLevel(0, 0) below, so the statistic names the sublevel where the run
    // ended. Its name is 1-based: level 0, sublevel 2 gives "stat_finaldeath_1_3".
    const int level = profile.GetLevelNum();
    const int sublevel = profile.GetSublevelNum();
    profile.SetInt("lastlevelreached", level);
    profile.SetInt("lastsublevelreached", sublevel);
    IncrementStat(StrFormat("stat_finaldeath_%d_%d", level + 1, sublevel + 1), 1);

    // This copy is taken before ResetCreature and kept as "oldlegs".
    const PlayerProfile::StringList limbs = profile.GetList("legtypes");
    profile.ResetCreature();
    profile.SetMoney(profile.GetStartingCash());
    profile.SetEscrowMoney(0);
    profile.SetLevel(0, 0);
    profile.SetLastGameType(std::string());
    profile.SetLastPlayed(-1, -1);
    profile.SetList("oldlegs", limbs);
    profile.SetBool("shellloot", true);
}

// Folds the profile's "gametime" into the totals and the shortest and longest game, then clears it
// for the next game.
void GameApp::RecordGameStats()
{
    PlayerProfile& profile = *mProfile;
    const int gameTime = profile.GetInt("gametime", 0);
    IncrementStat("stat_total_gametime", gameTime);
    IncrementStat("stat_total_gamesplayed", 1);
    // Without a statistic to read, it counts as 0: no minimum yet.
    int shortest = 0;
    GetStatInt("stat_gametime_min", &shortest);
    // For example, a stored minimum of 300 and a game of 120 store 120.
    if (shortest == 0 || gameTime < shortest)
        SetStatInt("stat_gametime_min", gameTime);
    int longest = 0;
    GetStatInt("stat_gametime_max", &longest);
    if (gameTime > longest)
        SetStatInt("stat_gametime_max", gameTime);
    profile.SetInt("gametime", 0);
    IncrementStat("stat_final_legcount", static_cast<int>(profile.GetList("legtypes").size()));
}

// Builds a throwaway game of the sublevel's mode only to choose its enemies. The unique_ptr
// destroys it on return.
void GameApp::PrepareNextLevel()
{
    const LevelsManager::Sublevel* next = CurrentSublevel();
    if (!next || next->mGame.empty())
        return;
    // A board of the mode, never shown, only to choose.
    const std::unique_ptr<BaseGame> chooser(CreateGameByName(next->mGame, this));
    if (chooser)
        chooser->ChooseLevelEnemies();
}

} // namespace AppLib
