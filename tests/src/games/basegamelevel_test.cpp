// Setting a level up on the playing field, and clearing the board.

#include "level_fixture.h"

#include "appframework/stringtable.h"
#include "appframework/widgetmanager.h"
#include "src/building.h"
#include "src/dna.h"
#include "src/gameobjectmanager.h"
#include "src/legs/heartui.h"
#include "src/playerobject.h"
#include "src/shellbank.h"
#include "src/titlescreen.h"
#include "src/whirlpool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

// The check is true only when the world logged a message equal to the whole given text.
bool Shown(const LevelWorld& world, const std::string& message)
{
    const auto& shown = world.Messages();
    return std::find(shown.begin(), shown.end(), message) != shown.end();
}

// Setting up level 0-0 must book the current money and shells into escrow and record them as the
// level's start values. It also copies the sublevel's speed, ambulance, treasure, folder and
// progress-bar settings, and runs one board update.
TEST_F(LevelTest, ASetUpLevelBooksTheEscrowAndTakesItsValuesFromTheSublevel)
{
    // The progress-bar text is expected to resolve through this string to "Reef Run".
    GameWorld::AddStrings("leveltest_bar=Reef Run\n");
    profile.SetMoney(300);
    profile.SetShells(7);
    // A stale escrow of 1 must be replaced by 300, not added to it.
    profile.SetEscrowMoney(1);
    profile.SetString("progressbartextcolor", "10,20,30");
    ASSERT_TRUE(board.InitLevel(0, 0));

    EXPECT_EQ(profile.GetEscrowMoney(), 300);
    EXPECT_EQ(profile.GetEscrowShells(), 7);
    EXPECT_EQ(board.mLevelStartMoney, 300);
    EXPECT_EQ(board.mLevelStartShells, 7);
    EXPECT_EQ(board.mShellBank->mShellCount, 7);
    EXPECT_EQ(profile.GetInt("levelstarted", -1), 0);
    EXPECT_EQ(profile.GetInt("sublevelstarted", -1), 0);
    EXPECT_EQ(board.mSpeedScale, 1.5f);
    EXPECT_FALSE(board.mShowProgressBar);
    EXPECT_EQ(board.mProgressBarText, u"Reef Run");
    EXPECT_EQ(board.mProgressBarTextColor.ToInt(), profile.GetProgressBarTextColor().ToInt());
    EXPECT_EQ(board.mAmbulanceClass, "AmbulanceSub");
    EXPECT_EQ(board.mMaxAmbulances, 3);
    EXPECT_EQ(board.mTreasureClass, "TreasureSub");
    EXPECT_EQ(board.mLevelFolder, "reef/");
    EXPECT_EQ(board.mWinPoint.x, 512.0f);
    EXPECT_EQ(board.mWinPoint.y, 384.0f);
    // The level's end of 1024 (the board's width) less half the width gives 512, which is also
    // where the camera starts.
    EXPECT_EQ(board.mCameraMaxX, 512) << "the level's end, the board's width, less half of it";
    EXPECT_EQ(board.mCameraPos.x, 512.0f);
    // The bounds are 614 and 819, that is 0.6 and 0.8 of the 1024 board width.
    EXPECT_GE(board.mNpcStartX, static_cast<int>(0.6f * 1024));
    EXPECT_LE(board.mNpcStartX, static_cast<int>(0.8f * 1024));
    // No wave range yet: the wave before the first.
    EXPECT_EQ(profile.GetWaveNum(), -1);
    EXPECT_EQ(profile.GetInt("bonusenemywavenum", 0), -1);
    EXPECT_TRUE(board.mNpcsEnabled);
    EXPECT_TRUE(board.IsPlaying());
    EXPECT_FALSE(board.IsPaused());
    EXPECT_EQ(board.ticks, 1) << "the board's own update ran once";
    ASSERT_NE(board.mPlayer->AsPlayerObject(), nullptr);
    EXPECT_EQ(board.mPlayer->AsPlayerObject()->mProfile, &profile) << "the head has the profile";
    ASSERT_NE(board.mHeartUI, nullptr);
    // Both values match the profile's 60, so the meter starts full and does not animate.
    EXPECT_EQ(board.mHeartUI->mDisplayedHitPoints, 60);
    EXPECT_EQ(board.mHeartUI->mFillTarget, 60);
}

