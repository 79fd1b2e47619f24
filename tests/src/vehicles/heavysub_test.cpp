// The heavy sub: its damage stages with their wobble, explosion and debris,
// its death in the chunk burst, and its collision normals under water.

#include "src/vehicles/heavysub.h"

#include "src/objectfactory.h"
#include "support/armoured_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::EnemyVehicle;
using AppLib::GameObject;
using AppLib::HeavySub;
using AppLib::Particle;

constexpr float kPi = static_cast<float>(M_PI);

class HeavySubTest : public ArmouredVehicleTest {
protected:
    // Each sub made by the factory loads the fixture's armoured-vehicle anim from this path.
    HeavySubTest() { world.AddAnim("images/vehicles/vehicle_heavysub.m5k", ArmouredVehicleAnim()); }

    // A heavy sub made by name on the board at (500, 400), heading 0 and
    // steering nowhere.
    HeavySub* AddHeavySub()
    {
        auto* sub
            = dynamic_cast<HeavySub*>(AppLib::GetObjectFactory().CreateObjectByName("HeavySub", true, false));
        EXPECT_NE(sub, nullptr);
        sub->SetPosXY(500, 400);
        sub->SetTurnToTarget(false);
        board.AddObject(sub, true);
        // The angle is set to 0 after the sub joins the board. This puts a known heading under the
        // wobble measure and the burst directions.
        sub->SetAngle(0);
        return sub;
    }
};

TEST_F(HeavySubTest, EachNewDamageStageWobblesExplodesThrowsDebrisAndLoops)
{
    HeavySub* sub = AddHeavySub();
    ASSERT_NE(sub->GetAnim(), nullptr);
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "damage0");
    const struct {
        int hitPointsAfter;
        int stage;
        bool rises;
    } hits[] = { { 67, 0, false }, { 66, 1, true }, { 33, 2, true } };
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.hitPointsAfter);
        const size_t debrisBefore = Layer(kSmokeLayer).size();
        // The damage is the current hit points minus the target, so each row lands exactly on
        // hitPointsAfter.
        Hit(sub, sub->GetHitPoints() - hit.hitPointsAfter);
        ASSERT_EQ(sub->GetHitPoints(), hit.hitPointsAfter);
        EXPECT_EQ(sub->mDamageStage, hit.stage);
        EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "damage" + std::to_string(hit.stage));
        EXPECT_TRUE(sub->GetAnim()->IsLooping());
        // These checks run right after the hit, before any update. A rise has queued one explosion
        // at index 0 and added three debris pieces to the smoke layer.
        EXPECT_EQ(sub->mPendingExplosions, hit.rises ? std::vector<int> { 0 } : std::vector<int> {});
        EXPECT_EQ(Layer(kSmokeLayer).size() - debrisBefore, hit.rises ? 3u : 0u);
        if (!hit.rises) {
            EXPECT_EQ(sub->mHitWobbleTimer, 0.0f);
            continue;
        }
        // A 0.4 wobble timer shows as a drawn angle off the heading for 41 updates, never more
        // than 0.02π. On the 42nd update the offset is exactly zero.
        EXPECT_FLOAT_EQ(sub->mHitWobbleTimer, 0.4f);
        for (int update = 1; update <= 42; ++update) {
            world.Update();
            const float wobble = sub->GetAngle() - sub->mAngle;
            if (update <= 41) {
                EXPECT_NE(wobble, 0.0f) << update;
                EXPECT_LE(std::fabs(wobble), 0.02f * kPi + 1e-6f) << update;
            } else {
                EXPECT_EQ(wobble, 0.0f) << update;
            }
        }
    }
}

TEST_F(HeavySubTest, AHitAcrossTwoStagesRisesOnceToTheHigher)
{
    HeavySub* sub = AddHeavySub();
    // A 90-point hit crosses both thresholds but counts as one rise: a single queued explosion and
    // three debris pieces, not six.
    Hit(sub, 90);
    EXPECT_EQ(sub->mDamageStage, 2);
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "damage2");
    EXPECT_EQ(sub->mPendingExplosions, std::vector<int> { 0 });
    EXPECT_EQ(Layer(kSmokeLayer).size(), 3u);
    EXPECT_FLOAT_EQ(sub->mHitWobbleTimer, 0.4f);
}

TEST_F(HeavySubTest, AKillAtTheFirstStageBurstsThenShowsTheLastStage)
{
    HeavySub* sub = AddHeavySub();
    // The kill leaves −1 hit points and bursts six chunks. Then the stage-2 label replaces the
    // burst's "explode", with the usual rise effects.
    Hit(sub, 100);
    EXPECT_EQ(sub->GetHitPoints(), -1);
    EXPECT_EQ(Chunks().size(), 6u) << "the burst";
    EXPECT_EQ(sub->mDamageStage, 2);
    EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "damage2") << "over the burst's \"explode\"";
    EXPECT_EQ(sub->mPendingExplosions, std::vector<int> { 0 });
    EXPECT_FLOAT_EQ(sub->mHitWobbleTimer, 0.4f);
}

