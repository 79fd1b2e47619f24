// The lava hole on a background layer's picture (a 1024 x 768 screen, an
// update of 0.01 s): its sparks and their glowing twins, how they follow a
// scrolling layer, the column's size and the map's scroll, and what it
// draws, in order, read from the world's graphics device call log; a
// missing picture leaves its own draw out.

#include "src/games/lavahole.h"

#include "src/gameapp.h"
#include "src/games/layerdrawitem.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "support/game_world.h"
#include "support/image_fixtures.h"
#include "support/recording_graphics_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::LavaHole;
using AppLib::Particle;

constexpr const char* kMap = "images/shaders/heat_distortion_column";
constexpr const char* kOverlay = "images/ocean/tokyo/tokyo_ocean5_overlay";
constexpr const char* kSpark = "images/ocean/WhiteSpeckParticle";
// A spark made in the last update has lived one update of its five
// seconds.
constexpr float kNewSparkLifetime = 4.985f;

// The spark picture is always added so sparks can draw in both fixtures; withPictures false drops
// only the map and the overlay. The overlay's 100 x 50 size is what the draw test's corner offsets
// of 50 and 25 come from.
std::map<std::string, std::string> HoleContent(bool withPictures)
{
    std::map<std::string, std::string> content = GameWorld::DefaultContent();
    content[std::string(kSpark) + ".png"] = BlankPng(4, 4);
    if (withPictures) {
        content[std::string(kMap) + ".png"] = BlankPng(32, 64);
        content[std::string(kOverlay) + ".png"] = BlankPng(100, 50);
    }
    return content;
}

// A hole at (10, -20) on a layer picture at (300, 500).
class LavaHoleTest : public ::testing::Test {
protected:
    // Building the hole through the object factory by its class name and adding it as a child of
    // the layer item lets item.Update and item.Draw reach it. Its screen position is the item's
    // plus its own, (300 + 10, 500 - 20), which puts the vent at (310, 480) used throughout. Both
    // shader slots point at recorded shaders, so each SetPixelShader call can be told apart by
    // path.
    explicit LavaHoleTest(bool withPictures = true)
        : world(HoleContent(withPictures))
    {
        hole = static_cast<LavaHole*>(AppLib::GetObjectFactory().CreateObjectByName("LavaHole", true, false));
        hole->SetPosXY(10.0f, -20.0f);
        item.SetPosXY(300.0f, 500.0f);
        item.AddChild(hole);
        world.app->mDistortShader = &distort;
        world.app->mBasicShader = &basic;
    }
    // Clears the shader slots before the world goes, so the app is not left pointing at this
    // fixture's shader members.
    ~LavaHoleTest() override
    {
        world.app->mDistortShader = nullptr;
        world.app->mBasicShader = nullptr;
    }

    // The sparks made in the last update, in order.
    std::vector<Particle*> NewSparks()
    {
        // A spark counts as new while its lifetime is above 4.985, that is at most 0.015 s lost:
        // one 0.01 s update takes a fresh spark from 5 to 4.99, and any older spark is at 4.98 or
        // below.
        std::vector<Particle*> fresh;
        for (Particle* spark : hole->mSparks) {
            if (spark->mLifetime > kNewSparkLifetime)
                fresh.push_back(spark);
        }
        return fresh;
    }
    // Updates the layer's picture until sparks come, moving it by the step
    // before each update; the new sparks.
    std::vector<Particle*> UpdateUntilSparks(float moveX = 0.0f)
    {
        // Gives up after 500 updates, 5 s of game time, far beyond the roughly one burst in ten
        // updates the burst test expects.
        for (int i = 0; i < 500; ++i) {
            // Moving the item before its update is what gives the hole a movement of moveX in that
            // update.
            item.SetPosXY(item.GetPos().x + moveX, item.GetPos().y);
            item.Update();
            if (!NewSparks().empty())
                return NewSparks();
        }
        // ADD_FAILURE marks the test failed but lets it go on; the empty result makes the callers'
        // loops do nothing or their size assertions fail.
        ADD_FAILURE() << "no sparks in 500 updates";
        return {};
    }

    GameWorld world;
    RecordedPixelShader distort { "shaders/distort.o" };
    RecordedPixelShader basic { "shaders/basic.o" };
    AppLib::LayerDrawItem item;
    LavaHole* hole = nullptr;
};

