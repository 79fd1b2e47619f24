// The boss warning banner: joining (the anim, the sound, the held boss
// title), the tapes' start, reveal, scrolling and fade, the end after the
// anim, the flash, the text pictures and the drawing of placements and
// tapes.

#include "src/bosses/bosswarningui.h"

#include "appframework/image.h"
#include "src/gameapp.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/fixed_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BossWarningUI;

// The path the banner loads its anim from when it joins the board; the fixture registers a baked
// anim under it, so the first test finds the anim already set and listening.
constexpr const char* kBannerAnim = "images/ui/bosswarning.m5k";
// An arbitrary sound id, counted among the world's logged sound calls to prove the banner plays
// its sound only once.
constexpr int kHugeWaveSound = 77;
// The tape text "DANGER " is 7 characters of 10 pixels.
constexpr float kTapeTextWidth = 70.0f;
// The banner anim: 180 frames at 60 a second, played at 1.5 times that
// (0.9 frames a step): it ends about the 200th step. "warningflash" on
// frame 30.
constexpr int kAnimFrames = 180;
// The only frame that carries the "warningflash" event; at 0.9 frames a step it is reached on the
// 34th update, which the flash test checks.
constexpr int kFlashFrame = 30;
// 180 frames at 0.9 frames a step is 200 steps; the end test accepts the kill delay appearing
// anywhere from the 198th to the 200th update.
constexpr int kAnimSteps = 199;
// The placements' heights in the anim (its centre marker at 0, 0) and the
// zoom of the last two.
constexpr float kLine1Y = -100;
constexpr float kLine2Y = -50;
constexpr float kBossNameY = 50;
constexpr float kWarningY = -200;
// A zoom scales a placement's width and height alike; "CRAB" in FONT_MEGA makes an 80-wide
// picture, drawn 160 wide at zoom 2.
constexpr float kBossNameZoom = 2.0f;
constexpr float kWarningZoom = 1.5f;

// Opaque white as a packed colour: the plain text colour, and the device colour that Draw must
// leave behind.
const uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Unpacks a rectangle so clip and fill areas compare as one vector and print readably when they
// differ.
std::vector<int> Sides(const Rect& rect)
{
    return { rect.x, rect.y, rect.width, rect.height };
}

// Registers the banner anim, fonts, sound and strings that the banner looks up, so every banner
// added through AddBanner finds them all.
class WarningBannerTest : public BoardTest {
protected:
    WarningBannerTest()
    {
        const std::vector<uint32_t> pixels(16, 0xFFFFFFFF);
        for (Image* image : { &placeholder, &decor })
            image->SetBits(pixels.data(), 4, 4, false);
        // Registered before any banner joins, since joining is when the banner loads this anim.
        world.AddAnim(kBannerAnim, MakeBakedTemplate(BannerFrames()));
        // The fixed fonts set each text picture's size, 1.25 times its text: "LINE ONE" is 8 × 10
        // = 80 wide, so its picture is 100 wide and 15 high.
        world.resources->AddLoadedFont("FONT_ANNOUNCEMENT", std::make_unique<FixedFont>(8, 12, 10));
        world.resources->AddLoadedFont("FONT_MEGA", std::make_unique<FixedFont>(16, 20, 16));
        world.resources->AddLoadedFont("FONT_SUPERMEGA", std::make_unique<FixedFont>(30, 40, 24));
        // Its 10-pixel characters make "DANGER " 70 wide, the kTapeTextWidth the scrolling wraps
        // by; the last test registers it again with a zero width.
        world.resources->AddLoadedFont("FONT_BOSS_WARNING_TAPE", std::make_unique<FixedFont>(8, 12, 10));
        world.resources->AddLoadedSound("SOUND_HUGEWAVE", kHugeWaveSound);
        // The tape string keeps its trailing space, one of the seven characters in its width and
        // the gap between repeats.
        GameWorld::AddStrings("warning=WARNING\nbosstapewarning=DANGER \n");
        world.device->measureText = true;
    }

