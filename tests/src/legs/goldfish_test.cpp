// The goldfish limb: its coin cycle during and after a spawning wave, in
// the air and on the ground, and the coins it spits.

#include "src/legs/goldfish.h"

#include "limb_fixture.h"
#include "src/coin.h"
#include "src/games/basegame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Coin;
using AppLib::GoldfishLeg;

// Used as the limb angle of pi that turns the tip to the left of the head in the coin-side test.
constexpr float kPi = static_cast<float>(M_PI);

class GoldfishTest : public LimbKindTest {
protected:
    // A goldfish 150 to the right of its head (or the offset given), its
    // tip 100 further along its angle, and the next coin due after the
    // seconds.
    GoldfishLeg* AddGoldfish(float firstCoin, Vec2 offset = { 150, 0 })
    {
        // A null limb is passed back unchanged, with no timer set.
        GoldfishLeg* limb = AddLimb<GoldfishLeg>("GoldfishLeg", offset);
        if (limb)
            limb->mAutoFireTimer = firstCoin;
        return limb;
    }

    // The board's coins, joined or waiting.
    std::vector<Coin*> Coins()
    {
        std::vector<Coin*> coins;
        const AppLib::ParticleManager& layer = board.mPickupLayer;
        // Both lists are scanned, so a coin still pending counts as well as one already in the
        // layer.
        for (const auto* list : { &layer.mParticles, &layer.mPending }) {
            for (AppLib::Particle* particle : *list) {
                if (Coin* coin = particle->AsCoin())
                    coins.push_back(coin);
            }
        }
        return coins;
    }

    // Updates until the goldfish has a coin due or is firing, at most the
    // count; the updates run.
    int UpdatesUntilItActs(GoldfishLeg& limb, int count)
    {
        // Counting from 1 makes the result the update on which the limb acted; count + 1 means it
        // never acted within the limit.
        for (int update = 1; update <= count; ++update) {
            world.Update();
            // A coin on the board also counts, so a grounded goldfish that spits without firing is
            // caught too.
            if (limb.mFiring || limb.mReadyToFire || !Coins().empty())
                return update;
        }
        return count + 1;
    }
};

TEST_F(GoldfishTest, AGoldfishIsMadeByNameWithItsDefaults)
{
    GoldfishLeg* limb = AddLimb<GoldfishLeg>("GoldfishLeg");
    ASSERT_NE(limb, nullptr);
    EXPECT_EQ(limb->GetAnim()->GetName(), "images/krel/legs/goldfish.m5k");
    EXPECT_EQ(limb->mShotClassName, "CoinBubble");
    EXPECT_FLOAT_EQ(limb->mAttackRate, 25.0f / 3.0f);
    EXPECT_GE(limb->mAutoFireTimer, 5.0f / 3.0f);
    EXPECT_LE(limb->mAutoFireTimer, 25.0f / 3.0f);
    EXPECT_EQ(limb->GetDamage(), 0);
    EXPECT_FLOAT_EQ(limb->mRollScaleHead, 0.75f);
    EXPECT_TRUE(limb->mAttackLabel.empty());
    EXPECT_FLOAT_EQ(limb->mWaveTimer, 10.0f);
    EXPECT_FALSE(limb->GetAnim()->IsLooping()) << "its labels play once";
}

