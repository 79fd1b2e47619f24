// Bubbles and nuclear bubbles: made by name with their pictures, their
// jittering rise, their lifetime, the on-screen flag and the drawing.

#include "src/bubble.h"

#include "src/gameapp.h"
#include "src/nuclearbubble.h"
#include "src/objectfactory.h"
#include "support/board_fixture.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

using AppLib::Bubble;
using AppLib::GameObject;
using AppLib::NuclearBubble;

// Single-precision pi for headings; a heading of kPi / 2 moves a bubble toward smaller y, which is
// up on the screen.
constexpr float kPi = static_cast<float>(M_PI);

// The board's own content plus two blank pictures, 8 x 8 and 10 x 10, which the fixture then
// fetches by their paths without the extension.
std::map<std::string, std::string> BubbleContent()
{
    std::map<std::string, std::string> content = BoardWorld::BoardContent();
    content["images/test/bubble.png"] = BlankPng(8, 8);
    content["images/test/nuclear_bubble.png"] = BlankPng(10, 10);
    return content;
}

class BubbleTest : public ::testing::Test {
protected:
    // Registers the two pictures under the resource names before any Make call, because the made
    // bubbles are expected to show exactly these image objects.
    BubbleTest()
    {
        world.resources->AddLoadedImage("IMAGE_BUBBLE", world.app->GetImageIfPresent("images/test/bubble"));
        world.resources->AddLoadedImage(
            "IMAGE_NUCLEAR_BUBBLE", world.app->GetImageIfPresent("images/test/nuclear_bubble"));
    }

    // The factory hands back a plain GameObject; when the cast to T fails, the object is deleted
    // and a null pointer returned, so a wrong name or class fails the test's null check instead of
    // leaking. A null from the factory casts to null and deletes nothing.
    template <typename T> std::unique_ptr<T> Make(const std::string& name)
    {
        GameObject* made = AppLib::GetObjectFactory().CreateObjectByName(name, true, false);
        auto* bubble = dynamic_cast<T*>(made);
        if (!bubble)
            delete made;
        return std::unique_ptr<T>(bubble);
    }

    // Declared before board, since members are built in declaration order and board binds to the
    // world's board.
    BoardWorld world { BubbleContent() };
    TestBoard& board = *world.board;
};

TEST_F(BubbleTest, BothBubblesAreMadeByNameWithTheirPicturesAndAShortLife)
{
    std::unique_ptr<Bubble> bubble = Make<Bubble>("Bubble");
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(bubble->GetAnim(), nullptr);
    EXPECT_EQ(bubble->GetAnim()->mImage.Get(), world.app->GetImageIfPresent("images/test/bubble").Get());
    // The lifetime is expected to be drawn from 0.5 to 1.0 inclusive, and both kinds refuse
    // collisions.
    EXPECT_GE(bubble->mLifetime, 0.5f);
    EXPECT_LE(bubble->mLifetime, 1.0f);
    EXPECT_EQ(bubble->mOpacity, 1.0f);
    EXPECT_FALSE(bubble->CanCollide(true));

    std::unique_ptr<NuclearBubble> nuclear = Make<NuclearBubble>("NuclearBubble");
    ASSERT_NE(nuclear, nullptr);
    ASSERT_NE(nuclear->GetAnim(), nullptr);
    EXPECT_EQ(
        nuclear->GetAnim()->mImage.Get(), world.app->GetImageIfPresent("images/test/nuclear_bubble").Get());
    EXPECT_GE(nuclear->mLifetime, 0.5f);
    EXPECT_LE(nuclear->mLifetime, 1.0f);
    EXPECT_FALSE(nuclear->CanCollide(true));
}

TEST_F(BubbleTest, ABubbleRisesAlongItsHeadingWithAJitterOfUpToTwoPixels)
{
    // At speed 0 only the jitter moves the bubble; at speed 3 each update must also carry it about
    // 3 px up.
    for (const float speed : { 0.0f, 3.0f }) {
        SCOPED_TRACE(speed);
        Bubble bubble;
        // A long life, so the bubble outlives all fifty updates.
        bubble.mLifetime = 100.0f;
        bubble.SetAngle(kPi / 2);
        bubble.SetSpeed(speed);
        bubble.SetPosXY(500, 400);
        bool jittered = false;
        for (int i = 0; i < 50; ++i) {
            const Vec2 before = bubble.GetPos();
            bubble.Update();
            const Vec2 after = bubble.GetPos();
            // Two pixels of jitter plus a little slack for float error.
            EXPECT_LE(std::fabs(after.x - before.x), 2.0f + 1e-4f);
            EXPECT_LE(std::fabs((before.y - after.y) - speed), 2.0f + 1e-4f);
            // At least one sideways move over the fifty updates is expected, or the jitter is
            // absent.
            jittered = jittered || after.x != before.x;
            // With no board at all, the bubble is expected to count as on screen.
            EXPECT_TRUE(bubble.mOnScreen) << "off a board";
        }
        EXPECT_TRUE(jittered);
        // Fifty updates of up to 2 px of jitter each give the 100 px bound; at speed 3 the centre
        // of that band is 400 - 150 = 250.
        EXPECT_NEAR(bubble.GetPos().y, 400.0f - 50 * speed, 100.0f);
    }
}

