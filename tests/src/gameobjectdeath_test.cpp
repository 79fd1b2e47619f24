// Death of game objects: the explosions, debris and smoke of Die, single
// explosions and the explosion queue, smoke trails, the nuclear blast and
// the shared limit of the explosion sound.

#include "src/gameobject.h"

#include "src/explosions.h"
#include "src/smokeemitter.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Particle;

// Explosions go to the first layer. Debris and smoke emitters share the second, which is why
// CountEmitters reads it. Puffs go to the third.
constexpr int kExplosionLayer = 33;
constexpr int kDebrisLayer = 34;
constexpr int kSmokeLayer = 35;

class DeathTest : public BoardTest {
protected:
    // The particle0 and particle1 labels are the particle sequences that give AddWreck's object
    // smoke. Frames 1 and 2 are the ones a puff may show.
    DeathTest()
    {
        // Each label one frame that ends it, as the content's anims are.
        world.AddAnim("test/wreck",
            MakeBakedTemplate({ { EndRecord() }, { EndRecord() }, { EndRecord() } },
                { { "damage0", { 0, 1 } }, { "particle0", { 1, 1 } }, { "particle1", { 2, 1 } } }));
    }

    // An object on the board at (400, 300) whose anim has two particle
    // sequences, so that it makes smoke.
    ProbeObject* AddWreck()
    {
        // Centre (400, 300) and radius 40 feed the expected positions in the explosion, debris and
        // nuclear blast tests.
        auto* object = new ProbeObject();
        object->SetAnimByName("test/wreck");
        object->Load();
        object->SetPosXY(400, 300);
        object->SetRadius(40);
        board.AddObject(object, true);
        return object;
    }

    // The particles of the layer, live and waiting to join.
    std::vector<Particle*> Layer(int layer)
    {
        const AppLib::ParticleManager& manager = board.mParticleLayers[layer];
        std::vector<Particle*> all = manager.mParticles;
        // Particles made outside an update still wait in mPending. Counting both lets a test check
        // what Die made without running an update.
        for (const auto& pending : manager.mPending)
            all.push_back(pending);
        return all;
    }
    int CountOn(int layer) { return static_cast<int>(Layer(layer).size()); }
    std::vector<TestExplosion*> Explosions()
    {
        std::vector<TestExplosion*> found;
        // Keeps only the test explosions, which record how they were made, their timer and their
        // sound kind.
        for (Particle* particle : Layer(kExplosionLayer)) {
            if (auto* explosion = dynamic_cast<TestExplosion*>(particle))
                found.push_back(explosion);
        }
        return found;
    }
    int CountEmitters()
    {
        int count = 0;
        // Counts the emitters among the debris layer's particles; the plain debris specks are not
        // counted.
        for (Particle* particle : Layer(kDebrisLayer))
            count += dynamic_cast<AppLib::SmokeEmitter*>(particle) != nullptr;
        return count;
    }
    void ClearLayers()
    {
        // Empties the layers between loop rounds, so each count covers one death only.
        for (int layer : { kExplosionLayer, kDebrisLayer, kSmokeLayer })
            board.mParticleLayers[layer].Clear();
    }

    // Keeps the test's explosion classes in place for the fixture's life. ScopedObjectClass takes
    // them out again for a while.
    ScopedTestExplosions explosions;
};

TEST_F(DeathTest, EachLevelOfExplosionGoesOffATenthOfASecondAfterTheOneBefore)
{
    // Level 3 gives three explosions whose stage timers are 0.01, 0.11 and 0.21. Only the first
    // one uses sound kind 2, and only when the small death sound is set.
    for (const bool smallSound : { false, true }) {
        SCOPED_TRACE(smallSound ? "small death sound" : "full death sound");
        ProbeObject* wreck = AddWreck();
        wreck->mExplosionLevel = 3;
        wreck->mDeathExplosionLevel = 2;
        wreck->mSmallDeathSound = smallSound;
        wreck->mExplosionVolume = 0.6f;
        wreck->Die(nullptr);

        const std::vector<TestExplosion*> made = Explosions();
        ASSERT_EQ(made.size(), 3u);
        for (size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(made[i]->madeAs, "DaddyExplosion");
            EXPECT_FLOAT_EQ(made[i]->mStageTimer, static_cast<float>(i) * 0.1f + 0.01f);
            EXPECT_FLOAT_EQ(made[i]->mExplosionVolume, 0.6f);
            EXPECT_EQ(made[i]->GetZOrder(), 37);
            EXPECT_EQ(made[i]->mSoundKind, i == 0 && smallSound ? 2 : 1);
        }
        EXPECT_EQ(made[0]->GetPos().x, 400.0f) << "the first explosion at the object's centre";
        EXPECT_EQ(made[0]->GetPos().y, 300.0f);
        ClearLayers();
    }
}

