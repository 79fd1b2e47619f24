// The shell bank's drawing: its anim in white, then the count with commas
// in the score font beside the anim's "shell" object, read from the
// world's call log. (Its opening and closing run with the money chest's.)

#include "src/shellbank.h"

#include "appframework/image.h"
#include "support/fixed_font.h"
#include "support/game_world.h"
#include "support/hud_counter_anims.h"
#include "support/recording_graphics_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// Checks how a shell bank draws itself by reading the recording device's call log after each Draw.
// The fixture builds a 4 by 2 white picture and registers it through the counter-anim helper, with
// an optional "shell" offset. It optionally loads a fixed score font and places an uncollidable
// bank at a fractional position, so truncation shows in the text coordinates. Two derived fixtures
// pass the same constructor no shell offset or no font, and a plain test uses a bank with no anim
// at all. Each test compares the logged image and string calls with the expected picture,
// translation, text, position, font, colour and spacing.
class ShellBankDrawTest : public ::testing::Test {
protected:
    // The defaults give the shell offset (10, 20) and the score font; each derived fixture below
    // overrides just one of them.
    explicit ShellBankDrawTest(std::optional<Vec2> shell = Vec2 { 10, 20 }, bool withFont = true)
    {
        // Eight pixels with every bit set fill the 4 by 2 picture handed to SetBits.
        const std::vector<uint32_t> pixels(8, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 4, 2, false);
        HudCounterAnims::AddTo(world, &picture, shell);
        if (withFont)
            world.resources->AddLoadedFont("FONT_SCORE", std::make_unique<FixedFont>(8, 12, 10));
        bank = std::make_unique<ShellBank>();
        bank->SetCollidable(false);
        // The fractional coordinates make truncation visible: with no shell offset, 300.5 + 62 =
        // 362.5 is drawn at 362.
        bank->SetPos({ 300.5f, 700.25f });
    }

    std::vector<DeviceCall> Strings() const { return world.device->CallsOf("DrawString"); }
    AppLib::Font* ScoreFont() { return world.app->GetFont("FONT_SCORE"); }

    GameWorld world;
    Image picture { world.device };
    std::unique_ptr<ShellBank> bank;
};

TEST_F(ShellBankDrawTest, TheCountWithCommasBesideTheShellInWhite)
{
    const struct {
        int count;
        const char16_t* text;
    } cases[] = { { 12345, u"12,345" }, { 0, u"0" }, { 999, u"999" }, { 1000000, u"1,000,000" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        world.device->ClearLog();
        // A half-transparent red is set before every draw, so the white checked below shows the
        // bank sets its own colour rather than inheriting the device's.
        world.device->SetColorRGBA(255, 0, 0, 128);
        bank->mShellCount = c.count;
        bank->Draw(world.device);

        const std::vector<DeviceCall> texts = Strings();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
        // (300.5 + 10 + 62, 700.25 + 20 + 50), truncated.
        EXPECT_EQ(texts[0].x, 372);
        EXPECT_EQ(texts[0].y, 770);
        EXPECT_EQ(texts[0].font, ScoreFont());
        EXPECT_EQ(texts[0].color, 0xFFFFFFFFu);
        EXPECT_EQ(texts[0].charSpacing, 3) << "spaced out while it draws";
    }
    // After the loop the count still holds the last case's value, so drawing four times left it
    // untouched.
    EXPECT_EQ(bank->mShellCount, 1000000) << "the bank never changes its count";
}

TEST_F(ShellBankDrawTest, TheAnimIsDrawnInWhiteAtTheWorldPositionFirst)
{
    world.device->SetColorRGBA(0, 0, 255, 255);
    bank->Draw(world.device);
    const std::vector<std::string> ops = world.device->Ops();
    const std::vector<DeviceCall> images = world.device->CallsOf("DrawImageMatrixAt");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].image, &picture);
    EXPECT_EQ(images[0].color, 0xFFFFFFFFu);
    // Entries 2 and 5 of the matrix hold the translation, and they equal the bank's position with
    // no shell offset added.
    EXPECT_FLOAT_EQ(images[0].matrix.m[2], 300.5f);
    EXPECT_FLOAT_EQ(images[0].matrix.m[5], 700.25f);
    const auto image = std::find(ops.begin(), ops.end(), "DrawImageMatrixAt");
    const auto text = std::find(ops.begin(), ops.end(), "DrawString");
    // Both iterators point into the same op list, so comparing them checks that the image call
    // comes before the string call.
    EXPECT_LT(image, text);
}

TEST_F(ShellBankDrawTest, TheFontsSpacingIsPutBack)
{
    // A spacing of 1 differs from the 3 used while drawing, so reading 1 after Draw shows the bank
    // put the old value back.
    ScoreFont()->SetCharSpacing(1);
    bank->Draw(world.device);
    EXPECT_EQ(Strings().at(0).charSpacing, 3);
    EXPECT_EQ(ScoreFont()->GetCharSpacing(), 1);
}

class ShellBankWithoutShellTest : public ShellBankDrawTest {
protected:
    ShellBankWithoutShellTest()
        : ShellBankDrawTest(std::nullopt)
    {
    }
};

TEST_F(ShellBankWithoutShellTest, TheCountIsAnchoredAtThePosition)
{
    bank->mShellCount = 7;
    bank->Draw(world.device);
    const DeviceCall text = Strings().at(0);
    EXPECT_EQ(text.text, u"7");
    // Without a shell object only the fixed (62, 50) offset applies: 300.5 + 62 = 362.5 and 700.25
    // + 50 = 750.25 truncate to 362 and 750.
    EXPECT_EQ(text.x, 362);
    EXPECT_EQ(text.y, 750);
}

class ShellBankWithoutFontTest : public ShellBankDrawTest {
protected:
    ShellBankWithoutFontTest()
        : ShellBankDrawTest(Vec2 { 10, 20 }, false)
    {
    }
};

TEST_F(ShellBankWithoutFontTest, DrawsTheAnimAndSkipsTheCount)
{
    bank->mShellCount = 5;
    bank->Draw(world.device);
    EXPECT_EQ(world.device->CallsOf("DrawImageMatrixAt").size(), 1u);
    EXPECT_TRUE(Strings().empty());
    // Not even a SetFont call is logged, so without the score font the whole count step is
    // skipped, not only the string.
    EXPECT_TRUE(world.device->CallsOf("SetFont").empty());
}

TEST(ShellBankWithoutAnimTest, DrawsTheCountAtThePosition)
{
    GameWorld world;
    world.resources->AddLoadedFont("FONT_SCORE", std::make_unique<FixedFont>(8, 12, 10));
    ShellBank bank;
    // A bank with no anim set at all, as opposed to the fixtures' anim without a shell object.
    ASSERT_EQ(bank.GetAnim(), nullptr);
    bank.SetPos({ 100, 200 });
    bank.mShellCount = 12345;
    bank.Draw(world.device);
    const std::vector<DeviceCall> texts = world.device->CallsOf("DrawString");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"12,345");
    // The same (62, 50) offset on a whole-number position: 100 + 62 = 162 and 200 + 50 = 250.
    EXPECT_EQ(texts[0].x, 162);
    EXPECT_EQ(texts[0].y, 250);
    EXPECT_TRUE(world.device->CallsOf("DrawImageMatrixAt").empty());
}

} // namespace
