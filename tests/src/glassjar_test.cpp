// The lab's jars: where they stand, how often and how their bubbles are
// made, how bubbles rise, fade and go, and how a jar draws its buddy and
// its bubbles.

#include "src/glassjar.h"

#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"
#include "support/lab_pictures.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

// One Update is 0.01 s; a new bubble's growth equals this step, and a fading bubble loses this
// much alpha per update.
constexpr float kStep = 0.01f;
// The creature's body radius on the tests' screen, 768 pixels high.
constexpr float kHeadRadius = 55.0f;

// The lab pictures are added to the default content so the bubble picture path resolves to an
// image.
std::map<std::string, std::string> JarContent()
{
    std::map<std::string, std::string> content = GameWorld::DefaultContent();
    LabPictures::AddTo(content);
    return content;
}

// A buddy with a picture, noting the transforms it is drawn through and
// the device colour then.
class DrawnBuddy : public ProbeObject {
public:
    // Only records what a draw is given: the transform and the device colour in force then, which
    // shows the jar darkens its buddy during the draw.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override
    {
        transforms.push_back(*parentTransform);
        colours.push_back(device->GetColor().ToInt());
    }
    std::vector<Matrix3> transforms;
    std::vector<uint32_t> colours;
};

class GlassJarTest : public ::testing::Test {
protected:
    GlassJarTest()
        : world(JarContent())
        , picture(world.device)
    {
        LabPictures::Declare(world);
        // Sixteen opaque white pixels make a 4 x 4 image.
        const std::vector<uint32_t> pixels(16, 0xFFFFFFFF);
        picture.SetBits(pixels.data(), 4, 4, false);
        // The scene: the marker "glass1" at (-300, 100).
        world.AddAnim("test/scene.m5k", MakeBakedTemplate({ { MarkerRecord("glass1", -300, 100) } }));
        // The scene reference taken here is released in the destructor.
        scene = AnimLib::GetAnim("test/scene.m5k");
        around.scene = scene;
        // The scene origin (512, 384) plus the marker offset (-300, 100) places a buddy jar at
        // (212, 484).
        around.sceneOrigin = { 512, 384 };
        // The creature's own jar stands 80 pixels above this head point, at (400, 370).
        around.head = { 400, 450 };
        around.headRadius = kHeadRadius;
    }
    ~GlassJarTest() override { scene->Release(); }

    // Jar 1 with a buddy that has a picture.
    GlassJar& BuddyJar(GlassJar& jar)
    {
        buddy = new DrawnBuddy();
        // The buddy gets the lab's bubble picture, so it counts as a buddy with a picture.
        buddy->SetImage(world.app->GetImageIfPresent(LabPictures::kBubblePath));
        jar.mBuddy = buddy;
        jar.mShowBuddy = true;
        jar.mMarkerName = "glass1";
        // Index 1 makes this a buddy's jar, placed at its scene marker; index 0, the default, is
        // the creature's own jar.
        jar.mIndex = 1;
        return jar;
    }

    GameWorld world;
    Image picture;
    AnimLib::Anim* scene = nullptr;
    JarSurroundings around;
    DrawnBuddy* buddy = nullptr;
};

TEST_F(GlassJarTest, TheCreaturesJarStandsAboveItAndABuddysJarAtItsMarkerInTheScene)
{
    GlassJar own;
    own.Update(kStep, around);
    EXPECT_FLOAT_EQ(own.mX, 400.0f);
    EXPECT_FLOAT_EQ(own.mY, 370.0f);

    GlassJar jar;
    BuddyJar(jar).Update(kStep, around);
    EXPECT_FLOAT_EQ(jar.mX, 212.0f);
    EXPECT_FLOAT_EQ(jar.mY, 484.0f);

    // A scene without the marker leaves the jar where it was.
    jar.mMarkerName = "glass7";
    around.sceneOrigin = { 0, 0 };
    jar.Update(kStep, around);
    EXPECT_FLOAT_EQ(jar.mX, 212.0f);
    EXPECT_FLOAT_EQ(jar.mY, 484.0f);
}

TEST_F(GlassJarTest, TheCreaturesJarBubblesEveryTenthToHundredthOfASecondABuddysThreeTimesSlower)
{
    const struct {
        int index;
        float shortest;
        float longest;
    } cases[] = { { 0, 0.01f, 0.1f }, { 1, 0.03f, 0.3f } };
    for (const auto& c : cases) {
        GlassJar jar;
        jar.mIndex = c.index;
        int bubbles = 0;
        float shortest = 1;
        float longest = 0;
        for (int update = 0; update < 1000; ++update) {
            // A timer higher than before marks a newly drawn interval, that is, a new bubble.
            const float before = jar.mBubbleTimer;
            jar.Update(kStep, around);
            if (jar.mBubbleTimer > before) {
                ++bubbles;
                shortest = std::min(shortest, jar.mBubbleTimer);
                longest = std::max(longest, jar.mBubbleTimer);
            }
        }
        // The 1e-6 slack absorbs float rounding at the ends of the range.
        EXPECT_GE(shortest, c.shortest - 1e-6f) << "jar " << c.index;
        EXPECT_LE(longest, c.longest + 1e-6f) << "jar " << c.index;
        // Some draws come close to both ends.
        EXPECT_LT(shortest, c.shortest * 2) << "jar " << c.index;
        EXPECT_GT(longest, c.longest * 0.8f) << "jar " << c.index;
        // 1000 updates are 10 s, so this needs more bubbles than the longest interval alone would
        // give: over 100 for jar 0, over 33 for jar 1.
        EXPECT_GT(bubbles, static_cast<int>(10.0f / c.longest)) << "jar " << c.index;
    }
}

