// The playing field's background layers: building them from the levels
// data, the parallax bands, the water values, the layer items and their
// objects.

#include "src/games/basegame.h"

#include "appframework/image.h"
#include "src/games/backgroundlayer.h"
#include "src/games/layerdrawitem.h"
#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

// This is the prefix, with its trailing slash, for the test pictures. A layer's anim name is this
// prefix plus a picture name, and the tests also set it as the board's level folder.
constexpr const char* kFolder = "images/test/bg/";

// An object to put on band pictures; it notes its updates and leaving the
// board.
class LayerTestProp : public ProbeObject {
public:
    // Each removal from a board bumps one counter shared by every instance. Tests reset it to 0
    // before they measure.
    void RemovedFromBoard(AppLib::BaseGame* board) override
    {
        ++removals;
        ProbeObject::RemovedFromBoard(board);
    }
    static inline int removals = 0;
};
// Registers the class with the object factory, so a layer's object attribute can name it.
REGISTER_OBJECT_CLASS(LayerTestProp);

// Board content whose one sublevel has the layer elements given, with
// pictures "wide" (300 x 40, offset 0), "tall" (100 x 80) and "narrow" (50 x
// 10) in the folder.
std::map<std::string, std::string> LayerContent(const std::string& layers)
{
    // Wraps the given layer elements in a levels file with one level and one sublevel. Each blank
    // PNG has the size named in the comment above.
    return {
        { "properties/levels.xml",
            "<script name=\"normal\" />\n<level name=\"bg\">\n"
            "  <sublevel game=\"BaseGame\" folder=\"images/test/bg\">\n"
                + layers + "  </sublevel>\n</level>\n" },
        { std::string(kFolder) + "wide.png", BlankPng(300, 40) },
        { std::string(kFolder) + "tall.png", BlankPng(100, 80) },
        { std::string(kFolder) + "narrow.png", BlankPng(50, 10) },
    };
}

// A board world of those layers, built as the level set-up builds them.
class LayerWorld : public BoardWorld {
public:
    explicit LayerWorld(const std::string& layers)
        : BoardWorld(LayerContent(layers))
    {
        // The folder is set and the layers are built directly, without InitLevel. Every band
        // therefore starts empty, and tests fill it through UpdateParallax.
        board->mLevelFolder = kFolder;
        board->CreateLayers();
    }
    // at() throws on a bad index, so a layer or state count that comes out wrong fails loudly
    // instead of reading past the end.
    BackgroundLayer& Layer(size_t index) { return *board->mLayers.at(index); }
    LayerState& State(size_t index) { return board->mLayerStates.at(index); }
    std::vector<float> Xs(size_t index)
    {
        std::vector<float> xs;
        for (GameObject* object : State(index).mObjects)
            xs.push_back(object->GetPos().x);
        return xs;
    }
};

