// The slime trail: its blobs (shape, look, growth, fade and retirement) and
// its drawing through the off-screen strip.

#include "src/slimetrail.h"

#include "appframework/color.h"
#include "appframework/image.h"
#include "src/particle.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Particle;
using AppLib::SlimeTrail;

// The anim name the trail looks up when it joins the board; the fixture registers a three-shape
// template under it, and one test erases it to see a trail that joins without an anim.
constexpr const char* kBlobAnim = "images/city/common/trail_blobs.m5k";

class SlimeTrailTest : public BoardTest {
protected:
    // Registers the template before any trail is made, so every trail from JoinedTrail finds it on
    // joining. The members below are built before this body runs, so their addresses are usable
    // here.
    SlimeTrailTest()
    {
        // Three shapes, one frame each, each its own picture and the end of
        // its label.
        std::vector<AnimLib::AnimFrame> frames;
        // Each shape is a separate Image, so the image pointer in a blob's draw call tells which
        // of the three shapes it shows.
        for (Image* shape : { &shapeA, &shapeB, &shapeC })
            frames.push_back({ ImageRecord(shape, 0, 0), EndRecord() });
        // Label "1" maps to {1, 1}, and the blob test expects a blob labelled "1" to stand on
        // frame 1: each label shows its own single frame.
        world.AddAnim(kBlobAnim,
            MakeBakedTemplate(frames, { { "0", { 0, 1 } }, { "1", { 1, 1 } }, { "2", { 2, 1 } } }));
    }
    // A trail on the board at (0, y), joined.
    SlimeTrail* JoinedTrail(float y = 450.0f)
    {
        // The trail is handed to the board by AddObject; the tests never delete it themselves.
        auto* trail = new SlimeTrail();
        trail->SetPosXY(0.0f, y);
        // Joining is what gives the trail its strip, its anim and its non-collidable state, as the
        // first test checks; a trail that has not joined has none of these.
        board.AddObject(trail, true);
        return trail;
    }

    Image shapeA { world.device };
    Image shapeB { world.device };
    Image shapeC { world.device };
};

TEST_F(SlimeTrailTest, JoiningMakesTheStripOfTheBoardsWidthAndTakesNoCollision)
{
    SlimeTrail* trail = JoinedTrail();
    ASSERT_NE(trail->mRenderTarget, nullptr);
    EXPECT_EQ(trail->mRenderTarget->GetName(), "slime rt");
    EXPECT_EQ(trail->mRenderTarget->GetWidth(), board.mWidth);
    // The strip is always 150 pixels tall, whatever the board's height; only its width follows the
    // board.
    EXPECT_EQ(trail->mRenderTarget->GetHeight(), 150);
    EXPECT_FALSE(trail->mCollidable);
    ASSERT_NE(trail->GetAnim(), nullptr);
    EXPECT_EQ(trail->GetAnim()->GetName(), kBlobAnim);
}

TEST_F(SlimeTrailTest, WithoutItsAnimTheTrailMakesNoBlobs)
{
    // Before it joins it has no anim yet.
    SlimeTrail waiting;
    // Before joining there is no anim to copy, so AddBlob adds nothing.
    waiting.AddBlob(10, 10);
    EXPECT_TRUE(waiting.mBlobs.empty());
    world.device->ClearLog();
    waiting.Draw(world.device);
    EXPECT_TRUE(world.device->calls.empty()) << "nothing to draw before it joins";

    // The reference points into the map, so the Anim is deleted first and the key erased after;
    // erasing first would leave the reference dangling and the template leaked.
    AnimLib::Anim*& blobTemplate = world.anims->mTemplates[kBlobAnim];
    delete blobTemplate;
    world.anims->mTemplates.erase(kBlobAnim);
    SlimeTrail* trail = JoinedTrail();
    EXPECT_EQ(trail->GetAnim(), nullptr);
    trail->AddBlob(10, 10);
    EXPECT_TRUE(trail->mBlobs.empty());
    // No expectations follow: Update and Draw only have to run through on a joined trail that has
    // no anim and no blobs.
    trail->Update();
    trail->Draw(world.device);
}

