// The splash of a burst egg: one hit for each enemy in it, its short
// collidable time, the silent blasts and the debris it throws, its end with
// its anim, and the objects it remembers by id.

#include "src/legs/eggsplosion.h"

#include "limb_fixture.h"
#include "src/enemy.h"
#include "src/explosions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BasicExplosion;
using AppLib::Enemy;
using AppLib::Eggsplosion;
using AppLib::GameObject;

constexpr int kSplashDepth = 34;

class EggsplosionTest : public LimbKindTest {
protected:
    // A splash of 20 damage at the point, heading 0.3, made by name and on
    // the board at once, as a burst egg adds it.
    Eggsplosion* Splash(Vec2 at = { 400, 300 })
    {
        GameObject* made = AppLib::GetObjectFactory().CreateObjectByName("eggsplosion", true, false);
        auto* splash = dynamic_cast<Eggsplosion*>(made);
        splash->SetDamage(20);
        splash->SetPos(at);
        splash->SetAngle(0.3f);
        splash->SetZOrder(kSplashDepth);
        board.AddObject(splash, true);
        return splash;
    }

    Enemy* AddEnemy(Vec2 at, int hitPoints = 100)
    {
        auto* enemy = new Enemy();
        enemy->SetHitPoints(hitPoints);
        enemy->SetRadius(20);
        enemy->SetPos(at);
        board.AddObject(enemy, true);
        return enemy;
    }

    std::vector<BasicExplosion*> Blasts()
    {
        std::vector<BasicExplosion*> blasts;
        for (GameObject* object : board.mObjects) {
            if (auto* blast = dynamic_cast<BasicExplosion*>(object))
                blasts.push_back(blast);
        }
        return blasts;
    }
};

TEST_F(EggsplosionTest, AnEnemyInsideForTenUpdatesTakesTheDamageOnceAndTheSplashStopsColliding)
{
    Enemy* enemy = AddEnemy({ 410, 300 });
    Eggsplosion* splash = Splash();
    EXPECT_EQ(splash->mFlags & 0xFFFFu, 0x6u);
    EXPECT_EQ(splash->mCollideFlags, 0x1u);
    EXPECT_FLOAT_EQ(splash->GetRadius(), 62.5f);

    int collidableUntil = 0;
    for (int update = 1; update <= 12; ++update) {
        world.Update();
        if (splash->CanCollide(false))
            collidableUntil = update;
    }
    EXPECT_EQ(enemy->GetHitPoints(), 80) << "hit once by the splash's 20";
    EXPECT_EQ(collidableUntil, 10) << "not collidable from update 11";
    ASSERT_EQ(splash->mHitObjects.size(), 1u);
    EXPECT_EQ(splash->mHitObjects[0], enemy->mId);
}

TEST_F(EggsplosionTest, JoiningTheBoardThrowsFiveSilentBlastsAndFiveToNineDebris)
{
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const size_t debrisBefore = Layer(kSplashDepth + 1).size();
        const size_t blastsBefore = Blasts().size();
        Eggsplosion* splash = Splash();
        const std::vector<BasicExplosion*> blasts = Blasts();
        ASSERT_EQ(blasts.size(), blastsBefore + 5);
        for (size_t i = blastsBefore; i < blasts.size(); ++i) {
            BasicExplosion* blast = blasts[i];
            EXPECT_EQ(blast->mSoundKind, 0);
            EXPECT_EQ(blast->GetZOrder(), kSplashDepth - 1);
            const float distance
                = std::hypot(blast->GetPos().x - splash->GetPos().x, blast->GetPos().y - splash->GetPos().y);
            EXPECT_GE(distance, 20.0f - 1e-3f);
            EXPECT_LE(distance, 32.5f + 1e-3f);
            EXPECT_GE(blast->GetScale().x, 0.5f);
            EXPECT_LE(blast->GetScale().x, 0.7f);
        }
        const size_t debris = Layer(kSplashDepth + 1).size() - debrisBefore;
        EXPECT_GE(debris, 5u);
        EXPECT_LE(debris, 9u);
    }
}

TEST_F(EggsplosionTest, ASplashWithoutDebrisSequencesThrowsNoDebris)
{
    world.AddAnim("images/krel/legs/eggsplosion.m5k", EggsplosionTemplate(false));
    Splash();
    EXPECT_EQ(Blasts().size(), 5u);
    EXPECT_TRUE(Layer(kSplashDepth + 1).empty());
}

TEST_F(EggsplosionTest, ASplashEndsWhenItsAnimHasPlayedOnce)
{
    Eggsplosion* played = Splash();
    int deadOn = 0;
    for (int update = 1; update <= 100 && deadOn == 0; ++update) {
        world.Update();
        if (played->IsDead() || played->mBoard == nullptr)
            deadOn = update;
    }
    EXPECT_GE(deadOn, 30) << "its anim plays 0.3 s";
    EXPECT_LE(deadOn, 32);
}

// An anim without frames: dead in the first update, the blasts thrown all
// the same.
TEST_F(EggsplosionTest, ASplashWithAFramelessAnimEndsInItsFirstUpdate)
{
    world.AddAnim("images/krel/legs/eggsplosion.m5k", MakeBakedTemplate({}));
    Eggsplosion* frameless = Splash();
    EXPECT_EQ(Blasts().size(), 5u);
    frameless->Update();
    EXPECT_TRUE(frameless->IsDead());
}

// Its file missing: no debris, and dead in the first update.
TEST_F(EggsplosionTest, ASplashWithoutAnAnimEndsInItsFirstUpdate)
{
    ForgetAnim("images/krel/legs/eggsplosion.m5k");
    Eggsplosion* missing = Splash();
    ASSERT_EQ(missing->GetAnim(), nullptr);
    EXPECT_EQ(Blasts().size(), 5u);
    EXPECT_TRUE(Layer(kSplashDepth + 1).empty());
    missing->Update();
    EXPECT_TRUE(missing->IsDead());
}

// The splash remembers whom it hit by id: an enemy made after a hit one was
// deleted (perhaps in the same storage) is a new enemy and is hit.
TEST_F(EggsplosionTest, AnEnemyMadeAfterAHitOneWasDeletedIsStillHit)
{
    Eggsplosion* splash = Splash();
    Enemy* first = AddEnemy({ 400, 300 });
    const int firstId = first->mId;
    EXPECT_TRUE(splash->CanDamage(first, 0));
    world.Update();
    EXPECT_FALSE(splash->CanDamage(first, 0)) << "hit once";
    EXPECT_FALSE(splash->CanCollideWith(first, 0));

    board.RemoveObject(first);
    delete first;
    Enemy* next = AddEnemy({ 400, 300 });
    ASSERT_NE(next->mId, firstId);
    EXPECT_TRUE(splash->CanDamage(next, 0));
    world.Update();
    EXPECT_EQ(next->GetHitPoints(), 80);
}

} // namespace