TEST_F(GoldfishTest, InTheAirTheCoinComesOnTheFireEventAndTheTimersStandWhileFirePlays)
{
    GoldfishLeg* limb = AddGoldfish(0.5f);
    // Ten seconds take about 1000 updates below, so a step is about 0.01 s; the 0.5 s timer runs
    // out over 50 updates and the limb shows ready on the 51st.
    EXPECT_EQ(UpdatesUntilItActs(*limb, 100), 51) << "due after 0.5 s of a spawning wave";
    EXPECT_TRUE(limb->mReadyToFire);
    // The update after readiness turns it into firing and plays "fire" once.
    world.Update();
    EXPECT_TRUE(limb->mFiring);
    EXPECT_FALSE(limb->mReadyToFire);
    EXPECT_EQ(limb->GetAnim()->GetCurrentLabel(), "fire");
    EXPECT_FALSE(limb->GetAnim()->IsLooping());
    // No coin yet: the coin waits for the anim's event.
    EXPECT_TRUE(Coins().empty());

    // The anim's event spits the coin; the timers stand until "fire" ends.
    limb->AnimEvent(limb->GetAnim(), "fire");
    ASSERT_EQ(Coins().size(), 1u);
    const float next = limb->mAutoFireTimer;
    // The next timer lies within 15% of the attack rate: 25/3 is about 8.33 s, giving about 7.08
    // to 9.58 s, with 1e-4 for float rounding.
    EXPECT_GE(next, 25.0f / 3.0f * 0.85f - 1e-4f);
    EXPECT_LE(next, 25.0f / 3.0f * 1.15f + 1e-4f);
    // A lowered wave timer shows it refilled to 10 while the board still spawns, even mid-fire;
    // looping keeps "fire" from ending by itself during the three updates.
    limb->mWaveTimer = 5.0f;
    limb->GetAnim()->SetLoop(true);
    world.Update(3);
    EXPECT_FLOAT_EQ(limb->mAutoFireTimer, next);
    EXPECT_FLOAT_EQ(limb->mWaveTimer, 10.0f) << "the wave still spawns";

    // Ending the anim by hand clears firing and returns to a non-looping idle.
    limb->AnimDone(limb->GetAnim());
    EXPECT_FALSE(limb->mFiring);
    EXPECT_EQ(limb->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_FALSE(limb->GetAnim()->IsLooping());
    world.Update();
    // Once "fire" has ended, the coin timer counts down again, by exactly one step.
    EXPECT_FLOAT_EQ(limb->mAutoFireTimer, next - world.Step());
}

TEST_F(GoldfishTest, OnTheGroundTheCoinComesAtOnceWithoutFire)
{
    GoldfishLeg* limb = AddGoldfish(0.5f);
    limb->mGrounded = true;
    // Being grounded does not change when the coin comes due.
    EXPECT_EQ(UpdatesUntilItActs(*limb, 100), 51);
    // On the ground, the update after readiness spits the coin directly, with no fire label.
    world.Update();
    EXPECT_EQ(Coins().size(), 1u);
    EXPECT_FALSE(limb->mFiring);
    EXPECT_FALSE(limb->mReadyToFire);
    EXPECT_NE(limb->GetAnim()->GetCurrentLabel(), "fire");
}

TEST_F(GoldfishTest, OnceSpawningStopsTheGoldfishWorksTenSecondsMoreThenItsTimerStands)
{
    // A 100 s timer keeps any coin from coming due during the test.
    GoldfishLeg* limb = AddGoldfish(100.0f);
    world.Update();
    board.mStopSpawning = true;
    int updates = 0;
    // The 2000 bound stops the loop if the wave timer never runs out.
    while (limb->mWaveTimer > 0 && updates < 2000) {
        world.Update();
        ++updates;
    }
    EXPECT_NEAR(updates, 1000, 1);
    const float stood = limb->mAutoFireTimer;
    // The coin timer ran down with the wave: 100 minus one step before spawning stopped, minus
    // about 10 s, gives about 90 minus a step.
    EXPECT_NEAR(stood, 90.0f - world.Step(), 0.02f);
    world.Update(500);
    // Exact equality: after the wave ends, not even rounding moves the timer.
    EXPECT_EQ(limb->mAutoFireTimer, stood);
    EXPECT_TRUE(Coins().empty());

    // A new wave wakes it.
    board.mStopSpawning = false;
    world.Update();
    EXPECT_LT(limb->mAutoFireTimer, stood);
}

TEST_F(GoldfishTest, TheCoinLeavesTheTipDriftingAwayFromTheHeadWithItsSound)
{
    const struct {
        const char* name;
        float offsetX;
        float limbAngle;
        float tipX;
        bool driftsRight;
    } sides[] = { { "tip right of the head", 150.0f, 0.0f, 750.0f, true },
        { "tip left of the head", -150.0f, kPi, 250.0f, false } };
    for (const auto& side : sides) {
        SCOPED_TRACE(side.name);
        // Coins from the previous side are dropped so that each side counts only its own.
        board.mPickupLayer.Clear();
        GoldfishLeg* limb = AddGoldfish(100.0f, { side.offsetX, 0 });
        limb->SetAngle(side.limbAngle);
        // Moving the camera gives a positive view origin, so view coordinates differ from world
        // ones.
        board.mCameraPos.x = 1200.0f;
        const Vec2 view = board.GetViewOrigin();
        ASSERT_GT(view.x, 0.0f);
        // Points sounds are counted before firing, so exactly one new one can be checked.
        const size_t sounds = SoundsOf({ "SOUND_POINTS" }).size();

        // Fire returns no shot; the coin goes straight to the pickup layer.
        EXPECT_EQ(limb->Fire(), nullptr);

        const std::vector<Coin*> coins = Coins();
        ASSERT_EQ(coins.size(), 1u);
        // The coin is placed in view coordinates: the tip's x minus the view origin.
        EXPECT_NEAR(coins[0]->GetPos().x, side.tipX - view.x, 1e-3f);
        EXPECT_NEAR(coins[0]->GetPos().y, 300.0f, 1e-3f);
        EXPECT_EQ(coins[0]->mVelocity.x > 0, side.driftsRight);
        const std::vector<SoundCall> points = SoundsOf({ "SOUND_POINTS" });
        ASSERT_EQ(points.size(), sounds + 1);
        // The sound's pitch varies within plus or minus 3.
        EXPECT_GE(points.back().pitch, -3.0f);
        EXPECT_LE(points.back().pitch, 3.0f);
        head->SetDead(true);
        world.Update();
    }
}

TEST_F(GoldfishTest, AboutOneCoinInFiveIsGold)
{
    GoldfishLeg* limb = AddGoldfish(100.0f);
    constexpr int kCoins = 1000;
    // Fire is called directly, so the 100 s timer plays no part.
    for (int i = 0; i < kCoins; ++i)
        limb->Fire();
    int gold = 0;
    int silver = 0;
    for (Coin* coin : Coins()) {
        gold += coin->mKind == AppLib::COIN_GOLD;
        silver += coin->mKind == AppLib::COIN_SILVER;
    }
    EXPECT_EQ(gold + silver, kCoins);
    // A fifth of 1000 is 200; the allowed 40 means 160 to 240 gold coins.
    EXPECT_NEAR(gold, kCoins / 5, 40);
}

} // namespace
