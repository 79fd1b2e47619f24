// The level's choice of enemy classes: kept on a retry, a base enemy and a
// fill-up on a new game type, mandatory giga and mega classes, and the spawn
// choices it builds.

#include "appframework/mtrandom.h"
#include "src/games/basegame.h"
#include "src/playerprofile.h"
#include "wave_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// One sublevel of three waves with the base enemy "waveair", the other
// enemies "waveground", "wavehard", "wavelate" and "wavegiga" to choose
// from, and two enemies met there for the first time; a second sublevel
// lists "wavehard" for the hard game only. The board game type "basegame"
// has the giga class "WaveGiga" and the mega class "WaveMega".
std::map<std::string, std::string> ChoiceContent()
{
    return { { "properties/levels.xml",
        "<script name=\"normal\" />\n"
        "<level name=\"one\">\n"
        "  <sublevel game=\"BaseGame\" waves=\"3\">\n"
        "    <enemychoices baseenemies=\"WaveAir\" enemies=\"WaveGround,WaveHard,WaveLate,WaveGiga\" />\n"
        "    <enemy name=\"WaveNewA\" />\n"
        "    <enemy name=\"WaveNewB\" />\n"
        "    <boss name=\"TestBoss\" />\n"
        "  </sublevel>\n"
        "  <sublevel game=\"BaseGame\" waves=\"3\">\n"
        "    <enemy name=\"WaveHard\" gamemode=\"hard\" />\n"
        "  </sublevel>\n"
        "</level>\n"
        "<gigaenemies basegame=\"WaveGiga\" />\n"
        "<megaenemies basegame=\"WaveMega\" />\n" } };
}

class ChoiceWorld : public WaveWorld {
public:
    ChoiceWorld()
        : WaveWorld(ChoiceContent())
    {
        for (const char* name : { "WaveNewA", "WaveNewB", "WaveHard", "WaveLate", "WaveMega" })
            AddEnemyType(name, 10, AppLib::GameObject::FLAG_ENEMY);
        app->GetEnemyTypeInfo("WaveLate")->mMinFirstWave = 50;
        app->GetEnemyTypeInfo("WaveMega")->mMega = true;
        board->mGameType = "basegame";
        board->LoadEnemyChoices();
        // Every class but the two new ones is known to the player.
        for (const char* name : { "waveair", "waveground", "wavehard", "wavelate", "wavegiga", "wavemega" })
            Profile().UnlockEnemy(name);
    }
};

struct ChoiceCase {
    const char* what;
    std::function<void(ChoiceWorld&)> setUp;
    // The base enemy, then the other classes in any order.
    std::vector<std::string> expected;
};

std::vector<ChoiceCase> ChoiceCases()
{
    return {
        { "a new game type: the base enemy, then the new classes first", [](ChoiceWorld&) {},
            { "waveair", "wavenewa", "wavenewb" } },
        { "the hard-only class is never drawn outside the hard game, nor one from a later wave",
            [](ChoiceWorld& w) { w.Profile().SetInt("chooseenemies", 5); },
            { "waveair", "wavegiga", "waveground", "wavenewa", "wavenewb" } },
        { "the hard game draws the hard-only class",
            [](ChoiceWorld& w) {
                w.app->mGameType = "hard";
                w.Profile().SetInt("chooseenemies", 6);
            },
            { "waveair", "wavegiga", "waveground", "wavehard", "wavenewa", "wavenewb" } },
        { "the shark submarine starts the first sublevel once the training is over",
            [](ChoiceWorld& w) {
                w.Profile().SetBool("trainingwheelsoff", true);
                w.Profile().SetInt("chooseenemies", 1);
            },
            { "sharksub" } },
        { "a mandatory giga class goes before a mandatory mega class",
            [](ChoiceWorld& w) {
                w.Profile().SetInt("chooseenemies", 1);
                w.Profile().SetMandatoryGigaEnemies(1);
                w.Profile().SetMandatoryMegaEnemies(1);
            },
            { "waveair", "wavegiga" } },
        { "a mandatory mega class when no giga class is needed",
            [](ChoiceWorld& w) {
                w.Profile().SetInt("chooseenemies", 1);
                w.Profile().SetMandatoryMegaEnemies(1);
            },
            { "waveair", "wavemega" } },
    };
}

TEST(LevelEnemiesTest, ChoosesTheLevelsEnemies)
{
    for (const ChoiceCase& c : ChoiceCases()) {
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            ChoiceWorld world;
            SeedRandom(seed);
            c.setUp(world);
            world.board->ChooseLevelEnemies();

            std::vector<std::string> chosen = world.board->mLevelEnemies;
            ASSERT_FALSE(chosen.empty()) << c.what;
            EXPECT_EQ(chosen.front(), c.expected.front()) << c.what;
            std::sort(chosen.begin() + 1, chosen.end());
            EXPECT_EQ(chosen, c.expected) << c.what << ", seed " << seed;
            EXPECT_EQ(world.Profile().GetList("vehiclechoices"), world.board->mLevelEnemies) << c.what;
            EXPECT_EQ(world.Profile().GetString("baseenemy", ""), c.expected.front()) << c.what;
        }
    }
}

