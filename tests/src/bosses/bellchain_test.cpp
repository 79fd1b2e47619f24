// The bell chain between the walking building's bell arm and its bell: its
// rope and links, the anchors' first placings, the taut, slack and frozen
// modes, its drawing and the release of its links.

#include "src/bosses/bellchain.h"

#include "whitehousebell_fixture.h"

#include "src/ropephysics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BellChain;
using AppLib::Particle;
using AppLib::RopePoint;

// The constructor calls Start() before every test body, so each test below begins from the state
// Start() leaves.
class BellChainTest : public WhiteHouseBellTest {
protected:
    BellChainTest() { Start(); }

    // Rope points are held in world coordinates while anchors are given relative to the chain, so
    // expected point positions add this position to the anchor values, as in at.x + 5 for a start
    // of (5, 6).
    Vec2 World() { return chain->GetWorldPos(); }
    // Returned by reference so tests can edit the rope's points in place, for instance to unlink
    // one or to lay them out by hand before drawing.
    std::vector<RopePoint>& Points() { return chain->mRope->mPoints; }
    // The chain's anchors set as the arm sets them, first the start.
    void Anchor(Vec2 start, Vec2 end)
    {
        // The start goes first because the first start places the whole rope and the first end
        // then lays it straight from there; later calls only move the pinned ends.
        chain->SetStartPoint(start);
        chain->SetEndPoint(end);
    }
};

TEST_F(BellChainTest, ItsRopeHasThirtyPointsALinkLengthApartOverAFloorAtSixHundredTheLastFalling)
{
    ASSERT_NE(chain->mRope, nullptr);
    EXPECT_FLOAT_EQ(chain->mLinkLength, kLinkLength) << "half the first link's width";
    ASSERT_EQ(Points().size(), static_cast<size_t>(kRopePoints));
    EXPECT_FLOAT_EQ(chain->mRope->mSegmentLength, kLinkLength);
    EXPECT_FLOAT_EQ(chain->mRope->mFloorY, 600.0f);
    EXPECT_FLOAT_EQ(Points().back().mVelocity.y, 10.0f);
    EXPECT_FLOAT_EQ(Points().back().mVelocity.x, 0.0f);
    ASSERT_EQ(chain->mLinks.size(), static_cast<size_t>(kRopePoints));
    // Only the first two links are checked; their image heights of 8 and then 6 show the two
    // images taking turns.
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_NE(chain->mLinks[i]->GetAnim(), nullptr);
        EXPECT_EQ(chain->mLinks[i]->GetAnim()->mRect.height, i == 0 ? 8 : 6) << "the two images in turn";
    }
    EXPECT_EQ(chain->mLinks[0]->mBoard, nullptr) << "the chain's, not the board's";

    // A second Build must replace the links rather than append to them, so the count stays at one
    // link per point.
    chain->Build();
    EXPECT_EQ(chain->mLinks.size(), static_cast<size_t>(kRopePoints)) << "built again: a link a point";
}

TEST_F(BellChainTest, TheFirstStartPutsTheRopeThereAtRestAndTheFirstEndLaysItStraight)
{
    const Vec2 at = World();
    // The first start puts point i at the start plus i link lengths along x, with its previous
    // position equal to its position, so the rope carries no motion.
    chain->SetStartPoint({ 5, 6 });
    for (size_t i = 0; i < Points().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(IsAt(Points()[i].mPos, at.x + 5 + kLinkLength * static_cast<float>(i), at.y + 6));
        EXPECT_TRUE(IsAt(Points()[i].mPrevPos, Points()[i].mPos.x, Points()[i].mPos.y)) << "at rest";
    }
    EXPECT_FALSE(Points().front().mMovable);
    // With the end at (121, 64) and the start at (5, 6), the 29 gaps between 30 points give a step
    // of (116 / 29, 58 / 29) = (4, 2), so point i is expected at (5 + 4i, 6 + 2i).
    chain->SetEndPoint({ 5 + 29 * 4, 6 + 29 * 2 });
    for (size_t i = 0; i < Points().size(); ++i) {
        SCOPED_TRACE(i);
        const float f = static_cast<float>(i);
        EXPECT_TRUE(IsAt(Points()[i].mPos, at.x + 5 + 4 * f, at.y + 6 + 2 * f));
        EXPECT_TRUE(IsAt(Points()[i].mPrevPos, Points()[i].mPos.x, Points()[i].mPos.y));
    }
    EXPECT_FALSE(Points().back().mMovable);

    // Later anchors move only the pinned ends.
    Anchor({ 0, 0 }, { 100, 100 });
    EXPECT_TRUE(IsAt(Points().front().mPos, at.x, at.y));
    EXPECT_TRUE(IsAt(Points().back().mPos, at.x + 100, at.y + 100));
    // Point 1 keeps (9, 8), the (5 + 4, 6 + 2) it got from the straight layout, which shows that
    // later anchors leave the inner points alone.
    EXPECT_TRUE(IsAt(Points()[1].mPos, at.x + 9, at.y + 8));
}

