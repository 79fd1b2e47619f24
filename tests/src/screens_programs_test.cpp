// The screens at the end of the game and between levels in the running
// game, on the generated content, each area driven by a probe of its own
// under a virtual X server of the test's own.
#include "support/sample_content.h"
#include "support/shot_share.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace TEST_FILE_SCOPE {

// The pale yellow of the sparkles.
bool IsSparkle(int r, int g, int b)
{
    return r > 235 && g > 225 && b > 150 && b < 215;
}

// The violet of the tentacle's icon.
bool IsTentacle(int r, int g, int b)
{
    return r > 150 && r < 220 && g < 110 && b > 170;
}

// The red of the present's wrapping and of the heart.
bool IsRed(int r, int g, int b)
{
    return r > 170 && g < 100 && b < 110;
}

// The strong colours of the confetti.
bool IsConfetti(int r, int g, int b)
{
    return std::max({ r, g, b }) >= 200 && std::min({ r, g, b }) <= 60;
}

// The violet of the creature's head.
bool IsHeadViolet(int r, int g, int b)
{
    return r >= 100 && r <= 200 && g >= 30 && g <= 120 && b >= 130 && b <= 230;
}

// The puffer's yellow.
bool IsPuffer(int r, int g, int b)
{
    return r > 200 && g > 140 && g < 230 && b < 130;
}

// The sailcloth of the shell bag.
bool IsSailcloth(int r, int g, int b)
{
    return r > 130 && r < 235 && g > 90 && g < 195 && b > 40 && b < 135 && r - b > 70;
}

// The blue the ghost's cyan makes of the creature, brighter than the deep
// water behind it.
bool IsGhostBlue(int r, int /*g*/, int b)
{
    return b > 150 && r < 80;
}

// The light sea blue of the medals' collect buttons (the title menu's
// small button), brighter than a tile's own blue backing.
bool IsCollectButton(int r, int g, int b)
{
    return g > 85 && b > g + 30 && r < g - 40;
}

// The brown gold of a collected medal's backing.
bool IsCollectedBacking(int r, int g, int b)
{
    return r >= 55 && r <= 130 && g >= 40 && g <= 95 && b < 40 && r > g && g > b;
}

// The bright rim of the credits' bubbles.
bool IsBubbleRim(int r, int g, int b)
{
    return r > 200 && g > 225 && b > 235;
}

// The warm brick of the credits' first building.
bool IsBrick(int r, int g, int b)
{
    return r >= 150 && r <= 205 && g >= 100 && g <= 145 && b >= 65 && b <= 110 && r - b > 60;
}

// The pale blue of the movies page's title.
bool IsTitleBlue(int r, int g, int b)
{
    return b > 200 && g > 190 && r > 120 && b > r;
}

// The white captions of the title's buttons.
bool IsCaptionWhite(int r, int g, int b)
{
    return r > 230 && g > 230 && b > 230;
}

// Runs the probe of the name on the generated content, under a virtual X
// server of its own, its pictures saved in the folder: a success when it
// ended well without complaining of content it could not load.
::testing::AssertionResult RanCleanly(const std::string& probe, const TempDir& folder)
{
    const ProgramResult result = RunOnSampleContent(probe, { folder.Path().string() }, folder.Path().string());
    if (result.exitStatus != 0)
        return ::testing::AssertionFailure() << probe << " ended with " << result.exitStatus << ":\n" << result.output;
    for (const char* complaint : { "unable to load", "not found" }) {
        if (result.output.find(complaint) != std::string::npos)
            return ::testing::AssertionFailure() << probe << " said \"" << complaint << "\":\n" << result.output;
    }
    return ::testing::AssertionSuccess();
}

// The end of the game, reached by winning the last sublevel, and the end
// credits' sea and land battles.
TEST(EndingProgram, TheEndOfTheGameAndTheCreditsBattlesShowOnTheGeneratedContent)
{
    TempDir folder;
    ASSERT_TRUE(RanCleanly("ending_probe", folder));
    // Confetti over the top of the screen, the laughing head in the middle.
    EXPECT_GT(CountOf(folder.File("win.png"), { 0, 0, 1366, 60 }, IsConfetti), 100);
    EXPECT_GT(CountOf(folder.File("win.png"), { 583, 284, 783, 484 }, IsHeadViolet), 3000);
    // The credits: the curtain of bubbles rising; an arm swung at a
    // submarine across the middle band (besides the head at the bottom);
    // the first building standing in a bottom corner.
    EXPECT_GT(CountOf(folder.File("credits.png"), { 0, 0, 1366, 768 }, IsBubbleRim), 2000);
    EXPECT_GT(CountOf(folder.File("sea.png"), { 0, 250, 1366, 640 }, IsHeadViolet), 3000);
    EXPECT_GT(CountOf(folder.File("land.png"), { 0, 300, 560, 768 }, IsBrick)
            + CountOf(folder.File("land.png"), { 806, 300, 1366, 768 }, IsBrick),
        10000);
}