TEST(BackgroundLayerTest, ALayerIsBuiltFromItsEntry)
{
    // The first entry names a picture with no file. It also spells "Additive" with a capital
    // letter and gives "watery" a percentage.
    LayerWorld world("    <layer tag=\"parallax\" name=\"far\" images=\"wide,missing,tall\" y=\"10\" "
                     "scrollscale=\"0.5\" velocity=\"1.5,-2\" spacing=\"5,9\" startx=\"40\" "
                     "object=\"LayerTestProp:3,4\" color=\"10,20,30\" visible=\"no\" "
                     "drawflags=\"Additive,watery:50\" />\n"
                     "    <layer images=\"wide,tall,narrow\" y=\"-5\" drawflags=\"additive,watery\" />\n"
                     "    <layer images=\"tall,narrow\" />\n"
                     "    <layer name=\"krel\" drawflags=\"watery:abc,waterfall,wateryx\" />\n");
    ASSERT_EQ(world.board->mLayers.size(), 4u);
    ASSERT_EQ(world.board->mLayerStates.size(), 4u);

    BackgroundLayer& far = world.Layer(0);
    EXPECT_EQ(far.mAnimNames,
        (std::vector<std::string> {
            "images/test/bg/wide", "images/test/bg/missing", "images/test/bg/tall" }));
    ASSERT_EQ(far.mAnims.size(), 3u);
    EXPECT_NE(far.mAnims[0], nullptr);
    // The missing picture keeps its slot with a null anim and logs exactly one message.
    EXPECT_EQ(far.mAnims[1], nullptr);
    EXPECT_EQ(
        world.Messages(), std::vector<std::string> { "Unable to find layer anim 'images/test/bg/missing'" });
    EXPECT_EQ(far.mPictureY, (std::vector<float> { 10, 10, 10 })) << "a single y 10 applies to all";
    EXPECT_EQ(far.mFlags, BackgroundLayer::FLAG_WATERY) << "the additive test is exact";
    // "watery:50" is read as 50 percent, which is 0.5.
    EXPECT_FLOAT_EQ(far.mWateryStrength, 0.5f);
    EXPECT_EQ(far.mTag, "parallax");
    EXPECT_EQ(far.mName, "far");
    EXPECT_FLOAT_EQ(far.mScrollScale, 0.5f);
    EXPECT_FLOAT_EQ(far.mVelocityX, 1.5f);
    EXPECT_FLOAT_EQ(far.mVelocityY, -2.0f);
    EXPECT_EQ(far.mSpacingMin, 5);
    EXPECT_EQ(far.mSpacingMax, 9);
    EXPECT_EQ(far.mStartX, 40);
    EXPECT_EQ(far.mObject, "LayerTestProp:3,4");
    // Packs the three channels into one number, so a single check covers all of them: 10 + 20 *
    // 1000 + 30 * 1000000. Alpha is not given in the entry and comes out as 255.
    EXPECT_EQ(far.mColor.r + far.mColor.g * 1000 + far.mColor.b * 1000000, 10 + 20000 + 30000000);
    EXPECT_EQ(far.mColor.a, 255);
    // The entry's visible="no" is kept on the layer, while the run-time state still starts
    // visible.
    EXPECT_FALSE(far.mVisible);
    // Both edges of the state start at startx, 40, so the band begins empty at that point.
    EXPECT_EQ(world.State(0).mLeftEdge, 40.0f);
    EXPECT_EQ(world.State(0).mRightEdge, 40.0f);
    EXPECT_TRUE(world.State(0).mVisible);

    // A negative single y applies to the first picture only; the others
    // take the top of their animation's bounds.
    BackgroundLayer& second = world.Layer(1);
    EXPECT_EQ(second.mPictureY, (std::vector<float> { -5, 0, 0 }));
    EXPECT_EQ(second.mFlags, BackgroundLayer::FLAG_ADDITIVE | BackgroundLayer::FLAG_WATERY);
    // Plain "watery" with no percentage means full strength, 1.0.
    EXPECT_FLOAT_EQ(second.mWateryStrength, 1.0f);
    EXPECT_EQ(world.Layer(2).mPictureY, (std::vector<float> { 0, 0 }));
    // Any entry without drawflags has no flags at all.
    EXPECT_EQ(world.Layer(2).mFlags, 0);

    // Any flag that begins "watery" is watery; a percentage needs the
    // colon. The watery indices span the first to the last.
    EXPECT_EQ(world.Layer(3).mFlags, BackgroundLayer::FLAG_WATERY);
    EXPECT_FLOAT_EQ(world.Layer(3).mWateryStrength, 0.0f) << "watery:abc reads as 0 percent";
    // Layers 0, 1 and 3 are watery, so the span runs from 0 to 3 even though layer 2, inside it,
    // is not watery.
    EXPECT_EQ(world.board->mFirstWateryLayer, 0);
    EXPECT_EQ(world.board->mLastWateryLayer, 3);

    EXPECT_EQ(world.board->GetLayerState(0), &world.State(0));
    EXPECT_EQ(world.board->GetLayerState(3), &world.State(3));
    // GetLayerState returns null for an index below 0 or at or past the number of layers.
    EXPECT_EQ(world.board->GetLayerState(-1), nullptr);
    EXPECT_EQ(world.board->GetLayerState(4), nullptr);
}

