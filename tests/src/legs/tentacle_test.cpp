// The tentacle: its anim, its strikes on every contact of a step, and the
// anim's race after a hit that hurts.

#include "src/legs/tentacle.h"

#include "limb_fixture.h"
#include "src/contact.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Tentacle;

// Fixture for tentacle tests: it places tentacles and enemies on the fixture's board and can
// strike an enemy directly, without a collision pass.
class TentacleTest : public LimbKindTest {
protected:
    // A tentacle 150 to the right of its head, at (650, 300).
    Tentacle* AddTentacle() { return AddLimb<Tentacle>("Tentacle", { 150, 0 }); }

    // An enemy of the hit points on the board at the point, touching what
    // lies within 20 of it.
    TestEnemy* AddEnemy(int hitPoints, Vec2 at = { 655, 300 })
    {
        // The enemy is given radius 20. At the default point (655, 300) it is only 5 from the
        // tentacle at (650, 300), so the two are in contact.
        auto* enemy = new TestEnemy();
        enemy->SetHitPoints(hitPoints);
        enemy->SetRadius(20);
        enemy->SetPos(at);
        board.AddObject(enemy, true);
        return enemy;
    }

    // The tentacle strikes the enemy as a contact of the collision pass
    // would have it.
    static void Strike(Tentacle* tentacle, GameObject* enemy)
    {
        // The contact point is taken from the enemy's position, so DoDamage sees the same contact
        // the board would pass it. This lets a test strike without running world.Update.
        AppLib::Contact contact;
        contact.other = enemy;
        contact.x = enemy->GetPos().x;
        contact.y = enemy->GetPos().y;
        tentacle->DoDamage(contact);
    }
};

// Checks the tentacle's defaults and that its idle anim loops, whether or not attacking is
// enabled.
TEST_F(TentacleTest, ATentacleLoopsIdleAtItsOwnPaceAndStrikesEveryContact)
{
    Tentacle* tentacle = AddTentacle();
    ASSERT_NE(tentacle, nullptr);
    EXPECT_EQ(tentacle->mClassName, "tentacle");
    EXPECT_EQ(tentacle->GetDamage(), 10);
    EXPECT_TRUE(tentacle->mFlags & GameObject::FLAG_ALL_CONTACTS);
    EXPECT_TRUE(tentacle->mFlags & GameObject::FLAG_LIMB);
    EXPECT_EQ(tentacle->mAttackLabel, "idle");
    EXPECT_TRUE(tentacle->mShotClassName.empty());
    EXPECT_EQ(tentacle->mDisplayValue, 0);
    EXPECT_FLOAT_EQ(tentacle->GetStampOffset().x, 25.0f);
    EXPECT_FLOAT_EQ(tentacle->GetStampOffset().y, 0.0f);
    AnimLib::Anim* anim = tentacle->GetAnim();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetCurrentLabel(), "idle");
    EXPECT_TRUE(anim->IsLooping());
    // Only a range is checked, so the test holds for any idle pace the tentacle picks between 0.5
    // and 1.15.
    EXPECT_GE(anim->mSpeed, 0.5f);
    EXPECT_LE(anim->mSpeed, 1.15f);

    // Enabling attack and refreshing the anim must not switch away from "idle". The tentacle has
    // no attack label of its own.
    tentacle->SetAttackEnabled(true);
    tentacle->RefreshAnim();
    EXPECT_EQ(anim->GetCurrentLabel(), "idle") << "idle whether it may attack or not";
}

TEST_F(TentacleTest, TheAttackRateNeverChangesTheTentaclesFrameRate)
{
    // The parameter is set before the tentacle is made so that the tentacle reads 0.5 when it is
    // created.
    world.SetParm("tentacle", "Attack Rate", "0.5");
    Tentacle* tentacle = AddTentacle();
    EXPECT_FLOAT_EQ(tentacle->mAttackRate, 0.5f);
    AnimLib::Anim* anim = tentacle->GetAnim();
    // The frame rate is recorded before the three calls that could retune it. It must come out
    // unchanged, even though the attack rate is 0.5.
    const float own = anim->mFrameRate;
    tentacle->SyncAttackAnimRate();
    tentacle->RefreshAnim();
    tentacle->AnimDone(anim);
    EXPECT_EQ(anim->mFrameRate, own);
}

