/*
 * Checks how a LevelsManager reads sublevel XML into a Sublevel: enemies, image lists and their y
 * values, bosses, intersections, buildings, NPC spawns, enemy choices, awards, sunbeams, layers,
 * clouds and caustics. Most tests give LoadSublevel the rest of a sublevel element, starting at
 * ">" or at an attribute such as include. Table tests instead write a whole level file per case
 * and load it into a fresh LevelsManager, so no case sees another's data. Image, Images and Points
 * turn parsed entries into plain values that gtest can compare and print.
 */
#include "src/sublevelcontent.h"

#include "levels_fixture.h"

#include "appframework/systemmanager.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using Sublevel = LevelsManager::Sublevel;

// An image entry as (name, y, has y).
struct Image {
    // The entry's image name as written; empty names never reach the lists.
    std::string name;
    // The entry's y; -1 when the entry has none, going by the cases below.
    int y;
    // Whether a y applies, kept apart from y because a y of 0 is valid and also comes from text
    // like "x".
    bool hasY;
    bool operator==(const Image& other) const
    {
        return name == other.name && y == other.y && hasY == other.hasY;
    }
};

// Lets gtest print an Image when a vector comparison fails, as (name, y, hasY).
std::ostream& operator<<(std::ostream& out, const Image& image)
{
    return out << "(" << image.name << ", " << image.y << ", " << image.hasY << ")";
}

// Copies name, y and has-y from each entry in list order, so comparisons also check the order.
std::vector<Image> Images(const std::vector<BackBuildingInfo>& list)
{
    std::vector<Image> images;
    for (const BackBuildingInfo& entry : list)
        images.push_back({ entry.mName, entry.mY, entry.mHasY });
    return images;
}

// Turns points into float pairs so a whole list can be compared and printed in one expectation.
std::vector<std::pair<float, float>> Points(const std::vector<Vec2>& list)
{
    std::vector<std::pair<float, float>> points;
    for (const Vec2& point : list)
        points.emplace_back(point.x, point.y);
    return points;
}

using SublevelContentTest = LevelsFileTest;

// Both the tag (ENEMY) and the name and game mode values are matched or stored in lower case. The
// wave delay "3s" still gives 3, unlike a boss's music delay below; absent values give 0 and an
// empty mode.
TEST_F(SublevelContentTest, EnemiesAreLowerCased)
{
    const Sublevel* sublevel = LoadSublevel("><enemy name=\"Tugboat\" wavedelay=\"3s\" gamemode=\"Hard\"/>"
                                            "<ENEMY name=\"jet\"/></sublevel>");
    ASSERT_NE(sublevel, nullptr);
    ASSERT_EQ(sublevel->mEnemies.size(), 2u);
    EXPECT_EQ(sublevel->mEnemies[0].mName, "tugboat");
    EXPECT_EQ(sublevel->mEnemies[0].mWaveDelay, 3);
    EXPECT_EQ(sublevel->mEnemies[0].mGameMode, "hard");
    EXPECT_EQ(sublevel->mEnemies[1].mName, "jet");
    EXPECT_EQ(sublevel->mEnemies[1].mWaveDelay, 0);
    EXPECT_EQ(sublevel->mEnemies[1].mGameMode, "");
}

