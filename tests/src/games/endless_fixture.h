#pragma once

#include "ocean_fixture.h"
#include "src/gameapp.h"
#include "src/games/endlessgame.h"
#include "src/iteminfo.h"
#include "src/playerprofile.h"
#include "support/fake_achievements.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// One sublevel element of the endless tests' levels: played on the game
// mode, over the ocean tests' pictures, listing the base enemies and the
// enemies given (no enemy-choices element when both are empty).
inline std::string EndlessSublevel(
    const std::string& game, const std::string& baseEnemies, const std::string& enemies = "")
{
    std::string element
        = "  <sublevel game=\"" + game + "\" folder=\"" + kOceanFolder + "\">\n" + OceanElements();
    if (!baseEnemies.empty() || !enemies.empty())
        element += "    <enemychoices baseenemies=\"" + baseEnemies + "\" enemies=\"" + enemies + "\" />\n";
    return element + "  </sublevel>\n";
}

// Levels data of the levels given, each the text of its sublevel
// elements, over the ocean tests' pictures.
inline std::map<std::string, std::string> EndlessContent(const std::vector<std::string>& levels)
{
    std::map<std::string, std::string> content = OceanContent("", "");
    std::string data = "<script name=\"normal\" />\n";
    for (size_t i = 0; i < levels.size(); ++i)
        data += "<level name=\"level" + std::to_string(i) + "\">\n" + levels[i] + "</level>\n";
    content["properties/levels.xml"] = data;
    return content;
}

// The endless tests' usual levels: backgrounds may come from sublevel 0-1
// (the first ocean sublevel of its level without exactly one base enemy;
// 0-0 lists one, 0-2 is never reached) and 1-1 (a Tokyo sublevel without
// base enemies; 1-0 is not under water); level 2 offers none.
inline std::map<std::string, std::string> EndlessLevels()
{
    return EndlessContent({
        EndlessSublevel("OceanGame", "waveair") + EndlessSublevel("OceanGame", "waveair,waveground,wavegiga")
            + EndlessSublevel("TokyoOceanGame", "waveair,waveground"),
        EndlessSublevel("BaseGame", "waveair,waveground") + EndlessSublevel("TokyoOceanGame", ""),
        EndlessSublevel("BaseGame", ""),
    });
}

// A game world whose playing field is the endless mode, made as the
// registry makes a game mode, in the application's widgets and focused.
// It notes the sounds played ("SOUND_HUGEWAVE" is sound number 9) and the
// store's leaderboard scores; medals are unlocked, so that the medal
// statistics are kept. The strings "wavenum" and "gameoverendlesshighest"
// read "WAVE %d" and "BEST %d".
class EndlessWorld : public BoardWorld {
public:
    static constexpr int kWaveSoundId = 9;

    explicit EndlessWorld(const std::map<std::string, std::string>& content = EndlessLevels())
        : BoardWorld(content)
    {
        fakes.system.soundManager = &sound;
        resources->AddLoadedSound("SOUND_HUGEWAVE", kWaveSoundId);
        AppLib::GameApp::SetAchievementManager(&achievements);
        AddStrings("wavenum=WAVE %d\ngameoverendlesshighest=BEST %d\n");
        Profile().SetBool("medalsunlocked", true);
        game = InstallGame(new AppLib::EndlessGame(app.get()));
    }
    ~EndlessWorld()
    {
        DeleteBoard();
        game = nullptr;
        AppLib::GameApp::SetAchievementManager(nullptr);
        fakes.system.soundManager = nullptr;
    }

    // An enemy type of the class whose first wave is given.
    AppLib::EnemyTypeInfo& AddEndlessEnemy(const std::string& className, int minFirstWave, int weight = 10)
    {
        AppLib::EnemyTypeInfo& record = AddEnemyType(className, weight, AppLib::GameObject::FLAG_ENEMY);
        record.mMinFirstWave = minFirstWave;
        return record;
    }

    // Plays the sublevel as the background from now on.
    void UseBackground(int level, int sublevel)
    {
        Profile().SetInt("fakelevelnum", level);
        Profile().SetInt("fakesublevelnum", sublevel);
        game->PickBackground();
    }

    // Starts the wave of the number.
    void StartWave(int wave)
    {
        Profile().SetWaveNum(wave);
        game->StartWave();
    }

    FakeSoundManager sound;
    FakeAchievements achievements;
    AppLib::EndlessGame* game = nullptr;
};

// A test on an endless world.
class EndlessTest : public ::testing::Test {
protected:
    EndlessWorld world;
    AppLib::EndlessGame& game = *world.game;
    PlayerProfile& profile = world.Profile();
};
