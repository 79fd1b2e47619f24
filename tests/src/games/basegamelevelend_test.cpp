// The end of a level on the playing field: the win and its award, the
// record of the completed sublevel, the lost level and the board's small
// services.

#include "level_fixture.h"

#include "appframework/stringtable.h"
#include "src/awardscreen.h"
#include "src/colorfade.h"
#include "src/dna.h"
#include "src/gameapp.h"
#include "src/playerobject.h"
#include "src/statusmessage.h"
#include "src/vehicles/dnasub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BaseGame;
using AppLib::DNA;

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST_F(LevelTest, TheWinFinishesTheLevelOnceAndDisarmsTheHead)
{
    ASSERT_TRUE(board.InitLevel(0, 0));
    // A nonzero count makes the reset to 0 visible.
    profile.SetInt("curleveldeaths", 3);
    // Read before the win so the check below is relative: whatever the wave was, the win adds
    // exactly one.
    const int wave = profile.GetWaveNum();
    board.StartLevelWin(200, 300);
    EXPECT_TRUE(board.IsLevelFinished());
    EXPECT_EQ(profile.GetString("normalfinished", ""), "yes") << "the game type's finishing script";
    EXPECT_EQ(profile.GetString("hardfinished", ""), "");
    EXPECT_EQ(profile.GetString("awardscriptran", ""), "yes");
    EXPECT_EQ(board.mLevelEndCountdown, 3.0f);
    EXPECT_TRUE(board.mStopSpawning);
    EXPECT_EQ(profile.GetInt("curleveldeaths", -1), 0);
    EXPECT_EQ(profile.GetWaveNum(), wave + 1);
    EXPECT_TRUE(board.mPlayer->IsInvulnerable());
    ASSERT_NE(board.mPlayer->AsPlayerObject(), nullptr);
    EXPECT_FALSE(board.mPlayer->AsPlayerObject()->mAttackEnabled);

    // Overwriting the marker shows whether the finishing script runs again, since a rerun would
    // set it back to "yes".
    profile.SetString("normalfinished", "again");
    board.StartLevelWin(200, 300);
    board.SetLevelFinished();
    EXPECT_EQ(profile.GetWaveNum(), wave + 1) << "the second win does nothing";
    EXPECT_EQ(profile.GetString("normalfinished", ""), "again");
    // Two queued objects, the burst and the award ball, show that neither the second win nor
    // SetLevelFinished queued them again.
    EXPECT_EQ(board.mPendingObjects.size(), 2u) << "the burst goes off and the ball flies in once";
}

// Only the first sublevel pays the coin, and only with little escrow: 150 pays, 200 does not, and
// sublevel 2 with 150 does not. The coin is gold, sits at the board's win point, and its value
// goes into the escrow as it is spawned.
TEST(LevelWinTest, TheFirstSublevelWonPoorlyPaysAGoldCoinAtTheWinPoint)
{
    const struct {
        int sublevel;
        int escrow;
        bool coin;
    } cases[] = {
        { 0, 150, true },
        { 0, 200, false },
        { 2, 150, false },
    };
    for (const auto& c : cases) {
        LevelWorld world;
        TestBoard& board = *world.board;
        ASSERT_TRUE(board.InitLevel(0, c.sublevel));
        world.Profile().SetEscrowMoney(c.escrow);
        // The win is started at (0, 0), so a coin at (321, 123) proves that its place comes from
        // mWinPoint and not from the call's arguments.
        board.mWinPoint = { 321, 123 };
        board.StartLevelWin(0, 0);
        const std::vector<AppLib::Particle*>& pickups = board.mPickupLayer.mPending;
        // The sublevel and escrow are printed so that a failing row can be told apart.
        ASSERT_EQ(pickups.size(), c.coin ? 1u : 0u) << c.sublevel << " " << c.escrow;
        if (c.coin) {
            AppLib::Coin* coin = pickups[0]->AsCoin();
            ASSERT_NE(coin, nullptr);
            EXPECT_EQ(coin->mKind, AppLib::COIN_GOLD);
            EXPECT_EQ(coin->GetPos().x, 321.0f);
            EXPECT_EQ(coin->GetPos().y, 123.0f);
            EXPECT_EQ(world.Profile().GetEscrowMoney(), c.escrow + coin->mValue) << "booked at once";
        }
    }
}

