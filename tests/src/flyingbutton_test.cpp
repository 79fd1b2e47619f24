/*
 * Tests the flying button widget through a game world's widget manager: how far it glides toward a
 * flight target on each frame update, how a delayed pop-in shows it, how that pop-in plays the
 * points chime once and emits 400 sparkle particles, and how those sparkles move, draw and fade.
 * The fixture builds a 120 x 40 anim for the button, registers the chime and the sparkle picture,
 * and adds the button to the manager. Tests drive time only through Update, which runs the
 * manager's frame updates. They read the button's fields and the world's recorded sound and draw
 * calls.
 */
#include "src/flyingbutton.h"

#include "appframework/image.h"
#include "appframework/widgetmanager.h"
#include "src/particle.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// The sound id SOUND_POINTS is registered under, so Chimes can pick the chime out of every
// recorded sound call.
constexpr int kPointsSound = 51;
constexpr int kWidth = 120;
constexpr int kHeight = 40;

// A flying button of a 120 x 40 anim in a game world's widget manager,
// with the sparkle picture and the chime.
class FlyingButtonTest : public ::testing::Test {
protected:
    FlyingButtonTest()
        : world({ { "properties/levels.xml", "<script name=\"normal\" />\n" },
            { "images/vehicles/particle_sparkle.png", BlankPng(8, 8) } })
        , manager(*world.app->mWidgetManager)
    {
        world.resources->AddLoadedSound("SOUND_POINTS", kPointsSound);
        // One opaque white value for each of the body's 4800 pixels, so the button's anim has a
        // real 120 x 40 image to draw.
        const std::vector<uint32_t> pixels(static_cast<size_t>(kWidth * kHeight), 0xFFFFFFFF);
        body.SetBits(pixels.data(), kWidth, kHeight, false);
        world.AddAnim("images/test/flying.m5k",
            MakeBakedTemplate({ { ImageRecord(&body, 0, 0) } }, { { "regular", { 0, 1 } } }));
        button = new FlyingButtonWidget(3, nullptr);
        button->LoadAnim("images/test/flying.m5k");
        manager.AddWidget(button);
    }
    ~FlyingButtonTest() override
    {
        // The widget leaves the manager before it is deleted, so the manager never keeps a pointer
        // to the freed button.
        manager.RemoveWidget(button);
        delete button;
    }

    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            manager.UpdateFrame();
    }
    int Chimes() const
    {
        int count = 0;
        for (const SoundCall& call : world.Sounds())
            count += call.id == kPointsSound;
        return count;
    }
    int Sparkles() const
    {
        // Both lists count, since the pop-in tests find new sparkles still in mPending, not yet in
        // the live list.
        return static_cast<int>(button->mParticles.mParticles.size() + button->mParticles.mPending.size());
    }

    GameWorld world;
    AppLib::WidgetManager& manager;
    Image body { world.device };
    FlyingButtonWidget* button = nullptr;
};

TEST_F(FlyingButtonTest, TheButtonGlidesATenthOfTheWayEachUpdateAndStopsShortOfATargetBelowIt)
{
    // Setting a flight puts the button at its start point, and a start of 0.5 shows as pixel 0
    // because mX is whole pixels.
    button->SetFlight(0.5f, 0.0f, 100.0f, 0.0f);
    EXPECT_EQ(button->mX, 0);
    button->SetFlight(0.0f, 0.0f, 100.0f, 0.0f);
    std::vector<int> xs;
    for (int i = 0; i < 3; ++i) {
        Update();
        xs.push_back(button->mX);
    }
    // Each update closes a tenth of the remaining gap: 0 + 10 = 10, 10 + 9 = 19, 19 + 8.1 = 27.1,
    // and mX keeps the whole part of the float position.
    EXPECT_EQ(xs, std::vector<int>({ 10, 19, 27 }));
    EXPECT_FLOAT_EQ(button->mFlightPos.x, 27.1f);
    // From below, the float position creeps toward 100 without reaching it, so its whole part
    // stays 99. From above, the whole part settles on 100.
    Update(500);
    EXPECT_EQ(button->mX, 99) << "from below, a pixel short";
    EXPECT_TRUE(button->mFlying) << "the glide never ends by itself";

    button->SetFlight(200.0f, 50.0f, 100.0f, 50.0f);
    Update(500);
    EXPECT_EQ(button->mX, 100) << "from above, on the target";
    EXPECT_EQ(button->mY, 50);

    // Moved by other means, it is pulled back.
    button->Move(300, 50);
    Update();
    EXPECT_EQ(button->mX, 100);
}

