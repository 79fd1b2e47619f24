// The playing field's level scripts, their parameters and the boss
// display.

#include "src/games/basegame.h"

#include "src/playerprofile.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

class BoardScriptTest : public BoardTest { };

// A boss a quarter alive.
class WoundedBoss : public ProbeObject {
public:
    // A fixed fraction, so the boss bar can be checked without dealing damage.
    float GetHealthFraction() override { return 0.25f; }
};

TEST_F(BoardScriptTest, SetparmIsTheBoardsCommandAndStoresAValueUnderItsLowerCasedName)
{
    // Each row's command words and whether the board claims the command.
    const struct {
        std::vector<std::string> words;
        bool handled;
    } cases[] = {
        { { "setparm", "AmbulanceOdds", "40" }, true },
        { { "setparm", "Treasure", "GoldSub", "extra" }, true },
        { { "setparm", "ambulanceodds" }, true }, // too short: sets nothing
        { { "setparm" }, true },
        { { "SETPARM", "speed", "2" }, false },
        { { "set", "speed", "2" }, false },
        { {}, false },
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = c.words;
        // Copied because `HandleScriptCommand` takes a mutable vector.
        EXPECT_EQ(board.HandleScriptCommand(words), c.handled) << (words.empty() ? "" : words[0]);
    }
    // The name is lowercased and the value is the third word; extra words are dropped. The
    // uppercase "SETPARM" is not the board's command.
    EXPECT_EQ(board.mScriptParms,
        (std::map<std::string, std::string> { { "ambulanceodds", "40" }, { "treasure", "GoldSub" } }));
    // Lookup lowercases the name too, and a missing name gives an empty string.
    EXPECT_EQ(board.GetScriptParm("AMBULANCEODDS"), "40");
    EXPECT_EQ(board.GetScriptParm("speed"), "");
    EXPECT_EQ(board.mScriptParms.count("speed"), 0u) << "reading adds nothing";
}

TEST_F(BoardScriptTest, ALevelScriptSetsParametersAndTheRunnerKeepsItsOwnCommands)
{
    // Setting "Mood" and then "mood" writes the same key, so the last value wins. The non-board
    // command `set` reaches the profile.
    board.RunScript("setparm Mood Angry; set scriptran yes; setparm mood Calm");
    EXPECT_EQ(board.GetScriptParm("mood"), "Calm") << "a later value replaces an earlier one";
    EXPECT_EQ(world.Profile().GetString("scriptran", ""), "yes");
    EXPECT_EQ(world.Profile().GetString("setparm", ""), "") << "the board took its own command";
}

TEST_F(BoardScriptTest, TheBossShowsItsTitleAndHealthAndCountsAsSeen)
{
    // Looked up by the lowercased class name plus "_compendium_name".
    GameWorld::AddStrings("scripttestboss_compendium_name=Iron Whale\n");
    auto* boss = new WoundedBoss();
    boss->mClassName = "ScriptTestBoss";
    board.AddObject(boss, true);

    board.SetBoss(boss->mId);
    EXPECT_EQ(board.mBossId, boss->mId);
    EXPECT_EQ(board.mBossTitle, u"Iron Whale");
    // Both the bar and the title timers start at 2.0.
    EXPECT_EQ(board.mBossBarTimer, 2.0f);
    EXPECT_EQ(board.mBossTitleTimer, 2.0f);
    EXPECT_TRUE(board.mBossTitleShown);
    EXPECT_EQ(board.GetBossHealthFraction(), 0.25f);
    // Unlocked under the lowercased class name.
    EXPECT_TRUE(world.Profile().IsEnemyUnlocked("scripttestboss"));

    // Leaving: the id goes, the title stays for the display to slide out.
    board.ClearBoss();
    EXPECT_EQ(board.mBossId, -1);
    EXPECT_EQ(board.mBossTitle, u"Iron Whale");

    // An id no object has is kept, with an empty bar and nothing else.
    board.mBossTitleShown = false;
    // The unknown id is stored; the bar reads 0, the title is not shown, and nothing new is
    // unlocked.
    board.SetBoss(boss->mId + 1000);
    EXPECT_EQ(board.mBossId, boss->mId + 1000);
    EXPECT_EQ(board.GetBossHealthFraction(), 0.0f);
    EXPECT_FALSE(board.mBossTitleShown);
    EXPECT_EQ(board.mBossTitle, u"Iron Whale");
    EXPECT_EQ(world.Profile().GetUnlockedEnemies().size(), 1u);
}

TEST_F(BoardScriptTest, TheBossTitleRestartsAndHoldsAndTheLootCountsStartFromTheirDefaults)
{
    board.ShowBossTitle();
    // After 50 updates the title timer has run below 2.0; a second `ShowBossTitle` restarts it.
    world.Update(50);
    EXPECT_LT(board.mBossTitleTimer, 2.0f);
    board.ShowBossTitle();
    EXPECT_EQ(board.mBossTitleTimer, 2.0f);
    board.SetBossTitleHeld(true);
    // While held, the timer stays at 2.0 through 10 updates.
    world.Update(10);
    EXPECT_EQ(board.mBossTitleTimer, 2.0f) << "held";

    // Plane loot starts at 20 and building loot at 0.
    EXPECT_EQ(board.GetBossPlanesWithLoot(), 20);
    EXPECT_EQ(board.GetBuildingPlanesWithLoot(), 0);
}

} // namespace