TEST_F(TentacleTest, AHitThatHurtsRacesTheAnimForHalfASecondThenSlowsDownInSixUpdates)
{
    Tentacle* tentacle = AddTentacle();
    TestEnemy* enemy = AddEnemy(100);
    Strike(tentacle, enemy);
    ASSERT_EQ(enemy->GetHitPoints(), 90);
    // A strike that takes 10 hit points (100 down to 90) sets the anim speed boost to 2.5 and
    // holds it for 0.5.
    EXPECT_FLOAT_EQ(tentacle->mAnimBoost, 2.5f);
    EXPECT_FLOAT_EQ(tentacle->mAnimBoostHold, 0.5f);
    std::vector<float> speeds;
    // Records the anim speed after each of 60 updates so the hold and the decay can be checked
    // update by update.
    for (int update = 1; update <= 60; ++update) {
        tentacle->Update();
        speeds.push_back(tentacle->GetAnim()->mSpeed);
    }
    // Updates 1 through 51 hold the boost exactly, so exact equality is used here rather than a
    // float tolerance.
    for (int update = 1; update <= 51; ++update)
        EXPECT_EQ(speeds[update - 1], 2.5f) << update;
    // From update 52 the speed drops by 0.25 on each update. Six steps take it from 2.5 to 2.5 − 6
    // × 0.25 = 1.0.
    const float decay[] = { 2.25f, 2.0f, 1.75f, 1.5f, 1.25f, 1.0f };
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(speeds[static_cast<size_t>(52 + i - 1)], decay[i]) << 52 + i;
    // speeds[59] is update 60, three updates after the decay finished at update 57.
    EXPECT_EQ(speeds[59], 1.0f) << "and stays there";
    EXPECT_EQ(tentacle->mAnimBoost, 1.0f);
}

TEST_F(TentacleTest, OnlyAHitThatLowersHitPointsBoosts)
{
    // A strike that kills (5 hit points against 10 damage) still boosts. An invulnerable enemy
    // loses nothing, so it does not boost.
    const struct {
        const char* name;
        int hitPoints;
        bool invulnerable;
        bool boost;
    } cases[] = {
        { "hurt", 100, false, true },
        { "killed", 5, false, true },
        { "unchanged", 100, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tentacle* tentacle = AddTentacle();
        // The calm speed is taken before the strike, so an unboosted case is compared against this
        // tentacle's own idle pace.
        const float calm = tentacle->GetAnim()->mSpeed;
        TestEnemy* enemy = AddEnemy(c.hitPoints);
        enemy->mInvulnerable = c.invulnerable;
        Strike(tentacle, enemy);
        EXPECT_EQ(tentacle->mAnimBoost, c.boost ? 2.5f : 1.0f);
        tentacle->Update();
        EXPECT_EQ(tentacle->GetAnim()->mSpeed, c.boost ? 2.5f : calm);
    }
}

TEST_F(TentacleTest, TwoEnemiesTouchedInOneStepBothLoseHitPoints)
{
    // Both enemies are within 20 of the tentacle: the first is 5 away and the second about 7.1
    // away. One world.Update must strike each of them, taking 50 down to 40.
    Tentacle* tentacle = AddTentacle();
    TestEnemy* first = AddEnemy(50, { 655, 300 });
    TestEnemy* second = AddEnemy(50, { 645, 305 });
    world.Update();
    EXPECT_EQ(first->GetHitPoints(), 40);
    EXPECT_EQ(second->GetHitPoints(), 40);
    EXPECT_EQ(tentacle->mAnimBoost, 2.5f);
}

TEST_F(TentacleTest, ATentacleWithoutItsAnimLoadsStrikesAndRacesNothing)
{
    // With its anim resource forgotten the tentacle still loads and still deals 10 damage. Its
    // boost counts down to 1.0 even though there is no anim to speed up.
    ForgetAnim("images/krel/legs/tentacle_regular.m5k");
    Tentacle* tentacle = AddTentacle();
    ASSERT_NE(tentacle, nullptr);
    EXPECT_EQ(tentacle->GetAnim(), nullptr);
    TestEnemy* enemy = AddEnemy(100);
    Strike(tentacle, enemy);
    EXPECT_EQ(enemy->GetHitPoints(), 90);
    for (int update = 0; update < 60; ++update)
        tentacle->Update();
    EXPECT_EQ(tentacle->mAnimBoost, 1.0f) << "the boost runs its course unseen";
}

} // namespace
