#pragma once

// The world of the buddy minigames: the buddy world (a board, the puffer,
// a head) with the eel's anim, the hazards' and pickups' anims (each a few
// frames on a "center" marker, with a "particle0" debris label), the
// shock's anim and the sounds they play; and a test minigame, the ocean
// mode with the minigame mix-in, which notes its hazard spawns.

#include "src/legs/buddy_fixture.h"
#include "src/games/buddyminigame.h"
#include "src/games/buddyminigameheartui.h"
#include "src/games/buddyminigamemine.h"
#include "src/games/buddyminigamemissile.h"
#include "src/games/buddyminigamepowerup.h"
#include "src/games/buddyminigameshell.h"
#include "src/games/buddyminigamezapper.h"
#include "src/games/oceangame.h"

#include <string>
#include <vector>

constexpr int kZapSound = 701;
constexpr int kPopSound = 702;
constexpr int kMissileSound = 703;
constexpr const char* kEelAnim = "images/krel/buddies/EelBuddy.m5k";

// The ocean mode as a buddy minigame, as the four minigames mix it in. It
// counts its hazard spawns, and makes them only while spawnHazards is set.
class TestMiniGame : public AppLib::OceanGame, public AppLib::BuddyMiniGame {
public:
    explicit TestMiniGame(AppLib::GameApp* app)
        : OceanGame(app)
        , BuddyMiniGame(this)
    {
    }

    void StartWave() override
    {
        BuddyMiniGame::StartWave();
        OceanGame::StartWave();
    }
    void CreatePlayer() override { BuddyMiniGame::CreatePlayer(); }
    AppLib::BuddyHeartUI* CreateHeartUI() override { return BuddyMiniGame::CreateHeartUI(); }
    void SpawnHazards() override
    {
        ++hazardSpawns;
        if (spawnHazards)
            BuddyMiniGame::SpawnHazards();
    }

    int hazardSpawns = 0;
    bool spawnHazards = true;
};

class MinigameTest : public BuddyTest {
protected:
    MinigameTest()
        : MinigameTest(Content())
    {
    }
    explicit MinigameTest(const std::map<std::string, std::string>& content)
        : BuddyTest(content)
    {
        world.AddAnim(kEelAnim,
            BuddyTemplate({ "swimleft", "swimright", "sleepleft", "sleepright", "turnleft", "turnright",
                "sleep_turnleft", "sleep_turnright", "shockleft", "shockright", "shakeleft", "shakeright",
                "death_left", "death_right" }));
        world.AddAnim("images/krel/buddies/eelbuddy_shock.m5k", MakeBakedTemplate(NumberedFrames(4)));
        for (const char* name : { "minefalling", "zappersection", "homingmissile", "heart_powerup",
                 "energy_powerup", "silvershell_powerup", "goldshell_powerup", "blueshell_powerup" })
            world.AddAnim(std::string("images/minigames/") + name + ".m5k", CentredTemplate());
        world.AddAnim("images/vehicles/generic_shock.m5k", MakeBakedTemplate(NumberedFrames(2)));
        world.resources->AddLoadedSound("SOUND_ZAP1", kZapSound);
        world.resources->AddLoadedSound("sounds/bubble_pop", kPopSound);
        world.resources->AddLoadedSound("SOUND_MISSILE", kMissileSound);
    }

    // An object of the class made by name and loaded, at the point; on the
    // board at once unless asked to wait.
    template <typename Kind> Kind* Make(const char* className, float x, float y, bool onBoard = true)
    {
        auto* made = MakeBuddy<Kind>(className);
        if (!made)
            return nullptr;
        made->SetPosXY(x, y);
        if (onBoard)
            board.AddObject(made, true);
        return made;
    }

    // A test minigame in place of the board, with a live puffer as its
    // player, playing wave 1 of waves 1 to 5 with spawning on.
    TestMiniGame* InstallMiniGame()
    {
        auto* game = world.InstallGame(new TestMiniGame(world.app.get()));
        game->mWidth = 1366;
        game->mHeight = 768;
        game->mGameState = AppLib::BaseGame::STATE_PLAYING;
        game->mFirstWaveNum = 1;
        game->mLastWaveNum = 5;
        world.Profile().SetWaveNum(1);
        auto* puffer = MakePuffer();
        puffer->SetPosXY(600, 550);
        game->AddObject(puffer, true);
        game->mPlayer = puffer;
        puffer->SetHitPoints(60);
        return game;
    }