TEST_F(LavaHoleTest, AStillHolesSparksRiseStraightFromItsMouthEachWithAGlowingTwin)
{
    item.Update();
    for (int round = 0; round < 5; ++round) {
        const std::vector<Particle*> sparks = UpdateUntilSparks();
        ASSERT_EQ(sparks.size(), 4u);
        for (size_t i = 0; i < sparks.size(); i += 2) {
            Particle& spark = *sparks[i];
            Particle& twin = *sparks[i + 1];
            EXPECT_FALSE(spark.mAdditive);
            EXPECT_TRUE(twin.mAdditive);
            EXPECT_EQ(spark.mVelocity.x, 0.0f);
            EXPECT_GE(-spark.mVelocity.y, 0.1f);
            EXPECT_LE(-spark.mVelocity.y, 2.0f);
            EXPECT_GE(-spark.mAlphaRate, 0.005f);
            EXPECT_LE(-spark.mAlphaRate, 0.02f);
            EXPECT_EQ(spark.mColor.ToInt(), 0xFFFFC820u);
            // Made where the vent's mouth is, then moved one update.
            EXPECT_NEAR(spark.GetPos().x, 310.0f, 0.4f * 70.0f);
            // Subtracting the (negative) velocity undoes the one update's rise, so the spawn
            // height must lie between the vent at 480 and 480 + 0.01 * 250 = 482.5.
            EXPECT_GE(spark.GetPos().y - spark.mVelocity.y, 480.0f);
            EXPECT_LE(spark.GetPos().y - spark.mVelocity.y, 480.0f + 0.01f * 250.0f);
            for (Particle* same : { &spark, &twin }) {
                EXPECT_EQ(same->mColor.ToInt(), spark.mColor.ToInt());
                EXPECT_EQ(same->mAlphaRate, spark.mAlphaRate);
                EXPECT_EQ(same->mVelocity.y, spark.mVelocity.y);
                EXPECT_EQ(same->GetPos().x, spark.GetPos().x);
                EXPECT_EQ(same->GetPos().y, spark.GetPos().y);
            }
        }
    }
}

TEST_F(LavaHoleTest, OnAScrollingLayerEveryNewSparkTakesTheLayersMovement)
{
    item.Update();
    for (int round = 0; round < 3; ++round) {
        for (Particle* spark : UpdateUntilSparks(-3.0f)) {
            EXPECT_FLOAT_EQ(spark->mVelocity.x, -3.0f);
            EXPECT_LT(spark->mVelocity.y, 0.0f);
        }
    }
    EXPECT_FLOAT_EQ(hole->mMoveDelta.x, -3.0f);
    EXPECT_FLOAT_EQ(hole->mMoveDelta.y, 0.0f);
}

TEST_F(LavaHoleTest, SparksComeInFoursAboutOneUpdateInTenAndDieOut)
{
    int bursts = 0;
    // 2000 updates are 20 s of game time; 140 to 260 bursts bracket about one burst in ten
    // updates, 200 being the centre.
    for (int i = 0; i < 2000; ++i) {
        item.Update();
        const size_t fresh = NewSparks().size();
        EXPECT_TRUE(fresh == 0 || fresh == 4) << fresh;
        bursts += fresh > 0 ? 1 : 0;
    }
    EXPECT_GT(bursts, 140);
    EXPECT_LT(bursts, 260);
    // Faded sparks are gone: none is older than 200 updates.
    for (Particle* spark : hole->mSparks) {
        EXPECT_FALSE(spark->IsDead());
        // 5 - 201 * 0.01 = 2.99, so every remaining spark was made within the last 201 updates.
        EXPECT_GT(spark->mLifetime, 5.0f - 201 * 0.01f);
    }
}

TEST_F(LavaHoleTest, TheColumnWidensOnItsFirstUpdateAndTheMapScrollWrapsOnUpdate118)
{
    EXPECT_FLOAT_EQ(hole->mColumnWidth, 60.0f);
    EXPECT_FLOAT_EQ(hole->mColumnHeight, 250.0f);
    EXPECT_EQ(hole->mPhase, 0.0f);
    item.Update();
    EXPECT_FLOAT_EQ(hole->mColumnWidth, 70.0f);
    EXPECT_FLOAT_EQ(hole->mColumnHeight, 250.0f);
    // Together with the wrap on the next update, a phase above 0.99 after 117 updates pins the
    // per-update step between 0.99 / 117 and 1 / 117, assuming no earlier wrap.
    for (int update = 2; update <= 117; ++update)
        item.Update();
    EXPECT_GT(hole->mPhase, 0.99f);
    item.Update();
    EXPECT_GE(hole->mPhase, 0.0f);
    EXPECT_LT(hole->mPhase, 0.01f);
    // The render target is a quarter of the 1024 x 768 screen in each direction.
    EXPECT_EQ(hole->mRenderTarget->GetWidth(), 256);
    EXPECT_EQ(hole->mRenderTarget->GetHeight(), 192);
}

