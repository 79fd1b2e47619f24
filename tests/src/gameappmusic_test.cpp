/*
 * Tests GameApp's settings and its music control. The settings come from the parameter store, or
 * from their defaults when missing, with debug drawing taken from the profile. The music tests
 * install a RecordingMusic into the fake system. Each test clears the recorded calls after Start,
 * so only the calls made by the action under test are compared. mSongFadeDelays maps a song id to
 * its remaining fade delay in seconds: PlayMusic adds an entry, StopMusic and StopSong remove
 * entries, and Update counts the delays down.
 */
#include "src/gameapp.h"

#include "appframework/textutil.h"
#include "gameapp_fixture.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "support/recording_music.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameApp;

// ---------------------------------------------------------------------------
// The application's settings

TEST_F(GameAppTest, MissingSettingsEnterTheParameterStoreWithTheirDefaults)
{
    // Only an unrelated entry is given, so every Game setting is absent and must be written into
    // the store with its default.
    content["properties/parms.txt"] = "Test,Speed,12\n";
    Start();

    int32_t tolerance = 0;
    EXPECT_TRUE(app->mParmStore->GetIntParm("Game", "Sound repeat tolerance (ms)", &tolerance));
    EXPECT_EQ(tolerance, 250);
    // The default tolerance of 250 ms also reaches the headless fake's minimum replay interval.
    EXPECT_EQ(Headless().MinReplayInterval(), 250u);
    for (const char* name : { "Cutscenes", "Level maps", "Draw HUD" }) {
        bool value = false;
        EXPECT_TRUE(app->mParmStore->GetBoolParm("Game", name, &value)) << name;
        EXPECT_TRUE(value) << name;
    }
    EXPECT_TRUE(app->mShowCutscenes);
    EXPECT_TRUE(app->mShowLevelMaps);
    EXPECT_TRUE(app->mDrawHUD);
    // Debug drawing is not a Game parameter here and starts off.
    EXPECT_FALSE(app->mDrawDebug);
}

TEST_F(GameAppTest, TheSettingsComeFromTheParameterStoreAndTheProfile)
{
    // Both "f" and "false" are read as false.
    content["properties/parms.txt"] = "Game,Sound repeat tolerance (ms),100\n"
                                      "Game,Cutscenes,f\n"
                                      "Game,Level maps,false\n"
                                      "Game,Draw HUD,f\n";
    Start();
    EXPECT_EQ(Headless().MinReplayInterval(), 100u);
    EXPECT_FALSE(app->mShowCutscenes);
    EXPECT_FALSE(app->mShowLevelMaps);
    EXPECT_FALSE(app->mDrawHUD);

    // Draw debug is read from the profile, and only when RegisterAppParms runs again.
    app->mProfile->SetBool("Draw debug", true);
    app->RegisterAppParms();
    EXPECT_TRUE(app->mDrawDebug);
}

// ---------------------------------------------------------------------------
// Music

class MusicTest : public GameAppTest {
protected:
    // Installed in the constructor, so it is in place before Start creates the app.
    MusicTest() { fakes.system.SetMusicInterface(&music); }
    ~MusicTest() override
    {
        // The app is destroyed while the recorder is still attached; only then is the recorder
        // detached.
        app.reset();
        fakes.system.SetMusicInterface(nullptr);
    }

    RecordingMusic music;
};

TEST_F(MusicTest, ASongPlaysLoopingAtTheMusicVolume)
{
    Start();
    music.calls.clear();

    app->PlayMusic(3);

    // The volume is set to the music volume of 0.85 before the looping play, and the song gets a
    // fade delay of zero.
    EXPECT_EQ(
        music.calls, std::vector<MusicCall>({ { "SetVolume", -1, 0.85 }, { "PlayMusic loop", 3, 0.0 } }));
    EXPECT_EQ(app->mSongFadeDelays, (std::map<int, float> { { 3, 0.0f } }));
}

TEST_F(MusicTest, WhileMusicIsMutedASongStartsSilent)
{
    Start();
    app->MuteMusic();
    music.calls.clear();

    app->PlayMusic(2);

    ASSERT_FALSE(music.calls.empty());
    EXPECT_EQ(music.calls.front(), (MusicCall { "SetVolume", -1, 0.0 }));
    // Muting sends a volume of zero to the interface but leaves the stored music volume unchanged.
    EXPECT_NEAR(app->GetMusicVolume(), 0.85, 1e-6) << "the volume itself stays";
}

TEST_F(MusicTest, PlayingASongIsReportedOnTheConsole)
{
    AddStartupContent();
    StartAndInit();
    app->PlayMusic(1);
    ASSERT_NE(AppLib::gConsole, nullptr);
    EXPECT_EQ(WStringToString(AppLib::gConsole->mOutputLines.back()),
        "GameApp::PlayMusic() mMusic->Play() successful");
}