// Sublevel 0-0 names its own song, and 1-1 falls back to "music/music". Either song must be loaded
// once as new, then looped under the same id, and music must be resumed.
TEST_F(LevelTest, TheLevelPlaysItsOwnSongOrTheDefaultOne)
{
    const struct {
        int level;
        int sublevel;
        const char* song;
    } cases[] = {
        { 0, 0, "music/reef" },
        { 1, 1, "music/music" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.song);
        // The log is cleared per case because both cases share one world and music recorder.
        world.music.calls.clear();
        ASSERT_TRUE(board.InitLevel(c.level, c.sublevel));
        const std::vector<MusicCall> loads = world.music.CallsOf(std::string("LoadMusic ") + c.song + " new");
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(board.mLevelSongId, loads[0].id);
        const std::vector<MusicCall> plays = world.music.CallsOf("PlayMusic loop");
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].id, loads[0].id);
        EXPECT_FALSE(world.music.CallsOf("ResumeAllMusic").empty());
    }
}

// On a first run (no laps), sublevels 0 to 5 force odds of 100. Past those the level script's 40
// beats the sublevel attribute's 20, the attribute applies when there is no script value, and with
// neither the odds are 0.
TEST(LevelSetUpTest, AmbulanceOddsAreCertainOnAFirstRunsFirstSixSublevelsElseTheScriptsOrTheSublevels)
{
    const struct {
        int laps;
        int level;
        int sublevel;
        int odds;
    } cases[] = {
        { 0, 0, 0, 100 }, { 0, 0, 5, 100 },
        { 0, 0, 6, 40 }, // the level script's value over the attribute's 20
        { 1, 0, 0, 40 }, { 0, 1, 0, 20 }, // the attribute alone
        { 0, 1, 1, 0 }, // neither
    };
    for (const auto& c : cases) {
        // Each case gets a fresh world, so profile changes from one case cannot leak into the
        // next.
        LevelWorld fresh;
        fresh.Profile().SetGameLapsCompleted(c.laps);
        ASSERT_TRUE(fresh.board->InitLevel(c.level, c.sublevel));
        EXPECT_EQ(fresh.board->mAmbulanceOdds, c.odds) << c.laps << " " << c.level << "-" << c.sublevel;
    }
}