// Each row sets the game type, the level and what the player already owns, then wins and checks
// what the award recorded. A new DNA goes into the last-unlocked list and shows the helix. A known
// one pays shells instead: "5" or "10" on normal, "50" on hard. Level 1's buddy award sets the
// new-buddy and last-buddy strings.
TEST(LevelWinTest, TheAwardIsBookedAndOneThePlayerHasPaysShells)
{
    const struct {
        const char* name;
        const char* gameType;
        int level;
        bool pearlUnlocked;
        // Set on the board after the set-up, as an award the player came
        // by during the level.
        bool unlockedMeanwhile;
        std::vector<std::string> lastDna;
        const char* newBuddy;
        const char* lastBuddy;
        std::vector<std::string> shells;
        bool helix;
    } cases[] = {
        { "a new award", "normal", 0, false, false, { "pearl" }, "", "", { "none" }, true },
        { "an award the player has", "normal", 0, true, false, {}, "", "", { "5", "10" }, false },
        { "an award the player has, hard", "hard", 0, true, false, {}, "", "", { "50" }, false },
        { "a new buddy", "normal", 1, false, false, { "puffer" }, "puffer", "puffer", { "none" }, true },
        // The level's shell awards are commas only: no shells.
        { "a buddy the player has", "normal", 1, false, true, {}, "", "puffer", { "none" }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld world;
        TestBoard& board = *world.board;
        PlayerProfile& profile = world.Profile();
        world.app->mGameType = c.gameType;
        if (c.pearlUnlocked)
            profile.UnlockItem("pearl");
        // Preset to "none" so that a row paying no shells can be told from one that does.
        profile.SetString("shellswon", "none");
        ASSERT_TRUE(board.InitLevel(c.level, 0));
        if (c.unlockedMeanwhile)
            board.mAwardUnlocked = true;
        board.StartLevelWin(0, 0);
        EXPECT_EQ(profile.GetLastDnaUnlocked(), c.lastDna);
        EXPECT_EQ(profile.GetString("newbuddy", ""), c.newBuddy);
        EXPECT_EQ(profile.GetString("lastbuddy", ""), c.lastBuddy);
        // The shell payout may be any of the row's values, so membership is checked instead of
        // equality.
        EXPECT_TRUE(Contains(c.shells, profile.GetString("shellswon", "")))
            << profile.GetString("shellswon", "");
        // Either the board ended up marking its award unlocked, or exactly one DNA was unlocked by
        // this win.
        EXPECT_TRUE(board.mAwardUnlocked || c.lastDna.size() == 1u);
        // The helix shows only in the rows where the award was new to the player.
        EXPECT_EQ(dynamic_cast<DNA*>(board.mAwardObject)->mShowHelix, c.helix);
    }
}

// This win hides the HUD, shows the award screen without the helix, reports the "wingame"
// achievement and closes the run. Laps and the best lap count go from 1 to 2, and the win streak
// goes from 4 to 5 and becomes the highest. The store, the continue flag and the game-in-progress
// flag are cleared.
TEST(LevelWinTest, WinningTheGameCountsTheLapAndEndsTheRun)
{
    for (const bool hard : { false, true }) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        LevelWorld world;
        TestBoard& board = *world.board;
        PlayerProfile& profile = world.Profile();
        world.app->mGameType = hard ? "hard" : "normal";
        world.app->mGameInProgress = true;
        // Medals count only once they are unlocked.
        profile.SetBool("medalsunlocked", hard);
        // The profile starts at 1 lap and a streak of 4, so each counter's rise by one shows
        // below.
        profile.SetGameLapsCompleted(1);
        profile.SetMaxLapsCompleted(1);
        profile.SetWinStreak(4);
        profile.SetShowStore(true);
        profile.SetContinueGame(true);
        ASSERT_TRUE(board.InitLevel(0, 1));
        board.StartLevelWin(0, 0);

        EXPECT_FALSE(board.mShowHUD);
        EXPECT_TRUE(board.mShowAwardScreen);
        EXPECT_FALSE(dynamic_cast<DNA*>(board.mAwardObject)->mShowHelix);
        EXPECT_TRUE(Contains(world.achievements.unlocked, "wingame"));
        // The hard medal is counted only when medals are already unlocked, as in the hard row; on
        // normal the profile is flagged to unlock them instead.
        EXPECT_EQ(profile.GetMedalStat("medal_hard"), hard ? 1 : 0);
        EXPECT_EQ(profile.GetBool("unlockmedals", false), !hard);
        EXPECT_EQ(profile.GetGameLapsCompleted(), 2);
        EXPECT_EQ(profile.GetMaxLapsCompleted(), 2);
        EXPECT_EQ(profile.GetWinStreak(), 5);
        EXPECT_EQ(profile.GetHighestWinStreak(), 5);
        EXPECT_FALSE(profile.GetShowStore());
        EXPECT_FALSE(profile.GetContinueGame());
        EXPECT_FALSE(world.app->mGameInProgress);
    }
}

