/*
 * Tests the level map screen as the application shows it. The fixture builds a flow world from
 * MapLevels and registers fake animations: a chart with placement markers, a route whose labels
 * each carry every node, and a flag that rises and then waves. Show clears any earlier map, writes
 * the profile's place and calls ShowLevelMap, so each test reads the map the application holds in
 * mLevelMap. Update steps the widget manager, and the tests then check the walk, the flags, the
 * placement of the route, what is drawn and what input does. Dispose, also run by the destructor,
 * removes and deletes that map.
 */
#include "src/levelmap.h"

#include "appframework/stringtable.h"
#include "appframework/textutil.h"
#include "flow_fixture.h"
#include "src/krelhead.h"
#include "src/livesui.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/fixed_font.h"
#include "support/helmet_anim.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

// The expected screen numbers come from this size: the centre x is 683, and the prompt's 729 is
// 0.95 × 768 = 729.6 as drawn.
constexpr int kWidth = 1366;
constexpr int kHeight = 768;
// Only the chart and route paths reach the map through the level data. The target and flag paths
// are in no level entry, so the map must ask for them by those names.
constexpr const char* kMapAnim = "maps/reef.m5k";
constexpr const char* kPathAnim = "maps/reef_path.m5k";
constexpr const char* kBarePathAnim = "maps/bare_path.m5k";
constexpr const char* kFlagAnim = "images/maps/checkpoint_flag.m5k";
// The reef's route lies at (20, 30) of map space; its node i at
// (100 i, 200 + 10 i) of the route.
constexpr float kPathX = 20.0f;
constexpr float kPathY = 30.0f;
// The route template has one label and one node per count here. Level 0's five sublevels each get
// a node, while level 2's ten sublevels run past the last node.
constexpr int kNodes = 5;

// Level 0, "Reef", titled, five sublevels (1, 3 and 4 checkpoints); level
// 1, "Bare", untitled, two sublevels on a route without nodes; level 2,
// ten checkpoint sublevels on the reef's route. The levels' texts are keys
// of the string table.
std::string MapLevels()
{
    // The level attributes name these keys, so they must be in the string table before the map
    // looks up the titles and names.
    GameWorld::AddStrings("reef=Reef\nbare=Bare\nreeftitle=Save the reef\nreefsubtitle=Five waters\n");
    return std::string("<script name=\"normal\" />\n")
        + "<level name=\"reef\" mapanim=\"" + kMapAnim + "\" mappathanim=\"" + kPathAnim
        + "\" missiontitle=\"reeftitle\" missionsubtitle=\"reefsubtitle\">\n"
          "  <sublevel name=\"r0\" checkpoint=\"yes\" />\n"
          "  <sublevel name=\"r1\" checkpoint=\"yes\" />\n"
          "  <sublevel name=\"r2\" />\n"
          "  <sublevel name=\"r3\" checkpoint=\"yes\" />\n"
          "  <sublevel name=\"r4\" checkpoint=\"yes\" />\n"
          "</level>\n"
          "<level name=\"bare\" mapanim=\""
        + kMapAnim + "\" mappathanim=\"" + kBarePathAnim
        + "\">\n"
          "  <sublevel name=\"b0\" checkpoint=\"yes\" />\n"
          "  <sublevel name=\"b1\" checkpoint=\"yes\" />\n"
          "</level>\n"
          "<level name=\"wide\" mapanim=\""
        + kMapAnim + "\" mappathanim=\"" + kPathAnim + "\">\n" + [] {
              // Sublevels "w0" to "w9", all of them checkpoints, so level 2 has more checkpoints
              // than the route has nodes.
              std::string sublevels;
              for (int i = 0; i < 10; ++i)
                  sublevels += "  <sublevel name=\"w" + std::to_string(i) + "\" checkpoint=\"yes\" />\n";
              return sublevels;
          }() + "</level>\n";
}

Vec2 NodeAt(int i)
{
    // Node i in screen-independent map space, with the route origin added. For example, NodeAt(2)
    // = (20 + 200, 30 + 200 + 20) = (220, 250) and NodeAt(3) = (320, 260).
    return { kPathX + 100.0f * static_cast<float>(i), kPathY + 200.0f + 10.0f * static_cast<float>(i) };
}

// A head that notes whether it was drawn.
class MapHead : public Krelhead {
public:
    // Counts draws so the drawing test can check that the map draws its head exactly once. It is
    // registered under "Krelhead" by headClass.
    void Draw(IGraphicsDevice* device) override
    {
        ++draws;
        Krelhead::Draw(device);
    }
    int draws = 0;
};