TEST(BackgroundLayerTest, OnlyAVisibleParallaxBandIsFilled)
{
    // Only one entry passes every test. Entry 0 has no tag, entry 1's tag differs in case, entry 2
    // is hidden in its entry, entry 3 is hidden at run time below, and entry 4 has no pictures.
    LayerWorld world("    <layer images=\"wide\" scrollscale=\"1\" />\n"
                     "    <layer tag=\"Parallax\" images=\"wide\" scrollscale=\"1\" />\n"
                     "    <layer tag=\"parallax\" images=\"wide\" scrollscale=\"1\" visible=\"false\" />\n"
                     "    <layer tag=\"parallax\" images=\"wide\" scrollscale=\"1\" />\n"
                     "    <layer tag=\"parallax\" scrollscale=\"1\" />\n");
    // Hiding the state at run time is enough to stop the band from filling.
    world.State(3).mVisible = false;
    for (int i = 0; i < 20; ++i)
        world.board->UpdateParallax(3.0f);
    for (size_t layer = 0; layer < 5; ++layer)
        EXPECT_TRUE(world.State(layer).mObjects.empty()) << layer;

    // Nothing scrolls while particles are off.
    world.State(3).mVisible = true;
    world.board->mParticlesOn = false;
    world.board->UpdateParallax(3.0f);
    EXPECT_TRUE(world.State(3).mObjects.empty());
    world.board->mParticlesOn = true;
    world.board->UpdateParallax(3.0f);
    // Once particles are on again, the first call places one picture.
    EXPECT_EQ(world.State(3).mObjects.size(), 1u);
}

TEST(BackgroundLayerTest, AStillBandAddsAPicturePerCallUntilItSpansTheBoardJoiningHairlineGaps)
{
    // With a scroll of 0 and no velocity, each call adds one 300-wide picture until the right edge
    // reaches the 1024-pixel board.
    LayerWorld world("    <layer tag=\"parallax\" images=\"wide\" y=\"7\" scrollscale=\"1\" />\n");
    std::vector<size_t> counts;
    for (int i = 0; i < 6; ++i) {
        world.board->UpdateParallax(0.0f);
        counts.push_back(world.State(0).mObjects.size());
    }
    // After the fourth picture the right edge is 1199.5, which is past 1024, so later calls add
    // nothing more.
    EXPECT_EQ(counts, (std::vector<size_t> { 1, 2, 3, 4, 4, 4 }));
    // Each new picture starts half a pixel into the last; the walk joins
    // it to its neighbour's edge.
    EXPECT_EQ(world.Xs(0), (std::vector<float> { -0.5f, 299.5f, 599.5f, 899.5f }));
    // The right edge is the last picture's x plus its width: 899.5 + 300 = 1199.5.
    EXPECT_FLOAT_EQ(world.State(0).mRightEdge, 1199.5f);
    for (GameObject* item : world.State(0).mObjects) {
        EXPECT_EQ(item->GetPos().y, 7.0f);
        EXPECT_EQ(item->mBoard, world.board);
        EXPECT_EQ(item->GetAnim()->GetOrigin()->x, 0.0f) << "a picture is placed by its corner";
    }

    // Gaps under a pixel are closed, wider ones kept.
    LayerState& state = world.State(0);
    // Opens a 0.4-pixel gap after the first picture and a 1.5-pixel gap after the second. Only the
    // first is pulled back, to 299.5; the second picture stays at 601.0.
    state.mObjects[1]->SetPosXY(299.5f + 0.4f, 7);
    state.mObjects[2]->SetPosXY(599.5f + 1.5f, 7);
    world.board->UpdateParallax(0.0f);
    EXPECT_EQ(world.Xs(0), (std::vector<float> { -0.5f, 299.5f, 601.0f, 899.5f }));
}

