// The walking building's bell: the ground strike ("bong": the one hit on a
// player under it, the frozen chain, the street's debris), its contact
// rules, its hits shared with the arm, the effects of each damage stage and
// its break-up.

#include "src/bosses/whitehousebell.h"

#include "whitehousebell_fixture.h"

#include "src/contact.h"
#include "src/explosions.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BasicExplosion;
using AppLib::GameObject;
using AppLib::Particle;

// Bounds the clods' spin: pi per second times the 0.01 s step.
constexpr float kPi = static_cast<float>(M_PI);
constexpr int kExplosionLayer = 33;

// Each test starts with the building fighting and the arm updated once, so the bell and chain are
// on the board.
class BellTest : public WhiteHouseBellTest {
protected:
    BellTest()
    {
        Start();
        arm->Update();
        // Only the explosions of the damage stages: none of the deaths' own.
        bell->mExplosionLevel = 0;
        arm->mExplosionLevel = 0;
        // Explosion sounds are due.
        world.fakes.clock.now = 100000;
        GameObject::sLastExplosionSoundTime = 0;
    }

    // The "bong" event is sent directly, so no test has to play "throw" to its 21st frame.
    void Bong() { bell->AnimEvent(bell->GetAnim(), "bong"); }
    // Sorted so that comparisons do not depend on the order in which the layers were hidden.
    std::vector<std::string> Hidden()
    {
        std::vector<std::string> hidden = bell->GetAnim()->mHiddenNames;
        std::sort(hidden.begin(), hidden.end());
        return hidden;
    }
};

// ---------------------------------------------------------------------------
// The ground strike

TEST_F(BellTest, APlayerUnderTheBellAtTheBongTakesOneHitOfTwentyAndIsLeftAloneWhileTheyOverlap)
{
    const Vec2 under = bell->GetWorldPos();
    TestPlayer* player = AddPlayer(under);
    // Meeting enemies as the creature's head does.
    player->mFlags = GameObject::FLAG_LIMB;
    player->SetCollideFlags(GameObject::FLAG_ENEMY, true);
    ASSERT_TRUE(bell->CanCollideWith(player, 0));
    Bong();
    ASSERT_EQ(player->hits.size(), 1u);
    EXPECT_EQ(player->hits[0].attacker, bell);
    EXPECT_EQ(player->hits[0].damage, 20);
    EXPECT_TRUE(IsAt({ player->hits[0].x, player->hits[0].y }, under.x, under.y));
    // After the bong hit the forced damage is off again, and the bell no longer collides with this
    // player.
    EXPECT_FALSE(bell->mForcedDamage);
    EXPECT_FALSE(bell->CanCollideWith(player, 0));

    // Thirty board updates while the two still overlap: collision with players stays off and the
    // bell stays uncollidable, so there is no second hit.
    for (int i = 0; i < 30; ++i)
        city.UpdateObjects();
    EXPECT_EQ(player->hits.size(), 1u) << "not again while they overlap";
    EXPECT_TRUE(bell->mPlayerCollisionOff);
    EXPECT_FALSE(bell->mCollidable);

    // Moving 400 to the left ends the overlap, and the next arm update turns collision back on.
    player->SetPos({ under.x - 400, under.y });
    arm->Update();
    EXPECT_FALSE(bell->mPlayerCollisionOff);
    EXPECT_TRUE(bell->mCollidable);
    EXPECT_TRUE(bell->CanCollideWith(player, 0));
}

TEST_F(BellTest, OrdinaryContactNeverHurtsThePlayerButHitsEverythingElse)
{
    TestPlayer* player = AddPlayer({ 0, 0 });
    ProbeObject other;
    for (GameObject* touched : { static_cast<GameObject*>(player), static_cast<GameObject*>(&other) }) {
        AppLib::Contact contact;
        contact.other = touched;
        contact.x = 7;
        contact.y = 9;
        // DoDamage is called with hand-made contacts: the player is skipped without setting
        // mPlayerCollisionOff, and the probe takes 20 at the contact point (7, 9).
        bell->DoDamage(contact);
    }
    EXPECT_TRUE(player->hits.empty());
    EXPECT_FALSE(bell->mPlayerCollisionOff);
    ASSERT_EQ(other.hits.size(), 1u);
    EXPECT_EQ(other.hits[0].attacker, bell);
    EXPECT_EQ(other.hits[0].damage, 20);
    EXPECT_FLOAT_EQ(other.hits[0].x, 7.0f);
}

