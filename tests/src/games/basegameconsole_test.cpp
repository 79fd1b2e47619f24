// The playing field's console commands, read from the console's lines and
// the board and profile they change; the create-enemies switch; and the
// re-reading of parameters after an edit.

#include "src/games/basegame.h"

#include "appframework/textutil.h"
#include "src/gameapp.h"
#include "src/iteminfo.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

// The words of a command line, split at single blanks.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    SplitString(line, words, " ");
    return words;
}

// A player head that answers the words it knows with text and notes the
// buddies it is given.
class TalkingPlayer : public TestPlayer {
public:
    std::string DoCommand(const std::string& command) override
    {
        asked.push_back(command);
        return command == "wave" ? "hello" : "";
    }
    void AddBuddyByName(std::string className) override { buddies.push_back(className); }

    std::vector<std::string> asked;
    std::vector<std::string> buddies;
};

// Notes the hits an object tells it of.
class HitListener : public AppLib::GameObjectListener {
public:
    struct Hit {
        GameObject* object;
        int damage;
        GameObject* attacker;
    };
    virtual ~HitListener() = default;
    void ObjectHit(GameObject* object, int damage, GameObject* attacker) override
    {
        hits.push_back({ object, damage, attacker });
    }
    std::vector<Hit> hits;
};

class BoardConsoleTest : public BoardTest {
protected:
    // The command's result; the lines it printed go to printed.
    bool Run(const std::string& line)
    {
        // The console's line count is taken before the command runs, so that printed holds only
        // the lines this command added and not those of earlier commands or of the board's setup;
        // the count is cast to a signed offset for the iterator arithmetic.
        const size_t before = world.console->mOutputLines.size();
        const bool handled = board.HandleCommand(Words(line));
        const std::vector<std::string> lines = world.ConsoleLines();
        printed.assign(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
        return handled;
    }
    // The board's player pointer is set before the object joins the board; the tests that need a
    // head, such as the addbuddy, damage and unknown-word cases, call this first.
    TalkingPlayer* AddPlayer()
    {
        auto* player = new TalkingPlayer();
        board.mPlayer = player;
        board.AddObject(player, true);
        return player;
    }
    // The class name doubles as the parameter group read by ParmsChanged and as the name counted
    // by "list objects"; the position 40,60 is where the damage test expects its hit to land.
    ProbeObject* AddProbe(const std::string& group)
    {
        auto* object = new ProbeObject();
        object->mClassName = group;
        object->SetPosXY(40.0f, 60.0f);
        board.AddObject(object, true);
        return object;
    }

    // The parameter as the tuning screen leaves it after an edit.
    void Edit(const std::string& group, const std::string& name, int value)
    {
        // The parameter is read through GetIntParm first, with the new value as its default, and
        // only then is the stored value overwritten through FindParm; this leaves the value in the
        // store as an edit would, before the board is told.
        int stored = value;
        world.Parms().GetIntParm(group, name, &stored);
        world.Parms().FindParm(group, name)->mIntValue = value;
    }

    std::vector<std::string> printed;
};

// With no class named, spawn prints its usage line, a heading, each factory class indented by two
// blanks in the factory's order, and a closing blank line.
TEST_F(BoardConsoleTest, SpawnAloneListsEveryClassOfTheFactory)
{
    EXPECT_TRUE(Run("spawn"));
    std::vector<std::string> expected
        = { "spawn <object> [at <mouse|x,y>]   - spawns an instance of some game object",
              "possible objects:" };
    const AppLib::ObjectFactory& factory = AppLib::GetObjectFactory();
    for (int i = 0; i < factory.GetCount(); ++i)
        expected.push_back("  " + factory.GetObjectClassName(i));
    expected.push_back(" ");
    EXPECT_EQ(printed, expected);
    EXPECT_NE(std::find(printed.begin(), printed.end(), "  TestBoss"), printed.end());
}

TEST_F(BoardConsoleTest, SpawningAClassThatDoesNotExistSaysSo)
{
    // The unknown class is still handled: the last printed line names it, and nothing joins the
    // board.
    EXPECT_TRUE(Run("spawn NoSuch at 100,200"));
    // After the factory's own word on the class.
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), "Unable to spawn 'NoSuch'");
    EXPECT_TRUE(board.mObjects.empty());
}