// Per the cases, an unlocked pearl turns the award into shells, "WIN" leaves no icon and a hidden
// ball, and an empty award keeps the ball visible without an icon.
TEST(LevelSetUpTest, TheAwardBallShowsTheAwardShellsForOneUnlockedAndNothingForTheGamesEnd)
{
    const struct {
        int level;
        int sublevel;
        bool unlocked;
        const char* award;
        const char* icon;
        bool visible;
    } cases[] = {
        { 0, 0, false, "pearl", "pearl", true },
        { 0, 0, true, "shells", "shells", true },
        { 0, 1, false, "WIN", "", false },
        { 0, 2, false, "", "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.award);
        LevelWorld fresh;
        if (c.unlocked)
            fresh.Profile().UnlockItem("pearl");
        TestBoard& level = *fresh.board;
        ASSERT_TRUE(level.InitLevel(c.level, c.sublevel));
        EXPECT_EQ(level.mAwardName, c.award);
        EXPECT_EQ(level.mAwardUnlocked, c.unlocked);
        auto* ball = dynamic_cast<AppLib::DNA*>(level.mAwardObject);
        ASSERT_NE(ball, nullptr);
        const std::string icon = AppLib::GetAwardIconPath(c.icon);
        // An empty icon path must give a null icon; otherwise the icon must be the very image held
        // by the app.
        EXPECT_EQ(ball->mIcon.Get(), icon.empty() ? nullptr : fresh.app->GetImageIfPresent(icon).Get());
        EXPECT_EQ(ball->mIcon.Get() != nullptr, !icon.empty());
        EXPECT_EQ(ball->mVisible, c.visible);
        EXPECT_EQ(level.FindObject(ball), nullptr) << "it waits off the board until the level is won";
        EXPECT_TRUE(std::find(level.mPendingObjects.begin(), level.mPendingObjects.end(), ball)
            == level.mPendingObjects.end());
    }
}

TEST_F(LevelTest, ABuildingBossTakesItsBossElementsPositionAsItsOffsetInItsBlock)
{
    // Here TestBoss is made as an EnemyBuilding, so the boss elements' positions become block
    // offsets.
    const ScopedObjectClass buildings("TestBoss", []() -> GameObject* { return new AppLib::EnemyBuilding(); });
    ASSERT_TRUE(board.InitLevel(0, 0));
    ASSERT_EQ(board.mBosses.size(), 2u);
    auto* first = dynamic_cast<AppLib::EnemyBuilding*>(board.mBosses[0]);
    auto* second = dynamic_cast<AppLib::EnemyBuilding*>(board.mBosses[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->mBlockOffset.x, 150.0f);
    EXPECT_EQ(first->mBlockOffset.y, -40.0f);
    // The second boss element has no position, so it falls back to the origin.
    EXPECT_EQ(second->mBlockOffset.x, 0.0f) << "no position, no intersection: the origin";
    EXPECT_EQ(second->mBlockOffset.y, 0.0f);
}

TEST_F(LevelTest, BossesArePlacedInOrderAsLevelMembersWithTheirMusicAndTile)
{
    // The placements are used in order, so the first boss made takes 700,100, and mFarRight must
    // be that rightmost point.
    TestBoss::placements = { { 700, 100 }, { 300, 500 } };
    ASSERT_TRUE(board.InitLevel(0, 0));
    ASSERT_EQ(board.mBosses.size(), 2u);
    const struct {
        const char* music;
        const char* delay;
        const char* tile;
    } expected[] = {
        { "music/boss1", "1.500000", "reef/tile1" },
        { "music/boss2", "0.250000", "reef/tile2" },
    };
    for (size_t i = 0; i < 2; ++i) {
        GameObject* boss = board.mBosses[i];
        EXPECT_EQ(board.FindObject(boss), boss);
        EXPECT_TRUE(boss->GetGameFlags() & GameObject::GAMEFLAG_LEVEL_MEMBER);
        EXPECT_EQ(boss->GetProperty("musicname"), expected[i].music);
        // The delay is stored as text with six decimal places, so 1.5 reads "1.500000".
        EXPECT_EQ(boss->GetProperty("musicdelay"), expected[i].delay);
        EXPECT_EQ(boss->GetProperty("bgtilename"), expected[i].tile);
    }
    EXPECT_EQ(board.mBosses[0]->GetPos().x, 700.0f) << "the first entry is made first";
    // Each boss loads its own tune.
    for (const char* song : { "LoadMusic music/boss1 new", "LoadMusic music/boss2 new" })
        EXPECT_EQ(world.music.CallsOf(song).size(), 1u) << song;
    EXPECT_EQ(board.mLevelMemberTotal, 2);
    EXPECT_EQ(board.mFarRight.x, 700.0f);
    EXPECT_EQ(board.mFarRight.y, 100.0f);
    EXPECT_EQ(TestBoss::made, 2u) << "the hard game's enemy is not cached in the normal game";
}

// In the hard game on sublevel 0, the earlier level's first boss is prepended, so boss1 appears
// twice. On sublevel 3 there is a single boss with no music name. The member total must equal the
// number of bosses.
TEST(LevelSetUpTest, TheHardGameBringsASecondBossOnlyWhenTheSublevelSaysExactlyTrue)
{
    const struct {
        const char* gameType;
        int sublevel;
        std::vector<std::string> music;
    } cases[] = {
        // On the first level the earlier level is the same one: its first
        // boss comes first, twice.
        { "hard", 0, { "music/boss1", "music/boss1", "music/boss2" } },
        { "normal", 0, { "music/boss1", "music/boss2" } },
        { "hard", 3, { "" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gameType) + " " + std::to_string(c.sublevel));
        LevelWorld fresh;
        fresh.app->mGameType = c.gameType;
        ASSERT_TRUE(fresh.board->InitLevel(0, c.sublevel));
        std::vector<std::string> music;
        for (GameObject* boss : fresh.board->mBosses)
            music.push_back(boss->GetProperty("musicname"));
        EXPECT_EQ(music, c.music);
        EXPECT_EQ(fresh.board->mLevelMemberTotal, static_cast<int>(c.music.size()));
    }
}

// The hard game makes four objects: three bosses, plus one enemy made only for the animation cache
// and then thrown away.
TEST_F(LevelTest, TheHardGamesEnemiesAreMadeOnceForTheAnimCacheAndThrownAway)
{
    world.app->mGameType = "hard";
    ASSERT_TRUE(board.InitLevel(0, 0));
    EXPECT_EQ(TestBoss::made, 4u) << "three bosses and the cached enemy";
    EXPECT_EQ(board.mBosses.size(), 3u);
}

// Sublevel 1-1 names an unknown boss class: a message is shown, no boss or member is counted, and
// the head is still made.
TEST_F(LevelTest, ABossOfNoKnownClassIsSkippedAndTheLevelStillPlays)
{
    ASSERT_TRUE(board.InitLevel(1, 1));
    EXPECT_TRUE(Shown(world, "unable to create class instance of object 'NoSuchBoss'"));
    EXPECT_TRUE(board.mBosses.empty());
    EXPECT_EQ(board.mLevelMemberTotal, 0);
    EXPECT_NE(board.mPlayer, nullptr);
}

// On 0-0 the spawn rate halves the interval, and on 1-1 it is left alone. The first countdown
// keeps the interval from before set-up, or 5 s for a huge wave.
TEST(LevelSetUpTest, TheSpawnRateHalvesTheSpawnIntervalButNotTheFirstCountdown)
{
    // Sublevel 1-2 has no living level member, so the wave of its set-up
    // is a huge wave, whose first spawn waits 5 s.
    const struct {
        int level;
        int sublevel;
        float factor;
        bool hugeWave;
    } cases[] = {
        { 0, 0, 0.5f, false },
        { 1, 1, 1.0f, true },
    };
    for (const auto& c : cases) {
        LevelWorld world;
        // The interval is read before InitLevel so the change it makes can be measured.
        const float interval = world.board->mSpawnInterval;
        ASSERT_TRUE(world.board->InitLevel(c.level, c.sublevel));
        EXPECT_FLOAT_EQ(world.board->mSpawnInterval, interval * c.factor) << c.level;
        EXPECT_FLOAT_EQ(world.board->mSubCountdown, c.hugeWave ? 5.0f : interval) << c.level;
    }
}

TEST(LevelSetUpTest, NpcEntriesAreCopiedWithTheirFirstPlaces)
{
    for (const bool underwater : { false, true }) {
        SCOPED_TRACE(underwater ? "underwater" : "on land");
        LevelWorld fresh;
        fresh.board->underwater = underwater;
        ASSERT_TRUE(fresh.board->InitLevel(0, 0));
        // Each NPC entry's next x is randomised within about 50 or 30 pixels of its start.
        const std::vector<NpcSpawnInfo>& npcs = fresh.board->mNpcEntries;
        ASSERT_EQ(npcs.size(), 2u);
        EXPECT_EQ(npcs[0].mClassNames, std::vector<std::string> { "Diver" });
        EXPECT_GE(npcs[0].mNextX, 100);
        EXPECT_LT(npcs[0].mNextX, 150);
        // One without a least x starts ahead of the screen.
        const int ahead = underwater ? 2560 : 512;
        EXPECT_GE(npcs[1].mNextX, ahead);
        EXPECT_LT(npcs[1].mNextX, ahead + 30);
        // The source sublevel keeps 0, which shows the board worked on copies of the entries.
        EXPECT_TRUE(fresh.app->mLevelsManager->GetSublevel(0, 0)->mNpcs[1].mNextX == 0)
            << "the levels data is left as it was";
    }
}

// Per the cases, a "whirlpoollevel" of "2-3" makes the whirlpool on level 1, sublevel 2, and only
// if it was purchased and its class can be created.
TEST(LevelSetUpTest, TheBoughtWhirlpoolIsMadeOnItsOwnSublevelOnlyAndAMissingClassIsSkipped)
{
    const struct {
        int level;
        int sublevel;
        bool purchased;
        bool withdrawn;
        bool made;
    } cases[] = {
        { 1, 2, true, false, true },
        { 1, 2, false, false, false },
        { 1, 1, true, false, false },
        { 2, 3, true, false, false },
        { 1, 2, true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "-" + std::to_string(c.sublevel)
            + (c.withdrawn ? " without the class" : ""));
        // This is declared before the world, so it is destroyed after it and the class stays
        // withdrawn while the world is torn down.
        const std::unique_ptr<ScopedObjectClass> withdrawn
            = c.withdrawn ? std::make_unique<ScopedObjectClass>("Whirlpool", nullptr) : nullptr;
        LevelWorld fresh;
        fresh.Profile().SetBool("whirlpoolallowed", true);
        fresh.Profile().SetBool("whirlpoolpurchased", c.purchased);
        fresh.Profile().SetString("whirlpoollevel", "2-3");
        const bool set = fresh.board->InitLevel(c.level, c.sublevel);
        EXPECT_EQ(Shown(fresh, "unable to create class instance of object 'whirlpool'"), c.withdrawn);
        // For level 2 neither the set-up result nor the board is checked; only the message check
        // above applies.
        if (c.level >= 2)
            continue;
        EXPECT_TRUE(set);
        GameObject* whirlpool = fresh.board->mWhirlpool;
        ASSERT_EQ(dynamic_cast<AppLib::Whirlpool*>(whirlpool) != nullptr, c.made);
        // AddWhirlpoolToBoard is called even when no whirlpool exists, so it must accept that
        // case.
        fresh.board->AddWhirlpoolToBoard();
        if (!whirlpool)
            continue;
        // A placed whirlpool sits a quarter of the way across the board and waits in the pending
        // list.
        EXPECT_EQ(whirlpool->GetPos().x, 0.25f * static_cast<float>(fresh.board->mWidth));
        const auto& pending = fresh.board->mPendingObjects;
        EXPECT_NE(std::find(pending.begin(), pending.end(), whirlpool), pending.end()) << "joins next";
    }
}

// A missing sublevel makes InitLevel return false and show the title screen, which takes the board
// from the app.
TEST_F(LevelTest, ASublevelThatDoesNotExistShowsAMessageAndTheTitleScreenAndMakesNoHead)
{
    profile.SetMoney(40);
    EXPECT_FALSE(board.InitLevel(0, 9));
    EXPECT_TRUE(Shown(world, "Invalid sublevel 9 requested for level 0"));
    EXPECT_EQ(board.mPlayer, nullptr);
    // The award ball and the escrow of 40 are already set before the failure, and the requested
    // sublevel number 9 is kept.
    EXPECT_NE(board.mAwardObject, nullptr);
    EXPECT_EQ(profile.GetEscrowMoney(), 40);
    EXPECT_EQ(board.mSublevelNum, 9);
    ASSERT_NE(world.app->mTitleScreen, nullptr);
    EXPECT_TRUE(world.app->mWidgetManager->HasWidget(world.app->mTitleScreen));
    EXPECT_EQ(world.app->mBoard, nullptr) << "the title screen took the board away";
}

// Setting up a second level on the same board must leave exactly one head and a new award ball.
// The boss list must hold only sublevel 0-3's single boss, and play must go on.
TEST_F(LevelTest, ALevelSetUpAgainOnTheSameBoardReplacesTheHeadTheBallAndTheMeter)
{
    ASSERT_TRUE(board.InitLevel(0, 0));
    const GameObject* firstBall = board.mAwardObject;
    ASSERT_TRUE(board.InitLevel(0, 3));
    const auto heads = std::count_if(board.mObjects.begin(), board.mObjects.end(),
        [](const GameObject* object) { return object->mClassName == "krelhead"; });
    EXPECT_EQ(heads, 1) << "the first head left the board before it was deleted";
    EXPECT_EQ(board.FindObject(board.mPlayer), board.mPlayer);
    EXPECT_NE(board.mAwardObject, nullptr);
    EXPECT_NE(board.mAwardObject, firstBall);
    // The first level's bosses stay on the board; the list holds the new
    // level's one.
    EXPECT_EQ(board.mBosses.size(), 1u);
    world.Update(3);
    EXPECT_TRUE(board.IsPlaying());
}

// Health carries over: the next sublevel's head starts with the hit points
// the last one ended with, and the heart meter shows them at once.
TEST_F(LevelTest, TheNextSublevelStartsWithTheHealthTheLastOneEndedWith)
{
    ASSERT_TRUE(board.InitLevel(0, 0));
    ASSERT_NE(board.mPlayer, nullptr);
    TestEnemy attacker;
    attacker.SetHitPoints(10);
    // A hit of 20 takes the head from 60 to 40, and the profile follows.
    board.mPlayer->TakeHit(&attacker, 20, 0, 0);
    EXPECT_EQ(board.mPlayer->GetHitPoints(), 40);
    EXPECT_EQ(profile.GetHitPoints(), 40);

    ASSERT_TRUE(board.InitLevel(0, 1));
    EXPECT_EQ(board.mPlayer->GetHitPoints(), 40);
    // The meter shows 40 at once instead of filling up to it.
    EXPECT_EQ(board.mHeartUI->mDisplayedHitPoints, 40);
    EXPECT_EQ(board.mHeartUI->mFillTarget, 40);
}

// The flag gives the first set-up's meter the profile's 4 start hearts and is then cleared, so the
// second set-up shows none.
TEST_F(LevelTest, LockedHeartsFadeFromTheStartHeartsOnce)
{
    profile.SetBool("fadelockedhearts", true);
    profile.SetStartHearts(4);
    ASSERT_TRUE(board.InitLevel(0, 0));
    EXPECT_EQ(board.mHeartUI->mExtraHearts, 4);
    EXPECT_FALSE(profile.GetBool("fadelockedhearts", true));
    ASSERT_TRUE(board.InitLevel(0, 0));
    EXPECT_EQ(board.mHeartUI->mExtraHearts, 0);
}

// ClearBoard on a board with no level must still reset the state, camera and countdown, drop
// pending particles, unload the song by its id (5) and hand the heart meter to the object
// manager's queue.
TEST_F(LevelTest, ClearingAnEmptyBoardStillResetsItAndQueuesTheHeartMeter)
{
    // The meter is kept here because ClearBoard sets mHeartUI to null before the queue is checked.
    AppLib::HeartUI* meter = board.mHeartUI = new AppLib::HeartUI(&board);
    board.mCameraPos = { 30, 40 };
    board.mLevelEndCountdown = 2.0f;
    board.mCameraScrolling = false;
    auto* spark = new ProbeParticle();
    board.AddParticle(spark, 12);
    board.mLevelSongId = 5;

    board.ClearBoard();
    EXPECT_EQ(board.GetGameState(), AppLib::BaseGame::STATE_NOT_STARTED);
    EXPECT_EQ(board.mCameraPos.x, 0.0f);
    EXPECT_EQ(board.mCameraPos.y, 0.0f);
    EXPECT_EQ(board.mLevelEndCountdown, 0.0f);
    EXPECT_TRUE(board.mCameraScrolling);
    EXPECT_TRUE(board.mParticleLayers[12].mPending.empty());
    EXPECT_TRUE(AppLib::GameObjectManager::Get()->IsQueued(meter));
    EXPECT_EQ(board.mHeartUI, nullptr);
    EXPECT_EQ(world.music.CallsOf("UnloadMusic"), std::vector<MusicCall>({ { "UnloadMusic", 5, 0.0 } }));
}

// A game mode that clears its board in its own destructor, as the ocean
// and city modes do.
class ClearingMode : public TestBoard {
public:
    using TestBoard::TestBoard;
    // The destructor calls ClearBoard, so the board is cleared while the derived object is still
    // being destroyed.
    ~ClearingMode() override { ClearBoard(); }
};

// Whether the award ball is still pending or already on the board, deleting a mode that clears
// itself must free the ball exactly once.
TEST(LevelClearTest, AModeClearingItsBoardAfterTheWinLeavesTheAwardBallToTheBoard)
{
    LevelWorld world;
    // The fixture's own board goes first, so that each mode made below is the app's only board.
    world.DeleteBoard();
    std::vector<int> deleted;
    for (const bool joined : { false, true }) {
        SCOPED_TRACE(joined ? "on the board" : "waiting to join");
        auto* mode = new ClearingMode(world.app.get());
        world.app->mBoard = mode;
        world.app->mWidgetManager->AddWidget(mode);
        ASSERT_TRUE(mode->InitLevel(0, 0));
        // The real ball is replaced by a probe that logs its id when it is deleted.
        delete mode->mAwardObject;
        auto* ball = new ProbeObject(&deleted);
        const int ballId = ball->mId;
        mode->mAwardObject = ball;
        mode->StartLevelWin(100, 100);
        ASSERT_EQ(mode->mPendingObjects.back(), ball);
        if (joined)
            world.Update();
        // Quitting in the level's end countdown.
        world.DeleteBoard();
        EXPECT_EQ(std::count(deleted.begin(), deleted.end(), ballId), 1);
        deleted.clear();
    }
}

// The whirlpool must be deleted exactly once, by the update after ClearBoard, whether it was on
// the board or never added. Adding it twice must queue it only once.
TEST_F(LevelTest, TheWhirlpoolGoesWithTheBoardOnItOrNot)
{
    std::vector<int> deleted;
    for (const bool added : { false, true }) {
        auto* whirlpool = new ProbeObject(&deleted);
        board.mWhirlpool = whirlpool;
        if (added) {
            board.AddWhirlpoolToBoard();
            board.AddWhirlpoolToBoard();
            EXPECT_EQ(board.mPendingObjects, std::vector<GameObject*> { whirlpool }) << "queued once";
            world.Update();
            EXPECT_EQ(board.FindObject(whirlpool), whirlpool);
        }
        board.ClearBoard();
        EXPECT_EQ(board.mWhirlpool, nullptr);
        world.Update();
        EXPECT_EQ(deleted.size(), 1u);
        deleted.clear();
    }
}

} // namespace