// The ball starts at the win point's screen position and flies to (512, 293), and its speed scale
// depends on how far the start is from there. (1500, 700) is far and keeps 1.0. (600, 500) is
// about 225 away, within 300, so 0.5. (600, 400) is about 139 away, within 200, so 0.25.
TEST(LevelWinTest, TheAwardBallFliesInFromTheWinPointAndTheMusicFades)
{
    const struct {
        float x;
        float y;
        float speed;
    } cases[] = {
        { 1500, 700, 1.0f }, // far from its place
        { 600, 500, 0.5f }, // within 300 of (512, 293)
        { 600, 400, 0.25f }, // within 200
    };
    for (const auto& c : cases) {
        LevelWorld world;
        TestBoard& board = *world.board;
        ASSERT_TRUE(board.InitLevel(0, 0));
        auto* ball = dynamic_cast<DNA*>(board.mAwardObject);
        ASSERT_NE(ball, nullptr);
        // The view's left edge is at 300.
        board.mCameraPos.x = 812;
        // Cleared so that the single FadeOutAll counted below is the win's.
        world.music.calls.clear();
        board.StartLevelWin(c.x + 300, c.y);

        EXPECT_TRUE(board.mShowAwardScreen);
        EXPECT_EQ(board.mPendingObjects.back(), ball);
        EXPECT_EQ(ball->mZOrder, 38);
        EXPECT_EQ(ball->GetPos().x, c.x);
        EXPECT_EQ(ball->GetPos().y, c.y);
        EXPECT_EQ(ball->mTarget.x, 512.0f);
        EXPECT_EQ(ball->mTarget.y, 293.0f);
        EXPECT_EQ(ball->mFlightSpeedScale, c.speed) << c.x;
        EXPECT_FALSE(ball->mShowRungs);
        EXPECT_FALSE(ball->mActive);
        // The ball starts inactive, without rungs and only 30 percent visible.
        EXPECT_FLOAT_EQ(ball->mVisibleFraction, 0.3f);
        EXPECT_EQ(world.music.CallsOf("FadeOutAll").size(), 1u);
        // The burst goes off where the ball starts, under it.
        ASSERT_EQ(board.mPendingObjects.size(), 2u);
        auto* burst = dynamic_cast<AppLib::DNAExplosion*>(board.mPendingObjects[0]);
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->GetPos().x, c.x);
        EXPECT_EQ(burst->GetPos().y, c.y);
        EXPECT_EQ(burst->mZOrder, 38);
        EXPECT_TRUE(board.mBanners.empty());
        // One update moves the queued ball into the board's object list.
        world.Update();
        EXPECT_EQ(board.FindObject(ball), ball);
    }
}