TEST_F(BoardConsoleTest, TheEnemyTypeRingPlacesEachSmallMakeableTypeRoundTheView)
{
    // Unmakeable, large and small, in that order: the unmakeable type keeps
    // its place on the circle empty, the large one takes none.
    world.AddEnemyType("NoSuchEnemy");
    world.AddEnemyType("TestBoss", 10, GameObject::FLAG_LARGE);
    world.AddEnemyType("TestBoss");
    board.mCameraPos = { 812, 384 };
    // Traced with the expected numbers: the circle has radius 844.8 around the camera point
    // 812,384, and at 120 degrees cos is -0.5 and sin about 0.866, so the object waits at about
    // 389.6, -347.6, with y going up as the sine grows.
    EXPECT_TRUE(Run("spawn *"));

    // It waits to join at the end of the next pass.
    EXPECT_TRUE(board.mObjects.empty());
    ASSERT_EQ(board.mPendingObjects.size(), 1u);
    const Vec2 at = board.mPendingObjects[0]->GetPos();
    const float angle = 2.0f * static_cast<float>(M_PI) / 3.0f;
    EXPECT_NEAR(at.x, 300.0f + 512.0f + 844.8f * std::cos(angle), 0.01f);
    EXPECT_NEAR(at.y, 384.0f - 844.8f * std::sin(angle), 0.01f);
}

