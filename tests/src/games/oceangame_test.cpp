// The ocean game mode: made by name, its level set-up (caustics, sunbeams,
// the player's entry, the ambience), the award carrier, when it puts up
// the shot prompt, the level's progress and the player sliding to the
// centre.

#include "src/games/oceangame.h"

#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"
#include "ocean_fixture.h"
#include "src/games/shootertutorialgame.h"
#include "src/games/tokyooceangame.h"
#include "src/krelhead.h"
#include "src/legs/krelleg.h"
#include "src/shottutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BaseGame;
using AppLib::GameObject;
using AppLib::OceanGame;

// ---------------------------------------------------------------------------
// Made by name

TEST(OceanRegistryTest, TheOceanModesAreMadeByNameInAnyCaseAndReportTheOceanType)
{
    // A bare world is enough here: the factory only needs the application to build each mode, and
    // the console messages are checked after the loop.
    GameWorld world;
    struct Case {
        const char* name;
        // Each case carries its own type test, because the modes are told apart by their exact
        // dynamic type, not by the reported type, which is "oceangame" for all four.
        bool (*isClass)(BaseGame*);
    };
    const Case cases[] = {
        { "OceanGame", [](BaseGame* g) { return typeid(*g) == typeid(AppLib::OceanGame); } },
        { "OCEANGAME", [](BaseGame* g) { return typeid(*g) == typeid(AppLib::OceanGame); } },
        { "tokyooceangame", [](BaseGame* g) { return typeid(*g) == typeid(AppLib::TokyoOceanGame); } },
        { "ShooterTutorialGame",
            [](BaseGame* g) { return typeid(*g) == typeid(AppLib::ShooterTutorialGame); } },
    };
    for (const Case& c : cases) {
        // The unique_ptr owns the mode it makes, so each pass frees it before the next name is
        // tried.
        const std::unique_ptr<BaseGame> game(AppLib::CreateGameByName(c.name, world.app.get()));
        ASSERT_NE(game, nullptr) << c.name;
        EXPECT_TRUE(c.isClass(game.get())) << c.name;
        EXPECT_EQ(game->GetGameType(), "oceangame") << c.name;
        // mGameType keeps the asked name lowered, so "OCEANGAME" and "OceanGame" both give
        // "oceangame", while "ShooterTutorialGame" gives "shootertutorialgame".
        EXPECT_EQ(game->mGameType, StringToLower(c.name)) << c.name;
        EXPECT_TRUE(game->IsOceanMode()) << c.name;
        EXPECT_TRUE(game->IsUnderwater()) << c.name;
    }
    // No case may log a failed creation, including the names whose letter case differs from the
    // class's.
    for (const std::string& message : world.Messages())
        EXPECT_EQ(message.find("unable to create"), std::string::npos) << message;
}

TEST(OceanRegistryTest, ANameThatIsNoGameModeMakesNothingAndIsReported)
{
    // A near miss, the empty name and a name that is no mode each get a fresh world, so the
    // message list holds exactly the one line for that name.
    for (const char* name : { "OceanGam", "", "LavaHole" }) {
        GameWorld world;
        EXPECT_EQ(AppLib::CreateGameByName(name, world.app.get()), nullptr) << name;
        EXPECT_EQ(world.Messages(),
            std::vector<std::string>(
                { std::string("unable to create class instance of game '") + name + "'" }));
    }
}

// ---------------------------------------------------------------------------
// Level set-up

