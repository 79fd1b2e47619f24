// Banners: their stages (slam, flash, hold, drift, fade) step by step at
// two update rates, the inert banner of the constructor, and the drawing
// with its shaded corners, its flash pass and the point it grows about.

#include "src/games/bannermessage.h"

#include "appframework/font.h"
#include "src/gameapp.h"
#include "support/fixed_font.h"
#include "support/game_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BannerMessage;

// The updates (counted from 1) at which a banner reached each stage.
struct Stages {
    // Drives BannerMessage through its timeline and through Draw. RunBanner updates a banner until
    // mDone is set and fills a Stages record with the update numbers at which mFlash first rose,
    // fell back to 0, mHoldTime ran out, mAlpha first dropped below 1, and mDone was set. A zero
    // in that record means the stage was never seen. The update rate comes from the fake system,
    // so the same banner is timed at 64 and at 100 updates a second. The draw tests use a text-log
    // font and a recording device to check the text rectangle, the corner colours, the transform
    // and the order of shader switches.
    int flashStarts = 0;
    int flashEnds = 0;
    int holdEnds = 0;
    int fadeStarts = 0;
    int done = 0;
};

// Updates the banner until it is done (at most 2000 updates) and notes when
// each stage began.
Stages RunBanner(BannerMessage& banner)
{
    Stages seen;
    // The loop is capped at 2000 updates so that a banner that never finishes cannot hang the
    // test.
    for (int update = 1; update <= 2000 && !banner.mDone; ++update) {
        banner.Update();
        if (!seen.flashStarts && banner.mFlash > 0)
            seen.flashStarts = update;
        if (seen.flashStarts && !seen.flashEnds && banner.mFlash == 0)
            seen.flashEnds = update;
        // The end of the hold is looked for only after the flash has ended, so a banner with no
        // flash reports 0 for all three of these stages.
        if (seen.flashEnds && !seen.holdEnds && banner.mHoldTime <= 0)
            seen.holdEnds = update;
        if (!seen.fadeStarts && banner.mAlpha < 1.0f)
            seen.fadeStarts = update;
        if (banner.mDone)
            seen.done = update;
    }
    return seen;
}

bool IsIdentity(const Matrix3& matrix)
{
    // Compares entry by entry, exactly, against a default-built Matrix3.
    const Matrix3 identity;
    for (int i = 0; i < 9; ++i) {
        if (matrix.m[i] != identity.m[i])
            return false;
    }
    return true;
}

BannerMessage Slamming(float scale)
{
    BannerMessage banner;
    // A default banner has scale 1 and alpha 0 and stays put, as the constructor test shows.
    // Slamming sets alpha 1 and the given scale, and from there the tests see the banner run.
    banner.mScale = scale;
    banner.mAlpha = 1.0f;
    return banner;
}

TEST(BannerTest, ABannerSlamsFlashesHoldsDriftsAndFadesOnItsSchedule)
{
    const struct {
        int updatesPerSecond;
        float scale;
        Stages expected;
    } cases[] = {
        // 0.375 s of slam, 0.5 s of flash, 0.25 s of hold, 4 s of drift down
        // to 0.8 (its last step already fades), 1 s of fade.
        { 64, 4.0f, { 24, 56, 72, 329, 392 } },
        { 100, 4.0f, { 38, 89, 114, 514, 614 } },
        // No slam and no flash: it drifts at once.
        { 100, 1.0f, { 0, 0, 0, 400, 500 } },
    };
    // At 64 updates a second the times fall on whole updates: 0.375 s is 24, adding 0.5 s (32)
    // gives 56, and adding 0.25 s (16) gives 72. At 100 a second the same times fall between
    // updates, so the stages land a little later, for example 38 for 37.5.
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.updatesPerSecond << " updates/s from scale " << test.scale);
        GameWorld world;
        world.fakes.system.SetUpdatesPerSecond(test.updatesPerSecond);
        BannerMessage banner = Slamming(test.scale);
        const Stages seen = RunBanner(banner);
        EXPECT_EQ(seen.flashStarts, test.expected.flashStarts);
        EXPECT_EQ(seen.flashEnds, test.expected.flashEnds);
        EXPECT_EQ(seen.holdEnds, test.expected.holdEnds);
        EXPECT_EQ(seen.fadeStarts, test.expected.fadeStarts);
        EXPECT_EQ(seen.done, test.expected.done);
        // Every run ends with both alpha and scale at 0.
        EXPECT_EQ(banner.mAlpha, 0.0f);
        EXPECT_EQ(banner.mScale, 0.0f);
    }
}

