// The playing field's drawing, read from the world's graphics device call
// log: the background layers with their depth lists and particle layers,
// the world at "krel", the watery tile, the water distortion at
// "distortion", the foreground lists around the heads-up display, the
// coins and the overlays.

#include "src/games/basegame.h"

#include "appframework/image.h"
#include "src/gameapp.h"
#include "src/games/layerdrawitem.h"
#include "src/particle.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

constexpr const char* kFolder = "images/test/layers/";
constexpr const char* kTile = "images/ocean/common/watery_tile";
constexpr const char* kWaterDistort = "images/test/waterdistort";

// A rectangle as x, y, width and height, for comparing.
std::vector<int> Box(const Rect& rect)
{
    return { rect.x, rect.y, rect.width, rect.height };
}

// A sublevel of a still band of two pictures, a watery band of one wide
// picture, the world and the distortion, in that order.
std::map<std::string, std::string> LayeredContent(bool withTile = true)
{
    std::map<std::string, std::string> content;
    content["properties/levels.xml"]
        = "<script name=\"normal\" />\n"
          "<level name=\"draw\">\n"
          "  <sublevel game=\"BaseGame\" folder=\"images/test/layers\">\n"
          "    <layer tag=\"parallax\" name=\"band\" images=\"band\" y=\"10\" />\n"
          "    <layer tag=\"parallax\" name=\"water\" images=\"sea\" y=\"600\" "
          "drawflags=\"watery\" />\n"
          "    <layer name=\"krel\" />\n"
          "    <layer name=\"distortion\" />\n"
          "  </sublevel>\n"
          "</level>\n";
    content[std::string(kFolder) + "band.png"] = BlankPng(600, 20);
    content[std::string(kFolder) + "sea.png"] = BlankPng(2048, 32);
    content[std::string(kWaterDistort) + ".png"] = BlankPng(8, 8);
    if (withTile)
        content[std::string(kTile) + ".png"] = BlankPng(256, 16);
    return content;
}

class BoardDrawTest : public ::testing::Test {
protected:
    explicit BoardDrawTest(bool withTile = true)
        : world(LayeredContent(withTile))
    {
        world.resources->AddLoadedImage(
            "IMAGE_SHADER_WATER_DISTORT", world.app->GetImageIfPresent(kWaterDistort));
        world.app->mTwoTexShader = device.CreatePixelShader("shaders/twotex.o");
        board.onDrawHUD = [](IGraphicsDevice* hudDevice) { hudDevice->SetPerfMarker("hud"); };
        board.mLevelFolder = std::string(kFolder);
        board.CreateLayers();
        // The still band takes two pictures, the watery one one.
        for (int i = 0; i < 3; ++i)
            board.UpdateParallax(0.0f);
    }