TEST_F(LavaHoleTest, SparksThenTheDistortedColumnOverTheScreenCopyThenTheOverlay)
{
    item.Update();
    UpdateUntilSparks();
    const float phase = hole->mPhase;
    RecordingGraphicsDevice& device = *world.device;
    // A non-zero device origin shows that the column's vertices carry the origin's offset; the
    // vertex check subtracts (2, 3) back before comparing.
    device.mOriginX = 2;
    device.mOriginY = 3;
    device.ClearLog();
    item.Draw(&device);

    const std::vector<std::string> ops = device.Ops();
    // at gives the index of the first call of that name, or ops.size() when there is none, which
    // is what the ASSERT_LT relies on to catch a missing copy.
    const auto at
        = [&](const std::string& op) { return std::find(ops.begin(), ops.end(), op) - ops.begin(); };
    const auto copy = at("CopyRenderTargetToImage");
    ASSERT_LT(copy, static_cast<long>(ops.size()));
    // Every call whose name starts with DrawImage before the copy counts as a spark draw; the
    // count must equal the live sparks, so the sparks reach the screen before it is copied into
    // mRenderTarget.
    int sparkDraws = 0;
    for (long i = 0; i < copy; ++i)
        sparkDraws += ops[static_cast<size_t>(i)].rfind("DrawImage", 0) == 0 ? 1 : 0;
    EXPECT_EQ(sparkDraws, static_cast<int>(hole->mSparks.size())) << "every spark before the copy";
    EXPECT_EQ(device.CallsOf("CopyRenderTargetToImage").at(0).image, hole->mRenderTarget);

    std::vector<std::string> perf;
    for (const DeviceCall& call : device.CallsOf("BeginPerfEvent"))
        perf.push_back(call.name);
    EXPECT_EQ(perf,
        (std::vector<std::string> { "Beginning lava copy render target", "Beginning lava distort shader" }));

    std::vector<std::string> shaders;
    for (const DeviceCall& call : device.CallsOf("SetPixelShader"))
        shaders.push_back(
            call.pixelShader ? static_cast<RecordedPixelShader*>(call.pixelShader)->path : "none");
    // The distort shader is set for the column, then the basic shader twice; the column's only
    // shader constant is the strength 0.015 in register 4.
    EXPECT_EQ(
        shaders, (std::vector<std::string> { "shaders/distort.o", "shaders/basic.o", "shaders/basic.o" }));
    const std::vector<DeviceCall> strength = device.CallsOf("SetPixelShaderConstant");
    ASSERT_EQ(strength.size(), 1u);
    EXPECT_EQ(strength[0].reg, 4);
    EXPECT_FLOAT_EQ(strength[0].values[0], 0.015f);
    // Both stages wrap vertically for the column, and clamp again after it.
    std::vector<std::vector<int>> samplers;
    // Each entry is { stage, wrapU, wrapV }.
    for (const DeviceCall& call : device.CallsOf("SetSamplerMode"))
        samplers.push_back({ call.stage, call.wrapU, call.wrapV });
    EXPECT_EQ(
        samplers, (std::vector<std::vector<int>> { { 0, 0, 1 }, { 1, 0, 1 }, { 0, 0, 0 }, { 1, 0, 0 } }));
    EXPECT_LT(at("SetSamplerMode"), at("DrawTrianglesTex"));

    // The column: 70 wide round the vent at (310, 480), from 5 below it to
    // 250 above that, in 8 rows of two triangles each.
    const std::vector<DeviceCall> columns = device.CallsOf("DrawTrianglesTex");
    ASSERT_EQ(columns.size(), 1u);
    const DeviceCall& column = columns[0];
    EXPECT_EQ(column.image, hole->mRenderTarget);
    EXPECT_EQ(column.image2, world.app->GetImageIfPresent(kMap).Get());
    ASSERT_EQ(column.primitiveCount, 16);
    // Half the 70 width lies left of the vent's x 310. The top sits 250 above a point 5 below the
    // vent: 480 + 5 - 250 = 235.
    const float left = 310.0f - 35.0f;
    const float top = 480.0f - 245.0f;
    for (size_t i = 0; i < column.vertices.size(); ++i) {
        const Vertex& v = column.vertices[i];
        const float x = v.x - 2.0f;
        const float y = v.y - 3.0f;
        // The row index is recovered from y in steps of 250 / 8 = 31.25. Rows 0 and 8, the top and
        // bottom edges, must be white with zero alpha and every row between them opaque, so the
        // column fades out at both ends.
        const float row = (y - top) / (250.0f / 8.0f);
        const int r = static_cast<int>(row + 0.5f);
        EXPECT_NEAR(row, static_cast<float>(r), 1e-3f) << i;
        EXPECT_TRUE(x == left || x == left + 70.0f) << i;
        EXPECT_EQ(v.color, r == 0 || r == 8 ? 0x00FFFFFFu : 0xFFFFFFFFu) << i;
        // u and v map the screen position into the screen copy, x / 1024 and y / 768. s runs 0 to
        // 1 across the map, and t scrolls it by the phase: row 4 at phase 0.3 gives t = 0.3 + 4 /
        // 8 = 0.8.
        EXPECT_FLOAT_EQ(v.u, x / 1024.0f) << i;
        EXPECT_FLOAT_EQ(v.v, y / 768.0f) << i;
        EXPECT_EQ(v.s, x == left ? 0.0f : 1.0f) << i;
        EXPECT_FLOAT_EQ(v.t, phase + static_cast<float>(r) / 8.0f) << i;
    }
    // The first segment: (left 0, right 0, right 1) and (right 1, left 1, left 0).
    EXPECT_EQ(column.vertices[0].s, 0.0f);
    EXPECT_EQ(column.vertices[1].s, 1.0f);
    EXPECT_EQ(column.vertices[2].y, column.vertices[3].y);
    EXPECT_EQ(column.vertices[5].x, column.vertices[0].x);
    EXPECT_EQ(column.vertices[5].y, column.vertices[0].y);

    const std::vector<DeviceCall> overlays = device.CallsOf("DrawImageMatrixAt");
    ASSERT_FALSE(overlays.empty());
    const DeviceCall& overlay = overlays.back();
    EXPECT_EQ(overlay.image, world.app->GetImageIfPresent(kOverlay).Get());
    // The overlay matrix takes its (0, 0) corner half the 100 x 50 overlay left of and above the
    // vent, centring it there.
    const Vec2 corner = overlay.matrix.TransformPoint({ 0, 0 });
    EXPECT_FLOAT_EQ(corner.x, 310.0f - 50.0f);
    EXPECT_FLOAT_EQ(corner.y, 480.0f - 25.0f);
    // Searches backwards for the last overlay draw and turns the reverse position back into a
    // forward index.
    const auto lastDraw = ops.rend() - std::find(ops.rbegin(), ops.rend(), "DrawImageMatrixAt") - 1;
    EXPECT_GT(lastDraw, at("DrawTrianglesTex")) << "the overlay comes last";
    // After the draw, the app's current shader must be back to the basic one.
    EXPECT_EQ(world.app->mCurrentShader, AppLib::SHADER_BASIC);
}

