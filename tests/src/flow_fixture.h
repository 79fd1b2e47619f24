#pragma once

#include "appframework/widgetmanager.h"
#include "src/awardscreen.h"
#include "src/colorfade.h"
#include "src/compendium.h"
#include "src/credits.h"
#include "src/cutscene.h"
#include "src/deathscreen.h"
#include "src/enemychooserscreen.h"
#include "src/livesscreen.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/levelmap.h"
#include "src/medalsscreen.h"
#include "src/objectfactory.h"
#include "src/pausemenu.h"
#include "src/shellstore.h"
#include "src/store.h"
#include "src/titlescreen.h"
#include "support/anim_fixtures.h"
#include "support/fake_achievements.h"
#include "support/game_world.h"
#include "support/hud_counter_anims.h"
#include "support/image_fixtures.h"
#include "support/lab_pictures.h"
#include "support/shop_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A game mode of the tests, registered as "FlowTestGame": it notes what the
// application asks of it, in order, in a log shared by every board made.
class FlowTestGame : public AppLib::BaseGame {
public:
    FlowTestGame() { calls.push_back("made"); }
    ~FlowTestGame() override { calls.push_back("deleted"); }
    void LoadParms() override { calls.push_back("LoadParms"); }
    bool InitLevel(int level, int sublevel) override
    {
        calls.push_back("InitLevel " + std::to_string(level) + " " + std::to_string(sublevel));
        return true;
    }
    void ChooseLevelEnemies() override { calls.push_back("ChooseLevelEnemies"); }

    static inline std::vector<std::string> calls;
};

inline const AppLib::ObjectClassRegistrar gFlowTestGameRegistrar(
    "FlowTestGame", []() -> AppLib::BaseGame* { return new FlowTestGame(); });

// The levels the flow tests play: three levels and one without sublevels.
//   level 0: 0 "FlowTestGame", a checkpoint with a start script, an award
//            script, the award "pearl", an enemy for every game type, one
//            for "hard" only and a boss; 1 with a cutscene, no store and
//            the award "shells"; 2 of an unknown mode, without level map.
//   level 1: four sublevels, 0 with a cutscene, 1 a checkpoint.
//   level 2: none.
//   level 3: two sublevels.
// The game types' rule scripts note that they ran in the profile.
inline std::string FlowLevels()
{
    return "<script name=\"normal\" GameRules=\"set rulesran yes\" newgame=\"set newgameran yes\"\n"
           "  TryAgain=\"set tryagainran yes\" lostlife=\"set lostliferan yes\"\n"
           "  lostgame=\"set lostgameran yes\" />\n"
           "<script name=\"hard\" GameRules=\"set hardrulesran yes\" />\n"
           "<script name=\"endless\" />\n"
           "<level name=\"one\">\n"
           "  <sublevel name=\"1a\" game=\"FlowTestGame\" checkpoint=\"yes\" startscript=\"set start1a "
           "yes\">\n"
           "    <award name=\"pearl\" script=\"set award1a yes\" />\n"
           "    <enemy name=\"Tug\" />\n"
           "    <enemy name=\"Gunboat\" gamemode=\"hard\" />\n"
           "    <boss name=\"Carrier\" />\n"
           "  </sublevel>\n"
           "  <sublevel name=\"1b\" game=\"FlowTestGame\" cutscene=\"cutscenes/one\" showstore=\"no\"\n"
           "    startscript=\"set start1b yes\">\n"
           "    <award name=\"shells\" />\n"
           "  </sublevel>\n"
           "  <sublevel name=\"1c\" game=\"NoSuchGame\" showlevelmap=\"no\" />\n"
           "</level>\n"
           "<level name=\"two\">\n"
           "  <sublevel name=\"2a\" game=\"FlowTestGame\" cutscene=\"cutscenes/two\" />\n"
           "  <sublevel name=\"2b\" game=\"FlowTestGame\" checkpoint=\"yes\" />\n"
           "  <sublevel name=\"2c\" game=\"FlowTestGame\" />\n"
           "  <sublevel name=\"2d\" game=\"FlowTestGame\" />\n"
           "</level>\n"
           "<level name=\"empty\" />\n"
           "<level name=\"four\">\n"
           "  <sublevel name=\"4a\" game=\"FlowTestGame\" />\n"
           "  <sublevel name=\"4b\" game=\"FlowTestGame\" />\n"
           "</level>\n";
}

// The flow world's archive: the other files given, the levels data, the
// lab's and the shell shop's pictures and the pictures the award screens cannot do without (the
// sparkle, the shell screen's embossed tile and the confetti), blank.
inline std::map<std::string, std::string> FlowContent(
    const std::string& levels, std::map<std::string, std::string> content = {})
{
    content["properties/levels.xml"] = levels;
    LabPictures::AddTo(content);
    ShopPictures::AddTo(content);
    for (const char* picture : { "images/vehicles/particle_sparkle.png", "images/awardscreen/shell_embossed.png",
             "images/title/confetti.png" })
        content.emplace(picture, BlankPng(8, 8));
    return content;
}