    // A picture of its own for each marker object, named by it.
    Image* Picture(const std::string& name)
    {
        auto& image = pictures[name];
        if (!image) {
            image = std::make_unique<Image>(&device);
            const std::vector<uint32_t> pixels(8, 0xFFFFFFFF);
            image->SetBits(pixels.data(), 4, 2, false);
            image->SetName(name);
            world.AddAnim("test/" + name, MakeBakedTemplate({ { ImageRecord(image.get(), 0, 0) } }));
        }
        return image.get();
    }
    template <typename T = ProbeObject> T* NewMarker(const std::string& name, int zOrder)
    {
        Picture(name);
        auto* object = new T();
        object->SetAnimByName("test/" + name);
        object->SetZOrder(zOrder);
        return object;
    }
    // The drawing as a story: each image draw by its image's name, a dual
    // draw as "dual " and both names, and the heads-up display as "hud".
    std::vector<std::string> Story() const
    {
        std::vector<std::string> story;
        for (const DeviceCall& call : device.calls) {
            if (call.op == "DrawImageDual")
                story.push_back("dual " + call.image->GetName() + "+" + call.image2->GetName());
            else if (call.op.rfind("DrawImage", 0) == 0)
                story.push_back(call.image ? call.image->GetName() : "no image");
            else if (call.op == "SetPerfMarker" && call.name == "hud")
                story.push_back("hud");
        }
        return story;
    }
    const DeviceCall& DrawOf(const std::string& name) const
    {
        for (const DeviceCall& call : device.calls) {
            if (call.op.rfind("DrawImage", 0) == 0 && call.image && call.image->GetName() == name)
                return call;
        }
        throw std::runtime_error("no draw of " + name);
    }
    // Puts a marker of each kind on the board: lists 0, 30, 38, 39, the
    // player, particle layer 0 and a coin.
    void FillBoard()
    {
        for (const auto& [name, zOrder] : std::vector<std::pair<std::string, int>> {
                 { "list0", 0 }, { "list30", 30 }, { "list38", 38 }, { "list39", 39 } })
            board.AddObject(NewMarker(name, zOrder), true);
        board.mPlayer = NewMarker<TestPlayer>("player", 5);
        board.AddObject(board.mPlayer, true);
        board.AddParticle(NewMarker<AppLib::Particle>("particle0", 0), 0);
        board.mPickupLayer.Add(NewMarker<AppLib::Particle>("coin", 0));
        board.UpdateParticles();
    }

    BoardWorld world;
    TestBoard& board = *world.board;
    RecordingGraphicsDevice& device = *world.device;
    std::map<std::string, std::unique_ptr<Image>> pictures;
};

TEST_F(BoardDrawTest, EachLayerDrawsItsBandParticlesAndListThenTheWorldTheWaterAndTheForeground)
{
    FillBoard();
    board.mCameraPos = { 612, 384 };
    board.mShakeOffset = { 3.7f, -2.2f };
    device.SetPremultipliedAlpha(true, false);
    LayerState& water = board.mLayerStates[1];
    for (int i = 0; i < 6; ++i)
        water.mWater[i] = static_cast<float>(i + 1);
    device.ClearLog();
    board.Draw(&device);

    const std::string band = std::string(kFolder) + "band";
    EXPECT_EQ(Story(),
        (std::vector<std::string> { band, band, "particle0", "list0",
            "dual " + std::string(kFolder) + "sea+" + kTile, "list30", "player",
            "dual basegame dist rt+" + std::string(kWaterDistort), "list38", "hud", "list39", "coin" }));

    // The background is shaken, the world also moved to the view, the
    // foreground neither.
    EXPECT_EQ(DrawOf(band).originX, 3);
    EXPECT_EQ(DrawOf(band).originY, -2);
    EXPECT_EQ(DrawOf("list30").originX, 3 - 100);
    EXPECT_EQ(DrawOf("player").originX, 3 - 100);
    EXPECT_EQ(DrawOf("list38").originX, 0);
    EXPECT_EQ(device.mOriginX, 0);
    EXPECT_EQ(device.mOriginY, 0);

    // The watery band: through the two-texture shader, premultiplied alpha
    // off, the tile repeated over half the picture's width, the water
    // values in registers 5 and 6; then the depth test is cleared.
    const DeviceCall watery = device.CallsOf("DrawImageDual").at(0);
    EXPECT_FALSE(watery.premultiplied);
    EXPECT_EQ(Box(watery.destination), (std::vector<int> { 0, 600, 2048, 32 }));
    EXPECT_EQ(Box(watery.source), (std::vector<int> { 0, 0, 2048, 32 }));
    EXPECT_EQ(Box(watery.source2), (std::vector<int> { 0, 0, 1024, 24 }));
    EXPECT_TRUE(device.IsPremultipliedAlpha());
    const std::vector<DeviceCall> waterValues = device.CallsOf("SetPixelShaderConstants");
    const auto registers = std::find_if(
        waterValues.begin(), waterValues.end(), [](const DeviceCall& call) { return call.reg == 5; });
    ASSERT_NE(registers, waterValues.end());
    EXPECT_EQ(registers->values, (std::vector<float> { 1, 2, 0, 5, 3, 4, 0, 6 }));
    EXPECT_EQ(device.CallsOf("SetPixelShader").at(1).pixelShader, world.app->mTwoTexShader);
    EXPECT_FALSE(device.CallsOf("SetDepthCompare").at(0).flag);
    EXPECT_EQ(
        Box(device.CallsOf("ClearDepthRect").at(0).destination), (std::vector<int> { 0, 0, 1024, 768 }));

    // The distortion: the picture so far copied into the half-size target
    // and drawn back over the board a little enlarged, at strength 0.015.
    const DeviceCall distortion = device.CallsOf("DrawImageDual").at(1);
    EXPECT_EQ(distortion.image, board.mDistortTarget);
    EXPECT_EQ(Box(distortion.destination), (std::vector<int> { 0, 0, 1024, 768 }));
    EXPECT_EQ(Box(distortion.source), (std::vector<int> { 10, 10, 491, 368 }));
    EXPECT_EQ(Box(distortion.source2), (std::vector<int> { 10, 10, 491, 368 }));
    const DeviceCall copy = device.CallsOf("CopyRenderTargetToImage").at(0);
    EXPECT_EQ(copy.image, board.mDistortTarget);
    const std::vector<DeviceCall> strengths = device.CallsOf("SetPixelShaderConstant");
    ASSERT_FALSE(strengths.empty());
    EXPECT_EQ(strengths.back().reg, 4);
    EXPECT_EQ(strengths.back().values, (std::vector<float>(4, 0.015f)));
    EXPECT_EQ(device.CallsOf("BeginPerfEvent").size(), device.CallsOf("EndPerfEvent").size());
    EXPECT_EQ(device.GetRenderTarget(), device.GetScreenImage());
    EXPECT_EQ(device.GetDrawMode(), 0);
    EXPECT_EQ(device.GetColor().a, 255);
}

