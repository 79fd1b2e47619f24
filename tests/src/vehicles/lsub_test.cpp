// The L-sub: its entry outside the view, its right-angle turns around the
// player and their speeds, the path its segments follow, the one pool of
// hit points and the death of the whole body, the locked shape, the wrap
// ahead and leaving the board without a segment left behind.

#include "src/vehicles/lsub.h"

#include "appframework/mtrandom.h"
#include "src/objectfactory.h"
#include "src/vehicles/lsubsegment.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::LSub;
using AppLib::LSubSegment;

constexpr float kPi = static_cast<float>(M_PI);
// kUp, kLeft and kDown are the headings a quarter, a half and three quarters of a turn from 0; the
// tests compare headings with them by exact equality, so the L-sub must produce these very float
// values.
constexpr float kUp = 1.5707964f;
constexpr float kLeft = 3.1415927f;
constexpr float kDown = 4.712389f;
constexpr float kCruise = 2.0f;
// kSpacing is the gap in path points between neighbouring body parts, and also the gap in units,
// since the path test shows one point laid per unit of travel; five segments at 30 apart need the
// path cap of 151 = 5 × 30 + 1 points.
constexpr int kSpacing = 30;
// Explosions are looked for in this particle layer's pending list, so it must be the layer the
// segments explode into.
constexpr int kExplosionLayer = 33;

class LSubTest : public BoardTest {
protected:
    LSubTest()
    {
        // One frame a label; an outline reaching 15 from the middle.
        std::vector<AnimLib::AnimFrame> frames(4);
        for (AnimLib::AnimFrame& frame : frames) {
            frame.push_back(ShapeRecord("collision", { { -15, 0 }, { 0, -15 }, { 15, 0 }, { 0, 15 } }));
            frame.push_back(EndRecord());
        }
        world.AddAnim("images/vehicles/lsub.m5k",
            MakeBakedTemplate(std::move(frames),
                { { "idle", { 0, 1 } }, { "head", { 1, 1 } }, { "segment", { 2, 1 } }, { "tail", { 3, 1 } } }));
        // Speed variation 0 makes every L-sub cruise at exactly kCruise, which the tests compare
        // with FLOAT_EQ; the fixed seed fixes the entry side and row for tests that pick no seed
        // of their own.
        world.SetParm("lsub", "Speed", std::to_string(kCruise));
        world.SetParm("lsub", "Speed variation", "0");
        SeedRandom(77);
    }