TEST_F(LavaHoleTest, WhileTheDeviceBlendsPremultipliedColoursTheClearRowsAreBlack)
{
    item.Update();
    // With premultiplied blending, white at zero alpha is expected to turn into 0x00000000, while
    // the opaque inner rows stay 0xFFFFFFFF.
    world.device->SetPremultipliedAlpha(true, false);
    world.device->ClearLog();
    item.Draw(world.device);
    const std::vector<DeviceCall> columns = world.device->CallsOf("DrawTrianglesTex");
    ASSERT_EQ(columns.size(), 1u);
    std::set<uint32_t> colours;
    for (const Vertex& v : columns[0].vertices)
        colours.insert(v.color);
    EXPECT_EQ(colours, (std::set<uint32_t> { 0x00000000u, 0xFFFFFFFFu }));
}

class LavaHoleWithoutPicturesTest : public LavaHoleTest {
protected:
    LavaHoleWithoutPicturesTest()
        : LavaHoleTest(false)
    {
    }
};

TEST_F(LavaHoleWithoutPicturesTest, AMissingMapOrOverlayLeavesItsDrawOutAndTheSparksStay)
{
    item.Update();
    UpdateUntilSparks();
    world.device->ClearLog();
    item.Draw(world.device);
    EXPECT_TRUE(world.device->CallsOf("CopyRenderTargetToImage").empty());
    EXPECT_TRUE(world.device->CallsOf("DrawTrianglesTex").empty());
    // An overlay draw would also start with DrawImage, so a count equal to the live sparks also
    // shows that no overlay draw was made.
    int draws = 0;
    for (const DeviceCall& call : world.device->calls) {
        if (call.op.rfind("DrawImage", 0) == 0) {
            EXPECT_NE(call.image, nullptr);
            ++draws;
        }
    }
    EXPECT_EQ(draws, static_cast<int>(hole->mSparks.size()));
}

} // namespace
