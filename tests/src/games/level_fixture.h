#pragma once

#include "appframework/widgetmanager.h"
#include "src/colorfade.h"
#include "src/games/basegame.h"
#include "src/playerprofile.h"
#include "support/board_fixture.h"
#include "support/fake_achievements.h"
#include "support/fake_sound.h"
#include "support/image_fixtures.h"
#include "support/recording_music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

// The levels of the level set-up and level end tests, played on the test
// board:
//   level 0 (shell awards "5,10", hard "50"), seven sublevels:
//     0: folder "reef", song "music/reef", the bar text "leveltest_bar",
//        no progress bar, speed scale 1.5, ambulance and treasure classes,
//        three ambulances at most, spawn rate 50%, "dosecondboss" "true",
//        the award "pearl" with a script, two bosses (TestBoss) with their
//        tunes, delays and tiles, two npc entries, and a TestBoss to cache
//        in the hard game only;
//     1: the award "WIN"; 2: no award; 3: "dosecondboss" "TRUE"; 4, 5:
//        nothing more, and no boss; 6: the award "pearl";
//     every sublevel of level 0 sets the ambulance odds 20, and the normal
//     game's level script sets them 40;
//   level 1 (shell awards of commas only), three sublevels: 0 the odds 20
//     by attribute alone and the award "puffer", 1 no odds and a boss of no
//     known class, 2 a checkpoint.
// Sublevels 0-1, 0-2, 0-3, 0-6 and 1-0 have one TestBoss each (0-0 two), so
// that a level set up there is not won at once; the others have none, and
// on land a level without a living level member is won in its set-up.
// The normal and hard game types note their "finishedlevel" scripts in the
// profile. The awards "pearl" and "shells" have icons.
inline std::map<std::string, std::string> LevelTestContent()
{
    const std::string odds = " normalscript=\"setparm ambulanceodds 40\" ambulanceodds=\"20\"";
    std::string levels
        = "<script name=\"normal\" finishedlevel=\"set normalfinished yes\" />\n"
          "<script name=\"hard\" finishedlevel=\"set hardfinished yes\" />\n"
          "<level name=\"one\" shellawards=\"5,10\" shellawards_hard=\"50\">\n"
          "  <sublevel folder=\"reef\" music=\"music/reef\" progressbartext=\"leveltest_bar\"\n"
          "    drawprogress=\"false\" speedscale=\"1.5\" ambulance=\"AmbulanceSub\" maxambulances=\"3\"\n"
          "    treasure=\"TreasureSub\" spawnratepct=\"50\" dosecondboss=\"true\""
        + odds
        + ">\n"
          "    <award name=\"pearl\" script=\"set awardscriptran yes\" />\n"
          "    <boss name=\"TestBoss\" bgtile=\"tile1\" music=\"music/boss1\" musicdelay=\"1.5\" pos=\"150,-40\" />\n"
          "    <boss name=\"TestBoss\" bgtile=\"tile2\" music=\"music/boss2\" musicdelay=\"0.25\" />\n"
          "    <npc name=\"Diver\" minx=\"100\" maxspacing=\"50\" weight=\"2\" />\n"
          "    <npc name=\"Gull\" minspacing=\"30\" weight=\"1\" />\n"
          "    <enemy name=\"TestBoss\" gamemode=\"hard\" />\n"
          "  </sublevel>\n"
          "  <sublevel"
        + odds
        + ">\n"
          "    <award name=\"WIN\" />\n"
          "    <boss name=\"TestBoss\" />\n"
          "  </sublevel>\n"
          "  <sublevel"
        + odds
        + ">\n"
          "    <boss name=\"TestBoss\" />\n"
          "  </sublevel>\n"
          "  <sublevel dosecondboss=\"TRUE\""
        + odds
        + ">\n"
          "    <boss name=\"TestBoss\" />\n"
          "  </sublevel>\n"
          "  <sublevel"
        + odds + " />\n  <sublevel" + odds + " />\n  <sublevel" + odds
        + ">\n"
          "    <award name=\"pearl\" />\n"
          "    <boss name=\"TestBoss\" />\n"
          "  </sublevel>\n"
          "</level>\n"
          "<level name=\"two\" shellawards=\",,,\">\n"
          "  <sublevel ambulanceodds=\"20\">\n"
          "    <award name=\"puffer\" />\n"
          "    <boss name=\"TestBoss\" />\n"
          "  </sublevel>\n"
          "  <sublevel>\n"
          "    <boss name=\"NoSuchBoss\" />\n"
          "  </sublevel>\n"
          "  <sublevel checkpoint=\"yes\" />\n"
          "</level>\n";
    return { { "properties/levels.xml", levels },
        { "images/awardscreen/awards/award_pearl.png", BlankPng(16, 16) },
        { "images/awardscreen/awards/award_shells.png", BlankPng(16, 16) } };
}

// A board world over the test levels, with a recording music interface, a
// sound manager (the world notes the sounds played), the store platform's
// achievements on a fake, the application's fade (which the screen flow
// starts) and a data folder for the save file. The sound "SOUND_DNA_AWARD"
// is sound number 7; the buddy "puffer" is an item. The head starts with 60
// hit points.
class LevelWorld : public BoardWorld {
public:
    static constexpr int kAwardSoundId = 7;

    LevelWorld()
        : BoardWorld(LevelTestContent())
    {
        fakes.system.SetMusicInterface(&music);
        fakes.system.soundManager = &sound;
        resources->AddLoadedSound("SOUND_DNA_AWARD", kAwardSoundId);
        AppLib::GameApp::SetAchievementManager(&achievements);
        std::filesystem::create_directories(fakes.system.dataFolder);
        auto* fade = new AppLib::ColorFade(fakes.system);
        fade->mListener = app.get();
        app->mWidgetManager->AddWidget(fade);
        app->mFadeFX = fade;
        AppLib::ItemInfo buddy;
        buddy.mType = AppLib::ItemInfo::TYPE_BUDDY;
        buddy.mName = "puffer";
        app->mItems.push_back(buddy);
        Profile().SetHitPoints(60);
    }
    ~LevelWorld()
    {
        DeleteBoard();
        AppLib::GameApp::SetAchievementManager(nullptr);
        fakes.system.soundManager = nullptr;
        fakes.system.SetMusicInterface(nullptr);
    }

    RecordingMusic music;
    FakeSoundManager sound;
    FakeAchievements achievements;
};

// A test on a level world.
class LevelTest : public ::testing::Test {
protected:
    LevelWorld world;
    TestBoard& board = *world.board;
    PlayerProfile& profile = world.Profile();
};