TEST_F(GlassJarTest, ANewBubbleStartsSmallBelowTheCentreAndTheCreaturesAreLargerFasterAndBrighter)
{
    const struct {
        int index;
        float alpha;
        float scale;
        float slowest;
        float fastest;
        float reach;
        float top;
        float bottom;
        float largest;
    } cases[] = {
        { 0, 1.0f, 0.1f, 0.5f, 3.0f, 150.0f, 240.0f, 300.0f, 1.0f },
        { 2, 0.5f, 0.03f, 0.25f, 1.5f, 112.5f, 180.0f, 225.0f, 0.3f },
    };
    // Against jar 0, jar 2 has half the alpha and speeds, 0.3 of the start and largest scales, and
    // three quarters of the reach and start heights.
    for (const auto& c : cases) {
        for (int seed = 1; seed <= 20; ++seed) {
            // Twenty seeds check the ranges over twenty different random draws.
            SeedRandom(static_cast<uint32_t>(seed));
            GlassJar jar;
            jar.mIndex = c.index;
            jar.Update(kStep, around);
            ASSERT_EQ(jar.mBubbles.size(), 1u);
            const JarBubble& bubble = *jar.mBubbles[0];
            EXPECT_EQ(bubble.mAlpha, c.alpha);
            EXPECT_EQ(bubble.mVelX, 0.0f);
            EXPECT_LE(-bubble.mVelY, c.fastest);
            EXPECT_GE(-bubble.mVelY, c.slowest);
            // The bubble moved once and grew once already.
            const float startY = bubble.mY - bubble.mVelY * c.scale;
            EXPECT_LE(std::fabs(bubble.mX), c.reach);
            EXPECT_GE(startY, c.top - 0.001f);
            EXPECT_LE(startY, c.bottom + 0.001f);
            EXPECT_FLOAT_EQ(bubble.mGrowth, kStep);
            // The scale grew by one growth step, kStep, capped at the bubble's largest scale.
            EXPECT_FLOAT_EQ(bubble.mScale, std::min(bubble.mMaxScale, c.scale + kStep));
            EXPECT_LE(bubble.mMaxScale, c.largest);
            // The largest scale is drawn between a quarter of the case's limit and the full limit.
            EXPECT_GE(bubble.mMaxScale, c.largest / 4);
            EXPECT_NE(bubble.mImage, nullptr);
        }
    }
}

TEST_F(GlassJarTest, ABubbleRisesGrowingFadesAboveOneAndAHalfRadiiAndGoesAtFourAndAHalf)
{
    // With a radius of 60.5, fading starts above 90.75 pixels and a bubble goes beyond 272.25;
    // -1.6 radii is -96.8 and -4.6 radii is -278.3.
    const float radius = 1.1f * kHeadRadius;
    const struct {
        const char* what;
        float y;
        float alpha;
        bool stays;
        float alphaAfter;
    } cases[] = {
        { "low: rises and grows", 0.0f, 1.0f, true, 1.0f },
        { "in the fade band: fades", -1.6f * radius, 1.0f, true, 1.0f - kStep },
        { "faded out in the band: goes", -1.6f * radius, 0.005f, false, 0 },
        { "past the top: goes", -4.6f * radius, 1.0f, false, 0 },
    };
    for (const auto& c : cases) {
        GlassJar jar;
        // No new bubble during this step.
        jar.mBubbleTimer = 1.0f;
        auto* bubble = new JarBubble;
        bubble->mY = c.y;
        // The move is velocity times scale: -2 x 0.5 gives the 1-pixel rise, and growth of 0.01
        // from 0.5 stops at the 0.505 cap.
        bubble->mVelY = -2.0f;
        bubble->mScale = 0.5f;
        bubble->mMaxScale = 0.505f;
        bubble->mGrowth = 0.01f;
        // An alpha of 0.005 drops below zero after one fade step of 0.01, so the bubble is
        // removed.
        bubble->mAlpha = c.alpha;
        jar.mBubbles.push_back(bubble);
        jar.Update(kStep, around);
        ASSERT_EQ(jar.mBubbles.size(), c.stays ? 1u : 0u) << c.what;
        if (!c.stays)
            continue;
        EXPECT_FLOAT_EQ(bubble->mY, c.y - 1.0f) << c.what;
        EXPECT_FLOAT_EQ(bubble->mScale, 0.505f) << c.what << ": up to its largest";
        EXPECT_FLOAT_EQ(bubble->mAlpha, c.alphaAfter) << c.what;
    }
}