TEST_F(BellTest, ABongWithNoPlayerUnderItFreezesTheChainAndThrowsTwentyFiveToTwentyNineSpinningClods)
{
    const float width = 1024;
    const float height = 768;
    const float radius = bell->GetRadius();
    // The clods start 5% of the width left of the bell and 7.5% of the height below it, i.e. (x -
    // 51.2, y + 57.6) on this 1024 by 768 board.
    const Vec2 centre { bell->GetWorldPos().x - 0.05f * width, bell->GetWorldPos().y + 0.075f * height };
    size_t before = 0;
    // Eight bongs, since each draws its count at random; before marks where the newly thrown clods
    // start.
    for (int bong = 0; bong < 8; ++bong) {
        Bong();
        const std::vector<Particle*> clods = ParticlesOfClass<Particle>(city, kDebrisLayer);
        const size_t thrown = clods.size() - before;
        EXPECT_GE(thrown, 25u);
        EXPECT_LE(thrown, 29u);
        for (size_t i = before; i < clods.size(); ++i) {
            Particle& clod = *clods[i];
            EXPECT_NEAR(clod.mPos.x, centre.x, 0.3f * radius + 1e-3f);
            EXPECT_NEAR(clod.mPos.y, centre.y, 0.05f * radius + 1e-3f);
            EXPECT_GE(clod.mVelocity.x, -0.002f * width);
            // With these bounds, vx is -2.048 to -1.024 and vy is -11.52 to -1.536 a step, gravity
            // is 0.1536, and the spin is at most about 0.0314 a step.
            EXPECT_LE(clod.mVelocity.x, -0.001f * width) << "up and to the left";
            EXPECT_GE(clod.mVelocity.y, -0.015f * height);
            EXPECT_LE(clod.mVelocity.y, -0.002f * height);
            EXPECT_FLOAT_EQ(clod.mGravity, 0.0002f * height);
            EXPECT_LE(std::fabs(clod.mAngularVelocity), kPi * kStep + 1e-6f);
            EXPECT_GE(clod.GetScale().x, 0.5f);
            EXPECT_LE(clod.GetScale().x, 0.75f);
            EXPECT_FLOAT_EQ(clod.mAlphaRate, 0.0f);
            EXPECT_FLOAT_EQ(clod.mScaleRate, 0.0f);
            EXPECT_NE(clod.GetAnim(), nullptr);
        }
        before = clods.size();
    }
    EXPECT_TRUE(chain->mFrozen);
}

// ---------------------------------------------------------------------------
// Hits

TEST_F(BellTest, EveryHitOnTheBellAlsoHitsTheArmWhichCanDieFirst)
{
    // Bell and arm both start at 3000, and each takes the 100. An arm left with 50 dies, while the
    // bell goes on to 2800 and still belongs to it.
    bell->TakeHit(AddAttacker(), 100, 0, 0);
    EXPECT_EQ(bell->mHitPoints, 2900);
    EXPECT_EQ(arm->mHitPoints, 2900);
    arm->mHitPoints = 50;
    bell->TakeHit(AddAttacker(), 100, 0, 0);
    EXPECT_TRUE(arm->IsKilled());
    EXPECT_EQ(bell->mHitPoints, 2800);
    EXPECT_EQ(arm->mBell, bell);
    EXPECT_EQ(ParticlesOfClass<Particle>(city, kLinkLayer).size(), static_cast<size_t>(kRopePoints))
        << "the arm's death drops the chain";
}

TEST_F(BellTest, ThePlayersHeadTouchingTheBellChangesNeitherBellNorArm)
{
    TestPlayer* player = AddPlayer({ 0, 0 });
    // Neither a huge hit nor a zero hit from the player changes anything.
    for (int damage : { 10000, 0 })
        bell->TakeHit(player, damage, 0, 0);
    EXPECT_EQ(bell->mHitPoints, 3000);
    EXPECT_EQ(arm->mHitPoints, 3000);
    EXPECT_TRUE(ParticlesOfClass<BasicExplosion>(city, kExplosionLayer).empty());
}