TEST(BannerTest, TheSpeedFactorPlaysTheWholeBannerFaster)
{
    GameWorld world;
    world.fakes.system.SetUpdatesPerSecond(64);
    BannerMessage banner = Slamming(4.0f);
    // An mSpeed of 2 halves the schedule: the flash starts at update 12 instead of 24, and the
    // banner ends at 196, half of 392.
    banner.mSpeed = 2.0f;
    const Stages seen = RunBanner(banner);
    EXPECT_EQ(seen.flashStarts, 12);
    EXPECT_EQ(seen.done, 196);
}

TEST(BannerTest, ABannerOfTheConstructorAloneNeverChangesAndIsNeverDrawn)
{
    GameWorld world;
    world.resources->AddLoadedFont("FONT_MEGA", std::make_unique<FixedFont>());
    BannerMessage banner;
    banner.mFontId = "FONT_MEGA";
    banner.mText = u"WAVE";
    // A thousand updates change nothing: the banner is never done, its scale stays 1 and its alpha
    // 0. With alpha 0 the draw issues no text call, yet the device transform still ends as the
    // identity.
    for (int i = 0; i < 1000; ++i)
        banner.Update();
    EXPECT_FALSE(banner.mDone);
    EXPECT_EQ(banner.mScale, 1.0f);
    EXPECT_EQ(banner.mAlpha, 0.0f);
    banner.Draw(world.device);
    EXPECT_TRUE(world.device->CallsOf("DrawStringInRectEx").empty());
    EXPECT_TRUE(IsIdentity(world.device->GetTransform())) << "the transform comes off";
}

class BannerDrawTest : public ::testing::Test {
protected:
    BannerDrawTest()
    {
        auto loaded = std::make_unique<TextLogFont>(nullptr, 8, 12, 10);
        loaded->SetCharSpacing(1);
        // The font's own spacing, 1 and 2, is set here so the test can check that Draw restores it
        // after its own layout.
        loaded->SetLineSpacingOffset(2);
        font = loaded.get();
        world.resources->AddLoadedFont("FONT_TEST", std::move(loaded));
        world.device->measureText = true;
        // The brighten shader is registered with the app and the basic shader made current, so the
        // flash test can see the switch to brighten and the switch back.
        brighten = world.device->CreatePixelShader("shaders/brighten.o");
        world.app->mBrightenShader = brighten;
        world.app->mCurrentShader = AppLib::SHADER_BASIC;

        banner.mFontId = "FONT_TEST";
        banner.mText = u"AB";
        banner.mTopColor = Color(200, 100, 50, 255);
        banner.mBottomColor = Color(40, 80, 120, 200);
        banner.mAlpha = 0.5f;
        banner.mX = 512.0f;
        banner.mY = 245.0f;
        // The setup's own device calls are cleared, so each test sees only the banner's calls.
        world.device->ClearLog();
    }

    GameWorld world;
    AppLib::Font* font = nullptr;
    IGraphicsPixelShader* brighten = nullptr;
    BannerMessage banner;
};

