// The endless mode's wave counter, read from the world's graphics device
// call log (a 1024 x 768 board, a progress bar image of 200 x 20, fonts of
// ten pixels a character): where its lines stand, the fade of the wave line
// from the run's first real wave on, the best-wave line around a pause, and
// nothing without the board's progress flag.

#include "src/games/endlessgame.h"

#include "endless_fixture.h"
#include "support/fixed_font.h"
#include "support/recording_graphics_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// HudLevels places a blank 200 x 20 PNG at this path, so the app can load it as the bar image.
constexpr const char* kBar = "images/test/hud/bar";

std::map<std::string, std::string> HudLevels()
{
    std::map<std::string, std::string> content = EndlessLevels();
    content[std::string(kBar) + ".png"] = BlankPng(200, 20);
    return content;
}

class EndlessHudTest : public ::testing::Test {
protected:
    // Passing false leaves IMAGE_UI_PROGRESS_BAR unregistered, which the no-bar fixture uses. The
    // stored best of 42 and wave of 7 become the texts "BEST 42" and "WAVE 7".
    explicit EndlessHudTest(bool withBar = true)
    {
        if (withBar)
            world.resources->AddLoadedImage("IMAGE_UI_PROGRESS_BAR", world.app->GetImageIfPresent(kBar));
        for (const char* font : { "FONT_BUTTON_LAB_SMALL", "FONT_BUTTON_LAB" })
            world.resources->AddLoadedFont(font, std::make_unique<FixedFont>());
        world.device->measureText = true;
        world.Profile().SetInt("endlesshighestwaveever", 42);
        world.Profile().SetWaveNum(7);
    }

    // The texts drawn by the counter, in order.
    std::vector<DeviceCall> Texts()
    {
        // Clearing first keeps only the strings of this one draw.
        world.device->ClearLog();
        game.DrawProgressBar(world.device);
        return world.device->CallsOf("DrawString");
    }
    // The texts of a whole heads-up display.
    std::vector<std::u16string> HudTexts()
    {
        world.device->ClearLog();
        game.DrawHUD(world.device);
        std::vector<std::u16string> texts;
        for (const DeviceCall& call : world.device->CallsOf("DrawString"))
            texts.push_back(call.text);
        return texts;
    }
    bool ShowsBest()
    {
        for (const DeviceCall& call : Texts()) {
            if (call.text == u"BEST 42")
                return true;
        }
        return false;
    }

    // world is declared before game, so it is built first, and the reference binds to a game that
    // already exists.
    EndlessWorld world { HudLevels() };
    AppLib::EndlessGame& game = *world.game;
};

TEST_F(EndlessHudTest, TheLinesAreCentredWhereABarWouldStandWithItsRightEdgeAt975Thousandths)
{
    game.mProgressBarTextColor = Color(10, 20, 30, 40);
    game.mProgressBarOffsetY = 6.0f;
    game.mBestWaveNoticeTime = 1.0f;
    const std::vector<DeviceCall> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // The area: x = 998 - 200 = 798, y = 729.6 - 20 + 6 = 715; its centre
    // column 898.
    EXPECT_EQ(texts[0].text, u"BEST 42");
    // Ten pixels a character: "BEST 42" is 70 wide, so it starts 35 left of column 898. "WAVE 7"
    // is 60 wide, so it starts 30 left. The 998 is 975/1000 of 1024 (998.4) with the fraction
    // dropped.
    EXPECT_EQ(texts[0].x, 898 - 35);
    EXPECT_EQ(texts[0].y, 715 + 5);
    // The best line keeps its own fixed colour, while the wave line takes mProgressBarTextColor.
    EXPECT_EQ(texts[0].color, 0xFF9BFF8Cu);
    EXPECT_EQ(texts[1].text, u"WAVE 7");
    EXPECT_EQ(texts[1].x, 898 - 30);
    EXPECT_EQ(texts[1].y, 715 + 45);
    EXPECT_EQ(texts[1].color, Color(10, 20, 30, 40).ToInt());
    // After drawing, the device colour is back to opaque white.
    EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);
}

class EndlessHudWithoutBarTest : public EndlessHudTest {
protected:
    EndlessHudWithoutBarTest()
        : EndlessHudTest(false)
    {
    }
};

TEST_F(EndlessHudWithoutBarTest, WithoutTheBarImageTheAreaHasNoSize)
{
    // The notice time is still 0, so only the wave line is drawn. It is centred on the area's
    // right edge at 998, and its y rests on 729, from 729.6 with the fraction dropped.
    const std::vector<DeviceCall> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"WAVE 7");
    EXPECT_EQ(texts[0].x, 998 - 30);
    EXPECT_EQ(texts[0].y, 729 + 45);
}

TEST_F(EndlessHudTest, TheBestLineShowsWhilePausedAndThreeSecondsAfter)
{
    EXPECT_FALSE(ShowsBest());
    // Pausing sets the notice time to 3 seconds and keeps it there while paused.
    game.SetPaused(true);
    world.Update(50);
    EXPECT_FLOAT_EQ(game.mBestWaveNoticeTime, 3.0f);
    EXPECT_TRUE(ShowsBest());
    game.SetPaused(false);
    // Three seconds at 0.01 a step are 300 updates: after 299 the line still shows, and after 301
    // it is gone.
    world.Update(299);
    EXPECT_TRUE(ShowsBest());
    world.Update(2);
    EXPECT_FALSE(ShowsBest());
}

TEST_F(EndlessHudTest, TheWaveLineStaysClearBeforeTheRunsFirstRealWaveThenFadesInOver128Steps)
{
    struct Case {
        int wave;
        int checkpoint;
    };
    // Wave 0, a negative wave and wave 9 under a checkpoint of 10 all come before the run's first
    // real wave. Each must force an alpha of 200 back to 0.
    for (const Case c : { Case { 0, 0 }, Case { -3, 0 }, Case { 9, 10 } }) {
        world.Profile().SetWaveNum(c.wave);
        game.mCheckpointWave = c.checkpoint;
        game.mProgressBarTextColor.a = 200;
        world.Update();
        EXPECT_EQ(game.mProgressBarTextColor.a, 0) << c.wave;
        EXPECT_EQ(Texts().at(0).color >> 24, 0u) << c.wave;
    }
    world.Profile().SetWaveNum(10);
    world.Update();
    // The alpha rises 2 a step: 2 + 126 x 2 = 254, and the next step clamps 256 to 255, where it
    // stays.
    EXPECT_EQ(game.mProgressBarTextColor.a, 2);
    world.Update(126);
    EXPECT_EQ(game.mProgressBarTextColor.a, 254);
    world.Update();
    EXPECT_EQ(game.mProgressBarTextColor.a, 255);
    world.Update(5);
    EXPECT_EQ(game.mProgressBarTextColor.a, 255);
}

TEST_F(EndlessHudTest, WithTheProgressFlagOffNothingOfTheCounterIsDrawn)
{
    game.mBestWaveNoticeTime = 1.0f;
    game.mShowProgressBar = true;
    // The flag alone decides whether DrawHUD draws the counter, since the notice time and profile
    // stay the same.
    EXPECT_EQ(HudTexts(), (std::vector<std::u16string> { u"BEST 42", u"WAVE 7" }));
    game.mShowProgressBar = false;
    EXPECT_TRUE(HudTexts().empty());
}

} // namespace