TEST_F(BellChainTest, TheEndAnchorIsScaledByTheChainsScaleAndItsParentsWorldScale)
{
    // The expected end anchor is the offset times the chain's own scale times the arm's world
    // scale: (10 × 2 × 3, 10 × 0.5 × 3) = (60, 15).
    chain->SetScaleXY(2.0f, 0.5f);
    arm->SetScaleXY(3.0f, 3.0f);
    chain->SetEndPoint({ 10, 10 });
    EXPECT_TRUE(IsAt(chain->mEndAnchor, 60, 15));

    // With no parent only the chain's own scale applies: (10 × 2, 10 × 0.5) = (20, 5).
    BellChain alone;
    alone.SetScaleXY(2.0f, 0.5f);
    alone.SetEndPoint({ 10, 10 });
    EXPECT_TRUE(IsAt(alone.mEndAnchor, 20, 5)) << "no parent: its own scale only";
}

TEST_F(BellChainTest, TautWithTheAnchorsThreeAndAHalfLinksApartOnlyTheLastFourPointsStayLinkedAndDrawn)
{
    const Vec2 at = World();
    // Points are laid back from the bell at whole link lengths: the last sits at 3.5 links, the
    // ones before it at 2.5, 1.5 and 0.5, and the fifth from the end would fall at −0.5, past the
    // start, which leaves four linked.
    Anchor({ 0, 0 }, { 3.5f * kLinkLength, 0 });
    chain->mTaut = true;
    // The points are copied before the update so the loop can show that taut mode placed them
    // directly and left their velocities unsimulated.
    const std::vector<RopePoint> before = Points();
    chain->Update();
    for (int i = 0; i < kRopePoints; ++i) {
        SCOPED_TRACE(i);
        const RopePoint& point = Points()[static_cast<size_t>(i)];
        const bool near = i >= kRopePoints - 4;
        // Linking and visibility go together: a point's link is visible exactly when the point is
        // linked.
        EXPECT_EQ(point.mLinked, near);
        EXPECT_EQ(chain->mLinks[static_cast<size_t>(i)]->mVisible, near);
        // Laid from the bell back towards the arm, a link apart.
        const float along = static_cast<float>(kRopePoints - 1 - i) * kLinkLength;
        EXPECT_TRUE(IsAt(point.mPos, at.x + 3.5f * kLinkLength - along, at.y));
        EXPECT_TRUE(IsAt(chain->mLinks[static_cast<size_t>(i)]->mPos, point.mPos.x, point.mPos.y));
        EXPECT_TRUE(IsAt(point.mVelocity, before[static_cast<size_t>(i)].mVelocity.x,
            before[static_cast<size_t>(i)].mVelocity.y))
            << "not simulated";
    }
    // The draw log is cleared so only this DrawAt's calls are counted, one for each of the 4
    // visible links.
    world.device->draws.clear();
    chain->DrawAt(world.device, nullptr);
    EXPECT_EQ(world.device->draws.size(), 4u);

    // The hidden points stay hidden while taut, even with the anchors apart.
    Anchor({ 0, 0 }, { 20 * kLinkLength, 0 });
    // Point kRopePoints − 5 is the nearest hidden one; with the anchors now 20 links apart it
    // would fit, yet taut mode leaves it unlinked.
    chain->Update();
    EXPECT_FALSE(Points()[kRopePoints - 5].mLinked);
    // Slack links them all again.
    chain->mTaut = false;
    chain->Update();
    for (const RopePoint& point : Points())
        EXPECT_TRUE(point.mLinked);
}

TEST_F(BellChainTest, SlackCutsUpwardSpeedsAndDampsSidewaysOnesWhileFrozenKeepsThem)
{
    // The frozen pass starts from the state the slack pass left, after its own 20 updates with the
    // end at (200, 0).
    for (bool frozen : { false, true }) {
        SCOPED_TRACE(frozen);
        chain->mFrozen = frozen;
        Anchor({ 0, 0 }, { 200, 0 });
        for (int i = 0; i < 20; ++i)
            chain->Update();
        // The bell end jerked up and aside: its neighbours follow.
        Anchor({ 0, 0 }, { 150, -80 });
        // Unlinking point 12 just before the update shows whether the mode links every point
        // again.
        Points()[12].mLinked = false;
        // A copy of the rope stepped once by RopeStep gives the raw velocities. Frozen, the
        // chain's Update must give exactly these; slack, it scales x by 0.95 and raises any
        // negative y to 0, so a raw (2, −3) becomes (1.9, 0).
        AppLib::Rope stepped = *chain->mRope;
        AppLib::RopeStep(stepped, kStep);
        chain->Update();
        bool upward = false;
        for (size_t i = 0; i < Points().size(); ++i) {
            const Vec2 expected = stepped.mPoints[i].mVelocity;
            // At least one raw speed must point up (negative y), otherwise the clamp would go
            // untested.
            upward = upward || expected.y < 0;
            EXPECT_FLOAT_EQ(Points()[i].mVelocity.x, frozen ? expected.x : expected.x * 0.95f) << i;
            EXPECT_FLOAT_EQ(Points()[i].mVelocity.y, frozen ? expected.y : std::max(expected.y, 0.0f)) << i;
        }
        EXPECT_TRUE(upward) << "the jerk moved points up";
        EXPECT_EQ(Points()[12].mLinked, !frozen) << "slack links every point again";
    }
}