    // Every frame places the four texts' stand-ins (the last two zoomed),
    // each a named group, and a picture of the anim's own; one carries the
    // flash.
    std::vector<AnimLib::AnimFrame> BannerFrames()
    {
        std::vector<AnimLib::AnimFrame> frames;
        for (int i = 0; i < kAnimFrames; ++i) {
            // Every frame starts with the "center" marker at the origin, the point from which the
            // placement offsets are measured.
            AnimLib::AnimFrame frame = { MarkerRecord("center", 0, 0) };
            AddPlacement(frame, "line1", kLine1Y, 1.0f);
            AddPlacement(frame, "line2", kLine2Y, 1.0f);
            AddPlacement(frame, "bossname", kBossNameY, kBossNameZoom);
            AddPlacement(frame, "warning", kWarningY, kWarningZoom);
            // A picture outside any named group, which Draw must still draw once a frame as the
            // anim's own art.
            frame.push_back(ImageRecord(&decor, 0, 0, "decor"));
            if (i == kFlashFrame)
                frame.push_back(EventRecord("warningflash"));
            // The end record on the last frame ends the anim, about the 200th step, and the
            // banner's three-second kill delay starts then.
            if (i == kAnimFrames - 1)
                frame.push_back(EndRecord());
            frames.push_back(std::move(frame));
        }
        return frames;
    }
    // The placement: a group of the name at the height and zoom, holding
    // the stand-in picture.
    void AddPlacement(AnimLib::AnimFrame& frame, const std::string& name, float y, float zoom)
    {
        // The group's name is what the banner matches when it swaps in its own text picture.
        AnimLib::AnimObjectRecord start = GroupStart(name);
        // Entries 0 and 4 take the zoom and entry 5 the vertical offset; the draw test expects
        // them back as the destination's size and top.
        start.mMatrix.m[0] = zoom;
        start.mMatrix.m[4] = zoom;
        start.mMatrix.m[5] = y;
        frame.push_back(start);
        frame.push_back(ImageRecord(&placeholder, 0, y));
        frame.push_back(GroupEnd());
    }

    // A banner with the crab's texts on the board.
    BossWarningUI* AddBanner(const std::u16string& bossName = u"CRAB")
    {
        // SetTexts builds the text pictures before the board takes the banner; an empty boss name
        // leaves that picture null.
        auto* banner = new BossWarningUI();
        banner->SetTexts(u"LINE ONE", u"LINE TWO", bossName);
        banner->SetZOrder(39);
        // The centre of the 1024 by 768 view, from which every draw position below is computed.
        banner->SetPosXY(512, 384);
        // Adding it to the board is the joining the first test checks: the anim loads, the sound
        // plays and the boss title is held.
        board.AddObject(banner, true);
        return banner;
    }
    // Updates the banner alone; each update is a 0.01-second step, so 50 of them make the
    // half-second start delay.
    static void Step(BossWarningUI& banner, int count)
    {
        for (int i = 0; i < count; ++i)
            banner.Update();
    }
    // Counts only this sound among every sound the world logged.
    int HugeWaveSounds()
    {
        return static_cast<int>(std::count_if(world.Sounds().begin(), world.Sounds().end(),
            [](const SoundCall& call) { return call.id == kHugeWaveSound; }));
    }
    // The stretched draws of the picture since the log was cleared.
    std::vector<DeviceCall> DrawsOf(const Image* picture)
    {
        // Only stretched draws are kept, the call the banner's text pictures go through; the
        // anim's own art is drawn with matrix draws.
        std::vector<DeviceCall> found;
        for (const DeviceCall& call : world.device->CallsOf("DrawImageStretched")) {
            if (call.image == picture)
                found.push_back(call);
        }
        return found;
    }
    // The image draws of the anim's own art, by picture.
    int ArtDraws(const Image* picture)
    {
        const std::vector<DeviceCall> calls = world.device->CallsOf("DrawImageMatrixAt");
        return static_cast<int>(std::count_if(
            calls.begin(), calls.end(), [&](const DeviceCall& call) { return call.image == picture; }));
    }