TEST_F(HeavySubTest, TheBurstFliesSixChunksInAStarFromTheirMarkers)
{
    for (const bool underwater : { false, true }) {
        SCOPED_TRACE(underwater ? "under water" : "on land");
        board.underwater = underwater;
        HeavySub* sub = AddHeavySub();
        // Six chunks are each turned π/3 from the one before, which makes a full circle. The
        // −0.0015 appears again as the upper bound of the alpha rate below.
        sub->BurstIntoChunks({ 6, kPi / 3, -0.0015f, EnemyVehicle::ChunkBurst::kOwnSmokeDepth });
        EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "explode");
        const std::vector<Particle*> chunks = Chunks();
        ASSERT_EQ(chunks.size(), 6u);
        float firstDirection = 0;
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const Particle& chunk = *chunks[static_cast<size_t>(i)];
            EXPECT_EQ(chunk.mAnim->GetCurrentLabel(), "chunk" + std::to_string(i));
            EXPECT_EQ(chunk.mAnim->mSpeed, 0.0f) << "frozen on its first frame";
            EXPECT_EQ(chunk.mAnim->GetFrame(), 4 + i);
            // Chunk i starts at (500 + 10i, 405), except chunk 3, which starts at the sub's own
            // position (500, 400).
            const float expectedX = i == 3 ? 500.0f : 500.0f + 10.0f * i;
            const float expectedY = i == 3 ? 400.0f : 405.0f;
            EXPECT_FLOAT_EQ(chunk.mPos.x, expectedX);
            EXPECT_FLOAT_EQ(chunk.mPos.y, expectedY);
            const float speed = std::hypot(chunk.mVelocity.x, chunk.mVelocity.y);
            EXPECT_GE(speed, 1.0f - 1e-5f);
            EXPECT_LE(speed, 4.5f + 1e-5f);
            // The y velocity is negated before atan2, so the angle reads counter-clockwise with y
            // down. std::remainder folds the difference into [−π, π] before comparing it with
            // i·π/3.
            const float direction = std::atan2(-chunk.mVelocity.y, chunk.mVelocity.x);
            if (i == 0)
                firstDirection = direction;
            const float turned = std::remainder(direction - firstDirection - i * kPi / 3, 2 * kPi);
            EXPECT_NEAR(turned, 0.0f, 1e-4f);
            // The gravity under water is 0.3 times the gravity on land: 0.0384 × 0.3 = 0.01152.
            EXPECT_FLOAT_EQ(chunk.mGravity, underwater ? 0.01152f : 0.0384f);
            EXPECT_GE(chunk.mAlphaRate, -0.01f);
            EXPECT_LE(chunk.mAlphaRate, -0.0015f);
            EXPECT_EQ(chunk.mLifetime, 0.0f);
            EXPECT_EQ(chunk.mScale.x, 1.0f);
        }
        // The first k chunks trail smoke, k from 3 to 6.
        const std::vector<AppLib::SmokeEmitter*> emitters = Emitters();
        // Three to six emitters are made. mSmokeTrails ends at their count minus 6, so somewhere
        // from −3 to 0.
        const int trails = static_cast<int>(emitters.size());
        EXPECT_GE(trails, 3);
        EXPECT_LE(trails, 6);
        EXPECT_EQ(sub->mSmokeTrails, trails - 6);
        for (int i = 0; i < trails; ++i) {
            const AppLib::SmokeEmitter& emitter = *emitters[static_cast<size_t>(i)];
            // Emitter i starts at chunk i's position and velocity, so it follows that chunk.
            EXPECT_EQ(emitter.mPos.x, chunks[static_cast<size_t>(i)]->mPos.x);
            EXPECT_EQ(emitter.mVelocity.x, chunks[static_cast<size_t>(i)]->mVelocity.x);
            EXPECT_FLOAT_EQ(emitter.mScale.x, 0.2f);
            EXPECT_EQ(static_cast<bool>(emitter.mFlags & EnemyVehicle::FLAG_UNDERWATER), underwater);
        }
        // The chunk layer is emptied and the sub killed, so the next pass counts only its own six
        // chunks.
        board.mParticleLayers[kChunkLayer].Clear();
        sub->SetDead(true);
        world.Update();
    }
}

TEST_F(HeavySubTest, WithoutABoardOrAnAnimThereIsNoBurst)
{
    HeavySub offBoard;
    // A sub on no board bursts nothing and leaves mSmokeTrails at 0.
    offBoard.BurstIntoChunks({ 6, kPi / 3, -0.0015f, EnemyVehicle::ChunkBurst::kOwnSmokeDepth });
    EXPECT_EQ(offBoard.mSmokeTrails, 0);

    // A sub built without the factory has no anim. The fatal hit still sets −1 hit points and
    // stage 2, but it throws no chunks.
    auto* bare = new HeavySub();
    board.AddObject(bare, true);
    Hit(bare, 100);
    EXPECT_EQ(bare->GetHitPoints(), -1);
    EXPECT_TRUE(Chunks().empty());
    EXPECT_EQ(bare->mDamageStage, 2);
}

TEST_F(HeavySubTest, UnderWaterItsCollisionNormalsAreReversed)
{
    HeavySub* onLand = AddHeavySub();
    EXPECT_FALSE(onLand->mFlipNormals);
    // The water flag is read when a sub is made. The first sub keeps unflipped normals, and only
    // the one made after the switch has them flipped.
    board.underwater = true;
    HeavySub* inSea = AddHeavySub();
    EXPECT_TRUE(inSea->mFlipNormals);
}

} // namespace