TEST_F(BellChainTest, EachLinkIsDrawnAtItsPointTurnedTowardsTheNextScaledByTheChainsWorldScale)
{
    arm->SetScaleXY(2.0f, 1.5f);
    const Vec2 at = World();
    // The anchor call gives the rope its first placings. The points and anchors are then
    // overwritten by hand, and setting mStartAnchor and mEndAnchor directly avoids the scaling
    // that SetEndPoint applies.
    Anchor({ 0, 0 }, { 0, 0 });
    for (size_t i = 0; i < Points().size(); ++i)
        Points()[i].mPos = { at.x + 10.0f * static_cast<float>(i), at.y + 10.0f * static_cast<float>(i) };
    chain->mStartAnchor = { 0, 0 };
    chain->mEndAnchor = { 30, -30 };
    // The unlinked point's link is not drawn, which gives kRopePoints − 1 draws, and the checking
    // loop skips it.
    Points()[3].mLinked = false;
    world.device->draws.clear();
    chain->DrawAt(world.device, nullptr);
    EXPECT_EQ(world.device->draws.size(), static_cast<size_t>(kRopePoints - 1)) << "not the unlinked one";
    for (size_t i = 0; i + 1 < Points().size(); ++i) {
        if (i == 3)
            continue;
        const Particle& link = *chain->mLinks[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(IsAt(link.mPos, Points()[i].mPos.x, Points()[i].mPos.y));
        EXPECT_NEAR(link.mAngle, -0.25f * static_cast<float>(M_PI), 1e-5f) << "down the screen to the right";
        EXPECT_TRUE(IsAt(link.mScale, 2.0f, 1.5f));
    }
    // The last link has no next point and faces from the end anchor (30, −30) back to the start
    // (0, 0), a step of (−30, 30); by the same rule its angle is atan2(−30, −30) = −3π/4.
    EXPECT_NEAR(chain->mLinks.back()->mAngle, -0.75f * static_cast<float>(M_PI), 1e-5f)
        << "the last along the line from the bell to the arm";
}

TEST_F(BellChainTest, ReleasedLinksFallSpinAndFadeOnTheBoardAndTheChainIsEmptyFromThenOn)
{
    Anchor({ 0, 0 }, { 100, 0 });
    chain->ReleaseLinks();
    const std::vector<Particle*> links = ParticlesOfClass<Particle>(city, kLinkLayer);
    ASSERT_EQ(links.size(), static_cast<size_t>(kRopePoints));
    for (const Particle* link : links) {
        EXPECT_FLOAT_EQ(link->mGravity, 0.001f);
        EXPECT_LE(std::fabs(link->mAngularVelocity), 0.01f * static_cast<float>(M_PI) + 1e-6f);
        EXPECT_LT(link->mAlphaRate, 0.0f) << "a particle's own fade";
    }
    EXPECT_TRUE(chain->mLinks.empty());

    // The second release finds mLinks empty and adds nothing. From then on Update leaves the
    // rope's points where they were and DrawAt draws nothing.
    chain->ReleaseLinks();
    EXPECT_EQ(ParticlesOfClass<Particle>(city, kLinkLayer).size(), static_cast<size_t>(kRopePoints))
        << "nothing released twice";
    const std::vector<RopePoint> before = Points();
    chain->Update();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(IsAt(Points()[i].mPos, before[i].mPos.x, before[i].mPos.y)) << i;
    world.device->draws.clear();
    chain->DrawAt(world.device, nullptr);
    EXPECT_TRUE(world.device->draws.empty());
}

TEST_F(BellChainTest, AChainOffTheBoardDeletesItsLinksOnRelease)
{
    // A chain made on its own, loaded and built has no board, so releasing must delete its links
    // rather than hand them to a layer.
    BellChain alone;
    alone.Load();
    alone.Build();
    ASSERT_EQ(alone.mLinks.size(), static_cast<size_t>(kRopePoints));
    alone.ReleaseLinks();
    EXPECT_TRUE(alone.mLinks.empty());
    EXPECT_TRUE(ParticlesOfClass<Particle>(city, kLinkLayer).empty());
}

TEST_F(BellChainTest, SettingItsPositionMovesTheStartPoint)
{
    // SetPos moves the start anchor to the same position as the chain.
    chain->SetPos({ 12, 34 });
    EXPECT_TRUE(IsAt(chain->mPos, 12, 34));
    EXPECT_TRUE(IsAt(chain->mStartAnchor, 12, 34));
}

} // namespace