TEST_F(MusicTest, StoppingTheMusicFadesOverTheSecondsOrStopsAtOnce)
{
    Start();
    // At 100 updates per second the per-update fade step is 1 / (seconds * 100): 0.5 s gives 0.02
    // and 2 s gives 0.005, while zero or negative seconds stop the music at once.
    fakes.system.SetUpdatesPerSecond(100);
    const struct {
        float seconds;
        MusicCall call;
    } cases[] = {
        { 0.5f, { "FadeOutAll", -1, 0.02 } },
        { 2.0f, { "FadeOutAll", -1, 0.005 } },
        { 0.0f, { "StopAllMusic", -1, 0.0 } },
        { -1.0f, { "StopAllMusic", -1, 0.0 } },
    };
    for (const auto& c : cases) {
        // Refilled on each case, because every stop empties the map.
        app->mSongFadeDelays = { { 1, 0.0f }, { 2, 3.0f } };
        music.calls.clear();
        app->StopMusic(c.seconds);
        ASSERT_EQ(music.calls.size(), 1u) << c.seconds;
        EXPECT_EQ(music.calls[0].op, c.call.op);
        EXPECT_NEAR(music.calls[0].value, c.call.value, 1e-6) << c.seconds;
        EXPECT_TRUE(app->mSongFadeDelays.empty());
    }
}

TEST_F(MusicTest, ADelayedSongFadesOnceOnTheUpdateItsDelayRunsOut)
{
    Start();
    fakes.system.SetUpdatesPerSecond(100);
    // The update on which the delay, counted down in floats, is gone.
    float left = 0.05f;
    int expectedUpdate = 0;
    // Counting down in floats, as the app does, avoids hard-coding 5 updates, since float rounding
    // of 0.05 minus five steps of 0.01 may leave a small positive remainder.
    while (left > 0.0f) {
        left -= fakes.system.GetUpdateInterval();
        ++expectedUpdate;
    }
    // Song 8 has no delay, so it never fades; only song 7 should.
    app->mSongFadeDelays = { { 7, 0.05f }, { 8, 0.0f } };
    music.calls.clear();

    int fadedOn = -1;
    for (int update = 1; update <= 20; ++update) {
        app->Update();
        if (fadedOn < 0 && !music.CallsOf("FadeOut").empty())
            fadedOn = update;
    }

    EXPECT_EQ(fadedOn, expectedUpdate);
    EXPECT_EQ(music.CallsOf("FadeOut"), std::vector<MusicCall>({ { "FadeOut", 7, 0.004 } }));
    // The entry stays at zero or below rather than being erased, so later updates do not fade the
    // song again.
    EXPECT_LE(app->mSongFadeDelays.at(7), 0.0f) << "kept, so that it fires once";
    EXPECT_EQ(app->mSongFadeDelays.at(8), 0.0f);
}

TEST_F(MusicTest, ASongIsLoadedWithItsIdAndStoppedAlone)
{
    Start();
    int id = -1;
    // LoadMusic is static, and the first song loaded gets id 1.
    EXPECT_TRUE(GameApp::LoadMusic("music/theme", id));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(music.calls.back(), (MusicCall { "LoadMusic music/theme new", 1, 0.0 }));
    app->mSongFadeDelays = { { 1, 0.0f }, { 4, 0.0f } };

    // Only song 1 is stopped, and only its fade entry is removed.
    GameApp::StopSong(1);

    EXPECT_EQ(music.calls.back(), (MusicCall { "StopMusic", 1, 0.0 }));
    EXPECT_EQ(app->mSongFadeDelays, (std::map<int, float> { { 4, 0.0f } }));
}

TEST_F(GameAppTest, WithoutAMusicInterfaceNothingPlaysAndLoadingAnswersFalse)
{
    // With no music interface every call below must do nothing harmful; LoadMusic answers false
    // and sets the id to -1, while the volume is still stored.
    fakes.system.SetMusicInterface(nullptr);
    Start();
    int id = 5;
    EXPECT_FALSE(GameApp::LoadMusic("music/theme", id));
    EXPECT_EQ(id, -1);
    app->PlayMusic(1);
    app->mSongFadeDelays = { { 2, 0.01f } };
    app->Update();
    app->StopMusic(0.5f);
    GameApp::StopSong(1);
    app->ApplyMusicVolume(0.5);
    EXPECT_EQ(app->GetMusicVolume(), 0.5);
    app->AppDeactivated();
    app->AppActivated();
}

} // namespace