    LSub* MakeLSub()
    {
        // Made by name through the factory, as the game's spawner makes it; the cast checks that
        // the registered class really is an LSub.
        auto* lsub = dynamic_cast<LSub*>(AppLib::GetObjectFactory().CreateObjectByName("LSub", true, false));
        EXPECT_NE(lsub, nullptr);
        return lsub;
    }
    // An L-sub on the board whose segments have joined it.
    LSub* AddLSub()
    {
        LSub* lsub = MakeLSub();
        board.AddObject(lsub, true);
        // One update lets the pending segments join the board; before it the L-sub already holds
        // its five segments but they are not yet board members, and the board-leaving test runs
        // both cases.
        world.Update();
        return lsub;
    }
    // Puts the L-sub at the point with the heading and the speed, its path
    // a straight line behind it.
    static void Place(LSub* lsub, float x, float y, float heading, float speed)
    {
        lsub->SetPosXY(x, y);
        lsub->SetAngle(heading);
        // Resetting the head point, the path and its headings to this one point throws away the
        // path laid before, so the segments follow a fresh straight line from here; both vectors
        // must keep the same length, as the path test asserts.
        lsub->mTrailHead = lsub->GetPos();
        lsub->mTrail.assign(1, lsub->GetPos());
        lsub->mTrailAngles.assign(1, heading);
        // Setting the target speed as well as the speed keeps the L-sub from speeding up or
        // braking on its own during the update under test.
        lsub->SetSpeed(speed);
        lsub->SetTargetSpeed(speed);
    }
    static float Distance(const Vec2& a, const Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

TEST_F(LSubTest, ItEntersFromOutsideTheViewOnAnAxis)
{
    // The camera at x 2000 is the middle of the view; with a view 1024 wide, the left edge is 2000
    // - 512 = 1488 and the right edge 2512.
    const float left = 2000 - 512;
    int horizontal = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        SeedRandom(seed);
        // The camera is put back every round, so each seed's entry is measured against the same
        // view.
        board.mCameraPos = { 2000, 384 };
        LSub* lsub = MakeLSub();
        board.AddObject(lsub, true);
        const Vec2 at = lsub->GetPos();
        const float heading = lsub->GetAngle();
        if (heading == 0 || heading == kLeft) {
            ++horizontal;
            EXPECT_GE(at.y, 70);
            EXPECT_LE(at.y, 130);
            // Heading right, it starts 150 left of the view, at 1338; heading left, it starts 150
            // past the right edge, at 2662; either way it is in a row between 70 and 130.
            EXPECT_FLOAT_EQ(at.x, heading == 0 ? left - 150 : left + 1024 + 150);
        } else {
            // Above water the only other entry is downward from 150 above the top of the view, at
            // an x between 2262 and 2442, near the right edge.
            EXPECT_EQ(heading, kDown) << "from above, out of the water";
            EXPECT_FLOAT_EQ(at.y, -150);
            EXPECT_GE(at.x, left + 1024 - 250);
            EXPECT_LE(at.x, left + 1024 - 70);
        }
        EXPECT_FLOAT_EQ(lsub->GetSpeed(), kCruise);
        // It starts invisible and out of view, with all five segments already created on joining
        // the board.
        EXPECT_FALSE(lsub->mVisible);
        ASSERT_EQ(lsub->mSegments.size(), 5u);
        // Killed and given two updates, so that it and its segments are gone before the next
        // seed's L-sub arrives.
        lsub->SetDead(true);
        world.Update(2);
    }
    // Both sides must turn up across the 30 seeds, so the choice really depends on the random
    // draw.
    EXPECT_GT(horizontal, 0);
    EXPECT_LT(horizontal, 30);

    // Under water, from below: up the left side of the view.
    board.underwater = true;
    int fromBelow = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SeedRandom(seed);
        board.mCameraPos = { 2000, 384 };
        LSub* lsub = MakeLSub();
        board.AddObject(lsub, true);
        if (lsub->GetAngle() == kUp) {
            ++fromBelow;
            // From below, it starts 150 under the bottom edge at 768, so at y 918, with an x
            // between 1558 and 1738 near the left edge.
            EXPECT_FLOAT_EQ(lsub->GetPos().y, 768 + 150);
            EXPECT_GE(lsub->GetPos().x, left + 70);
            EXPECT_LE(lsub->GetPos().x, left + 250);
        }
        lsub->SetDead(true);
        world.Update(2);
    }
    EXPECT_GT(fromBelow, 0);
}

TEST_F(LSubTest, ItTurnsAQuarterTowardThePlayerOncePastItHalvingItsSpeed)
{
    AddTestPlayer(board, 500, 400);
    LSub* lsub = AddLSub();
    // mCruiseSpeed comes from the fixture's Speed parameter of 2.
    ASSERT_FLOAT_EQ(lsub->mCruiseSpeed, kCruise);
    Place(lsub, 300, 200, 0, kCruise);
    world.Update();
    EXPECT_EQ(lsub->GetAngle(), 0.0f) << "the player is still ahead";
    EXPECT_FLOAT_EQ(lsub->GetTargetSpeed(), kCruise);

    // At x 499 the L-sub is one unit short of the player's x of 500; the test expects the turn
    // toward the player below within this one update, and the target speed halving from 2 to 1.
    Place(lsub, 499, 200, 0, kCruise);
    world.Update();
    EXPECT_EQ(lsub->GetAngle(), kDown) << "the player is below";
    EXPECT_FLOAT_EQ(lsub->GetTargetSpeed(), kCruise / 2);

    Place(lsub, 700, 500, kDown, kCruise);
    // Target speed 1, as the first turn left it, so the second turn halves it again, to 0.5.
    lsub->SetTargetSpeed(kCruise / 2);
    world.Update();
    EXPECT_EQ(lsub->GetAngle(), kLeft) << "past the player's row, the player to the left";
    EXPECT_FLOAT_EQ(lsub->GetTargetSpeed(), kCruise / 4);

    // A heading off the four axes never turns.
    Place(lsub, 700, 500, 0.3f, 1.0f);
    world.Update();
    EXPECT_FLOAT_EQ(lsub->GetAngle(), 0.3f);

    // Off screen, it and every segment: the cruise speed again.
    Place(lsub, 3000, 500, kLeft, 0.5f);
    for (LSubSegment* segment : lsub->mSegments)
        segment->SetPosXY(3000, 500);
    // Two updates go by before the test expects the target speed back at 2 from the 0.5 it was
    // given.
    world.Update(2);
    EXPECT_FLOAT_EQ(lsub->GetTargetSpeed(), kCruise);
}