// The y list is matched to the images by position, and the last y repeats for the images past its
// end. A negative last y is kept for its own image but not carried on: "5,-3" leaves c without a
// y. Zero is carried, "x" reads as 0 with a y, and "12px" reads as 12. Empty names are skipped,
// and ",,4" gives both remaining images 4. Without an images attribute the list is empty even when
// y is present.
TEST_F(SublevelContentTest, ImageListsTakeTheLastYForTheRest)
{
    struct Case {
        const char* attributes;
        std::vector<Image> images;
    };
    const Case cases[] = {
        { "images=\"a,b,c\" y=\"10\"", { { "a", 10, true }, { "b", 10, true }, { "c", 10, true } } },
        { "images=\"a,b,c\" y=\"10,20\"", { { "a", 10, true }, { "b", 20, true }, { "c", 20, true } } },
        { "images=\"a,b,c\"", { { "a", -1, false }, { "b", -1, false }, { "c", -1, false } } },
        { "images=\"a,b,c\" y=\"5,-3\"", { { "a", 5, true }, { "b", -3, true }, { "c", -1, false } } },
        { "images=\"a,b\" y=\"-7\"", { { "a", -7, true }, { "b", -1, false } } },
        { "images=\"a,b\" y=\"0\"", { { "a", 0, true }, { "b", 0, true } } },
        { "images=\"a,b\" y=\"x,12px\"", { { "a", 0, true }, { "b", 12, true } } },
        { "images=\",a,,b,\" y=\",,4\"", { { "a", 4, true }, { "b", 4, true } } },
        { "y=\"4\"", {} },
    };
    // A fresh manager per case; the same attributes on backbuildings and roadtile must give
    // identical lists.
    for (const Case& c : cases) {
        LevelsManager fresh;
        ASSERT_TRUE(fresh.Load(Write("images.xml",
            std::string("<level><sublevel><backbuildings ") + c.attributes + "/><roadtile " + c.attributes
                + " /></sublevel></level>")));
        const Sublevel* sublevel = fresh.GetSublevel(0, 0);
        ASSERT_NE(sublevel, nullptr);
        EXPECT_EQ(Images(sublevel->mBackBuildings), c.images) << c.attributes;
        EXPECT_EQ(Images(sublevel->mRoadTiles), c.images) << c.attributes;
    }
}

// A boss with no usable position takes the last intersection's center. This holds even for a boss
// written before that intersection, so bosses are placed only after the whole sublevel is read.
// "0,0" counts as no position. A single number sets x and leaves y at 0.
TEST_F(SublevelContentTest, BossesWithoutAPositionStandAtTheLastIntersection)
{
    const Sublevel* sublevel = LoadSublevel("><boss name=\"early\"/>\n"
                                            "<boss name=\"placed\" pos=\"10,20\"/>\n"
                                            "<boss name=\"zero\" pos=\"0,0\"/>\n"
                                            "<intersection images=\"cross\" center=\"400,300\"/>\n"
                                            "<boss name=\"after\"/>\n"
                                            "<boss name=\"half\" pos=\"7\"/>\n"
                                            "</sublevel>");
    ASSERT_NE(sublevel, nullptr);
    struct Expected {
        const char* name;
        float x;
        float y;
    };
    const Expected expected[] = {
        { "early", 400, 300 },
        { "placed", 10, 20 },
        { "zero", 400, 300 },
        { "after", 400, 300 },
        { "half", 7, 0 },
    };
    ASSERT_EQ(sublevel->mBosses.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(sublevel->mBosses[i].mName, expected[i].name);
        EXPECT_EQ(sublevel->mBosses[i].mPosX, expected[i].x) << expected[i].name;
        EXPECT_EQ(sublevel->mBosses[i].mPosY, expected[i].y) << expected[i].name;
    }
}

// The preview flag accepts "Yes" but not "1". The second boss has no name at all and is still
// listed.
TEST_F(SublevelContentTest, BossAttributes)
{
    const Sublevel* sublevel = LoadSublevel("><boss name=\"Kraken\" bgtile=\"tiles/deep\" music=\"boss1\" "
                                            "musicdelay=\"1.5\" hidepreviewifunseen=\"Yes\"/>"
                                            "<boss musicdelay=\"2s\" hidepreviewifunseen=\"1\"/></sublevel>");
    ASSERT_NE(sublevel, nullptr);
    ASSERT_EQ(sublevel->mBosses.size(), 2u);
    const BossInfo& kraken = sublevel->mBosses[0];
    EXPECT_EQ(kraken.mName, "Kraken");
    EXPECT_EQ(kraken.mBgTile, "tiles/deep");
    EXPECT_EQ(kraken.mMusic, "boss1");
    EXPECT_EQ(kraken.mMusicDelay, 1.5f);
    EXPECT_TRUE(kraken.mHidePreviewIfUnseen);
    // The music delay must be a whole number: "2s" is none.
    EXPECT_EQ(sublevel->mBosses[1].mMusicDelay, 0.0f);
    EXPECT_FALSE(sublevel->mBosses[1].mHidePreviewIfUnseen);
}