TEST(BackgroundLayerTest, AMovingBandDropsPicturesBehindItAndAddsThemAhead)
{
    LayerWorld world("    <layer tag=\"parallax\" images=\"wide\" scrollscale=\"2\" velocity=\"1,0\" "
                     "object=\"LayerTestProp:3,4\" spacing=\"7,7\" />\n");
    LayerTestProp::removals = 0;
    // Leftwards: 2 x 10 x 1 + 1 = 21 pixels a call; a picture leaves once its
    // right edge passes a quarter of the board left of it.
    world.board->mSpeedScale = 1.0f;
    for (int i = 0; i < 100; ++i)
        world.board->UpdateParallax(10.0f);
    LayerState& state = world.State(0);
    ASSERT_FALSE(state.mObjects.empty());
    // The check allows for one call's shift of 21 pixels, to cover the distance the band moved
    // after its last picture was added.
    EXPECT_GE(state.mRightEdge + 21.0f, 1024.0f) << "the band reaches across the board";
    for (float x : world.Xs(0))
        EXPECT_GE(x + 300.0f, -256.0f);
    EXPECT_GT(LayerTestProp::removals, 0) << "pictures and their objects left the board";
    // Each picture carries its object at the offset, on the board.
    for (GameObject* item : state.mObjects) {
        // The object entry "LayerTestProp:3,4" gives each picture exactly one child. The child's
        // class name is in lower case, and it sits at (3, 4) on the board.
        ASSERT_EQ(item->mChildren.size(), 1u);
        GameObject* prop = item->mChildren[0];
        EXPECT_EQ(prop->mClassName, "layertestprop");
        EXPECT_EQ(prop->GetPos().x, 3.0f);
        EXPECT_EQ(prop->GetPos().y, 4.0f);
        EXPECT_EQ(prop->mBoard, world.board);
    }

    // Rightwards: new pictures come in at the left edge, overlapping it by
    // the spacing's gap; those past the right limit leave.
    LayerWorld backwards(
        "    <layer tag=\"parallax\" images=\"wide\" scrollscale=\"1\" spacing=\"7,7\" />\n");
    backwards.board->UpdateParallax(-5.0f);
    ASSERT_EQ(backwards.State(0).mObjects.size(), 1u);
    // The first picture's right side is at 1024 + 0.5 with the 7-pixel gap taken off its width:
    // 1024.5 - 293 = 731.5.
    EXPECT_FLOAT_EQ(backwards.Xs(0)[0], 1024.0f + 0.5f - (300.0f - 7.0f));
    backwards.board->UpdateParallax(-5.0f);
    ASSERT_EQ(backwards.State(0).mObjects.size(), 2u);
    // After a shift of 5 pixels the left edge is 736.5, so the next picture goes at 736.5 + 0.5 -
    // 293 = 444.
    EXPECT_FLOAT_EQ(backwards.Xs(0)[1], (731.5f + 5.0f) + 0.5f - (300.0f - 7.0f));
    for (int i = 0; i < 400; ++i)
        backwards.board->UpdateParallax(-5.0f);
    for (float x : backwards.Xs(0))
        EXPECT_LE(x, 1280.0f + 5.0f);
    EXPECT_LE(backwards.State(0).mLeftEdge, 0.0f);
}