// The title after the won game, and the movies page over it.
TEST(WonTitleProgram, TheWonGameOpensTheModeChoiceTheCompendiumAndTheCreditsOnTheMoviesPage)
{
    TempDir folder;
    ASSERT_TRUE(RanCleanly("wontitle_probe", folder));
    // The won game has opened the mode choice right of the start button;
    // the compendium button stands in the bottom right corner.
    EXPECT_GT(CountOf(folder.File("wontitle.png"), { 915, 600, 1065, 712 }, IsCaptionWhite), 500);
    EXPECT_GT(CountOf(folder.File("wontitle.png"), { 1150, 705, 1345, 752 }, IsCaptionWhite), 300);
    // The movies page's title.
    EXPECT_GT(CountOf(folder.File("movies.png"), { 480, 80, 890, 180 }, IsTitleBlue), 1500);
}

// The medals screen after the won game, before and after a medal is
// collected.
TEST(MedalsProgram, TheSecondMedalIsCollectedByKeyboardOnTheMedalsScreen)
{
    TempDir folder;
    ASSERT_TRUE(RanCleanly("medals_probe", folder));
    // The second medal's tile in the middle of the top row: ready, with its
    // collect button, then collected, on its gold backing without one.
    const ShotBox collectButton { 640, 185, 800, 220 };
    // The tile's lower middle, clear of its picture, texts and award.
    const ShotBox secondTileBacking { 640, 228, 790, 292 };
    EXPECT_GT(CountOf(folder.File("medals.png"), collectButton, IsCollectButton), 3000);
    EXPECT_LT(CountOf(folder.File("medals.png"), secondTileBacking, IsCollectedBacking), 300);
    EXPECT_LT(CountOf(folder.File("collect.png"), collectButton, IsCollectButton), 300);
    EXPECT_GT(CountOf(folder.File("collect.png"), secondTileBacking, IsCollectedBacking), 6000);
}

// A flying button bursting over the title; the plain award of an extra
// limb; the heart's award unwrapped from a present; the puffer hatching;
// shells popping from their bag; the level map before the second sublevel
// and the death screen after it.
TEST(BetweenLevelsProgram, TheFlyingButtonTheAwardsTheLevelMapAndTheDeathScreenShowOnTheGeneratedContent)
{
    TempDir folder;
    ASSERT_TRUE(RanCleanly("betweenlevels_probe", folder));
    // Sparkles all round the button that has popped in at the top middle.
    EXPECT_GT(CountOf(folder.File("flyingbutton.png"), { 380, 0, 986, 450 }, IsSparkle), 150);
    // The extra limb's icon inside the ball.
    EXPECT_GT(CountOf(folder.File("award.png"), { 583, 200, 783, 400 }, IsTentacle), 300);
    // The red present in the middle, then, unwrapped, gone; the heart
    // inside the ball above it.
    const ShotBox presentArea { 593, 370, 773, 470 };
    const int wrapped = CountOf(folder.File("present.png"), presentArea, IsRed);
    EXPECT_GT(wrapped, 4000);
    EXPECT_LT(CountOf(folder.File("opened.png"), presentArea, IsRed), wrapped / 10);
    EXPECT_GT(CountOf(folder.File("opened.png"), { 623, 250, 743, 360 }, IsRed), 500);
    // The hatched puffer where the egg was.
    EXPECT_GT(CountOf(folder.File("buddy.png"), { 613, 334, 753, 474 }, IsPuffer), 3000);
    // The bag in the upper middle.
    EXPECT_GT(CountOf(folder.File("shells.png"), { 583, 188, 783, 388 }, IsSailcloth), 5000);
    // The flag of the second sublevel's checkpoint has risen at its node,
    // left of the middle, where the creature stands.
    EXPECT_GT(CountOf(folder.File("map.png"), { 360, 400, 480, 500 }, IsRed), 500);
    // The ghost drifts on the right half.
    EXPECT_GT(CountOf(folder.File("death.png"), { 683, 300, 1366, 768 }, IsGhostBlue), 1000);
}

} // namespace TEST_FILE_SCOPE