// The center, building stop and crater anim come from the last intersection alone. The building
// start and crater offset are 0 because the last one sets neither; earlier values are not carried
// over. Intersection images gather from every element, with a y applying to each image of its own
// element. Decoration points gather too, and an empty decoration adds none.
TEST_F(SublevelContentTest, TheLastIntersectionGivesTheSublevelItsValues)
{
    const Sublevel* sublevel = LoadSublevel(
        "><intersection images=\"x1\" center=\"100,50\" buildingstop=\"3\" buildingstart=\"4\" "
        "decoration=\"5,6\" crateranim=\"crater/a\" crateroffset=\"7,8\"/>\n"
        "<intersection images=\"x2,x3\" y=\"9\" center=\"200\" decoration=\"11,12\" "
        "crateroffset=\"-1,-2\"/>\n"
        "<intersection images=\"x4\" decoration=\"\" />\n"
        "<intersection images=\"x5\" center=\"300,400\" buildingstop=\"13\" crateranim=\"crater/b\"/>\n"
        "</sublevel>");
    ASSERT_NE(sublevel, nullptr);
    EXPECT_EQ(Images(sublevel->mIntersections),
        (std::vector<Image> { { "x1", -1, false }, { "x2", 9, true }, { "x3", 9, true }, { "x4", -1, false },
            { "x5", -1, false } }));
    EXPECT_EQ(
        Points(sublevel->mDecorationPoints), (std::vector<std::pair<float, float>> { { 5, 6 }, { 11, 12 } }));
    EXPECT_EQ(sublevel->mCenterX, 300);
    EXPECT_EQ(sublevel->mCenterY, 400);
    EXPECT_EQ(sublevel->mBuildingStop, 13);
    EXPECT_EQ(sublevel->mBuildingStart, 0);
    EXPECT_EQ(sublevel->mCraterAnim, "crater/b");
    EXPECT_EQ(sublevel->mCraterOffsetX, 0);
    EXPECT_EQ(sublevel->mCraterOffsetY, 0);
}

// Enemies and sunbeams are found inside group and unknown elements at any depth. Decorations count
// only as direct children of the sublevel, and their tag is matched without regard to case.
TEST_F(SublevelContentTest, ElementsCountAtAnyDepthButDecorationsOnlyDirectlyInside)
{
    const Sublevel* sublevel = LoadSublevel("><decorations images=\"shell\"/>\n"
                                            "<group><decorations images=\"deep\"/><enemy name=\"nested\"/>"
                                            "<unknown><sunbeams images=\"ray\"/></unknown></group>\n"
                                            "<Decorations images=\"weed\"/></sublevel>");
    ASSERT_NE(sublevel, nullptr);
    EXPECT_EQ(Images(sublevel->mDecorations),
        (std::vector<Image> { { "shell", -1, false }, { "weed", -1, false } }));
    ASSERT_EQ(sublevel->mEnemies.size(), 1u);
    EXPECT_EQ(sublevel->mEnemies[0].mName, "nested");
    EXPECT_EQ(sublevel->mSunbeamImages, std::vector<std::string> { "ray" });
}