TEST_F(SlimeTrailTest, ABlobIsOneOfThreeStillShapesInBlackThatGrowsCreepsAndFades)
{
    SlimeTrail* trail = JoinedTrail();
    std::set<Image*> shapes;
    // Scale, growth, fade and shape vary from blob to blob within bounds, so each blob is checked
    // against ranges, and forty blobs give every shape many chances to come up.
    for (int i = 0; i < 40; ++i) {
        trail->AddBlob(100.0f + static_cast<float>(i), 20.0f);
        Particle* blob = trail->mBlobs.back();
        SCOPED_TRACE(i);
        EXPECT_EQ(blob->mBoard, nullptr) << "on no board";
        EXPECT_FLOAT_EQ(blob->GetPos().x, 100.0f + static_cast<float>(i));
        EXPECT_FLOAT_EQ(blob->GetPos().y, 20.0f);
        EXPECT_GE(blob->GetScale().x, 0.75f);
        EXPECT_LE(blob->GetScale().x, 1.25f);
        EXPECT_GE(blob->mScaleRate, 0.0f);
        EXPECT_LE(blob->mScaleRate, 0.001f);
        EXPECT_FLOAT_EQ(blob->mVelocity.x, 0.0f);
        // The downward creep is tied to the growth rate: a rate of 0.001 gives a speed of 0.0025,
        // and a blob that does not grow does not move.
        EXPECT_FLOAT_EQ(blob->mVelocity.y, 2.5f * blob->mScaleRate);
        EXPECT_EQ(blob->mGravity, 0.0f);
        EXPECT_GE(blob->mAlpha, 0.65f);
        EXPECT_LE(blob->mAlpha, 1.0f);
        EXPECT_GE(blob->mAlphaRate, -0.0025f);
        EXPECT_LE(blob->mAlphaRate, -0.001f);
        // A lifetime of zero leaves retirement to the fade and to the off-screen limit, as the
        // next two tests show.
        EXPECT_EQ(blob->mLifetime, 0.0f);
        EXPECT_EQ(blob->mColor.ToInt(), Color(0, 0, 0, 255).ToInt());
        AnimLib::Anim* anim = blob->GetAnim();
        ASSERT_NE(anim, nullptr);
        // Each blob carries its own copy, so stopping it on one frame never touches the trail's
        // template or the other blobs.
        EXPECT_NE(anim, trail->GetAnim()) << "a copy of its own";
        const std::string label = anim->GetCurrentLabel();
        ASSERT_TRUE(label == "0" || label == "1" || label == "2") << label;
        EXPECT_EQ(anim->GetFrame(), std::stoi(label));
        EXPECT_TRUE(anim->IsStopped());
        // Clearing the log first leaves exactly the one draw call made by this blob.
        world.device->ClearLog();
        blob->Draw(world.device);
        const std::vector<DeviceCall> drawn = world.device->CallsOf("DrawImageMatrixAt");
        ASSERT_EQ(drawn.size(), 1u);
        shapes.insert(drawn[0].image);
    }
    EXPECT_EQ(shapes.size(), 3u) << "every shape comes up";

    // The shape never animates: a hundred steps on, each blob shows its
    // own frame still.
    std::vector<int> frames;
    for (Particle* blob : trail->mBlobs)
        frames.push_back(blob->GetAnim()->GetFrame());
    for (int i = 0; i < 100; ++i)
        trail->Update();
    // The fastest fade from the faintest start, 0.65 at -0.0025 a step, takes 260 steps to reach
    // zero, so all forty survive a hundred.
    ASSERT_EQ(trail->mBlobs.size(), frames.size()) << "none fades that fast";
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(trail->mBlobs[i]->GetAnim()->GetFrame(), frames[i]);
}

TEST_F(SlimeTrailTest, ABlobFadesOutAndLeavesTheTrailTheStepAfter)
{
    const struct {
        float alpha;
        float rate;
        int deadOn;
    } fades[] = { { 0.65f, -0.0025f, 261 }, { 1.0f, -0.001f, 1001 } };
    for (const auto& fade : fades) {
        SCOPED_TRACE(fade.deadOn);
        SlimeTrail* trail = JoinedTrail();
        trail->AddBlob(50, 10);
        trail->AddBlob(60, 10);
        Particle* blob = trail->mBlobs[0];
        blob->mAlpha = fade.alpha;
        blob->mAlphaRate = fade.rate;
        Particle* other = trail->mBlobs[1];
        // The other blob stops fading, so it outlives the one under test and shows that retiring
        // one blob leaves the rest in place.
        other->mAlphaRate = 0;
        for (int i = 1; i < fade.deadOn; ++i)
            trail->Update();
        EXPECT_FALSE(blob->IsDead());
        trail->Update();
        EXPECT_TRUE(blob->IsDead()) << "dead in this step";
        // A blob that dies in an update stays in the list until the following update removes it.
        EXPECT_EQ(trail->mBlobs.size(), 2u);
        trail->Update();
        EXPECT_EQ(trail->mBlobs, std::vector<Particle*> { other }) << "retired in the next";
    }
}