// When the level has no award ball, the win shows a "Level Complete" banner and plays the award
// sound once at full volume without looping. The banner is red at the top and yellow at the
// bottom, four times as large, at x 512 and y 0.32 of a 768 screen (245.76). The win neither fades
// the music nor queues objects.
TEST_F(LevelTest, WithoutAnAwardBallTheWinShowsABannerAndSounds)
{
    GameWorld::AddStrings("levelcomplete=Level Complete\n");
    ASSERT_TRUE(board.InitLevel(0, 0));
    // Deleting and clearing the ball sends the win down the no-ball path; the pointer is cleared
    // so the board never reaches the freed object.
    delete board.mAwardObject;
    board.mAwardObject = nullptr;
    // What the level's start asked for (the head's rolling sound, its slime
    // trail) is not the win's.
    const size_t soundsBefore = world.Sounds().size();
    const size_t pendingBefore = board.mPendingObjects.size();
    board.StartLevelWin(100, 100);

    EXPECT_FALSE(board.mShowAwardScreen);
    ASSERT_EQ(board.mBanners.size(), 1u);
    const AppLib::BannerMessage& banner = board.mBanners[0];
    EXPECT_EQ(banner.mFontId, "FONT_ANNOUNCEMENT");
    // The text comes from the "levelcomplete" string added above.
    EXPECT_EQ(banner.mText, u"Level Complete");
    EXPECT_EQ(banner.mTopColor.ToInt(), Color(255, 0, 0, 255).ToInt());
    EXPECT_EQ(banner.mBottomColor.ToInt(), Color(255, 255, 0, 255).ToInt());
    EXPECT_EQ(banner.mScale, 4.0f);
    EXPECT_EQ(banner.mAlpha, 1.0f);
    EXPECT_EQ(banner.mX, 512.0f);
    EXPECT_FLOAT_EQ(banner.mY, 0.32f * 768);
    ASSERT_EQ(world.Sounds().size(), soundsBefore + 1);
    const SoundCall& sound = world.Sounds()[soundsBefore];
    EXPECT_EQ(sound.id, LevelWorld::kAwardSoundId);
    EXPECT_EQ(sound.volume, 1.0f);
    EXPECT_FALSE(sound.loop);
    EXPECT_TRUE(sound.autoRelease);
    EXPECT_FALSE(sound.force);
    EXPECT_TRUE(world.music.CallsOf("FadeOutAll").empty());
    EXPECT_EQ(board.mPendingObjects.size(), pendingBefore);
}

