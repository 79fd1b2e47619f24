#pragma once

#include "src/games/oceangame.h"
#include "src/objectfactory.h"
#include "support/board_fixture.h"
#include "support/fake_sound.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// The ocean game of the tests: its spawn choices can be set in place of
// the level's, and it notes every enemy it is asked to spawn (making
// none).
class TestOceanGame : public AppLib::OceanGame {
public:
    using OceanGame::OceanGame;

    void GetSpawnChoices(std::vector<std::string>* out) override
    {
        if (choices && out)
            *out = *choices;
        else
            OceanGame::GetSpawnChoices(out);
    }
    AppLib::GameObject* SpawnEnemy(const std::string& className, bool addToBoard) override
    {
        spawned.push_back({ className, addToBoard });
        return nullptr;
    }
    // Notes the speed, then runs the ocean world.
    void UpdateParallax(float speed) override
    {
        parallaxSpeeds.push_back(speed);
        OceanGame::UpdateParallax(speed);
    }

    std::optional<std::vector<std::string>> choices;
    // (class, add) of every spawn asked for, oldest first.
    std::vector<std::pair<std::string, bool>> spawned;
    // The speed of every world step, oldest first.
    std::vector<float> parallaxSpeeds;
};

// The folder of the ocean tests' pictures: "rock" (64 x 32), "caustic_a"
// and "caustic_b" (32 x 16), "beam" (16 x 64) and "fish" (40 x 20).
inline constexpr const char* kOceanFolder = "images/test/ocean";

// Levels data of one level whose one sublevel is played on the ocean
// mode, with the sublevel's attributes and elements given, over the
// pictures of the folder.
inline std::map<std::string, std::string> OceanContent(
    const std::string& attributes, const std::string& elements)
{
    const std::string folder = std::string(kOceanFolder) + "/";
    return {
        { "properties/levels.xml",
            "<script name=\"normal\" />\n<level name=\"ocean\">\n"
            "  <sublevel game=\"OceanGame\" folder=\""
                + std::string(kOceanFolder) + "\" " + attributes + ">\n" + elements
                + "  </sublevel>\n</level>\n" },
        { folder + "rock.png", BlankPng(64, 32) },
        { folder + "caustic_a.png", BlankPng(32, 16) },
        { folder + "caustic_b.png", BlankPng(32, 16) },
        { folder + "beam.png", BlankPng(16, 64) },
        { folder + "fish.png", BlankPng(40, 20) },
    };
}

// The elements of the usual ocean sublevel: a far parallax band, the
// creature's layer and the caustics layer (third, start layer 1, scroll
// scale 0.5) whose image list names one picture that does not exist, the
// sunbeams (one missing too) and the award.
inline std::string OceanElements(const std::string& award = "tentacle")
{
    return "    <award name=\"" + award
        + "\" />\n"
          "    <layer tag=\"parallax\" name=\"far\" images=\"rock\" y=\"0\" scrollscale=\"0.25\" />\n"
          "    <layer name=\"krel\" />\n"
          "    <layer tag=\"caustics\" images=\"caustic_a,missing,caustic_b\" startlayer=\"1\""
          " scrollscale=\"0.5\" />\n"
          "    <sunbeams images=\"beam,nobeam\" />\n";
}

// A game world whose playing field is a test ocean game, made as the
// registry makes a game mode (its parameters read), in the application's
// widgets and focused. It notes the sounds played (SOUND_UNDERWATER_AMBIENCE
// is sound number 5).
class OceanWorld : public BoardWorld {
public:
    static constexpr int kAmbienceSoundId = 5;

    explicit OceanWorld(const std::map<std::string, std::string>& content
        = OceanContent("startwave=\"1\" waves=\"4\"", OceanElements()))
        : BoardWorld(content)
    {
        fakes.system.soundManager = &sound;
        resources->AddLoadedSound("SOUND_UNDERWATER_AMBIENCE", kAmbienceSoundId);
        game = InstallGame(new TestOceanGame(app.get()));
    }
    ~OceanWorld()
    {
        DeleteBoard();
        game = nullptr;
        fakes.system.soundManager = nullptr;
    }

    FakeSoundManager sound;
    TestOceanGame* game = nullptr;
};

// A test on an ocean world.
class OceanTest : public ::testing::Test {
protected:
    OceanWorld world;
    TestOceanGame& game = *world.game;
};