TEST_F(BoardConsoleTest, SpawnPlacesTheNewObjectAtAPositionOfTwoIntegers)
{
    // Each case spawns one TestBoss, but only a position given as two integers moves it to
    // 100,200; a missing, single or non-numeric position leaves it elsewhere.
    const struct {
        const char* line;
        bool moved;
    } cases[] = {
        { "spawn TestBoss at 100,200", true },
        { "spawn TestBoss at", false },
        { "spawn TestBoss at 100", false },
        { "spawn TestBoss at x,y", false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        // Counting before each run checks that exactly one object is added per line, even when the
        // position is rejected.
        const size_t before = board.mObjects.size();
        EXPECT_TRUE(Run(test.line));
        ASSERT_EQ(board.mObjects.size(), before + 1);
        const Vec2 at = board.mObjects.back()->GetPos();
        EXPECT_EQ(at.x == 100.0f && at.y == 200.0f, test.moved);
    }
}

TEST_F(BoardConsoleTest, StatusPrintsTheWaveState)
{
    world.Profile().SetWaveNum(4);
    board.mLastWaveNum = 6;
    board.mSubsToSpawn = 3;
    board.mActiveWaveMemberCount = 2;
    board.mActiveLevelMemberCount = 1;
    board.mSubAllowanceRemaining = 5;
    board.mInBetweenWavesCountdown = 1.25f;
    board.mSubCountdown = 0.5f;
    board.mSpawnLimitReachedCountdown = 2.0f;
    // Floats print with two decimals, so 0.5 shows as 0.50; the expected IsOnLastWave line is
    // built from the board itself, so the test does not depend on that rule, and the subs
    // remaining in the wave show the same 3 as mSubsToSpawn.
    EXPECT_TRUE(Run("status"));
    EXPECT_EQ(printed,
        (std::vector<std::string> { "   underwater = FALSE", "   mLastWaveNum = 6", "   GetWaveNum() = 4",
            std::string("   IsOnLastWave() = ") + (board.IsOnLastWave() ? "TRUE" : "FALSE"),
            "   GetSubsRemainingInWave() = 3", "   mActiveWaveMemberCount = 2",
            "   mActiveLevelMemberCount = 1", "   mSubAllowanceRemaining = 5", "   mSubsToSpawn = 3",
            "   mInBetweenWavesCountdown = 1.25", "   mSubCountdown = 0.50",
            "   mSpawnLimitReachedCountdown = 2.00", " " }));
}

TEST_F(BoardConsoleTest, QueueAppendsAKnownClassInLowerCase)
{
    // Only a known enemy type is queued, and in lower case: "TESTBoss" becomes "testboss", while
    // an unknown name and a missing name are handled but add nothing.
    world.AddEnemyType("TestBoss");
    for (const char* line : { "queue TESTBoss", "queue NoSuch", "queue" })
        EXPECT_TRUE(Run(line)) << line;
    EXPECT_EQ(board.mQueuedSpawns, (std::vector<std::string> { "testboss" }));
}

TEST_F(BoardConsoleTest, SetWaveSetsTheWaveNumber)
{
    EXPECT_TRUE(Run("setwave 9"));
    EXPECT_EQ(world.Profile().GetWaveNum(), 9);
    // Without a number setwave is handled and the wave stays at 9.
    EXPECT_TRUE(Run("setwave"));
    EXPECT_EQ(world.Profile().GetWaveNum(), 9);
}

TEST_F(BoardConsoleTest, TheCameraIsShownAndPlacedByAPositionOfTwoIntegers)
{
    board.mCameraPos = { 512.7f, 384.2f };
    // The camera position is shown truncated to integers: 512.7 and 384.2 print as 512,384.
    EXPECT_TRUE(Run("camera"));
    EXPECT_EQ(printed, (std::vector<std::string> { " camera pos 512,384" }));

    const struct {
        const char* line;
        Vec2 camera;
    } cases[] = {
        { "camera 10,20", { 10, 20 } },
        // Not two integers: nothing changes.
        { "camera 30", { 10, 20 } },
        { "camera 30,", { 10, 20 } },
        { "camera x,y", { 10, 20 } },
        { "camera ,5", { 10, 20 } },
        { "camera -40,7px", { -40, 7 } },
        { "camera 99999999999,5", { 2147483647.0f, 5 } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        EXPECT_TRUE(Run(test.line));
        EXPECT_TRUE(printed.empty());
        EXPECT_EQ(board.mCameraPos.x, test.camera.x);
        EXPECT_EQ(board.mCameraPos.y, test.camera.y);
        EXPECT_EQ(board.mCameraTarget.x, test.camera.x);
        EXPECT_EQ(board.mCameraTarget.y, test.camera.y);
    }
    // The huge x of the last case is reset so that the second display has a plain value to print.
    board.mCameraPos = { 10, 20 };
    EXPECT_TRUE(Run("camera"));
    EXPECT_EQ(printed, (std::vector<std::string> { " camera pos 10,20" }));
}

TEST_F(BoardConsoleTest, DamageHitsTheObjectWithoutAnAttackerOncePerCooldown)
{
    ProbeObject* object = AddProbe("probe");
    HitListener listener;
    object->mListeners.push_back(&listener);
    const std::string id = std::to_string(object->mId);

    // The id is the object's mId in decimal; the hit carries no attacker and lands at the object's
    // own position, 40,60.
    EXPECT_TRUE(Run("damage " + id + " 30"));
    ASSERT_EQ(listener.hits.size(), 1u);
    EXPECT_EQ(listener.hits[0].damage, 30);
    EXPECT_EQ(listener.hits[0].attacker, nullptr);
    EXPECT_EQ(object->hits.at(0).x, 40.0f);
    EXPECT_EQ(object->hits.at(0).y, 60.0f);
    // Within the 0.17 s the object turns a second hit down.
    EXPECT_TRUE(Run("damage " + id + " 30"));
    EXPECT_EQ(listener.hits.size(), 1u);
    // Eighteen updates of 0.01 s outlast the 0.17 s cooldown, so the next hit is accepted.
    for (int i = 0; i < 18; ++i)
        object->Update();
    // Without an amount the hit does no damage.
    EXPECT_TRUE(Run("damage " + id));
    ASSERT_EQ(listener.hits.size(), 2u);
    EXPECT_EQ(listener.hits[1].damage, 0);

    // An id of no object, or none at all: handled, nothing happens.
    EXPECT_TRUE(Run("damage 12"));
    EXPECT_TRUE(Run("damage"));
    EXPECT_EQ(listener.hits.size(), 2u);
    EXPECT_TRUE(printed.empty());
    // The listener lives on this function's stack, so it is taken off the object before the object
    // outlives it.
    object->RemoveListener(&listener);
}

TEST_F(BoardConsoleTest, AnEnemyRefusesAHitWithoutAttackerWhileTheHeadIsOnTheBoard)
{
    AddPlayer();
    auto* enemy = new TestEnemy();
    enemy->SetHitPoints(50);
    board.AddObject(enemy, true);
    HitListener listener;
    enemy->mListeners.push_back(&listener);
    // With a head on the board the enemy turns down the attacker-less hit: no listener call and
    // its 50 hit points stay.
    EXPECT_TRUE(Run("damage " + std::to_string(enemy->mId) + " 30"));
    EXPECT_TRUE(listener.hits.empty());
    EXPECT_EQ(enemy->GetHitPoints(), 50);
    enemy->RemoveListener(&listener);
}

TEST_F(BoardConsoleTest, TheWaveKindsAreQueued)
{
    // Each wave kind only sets its queued flag and prints nothing.
    EXPECT_TRUE(Run("doublewave"));
    EXPECT_TRUE(board.mDoubleWaveQueued);
    EXPECT_TRUE(Run("nuclearwave"));
    EXPECT_TRUE(board.mNuclearWaveQueued);
    EXPECT_TRUE(Run("hugewave"));
    EXPECT_TRUE(board.mHugeWaveQueued);
    EXPECT_TRUE(printed.empty());
}

TEST_F(BoardConsoleTest, ContinuesAndMoneyAreSetAndShown)
{
    world.Profile().SetContinues(3);
    const struct {
        const char* line;
        std::vector<std::string> printed;
        int continues;
        int money;
    } cases[] = {
        { "continues", { "continues set to 3" }, 3, 0 },
        { "continues 5", { "continues set to 5" }, 5, 0 },
        { "continues x", { "continues set to 0" }, 0, 0 },
        { "money 250", { "money set to 250" }, 0, 250 },
        { "money", {}, 0, 250 },
        { "money 12abc", { "money set to 12" }, 0, 12 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        EXPECT_TRUE(Run(test.line));
        EXPECT_EQ(printed, test.printed);
        EXPECT_EQ(world.Profile().GetContinues(), test.continues);
        EXPECT_EQ(world.Profile().GetMoney(), test.money);
    }
}

TEST_F(BoardConsoleTest, LimbsAreUnlockedByNameOrAllOfTheApplicationsLimbTypes)
{
    world.app->mLegTypeOrder = { "tentacle", "snakeleg", "clawleg" };
    // A named limb is unlocked in lower case, so "FinLeg" unlocks "finleg"; "all" unlocks each
    // type in the application's leg order and leaves earlier unlocks in place; a missing name is
    // handled silently.
    EXPECT_TRUE(Run("unlockleg FinLeg"));
    EXPECT_TRUE(world.Profile().IsItemUnlocked("finleg"));
    EXPECT_FALSE(world.Profile().IsItemUnlocked("clawleg"));
    EXPECT_TRUE(Run("unlockleg all"));
    for (const char* limb : { "tentacle", "snakeleg", "clawleg", "finleg" })
        EXPECT_TRUE(world.Profile().IsItemUnlocked(limb)) << limb;
    EXPECT_TRUE(Run("unlockleg"));
    EXPECT_TRUE(printed.empty());
}

TEST_F(BoardConsoleTest, ABuddyGoesToAPlayerHeadOnly)
{
    AppLib::ItemInfo buddy;
    buddy.mType = AppLib::ItemInfo::TYPE_BUDDY;
    buddy.mName = "BuddyBird";
    AppLib::ItemInfo limb;
    limb.mName = "ClawLeg";
    // Only the item of buddy type can be added; the limb is listed among the legs to show that
    // other item lists are not searched.
    world.app->mItems = { buddy };
    world.app->mLegs = { limb };

    // Without a head nothing happens.
    EXPECT_TRUE(Run("addbuddy BuddyBird"));
    EXPECT_FALSE(world.Profile().IsBuddyOwned("BuddyBird"));

    TalkingPlayer* player = AddPlayer();
    // A limb's name, an unknown name and a missing name are all handled but neither owned nor
    // passed to the head; only BuddyBird reaches the head, once.
    for (const char* line : { "addbuddy ClawLeg", "addbuddy NoSuch", "addbuddy", "addbuddy BuddyBird" })
        EXPECT_TRUE(Run(line)) << line;
    EXPECT_TRUE(world.Profile().IsBuddyOwned("BuddyBird"));
    EXPECT_FALSE(world.Profile().IsBuddyOwned("ClawLeg"));
    EXPECT_EQ(player->buddies, (std::vector<std::string> { "BuddyBird" }));
}

TEST_F(BoardConsoleTest, OnlyListObjectsIsHandledAndCountsEachGroup)
{
    // Only the exact words "list objects" are handled; on an empty board nothing is printed.
    EXPECT_FALSE(Run("list"));
    EXPECT_FALSE(Run("list things"));
    EXPECT_TRUE(Run("list objects"));
    EXPECT_TRUE(printed.empty());

    AddProbe("shark");
    AddProbe("boat");
    AddProbe("shark");
    EXPECT_TRUE(Run("list objects"));
    // Objects are counted per class name and printed in name order, boat before shark, though a
    // shark was added first; each line ends in a newline.
    EXPECT_EQ(printed, (std::vector<std::string> { "  boat = 1\n", "  shark = 2\n" }));
}

TEST_F(BoardConsoleTest, AnUnknownWordIsHandledWhenTheHeadAnswersIt)
{
    // Without a head an unknown word, and an empty line, is not handled.
    EXPECT_FALSE(Run("wave"));
    EXPECT_FALSE(Run(""));
    TalkingPlayer* player = AddPlayer();
    // Only the first word goes to the head, and the command counts as handled only when the head
    // answers with text.
    EXPECT_TRUE(Run("wave at me"));
    EXPECT_FALSE(Run("shrug"));
    // Compared exactly: a command in capitals is a word for the head.
    EXPECT_FALSE(Run("SPAWN"));
    EXPECT_EQ(player->asked, (std::vector<std::string> { "wave", "shrug", "SPAWN" }));
    EXPECT_TRUE(printed.empty());
}

TEST_F(BoardConsoleTest, TheHelpListsTheCommands)
{
    board.PrintHelp();
    const std::vector<std::string> lines = world.ConsoleLines();
    // The help ends with its twelve lines, taken from the end of the console; their blanks and
    // wording differ from the spawn usage line printed by "spawn", so they are compared exactly.
    const std::vector<std::string> help(lines.end() - 12, lines.end());
    EXPECT_EQ(help,
        (std::vector<std::string> {
            "spawn <object> [at <mouse|x,y>] - spawns an instance of some game object",
            "camera [x,y] - returns camera pos or sets new one", "status - returns internal game variables",
            "damage <shipId> <damageval> - damages ship with damageval amount",
            "doublewave - queues a double wave", " nuclearwave - queues a nuclear wave",
            " hugewave - queues a huge wave", " setwave <n> - set wave num to n",
            "continues <n> - sets continues to n", "unlockleg all - unlocks all legs",
            "unlockleg <name> - unlocks leg 'name'", "money <n> - sets money to n" }));
}

TEST_F(BoardConsoleTest, TheConsoleOffersTheBoardItsCommands)
{
    // A line typed into the console reaches the board's commands through ExecuteCommand; after
    // DeleteBoard the same command no longer changes the money.
    world.console->mInputLine = u"money 75";
    world.console->ExecuteCommand();
    EXPECT_EQ(world.Profile().GetMoney(), 75);
    // A board that is gone is no longer asked.
    world.DeleteBoard();
    world.console->mInputLine = u"money 80";
    world.console->ExecuteCommand();
    EXPECT_EQ(world.Profile().GetMoney(), 75);
}

// ---------------------------------------------------------------------------
// The create-enemies switch and parameters

TEST_F(BoardConsoleTest, TheCreateEnemiesSwitchIsKeptInTheProfile)
{
    // The switch is stored both on the board and in the profile under "Create enemies".
    board.SetCreateEnemies(false);
    EXPECT_FALSE(board.mCreateEnemies);
    EXPECT_FALSE(world.Profile().GetBool("Create enemies", true));
    board.SetCreateEnemies(true);
    EXPECT_TRUE(board.mCreateEnemies);
    EXPECT_TRUE(world.Profile().GetBool("Create enemies", false));
}

TEST_F(BoardConsoleTest, EditedParametersAreReadAgainAndTheHeadKeepsItsHitPoints)
{
    TalkingPlayer* player = AddPlayer();
    player->SetHitPoints(7);
    ProbeObject* object = AddProbe("probe");
    // As edited: the values stand in the store when the board is told.
    Edit("probe", "Hit points", 40);
    Edit(player->GetParmsGroup(), "Hit points", 99);
    Edit("Game", "Game speed", 3);
    // The switch is turned off here to show that the reread turns it on again.
    board.SetCreateEnemies(false);

    // After the reread the probe takes its edited 40 hit points and the game speed is 3, but the
    // head keeps its 7 hit points despite the edit to 99.
    board.ParmsChanged(nullptr);
    EXPECT_EQ(object->GetHitPoints(), 40);
    EXPECT_EQ(player->GetHitPoints(), 7);
    EXPECT_EQ(board.mGameSpeed, 3);
    EXPECT_TRUE(board.mCreateEnemies);
}

// A board that never set a level up has no head: its steps are left out.
TEST_F(BoardConsoleTest, ParametersAreReadAgainWithoutAHead)
{
    ProbeObject* object = AddProbe("probe");
    Edit("probe", "Hit points", 40);
    board.SetCreateEnemies(false);
    // With no head on the board the reread still gives the probe its edited hit points and turns
    // the switch back on.
    board.ParmsChanged(nullptr);
    EXPECT_EQ(object->GetHitPoints(), 40);
    EXPECT_TRUE(board.mCreateEnemies);
}

} // namespace