TEST_F(DeathTest, WithoutExplosionsDeathStillScattersDebrisAndSmoke)
{
    // Debris and smoke counts are random, so twenty deaths check the ranges: 10 to 24 specks and 5
    // to 14 puffs.
    for (int death = 0; death < 20; ++death) {
        ProbeObject* wreck = AddWreck();
        wreck->mExplosionLevel = 0;
        wreck->Die(nullptr);
        EXPECT_EQ(CountOn(kExplosionLayer), 0);
        EXPECT_GE(CountOn(kDebrisLayer), 10);
        EXPECT_LE(CountOn(kDebrisLayer), 24);
        EXPECT_GE(CountOn(kSmokeLayer), 5);
        EXPECT_LE(CountOn(kSmokeLayer), 14);
        for (Particle* speck : Layer(kDebrisLayer)) {
            EXPECT_EQ(speck->mColor.r, 16);
            EXPECT_LT(speck->mAlphaRate, 0.0f);
            // Specks start within 1024 / 50, about 20.5, of the centre's x.
            EXPECT_LT(std::abs(speck->GetPos().x - 400.0f), 1024.0f / 50.0f + 0.01f);
        }
        ClearLayers();
    }
}

TEST_F(DeathTest, DeathAndExplosionsOffTheBoardOrWithoutParticlesMakeNothing)
{
    // An object that is not on the board: Die makes nothing, and Explode returns null.
    ProbeObject loose;
    loose.SetAnimByName("test/wreck");
    loose.Load();
    loose.Die(nullptr);
    EXPECT_EQ(loose.Explode(1.0f, 0.0f, 1), nullptr);

    ProbeObject* wreck = AddWreck();
    // With particles off, nothing is made anywhere. That includes the smoke trails, which keep
    // their count of 3.
    board.mParticlesOn = false;
    EXPECT_EQ(wreck->Explode(1.0f, 0.0f, 1), nullptr) << "the board would have deleted it";
    // A wreck's trail reads its puff after handing it over.
    wreck->mHitPoints = 0;
    wreck->mSmokeTrails = 3;
    wreck->EmitSmoke(3, nullptr);
    EXPECT_EQ(wreck->mSmokeTrails, 3);
    board.mParticlesOn = true;
    // Checks every layer, not only the three death layers.
    for (int layer = 0; layer < AppLib::BaseGame::kLayerCount; ++layer)
        EXPECT_EQ(CountOn(layer), 0) << layer;
}

TEST_F(DeathTest, AnObjectWithoutParticleSequencesMakesNoSmoke)
{
    // No anim means no particle sequences. Die then scatters debris but no smoke, and EmitSmoke
    // does nothing.
    auto* plain = new ProbeObject();
    board.AddObject(plain, true);
    plain->Die(nullptr);
    EXPECT_EQ(CountOn(kSmokeLayer), 0);
    EXPECT_GE(CountOn(kDebrisLayer), 10);
    plain->EmitSmoke(5, nullptr);
    EXPECT_EQ(CountOn(kSmokeLayer), 0);
}

TEST_F(DeathTest, MissingExplosionClassesLeaveDeathWithoutExplosions)
{
    ProbeObject* wreck = AddWreck();
    {
        // The test's explosion classes leave the factory for a while.
        ScopedObjectClass none("BasicExplosion", nullptr);
        wreck->mExplosionLevel = 2;
        wreck->Die(nullptr);
    }
    EXPECT_EQ(CountOn(kExplosionLayer), 0);
    EXPECT_GE(CountOn(kDebrisLayer), 10);
    // World messages stay empty, so a missing explosion class is skipped without a report.
    EXPECT_TRUE(world.Messages().empty()) << "an effect that cannot be made is not reported";
}