TEST_F(FlyingButtonTest, AnIdleButtonNeitherGlidesNorPopsIn)
{
    button->Move(40, 30);
    button->SetVisible(false);
    Update(100);
    EXPECT_EQ(button->mX, 40);
    EXPECT_FALSE(button->mVisible) << "a delay of 0 never pops in";
    EXPECT_EQ(Chimes(), 0);
    EXPECT_EQ(Sparkles(), 0);
}

TEST_F(FlyingButtonTest, ThePopInComesOnTheUpdateItsDelayRunsOutWithTheChimeAndFourHundredSparkles)
{
    // The test expects 50 or 51 updates for half a second, about a hundredth of a second each,
    // with one extra update to allow for float rounding in the countdown.
    button->ShowAfterDelay(0.5f);
    EXPECT_FALSE(button->mVisible);
    EXPECT_TRUE(button->mShowWithEffect);
    int updates = 0;
    while (!button->mVisible && updates < 100) {
        const float before = button->mShowDelay;
        Update();
        ++updates;
        if (button->mVisible) {
            EXPECT_GT(before, 0.0f);
        } else {
            EXPECT_GT(button->mShowDelay, 0.0f);
        }
    }
    EXPECT_LE(button->mShowDelay, 0.0f);
    EXPECT_GE(updates, 50);
    EXPECT_LE(updates, 51);
    // Shown, glowing, behind a short start delay that keeps it undrawn and
    // out of the mouse's reach until its own pop.
    EXPECT_TRUE(button->mVisible);
    EXPECT_EQ(button->mAppearDelay, 0.01f);
    EXPECT_FALSE(button->mMouseVisible);
    EXPECT_TRUE(button->mPulsing);
    EXPECT_EQ(button->mPulsePhase, 0.0f);
    EXPECT_EQ(Chimes(), 1);
    EXPECT_EQ(Sparkles(), 400);
    // Each sparkle has its glow copy on it, at half its size.
    const AppLib::Particle* sparkle = button->mParticles.mPending[0];
    const AppLib::Particle* copy = button->mParticles.mPending[1];
    EXPECT_FALSE(sparkle->mAdditive);
    EXPECT_TRUE(copy->mAdditive);
    EXPECT_FLOAT_EQ(copy->mScale.x, sparkle->mScale.x / 2);
    EXPECT_EQ(copy->mPos.x, sparkle->mPos.x);
    EXPECT_EQ(copy->mVelocity.y, sparkle->mVelocity.y);

    // Two more updates use up the 0.01 start delay, so the button's own pop makes it clickable.
    Update(2);
    EXPECT_TRUE(button->mMouseVisible) << "its pop-in made it clickable";
    Update(300);
    EXPECT_EQ(Chimes(), 1) << "once per arming";

    button->ShowAfterDelay(0.1f);
    // Eleven updates cover the second arming's 0.1 delay at about a hundredth of a second each.
    Update(11);
    EXPECT_EQ(Chimes(), 2) << "armed again, it pops in again";
    // At least 400, because sparkles left from the first pop-in may still be alive.
    EXPECT_GE(Sparkles(), 400);
}

TEST_F(FlyingButtonTest, TheSparklesRunOnWhileTheButtonIsHiddenAndAreDrawnOverIt)
{
    button->ShowAfterDelay(0.01f);
    Update();
    ASSERT_EQ(Sparkles(), 400);
    Update();
    const AppLib::Particle* sparkle = button->mParticles.mParticles[0];
    const float x = sparkle->mPos.x;
    // Hiding the button does not stop its particles. The sparkle read before hiding still moves on
    // the next update.
    button->SetVisible(false);
    Update();
    EXPECT_NE(sparkle->mPos.x, x);

    // The start delay hides the button, not its sparkles.
    button->mAppearDelay = 1.0f;
    world.device->ClearLog();
    button->Draw(world.device);
    const Image* picture = world.app->GetImageIfPresent("images/vehicles/particle_sparkle").Get();
    int sparkleDraws = 0;
    for (const DeviceCall& call : world.device->calls) {
        EXPECT_NE(call.image, &body);
        sparkleDraws += call.image == picture;
    }
    EXPECT_GT(sparkleDraws, 0);

    // Faded, they go.
    Update(250);
    EXPECT_EQ(Sparkles(), 0);
}

} // namespace