TEST_F(BoardDrawTest, AHiddenLayerHidesItsListParticlesAndSpecialLayer)
{
    FillBoard();
    board.mLayerStates[0].mVisible = false;
    board.mLayerStates[2].mVisible = false;
    device.ClearLog();
    board.Draw(&device);
    EXPECT_EQ(Story(),
        (std::vector<std::string> { "dual " + std::string(kFolder) + "sea+" + kTile,
            "dual basegame dist rt+" + std::string(kWaterDistort), "list38", "hud", "list39", "coin" }));

    // Without layers nothing of the world is drawn.
    board.mLayerStates.clear();
    board.mLayers.clear();
    device.ClearLog();
    board.Draw(&device);
    EXPECT_EQ(Story(), (std::vector<std::string> { "list38", "hud", "list39", "coin" }));
}

TEST_F(BoardDrawTest, TheOverlaysFlashFadeToWhiteAndGreyOut)
{
    const struct {
        const char* name;
        float flash;
        bool awardEnding;
        float countdown;
        std::vector<int> alphas;
    } cases[] = {
        { "no flash", 0, false, 0, {} },
        { "full flash", 1.0f, false, 0, { 255 } },
        { "award ending, early", 0, true, 0.6f, {} },
        { "award ending, half way", 0, true, 0.25f, { 127 } },
        { "ending without an award", 0, false, 0.25f, {} },
        { "flash and award ending", 0.5f, true, 0.1f, { 127, 204 } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        board.mScreenFlash = test.flash;
        board.mShowAwardScreen = test.awardEnding;
        board.mLevelEndCountdown = test.countdown;
        device.Translate(5, 7);
        device.ClearLog();
        board.Draw(&device);
        device.Translate(-5, -7);
        std::vector<int> alphas;
        for (const DeviceCall& fill : device.CallsOf("FillRect")) {
            alphas.push_back(static_cast<int>(fill.color >> 24));
            EXPECT_EQ(Box(fill.destination), (std::vector<int> { -5, -7, 1024, 768 }))
                << "over the board wherever the origin is";
        }
        EXPECT_EQ(alphas, test.alphas);
        EXPECT_EQ(device.GetColor().a, 255);
    }

    // The grey-out of a death: full grey at level 1, nothing while off or
    // while the screen effects are off (the buddy minigames).
    struct GreyOut {
        bool greyOut;
        bool screenEffects;
    };
    for (const GreyOut grey : { GreyOut { true, true }, GreyOut { false, true }, GreyOut { true, false } }) {
        const bool on = grey.greyOut && grey.screenEffects;
        board.mScreenFlash = 0;
        board.mDeathFade = 1.0f;
        board.mGreyOutOnDeath = grey.greyOut;
        board.mScreenEffectsEnabled = grey.screenEffects;
        device.ClearLog();
        board.Draw(&device);
        std::vector<float> saturations;
        for (const DeviceCall& call : device.CallsOf("SetPixelShaderConstants")) {
            if (call.reg == 2)
                saturations.push_back(call.values.at(0));
        }
        EXPECT_EQ(saturations, on ? std::vector<float> { 0.0f } : std::vector<float> {});
    }
}

TEST_F(BoardDrawTest, OnlyTheExactNamesAreSpecialAndAnEmptyCaptureListCopiesNothing)
{
    BackgroundLayer layer;
    for (const char* name : { "Krel", "Distortion", "band", "" }) {
        layer.mName = name;
        device.ClearLog();
        EXPECT_FALSE(board.DrawSpecialLayer(&device, &layer)) << name;
        EXPECT_TRUE(device.calls.empty()) << name;
    }
    layer.mName = "krel";
    EXPECT_TRUE(board.DrawSpecialLayer(&device, &layer));
    board.mCaptureObjects.clear();
    device.ClearLog();
    board.CopyRenderTargets(&device);
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(BoardDrawTest, WithoutItsNormalMapOrShaderTheDistortionIsLeftOut)
{
    world.resources->AddLoadedImage("IMAGE_SHADER_WATER_DISTORT", ImageRef());
    device.ClearLog();
    board.DrawWaterDistortion(&device);
    EXPECT_TRUE(device.calls.empty());

    world.resources->AddLoadedImage(
        "IMAGE_SHADER_WATER_DISTORT", world.app->GetImageIfPresent(kWaterDistort));
    delete board.mDistortShader;
    board.mDistortShader = nullptr;
    board.DrawWaterDistortion(&device);
    EXPECT_TRUE(device.calls.empty());
}

class BoardDrawWithoutTileTest : public BoardDrawTest {
protected:
    BoardDrawWithoutTileTest()
        : BoardDrawTest(false)
    {
    }
};

TEST_F(BoardDrawWithoutTileTest, AWateryPictureWithoutTileOrImageIsDrawnPlainly)
{
    device.ClearLog();
    board.Draw(&device);
    EXPECT_TRUE(device.CallsOf("DrawImageDual").size() == 1u) << "only the distortion's";
    EXPECT_EQ(Story().at(2), std::string(kFolder) + "sea");

    // A picture that is no single image (a baked anim) has no image to
    // wobble over the tile.
    Picture("baked");
    board.mWateryTileImage = world.app->GetImageIfPresent(kWaterDistort);
    auto* item = new AppLib::LayerDrawItem();
    item->SetAnimByName("test/baked");
    LayerState& water = board.mLayerStates[1];
    for (GameObject* object : water.mObjects) {
        object->RemovedFromBoard(&board);
        delete object;
    }
    water.mObjects = { item };
    device.ClearLog();
    board.Draw(&device);
    EXPECT_EQ(Story().at(2), "baked");
    EXPECT_EQ(device.CallsOf("DrawImageDual").size(), 1u);
}

} // namespace