// The flow world on a screen of 1366 x 768 with what the map shows: the
// reef's chart (the target's place (300, 40), the route's (20, 30)), its
// route (labels "path1" to "path5", nodes "node0" to "node4" in every
// frame), a route without nodes, the target, the flag ("rise" of two
// frames, then "wave"), the head, a limb kind "MapLimb", the fonts and the
// texts. Text is measured.
class LevelMapTest : public ::testing::Test {
protected:
    // world must be built before anims, which takes it. The member order keeps this, and headClass
    // and limbClass are set up before the body runs.
    LevelMapTest()
        : world(MapLevels())
        , anims(world)
    {
        world.fakes.system.SetScreenSize(kWidth, kHeight);
        world.device->measureText = true;
        // Each character is ten pixels wide in the tests' expectations. For example, "CLICK" is 50
        // wide, and centred on 683 it starts at 658.
        world.resources->AddLoadedFont("FONT_BUTTON_BIG", std::make_unique<FixedFont>());
        GameWorld::AddStrings("mission=MISSION\nclicktocontinue=CLICK\nclicktocontinuejoy=PRESS A\n");
        anims.AddHead();
        // The chart has one frame, with the target placed at (300, 40) and the route at (kPathX,
        // kPathY).
        world.AddAnim(kMapAnim,
            MakeBakedTemplate({ { ImageRecord(&anims.picture, 0, 0), MarkerRecord("target_placement", 300, 40),
                MarkerRecord("path_placement", kPathX, kPathY) } },
                {}));
        world.AddAnim(kPathAnim, RouteTemplate());
        // This route has no node markers, so a map on it finds no nodes and makes no flags.
        world.AddAnim(kBarePathAnim, MakeBakedTemplate({ { ImageRecord(&anims.picture, 0, 0) } }, {}));
        world.AddAnim("images/maps/target.m5k", MakeBakedTemplate({ { ImageRecord(&anims.picture, 0, 0) } }, {}));
        world.AddAnim(kFlagAnim, FlagTemplate());
        PlayerProfile& profile = world.Profile();
        profile.ClearLegTypes();
        // The head gets one limb per leg type, and the creature test expects two of them.
        profile.SetLegTypeCount(2);
        profile.SetLegType(0, "maplimb");
        profile.SetLegType(1, "maplimb");
    }
    // Deletes the shown map while the world and the scoped object classes still exist.
    ~LevelMapTest() override { Dispose(); }

    // Frame k holds label "path{k+1}" and is one frame long. Markers are relative to the route's
    // origin because the map places the route at path_placement. For example, node 0's marker lies
    // at (0, 200).
    static std::unique_ptr<AnimLib::Anim> RouteTemplate()
    {
        std::vector<AnimLib::AnimFrame> frames;
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        for (int label = 1; label <= kNodes; ++label) {
            // The label is recorded before its frame is pushed, so frames.size() is that frame's
            // index.
            labels["path" + std::to_string(label)] = { static_cast<uint16_t>(frames.size()), 1 };
            AnimLib::AnimFrame frame;
            for (int i = 0; i < kNodes; ++i) {
                const Vec2 node = NodeAt(i);
                frame.push_back(MarkerRecord("node" + std::to_string(i), node.x - kPathX, node.y - kPathY));
            }
            frame.push_back(EndRecord());
            frames.push_back(std::move(frame));
        }
        return MakeBakedTemplate(std::move(frames), std::move(labels));
    }
    // "rise" covers frames 0 and 1 and "wave" covers frames 2 and 3, and the end record closes
    // each run. At 100 frames a second and 0.01 s an update, a rise ends within three updates.
    std::unique_ptr<AnimLib::Anim> FlagTemplate()
    {
        const AnimLib::AnimFrame plain = { ImageRecord(&anims.picture, 0, 0) };
        AnimLib::AnimFrame last = plain;
        last.push_back(EndRecord());
        auto made = MakeBakedTemplate({ plain, last, plain, last }, { { "rise", { 0, 2 } }, { "wave", { 2, 2 } } });
        made->mFrameRate = 100.0f;
        made->mDefaultFrameRate = 100.0f;
        return made;
    }