    // Built from the base fixture's world device, which exists before these members are
    // initialised.
    Image placeholder { world.device };
    Image decor { world.device };
};

TEST_F(WarningBannerTest, JoiningLoadsTheAnimPlaysTheSoundOnceAndHoldsTheBossTitleUntilItLeaves)
{
    BossWarningUI* banner = AddBanner();
    ASSERT_NE(banner->GetAnim(), nullptr) << "loaded on joining";
    EXPECT_FLOAT_EQ(banner->GetAnim()->mSpeed, 1.5f);
    EXPECT_EQ(banner->GetAnim()->mListener, banner);
    EXPECT_EQ(HugeWaveSounds(), 1);
    EXPECT_TRUE(board.mBossTitleHeld);
    // Half a second before the tapes start, which the next test counts as 50 updates.
    EXPECT_FLOAT_EQ(banner->mStartDelay, 0.5f);

    // Ten world steps later the count is still one: the sound plays on joining, not on each
    // update.
    world.Update(10);
    EXPECT_EQ(HugeWaveSounds(), 1);
    EXPECT_EQ(banner->GetPos().x, 512.0f) << "at the board's centre";
    EXPECT_EQ(banner->GetPos().y, 384.0f);
    banner->SetDead(true);
    // The hold on the boss title is released once the world step takes the dead banner off the
    // board.
    world.Update();
    EXPECT_FALSE(board.mBossTitleHeld);
}

TEST_F(WarningBannerTest, TheTapesStartHalfASecondInAndAreInAQuarterSecondLater)
{
    BossWarningUI* banner = AddBanner();
    // Fifty 0.01-second updates reach the 0.5-second delay without passing it, so the start comes
    // on the 51st.
    Step(*banner, 50);
    EXPECT_FALSE(banner->mStarted);
    EXPECT_EQ(banner->mReveal, 0.0f);
    // The starting update already reveals 0.04, so 25 started updates reach 1.0: the quarter
    // second in the test's name.
    Step(*banner, 1);
    EXPECT_TRUE(banner->mStarted) << "on the 51st update";
    EXPECT_FLOAT_EQ(banner->mReveal, 0.04f);
    Step(*banner, 23);
    EXPECT_LT(banner->mReveal, 1.0f);
    Step(*banner, 1);
    EXPECT_EQ(banner->mReveal, 1.0f) << "on the 25th started update";
    EXPECT_EQ(banner->mTextAlpha, 1.0f);
}

TEST_F(WarningBannerTest, TheTapeTextsScrollBothWaysWithinOneTextWidth)
{
    BossWarningUI* banner = AddBanner();
    // The first started update moves tape 1 by +0.5, past 0, wrapping it back one text width to
    // −69.5, and tape 2 by −0.5.
    Step(*banner, 51);
    EXPECT_FLOAT_EQ(banner->mTapeScroll1, 0.5f - kTapeTextWidth) << "past 0 it wraps back";
    EXPECT_FLOAT_EQ(banner->mTapeScroll2, -0.5f);
    // Four more seconds of updates must keep tape 1 at or below 0 and tape 2 at or above −70.
    for (int i = 0; i < 400; ++i) {
        banner->Update();
        ASSERT_LE(banner->mTapeScroll1, 0.0f) << i;
        ASSERT_GE(banner->mTapeScroll2, -kTapeTextWidth) << i;
    }
}