TEST_F(SlimeTrailTest, ABlobLongOffScreenLeavesAndTheOthersKeepTheirOrder)
{
    SlimeTrail* trail = JoinedTrail();
    for (int i = 0; i < 3; ++i)
        trail->AddBlob(10.0f * static_cast<float>(i), 10);
    const std::vector<Particle*> blobs = trail->mBlobs;
    // 5.5 seconds off screen retires a blob while 5.0 does not; the middle one goes and the first
    // and last keep their order.
    blobs[1]->mOffScreenTime = 5.5f;
    blobs[0]->mOffScreenTime = 5.0f;
    trail->Update();
    EXPECT_EQ(trail->mBlobs, (std::vector<Particle*> { blobs[0], blobs[2] }));
}

TEST_F(SlimeTrailTest, TheBlobsArePaintedIntoTheStripWhichLiesOverTheRoadAtHalfOpacity)
{
    // 452.6 lands the strip at y 452, so its position is cut to whole pixels.
    SlimeTrail* trail = JoinedTrail(452.6f);
    trail->AddBlob(700, 30);
    trail->AddBlob(720, 34);
    // With the camera at x 1000 the view's left is 488, so the blobs are drawn with an x origin of
    // 3 - 488, the shake included.
    board.mCameraPos.x = 1000.0f;
    board.mShakeOffset = { 3.0f, 4.0f };
    // An origin and a colour are set beforehand so the test can see which device state Draw puts
    // back and which it overwrites.
    world.device->mOriginX = 11;
    world.device->mOriginY = 12;
    world.device->SetColor(Color(9, 8, 7, 6));
    Image* screen = world.device->GetRenderTarget();
    world.device->ClearLog();
    trail->Draw(world.device);

    const std::vector<DeviceCall>& calls = world.device->calls;
    std::vector<std::string> ops;
    for (const DeviceCall& call : calls) {
        // Batch count calls are left out so the order check covers only the drawing steps: into
        // the strip, cleared, both blobs, then back to the screen and the strip drawn once.
        if (call.op != "IncBatchCount" && call.op != "DecBatchCount")
            ops.push_back(call.op);
    }
    EXPECT_EQ(ops,
        (std::vector<std::string> { "SetRenderTarget", "Clear", "DrawImageMatrixAt", "DrawImageMatrixAt",
            "SetRenderTarget", "DrawImageAt" }));
    const std::vector<DeviceCall> targets = world.device->CallsOf("SetRenderTarget");
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].image, trail->mRenderTarget);
    EXPECT_EQ(targets[1].image, screen) << "back to the screen";
    // The strip is cleared to zero, fully transparent, so only the blobs show over the road.
    EXPECT_EQ(world.device->CallsOf("Clear")[0].argb, 0u) << "transparent";
    // The blobs in board coordinates less the view's left (1000 - 512) and
    // shaken with the board.
    const std::vector<DeviceCall> blobs = world.device->CallsOf("DrawImageMatrixAt");
    for (const DeviceCall& blob : blobs) {
        EXPECT_EQ(blob.originX, 3 - 488);
        EXPECT_EQ(blob.originY, 4);
    }
    // The blob's opacity becomes a byte by truncation: 0.8 would give 204.
    const int opacity = static_cast<int>(trail->mBlobs[0]->mAlpha * 255.0f);
    EXPECT_EQ(blobs[0].color, Color(0, 0, 0, opacity).ToInt()) << "black, with the blob's opacity";
    const DeviceCall strip = world.device->CallsOf("DrawImageAt")[0];
    EXPECT_EQ(strip.image, trail->mRenderTarget);
    // The strip's x origin is 0 while its y origin carries the board's shake of 4; the blobs carry
    // both shake offsets.
    EXPECT_EQ(strip.x, 0);
    EXPECT_EQ(strip.y, 452);
    EXPECT_EQ(strip.originX, 0);
    EXPECT_EQ(strip.originY, 4) << "shaken with the board";
    // An alpha of 128 is half opacity, applied once to the whole strip.
    EXPECT_EQ(strip.color, Color(255, 255, 255, 128).ToInt());
    EXPECT_EQ(world.device->mOriginX, 11);
    EXPECT_EQ(world.device->mOriginY, 12);
    // The colour after drawing is opaque white, not the colour set before the call; the origins
    // and the render target are the ones in place before it.
    EXPECT_EQ(world.device->GetColor().ToInt(), Color(255, 255, 255, 255).ToInt());
    EXPECT_EQ(world.device->GetRenderTarget(), screen);
}

} // namespace