// The included file's top-level decorations count as direct ones; the one inside x is dropped.
TEST_F(SublevelContentTest, DecorationsDirectlyInAnIncludedFileCount)
{
    const std::string included
        = Write("deco.xml", "<decorations images=\"a\"/><x><decorations images=\"b\"/></x>");
    const Sublevel* sublevel = LoadSublevel("include=\"" + included + "\"/>");
    ASSERT_NE(sublevel, nullptr);
    EXPECT_EQ(Images(sublevel->mDecorations), (std::vector<Image> { { "a", -1, false } }));
}

// Flag values per case: short with dna gives 5, tall gives 2, all three give 7. "short tall" is
// one unknown word, so it and hut add nothing. A missing or empty object falls back to
// "enemybuilding", while a given object keeps its case. The images and shell images stay as raw
// strings.
TEST_F(SublevelContentTest, Buildings)
{
    struct Case {
        const char* attributes;
        int flags;
        std::string object;
    };
    const Case cases[] = {
        { "type=\"Short,DNA\"", 5, "enemybuilding" },
        { "type=\"tall\" object=\"SkyScraper\"", 2, "SkyScraper" },
        { "type=\"short,,tall,dna\"", 7, "enemybuilding" },
        { "type=\"short tall,hut\" object=\"\"", 0, "enemybuilding" },
        { "", 0, "enemybuilding" },
    };
    for (const Case& c : cases) {
        LevelsManager fresh;
        ASSERT_TRUE(fresh.Load(Write("b.xml",
            std::string("<level><sublevel><building images=\"a,b\" "
                        "shellimages=\"s1\" hitpoints=\"40\" ")
                + c.attributes + " /></sublevel></level>")));
        ASSERT_EQ(fresh.GetSublevel(0, 0)->mBuildingTypes.size(), 1u);
        const BuildingInfo& building = fresh.GetSublevel(0, 0)->mBuildingTypes[0];
        EXPECT_EQ(building.mTypeFlags, c.flags) << c.attributes;
        EXPECT_EQ(building.mObject, c.object) << c.attributes;
        EXPECT_EQ(building.mImages, "a,b");
        EXPECT_EQ(building.mShellImages, "s1");
        EXPECT_EQ(building.mHitPoints, 40);
    }
}

// The screen size is set to 1366 by 768 because the default spacings equal the screen width; it is
// put back at the end.
TEST_F(SublevelContentTest, NpcValuesAndTheirDefaults)
{
    const int savedWidth = SYS()->GetScreenWidth();
    const int savedHeight = SYS()->GetScreenHeight();
    SYS()->SetScreenSize(1366, 768);
    struct Case {
        const char* attributes;
        std::vector<int>
            values; // spacing min, max, count, min x, min y, max y, cluster min, max, spread, weight
        bool mandatory;
    };
    // The default maximum count, so an NPC with no maxcount is unlimited.
    constexpr int kMax = std::numeric_limits<int>::max();
    // An empty minspacing still takes the width default. Without maxy, the max y copies miny (200
    // gives 200, none gives -1); without maxcluster, the max cluster copies mincluster. Weight 0
    // is kept. For mandatory, "YES", "1" and "true" set it but "True" does not.
    const Case cases[] = {
        { "", { 1366, 1366, kMax, -1, -1, -1, 1, 1, 0, 1 }, false },
        { "minspacing=\"50\"", { 50, 50, kMax, -1, -1, -1, 1, 1, 0, 1 }, false },
        { "minspacing=\"\" maxspacing=\"90\"", { 1366, 90, kMax, -1, -1, -1, 1, 1, 0, 1 }, false },
        { "maxcount=\"3\" minx=\"100\" miny=\"200\" mincluster=\"2\" clusterspread=\"15\" weight=\"4\"",
            { 1366, 1366, 3, 100, 200, 200, 2, 2, 15, 4 }, false },
        { "miny=\"200\" maxy=\"250\" mincluster=\"2\" maxcluster=\"5\" weight=\"0\"",
            { 1366, 1366, kMax, -1, 200, 250, 2, 5, 0, 0 }, false },
        { "mandatory=\"True\"", { 1366, 1366, kMax, -1, -1, -1, 1, 1, 0, 1 }, false },
        { "mandatory=\"YES\"", { 1366, 1366, kMax, -1, -1, -1, 1, 1, 0, 1 }, true },
        { "mandatory=\"1\"", { 1366, 1366, kMax, -1, -1, -1, 1, 1, 0, 1 }, true },
        { "mandatory=\"true\"", { 1366, 1366, kMax, -1, -1, -1, 1, 1, 0, 1 }, true },
    };
    for (const Case& c : cases) {
        LevelsManager fresh;
        ASSERT_TRUE(fresh.Load(Write(
            "npc.xml", std::string("<level><sublevel><npc ") + c.attributes + " /></sublevel></level>")));
        ASSERT_EQ(fresh.GetSublevel(0, 0)->mNpcs.size(), 1u);
        const NpcSpawnInfo& npc = fresh.GetSublevel(0, 0)->mNpcs[0];
        const std::vector<int> values { npc.mMinSpacing, npc.mMaxSpacing, npc.mMaxCount, npc.mMinX, npc.mMinY,
            npc.mMaxY, npc.mMinCluster, npc.mMaxCluster, npc.mClusterSpread, npc.mWeight };
        EXPECT_EQ(values, c.values) << c.attributes;
        EXPECT_EQ(npc.mMandatory, c.mandatory) << c.attributes;
        // The next x starts at 0 for each NPC.
        EXPECT_EQ(npc.mNextX, 0);
    }
    SYS()->SetScreenSize(savedWidth, savedHeight);
}

