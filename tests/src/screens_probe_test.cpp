#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

struct Area {
    int left;
    int top;
    int right;
    int bottom;
};

struct Rgb {
    int r;
    int g;
    int b;
};

// The number of pixels of the area of a screenshot that pass the test; -1
// when the screenshot cannot be read.
int CountPixels(const std::string& path, const Area& area, const std::function<bool(const Rgb&)>& test)
{
    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(path);
    if (!shot)
        return -1;
    int count = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, shot->GetHeight()); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.right, shot->GetWidth()); ++x) {
            const uint32_t pixel = shot->GetBits()[y * shot->GetWidth() + x];
            count += test({ static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                static_cast<int>(pixel & 0xFF) });
        }
    }
    return count;
}

// The pale yellow of the sparkles.
bool IsSparkle(const Rgb& c)
{
    return c.r > 235 && c.g > 225 && c.b > 150 && c.b < 215;
}

// The violet of the tentacle's icon.
bool IsTentacle(const Rgb& c)
{
    return c.r > 150 && c.r < 220 && c.g < 110 && c.b > 170;
}

// The red of the present's wrapping and of the heart.
bool IsRed(const Rgb& c)
{
    return c.r > 170 && c.g < 100 && c.b < 110;
}

// The strong colours of the confetti.
bool IsConfetti(const Rgb& c)
{
    return std::max({ c.r, c.g, c.b }) >= 200 && std::min({ c.r, c.g, c.b }) <= 60;
}

// The violet of the creature's head.
bool IsHeadViolet(const Rgb& c)
{
    return c.r >= 100 && c.r <= 200 && c.g >= 30 && c.g <= 120 && c.b >= 130 && c.b <= 230;
}

// The puffer's yellow.
bool IsPuffer(const Rgb& c)
{
    return c.r > 200 && c.g > 140 && c.g < 230 && c.b < 130;
}

// The sailcloth of the shell bag.
bool IsSailcloth(const Rgb& c)
{
    return c.r > 130 && c.r < 235 && c.g > 90 && c.g < 195 && c.b > 40 && c.b < 135 && c.r - c.b > 70;
}

// The blue the ghost's cyan makes of the creature, brighter than the deep
// water behind it.
bool IsGhostBlue(const Rgb& c)
{
    return c.b > 150 && c.r < 80;
}

// The light sea blue of the medals' collect buttons (the title menu's
// small button), brighter than a tile's own blue backing.
bool IsCollectButton(const Rgb& c)
{
    return c.g > 85 && c.b > c.g + 30 && c.r < c.g - 40;
}

// The brown gold of a collected medal's backing.
bool IsCollectedBacking(const Rgb& c)
{
    return c.r >= 55 && c.r <= 130 && c.g >= 40 && c.g <= 95 && c.b < 40 && c.r > c.g && c.g > c.b;
}

// The bright rim of the credits' bubbles.
bool IsBubbleRim(const Rgb& c)
{
    return c.r > 200 && c.g > 225 && c.b > 235;
}

// The warm brick of the credits' first building.
bool IsBrick(const Rgb& c)
{
    return c.r >= 150 && c.r <= 205 && c.g >= 100 && c.g <= 145 && c.b >= 65 && c.b <= 110 && c.r - c.b > 60;
}

// The pale blue of the movies page's title.
bool IsTitleBlue(const Rgb& c)
{
    return c.b > 200 && c.g > 190 && c.r > 120 && c.b > c.r;
}

// The white captions of the title's buttons.
bool IsCaptionWhite(const Rgb& c)
{
    return c.r > 230 && c.g > 230 && c.b > 230;
}