TEST_F(DeathTest, AQueuedChainGoesOffNextTickThenEveryThirtyFiveToFortyHundredths)
{
    ProbeObject* wreck = AddWreck();
    // One level with no delay, and a negative count, both queue nothing. Three explosions queued
    // at once then go off one at a time.
    wreck->QueueExplosions(1, 0);
    wreck->QueueExplosions(0, -2);
    EXPECT_TRUE(wreck->mPendingExplosions.empty());
    wreck->QueueExplosions(0, 3);

    std::vector<int> explodedAt;
    // Up to 100 ticks, stopping at the third explosion. The first must come on tick 1, then gaps
    // of 35 to 40 ticks.
    for (int tick = 1; tick <= 100 && explodedAt.size() < 3; ++tick) {
        world.Update();
        const std::vector<TestExplosion*> made = Explosions();
        if (!made.empty()) {
            explodedAt.push_back(tick);
            EXPECT_EQ(made.size(), 1u);
            EXPECT_EQ(made.back()->madeAs, "BabyExplosion");
        }
        // Clears after each tick, so a non-empty result means an explosion from that very tick.
        board.mParticleLayers[kExplosionLayer].Clear();
    }
    ASSERT_EQ(explodedAt.size(), 3u);
    EXPECT_EQ(explodedAt[0], 1);
    for (size_t i = 1; i < explodedAt.size(); ++i) {
        EXPECT_GE(explodedAt[i] - explodedAt[i - 1], 35);
        EXPECT_LE(explodedAt[i] - explodedAt[i - 1], 40);
    }
}