// The NPCs are sorted by weight from high to low with a stable order. D has 9; B and E both have
// 5, and B comes first even though E is in the included file named first. A (default 1) and C (1)
// then keep their file order. "B,,B2" gives two class names, skipping the empty one.
TEST_F(SublevelContentTest, NpcsAreSortedByWeightKeepingTheFileOrderAmongEqualOnes)
{
    const std::string included = Write("npcs.xml", "<npc name=\"E\" weight=\"5\"/>");
    const Sublevel* sublevel = LoadSublevel("include=\"" + included
        + "\"><npc name=\"A\"/><npc name=\"B,,B2\" images=\"b1,b2\" weight=\"5\"/>"
          "<npc name=\"C\" weight=\"1\"/><npc name=\"D\" weight=\"9\"/></sublevel>");
    ASSERT_NE(sublevel, nullptr);
    std::vector<std::string> order;
    for (const NpcSpawnInfo& npc : sublevel->mNpcs)
        order.push_back(npc.mClassNames.at(0));
    EXPECT_EQ(order, (std::vector<std::string> { "D", "B", "E", "A", "C" }));
    EXPECT_EQ(sublevel->mNpcs[1].mClassNames, (std::vector<std::string> { "B", "B2" }));
    EXPECT_EQ(sublevel->mNpcs[1].mImages, (std::vector<std::string> { "b1", "b2" }));
}

// Each enemychoices attribute keeps its last non-empty value, lower-cased: "ferry" replaces
// "tug,jet", while the empty enemies leaves "sub". A later award with no name clears both name and
// script. Sunbeam images add up across elements, and empty names are dropped.
TEST_F(SublevelContentTest, EnemyChoicesAwardsAndSunbeams)
{
    const Sublevel* sublevel
        = LoadSublevel("><enemychoices baseenemies=\"Tug,Jet\" enemies=\"Sub\"/>\n"
                       "<enemychoices enemies=\"\" />\n<enemychoices baseenemies=\"Ferry\"/>\n"
                       "<award name=\"Pearl\" script=\"set pearl 1\"/>\n<award/>\n"
                       "<sunbeams images=\",ray1,,ray2,\"/>\n<sunbeams images=\"ray3\"/>\n"
                       "</sublevel>");
    ASSERT_NE(sublevel, nullptr);
    EXPECT_EQ(sublevel->mBaseEnemies, "ferry");
    EXPECT_EQ(sublevel->mEnemyChoices, "sub");
    EXPECT_EQ(sublevel->mAward, "");
    EXPECT_EQ(sublevel->mAwardScript, "");
    EXPECT_EQ(sublevel->mSunbeamImages, (std::vector<std::string> { "ray1", "ray2", "ray3" }));

    const Sublevel* awarded = LoadSublevel("><award name=\"Pearl\" script=\"set pearl 1\"/></sublevel>");
    ASSERT_NE(awarded, nullptr);
    EXPECT_EQ(awarded->mAward, "Pearl");
    EXPECT_EQ(awarded->mAwardScript, "set pearl 1");
}