    // The profile's place: the current level and sublevel, and the ones
    // last played.
    void Place(int level, int sublevel, int lastLevel, int lastSublevel)
    {
        PlayerProfile& profile = world.Profile();
        profile.SetLevelNum(level);
        profile.SetSublevelNum(sublevel);
        profile.SetLastLevelPlayed(lastLevel);
        // The last sublevel played is stored as a plain profile int, not through a setter.
        profile.SetInt("lastsublevelplayed", lastSublevel);
    }
    // Shown as the application shows it.
    LevelMap* Show(int level, int sublevel, int lastLevel, int lastSublevel)
    {
        // Any earlier map is removed first, so ShowLevelMap builds a fresh one from the new place.
        Dispose();
        Place(level, sublevel, lastLevel, lastSublevel);
        app().ShowLevelMap();
        return app().mLevelMap;
    }
    void Dispose()
    {
        // Does nothing when no map is held, so calling it again, or from the destructor, deletes
        // nothing twice.
        if (!app().mLevelMap)
            return;
        // The widget manager drops the map before it is deleted, so it keeps no pointer to freed
        // memory.
        world.Widgets().RemoveWidget(app().mLevelMap);
        delete app().mLevelMap;
        app().mLevelMap = nullptr;
    }
    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            world.Widgets().UpdateFrame();
    }
    GameApp& app() { return world.App(); }
    // Null when the head was not made by headClass's factory.
    MapHead* Head(LevelMap* map) { return dynamic_cast<MapHead*>(map->mHead); }
    std::vector<std::string> FlagLabels(LevelMap* map)
    {
        std::vector<std::string> labels;
        for (LevelMap::Flag* flag : map->mFlags)
            labels.push_back(flag->mVisible ? flag->GetAnim()->GetCurrentLabel() : "unseen");
        return labels;
    }
    // The texts drawn, as "text@x,y".
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        // Only DrawString calls count, in the order they were drawn.
        for (const DeviceCall& call : world.device->CallsOf("DrawString"))
            texts.push_back(WStringToUtf8(call.text) + "@" + std::to_string(call.x) + "," + std::to_string(call.y));
        return texts;
    }

    FlowWorld world;
    HelmetAnims anims;
    // Both factories stay replaced for the fixture's lifetime, so every map built in a test gets
    // these types.
    ScopedObjectClass headClass { "Krelhead", []() -> GameObject* { return new MapHead(); } };
    ScopedObjectClass limbClass { "MapLimb", []() -> GameObject* { return new LoggingLimb(); } };
};

// ---------------------------------------------------------------------------
// The walk

