/*
 * Checks how the credits screen shows its text. Each new appearance of the story's "creditmarker"
 * starts the next section as up to three banners placed from the marker. Banners start large and
 * opaque. Timed blocks of lines fade in, stay, fade out, give way to newer rows and vanish on a
 * restart. The tests share the string table from AddSectionTexts and a story built by ShowMarkers,
 * and the timed-block tests set gCreditsSections timers directly so that a row starts within the
 * first updates.
 */
#include "credits_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

// Texts of two banner sections (the second without a sub-name) and of the
// first timed block: a heading, a plain line, a sub-heading, a lone "!",
// then an empty line that ends it before "4".
void AddSectionTexts()
{
    GameWorld::AddStrings("credits_design_title=DESIGN\n"
                          "credits_design_name=Ann\n"
                          "credits_design_subname=and Bo\n"
                          "credits_art_title=ART\n"
                          "credits_art_name=Cy\n"
                          "credits_art_subname=\n"
                          "credits_betatester=TESTERS\n"
                          "credits_betatester0=Dee\n"
                          "credits_betatester1=!Night\n"
                          "credits_betatester2=!\n"
                          "credits_betatester3=\n"
                          "credits_betatester4=Never\n");
}

class CreditsTextTest : public CreditsTest {
protected:
    // A story whose "creditmarker" shows at (100, -50) on the frames given.
    CreditsScreen* ShowMarkers(const std::vector<int>& markerFrames, int length = 5000)
    {
        AddSectionTexts();
        // StoryFrames gives length empty frames, so every listed frame must be below length; each
        // listed one gets a marker record.
        auto frames = CreditsWorld::StoryFrames(length);
        for (int frame : markerFrames)
            frames[static_cast<size_t>(frame)].push_back(MarkerRecord("creditmarker", 100, -50));
        world.UseStory(std::move(frames));
        return world.ShowCredits();
    }
};

TEST_F(CreditsTextTest, AMarkerShowsOneSectionPerAppearanceAsTitleNameAndSubNameBanners)
{
    // Present on frames 2 to 5, absent on 6, present again on 7.
    CreditsScreen* credits = ShowMarkers({ 2, 3, 4, 5, 7 });
    world.Update(5);
    EXPECT_EQ(credits->mSectionIndex, 1) << "one section however many frames";
    ASSERT_EQ(credits->mBanners.size(), 3u);
    const BannerMessage& title = credits->mBanners[0];
    EXPECT_EQ(title.mText, u"DESIGN");
    EXPECT_EQ(title.mFontId, "FONT_MEGA");
    EXPECT_EQ(title.mTopColor.ToInt(), Color(255, 0, 0).ToInt());
    EXPECT_EQ(title.mBottomColor.ToInt(), Color(255, 255, 0).ToInt());
    // Title, name and sub-name sit at the screen's centre (683, 384) moved by the marker's (100,
    // −50), the name 70 and the sub-name 120 further down.
    EXPECT_FLOAT_EQ(title.mX, 683.0f + 100.0f);
    EXPECT_FLOAT_EQ(title.mY, 384.0f - 50.0f);
    EXPECT_EQ(credits->mBanners[1].mText, u"Ann");
    EXPECT_FLOAT_EQ(credits->mBanners[1].mY, 384.0f - 50.0f + 70.0f);
    EXPECT_EQ(credits->mBanners[1].mTopColor.ToInt(), Color(255, 255, 255).ToInt());
    EXPECT_EQ(credits->mBanners[2].mText, u"and Bo");
    EXPECT_EQ(credits->mBanners[2].mFontId, "FONT_BUTTON_BIG");
    EXPECT_FLOAT_EQ(credits->mBanners[2].mY, 384.0f - 50.0f + 120.0f);
    // One wave sound plays for the section, not one for each frame the marker shows on.
    EXPECT_EQ(world.SoundsPlayed("SOUND_HUGEWAVE"), 1);
    // Frame 6 has no marker and frame 7 brings it back, which starts the ART section with only two
    // banners because its sub-name is empty.
    world.Update(3);
    EXPECT_EQ(credits->mSectionIndex, 2) << "the next after an update without it";
    EXPECT_EQ(credits->mBanners.size(), 5u) << "no sub-name, no third banner";
}

TEST_F(CreditsTextTest, BannersStartFourTimesTheirSizeWithFullLife)
{
    CreditsScreen* credits = ShowMarkers({});
    // The colours are arbitrary here; only the starting state is checked.
    BannerMessage* banner = credits->AddBanner(u"X", "FONT_MEGA", Color(1, 2, 3), Color(4, 5, 6));
    EXPECT_FLOAT_EQ(banner->mScale, 4.0f);
    EXPECT_FLOAT_EQ(banner->mAlpha, 1.0f);
    EXPECT_FLOAT_EQ(banner->mFlash, 0.0f);
    EXPECT_FLOAT_EQ(banner->mSpeed, 1.0f);
    // The default place is half the 1366 width across and 0.32 of the 768 height down, that is 683
    // by 245.76.
    EXPECT_FLOAT_EQ(banner->mX, 0.5f * 1366.0f);
    EXPECT_FLOAT_EQ(banner->mY, 0.32f * 768.0f);
}