TEST_F(OceanTest, TheLevelReadsItsCausticsAndSunbeamsAndLeavesOutPicturesThatDoNotLoad)
{
    // The default content lists the far band, the creature layer and the caustics layer, in that
    // order, with three caustic names and two sunbeam names.
    ASSERT_TRUE(game.InitLevel(0, 0));
    // The caustics layer is the third entry (index 2), moved on by its start layer 1, which gives
    // 3.
    EXPECT_EQ(game.mCausticsLayer, 3) << "the third layer, start layer 1";
    // "missing" names no picture, so two of the three caustic names load; in the same way "nobeam"
    // leaves one sunbeam.
    EXPECT_EQ(game.mCausticImages.size(), 2u);
    EXPECT_EQ(game.mSunbeamImages.size(), 1u);
    // The level gives no frequency or drift floor, so these are the values the set-up falls back
    // to.
    EXPECT_FLOAT_EQ(game.mCaustics.mFrequency, 0.2f);
    EXPECT_FLOAT_EQ(game.mCaustics.mYDriftMin, -0.01f);
    EXPECT_EQ(game.mCaustics.mStartLayer, 1);
    EXPECT_EQ(game.GetGameState(), BaseGame::STATE_PLAYING);

    // Set up again on the same board, the level has its pictures once.
    ASSERT_TRUE(game.InitLevel(0, 0));
    // A second InitLevel on the same board must not add a second copy of each list, so the counts
    // stay 2 and 1.
    EXPECT_EQ(game.mCausticImages.size(), 2u);
    EXPECT_EQ(game.mSunbeamImages.size(), 1u);
}

TEST_F(OceanTest, TheSetUpSettlesTheWaterWith400WorldStepsAfterAStillOne)
{
    ASSERT_TRUE(game.InitLevel(0, 0));
    // TestOceanGame logs every speed passed to UpdateParallax, so the log shows how the set-up
    // steps the world.
    const std::vector<float>& speeds = game.parallaxSpeeds;
    ASSERT_GE(speeds.size(), 401u);
    // The first logged step is still (speed 0); the next 400 steps all use the level's own
    // parallax speed.
    EXPECT_EQ(speeds[0], 0.0f);
    EXPECT_EQ(std::count(speeds.begin() + 1, speeds.begin() + 401, game.mParallaxSpeed), 400);
}

TEST(OceanSetUpTest, WithoutALayerTaggedCausticsTheCausticsLayerStaysAt0)
{
    OceanWorld world(OceanContent(
        "waves=\"2\"", "    <layer tag=\"parallax\" name=\"far\" images=\"rock\" scrollscale=\"0.25\" />\n"));
    // 7 is set first, so the test shows that the set-up resets the layer to 0 rather than keeping
    // an earlier value.
    world.game->mCausticsLayer = 7;
    ASSERT_TRUE(world.game->InitLevel(0, 0));
    EXPECT_EQ(world.game->mCausticsLayer, 0);
    EXPECT_TRUE(world.game->mCausticImages.empty());
    EXPECT_TRUE(world.game->mSunbeamImages.empty());
}

TEST_F(OceanTest, ClearingTheBoardReleasesTheWaterPictures)
{
    ASSERT_TRUE(game.InitLevel(0, 0));
    // ClearBoard empties both picture lists that InitLevel filled.
    game.ClearBoard();
    EXPECT_TRUE(game.mCausticImages.empty());
    EXPECT_TRUE(game.mSunbeamImages.empty());
}

TEST_F(OceanTest, StartingPlayPlaysTheAmbienceOnceWithoutLooping)
{
    ASSERT_TRUE(game.InitLevel(0, 0));
    // Set-up starts play, so exactly one ambience call is expected after InitLevel.
    ASSERT_EQ(world.PlayedCount(OceanWorld::kAmbienceSoundId), 1);
    for (const SoundCall& call : world.Sounds()) {
        // Other sounds may play too; only the ambience calls are checked.
        if (call.id != OceanWorld::kAmbienceSoundId)
            continue;
        EXPECT_FLOAT_EQ(call.volume, 1.0f);
        EXPECT_FALSE(call.loop);
        EXPECT_TRUE(call.autoRelease);
        EXPECT_FALSE(call.force);
    }
}