TEST(LevelEnemiesTest, NewClassesAreUnlockedWithTheirParameterGroup)
{
    ChoiceWorld world;
    world.AddEnemyType("WaveNewAPlane", 5).mParmsGroup = "wavenewa";
    world.board->ChooseLevelEnemies();
    PlayerProfile& profile = world.Profile();
    EXPECT_EQ(profile.GetList("newenemies"), (std::vector<std::string> { "wavenewa", "wavenewb" }));
    EXPECT_TRUE(profile.IsEnemyUnlocked("wavenewa"));
    EXPECT_TRUE(profile.IsEnemyUnlocked("wavenewaplane")) << "the same parameter group";
    EXPECT_EQ(profile.GetString("lastgametype", ""), "basegame");
    EXPECT_EQ(profile.GetInt("lastlevelsetup", -1), 0);
    EXPECT_EQ(profile.GetInt("lastsublevelsetup", -1), 0);
}

TEST(LevelEnemiesTest, RetryKeepsTheChoiceAndUnlocksNothing)
{
    ChoiceWorld world;
    PlayerProfile& profile = world.Profile();
    profile.SetString("lastgametype", "basegame");
    profile.SetInt("lastlevelsetup", 0);
    profile.SetInt("lastsublevelsetup", 0);
    profile.SetList("vehiclechoices", { "waveground", "wavegiga" });
    profile.SetList("newenemies", { "wavegiga" });
    const std::vector<std::string> unlocked = profile.GetList("unlockedenemies");

    world.board->ChooseLevelEnemies();

    EXPECT_EQ(world.board->mLevelEnemies, (std::vector<std::string> { "waveground", "wavegiga" }));
    EXPECT_EQ(profile.GetList("unlockedenemies"), unlocked);
    EXPECT_EQ(profile.GetList("newenemies"), (std::vector<std::string> { "wavegiga" }));
    EXPECT_EQ(profile.GetList("spawnchoices"), world.board->mLevelEnemies);
    EXPECT_EQ(world.board->mSpawnChoices.size(), 2u);
}

TEST(LevelEnemiesTest, SharkSubmarineStartsTheFirstSublevelOnlyOnce)
{
    ChoiceWorld world;
    PlayerProfile& profile = world.Profile();
    profile.SetBool("trainingwheelsoff", true);
    world.board->ChooseLevelEnemies();
    EXPECT_EQ(world.board->mBaseEnemy, "sharksub");
    EXPECT_TRUE(profile.GetBool("sharkstart", false));
    // A new game type picks the base enemy again, no longer the shark.
    profile.SetString("lastgametype", "another");
    profile.SetInt("lastlevelsetup", -1);
    world.board->ChooseLevelEnemies();
    EXPECT_EQ(world.board->mBaseEnemy, "waveair");
}

// The level's choice gives the base enemy three times its weight; the
// waves' own choices do not.
TEST(LevelEnemiesTest, BaseEnemyWeighsThreeTimesOnlyInTheLevelsChoice)
{
    ChoiceWorld world;
    TestBoard& board = *world.board;
    world.Profile().SetInt("chooseenemies", 2);
    world.Profile().SetList("newenemies", {});
    board.ChooseLevelEnemies();
    ASSERT_EQ(board.mSpawnChoices.size(), 2u);
    EXPECT_EQ(board.mSpawnChoices[0].mClassName, "waveair");
    EXPECT_EQ(board.mSpawnChoices[0].mWeight, 30);
    EXPECT_EQ(board.mSpawnChoices[1].mWeight, 10);
    EXPECT_EQ(board.mTotalSpawnWeight, 40);

    // The sublevel was played before: no class is introduced on its own.
    world.Profile().SetHighestLevelNum(0);
    world.Profile().SetHighestSublevelNum(0);
    board.StartWave();
    ASSERT_EQ(board.mSpawnChoices.size(), 2u);
    EXPECT_EQ(board.mSpawnChoices[0].mWeight, 10);
    EXPECT_EQ(board.mTotalSpawnWeight, 20);
}

TEST(LevelEnemiesTest, ClassWithoutARecordIsLeftOutOfTheFillUp)
{
    ChoiceWorld world;
    world.Profile().UnlockEnemy("ghostsub");
    world.board->mEnemyChoices = { "ghostsub" };
    world.board->mBaseEnemyChoices = { "waveair" };
    world.Profile().SetInt("chooseenemies", 4);
    world.board->ChooseLevelEnemies();
    const std::vector<std::string>& chosen = world.board->mLevelEnemies;
    EXPECT_EQ(std::count(chosen.begin(), chosen.end(), "ghostsub"), 0);
    EXPECT_EQ(chosen.size(), 3u) << "the base enemy and the two new classes";
}

} // namespace