TEST_F(CreditsTextTest, PastTheLastRowAMarkerShowsNothing)
{
    CreditsScreen* credits = ShowMarkers({ 2 });
    // With the index already at the section count, no row is left for the marker to show.
    credits->mSectionIndex = kCreditsSectionCount;
    world.Update(4);
    EXPECT_TRUE(credits->mBanners.empty());
    EXPECT_EQ(credits->mSectionIndex, kCreditsSectionCount);
}

TEST_F(CreditsTextTest, ATimedBlockFadesInOverASecondStaysItsDurationAndFadesOut)
{
    CreditsScreen* credits = ShowMarkers({});
    // Row 5 starts 78 s after the restart; the test brings it within the
    // first update.
    gCreditsSections[5].mTimer = 0.005f;
    credits->mSectionIndex = 5;
    // The first update, 0.01 s, passes the 0.005 s timer, so row 5 becomes the shown block at
    // (200, 50) and the index moves past it.
    world.Update();
    EXPECT_EQ(credits->mTimedSection, 5);
    EXPECT_EQ(credits->mTimedSectionKey, "credits_betatester");
    EXPECT_FLOAT_EQ(credits->mTimedSectionPos.x, 200.0f);
    EXPECT_FLOAT_EQ(credits->mTimedSectionPos.y, 50.0f);
    EXPECT_EQ(credits->mSectionIndex, 6);
    // Fifty updates, about 0.5 s into a one-second fade-in, give half alpha; after 150 updates the
    // fade-in is over.
    world.Update(49);
    EXPECT_NEAR(credits->mTimedSectionAlpha, 0.5f, 0.001f);
    world.Update(100);
    EXPECT_FLOAT_EQ(credits->mTimedSectionAlpha, 1.0f);
    // 7 s from its start it fades out over a second, then it is gone.
    world.Update(545);
    EXPECT_FLOAT_EQ(credits->mTimedSectionAlpha, 1.0f);
    // Update 760 is about 7.6 s from the start, 0.6 s into the fade-out, so alpha is near 0.4; by
    // update 810, past 8 s, the block is cleared.
    world.Update(65);
    EXPECT_NEAR(credits->mTimedSectionAlpha, 0.4f, 0.05f);
    world.Update(50);
    EXPECT_EQ(credits->mTimedSection, -1);
}

TEST_F(CreditsTextTest, ANewerRowReplacesTheShownBlockAtAlphaZeroAndARestartHidesIt)
{
    CreditsScreen* credits = ShowMarkers({});
    // Row 5 starts after 0.02 s and row 6 after 1 s; these timers are global and run down during
    // updates.
    gCreditsSections[5].mTimer = 0.02f;
    gCreditsSections[6].mTimer = 1.0f;
    // At 0.9 s row 5 has faded in to about 0.88; at 1.1 s row 6 has taken over and is only 0.1 s
    // into its own fade-in.
    world.Update(90);
    EXPECT_EQ(credits->mTimedSectionKey, "credits_betatester");
    EXPECT_GT(credits->mTimedSectionAlpha, 0.8f);
    world.Update(20);
    EXPECT_EQ(credits->mTimedSectionKey, "credits_beta2tester");
    EXPECT_LT(credits->mTimedSectionAlpha, 0.2f);
    credits->Restart();
    EXPECT_EQ(credits->mTimedSection, -1);
    // Restart loads row 6's timer back to its 85 s start.
    EXPECT_FLOAT_EQ(gCreditsSections[6].mTimer, 85.0f);
}

TEST_F(CreditsTextTest, ABlocksLinesRunToTheFirstEmptyOneWithGradientSubHeadings)
{
    CreditsScreen* credits = ShowMarkers({});
    // The shown block is set by hand so that Draw can be checked without waiting for a timer.
    credits->mTimedSection = 5;
    credits->mTimedSectionKey = "credits_betatester";
    credits->mTimedSectionAlpha = 1.0f;
    credits->mTimedSectionPos = { 200.0f, 50.0f };
    world.device->ClearLog();
    credits->Draw(world.device);
    const std::vector<DeviceCall> strings = world.device->CallsOf("DrawString");
    ASSERT_EQ(strings.size(), 4u) << "heading, Dee, Night, ! - and not Never";
    // The heading and the sub-heading are shaded red to yellow.
    for (size_t shaded : { 0u, 2u }) {
        // Shaded lines pass four corner colours, with red as the first and yellow as the last.
        EXPECT_EQ(strings[shaded].useCornerColors, 1);
        ASSERT_EQ(strings[shaded].cornerColors.size(), 4u);
        EXPECT_EQ(strings[shaded].cornerColors[0], Color(255, 0, 0).ToInt());
        EXPECT_EQ(strings[shaded].cornerColors[3], Color(255, 255, 0).ToInt());
    }
    for (size_t plain : { 1u, 3u })
        EXPECT_EQ(strings[plain].useCornerColors, 0);
    // The heading's top at y; the lines below it, each centred on x.
    EXPECT_EQ(strings[0].y, 50);
    EXPECT_LT(strings[0].y, strings[1].y);
    EXPECT_LT(strings[1].y, strings[2].y);
    EXPECT_LT(strings[2].y, strings[3].y);
    // A plain line steps its font's spacing less 5, a sub-heading its
    // spacing plus 10.
    const int afterPlain = strings[2].y - strings[1].y;
    const int afterSubHeading = strings[3].y - strings[2].y;
    // With one spacing s for both lines' fonts, (s + 10) − (s − 5) = 15.
    EXPECT_EQ(afterSubHeading - afterPlain, 15);
}

} // namespace