TEST_F(BannerDrawTest, TheTextIsShadedFromTopToBottomAndGrowsAboutItsAnchor)
{
    banner.mScale = 2.0f;
    banner.Draw(world.device);

    // Two letters of 10 + 3 pixels; one line of 12 + (15 + 2) pixels.
    const std::vector<DeviceCall> texts = world.device->CallsOf("DrawStringInRectEx");
    ASSERT_EQ(texts.size(), 1u) << "no flash, no second pass";
    const DeviceCall& text = texts[0];
    // The rectangle starts at the origin and is 52 by 58, twice the 26 by 29 layout. The
    // transform, not the rectangle, places the text on screen.
    EXPECT_EQ(text.destination.x, 0);
    EXPECT_EQ(text.destination.y, 0);
    EXPECT_EQ(text.destination.width, 52);
    EXPECT_EQ(text.destination.height, 58);
    EXPECT_TRUE(text.flag) << "centred";
    EXPECT_EQ(text.font, font);
    EXPECT_EQ(text.useCornerColors, 1);
    // Each channel of the banner colours is scaled by mAlpha 0.5 and rounded down: 200 becomes
    // 100, 255 becomes 127 and 200 becomes 100.
    const uint32_t top = Color(100, 50, 25, 127).ToInt();
    const uint32_t bottom = Color(20, 40, 60, 100).ToInt();
    EXPECT_EQ(text.cornerColors, (std::vector<uint32_t> { top, top, bottom, bottom }));
    EXPECT_EQ(text.drawMode, 0);

    // (w, h / 2) of the layout lands on the anchor, and the text is twice
    // its size about it.
    const Vec2 anchor = text.transform.TransformPoint({ 26.0f, 14.5f });
    EXPECT_FLOAT_EQ(anchor.x, 512.0f);
    EXPECT_FLOAT_EQ(anchor.y, 245.0f);
    // At scale 2, a step of (1, 1) in the layout moves (2, 2) on screen.
    const Vec2 beside = text.transform.TransformPoint({ 27.0f, 15.5f });
    EXPECT_FLOAT_EQ(beside.x, 514.0f);
    EXPECT_FLOAT_EQ(beside.y, 247.0f);

    // Draw puts the device state back: corner colours off, a white colour, the font's spacing and
    // the identity transform.
    EXPECT_EQ(world.device->mUseCornerColors, 0);
    EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);
    EXPECT_EQ(font->GetCharSpacing(), 1) << "the font's own spacing comes back";
    EXPECT_EQ(font->GetLineSpacingOffset(), 2);
    EXPECT_TRUE(IsIdentity(world.device->GetTransform())) << "the transform comes off";
}

TEST_F(BannerDrawTest, TheFlashIsASecondPassUnderTheBrightenShader)
{
    // A nonzero mFlash adds a second, unshaded draw of the same rectangle, made between the switch
    // to brighten and the switch back. It is white at alpha 0.6 × 255 = 153, so the flash alpha
    // does not take mAlpha 0.5 into account.
    banner.mFlash = 0.6f;
    banner.Draw(world.device);

    std::vector<std::string> story;
    for (const DeviceCall& call : world.device->calls) {
        if (call.op == "DrawStringInRectEx")
            story.push_back(call.useCornerColors ? "shaded text" : "flash text");
        else if (call.op == "SetPixelShader")
            story.push_back(call.pixelShader == brighten ? "brighten" : "other shader");
    }
    EXPECT_EQ(story, (std::vector<std::string> { "shaded text", "brighten", "flash text", "other shader" }));
    const std::vector<DeviceCall> texts = world.device->CallsOf("DrawStringInRectEx");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].color, Color(255, 255, 255, 153).ToInt());
    EXPECT_EQ(texts[1].destination.width, texts[0].destination.width);
    EXPECT_EQ(texts[1].destination.height, texts[0].destination.height);
    EXPECT_EQ(world.app->mCurrentShader, AppLib::SHADER_BASIC) << "the shader type in force before";
    EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);
}

TEST_F(BannerDrawTest, ABannerWhoseFontIsMissingDrawsNothing)
{
    banner.mFontId = "FONT_NOT_THERE";
    // An unknown font id ends the draw before any device call, including the transform.
    banner.Draw(world.device);
    EXPECT_TRUE(world.device->calls.empty());
}

} // namespace