TEST_F(OceanTest, ThePlayerStartsOffScreenOnTheSideTheLevelComesFromWithItsAttackOff)
{
    struct Case {
        float speedScale;
        float x;
    };
    // On the 1024 wide screen, -102.4 is a tenth of the width left of the screen and 1126.4 a
    // tenth past its right edge; a scale of 0 counts as coming from the right, the same as -1.
    for (const Case c : { Case { 1.0f, -102.4f }, Case { 0.0f, 1126.4f }, Case { -1.0f, 1126.4f } }) {
        game.mSpeedScale = c.speedScale;
        game.CreatePlayer();
        ASSERT_NE(game.mPlayer, nullptr);
        EXPECT_FLOAT_EQ(game.mPlayer->GetPos().x, c.x) << c.speedScale;
        // 384 is half of the 768 high screen.
        EXPECT_FLOAT_EQ(game.mPlayer->GetPos().y, 384.0f) << c.speedScale;
        // Attack stays off until the player has slid to the centre, as the last test of this file
        // shows.
        EXPECT_FALSE(game.mPlayer->AsPlayerObject()->mAttackEnabled) << c.speedScale;
    }
}

TEST(OceanSetUpTest, ALevelThatComesFromTheRightSetsThePlayerRightOfTheScreen)
{
    // speedscale="-1" in the sublevel's attributes reaches the same placement as setting
    // mSpeedScale directly.
    OceanWorld world(OceanContent("waves=\"2\" speedscale=\"-1\"", OceanElements()));
    ASSERT_TRUE(world.game->InitLevel(0, 0));
    ASSERT_NE(world.game->mPlayer, nullptr);
    EXPECT_GT(world.game->mPlayer->GetPos().x, 1024.0f);
}

TEST(OceanSetUpTest, AnInvalidSublevelFailsWithoutAPrompt)
{
    OceanWorld world;
    // A shooter among the choices would bring up the prompt, so a null prompt here shows that the
    // failed set-up stops before making it.
    world.game->choices = std::vector<std::string> { "shootersub" };
    // The level has one sublevel, so index 5 is out of range and InitLevel reports failure.
    EXPECT_FALSE(world.game->InitLevel(0, 5));
    EXPECT_EQ(world.game->mShotTutorial, nullptr);
}

// ---------------------------------------------------------------------------
// The award carrier

struct CarrierCase {
    // award is the level's award name, unlocked is whether the profile already has it, and carrier
    // is the class expected to be spawned.
    const char* award;
    bool unlocked;
    const char* carrier;
};

TEST_F(OceanTest, TheCarrierBringsShellsForShellsOrAnAwardAlreadyUnlockedAndTheDnaOtherwise)
{
    // Only "shells", or an award already unlocked, gives the shell carrier; a locked award or an
    // empty award name gives "DNAsub".
    const CarrierCase cases[] = {
        { "shells", false, "shellsub" },
        { "puffer", false, "DNAsub" },
        { "puffer", true, "shellsub" },
        { "", false, "DNAsub" },
    };
    // The profile's wave is set to the last wave so that a carrier may come; the next test covers
    // the cases that block it.
    game.mLastWaveNum = 4;
    world.Profile().SetWaveNum(4);
    for (const CarrierCase& c : cases) {
        game.mAwardName = c.award;
        game.mAwardUnlocked = c.unlocked;
        EXPECT_EQ(game.GetAwardCarrierClass(), c.carrier) << c.award << c.unlocked;
        // The spawn log is cleared on each pass, so it holds only this case's single request, made
        // with addToBoard true.
        game.spawned.clear();
        game.SpawnAwardSub();
        EXPECT_EQ(game.spawned, (std::vector<std::pair<std::string, bool>> { { c.carrier, true } }))
            << c.award << c.unlocked;
    }
}