// Each row sets the current and highest level and sublevel plus the store switches, records the
// completion, and checks the next place to play. Here level 0 ends at sublevel 6 and level 1 at
// sublevel 2, so (0, 6) goes on to (1, 0), (1, 2) wraps to (0, 0) and (0, 2) goes to (0, 3). The
// highest place rises only when the completed one is beyond it; (0, 3) below (1, 0) leaves it
// alone. The escrow of 450 money and 12 shells becomes the player's money and shells.
TEST(LevelRecordTest, TheCompletedSublevelIsRecordedAndTheNextOneChosen)
{
    const struct {
        const char* name;
        int level;
        int sublevel;
        int highestLevel;
        int highestSublevel;
        bool visitOnCheckpoint;
        bool visitEveryLevel;
        int nextLevel;
        int nextSublevel;
        int highestLevelAfter;
        int highestSublevelAfter;
        bool showStore;
        bool visitStore;
    } cases[] = {
        { "a middle sublevel", 0, 2, 0, 1, false, false, 0, 3, 0, 2, true, false },
        { "a level's last sublevel", 0, 6, 0, 0, false, false, 1, 0, 0, 6, false, false },
        { "the last level's last", 1, 2, 0, 0, false, false, 0, 0, 1, 2, false, false },
        { "below the highest", 0, 3, 1, 0, false, false, 0, 4, 1, 0, true, false },
        { "on to a checkpoint", 1, 1, 0, 0, true, false, 1, 2, 1, 1, true, true },
        { "a checkpoint when every level visits", 1, 1, 0, 0, true, true, 1, 2, 1, 1, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld world;
        TestBoard& board = *world.board;
        PlayerProfile& profile = world.Profile();
        profile.SetHighestLevelNum(c.highestLevel);
        profile.SetHighestSublevelNum(c.highestSublevel);
        profile.SetBool("visitstoreoncheckpoint", c.visitOnCheckpoint);
        profile.SetBool("visitstoreeverylevel", c.visitEveryLevel);
        // An enemy is marked new so that the clearing of that list below can be seen.
        profile.AddNewEnemy("tug");
        board.mLevelNum = c.level;
        board.mSublevelNum = c.sublevel;
        profile.SetEscrowMoney(450);
        profile.SetEscrowShells(12);

        // The qualified call runs BaseGame's own recording, not any override in TestBoard.
        board.BaseGame::RecordLevelComplete();
        EXPECT_EQ(profile.GetLevelNum(), c.nextLevel);
        EXPECT_EQ(profile.GetSublevelNum(), c.nextSublevel);
        EXPECT_EQ(profile.GetHighestLevelNum(), c.highestLevelAfter);
        EXPECT_EQ(profile.GetHighestSublevelNum(), c.highestSublevelAfter);
        EXPECT_EQ(profile.GetInt("lastcompletedlevel", -1), c.level);
        EXPECT_EQ(profile.GetInt("lastcompletedsublevel", -1), c.sublevel);
        EXPECT_TRUE(profile.GetNewEnemies().empty());
        // The store is shown after a sublevel that is not its level's last, and is not shown when
        // the next sublevel starts another level. visitstore is set only for a checkpoint when the
        // store is not already visited after every level.
        EXPECT_EQ(profile.GetShowStore(), c.showStore);
        EXPECT_EQ(profile.GetBool("visitstore", false), c.visitStore);
        EXPECT_EQ(profile.GetMoney(), 450);
        EXPECT_EQ(profile.GetShells(), 12);
    }
}

// The level's end goes through the award screen: once the countdown runs out, the app drops the
// board and shows the award screen for "pearl". The saved game then holds the next sublevel (0, 1)
// and money of 500, the escrow set after InitLevel rather than the 100 set before it.
TEST_F(LevelTest, TheAwardEndingSavesTheNextSublevelAndTheLevelsMoneyAfterTheAwardScreenTookTheBoard)
{
    board.baseLevelEnd = true;
    profile.SetMoney(100);
    ASSERT_TRUE(board.InitLevel(0, 0));
    profile.SetEscrowMoney(500);
    board.StartLevelWin(100, 100);
    ASSERT_TRUE(board.mShowAwardScreen);
    // The countdown runs out at its last step: the award screen takes the
    // board away.
    for (int step = 0; step < 400 && world.app->mBoard; ++step)
        world.Update();
    ASSERT_EQ(world.app->mBoard, nullptr);
    ASSERT_NE(world.app->mAwardScreen, nullptr);
    EXPECT_EQ(world.app->mAwardScreen->mAwardName, "pearl");
    // The fixture's pointer is cleared to match the app, which no longer holds the board.
    world.board = nullptr;

    // Loading the save back shows what was written, not what the live profile holds.
    ASSERT_TRUE(world.app->LoadGame());
    PlayerProfile& saved = world.Profile();
    EXPECT_EQ(saved.GetLevelNum(), 0);
    EXPECT_EQ(saved.GetSublevelNum(), 1);
    EXPECT_EQ(saved.GetMoney(), 500);
}

// CheckPlayerDeath does nothing while the head lives. Once its hit points reach 0, the death is
// settled a single time: the escrow of 80 money and 9 shells becomes money and shells, the store
// is switched on and the screen fade starts.
TEST_F(LevelTest, AKilledHeadSettlesTheEscrowAndEndsTheGameScreenOnce)
{
    board.baseLevelEnd = true;
    ASSERT_TRUE(board.InitLevel(0, 0));
    profile.SetEscrowMoney(80);
    profile.SetEscrowShells(9);
    profile.SetShowStore(false);
    board.BaseGame::CheckPlayerDeath();
    EXPECT_TRUE(world.app->mFadeFX->IsIdle()) << "a living head ends nothing";
    EXPECT_FALSE(profile.GetShowStore());

    board.mPlayer->SetHitPoints(0);
    // The fade's end takes the board away: only as far as its start.
    for (int step = 0; step < 300 && world.app->mFadeFX->IsIdle(); ++step)
        world.Update();
    // Ten more updates after the death show that the check runs once, not on every update.
    world.Update(10);
    EXPECT_EQ(board.deathChecks, 1);
    EXPECT_EQ(profile.GetMoney(), 80);
    EXPECT_EQ(profile.GetShells(), 9);
    EXPECT_TRUE(profile.GetShowStore());
    EXPECT_FALSE(world.app->mFadeFX->IsIdle()) << "the screen flow covers the game";
}

// With 60 maximum hit points each of the 3 hearts holds 20, and full hearts are the whole
// twenties: 35 gives 1, 40 gives 2, 9 gives 0 and 60 gives 3.
TEST_F(LevelTest, TheHeadsHeartsAreCountedInHalves)
{
    ASSERT_TRUE(board.InitLevel(0, 0));
    board.mPlayer->mMaxHitPoints = 60;
    const struct {
        int hitPoints;
        int fullHearts;
    } cases[] = {
        { 35, 1 },
        { 40, 2 },
        { 9, 0 },
        { 60, 3 },
    };
    for (const auto& c : cases) {
        board.mPlayer->SetHitPoints(c.hitPoints);
        int hitPoints = -1;
        int maxHearts = -1;
        int fullHearts = -1;
        board.GetPlayerHearts(&hitPoints, &maxHearts, &fullHearts);
        EXPECT_EQ(hitPoints, c.hitPoints);
        EXPECT_EQ(maxHearts, 3);
        EXPECT_EQ(fullHearts, c.fullHearts) << c.hitPoints;
    }
}

// A level counts as complete only when all of these hold: it is underwater, its last wave is set
// and equals the current wave 5, nothing is left to spawn, and no wave or level member is alive.
// Each other row breaks one of these.
TEST_F(LevelTest, AnUnderwaterLevelIsCompleteOnlyAfterItsLastWaveIsDone)
{
    profile.SetWaveNum(5);
    const struct {
        const char* name;
        bool underwater;
        int lastWave;
        int subsToSpawn;
        int waveMembers;
        int levelMembers;
        bool complete;
    } cases[] = {
        { "done", true, 5, 0, 0, 0, true },
        { "on land", false, 5, 0, 0, 0, false },
        { "no waves planned", true, 0, 0, 0, 0, false },
        { "a later last wave", true, 6, 0, 0, 0, false },
        { "spawns to come", true, 5, 1, 0, 0, false },
        { "a wave member alive", true, 5, 0, 1, 0, false },
        { "a level member alive", true, 5, 0, 0, 1, false },
    };
    for (const auto& c : cases) {
        board.underwater = c.underwater;
        board.mLastWaveNum = c.lastWave;
        board.mSubsToSpawn = c.subsToSpawn;
        board.mActiveWaveMemberCount = c.waveMembers;
        board.mActiveLevelMemberCount = c.levelMembers;
        EXPECT_EQ(board.IsLevelComplete(), c.complete) << c.name;
    }
}

// The hit overlay timer is set to 0.08, and a reload of the levels queues exactly one status
// message.
TEST_F(LevelTest, TheBoardFlashesItsHitOverlayAndSaysWhenTheLevelsWereReloaded)
{
    board.FlashHitOverlay();
    EXPECT_FLOAT_EQ(board.mHitOverlayTimer, 0.08f);
    board.OnLevelsReloaded();
    ASSERT_EQ(board.mStatusMessages.size(), 1u);
    EXPECT_EQ(board.mStatusMessages[0]->mText, u"LEVELS UPDATED");
}

} // namespace
