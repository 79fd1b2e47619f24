/*
 * Tests the status message, which renders its text once into a render target of its own and lays a
 * strip of twenty columns, a top and a bottom point each, over that target. Update launches the
 * points from left to right, runs the hold down two 0.01 substeps at a time and then fades every
 * vertex until the message is done. Draw sends the strip as one primitive range textured with the
 * target under the basic shader. UpdateUntil counts the updates a condition takes and ActivePoints
 * counts the launched points; the last test checks the board's list of messages.
 */
#include "src/statusmessage.h"

#include "appframework/image.h"
#include "support/board_fixture.h"
#include "support/fixed_font.h"
#include "support/game_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// The strip is centred on x 512: a 60-pixel target puts its first column at 482.
constexpr int kX = 512;
// The top of the strip; a 22-pixel target puts its bottom row at 98.
constexpr int kY = 76;

// A game world (1024 x 768, 0.01 s steps) with a font of 10-pixel
// characters and 12-pixel lines.
class StatusMessageTest : public ::testing::Test {
protected:
    // A null font means the fixture's own font, so the no-font case builds its message directly.
    std::unique_ptr<StatusMessage> Make(
        const std::u16string& text = u"HELLO", float hold = 3.0f, AppLib::Font* messageFont = nullptr)
    {
        return std::make_unique<StatusMessage>(text, messageFont ? messageFont : &font, kX, kY, hold);
    }
    // Updates until the condition holds; the number of updates, or -1
    // when it never does within the limit.
    static int UpdateUntil(StatusMessage& message, const std::function<bool()>& condition, int limit = 2000)
    {
        // Updates are counted from 1, so the result is how many it took, never zero.
        for (int updates = 1; updates <= limit; ++updates) {
            message.Update();
            if (condition())
                return updates;
        }
        return -1;
    }
    static int ActivePoints(const StatusMessage& message)
    {
        int active = 0;
        for (const StatusMessage::Point& point : message.mPoints)
            active += point.mActive ? 1 : 0;
        return active;
    }

    GameWorld world;
    FixedFont font;
};