TEST_F(GlassJarTest, ThePhasesTurnAndComeBackIntoOneTurn)
{
    GlassJar jar;
    // One step advances the bob by 0.0015π and wraps it back by a full turn, while the sway
    // advances by 0.0025π and needs no wrap from 1.0.
    jar.mBobPhase = 2.0f * static_cast<float>(M_PI) - 0.001f;
    jar.mSwayPhase = 1.0f;
    jar.Update(kStep, around);
    EXPECT_NEAR(jar.mBobPhase, 0.0015f * static_cast<float>(M_PI) - 0.001f, 1e-5f);
    EXPECT_FLOAT_EQ(jar.mSwayPhase, 1.0f + 0.0025f * static_cast<float>(M_PI));
}

TEST_F(GlassJarTest, AJarDrawsItsBuddyDarkenedBobbingAndSwayingAtThePlacementsScaleLessATenthPerJar)
{
    GlassJar jar;
    BuddyJar(jar);
    // Index 3 gives a scale of 1 - 3 x 0.1 = 0.7 at the placement's scale of 1.
    jar.mIndex = 3;
    jar.mX = 200;
    jar.mY = 300;
    // A bob phase of π/2 is the top of the bob, where the buddy is drawn 20 pixels below the jar's
    // y of 300, at 320.
    jar.mBobPhase = static_cast<float>(M_PI) / 2;
    jar.mSwayPhase = 0;
    Matrix3 placement;
    placement.Scale(1.0f, 1.0f);
    placement.Translate(50, 60);
    jar.Draw(world.device, placement);
    EXPECT_FLOAT_EQ(jar.mScale, 0.7f);
    ASSERT_EQ(buddy->transforms.size(), 1u);
    const Matrix3& drawn = buddy->transforms[0];
    EXPECT_FLOAT_EQ(drawn.m[0], 0.7f);
    EXPECT_FLOAT_EQ(drawn.m[4], 0.7f);
    EXPECT_FLOAT_EQ(drawn.m[2], 200.0f);
    EXPECT_FLOAT_EQ(drawn.m[5], 320.0f) << "at the top of its bob, 20 pixels lower";
    // The buddy is drawn with the device colour set to grey (100, 100, 100), and white is restored
    // afterwards.
    EXPECT_EQ(buddy->colours[0], Color(100, 100, 100, 255).ToInt());
    EXPECT_EQ(world.device->GetColor().ToInt(), Color(255, 255, 255, 255).ToInt());

    // A buddy the player owns is not shown.
    jar.mShowBuddy = false;
    jar.Draw(world.device, placement);
    // A hidden buddy is skipped, so no second transform is recorded.
    EXPECT_EQ(buddy->transforms.size(), 1u);
}

TEST_F(GlassJarTest, TheCreaturesJarDrawsItsBubblesStretchedAroundItsCentreAtHalfTheirOpacity)
{
    GlassJar jar;
    jar.mX = 400;
    jar.mY = 300;
    jar.mBubbleTimer = 1.0f;
    Image* image = world.app->GetImageIfPresent(LabPictures::kBubblePath).Get();
    for (const auto& [x, y, scale, alpha] : { std::tuple { 10.0f, -40.0f, 0.5f, 1.0f },
             std::tuple { -30.0f, 100.0f, 1.0f, 0.5f } }) {
        auto* bubble = new JarBubble;
        bubble->mImage = image;
        bubble->mX = x;
        bubble->mY = y;
        bubble->mScale = scale;
        bubble->mAlpha = alpha;
        jar.mBubbles.push_back(bubble);
    }
    // A bubble without its picture rises unseen.
    jar.mBubbles.push_back(new JarBubble);
    world.device->ClearLog();
    Matrix3 placement;
    // At placement scale 2, offset (-30, 100) becomes (-60, 200) from (400, 300), centred at (340,
    // 500); its 40-pixel box starts at (320, 480).
    placement.Scale(2.0f, 2.0f);
    jar.Draw(world.device, placement);
    const std::vector<DeviceCall> draws = world.device->CallsOf("DrawImageStretched");
    ASSERT_EQ(draws.size(), 2u);
    // Scale 0.5 in a jar drawn at 2: 20 x 20 around (420, 220).
    EXPECT_EQ(draws[0].destination.x, 410);
    EXPECT_EQ(draws[0].destination.y, 210);
    EXPECT_EQ(draws[0].destination.width, 20);
    EXPECT_EQ(draws[0].destination.height, 20);
    // Alpha 1 is drawn at half opacity, 128, and alpha 0.5 at 64.
    EXPECT_EQ(draws[0].color, Color(255, 255, 255, 128).ToInt());
    EXPECT_EQ(draws[1].destination.x, 320);
    EXPECT_EQ(draws[1].destination.y, 480);
    EXPECT_EQ(draws[1].destination.width, 40);
    EXPECT_EQ(draws[1].color, Color(255, 255, 255, 64).ToInt());
    // The device colour returns to opaque white after the bubbles are drawn.
    EXPECT_EQ(world.device->GetColor().ToInt(), Color(255, 255, 255, 255).ToInt());
}

} // namespace