TEST_F(WarningBannerTest, AfterItsAnimTheBannerGoesInThreeSecondsFadingInTheLast)
{
    BossWarningUI* banner = AddBanner();
    int steps = 0;
    // Steps until the anim's end sets a kill delay, capped at 300 in case it never does.
    while (banner->GetKillDelay() == 0 && steps < 300) {
        banner->Update();
        ++steps;
    }
    EXPECT_GE(steps, kAnimSteps - 1) << "when the anim ended";
    EXPECT_LE(steps, kAnimSteps + 1);
    EXPECT_NEAR(banner->GetKillDelay(), 2.99f, 1e-4f) << "3 s, less the step it was set in";

    // 190 steps leave 2.99 − 1.90 = 1.09 s, still more than the last second, so nothing has faded
    // yet.
    Step(*banner, 190);
    EXPECT_EQ(banner->mTextAlpha, 1.0f) << "a second and more left";
    // With 0.89 s left the fade has begun, and the tapes and the texts share one alpha.
    Step(*banner, 20);
    EXPECT_LT(banner->mTextAlpha, 1.0f);
    EXPECT_EQ(banner->mTextAlpha, banner->mReveal) << "tapes and texts fade together";
    // With 0.59 s left the texts are fully faded while the banner still lives; 70 more steps run
    // the delay out.
    Step(*banner, 30);
    EXPECT_EQ(banner->mTextAlpha, 0.0f);
    EXPECT_FALSE(banner->IsDead());
    Step(*banner, 70);
    EXPECT_TRUE(banner->IsDead());
}

TEST_F(WarningBannerTest, TheWarningFlashSetsTheFlashWhichFadesOverASecond)
{
    BossWarningUI* banner = AddBanner();
    // Frame 30 at 0.9 frames a step comes with the 34th step.
    Step(*banner, 33);
    EXPECT_EQ(banner->mFlash, 0.0f);
    Step(*banner, 1);
    // The flash starts at 1 and loses 0.01 in the step that set it, hence 0.99; 100 more steps,
    // one second, bring it to 0.
    EXPECT_FLOAT_EQ(banner->mFlash, 0.99f);
    Step(*banner, 100);
    EXPECT_EQ(banner->mFlash, 0.0f);

    // The event is fired by hand over faded text to show that the flash does not take the text's
    // alpha.
    banner->mTextAlpha = 0.3f;
    banner->AnimEvent(banner->GetAnim(), "warningflash");
    EXPECT_EQ(banner->mFlash, 1.0f) << "at full strength over faded text";
}

TEST_F(WarningBannerTest, TextPicturesAreAQuarterLargerThanTheirTextAndShadedWhenAsked)
{
    // Cleared so that the only string draw found is MakeTextImage's own.
    world.device->ClearLog();
    std::unique_ptr<Image> plain(BossWarningUI::MakeTextImage("FONT_ANNOUNCEMENT", false, u"LINE ONE"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetWidth(), 100);
    EXPECT_EQ(plain->GetHeight(), 15);
    EXPECT_EQ(plain->GetName(), "boss text image");
    std::vector<DeviceCall> strings = world.device->CallsOf("DrawString");
    ASSERT_EQ(strings.size(), 1u);
    // x = 10 centres the 80-wide text in the 100-wide picture; the spacing of 3 holds only while
    // drawing, as the font check below shows.
    EXPECT_EQ(strings[0].x, 10);
    EXPECT_EQ(strings[0].y, 12);
    EXPECT_EQ(strings[0].charSpacing, 3);
    EXPECT_EQ(strings[0].useCornerColors, 0);
    EXPECT_EQ(strings[0].color, kOpaqueWhite);
    // MakeTextImage draws into the picture as render target and must hand the screen back
    // afterwards.
    EXPECT_EQ(world.device->GetRenderTarget(), world.device->GetScreenImage()) << "the target is back";
    EXPECT_EQ(world.app->GetFont("FONT_ANNOUNCEMENT")->GetCharSpacing(), 0) << "the spacing is back";

    world.device->ClearLog();
    std::unique_ptr<Image> shaded(BossWarningUI::MakeTextImage("FONT_MEGA", true, u"CRAB"));
    ASSERT_NE(shaded, nullptr);
    strings = world.device->CallsOf("DrawString");
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].useCornerColors, 1);
    // Shaded text takes corner colours, two red then two yellow, and corner colouring is switched
    // off on the device again afterwards.
    EXPECT_EQ(strings[0].cornerColors,
        std::vector<uint32_t>({ 0xFFFF0000u, 0xFFFF0000u, 0xFFFFFF00u, 0xFFFFFF00u }));
    EXPECT_EQ(world.device->mUseCornerColors, 0);

    // An unknown font or an empty text each give no picture at all.
    EXPECT_EQ(BossWarningUI::MakeTextImage("FONT_UNDECLARED", false, u"LINE"), nullptr);
    EXPECT_EQ(BossWarningUI::MakeTextImage("FONT_MEGA", true, u""), nullptr);
}