TEST_F(BubbleTest, ABubbleTurnedOnItsWayFollowsItsNewHeading)
{
    Bubble bubble;
    NuclearBubble nuclear;
    // Both kinds are driven through GameObject, so the heading and speed come from the shared
    // base.
    for (GameObject* drifting : std::initializer_list<GameObject*> { &bubble, &nuclear }) {
        drifting->SetSpeed(30);
        drifting->SetPosXY(500, 400);
        // Each step sets a new heading just before the update: pi/2 moves (0, -30), 0 moves (30,
        // 0), pi moves (-30, 0). The repeated pi step checks that the heading holds.
        const struct {
            float angle;
            Vec2 move;
        } steps[] = { { kPi / 2, { 0, -30 } }, { 0, { 30, 0 } }, { kPi, { -30, 0 } }, { kPi, { -30, 0 } } };
        for (const auto& step : steps) {
            drifting->SetAngle(step.angle);
            const Vec2 before = drifting->GetPos();
            drifting->Update();
            EXPECT_NEAR(drifting->GetPos().x - before.x, step.move.x, 2.0f + 1e-3f) << step.angle;
            EXPECT_NEAR(drifting->GetPos().y - before.y, step.move.y, 2.0f + 1e-3f) << step.angle;
        }
    }
}

TEST_F(BubbleTest, BubblesDieWhenTheirLifetimeRunsOut)
{
    Bubble bubble;
    NuclearBubble nuclear;
    // 0.03 of life: alive before each of three updates and dead after the third.
    bubble.mLifetime = 0.03f;
    nuclear.mLifetime = 0.03f;
    for (int update = 1; update <= 3; ++update) {
        EXPECT_FALSE(bubble.IsDead()) << update;
        bubble.Update();
        nuclear.Update();
    }
    EXPECT_TRUE(bubble.IsDead());
    EXPECT_TRUE(nuclear.IsDead());
}

TEST_F(BubbleTest, OnTheBoardABubbleIsOnScreenWhileTheBoardSeesIt)
{
    // Released because the board is handed the object and the test never deletes it.
    Bubble* bubble = Make<Bubble>("Bubble").release();
    bubble->mLifetime = 100.0f;
    bubble->SetPosXY(500, 400);
    board.AddObject(bubble, true);
    bubble->Update();
    EXPECT_TRUE(bubble->mOnScreen);
    // Far beyond anything the board can see, so the next update clears the flag.
    bubble->SetPosXY(5000, 400);
    bubble->Update();
    EXPECT_FALSE(bubble->mOnScreen);
}

TEST_F(BubbleTest, ABubbleIsDrawnWithItsOpacityAndANuclearOneAsItIs)
{
    std::unique_ptr<Bubble> bubble = Make<Bubble>("Bubble");
    // Half opacity gives an alpha of 0.5 x 255 = 127.5, cut to 127 in the drawn colour.
    bubble->mOpacity = 0.5f;
    bubble->SetPosXY(100, 50);
    world.device->ClearLog();
    bubble->Draw(world.device);
    ASSERT_EQ(world.device->draws.size(), 1u);
    EXPECT_EQ(world.device->draws[0].color, Color(255, 255, 255, 127).ToInt());
    // After the draw, the device's colour is expected to be back to opaque white.
    EXPECT_EQ(world.device->GetColor().ToInt(), 0xFFFFFFFFu);

    std::unique_ptr<NuclearBubble> nuclear = Make<NuclearBubble>("NuclearBubble");
    // The nuclear bubble is expected to draw in whatever colour the device already holds.
    world.device->SetColorRGBA(10, 20, 30, 40);
    world.device->ClearLog();
    nuclear->Draw(world.device);
    ASSERT_EQ(world.device->draws.size(), 1u);
    EXPECT_EQ(world.device->draws[0].color, Color(10, 20, 30, 40).ToInt()) << "no colour of its own";
    // Puts the device colour back to its white default.
    world.device->SetColorRGBA(255, 255, 255, 255);
}

} // namespace