    // The objects of the kind waiting to join the game's board.
    template <typename Kind> static std::vector<Kind*> Queued(AppLib::BaseGame& game)
    {
        std::vector<Kind*> found;
        for (AppLib::GameObject* object : game.mPendingObjects) {
            if (auto* kind = dynamic_cast<Kind*>(object))
                found.push_back(kind);
        }
        return found;
    }

    // A shell of the loot code on the board at the point.
    AppLib::ShellMine* MakeShell(int code, float x = 500, float y = 300)
    {
        auto* shell = Make<AppLib::ShellMine>("ShellMine", x, y);
        if (shell)
            shell->SetShellKind(code);
        return shell;
    }

    // The objects of the kind waiting to join the board.
    template <typename Kind> int Pending()
    {
        int count = 0;
        for (AppLib::GameObject* object : board.mPendingObjects)
            count += dynamic_cast<Kind*>(object) ? 1 : 0;
        return count;
    }

    // The sounds of the id played so far.
    std::vector<SoundCall> SoundsOf(int id) const
    {
        std::vector<SoundCall> found;
        for (const SoundCall& call : world.Sounds()) {
            if (call.id == id)
                found.push_back(call);
        }
        return found;
    }

    // Three frames centred on (10, 10); a fourth, "particle0", is debris.
    static std::unique_ptr<AnimLib::Anim> CentredTemplate()
    {
        std::vector<AnimLib::AnimFrame> frames;
        for (int frame = 0; frame < 4; ++frame) {
            AnimLib::AnimFrame records { MarkerRecord("center", 10, 10) };
            if (frame >= 2)
                records.push_back(EndRecord());
            frames.push_back(records);
        }
        return MakeBakedTemplate(std::move(frames), { { "idle", { 0, 3 } }, { "particle0", { 3, 1 } } });
    }
};

// The buddy minigames on levels data of one level of four sublevels, one
// for each minigame (waves 1 to 3), over the ocean tests' folder. Each test
// starts a sublevel as the game does: its mode made by name, installed,
// its level set up.
class MinigameLevelTest : public MinigameTest {
protected:
    enum Sublevel { EEL = 0, NAUTILUS = 1, PUFFER = 2, STARFISH = 3 };

    static std::map<std::string, std::string> LevelContent()
    {
        std::map<std::string, std::string> content = Content();
        std::string levels = "<script name=\"normal\" />\n<level name=\"minigames\">\n";
        for (const char* game : { "EelMiniGame", "NautilusMiniGame", "PufferMiniGame", "StarfishMiniGame" })
            levels += std::string("  <sublevel name=\"") + game + "\" game=\"" + game
                + "\" folder=\"images/test/ocean\" fixedstartwave=\"1\" waves=\"3\" fiveshelloddspct=\"50\" />\n";
        content["properties/levels.xml"] = levels + "</level>\n";
        return content;
    }

    MinigameLevelTest()
        : MinigameTest(LevelContent())
    {
        world.SetParm("Game", "Subs to spawn base", "5");
        world.SetParm("Game", "spawn mult per wave", "2");
    }

    // The sublevel's minigame, made by name and installed, with its level
    // set up and the puffer as its buddy; the tutorial's level counts as
    // reached unless asked.
    template <typename Game> Game* Start(Sublevel sublevel, bool reached = true)
    {
        static const char* const kGames[] = { "EelMiniGame", "NautilusMiniGame", "PufferMiniGame", "StarfishMiniGame" };
        AppLib::BaseGame* made = AppLib::CreateGameByName(kGames[sublevel], world.app.get());
        auto* game = dynamic_cast<Game*>(made);
        if (!game) {
            delete made;
            return nullptr;
        }
        return StartGame(game, sublevel, reached);
    }

    // The same for a game made by the test.
    template <typename Game> Game* StartGame(Game* game, Sublevel sublevel, bool reached = true)
    {
        world.Profile().SetString("newbuddy", "PufferBuddy");
        world.Profile().SetInt("highestlevelnum", 0);
        world.Profile().SetInt("highestsublevelnum", reached ? 3 : 0);
        world.InstallGame(game);
        world.Profile().SetLevel(0, sublevel);
        if (!game->InitLevel(0, sublevel))
            return nullptr;
        return game;
    }

    // Game steps of the minigame, as its widget runs them.
    static void Steps(AppLib::BaseGame& game, int count)
    {
        for (int i = 0; i < count; ++i)
            game.Tick();
    }
};