TEST_F(LSubTest, ItsSegmentsStandThirtyUnitsOfPathApartOnAPathOfAtMost151Points)
{
    LSub* lsub = AddLSub();
    // At speed 2.5, the 120 updates lay about 300 points, about twice the cap, so the path must
    // fill up and then stay capped.
    Place(lsub, 100, 300, 0, 2.5f);
    size_t before = lsub->mTrail.size();
    std::map<size_t, int> added;
    for (int tick = 0; tick < 120; ++tick) {
        lsub->Update();
        // Counted only while the path is still growing; once it is at the cap, each new point
        // drops an old one and the size no longer shows how many were laid.
        if (lsub->mTrail.size() < 151)
            ++added[lsub->mTrail.size() - before];
        before = lsub->mTrail.size();
        // Asserted on every update: the cap must hold at every step, and the headings must stay
        // one for one with the points.
        ASSERT_LE(lsub->mTrail.size(), 151u);
        ASSERT_EQ(lsub->mTrailAngles.size(), lsub->mTrail.size());
    }
    EXPECT_EQ(lsub->mTrail.size(), 151u);
    // With 2.5 units of travel per update and one point per unit, updates alternate between laying
    // 2 and 3 points; the size check below then demands that both counts occur.
    for (const auto& [count, ticks] : added)
        EXPECT_TRUE(count == 2 || count == 3) << count;
    EXPECT_EQ(added.size(), 2u);

    // Each segment where the L-sub was 30 units of travel before the one
    // in front of it, on the path.
    const size_t last = lsub->mTrail.size();
    for (size_t i = 0; i < lsub->mSegments.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec2 at = lsub->mSegments[i]->GetPos();
        // With the full path of 151 points, segment i sits at point 151 - 30(i + 1): the head
        // segment at point 121, the last (i = 4) at point 1.
        const Vec2 expected = lsub->mTrail[last - kSpacing * (i + 1)];
        EXPECT_FLOAT_EQ(at.x, expected.x);
        EXPECT_FLOAT_EQ(at.y, expected.y);
        const Vec2 ahead = i == 0 ? lsub->mTrailHead : lsub->mSegments[i - 1]->GetPos();
        // The L-sub's own point, mTrailHead, is point 150, 29 points past the head segment's 121
        // and so 29 units away; between segments the gap is a full 30.
        EXPECT_NEAR(Distance(at, ahead), i == 0 ? kSpacing - 1 : kSpacing, 1e-3f);
    }
}

TEST_F(LSubTest, AHitOnAnySegmentHurtsTheLSubAndFlashesTheWholeBody)
{
    LSub* lsub = AddLSub();
    ProbeObject attacker;
    attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
    // The tail has its own 1 hit point, but a hit on it goes to the L-sub's shared pool, which
    // starts at 20.
    LSubSegment* tail = lsub->mSegments.back();
    tail->TakeHit(&attacker, 5, 0, 0);
    // 20 - 5 = 15: the damage lands on the L-sub, not on the segment struck.
    EXPECT_EQ(lsub->GetHitPoints(), 15);
    EXPECT_EQ(tail->GetHitPoints(), 1);
    // The 0.17 flash is set on every segment, not only on the one hit, so the whole body blinks
    // together.
    for (LSubSegment* segment : lsub->mSegments)
        EXPECT_FLOAT_EQ(segment->mHitFlashTime, 0.17f);
    // The same attacker again through another segment: still cooling down.
    lsub->mSegments[1]->TakeHit(&attacker, 5, 0, 0);
    // Still 15: the cooldown is kept per hitting object for the whole L-sub, so striking another
    // segment does not let the same object hit again.
    EXPECT_EQ(lsub->GetHitPoints(), 15);
}