TEST_F(LevelMapTest, TheCreatureWalksOnlyWithinTheSameLevelAndStandsAtTheNodeOtherwise)
{
    // Each case gives the level-0 place and the walk state expected right after Show. t = 1 means
    // standing at the node, and t = 0 means a walk is just starting.
    const struct {
        const char* what;
        int sublevel;
        int lastLevel;
        int lastSublevel;
        Vec2 from;
        float t;
        float speed;
    } cases[] = {
        { "another level played last", 2, 2, 1, NodeAt(2), 1.0f, 1.0f },
        { "the same sublevel again", 2, 0, 2, NodeAt(2), 1.0f, 1.0f },
        { "3 after 1: the second half from node 2", 3, 0, 1,
            { (NodeAt(2).x + NodeAt(3).x) / 2, (NodeAt(2).y + NodeAt(3).y) / 2 }, 0.0f, 2.0f },
        { "1 after 3: back from node 3", 1, 0, 3, NodeAt(3), 0.0f, 2.0f },
        { "0 after none: from node 0, no node before it", 0, 0, -1, NodeAt(0), 0.0f, 2.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelMap* map = Show(0, c.sublevel, c.lastLevel, c.lastSublevel);
        ASSERT_EQ(map->mNodes.size(), static_cast<size_t>(kNodes));
        EXPECT_FLOAT_EQ(map->mWalkTo.x, NodeAt(c.sublevel).x);
        EXPECT_FLOAT_EQ(map->mWalkTo.y, NodeAt(c.sublevel).y);
        EXPECT_FLOAT_EQ(map->mWalkFrom.x, c.from.x);
        EXPECT_FLOAT_EQ(map->mWalkFrom.y, c.from.y);
        EXPECT_FLOAT_EQ(map->mWalkT, c.t);
        EXPECT_FLOAT_EQ(map->mWalkSpeed, c.speed);
        Update();
        const Vec2 at = map->mHead->GetPos();
        // A walk that started at t = 0 has moved one step after the update, so only a standing
        // creature's position is exact.
        if (c.t == 1.0f) {
            EXPECT_FLOAT_EQ(at.x, NodeAt(c.sublevel).x);
            EXPECT_FLOAT_EQ(at.y, NodeAt(c.sublevel).y);
        }
    }
}

TEST_F(LevelMapTest, AWalkTakesOneSecondInAStraightLineAndThenStays)
{
    // From (270, 255) to node 3 (320, 260). After 50 of the 100 steps the head is halfway, at
    // (295, 257.5).
    LevelMap* map = Show(0, 3, 0, 1);
    const Vec2 from = map->mWalkFrom;
    Update(50);
    EXPECT_NEAR(map->mHead->GetPos().x, from.x + 0.5f * (NodeAt(3).x - from.x), 0.01f);
    EXPECT_NEAR(map->mHead->GetPos().y, from.y + 0.5f * (NodeAt(3).y - from.y), 0.01f);
    Update(50);
    // Floating-point rounding leaves the sum just under 1. One more update clamps t to exactly 1.
    EXPECT_LT(map->mWalkT, 1.0f) << "a hundred steps of 0.01 add up to a little less than 1";
    Update();
    EXPECT_FLOAT_EQ(map->mWalkT, 1.0f);
    EXPECT_FLOAT_EQ(map->mHead->GetPos().x, NodeAt(3).x);
    EXPECT_FLOAT_EQ(map->mHead->GetPos().y, NodeAt(3).y);
    // Once t reaches 1, further updates leave the head on the node.
    Update(20);
    EXPECT_FLOAT_EQ(map->mHead->GetPos().x, NodeAt(3).x);
}

TEST_F(LevelMapTest, ASublevelPastTheNodesStandsAtTheLastAndARouteWithoutNodesAtTheMiddle)
{
    // Sublevel 9 has no node of its own, so the walk target is clamped to node 4.
    LevelMap* wide = Show(2, 9, 2, 9);
    EXPECT_FLOAT_EQ(wide->mWalkTo.x, NodeAt(kNodes - 1).x);
    EXPECT_FLOAT_EQ(wide->mWalkTo.y, NodeAt(kNodes - 1).y);
    // Only the checkpoints with a node of their own get a flag.
    EXPECT_EQ(wide->mFlags.size(), static_cast<size_t>(kNodes - 1));
    // Walking on from a sublevel past the nodes starts from the last one.
    LevelMap* onward = Show(2, 8, 2, 7);
    EXPECT_FLOAT_EQ(onward->mWalkFrom.x, NodeAt(kNodes - 1).x);

    // The bare route has no nodes, so the head stands at (512, 384), the middle of the 1024 × 768
    // map space that the drawing test scales.
    LevelMap* bare = Show(1, 1, 1, 0);
    EXPECT_TRUE(bare->mNodes.empty());
    EXPECT_TRUE(bare->mFlags.empty());
    Update(120);
    EXPECT_FLOAT_EQ(bare->mHead->GetPos().x, 512.0f);
    EXPECT_FLOAT_EQ(bare->mHead->GetPos().y, 384.0f);
}

// ---------------------------------------------------------------------------
// The flags and the scene

TEST_F(LevelMapTest, TheReachedCheckpointRisesOnceThenWavesEarlierOnesWaveAndLaterOnesWaitUnseen)
{
    // Level 0's checkpoints are r0, r1, r3 and r4. r0 gets no flag, which leaves flags for 1, 3
    // and 4. Now at 3 after 1: flag 1 was passed, flag 3 is just reached, and flag 4 is still
    // ahead.
    LevelMap* map = Show(0, 3, 0, 1);
    // Sublevel 0 gets none; 2 is no checkpoint.
    ASSERT_EQ(map->mFlags.size(), 3u);
    EXPECT_EQ(FlagLabels(map), (std::vector<std::string> { "wave", "rise", "unseen" }));
    EXPECT_FLOAT_EQ(map->mFlags[1]->GetPos().x, NodeAt(3).x);
    EXPECT_FLOAT_EQ(map->mFlags[2]->GetPos().y, NodeAt(4).y);
    // The rise is two frames at one frame per update, so it has ended and switched to "wave".
    Update(3);
    EXPECT_EQ(FlagLabels(map), (std::vector<std::string> { "wave", "wave", "unseen" }));

    // Back at a checkpoint already reached, it only waves.
    LevelMap* again = Show(0, 3, 0, 3);
    EXPECT_EQ(FlagLabels(again), (std::vector<std::string> { "wave", "wave", "unseen" }));
}

TEST_F(LevelMapTest, TheRoutePlaysTheSublevelsLabelAndSitsOnItsPlacementAsTheTargetDoes)
{
    LevelMap* first = Show(0, 0, 0, 0);
    // The label is "path" plus the sublevel plus one, so sublevel 0 plays "path1".
    EXPECT_EQ(first->mPath->GetAnim()->GetCurrentLabel(), "path1");
    EXPECT_FLOAT_EQ(first->mPath->GetPos().x, kPathX);
    EXPECT_FLOAT_EQ(first->mPath->GetPos().y, kPathY);
    EXPECT_FLOAT_EQ(first->mTarget->GetPos().x, 300.0f);
    // Every checkpoint after the first sublevel lies ahead.
    EXPECT_EQ(FlagLabels(first), (std::vector<std::string> { "unseen", "unseen", "unseen" }));

    // Without placements both lie at the corner of map space.
    Dispose();
    world.AddAnim(kMapAnim, MakeBakedTemplate({ { ImageRecord(&anims.picture, 0, 0) } }, {}));
    LevelMap* plain = Show(0, 2, 0, 2);
    EXPECT_EQ(plain->mPath->GetAnim()->GetCurrentLabel(), "path3");
    EXPECT_FLOAT_EQ(plain->mPath->GetPos().x, 0.0f);
    EXPECT_FLOAT_EQ(plain->mTarget->GetPos().y, 0.0f);
    // With the route at (0, 0), node 2 lies at its marker alone: 220 − 20 = 200.
    EXPECT_FLOAT_EQ(plain->mWalkTo.x, NodeAt(2).x - kPathX);
}

TEST_F(LevelMapTest, TheCreatureIsCrushProofSilentUnarmedWithTheProfilesLimbsAndHalfSizeOnceAdded)
{
    // Built directly rather than through Show, so the scale can be read before and after the
    // widget manager takes it.
    auto* map = new LevelMap(&app());
    MapHead* head = Head(map);
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head->mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF, 0u);
    ASSERT_EQ(head->mLimbs.size(), 2u);
    for (Krelleg* limb : head->mLimbs) {
        EXPECT_NE(limb->mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF, 0u);
        EXPECT_FALSE(limb->mAttackEnabled);
        EXPECT_TRUE(limb->mSoundMuted);
    }
    EXPECT_TRUE(head->mSoundMuted);
    EXPECT_FLOAT_EQ(head->mScale.x, 1.0f);
    world.Widgets().AddWidget(map);
    // Halving happens on being added, not in the constructor.
    EXPECT_FLOAT_EQ(head->mScale.x, 0.5f);
    EXPECT_FLOAT_EQ(head->mScale.y, 0.5f);
    // Handing the map to the application lets the destructor's Dispose remove and delete it.
    app().mLevelMap = map;
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(LevelMapTest, TheMapSpaceIsDrawnScaledToTheWidthAboutTheScreensCentreOverBlack)
{
    LevelMap* map = Show(0, 1, 0, 1);
    world.device->ClearLog();
    map->Draw(world.device);
    const std::vector<std::string> ops = world.device->Ops();
    ASSERT_FALSE(ops.empty());
    // The black fill over the whole screen comes first, so everything else is drawn over it.
    EXPECT_EQ(ops.front(), "FillRect");
    const DeviceCall fill = world.device->CallsOf("FillRect").front();
    EXPECT_EQ(fill.color, 0xFF000000u);
    EXPECT_EQ(fill.destination.width, kWidth);
    EXPECT_EQ(fill.destination.height, kHeight);

    // Everything of map space is drawn through its transform; the texts
    // after it are not.
    const auto drawnPicture = std::find_if(world.device->calls.begin(), world.device->calls.end(),
        [this](const DeviceCall& call) { return call.image == &anims.picture; });
    ASSERT_NE(drawnPicture, world.device->calls.end());
    const Matrix3& m = drawnPicture->transform;
    // The width fills the screen: s = 1366 / 1024 ≈ 1.334 on both axes. The corner (0, 0) lands at
    // (0, 384 − 512.25 = −128.25), so the map overflows the top and bottom.
    const float s = static_cast<float>(kWidth) / 1024.0f;
    EXPECT_NEAR(m.m[0], s, 0.0001f);
    EXPECT_NEAR(m.m[4], s, 0.0001f);
    const Vec2 middle = m.TransformPoint({ 512.0f, 384.0f });
    const Vec2 corner = m.TransformPoint({ 0.0f, 0.0f });
    EXPECT_NEAR(middle.x, 683.0f, 0.001f);
    EXPECT_NEAR(middle.y, 384.0f, 0.001f);
    EXPECT_NEAR(corner.x, 683.0f - 512.0f * s, 0.001f);
    EXPECT_NEAR(corner.y, 384.0f - 384.0f * s, 0.001f);
    for (const DeviceCall& text : world.device->CallsOf("DrawString"))
        EXPECT_EQ(text.transform.m[0], 1.0f);
    EXPECT_EQ(Head(map)->draws, 1);
}

TEST_F(LevelMapTest, TheTitlesFallBackToMissionAndTheLevelsNameAndThePromptFollowsTheInputMode)
{
    LevelMap* reef = Show(0, 1, 0, 1);
    world.device->ClearLog();
    reef->Draw(world.device);
    // Ten pixels a character, centred on 683; the title at 103, the
    // subtitle 50 below, the prompt at 0.95 of the height.
    EXPECT_EQ(Texts(), (std::vector<std::string> { "Save the reef@618,103", "Five waters@628,153", "CLICK@658,729" }));

    LevelMap* bare = Show(1, 0, 1, 0);
    // Stays set for the unknown level below, so both prompts are the gamepad one.
    world.Widgets().mInputMode = WidgetManager::kInputGamepad;
    world.device->ClearLog();
    bare->Draw(world.device);
    // Without a title the text falls back to "MISSION", and without a subtitle to the level name:
    // "Bare" is 40 px and starts at 663.
    EXPECT_EQ(Texts(), (std::vector<std::string> { "MISSION@648,103", "Bare@663,153", "PRESS A@648,729" }));

    // A level the levels data lacks: no map, no route, no names.
    LevelMap* unknown = Show(9, 0, 9, 0);
    world.device->ClearLog();
    unknown->Draw(world.device);
    // An empty name has zero width and sits on the centre, 683.
    EXPECT_EQ(Texts(), (std::vector<std::string> { "MISSION@648,103", "@683,153", "PRESS A@648,729" }));
    EXPECT_TRUE(unknown->mFlags.empty());
}

TEST_F(LevelMapTest, TheLivesCounterIsPlacedAndDrawnOnlyWhenShownButAlwaysUpdated)
{
    LevelMap* map = Show(0, 1, 0, 1);
    world.device->ClearLog();
    map->Draw(world.device);
    // The counter is placed 60 to the left of the screen centre, at the same height shown or
    // hidden.
    EXPECT_FLOAT_EQ(map->mLives->mShownPos.x, 683.0f - 60.0f);
    EXPECT_FLOAT_EQ(map->mLives->mShownPos.y, 630.0f);
    EXPECT_FLOAT_EQ(map->mLives->mHiddenPos.y, 630.0f);

    // When the counter is hidden, Draw leaves the zeroed positions alone, but Update still
    // advances the pulse set here.
    world.Profile().SetBool("showlivesui", false);
    map->mLives->mShownPos = Vec2();
    map->mLives->mHiddenPos = Vec2();
    map->mLives->mPulsing = true;
    map->Draw(world.device);
    EXPECT_FLOAT_EQ(map->mLives->mShownPos.y, 0.0f);
    Update();
    EXPECT_GT(map->mLives->mPulsePhase, 0.0f);
}

// ---------------------------------------------------------------------------
// Input

TEST_F(LevelMapTest, AnyKeyMouseButtonOrPadButtonEndsTheMapEachTimeWhileTheWalkGoesOn)
{
    LevelMap* map = Show(0, 3, 0, 1);
    // The walk from 1 to 3 needs about 100 updates, so it is still under way during the input
    // below.
    Update(10);
    const auto fadeOuts = [this] {
        const auto& lines = world.fakes.system.logged;
        return std::count(lines.begin(), lines.end(), "GameApp::FadeOut begins");
    };
    EXPECT_EQ(fadeOuts(), 0);
    // Each input starts a fade of its own, and the count of log lines shows this.
    EXPECT_TRUE(map->KeyDown('Q'));
    EXPECT_EQ(fadeOuts(), 1);
    EXPECT_TRUE(world.Covering());
    Update(3);
    map->MouseUp(5, 5, 2);
    EXPECT_EQ(fadeOuts(), 2);
    Update(3);
    map->JoyButtonUp(0, 7);
    EXPECT_EQ(fadeOuts(), 3);
    const float walked = map->mWalkT;
    Update(3);
    // The fade does not stop the walk: t keeps growing after the third input.
    EXPECT_GT(map->mWalkT, walked);
}

} // namespace