TEST_F(BellTest, EachRiseOfTheDamageLevelSetsOffFourStaggeredExplosionsAndOneMore)
{
    const struct {
        int damage;
        int level;
        bool small;
        const char* shown;
    } cases[] = { { 1000, 1, true, "damage1" }, { 2000, 3, false, "damage2" } };
    // This translation stands for where the last child picture was drawn, so every explosion lands
    // at (300, 200).
    bell->mChildMatrix = Translation(300, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        world.fakes.clock.now += 1000;
        const size_t earlier = ParticlesOfClass<BasicExplosion>(city, kExplosionLayer).size();
        const size_t earlierBabies = ParticlesOfClass<AppLib::BabyExplosion>(city, kExplosionLayer).size();
        const int smallSounds = PlayedCount(kSmallExplosionSound);
        // Reset so that the 3 read after the hit shows this hit set it.
        bell->mSmokeTrails = 0;
        bell->TakeHit(AddAttacker(), c.damage, 0, 0);
        EXPECT_EQ(bell->mLastDamageLevel, c.level);
        EXPECT_EQ(bell->mSmokeTrails, 3);
        const std::vector<BasicExplosion*> explosions = ParticlesOfClass<BasicExplosion>(city, kExplosionLayer);
        const std::vector<AppLib::BabyExplosion*> babies
            = ParticlesOfClass<AppLib::BabyExplosion>(city, kExplosionLayer);
        // The fifth is a basic one only for the killing hit.
        ASSERT_EQ(explosions.size() - earlier, c.small ? 4u : 5u);
        EXPECT_EQ(babies.size() - earlierBabies, c.small ? 1u : 0u);
        for (int i = 1; i <= 4; ++i) {
            const BasicExplosion& explosion = *explosions[earlier + static_cast<size_t>(i - 1)];
            // Explosion i waits 0.2 to 0.25 s times i, e.g. the third waits 0.6 to 0.75 s.
            EXPECT_GE(explosion.mStageTimer, 0.2f * static_cast<float>(i)) << i;
            EXPECT_LE(explosion.mStageTimer, 0.25f * static_cast<float>(i)) << i;
            EXPECT_TRUE(IsAt(explosion.mPos, 300, 200)) << "where the last child picture was drawn";
        }
        EXPECT_EQ(PlayedCount(kSmallExplosionSound) - smallSounds, c.small ? 1 : 0);
        const std::vector<std::string> hidden = Hidden();
        // Two of the three damage layers stay hidden, and the shown one is not among them.
        EXPECT_EQ(hidden.size(), 2u);
        EXPECT_EQ(std::count(hidden.begin(), hidden.end(), c.shown), 0);
    }
    // Across both cases only the killing hit plays one of the two big explosion sounds.
    EXPECT_EQ(PlayedCount(kExplosionSounds[0]) + PlayedCount(kExplosionSounds[1]), 1) << "the big one at the end";
}

TEST_F(BellTest, AHitThatLeavesTheLevelAsItWasSetsOffNothing)
{
    // 999 leaves 2001 of 3000, still level 0.
    bell->TakeHit(AddAttacker(), 999, 0, 0);
    EXPECT_EQ(bell->mLastDamageLevel, 0);
    EXPECT_TRUE(ParticlesOfClass<BasicExplosion>(city, kExplosionLayer).empty());
}

TEST_F(BellTest, AKillingHitFromFullHealthBreaksTheBellIntoItsPiecesAndDropsTheChain)
{
    bell->mChildMatrix = Translation(300, 200);
    const Vec2 bellPos = bell->GetPos();
    bell->TakeHit(AddAttacker(), 3000, 0, 0);
    EXPECT_TRUE(bell->IsKilled());
    EXPECT_EQ(bell->mLastDamageLevel, 3);
    // The effects once, for the rise from 0 to 3: four delayed explosions
    // in turn, one more at once, the big sound.
    const std::vector<BasicExplosion*> explosions = ParticlesOfClass<BasicExplosion>(city, kExplosionLayer);
    ASSERT_EQ(explosions.size(), 5u);
    // The four delays are 0.2 to 0.25 s apart for each step, and the fifth explosion goes off at
    // once.
    const float delays[4][2] = { { 0.2f, 0.25f }, { 0.4f, 0.5f }, { 0.6f, 0.75f }, { 0.8f, 1.0f } };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GE(explosions[i]->mStageTimer, delays[i][0]) << i;
        EXPECT_LE(explosions[i]->mStageTimer, delays[i][1]) << i;
    }
    EXPECT_LT(explosions[4]->mStageTimer, 0.01f);
    EXPECT_TRUE(ParticlesOfClass<AppLib::BabyExplosion>(city, kExplosionLayer).empty());
    EXPECT_EQ(PlayedCount(kSmallExplosionSound), 0);
    EXPECT_EQ(PlayedCount(kExplosionSounds[0]) + PlayedCount(kExplosionSounds[1]), 1);
    EXPECT_EQ(Hidden(), (std::vector<std::string> { "damage0", "damage1" }));
    // The arm lets go of the bell, and the chain's links are emptied into 30 falling particles.
    EXPECT_EQ(arm->mBell, nullptr);
    EXPECT_TRUE(chain->mLinks.empty());
    EXPECT_EQ(ParticlesOfClass<Particle>(city, kLinkLayer).size(), static_cast<size_t>(kRopePoints));
    EXPECT_EQ(bell->GetAnim()->GetCurrentLabel(), "explode");

    const std::vector<Particle*> pieces = ParticlesOfClass<Particle>(city, kChunkLayer);
    ASSERT_EQ(pieces.size(), static_cast<size_t>(kChunks));
    for (int i = 0; i < kChunks; ++i) {
        Particle& piece = *pieces[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        // Piece i sits at its marker (10i, 20) plus the explosion point (300, 200).
        EXPECT_TRUE(IsAt(piece.mPos, 300 + 10.0f * static_cast<float>(i), 220)) << "marker + explosion point";
        EXPECT_EQ(piece.GetAnim()->GetCurrentLabel(), "chunk" + std::to_string(i));
        EXPECT_LT(piece.mVelocity.y, 0.0f) << "every piece rises";
        // The angle from the bell to the piece, with y flipped; the sign of vx must match its
        // cosine, so the piece moves away from the bell.
        const float away = std::atan2(-(piece.mPos.y - bellPos.y), piece.mPos.x - bellPos.x);
        EXPECT_GT(piece.mVelocity.x * std::cos(away), 0.0f) << "away from the bell";
        EXPECT_FLOAT_EQ(piece.mAlphaRate, -0.001f);
        // 0.00008 times the 768 height is 0.06144.
        EXPECT_FLOAT_EQ(piece.mGravity, 0.00008f * 768);
    }

    // A hit after the death is ignored; the arm stays at level 3.
    const int armLevel = arm->mLastDamageLevel;
    // The bell is already dead, so this hit adds no explosions and leaves the arm's level at 3.
    bell->TakeHit(AddAttacker(), 3000, 0, 0);
    EXPECT_EQ(ParticlesOfClass<BasicExplosion>(city, kExplosionLayer).size(), 5u);
    EXPECT_EQ(arm->mLastDamageLevel, armLevel);
    EXPECT_EQ(armLevel, 3);
}