TEST_F(LSubTest, FourHitsOfFiveKillItAndEverySegmentExplodes)
{
    ScopedTestExplosions explosions;
    LSub* lsub = AddLSub();
    // Speed 0 keeps the body still, so the positions recorded below are where the explosions must
    // appear.
    Place(lsub, 500, 300, 0, 0);
    world.Update();
    // With the explosion level at 0, the test expects exactly one explosion per segment.
    lsub->SetExplosionLevel(0);
    // Copied, because the L-sub empties mSegments when it dies.
    std::vector<LSubSegment*> segments = lsub->mSegments;
    std::vector<Vec2> places;
    for (LSubSegment* segment : segments)
        places.push_back(segment->GetWorldPos());
    ProbeObject attackers[4];
    // Four distinct hitting objects, so the per-object cooldown swallows no hit; they alternate
    // between the first two segments, and 4 × 5 = 20 takes the pool from 20 to 0.
    for (int i = 0; i < 4; ++i) {
        attackers[i].SetDamageFlags(GameObject::FLAG_ENEMY);
        segments[i % 2]->TakeHit(&attackers[i], 5, 0, 0);
    }
    EXPECT_LT(lsub->GetHitPoints(), 1);
    EXPECT_TRUE(lsub->mSegments.empty());

    std::vector<TestExplosion*> made;
    // The explosions are still pending in the layer, in the same order as the segments, head
    // first.
    for (AppLib::Particle* particle : board.mParticleLayers[kExplosionLayer].mPending) {
        if (auto* explosion = dynamic_cast<TestExplosion*>(particle))
            made.push_back(explosion);
    }
    ASSERT_EQ(made.size(), segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        // The head segment gets the big explosion and every other segment the small one.
        EXPECT_EQ(made[i]->madeAs, i == 0 ? "BasicExplosion" : "BabyExplosion");
        EXPECT_FLOAT_EQ(made[i]->GetPos().x, places[i].x);
        EXPECT_FLOAT_EQ(made[i]->GetPos().y, places[i].y);
        // Each segment has already dropped its owner, before it is removed.
        EXPECT_EQ(segments[i]->GetLiveOwner(), nullptr);
    }
    world.Update();
    for (LSubSegment* segment : segments)
        EXPECT_TRUE(segment->IsDead()) << "0.01 s later";
    // A second update is needed before no LSubSegment is left on the board.
    world.Update();
    EXPECT_TRUE(IdsOnBoard<LSubSegment>(board).empty());
}

TEST_F(LSubTest, AnOwnerLocksTheShapeWhichThenTurnsWithTheLSub)
{
    LSub* lsub = AddLSub();
    Place(lsub, 500, 300, 0, 0);
    // A path with a corner: up, then right.
    lsub->mTrail.clear();
    lsub->mTrailAngles.clear();
    // Points 0 to 74 climb from y 375 to y 301 at x 425, heading up; points 75 to 150 run from x
    // 425 to x 500 at y 300, heading 0, and end on the L-sub at (500, 300).
    for (int i = 0; i < 151; ++i) {
        const bool rising = i < 75;
        lsub->mTrail.push_back(rising ? Vec2 { 425, 375.0f - static_cast<float>(i) }
                                      : Vec2 { 425.0f + static_cast<float>(i - 75), 300 });
        lsub->mTrailAngles.push_back(rising ? kUp : 0);
    }
    lsub->mTrailHead = lsub->mTrail.back();
    // This update lays the segments on the path with the corner, so their offsets from (500, 300)
    // record the L shape.
    lsub->Update();
    std::vector<Vec2> offsets;
    std::vector<float> headings;
    for (LSubSegment* segment : lsub->mSegments) {
        // By the spacing rule, segment 1 sits at point 91, (441, 300), so its offset is (-59, 0);
        // segment 3 sits at point 31, (425, 344), so its offset is (-75, 44).
        offsets.push_back({ segment->GetPos().x - 500, segment->GetPos().y - 300 });
        headings.push_back(segment->GetAngle());
    }

    ProbeObject owner;
    // From this owner on, the segments keep their offsets turned with the L-sub's heading instead
    // of following the path.
    lsub->SetOwner(&owner);
    EXPECT_TRUE(lsub->mShapeLocked);
    lsub->SetAngle(kUp);
    lsub->Update();
    // After the turn, the head segment stands on the L-sub's own point, facing up.
    const Vec2 head = lsub->mSegments[0]->GetPos();
    EXPECT_FLOAT_EQ(head.x, 500);
    EXPECT_FLOAT_EQ(head.y, 300);
    EXPECT_FLOAT_EQ(lsub->mSegments[0]->GetAngle(), kUp);
    for (size_t i = 1; i < lsub->mSegments.size(); ++i) {
        SCOPED_TRACE(i);
        // A quarter turn up: (x, y) becomes (y, -x).
        EXPECT_NEAR(lsub->mSegments[i]->GetPos().x, 500 + offsets[i].y, 1e-3f);
        // Segment 1 at offset (-59, 0) goes to (500, 359); segment 3 at offset (-75, 44) goes to
        // (544, 375), and its heading of up on the path becomes kUp + kUp, a half turn.
        EXPECT_NEAR(lsub->mSegments[i]->GetPos().y, 300 - offsets[i].x, 1e-3f);
        EXPECT_NEAR(lsub->mSegments[i]->GetAngle(), headings[i] + kUp, 1e-5f);
    }
    // The owner is a local object, so it is detached before it goes out of scope.
    lsub->SetOwner(nullptr);
}