// Defaults include a white opaque colour, visible, and zero scroll scale, velocity, spacing and
// start x.
TEST_F(SublevelContentTest, ALayerWithOnlyANameTakesTheDefaults)
{
    const Sublevel* sublevel = LoadSublevel("><layer name=\"far\"/></sublevel>");
    ASSERT_NE(sublevel, nullptr);
    ASSERT_EQ(sublevel->mLayers.size(), 1u);
    const LayerInfo& layer = sublevel->mLayers[0];
    EXPECT_EQ(layer.mName, "far");
    EXPECT_EQ(layer.mTag, "");
    EXPECT_EQ(layer.mScrollScale, 0);
    EXPECT_EQ(layer.mVelocityX, 0);
    EXPECT_EQ(layer.mVelocityY, 0);
    EXPECT_EQ(layer.mColor.ToInt(), 0xFFFFFFFFu);
    EXPECT_TRUE(layer.mVisible);
    EXPECT_TRUE(layer.mImages.empty());
    EXPECT_TRUE(layer.mDrawFlags.empty());
    EXPECT_EQ(layer.mSpacingMin, 0);
    EXPECT_EQ(layer.mStartX, 0);
}

// Trailing text is ignored in numbers ("0.5x", " 64px"). The velocity accepts exponents after ",
// ". Empty draw flags are skipped, "NO" hides the layer, and a two-part colour leaves blue 0 and
// alpha 255.
TEST_F(SublevelContentTest, AnOrdinaryLayer)
{
    const Sublevel* sublevel = LoadSublevel(
        "><layer tag=\"Clouds\" name=\"near\" scrollscale=\"0.5x\" object=\"Fish\" velocity=\"-1.5, 2e1\" "
        "images=\"a,b\" y=\"30\" spacing=\"100,250\" startx=\" 64px\" drawflags=\"additive,,watery\" "
        "visible=\"NO\" color=\"10,20\"/></sublevel>");
    ASSERT_NE(sublevel, nullptr);
    ASSERT_EQ(sublevel->mLayers.size(), 1u);
    const LayerInfo& layer = sublevel->mLayers[0];
    EXPECT_EQ(layer.mTag, "Clouds");
    EXPECT_EQ(layer.mScrollScale, 0.5f);
    EXPECT_EQ(layer.mObject, "Fish");
    EXPECT_EQ(layer.mVelocityX, -1.5f);
    EXPECT_EQ(layer.mVelocityY, 20.0f);
    EXPECT_EQ(Images(layer.mImages), (std::vector<Image> { { "a", 30, true }, { "b", 30, true } }));
    EXPECT_EQ(layer.mSpacingMin, 100);
    EXPECT_EQ(layer.mSpacingMax, 250);
    EXPECT_EQ(layer.mStartX, 64);
    EXPECT_EQ(layer.mDrawFlags, (std::vector<std::string> { "additive", "watery" }));
    EXPECT_FALSE(layer.mVisible);
    EXPECT_EQ(layer.mColor.r, 10);
    EXPECT_EQ(layer.mColor.g, 20);
    EXPECT_EQ(layer.mColor.b, 0);
    EXPECT_EQ(layer.mColor.a, 255);
    // Only a tag written exactly "clouds" feeds the clouds.
    EXPECT_TRUE(sublevel->mCloudImages.empty());
    EXPECT_EQ(sublevel->mCloudSpeedMin, 0);
}