// A game world over the flow levels with what the screen flow needs of the
// start-up: the fade, black. The store platform's statistics go to a fake.
class FlowWorld : public GameWorld {
public:
    static constexpr const char* kTitleAnim = "images/ui/loadscreen.m5k";

    // Over the flow levels, or over other levels data, with the other
    // files of the archive given.
    explicit FlowWorld(
        const std::string& levels = FlowLevels(), std::map<std::string, std::string> otherFiles = {})
        : GameWorld(FlowContent(levels, std::move(otherFiles)))
    {
        LabPictures::Declare(*this);
        ShopPictures::Declare(*this);
        std::filesystem::create_directories(fakes.system.dataFolder);
        auto* fade = new AppLib::ColorFade(fakes.system);
        fade->mListener = app.get();
        fade->Resize(0, 0, kScreenWidth, kScreenHeight);
        app->mWidgetManager->AddWidget(fade);
        app->mFadeFX = fade;
        app->mFadeColor = Color(0, 0, 0, 255);
        AppLib::GameApp::SetAchievementManager(&stats);
        FlowTestGame::calls.clear();
        // The boards shown make the heads-up counters.
        HudCounterAnims::AddTo(*this);
        // The title screen plays its animation; an empty one will do.
        AddAnim(kTitleAnim, MakeBakedTemplate({ {} }));
    }
    // A medals screen still shown goes before the animation cache the
    // world ends first: its shell bank holds an anim.
    ~FlowWorld()
    {
        DeleteShellStore();
        DeleteMedalsScreen();
        AppLib::GameApp::SetAchievementManager(nullptr);
    }

    // The shell shop, if any, leaves the widgets and is deleted while the
    // anims it holds have their cache (its done button and mouse trap go
    // with the deferred deletions).
    void DeleteShellStore()
    {
        if (!app->mShellStore)
            return;
        app->mWidgetManager->RemoveWidget(app->mShellStore);
        delete app->mShellStore;
        app->mShellStore = nullptr;
    }

    // The medals screen, if any, leaves the widgets and is deleted with
    // its done button.
    void DeleteMedalsScreen()
    {
        if (app->mMedalsScreen) {
            app->mWidgetManager->RemoveWidget(app->mMedalsScreen);
            delete app->mMedalsScreen;
            app->mMedalsScreen = nullptr;
        }
        app->DoDeferredDeletes();
    }

    AppLib::GameApp& App() { return *app; }
    AppLib::WidgetManager& Widgets() { return *app->mWidgetManager; }

    // Makes the screen, keeps it in the member and adds it to the widgets,
    // as the application shows it.
    template <typename Screen> Screen* Show(Screen*& member)
    {
        member = new Screen(app.get());
        app->mWidgetManager->AddWidget(member);
        return member;
    }
    AppLib::TitleScreen* ShowTitle()
    {
        app->mTitleScreen = new AppLib::TitleScreen(app.get(), false);
        app->mTitleScreen->Resize(0, 0, kScreenWidth, kScreenHeight);
        app->mWidgetManager->AddWidget(app->mTitleScreen);
        return app->mTitleScreen;
    }
    FlowTestGame* ShowBoard()
    {
        auto* board = new FlowTestGame();
        app->mBoard = board;
        app->mWidgetManager->AddWidget(board);
        return board;
    }

    // Profile values given as text, as scripts set them.
    void SetProfile(const std::map<std::string, std::string>& values)
    {
        for (const auto& [key, value] : values)
            Profile().SetString(key, value);
    }

    // Runs updates and draws until the fade is idle; false when it is not
    // within the limit.
    bool RunUntilFadeEnds(int limit = 200)
    {
        for (int frame = 0; frame < limit; ++frame) {
            app->Update();
            app->Draw(fakes.system.GetGraphicsDevice());
            if (app->mFadeFX->IsIdle())
                return true;
        }
        return false;
    }

    // Whether the last fade started covers the screen.
    bool Covering() const
    {
        for (auto line = fakes.system.logged.rbegin(); line != fakes.system.logged.rend(); ++line) {
            if (*line == "GameApp::FadeOut begins")
                return !app->mFadeFX->IsIdle();
            if (*line == "GameApp::FadeIn begins")
                return false;
        }
        return false;
    }
    bool Logged(const std::string& line) const
    {
        const auto& lines = fakes.system.logged;
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    FakeAchievements stats;
};

// A test with a flow world.
class FlowTest : public ::testing::Test {
protected:
    FlowWorld world;
    AppLib::GameApp& app = world.App();
};

// Screen ids in the order a queue holds them.
using Queue = std::vector<int>;