TEST_F(LSubTest, ThePlayerTakingASegmentLocksTheShape)
{
    TestPlayer* player = AddTestPlayer(board, 500, 400);
    LSub* lsub = AddLSub();
    ProbeObject other;
    lsub->mSegments[2]->SetOwner(&other);
    EXPECT_FALSE(lsub->mShapeLocked) << "only the player's object locks it";
    // The segment is handed back to the L-sub before the player takes it, so the lock comes from
    // the player's take and not from the earlier owner.
    lsub->mSegments[2]->SetOwner(lsub);
    lsub->mSegments[2]->SetOwner(player);
    EXPECT_TRUE(lsub->mShapeLocked);
}

TEST_F(LSubTest, AWrapPutsItAheadHeadingLeftAtCruiseSpeedTheBodyInALine)
{
    LSub* lsub = AddLSub();
    // At x -400 heading right at 0.5, far behind the view, so one update wraps it.
    Place(lsub, -400, 300, 0, 0.5f);
    world.Update();
    // The wrap turns it to head left, puts it past x 1024 in a row between 70 and 130, and brings
    // its speed from 0.5 back to the cruise speed of 2.
    EXPECT_EQ(lsub->GetAngle(), kLeft);
    EXPECT_GT(lsub->GetPos().x, 1024);
    EXPECT_GE(lsub->GetPos().y, 70);
    EXPECT_LE(lsub->GetPos().y, 130);
    EXPECT_FLOAT_EQ(lsub->GetSpeed(), kCruise);
    // A second update lays the body behind it; when heading left, behind means to the right, so
    // each segment is 30 further along x at the same y.
    world.Update();
    for (size_t i = 0; i < lsub->mSegments.size(); ++i) {
        SCOPED_TRACE(i);
        LSubSegment* segment = lsub->mSegments[i];
        EXPECT_NEAR(segment->GetPos().y, lsub->GetPos().y, 1e-3f);
        // The head stands 30 units of path behind the L-sub, give or take
        // the unit between the laid path and the one recorded since.
        const float ahead = i == 0 ? lsub->GetPos().x : lsub->mSegments[i - 1]->GetPos().x;
        EXPECT_NEAR(segment->GetPos().x - ahead, kSpacing, i == 0 ? 1.0f : 1e-3f);
        EXPECT_EQ(segment->GetAngle(), kLeft);
    }
}

TEST_F(LSubTest, LeavingTheBoardWithoutDyingItLeavesNoSegmentBehind)
{
    // Run once with the segments joined to the board and once with them still pending, since
    // clearing the board must catch both.
    for (const bool joined : { true, false }) {
        SCOPED_TRACE(joined);
        LSub* lsub = MakeLSub();
        board.AddObject(lsub, true);
        if (joined)
            world.Update();
        std::vector<LSubSegment*> segments = lsub->mSegments;
        ASSERT_EQ(segments.size(), 5u);
        // Clearing the board removes the L-sub without killing it through damage.
        board.ClearBoard();
        EXPECT_TRUE(lsub->mSegments.empty());
        for (LSubSegment* segment : segments) {
            EXPECT_TRUE(segment->IsDead());
            EXPECT_EQ(segment->GetLiveOwner(), nullptr);
        }
        // A segment still about forwards no hit.
        segments[0]->TakeHit(lsub, 5, 0, 0);
        // Still the full 20: a detached segment passes no damage on to its former L-sub, even when
        // the L-sub itself is the one hitting.
        EXPECT_EQ(lsub->GetHitPoints(), 20);
        // Everything is deleted now, pending segments first.
        world.Update();
    }
}

TEST_F(LSubTest, TheAirFormReadsTheLSubsParameters)
{
    world.SetParm("lsub", "Hit points", "35");
    // The air form is made by name and never added to a board, so the test deletes it itself.
    GameObject* plane = AppLib::GetObjectFactory().CreateObjectByName("LPlane", true, false);
    ASSERT_NE(plane, nullptr);
    // The value is set under "lsub" in lower case, yet the LPlane, whose group is "LSub", reads 35
    // from it.
    EXPECT_EQ(plane->GetParmsGroup(), "LSub");
    EXPECT_EQ(plane->GetHitPoints(), 35);
    delete plane;
}

} // namespace