// Colour: each part fills r, g, b, a in turn. Empty parts read as 0, but a missing alpha stays
// 255, and a fifth part is ignored. An empty colour attribute keeps white. Velocity: "3 ,4" loses
// the y while "3, 4" keeps it, "x,4" gives 0 for both, and values beyond float range become
// infinities. Visibility: "False" hides the layer but "0" does not.
TEST_F(SublevelContentTest, LayerValueConversions)
{
    struct Case {
        const char* attributes;
        std::vector<float> values; // velocity x, y, colour r, g, b, a, visible
    };
    const Case cases[] = {
        { "color=\"10,20,30,40\"", { 0, 0, 10, 20, 30, 40, 1 } },
        { "color=\"255,0,0\"", { 0, 0, 255, 0, 0, 255, 1 } },
        { "color=\",,,\"", { 0, 0, 0, 0, 0, 255, 1 } },
        { "color=\"1,2,3,4,5\"", { 0, 0, 1, 2, 3, 4, 1 } },
        { "color=\"\"", { 0, 0, 255, 255, 255, 255, 1 } },
        { "velocity=\"3\"", { 3, 0, 255, 255, 255, 255, 1 } },
        { "velocity=\"3 ,4\"", { 3, 0, 255, 255, 255, 255, 1 } },
        { "velocity=\"3, 4\"", { 3, 4, 255, 255, 255, 255, 1 } },
        { "velocity=\"x,4\"", { 0, 0, 255, 255, 255, 255, 1 } },
        { "velocity=\"1e40,-1e40\"",
            { std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 255, 255, 255,
                255, 1 } },
        { "visible=\"False\"", { 0, 0, 255, 255, 255, 255, 0 } },
        { "visible=\"0\"", { 0, 0, 255, 255, 255, 255, 1 } },
    };
    for (const Case& c : cases) {
        LevelsManager fresh;
        ASSERT_TRUE(fresh.Load(Write(
            "layer.xml", std::string("<level><sublevel><layer ") + c.attributes + " /></sublevel></level>")));
        ASSERT_EQ(fresh.GetSublevel(0, 0)->mLayers.size(), 1u);
        const LayerInfo& layer = fresh.GetSublevel(0, 0)->mLayers[0];
        const std::vector<float> values { layer.mVelocityX, layer.mVelocityY,
            static_cast<float>(layer.mColor.r), static_cast<float>(layer.mColor.g),
            static_cast<float>(layer.mColor.b), static_cast<float>(layer.mColor.a),
            layer.mVisible ? 1.0f : 0.0f };
        EXPECT_EQ(values, c.values) << c.attributes;
    }
}

// Layers tagged "clouds" give their images, with their y, to the sublevel's cloud list instead of
// the layer. "20 to 40" sets both cloud speeds and the layer's x velocity to 20. The layer keeps
// no images, spacing or start x.
TEST_F(SublevelContentTest, CloudLayersFeedTheSublevelsClouds)
{
    const Sublevel* sublevel
        = LoadSublevel("><layer tag=\"clouds\" images=\"c1,c2\" y=\"40\" velocity=\"20 to 40\" "
                       "spacing=\"5,6\" startx=\"7\"/>"
                       "<layer tag=\"clouds\" images=\"c3\" velocity=\"15\"/></sublevel>");
    ASSERT_NE(sublevel, nullptr);
    EXPECT_EQ(Images(sublevel->mCloudImages),
        (std::vector<Image> { { "c1", 40, true }, { "c2", 40, true }, { "c3", -1, false } }));
    // The second layer's "15" replaces the lower end only.
    EXPECT_EQ(sublevel->mCloudSpeedMin, 15);
    EXPECT_EQ(sublevel->mCloudSpeedMax, 40);
    ASSERT_EQ(sublevel->mLayers.size(), 2u);
    const LayerInfo& clouds = sublevel->mLayers[0];
    EXPECT_TRUE(clouds.mImages.empty());
    EXPECT_EQ(clouds.mVelocityX, 20);
    EXPECT_EQ(clouds.mVelocityY, 0);
    EXPECT_EQ(clouds.mSpacingMin, 0);
    EXPECT_EQ(clouds.mSpacingMax, 0);
    EXPECT_EQ(clouds.mStartX, 0);
}