TEST_F(OceanTest, NoCarrierComesBeforeTheLastWaveWithoutOneOrWhileALargeObjectLives)
{
    game.mAwardName = "shells";
    game.mLastWaveNum = 4;
    // Wave 3 of 4 is too early.
    world.Profile().SetWaveNum(3);
    game.SpawnAwardSub();
    EXPECT_TRUE(game.spawned.empty()) << "an earlier wave";

    // A last wave number of 0 means the level has no last wave, so no wave can reach it.
    game.mLastWaveNum = 0;
    world.Profile().SetWaveNum(4);
    game.SpawnAwardSub();
    EXPECT_TRUE(game.spawned.empty()) << "a level without a last wave";

    game.mLastWaveNum = 4;
    // The probe is put on the board, and its large flag is what holds the carrier back.
    auto* large = new ProbeObject();
    large->mFlags |= GameObject::FLAG_LARGE;
    game.AddObject(large, true);
    game.SpawnAwardSub();
    EXPECT_TRUE(game.spawned.empty()) << "a large object lives";

    // Marking the object dead, without removing it, is enough to let the carrier come.
    large->mDead = true;
    game.SpawnAwardSub();
    EXPECT_EQ(game.spawned.size(), 1u) << "a dead large object does not count";
}

TEST(OceanSetUpTest, ACarrierClassTheFactoryDoesNotKnowIsPreloadedQuietly)
{
    // ShellSub is registered with no maker for the rest of this scope, so the factory cannot make
    // it.
    const ScopedObjectClass noCarrier("ShellSub", nullptr);
    OceanWorld world(OceanContent("waves=\"2\"", OceanElements("shells")));
    ASSERT_LT(AppLib::GetObjectFactory().GetObjectClassIndex("shellsub"), 0)
        << "this test wants the carrier unknown";
    ASSERT_TRUE(world.game->InitLevel(0, 0));
    // The carrier class is preloaded at set-up, and this must log nothing even though the class
    // cannot be made.
    for (const std::string& message : world.Messages())
        EXPECT_EQ(message.find("shellsub"), std::string::npos) << message;
}

// ---------------------------------------------------------------------------
// The shot prompt's making

TEST_F(OceanTest, AShootingEnemyAmongTheChoicesPutsUpTheBoardSizedPrompt)
{
    // "ShooterSub" in mixed case is enough to want the prompt.
    game.choices = std::vector<std::string> { "sub", "ShooterSub" };
    ASSERT_TRUE(game.InitLevel(0, 0));
    ASSERT_NE(game.mShotTutorial, nullptr);
    AppLib::ShotTutorial& prompt = *game.mShotTutorial;
    EXPECT_EQ(prompt.mGame, &game);
    EXPECT_EQ(prompt.mX, 0);
    EXPECT_EQ(prompt.mY, 0);
    // The prompt covers the whole board from its origin.
    EXPECT_EQ(prompt.mWidth, game.mWidth);
    EXPECT_EQ(prompt.mHeight, game.mHeight);
    EXPECT_TRUE(world.app->mWidgetManager->HasWidget(&prompt));
    EXPECT_FALSE(game.HasWidget(&prompt)) << "beside the board, not in it";
}

TEST_F(OceanTest, APlayerWhoCompletedThePromptTwiceGetsNoneAndOnceGetsTheReminder)
{
    game.choices = std::vector<std::string> { "shootersub" };
    // The profile's "shottutorial" count is how many times the player has finished the prompt.
    world.Profile().SetInt("shottutorial", 2);
    ASSERT_TRUE(game.InitLevel(0, 0));
    EXPECT_EQ(game.mShotTutorial, nullptr);

    world.Profile().SetInt("shottutorial", 1);
    // The same game is set up again with the count lowered, and the second InitLevel makes a
    // prompt in its reminder state.
    ASSERT_TRUE(game.InitLevel(0, 0));
    ASSERT_NE(game.mShotTutorial, nullptr);
    EXPECT_EQ(game.mShotTutorial->mState, AppLib::ShotTutorial::STATE_REMINDER);
}

TEST_F(OceanTest, ALevelWithoutShootersHasNoPrompt)
{
    // Neither choice names a shooter and there is no boss, so no prompt is made.
    game.choices = std::vector<std::string> { "sub", "heavysub" };
    ASSERT_TRUE(game.InitLevel(0, 0));
    EXPECT_EQ(game.mShotTutorial, nullptr);
}