TEST_F(StatusMessageTest, TheTextIsRenderedOnceIntoItsTargetWithItsBaselineNearTheBottom)
{
    world.device->ClearLog();
    Image* screen = world.device->GetRenderTarget();
    auto message = Make();

    ASSERT_NE(message->mTarget, nullptr);
    EXPECT_EQ(message->mTarget->GetName(), "statusmsg rt");
    // "HELLO" is five 10-pixel characters, 50 pixels, plus 5 on each side, with the text drawn at
    // x 5; the height of 22 is the 12-pixel line plus 10.
    EXPECT_EQ(message->mTarget->GetWidth(), 60);
    EXPECT_EQ(message->mTarget->GetHeight(), 22);
    const std::vector<DeviceCall> strings = world.device->CallsOf("DrawString");
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, u"HELLO");
    EXPECT_EQ(strings[0].font, &font);
    EXPECT_EQ(strings[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(strings[0].x, 5);
    // 0.95 of 22 is 20.9, cut to 20.
    EXPECT_EQ(strings[0].y, 20) << "0.95 of the height is the baseline";
    const std::vector<DeviceCall> targets = world.device->CallsOf("SetRenderTarget");
    ASSERT_GE(targets.size(), 2u);
    EXPECT_EQ(targets[targets.size() - 2].image, message->mTarget);
    EXPECT_EQ(targets.back().image, screen) << "restored";
    EXPECT_EQ(world.device->GetRenderTarget(), screen);

    message->Update();
    // Update never renders the text again; one DrawString in the log is still the constructor's.
    EXPECT_TRUE(world.device->CallsOf("DrawString").size() == 1u) << "never drawn again";
}

TEST_F(StatusMessageTest, TheStripIsAGridOfTwentyColumnsOverTheTarget)
{
    auto message = Make();
    // Twenty columns over 60 pixels leave 19 gaps, so each column sits 60/19 pixels from the last,
    // and u runs from 0 to 1 in nineteenths.
    const float step = 60.0f / 19.0f;
    for (int column = 0; column < 20; ++column) {
        const StatusMessage::Point& top = message->mPoints[2 * column];
        const StatusMessage::Point& bottom = message->mPoints[2 * column + 1];
        EXPECT_NEAR(top.mRestX, 482.0f + static_cast<float>(column) * step, 1e-3f) << column;
        EXPECT_EQ(bottom.mRestX, top.mRestX);
        EXPECT_EQ(top.mRestY, 76.0f);
        EXPECT_EQ(bottom.mRestY, 98.0f);
        const Vertex& topVertex = message->mVertices[2 * column];
        const Vertex& bottomVertex = message->mVertices[2 * column + 1];
        EXPECT_NEAR(topVertex.u, static_cast<float>(column) / 19.0f, 1e-5f) << column;
        EXPECT_EQ(bottomVertex.u, topVertex.u);
        EXPECT_EQ(topVertex.v, 0.0f);
        EXPECT_EQ(bottomVertex.v, 1.0f);
        EXPECT_EQ(topVertex.z, 1.0f);
    }
    // A strip of 40 vertices makes 40 - 2 = 38 triangles.
    EXPECT_EQ(message->mPrimitiveCount, 38);
    EXPECT_EQ(message->mVertexCount, 40);
}

TEST_F(StatusMessageTest, ColumnsAreLaunchedFromLeftToRight)
{
    auto message = Make();
    // The constructor already runs the first update, which launches the top-left corner alone.
    EXPECT_EQ(ActivePoints(*message), 1) << "only the top-left corner after construction";
    EXPECT_TRUE(message->mPoints[0].mActive);
    EXPECT_EQ(message->mState, StatusMessage::kSettling);

    // 48 updates counting the constructor's: the last point waits.
    for (int update = 2; update <= 48; ++update)
        message->Update();
    // After 48 updates every point but the last, the bottom-right corner, has launched.
    EXPECT_FALSE(message->mPoints[39].mActive);
    EXPECT_TRUE(message->mPoints[38].mActive);
    message->Update();
    EXPECT_TRUE(message->mPoints[39].mActive) << "launched in the 49th update";
}

TEST_F(StatusMessageTest, TheHoldRunsDownByTwoStepsAnUpdate)
{
    const struct {
        float hold;
        int substeps;
    } cases[] = {
        { 0.0f, 1 },
        { -1.0f, 1 },
        { 3.0f, 301 },
    };
    for (const auto& c : cases) {
        auto message = Make(u"HELLO", c.hold);
        ASSERT_GT(UpdateUntil(*message, [&] { return message->mState != StatusMessage::kSettling; }), 0);
        // Only the long hold is measured, since a hold at or below zero may already be fading when
        // settling ends.
        if (c.hold > 1.0f) {
            const float before = message->mHoldTime;
            message->Update();
            EXPECT_NEAR(before - message->mHoldTime, 0.02f, 1e-5f) << "two substeps an update";
        }
        if (message->mState != StatusMessage::kFadingOut)
            UpdateUntil(*message, [&] { return message->mState == StatusMessage::kFadingOut; });
        ASSERT_EQ(message->mState, StatusMessage::kFadingOut);
        // The substeps are read from how far the hold has run down: 3.0 ends at -0.01, which is
        // 301 substeps, and a hold of 0 or -1 goes one substep, 0.01, past where it began.
        const int substeps = static_cast<int>(std::lround((c.hold - message->mHoldTime) / 0.01f));
        EXPECT_EQ(substeps, c.substeps) << c.hold;
    }
}

TEST_F(StatusMessageTest, ItIsDoneOnlyOnceEveryVertexHasFadedOut)
{
    auto message = Make(u"HELLO", 0.5f);
    int updates = 0;
    while (!message->mDone && updates < 2000) {
        message->Update();
        ++updates;
        float alphas = 0;
        for (int i = 0; i < 40; ++i) {
            alphas += message->mPoints[i].mAlpha;
            // Each vertex's alpha byte is its point's alpha times 255, cut to an integer.
            EXPECT_EQ(message->mVertices[i].color >> 24,
                static_cast<uint32_t>(static_cast<int>(message->mPoints[i].mAlpha * 255.0f)));
        }
        // The message is done exactly when the point alphas add up to zero, not an update before
        // or after.
        EXPECT_EQ(message->mDone, alphas == 0.0f) << updates;
    }
    ASSERT_TRUE(message->mDone);
    EXPECT_EQ(message->mState, StatusMessage::kFadingOut);
}

// A missing font measures nothing and draws no text; an empty text gives
// the same narrow strip. Both still play through.
TEST_F(StatusMessageTest, NoFontOrNoTextStillPlaysANarrowStrip)
{
    const struct {
        bool hasFont;
        std::u16string text;
        int height;
        size_t strings;
    } cases[] = {
        { false, u"HELLO", 10, 0 },
        { true, u"", 22, 1 },
    };
    for (const auto& c : cases) {
        world.device->ClearLog();
        StatusMessage message(c.text, c.hasFont ? &font : nullptr, kX, kY, 0.1f);
        // Without text or font the target is the 10-pixel margin wide; only the font adds the
        // 12-pixel line to the height of 10.
        EXPECT_EQ(message.mTarget->GetWidth(), 10);
        EXPECT_EQ(message.mTarget->GetHeight(), c.height);
        EXPECT_EQ(world.device->CallsOf("DrawString").size(), c.strings);
        // A 10-pixel target centred on 512 puts the last column at 517.
        EXPECT_NEAR(message.mPoints[38].mRestX, 517.0f, 1e-3f);
        EXPECT_GT(UpdateUntil(message, [&] { return message.mDone; }), 0);
        // Drawing after the message is done is still exercised.
        message.Draw(world.device, true);
    }
}

TEST_F(StatusMessageTest, DrawsTheStripFromItsBufferWithTheBasicShader)
{
    auto message = Make();
    message->Update();
    const struct {
        float hold;
        uint32_t alpha;
    } cases[] = {
        { 3.0f, 255 },
        { 0.5f, 127 },
        { -0.2f, 0 },
    };
    for (const auto& c : cases) {
        message->mHoldTime = c.hold;
        // Premultiplied alpha is set beforehand so the test can see Draw turn it off for the strip
        // and put it back.
        world.device->SetPremultipliedAlpha(true, false);
        // The shader is reset so the switch to the basic one shows.
        world.app->mCurrentShader = AppLib::SHADER_NONE;
        world.device->ClearLog();
        message->Draw(world.device, true);

        EXPECT_EQ(world.app->mCurrentShader, AppLib::SHADER_BASIC);
        const std::vector<DeviceCall> textures = world.device->CallsOf("SetTextureImage");
        ASSERT_EQ(textures.size(), 1u);
        EXPECT_EQ(textures[0].stage, 0);
        EXPECT_EQ(textures[0].image, message->mTarget);
        const std::vector<DeviceCall> draws = world.device->CallsOf("DrawPrimitiveRange");
        ASSERT_EQ(draws.size(), 1u);
        const DeviceCall& draw = draws[0];
        // Primitive kind 1 with 38 primitives draws the 40 vertices as one strip.
        EXPECT_EQ(draw.primitive, 1);
        EXPECT_EQ(draw.primitiveCount, 38);
        EXPECT_EQ(draw.intValue, 0);
        EXPECT_FALSE(draw.premultiplied);
        EXPECT_EQ(draw.color, (c.alpha << 24) | 0x00FFFFFFu) << c.hold;
        ASSERT_EQ(draw.vertices.size(), 40u);
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(draw.vertices[i].x, message->mVertices[i].x) << i;
            EXPECT_EQ(draw.vertices[i].y, message->mVertices[i].y) << i;
            EXPECT_EQ(draw.vertices[i].color, message->mVertices[i].color) << i;
        }
        EXPECT_TRUE(world.device->IsPremultipliedAlpha()) << "restored";
    }
}