TEST_F(WarningBannerTest, SettingTheTextsAgainReplacesEveryPicture)
{
    BossWarningUI banner;
    // The second call must rebuild every picture from the new texts: 10 × 10 × 1.25 = 125, 11 × 16
    // × 1.25 = 220, and "WARNING" 7 × 24 × 1.25 = 210.
    banner.SetTexts(u"A", u"B", u"C");
    banner.SetTexts(u"LONGER ONE", u"LONGER TWO", u"LONGER NAME");
    EXPECT_EQ(banner.mLine1, u"LONGER ONE");
    EXPECT_EQ(banner.mBossName, u"LONGER NAME");
    ASSERT_NE(banner.mLine1Image, nullptr);
    EXPECT_EQ(banner.mLine1Image->GetWidth(), 125);
    EXPECT_EQ(banner.mBossNameImage->GetWidth(), 220);
    EXPECT_EQ(banner.mWarningImage->GetWidth(), 210);
}

TEST_F(WarningBannerTest, ThePlacementsShowTheTextPicturesCentredAcrossTheScreenAndZoomedByTheAnim)
{
    BossWarningUI* banner = AddBanner();
    banner->Update();
    // Half opacity: 0.5 of 255 gives the 0x7F alpha expected on every placement.
    banner->mTextAlpha = 0.5f;
    world.device->ClearLog();
    banner->Draw(world.device);

    const struct {
        const char* name;
        const Image* picture;
        float y;
        float zoom;
    } placements[] = { { "line1", banner->mLine1Image.get(), kLine1Y, 1 },
        { "line2", banner->mLine2Image.get(), kLine2Y, 1 },
        { "bossname", banner->mBossNameImage.get(), kBossNameY, kBossNameZoom },
        { "warning", banner->mWarningImage.get(), kWarningY, kWarningZoom } };
    for (const auto& placement : placements) {
        SCOPED_TRACE(placement.name);
        const std::vector<DeviceCall> draws = DrawsOf(placement.picture);
        ASSERT_EQ(draws.size(), 1u);
        const float width = static_cast<float>(placement.picture->GetWidth()) * placement.zoom;
        const float height = static_cast<float>(placement.picture->GetHeight()) * placement.zoom;
        EXPECT_EQ(draws[0].destination.x, static_cast<int>(512 - width / 2));
        EXPECT_EQ(draws[0].destination.y, static_cast<int>(384 + placement.y - height / 2));
        EXPECT_EQ(draws[0].destination.width, static_cast<int>(width));
        EXPECT_EQ(draws[0].destination.height, static_cast<int>(height));
        EXPECT_EQ(draws[0].color, 0x7FFFFFFFu) << "at the texts' opacity";
    }
    EXPECT_EQ(ArtDraws(&placeholder), 0) << "the stand-ins are replaced";
    EXPECT_EQ(ArtDraws(&decor), 1) << "other placements are the anim's";
    // Draw puts the device colour back to opaque white after tinting the texts.
    EXPECT_EQ(world.device->GetColor().ToInt(), kOpaqueWhite);
}