// A limb of the kind for the head's ring, owned by the head.
void GiveLimb(GameObject* player, const std::string& kind)
{
    // The limb list belongs to the Krelhead, so a player of another type fails here; since this is
    // an ASSERT in a void function, it returns without adding anything.
    auto* head = dynamic_cast<AppLib::Krelhead*>(player);
    ASSERT_NE(head, nullptr);
    auto* limb = new AppLib::Krelleg();
    limb->mClassName = kind;
    // The limb is made the head's child, which owns it, and is also listed in mLimbs.
    head->AddChild(limb);
    head->mLimbs.push_back(limb);
}

TEST_F(OceanTest, ThePromptIsWantedForShootersAndShootingBossesUnlessTheHeadStopsShots)
{
    struct Case {
        std::vector<std::string> choices;
        const char* boss;
        const char* limb;
        bool wanted;
    };
    // Shooter choices match in any letter case. pillbugboss and robokrelboss count as shooting
    // bosses, but subboss does not. A turtle limb, plain or snapping, turns the prompt off even
    // for a shooting boss; a tentacle does not.
    const Case cases[] = {
        { { "shootersub" }, nullptr, nullptr, true },
        { { "sub", "DoubleShooterSub" }, nullptr, nullptr, true },
        { { "shooterminiboss" }, nullptr, nullptr, true },
        { { "sub" }, "pillbugboss", nullptr, true },
        { { "sub" }, "robokrelboss", nullptr, true },
        { { "sub" }, "subboss", nullptr, false },
        { {}, nullptr, nullptr, false },
        { { "shootersub" }, nullptr, "tentacle", true },
        { { "shootersub" }, nullptr, "turtleleg", false },
        { { "sub" }, "pillbugboss", "snappingturtleleg", false },
    };
    for (const Case& c : cases) {
        game.CreatePlayer();
        game.choices = c.choices;
        // The boss lives on the stack, so mBosses is cleared at the end of each pass, before the
        // boss goes out of scope.
        ProbeObject boss;
        boss.mClassName = c.boss ? c.boss : "";
        // A null entry leads the boss list, so the check has to skip empty slots.
        game.mBosses = { nullptr };
        if (c.boss)
            game.mBosses.push_back(&boss);
        if (c.limb)
            GiveLimb(game.mPlayer, c.limb);
        EXPECT_EQ(game.WantsShotTutorial(), c.wanted) << (c.boss ? c.boss : "") << (c.limb ? c.limb : "");
        game.mBosses.clear();
    }
}

TEST_F(OceanTest, APlayerThatIsNoHeadGetsNoPrompt)
{
    game.choices = std::vector<std::string> { "shootersub" };
    // With no player the check is false.
    game.mPlayer = nullptr;
    EXPECT_FALSE(game.WantsShotTutorial());
    // TestPlayer is not a Krelhead, so no prompt is wanted even with a shooter among the choices.
    auto* player = new TestPlayer();
    game.AddObject(player, true);
    game.mPlayer = player;
    EXPECT_FALSE(game.WantsShotTutorial());
}

TEST(OceanPromptLifeTest, ThePromptLeavesTheWidgetsWhenDismissedOrWithItsGame)
{
    // One pass dismisses the prompt and the other deletes the board under it; both must take the
    // prompt out of the widget manager.
    for (const bool dismiss : { true, false }) {
        OceanWorld world;
        world.game->choices = std::vector<std::string> { "shootersub" };
        ASSERT_TRUE(world.game->InitLevel(0, 0));
        AppLib::ShotTutorial* prompt = world.game->mShotTutorial;
        ASSERT_NE(prompt, nullptr);
        if (dismiss) {
            world.game->DismissTutorial(prompt);
            EXPECT_EQ(world.game->mShotTutorial, nullptr);
            // Dismissing when there is no prompt must do nothing.
            world.game->DismissTutorial(nullptr);
        } else {
            // There is no dismissal on this path, so deleting the board alone must take the prompt
            // down.
            world.DeleteBoard();
        }
        EXPECT_FALSE(world.app->mWidgetManager->HasWidget(prompt)) << dismiss;
        // The deferred deletion frees it; the sanitizer sees a leak or a
        // second deletion.
        world.app->DoDeferredDeletes();
    }
}