// The screens between levels on the generated content, under a virtual X
// server of the test's own: the end of the game, reached by winning the
// last sublevel; a flying button bursting over the title; the plain award
// of an extra limb; the heart's award unwrapped from a present; the
// puffer hatching; shells popping from their bag; the end credits' sea and
// land battles, the title after the won game and the movies page; the
// level map before the second sublevel and the death screen after it; the
// medals screen before and after a medal is collected.
TEST(ScreensProgram, TheEndOfTheGameTheFlyingButtonTheAwardMapDeathAndMedalsScreensShowOnTheGeneratedContent)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("screens_probe", { folder.Path().string() }, folder.Path().string());

    ASSERT_EQ(result.exitStatus, 0) << result.output;
    for (const char* complaint : { "unable to load", "not found" })
        EXPECT_EQ(result.output.find(complaint), std::string::npos) << result.output;
    // Sparkles all round the button that has popped in at the top middle.
    EXPECT_GT(CountPixels(folder.File("flyingbutton.png"), { 380, 0, 986, 450 }, IsSparkle), 150);
    // The extra limb's icon inside the ball.
    EXPECT_GT(CountPixels(folder.File("award.png"), { 583, 200, 783, 400 }, IsTentacle), 300);
    // The red present in the middle, then, unwrapped, gone; the heart
    // inside the ball above it.
    const Area presentArea { 593, 370, 773, 470 };
    const int wrapped = CountPixels(folder.File("present.png"), presentArea, IsRed);
    EXPECT_GT(wrapped, 4000);
    EXPECT_LT(CountPixels(folder.File("opened.png"), presentArea, IsRed), wrapped / 10);
    EXPECT_GT(CountPixels(folder.File("opened.png"), { 623, 250, 743, 360 }, IsRed), 500);
    // Confetti over the top of the screen, the laughing head in the middle.
    EXPECT_GT(CountPixels(folder.File("win.png"), { 0, 0, 1366, 60 }, IsConfetti), 100);
    EXPECT_GT(CountPixels(folder.File("win.png"), { 583, 284, 783, 484 }, IsHeadViolet), 3000);
    // The credits: the curtain of bubbles rising; an arm swung at a
    // submarine across the middle band (besides the head at the bottom);
    // the first building standing in a bottom corner; the movies page's
    // title.
    EXPECT_GT(CountPixels(folder.File("credits.png"), { 0, 0, 1366, 768 }, IsBubbleRim), 2000);
    EXPECT_GT(CountPixels(folder.File("sea.png"), { 0, 250, 1366, 640 }, IsHeadViolet), 3000);
    EXPECT_GT(CountPixels(folder.File("land.png"), { 0, 300, 560, 768 }, IsBrick)
            + CountPixels(folder.File("land.png"), { 806, 300, 1366, 768 }, IsBrick),
        10000);
    // The won game has opened the mode choice right of the start button;
    // the compendium button stands in the bottom right corner.
    EXPECT_GT(CountPixels(folder.File("wontitle.png"), { 915, 600, 1065, 712 }, IsCaptionWhite), 500);
    EXPECT_GT(CountPixels(folder.File("wontitle.png"), { 1150, 705, 1345, 752 }, IsCaptionWhite), 300);
    EXPECT_GT(CountPixels(folder.File("movies.png"), { 480, 80, 890, 180 }, IsTitleBlue), 1500);
    // The hatched puffer where the egg was.
    EXPECT_GT(CountPixels(folder.File("buddy.png"), { 613, 334, 753, 474 }, IsPuffer), 3000);
    // The bag in the upper middle.
    EXPECT_GT(CountPixels(folder.File("shells.png"), { 583, 188, 783, 388 }, IsSailcloth), 5000);
    // The flag of the second sublevel's checkpoint has risen at its node,
    // left of the middle, where the creature stands.
    EXPECT_GT(CountPixels(folder.File("map.png"), { 360, 400, 480, 500 }, IsRed), 500);
    // The ghost drifts on the right half.
    EXPECT_GT(CountPixels(folder.File("death.png"), { 683, 300, 1366, 768 }, IsGhostBlue), 1000);
    // The second medal's tile in the middle of the top row: ready, with its
    // collect button, then collected, on its gold backing without one.
    const Area collectButton { 640, 185, 800, 220 };
    // The tile's lower middle, clear of its picture, texts and award.
    const Area secondTileBacking { 640, 228, 790, 292 };
    EXPECT_GT(CountPixels(folder.File("medals.png"), collectButton, IsCollectButton), 3000);
    EXPECT_LT(CountPixels(folder.File("medals.png"), secondTileBacking, IsCollectedBacking), 300);
    EXPECT_LT(CountPixels(folder.File("collect.png"), collectButton, IsCollectButton), 300);
    EXPECT_GT(CountPixels(folder.File("collect.png"), secondTileBacking, IsCollectedBacking), 6000);
}

} // namespace