// The board's messages: a font the manifest lacks is safe, and finished
// messages are deleted however they lie in the list.
TEST_F(BoardTest, FinishedStatusMessagesAreDeletedAndTheOthersKept)
{
    for (const char16_t* text : { u"ONE", u"TWO", u"THREE", u"FOUR" })
        board.ShowStatusMessage(text);
    ASSERT_EQ(board.mStatusMessages.size(), 4u);
    EXPECT_EQ(board.mStatusMessages[0]->mFont, nullptr) << "no font declared";
    EXPECT_EQ(board.mStatusMessages[0]->mX, static_cast<float>(board.mWidth / 2));
    EXPECT_EQ(board.mStatusMessages[0]->mY, static_cast<float>(static_cast<int>(board.mHeight * 0.1f)));
    world.device->ClearLog();
    board.Draw(world.device);
    // One primitive range for each of the four messages.
    EXPECT_EQ(world.device->CallsOf("DrawPrimitiveRange").size(), 4u);

    board.mStatusMessages[1]->mDone = true;
    board.mStatusMessages[2]->mDone = true;
    // Removing the two messages in the middle leaves the first and last in their order.
    board.UpdateUI();
    ASSERT_EQ(board.mStatusMessages.size(), 2u);
    EXPECT_EQ(board.mStatusMessages[0]->mText, u"ONE");
    EXPECT_EQ(board.mStatusMessages[1]->mText, u"FOUR");

    for (StatusMessage* message : board.mStatusMessages)
        message->mDone = true;
    // When every message is done the list empties.
    board.UpdateUI();
    EXPECT_TRUE(board.mStatusMessages.empty());
}

} // namespace