TEST(BackgroundLayerTest, AWateryBandAdvancesItsWaterValues)
{
    LayerWorld world("    <layer tag=\"parallax\" images=\"wide\" drawflags=\"watery:50\" />\n");
    world.board->UpdateParallax(0.0f);
    const float* w = world.State(0).mWater;
    // These are the state's first six water values after a single update, compared one by one.
    const std::vector<float> values(w, w + 6);
    const std::vector<float> expected { 0.003f, 0.001f, 0.001f, 0.001f, 0.7f, 0.02f };
    for (size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(values[i], expected[i]) << "w" << i + 1;

    // Of two watery layers, the first moves at (3 / 4) squared of the last.
    LayerWorld two("    <layer tag=\"parallax\" images=\"wide\" drawflags=\"watery\" />\n"
                   "    <layer tag=\"parallax\" images=\"wide\" drawflags=\"watery\" />\n");
    two.board->UpdateParallax(0.0f);
    // The first of the two layers scales w1 by 0.75 squared, which is 0.5625. It scales w6 by
    // 0.75, and w5 becomes 0.5 + 0.4 * 0.75 = 0.8.
    EXPECT_FLOAT_EQ(two.State(0).mWater[0], 0.003f * 0.5625f);
    EXPECT_FLOAT_EQ(two.State(0).mWater[5], 0.02f * 0.75f);
    EXPECT_FLOAT_EQ(two.State(0).mWater[4], 0.5f + 0.4f * 0.75f);
    // The last watery layer moves at full rate, matching the single-layer values, and its w5 is
    // 0.5 + 0.4 = 0.9.
    EXPECT_FLOAT_EQ(two.State(1).mWater[0], 0.003f);
    EXPECT_FLOAT_EQ(two.State(1).mWater[4], 0.9f);
}

TEST(BackgroundLayerTest, ABandWithoutPicturesToPlaceOrAnObjectToMakeStaysWhole)
{
    // The first band's only picture has no file, so nothing is placed. The second band has a
    // picture but names an object class that was never registered.
    LayerWorld world("    <layer tag=\"parallax\" images=\"missing\" scrollscale=\"1\" />\n"
                     "    <layer tag=\"parallax\" images=\"narrow\" object=\"NoSuchProp\" />\n");
    for (int i = 0; i < 50; ++i)
        world.board->UpdateParallax(0.0f);
    EXPECT_TRUE(world.State(0).mObjects.empty()) << "a picture without an anim adds nothing";
    ASSERT_FALSE(world.State(1).mObjects.empty());
    // The picture is still placed, with no child, and the failure shows up as a console line.
    EXPECT_TRUE(world.State(1).mObjects[0]->mChildren.empty());
    const std::vector<std::string> lines = world.ConsoleLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "unable to create class instance of object 'NoSuchProp'"),
        lines.end());
}

TEST(BackgroundLayerTest, BuildingAgainAndClearingTheBoardTakeTheItemsOffTheBoard)
{
    LayerWorld world("    <layer tag=\"parallax\" images=\"narrow\" object=\"LayerTestProp\" />\n");
    for (int i = 0; i < 30; ++i)
        world.board->UpdateParallax(0.0f);
    const size_t items = world.State(0).mObjects.size();
    ASSERT_GT(items, 1u);
    LayerTestProp::removals = 0;
    // Building the layers again takes every existing item off the board: one LayerTestProp removal
    // per picture.
    world.board->CreateLayers();
    EXPECT_EQ(LayerTestProp::removals, static_cast<int>(items));
    EXPECT_EQ(world.board->mLayers.size(), 1u) << "the layers are replaced";
    EXPECT_EQ(world.board->mLayerStates.size(), 1u);
    EXPECT_TRUE(world.State(0).mObjects.empty());

    world.board->UpdateParallax(0.0f);
    world.board->UpdateParallax(0.0f);
    LayerTestProp::removals = 0;
    world.board->ClearBoard();
    // Two calls placed two pictures, each with one prop, so clearing the board counts two
    // removals.
    EXPECT_EQ(LayerTestProp::removals, 2);
    EXPECT_TRUE(world.board->mLayers.empty());
    EXPECT_TRUE(world.board->mLayerStates.empty());
}