// ---------------------------------------------------------------------------
// Progress

TEST_F(OceanTest, TheProgressCountsTheWavesDoneAndTheShareOfTheCurrentWaveSpawned)
{
    struct Case {
        int first;
        int last;
        int wave;
        int total;
        int toSpawn;
        float progress;
    };
    // Worked case: waves 1 to 4, on wave 1 with 5 of 10 left to spawn, is half of one wave out of
    // four, 0.5 / 4 = 0.125. On wave 2 with none spawned, one wave is done, 1 / 4 = 0.25. A wave
    // past the last caps the progress at 1. A zero total, no last wave, or a first wave after the
    // last each give 0.
    const Case cases[] = {
        { 1, 4, 1, 10, 5, 0.125f },
        { 1, 4, 4, 10, 0, 1.0f },
        { 1, 4, 2, 10, 10, 0.25f },
        { 1, 4, 0, 10, 10, 0.0f },
        { 1, 4, 6, 10, 0, 1.0f },
        { 3, 4, 3, 0, 0, 0.0f },
        { 1, 0, 1, 10, 5, 0.0f },
        { 5, 4, 5, 10, 5, 0.0f },
    };
    for (const Case& c : cases) {
        game.mFirstWaveNum = c.first;
        game.mLastWaveNum = c.last;
        world.Profile().SetWaveNum(c.wave);
        game.mWaveTotal = c.total;
        game.mSubsToSpawn = c.toSpawn;
        const float progress = game.GetLevelProgress();
        // The case with a zero total must not divide by zero into NaN.
        EXPECT_FALSE(std::isnan(progress));
        EXPECT_FLOAT_EQ(progress, c.progress) << c.first << ".." << c.last << " wave " << c.wave;
    }
}

// ---------------------------------------------------------------------------
// The player sliding to the centre

TEST_F(OceanTest, ThePlayerSlidesToExactlyTheCentreAndOnlyThenAttacksAndBringsTheWhirlpool)
{
    struct Case {
        float start;
        int arrival;
    };
    // Both starts lie 614.4 from the centre at 512, yet the left start arrives one call later than
    // the right.
    for (const Case c : { Case { -102.4f, 201 }, Case { 1126.4f, 200 } }) {
        game.CreatePlayer();
        game.mPlayer->SetPosXY(c.start, 384.0f);
        auto* whirlpool = new ProbeObject();
        game.mWhirlpool = whirlpool;
        // arrived holds the first call on which the player stands exactly at 512; the loop ends
        // once it is set, or after 300 calls.
        int arrived = 0;
        for (int call = 1; call <= 300 && arrived == 0; ++call) {
            game.UpdateGameMode();
            if (game.mPlayer->GetPos().x == 512.0f)
                arrived = call;
            const bool there = arrived != 0;
            // Attack is off on every call before arrival and turns on with the arrival call
            // itself.
            ASSERT_EQ(game.mPlayer->AsPlayerObject()->mAttackEnabled, there) << c.start << " call " << call;
            // The whirlpool joins the board on the same call that the player arrives, not earlier.
            ASSERT_EQ(whirlpool->mBoard == &game, there) << c.start << " call " << call;
        }
        EXPECT_EQ(arrived, c.arrival) << c.start;
        EXPECT_FLOAT_EQ(game.mPlayer->GetPos().y, 384.0f);
        // One more call after arrival must not move the player off the centre.
        game.UpdateGameMode();
        EXPECT_EQ(game.mPlayer->GetPos().x, 512.0f) << "it stays";
        // The game put the whirlpool on the board, so it is taken off before being freed here, and
        // the pointer is cleared for the next pass.
        game.RemoveObject(whirlpool);
        delete whirlpool;
        game.mWhirlpool = nullptr;
    }
}

} // namespace