TEST_F(BellTest, ExplosionsGoOffWhereTheLastChildPictureOfTheBellWasDrawn)
{
    building->SetVisible(true);
    // Drawing the visible building records where the bell's picture went: its image is offset by
    // minus half its size, so the point is its world position minus (40, 40).
    building->Draw(world.device);
    const Vec2 at = bell->GetWorldPos();
    Vec2 point;
    bell->GetExplosionPoint(&point, 1.0f);
    EXPECT_TRUE(IsAt(point, at.x - kBellSize / 2.0f, at.y - kBellSize / 2.0f));
}

TEST_F(BellTest, AnyLabelEndingTakesTheBellBackToIdle)
{
    bell->PlayAnim("wiggle", false);
    // Any finished label, here "wiggle", leads back to a playing "idle".
    bell->AnimDone(bell->GetAnim());
    EXPECT_EQ(bell->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_FALSE(bell->GetAnim()->IsStopped());
}

TEST_F(BellTest, HardGamesGiveTheBellFourThousandHitPoints)
{
    world.app->mGameType = "hard";
    // The game type is read when a bell is built: the new one gets 4000 while the existing bell
    // keeps 3000.
    const AppLib::WhiteHouseBell hard;
    EXPECT_EQ(hard.mHitPoints, 4000);
    EXPECT_EQ(hard.mMaxHitPoints, 4000);
    EXPECT_EQ(bell->mHitPoints, 3000);
}

// Unlike BellTest, this starts nothing in its constructor, so the test can pass its own art to
// Start.
class BellWithoutMarkersTest : public WhiteHouseBellTest { };

TEST_F(BellWithoutMarkersTest, ABellWithoutPieceMarkersBreaksIntoNothingButStillExplodesAndDropsTheChain)
{
    BellArt art;
    art.chunkMarkers = false;
    Start(art);
    // As in BellTest, the deaths add no explosions of their own, so exactly the five of the damage
    // stages are counted.
    bell->mExplosionLevel = 0;
    arm->mExplosionLevel = 0;
    bell->TakeHit(AddAttacker(), 3000, 0, 0);
    // Without piece markers no pieces appear, yet the five explosions and the dropped chain still
    // do.
    EXPECT_TRUE(ParticlesOfClass<Particle>(city, kChunkLayer).empty());
    EXPECT_EQ(ParticlesOfClass<BasicExplosion>(city, kExplosionLayer).size(), 5u);
    EXPECT_EQ(ParticlesOfClass<Particle>(city, kLinkLayer).size(), static_cast<size_t>(kRopePoints));
    EXPECT_EQ(arm->mBell, nullptr);
}

} // namespace