TEST(BackgroundLayerTest, AStateMovesWithItsItems)
{
    LayerWorld world("    <layer tag=\"parallax\" images=\"narrow\" object=\"LayerTestProp\" />\n");
    world.board->UpdateParallax(0.0f);
    // Moving a state takes over its items and leaves the source with none.
    LayerState moved(std::move(world.State(0)));
    EXPECT_TRUE(world.State(0).mObjects.empty());
    ASSERT_EQ(moved.mObjects.size(), 1u);
    LayerTestProp::removals = 0;
    // Assigning a fresh state destroys the items the old one held, which takes the single prop off
    // the board once.
    moved = LayerState();
    EXPECT_EQ(LayerTestProp::removals, 1) << "the items held are destroyed";
    EXPECT_TRUE(moved.mObjects.empty());
}

TEST(BackgroundLayerTest, SettingTheLevelUpBuildsTheLayersAndFillsTheBandsBeforePlay)
{
    BoardWorld world(LayerContent("    <layer tag=\"parallax\" images=\"wide,tall\" scrollscale=\"0.5\" />\n"
                                  "    <layer name=\"krel\" />\n"));
    for (int round = 0; round < 2; ++round) {
        // InitLevel is run twice. Each round must set the folder from the sublevel, replace the
        // two layers and fill the parallax band across the board.
        ASSERT_TRUE(world.board->InitLevel(0, 0));
        EXPECT_EQ(world.board->mLevelFolder, kFolder);
        ASSERT_EQ(world.board->mLayers.size(), 2u) << "a level set up again replaces its layers";
        const LayerState& band = world.board->mLayerStates.at(0);
        EXPECT_GE(band.mObjects.size(), 4u);
        EXPECT_GE(band.mRightEdge, 1024.0f) << "the band reaches across the board";
    }
}

TEST(BackgroundLayerTest, ALayerItemOnlyPlaysItsAnimAndCarriesItsChildren)
{
    LayerWorld world("");
    Image picture(world.device);
    // Eight white pixels make a 4 x 2 picture.
    const std::vector<uint32_t> pixels(8, 0xFFFFFFFF);
    picture.SetBits(pixels.data(), 4, 2, false);
    const AnimLib::AnimObjectRecord record = ImageRecord(&picture, 0, 0);
    world.AddAnim("test/item", MakeBakedTemplate({ { record }, { record }, { record } }));
    auto* prop = new LayerTestProp();
    prop->SetAnimByName("test/item");
    prop->SetPosXY(1, 2);
    AppLib::LayerDrawItem item;
    item.SetAnimByName("test/item");
    // The anim is placed on frame 0, so a single update shows how far it advances.
    item.GetAnim()->GotoFrame(0, true);
    item.AddChild(prop);
    // mSpeed is set to 5, yet the position below stays at x = 10.
    item.mSpeed = 5.0f;
    item.SetPosXY(10, 20);

    item.Update();
    // The item's update also updates its child once.
    EXPECT_EQ(prop->updates, 1);
    EXPECT_EQ(item.GetPos().x, 10.0f) << "no motion";
    EXPECT_FLOAT_EQ(item.GetAnim()->mCurFrame, 0.6f) << "one update interval at 60 frames a second";
    EXPECT_EQ(item.mUpdateCount, 0) << "not the game object's update";

    // Drawn translated to its position, its child through that.
    world.device->ClearLog();
    item.Draw(world.device);
    const std::vector<DeviceCall> draws = world.device->CallsOf("DrawImageMatrixAt");
    // The item is drawn first, then its child. m[2] and m[5] carry the translation, and the
    // child's translation includes the item's offset: (1, 2) + (10, 20) = (11, 22), less the anim
    // origin.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(draws[0].matrix.m[2], 10 - item.GetAnim()->GetOrigin()->x);
    EXPECT_FLOAT_EQ(draws[0].matrix.m[5], 20 - item.GetAnim()->GetOrigin()->y);
    EXPECT_FLOAT_EQ(draws[1].matrix.m[2], 11 - prop->GetAnim()->GetOrigin()->x);
    EXPECT_FLOAT_EQ(draws[1].matrix.m[5], 22 - prop->GetAnim()->GetOrigin()->y);
}

} // namespace