// The caustics values in the order of the sublevel's fields.
std::vector<float> Caustics(const Sublevel& s)
{
    return { static_cast<float>(s.mCausticsStartLayer), s.mCausticsFrequency, s.mCausticsAlphaMin,
        s.mCausticsAlphaMax, s.mCausticsLayerDiff, s.mCausticsScaleXMin, s.mCausticsScaleXMax,
        s.mCausticsScaleYMin, s.mCausticsScaleYMax, s.mCausticsDAlphaMin, s.mCausticsDAlphaMax,
        s.mCausticsXDriftMin, s.mCausticsXDriftMax, s.mCausticsYDriftMin, s.mCausticsYDriftMax,
        s.mCausticsYOffset };
}

// With no caustics layer, every value stays 0; a plain caustics layer gives the defaults.
TEST_F(SublevelContentTest, CausticsLayersSetTheCausticsWithTheirDefaults)
{
    const std::vector<float> defaults { 0, 0.2f, 0.09f, 0.12f, 0.0025f, 0.5f, 1.0f, 0.3f, 0.75f, 0.001f,
        0.005f, 0, 0, -0.01f, 0.01f, 0 };
    const Sublevel* none = LoadSublevel("/>");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(Caustics(*none), std::vector<float>(16, 0.0f));

    const Sublevel* plain = LoadSublevel("><layer tag=\"caustics\" images=\"k1\"/></sublevel>");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Caustics(*plain), defaults);

    // The second caustics layer starts again from the defaults and applies only its own alphamax.
    // All values written on the first layer are lost, while the images of both layers add up.
    const Sublevel* written = LoadSublevel(
        "><layer tag=\"caustics\" images=\"k1,k2\" startlayer=\"2\" frequency=\"\" alphamin=\"0.5\" "
        "alphamax=\"0.6\" "
        "layerdiff=\"0.1\" scalexmin=\"2\" scalexmax=\"3\" scaleymin=\"4\" scaleymax=\"5\" "
        "dalphamin=\"0.25\" "
        "dalphamax=\"0.75\" xdriftmin=\"-1\" xdriftmax=\"1\" ydriftmin=\"-2\" ydriftmax=\"2\" yoffset=\"12\" "
        "spacing=\"5,6\"/>\n"
        "<layer tag=\"caustics\" images=\"k3\" alphamax=\"0.25\"/></sublevel>");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->mCausticsImages, (std::vector<std::string> { "k1", "k2", "k3" }));
    std::vector<float> second = defaults;
    second[3] = 0.25f;
    EXPECT_EQ(Caustics(*written), second);
    ASSERT_EQ(written->mLayers.size(), 2u);
    EXPECT_TRUE(written->mLayers[0].mImages.empty());
    EXPECT_EQ(written->mLayers[0].mSpacingMin, 0);

    // A single layer keeps its written values: "2x" reads as 2, and an empty frequency gives 0
    // rather than the default.
    const Sublevel* first = LoadSublevel("><layer tag=\"caustics\" startlayer=\"2x\" frequency=\"\" "
                                         "alphamin=\"0.5\" yoffset=\"12\"/></sublevel>");
    ASSERT_NE(first, nullptr);
    std::vector<float> one = defaults;
    one[0] = 2;
    one[1] = 0;
    one[2] = 0.5f;
    one[15] = 12;
    EXPECT_EQ(Caustics(*first), one);
}

} // namespace