TEST_F(WarningBannerTest, AFlashDrawsTheWarningWordAgainBrightenedAtItsStrength)
{
    BossWarningUI* banner = AddBanner();
    banner->Update();
    // At half strength the warning picture is drawn a second time at that alpha, over the same
    // place as the first.
    banner->mFlash = 0.5f;
    // Recorded so the test can see that Draw restores the shader after the brightened draw.
    const int shader = world.app->mCurrentShader;
    world.device->ClearLog();
    banner->Draw(world.device);
    const std::vector<DeviceCall> draws = DrawsOf(banner->mWarningImage.get());
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].color, 0x7FFFFFFFu);
    EXPECT_EQ(draws[1].destination.x, draws[0].destination.x);
    EXPECT_EQ(draws[1].destination.width, draws[0].destination.width);
    EXPECT_EQ(world.app->mCurrentShader, shader) << "the shader is back";
    EXPECT_EQ(DrawsOf(banner->mLine1Image.get()).size(), 1u);
}

TEST_F(WarningBannerTest, APlacementWithoutAPictureShowsNothing)
{
    BossWarningUI* banner = AddBanner(u"");
    EXPECT_EQ(banner->mBossNameImage, nullptr);
    banner->Update();
    world.device->ClearLog();
    banner->Draw(world.device);
    EXPECT_EQ(world.device->CallsOf("DrawImageStretched").size(), 3u);
    EXPECT_EQ(ArtDraws(&placeholder), 0);
}

TEST_F(WarningBannerTest, TheTapesGrowFromBothEdgesWithTheirTextRepeatedAlongThem)
{
    BossWarningUI* banner = AddBanner();
    Step(*banner, 51);
    // Half revealed: each tape's clip covers half of the 1024 width, measured from its own edge.
    banner->mReveal = 0.5f;
    world.device->ClearLog();
    banner->Draw(world.device);

    const std::vector<DeviceCall> clips = world.device->CallsOf("SetClipRect");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(Sides(clips[0].destination), std::vector<int>({ 0, 0, 512, 768 }));
    EXPECT_EQ(Sides(clips[1].destination), std::vector<int>({ 512, 0, 512, 768 }));
    const std::vector<DeviceCall> fills = world.device->CallsOf("FillRect");
    ASSERT_EQ(fills.size(), 2u);
    // Full-width yellow tapes, 18 high at y 230 and 500; the clip rectangles set before them keep
    // each tape to its half.
    EXPECT_EQ(Sides(fills[0].destination), std::vector<int>({ 0, 230, 1024, 18 }));
    EXPECT_EQ(Sides(fills[1].destination), std::vector<int>({ 0, 500, 1024, 18 }));
    EXPECT_EQ(fills[0].color, 0xFFFFFF00u);

    std::vector<int> upper;
    std::vector<int> lower;
    for (const DeviceCall& call : world.device->CallsOf("DrawString")) {
        EXPECT_EQ(call.text, u"DANGER ");
        EXPECT_EQ(call.color, 0xFF000000u);
        (call.y == 249 ? upper : lower).push_back(call.x);
    }
    // From the offset, one text width apart, until the board's right edge.
    const int first = static_cast<int>(banner->mTapeScroll1);
    ASSERT_FALSE(upper.empty());
    EXPECT_EQ(upper.front(), first);
    // Repeats run 70 apart from the first offset until past 1024: tape 1 at −69.5 starts at −69,
    // giving (1024 + 69 + 69) / 70 = 16 texts.
    EXPECT_EQ(upper.size(), static_cast<size_t>((1024 - first + 69) / 70));
    EXPECT_EQ(lower.front(), static_cast<int>(banner->mTapeScroll2));
    EXPECT_EQ(world.device->CallsOf("ClearClipRect").size(), 2u);
}

TEST_F(WarningBannerTest, ATapeTextOfNoWidthLeavesTheTapesPlain)
{
    // Registered again with a zero character width before the banner is made, so the tape text
    // measures 0.
    world.resources->AddLoadedFont("FONT_BOSS_WARNING_TAPE", std::make_unique<FixedFont>(8, 12, 0));
    BossWarningUI* banner = AddBanner();
    Step(*banner, 60);
    world.device->ClearLog();
    banner->Draw(world.device);
    // The tapes are still filled, but no tape text is drawn.
    EXPECT_EQ(world.device->CallsOf("FillRect").size(), 2u);
    EXPECT_TRUE(world.device->CallsOf("DrawString").empty());
}

} // namespace