TEST_F(DeathTest, SmokeTrailsOnlyForWrecksOrWhenForced)
{
    // Emitters are made only for a wreck (hit points 0) or when forced. Their number is the
    // smaller of the trails left and the puffs: 1 trail with 4 puffs gives 1 emitter. Each emitter
    // uses up one trail.
    const struct {
        const char* name;
        int hitPoints;
        bool forced;
        int trails;
        int emitters;
    } cases[] = {
        { "alive", 10, false, 2, 0 },
        { "wrecked", 0, false, 2, 2 },
        { "forced while alive", 10, true, 2, 2 },
        { "no trails left", -1, false, 0, 0 },
        { "fewer trails than puffs", 0, false, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject* wreck = AddWreck();
        wreck->mHitPoints = c.hitPoints;
        wreck->mForceSmokeTrails = c.forced;
        wreck->mSmokeTrails = c.trails;
        wreck->EmitSmoke(4, nullptr);
        // The four puffs are made in every row, emitters or not.
        EXPECT_EQ(CountOn(kSmokeLayer), 4);
        EXPECT_EQ(CountEmitters(), c.emitters);
        EXPECT_EQ(wreck->mSmokeTrails, c.trails - c.emitters);
        ClearLayers();
    }
}

TEST_F(DeathTest, SmokeRisesInAFanForTheFirstHalfAndStartsWhereAsked)
{
    ProbeObject* wreck = AddWreck();
    // Every puff starts at the given point, not at the object's centre.
    const Vec2 at { 123, 45 };
    wreck->EmitSmoke(6, &at);
    ASSERT_EQ(CountOn(kSmokeLayer), 6);
    for (int i = 0; i < 6; ++i) {
        Particle* puff = Layer(kSmokeLayer)[static_cast<size_t>(i)];
        EXPECT_EQ(puff->GetPos().x, 123.0f);
        EXPECT_EQ(puff->GetPos().y, 45.0f);
        EXPECT_EQ(puff->GetLifetime(), 0.0f);
        ASSERT_NE(puff->GetAnim(), nullptr);
        EXPECT_EQ(puff->GetAnim()->mSpeed, 0.0f) << "it keeps one frame";
        EXPECT_NE(puff->GetAnim()->GetFrame(), 0) << "a particle sequence's frame";
        EXPECT_FALSE(puff->IsDead()) << "the end of the frame it shows does not end it";
        // With six puffs, the first three rise.
        if (i < 3) {
            EXPECT_LT(puff->mVelocity.y, 0.0f) << "puff " << i << " rises";
        }
    }
}

TEST_F(DeathTest, ExplosionSoundsShareOneLimitOfOneEvery200Milliseconds)
{
    float minPitch = -2.0f;
    float maxPitch = 3.0f;
    world.Parms().GetFloatParm("Game", "Explosion min pitch", &minPitch);
    world.Parms().GetFloatParm("Game", "Explosion max pitch", &maxPitch);
    ProbeObject first;
    ProbeObject second;
    // The last-sound time is static, shared by every object, so it is reset before the clock is
    // set.
    GameObject::sLastExplosionSoundTime = 0;
    uint32_t& now = world.fakes.clock.now;
    now = 100000;

    first.PlayExplosionSound(true);
    // 150 ms later the second object is refused, because the limit counts any object's sound. At
    // 250 ms it plays, and the shared time becomes 100250.
    now += 150;
    second.PlayExplosionSound(false);
    EXPECT_TRUE(second.sounds.empty()) << "150 ms after another object's";
    now += 100;
    second.PlayExplosionSound(false);

    ASSERT_EQ(first.sounds.size(), 1u);
    EXPECT_EQ(first.sounds[0].name, "SOUND_EXPLOSION_SMALL");
    ASSERT_EQ(second.sounds.size(), 1u) << "250 ms after the first";
    EXPECT_TRUE(second.sounds[0].name == "SOUND_EXPLOSION" || second.sounds[0].name == "SOUND_EXPLOSION2")
        << second.sounds[0].name;
    for (const PlayedSound& sound : { first.sounds[0], second.sounds[0] }) {
        EXPECT_GE(sound.pitch, -2.0f);
        EXPECT_LE(sound.pitch, 3.0f);
    }
    EXPECT_EQ(GameObject::sLastExplosionSoundTime, 100250u);
}

TEST_F(DeathTest, TheNuclearBlastGoesBehindTheObjectAndEndsItNextUpdate)
{
    ProbeObject* wreck = AddWreck();
    // Angle 0 puts "behind" along negative x: 400 - 40 * 0.5 = 380.
    wreck->SetAngle(0);
    wreck->mExplosionScale = 0.8f;
    wreck->SpawnNuclearExplosion();
    // The object is set to end after one world step.
    EXPECT_FLOAT_EQ(wreck->GetKillDelay(), world.Step());
    GameObject* blast = board.mObjects.back();
    ASSERT_EQ(blast->mName, "NuclearExplosion");
    EXPECT_EQ(blast->GetZOrder(), 34);
    EXPECT_FLOAT_EQ(blast->GetPos().x, 400.0f - 40.0f * 0.5f) << "half the radius behind";
    EXPECT_FLOAT_EQ(blast->GetPos().y, 300.0f);
    EXPECT_FLOAT_EQ(blast->GetScale().x, 0.8f);
    // Shake for 0.25, at magnitude 768 * 0.005 = 3.84.
    EXPECT_FLOAT_EQ(board.mShakeTime, 0.25f);
    EXPECT_FLOAT_EQ(board.mShakeMagnitude, 768.0f * 0.005f);

    bool deadAfterItsUpdate = false;
    // Reads IsDead from inside the object's own next update, which shows the kill delay has run
    // out by then.
    wreck->onUpdate = [&](ProbeObject& object) { deadAfterItsUpdate = object.IsDead(); };
    world.Update();
    EXPECT_TRUE(deadAfterItsUpdate);
}

TEST_F(DeathTest, WithoutANuclearBlastClassTheObjectStillEnds)
{
    ProbeObject* wreck = AddWreck();
    // Object count before the call, so the test can show that no blast is added when its class is
    // missing.
    const size_t objects = board.mObjects.size();
    {
        ScopedObjectClass none("NuclearExplosion", nullptr);
        wreck->SpawnNuclearExplosion();
    }
    EXPECT_EQ(board.mObjects.size(), objects);
    EXPECT_FLOAT_EQ(wreck->GetKillDelay(), world.Step());
}

} // namespace
