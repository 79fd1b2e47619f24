// The puffer buddy: its puff from blowing up to sleep, the enemies it hits
// once a puff (parents counted with their parts) and the medal it counts,
// its sleep's length, and its being unhurt while attached.

#include "src/legs/pufferbuddy.h"

#include "buddy_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Contact;
using AppLib::GameObject;
using AppLib::PlayerBuddy;
using AppLib::PufferBuddy;

// An enemy whose parent answers whether it takes the hits of its children.
class PartedEnemy : public TestEnemy {
public:
    // Returns the flag. In APartsHitCountsForItsParentUnlessTheParentTakesNoHitsForIt, true makes
    // a hit on a part also count for its parent and its siblings.
    bool SpareTest() override { return takesHitsForChildren; }
    bool takesHitsForChildren = true;
};

class PufferBuddyTest : public BuddyTest {
protected:
    // An enemy of the difficulty with 100 hit points on the board.
    PartedEnemy* AddEnemy(int difficulty = 1)
    {
        // The difficulty is kept because an enemy of difficulty 0 is hit without adding to the
        // medal stat.
        auto* enemy = new PartedEnemy();
        enemy->SetHitPoints(100);
        enemy->mDifficulty = difficulty;
        board.AddObject(enemy, true);
        return enemy;
    }

    // The puffer touches the object: the damage rule as the board's
    // contacts run it. True when it damaged it.
    static bool Touch(PufferBuddy& puffer, GameObject& other)
    {
        // The same order the board's contacts use: first the CanDamage check, then DoDamage with
        // the other object in the contact.
        if (!puffer.CanDamage(&other, 0))
            return false;
        Contact contact;
        contact.other = &other;
        puffer.DoDamage(contact);
        return true;
    }
};

TEST_F(PufferBuddyTest, IsMadeByItsClassNameAsAQuietUntouchableSwimmer)
{
    PufferBuddy* puffer = AttachedPuffer();
    ASSERT_NE(puffer, nullptr);
    EXPECT_EQ(puffer->GetInfoGroup(), "pufferbuddy");
    // The masked test only requires these bits to be set and allows other flag bits.
    EXPECT_EQ(puffer->mFlags & 0x8010002u, 0x8010002u);
    EXPECT_EQ(puffer->mCollideFlags, 0x1u);
    EXPECT_EQ(puffer->mDamageFlags, 0x1u);
    EXPECT_FALSE(puffer->mCollidable);
    EXPECT_EQ(puffer->GetZOrder(), 34);
    EXPECT_EQ(puffer->GetDamage(), 40);
    EXPECT_FLOAT_EQ(puffer->mAttackCooldown, 30.0f);
    EXPECT_EQ(Label(*puffer), "swimright");
    EXPECT_NE(puffer->mSleepMarkerAnim, nullptr);
    EXPECT_EQ(puffer->GetAnimSize(), std::make_pair(80, 80));
}

TEST_F(PufferBuddyTest, APuffBlowsUpStaysPuffedOneUpdateShrinksAndSleeps)
{
    PufferBuddy* puffer = AttachedPuffer();
    puffer->mSwimDir = PlayerBuddy::SWIM_LEFT;
    // Attack facing left starts the "blowup" anim, plays the puff sound once and mirrors the
    // sprite. It becomes collidable only later, in the attacking state.
    puffer->Attack();
    EXPECT_EQ(Label(*puffer), "blowup");
    EXPECT_EQ(world.PlayedCount(kPuffSound), 1);
    EXPECT_TRUE(puffer->mMirrorX) << "facing left";
    EXPECT_FALSE(puffer->mCollidable) << "not before the anim's \"attack\"";

    bool collidableWhileBlowing = false;
    std::vector<int> states;
    // Stops at the first recharging update, or after 40 updates.
    for (int i = 0; i < 40 && puffer->mState != PlayerBuddy::STATE_RECHARGING; ++i) {
        puffer->Update();
        states.push_back(puffer->mState);
        collidableWhileBlowing |= puffer->mState == PlayerBuddy::STATE_ATTACKING && puffer->mCollidable;
    }
    EXPECT_TRUE(collidableWhileBlowing);
    EXPECT_EQ(std::count(states.begin(), states.end(), PufferBuddy::STATE_PUFFED), 1) << "puffed one update";
    const std::vector<int> order = { PlayerBuddy::STATE_ATTACKING, PufferBuddy::STATE_PUFFED,
        PufferBuddy::STATE_SHRINKING, PlayerBuddy::STATE_RECHARGING };
    // Runs of equal states are collapsed, so the sequence must be attacking, puffed, shrinking,
    // recharging in that order and with no repeats.
    std::vector<int> seen;
    for (int state : states) {
        if (seen.empty() || seen.back() != state)
            seen.push_back(state);
    }
    EXPECT_EQ(seen, order);
    EXPECT_FALSE(puffer->mCollidable);
    EXPECT_FALSE(puffer->mMirrorX);
    EXPECT_EQ(Label(*puffer), "sleep_left");
    EXPECT_FLOAT_EQ(puffer->mSpeedScale, 0.1f);
}

TEST_F(PufferBuddyTest, APuffHitsEachEnemyOnceAndCountsTheMedal)
{
    world.Profile().SetBool("medalsunlocked", true);
    PufferBuddy* puffer = AttachedPuffer();
    // Each enemy drops from 100 to 60 on the first touch, and a second touch in the same puff is
    // refused. Three enemies bring the medal stat to 3.
    std::vector<PartedEnemy*> enemies = { AddEnemy(), AddEnemy(), AddEnemy() };
    for (PartedEnemy* enemy : enemies) {
        EXPECT_TRUE(Touch(*puffer, *enemy));
        EXPECT_EQ(enemy->GetHitPoints(), 60);
        EXPECT_FALSE(Touch(*puffer, *enemy)) << "once a puff";
    }
    EXPECT_EQ(world.Profile().GetMedalStat("medal_pufferhits"), 3);

    // An enemy of no difficulty is hit but leaves the medal alone.
    EXPECT_TRUE(Touch(*puffer, *AddEnemy(0)));
    // The difficulty-0 enemy adds a fourth hit id but no medal count.
    EXPECT_EQ(puffer->mHitIds.size(), 4u);
    EXPECT_EQ(world.Profile().GetMedalStat("medal_pufferhits"), 3);

    // Waking empties the list: the next puff hits them again.
    puffer->SetCooldown(0.01f);
    puffer->Update();
    EXPECT_TRUE(puffer->mHitIds.empty());
    EXPECT_TRUE(Touch(*puffer, *enemies[0]));
}

TEST_F(PufferBuddyTest, APartsHitCountsForItsParentUnlessTheParentTakesNoHitsForIt)
{
    PufferBuddy* puffer = AttachedPuffer();
    const struct {
        bool takesHitsForChildren;
        bool parentHitAfter;
        bool siblingHitAfter;
    } cases[] = {
        { true, false, false },
        { false, true, true },
    };
    for (const auto& c : cases) {
        // The hit list is cleared so each case starts with no recorded ids.
        puffer->mHitIds.clear();
        PartedEnemy* parent = AddEnemy();
        parent->takesHitsForChildren = c.takesHitsForChildren;
        auto* part = new PartedEnemy();
        part->SetHitPoints(100);
        auto* sibling = new PartedEnemy();
        sibling->SetHitPoints(100);
        parent->AddChild(part);
        parent->AddChild(sibling);
        EXPECT_TRUE(Touch(*puffer, *part)) << c.takesHitsForChildren;
        EXPECT_EQ(puffer->CanDamage(parent, 0), c.parentHitAfter) << c.takesHitsForChildren;
        EXPECT_EQ(puffer->CanDamage(sibling, 0), c.siblingHitAfter) << c.takesHitsForChildren;
        EXPECT_EQ(puffer->mHitIds.size(), c.takesHitsForChildren ? 2u : 1u);
    }
}

TEST_F(PufferBuddyTest, SleepsTheAttackCooldownFromTheStartOfItsShrink)
{
    PufferBuddy* puffer = AttachedPuffer();
    puffer->Attack();
    ASSERT_GT(UpdateUntil(*puffer, [&] { return puffer->mState == PufferBuddy::STATE_SHRINKING; }), 0);
    // The 1 adds the update in which the shrink began, so the count runs from the start of the
    // shrink. A cooldown of 30 comes to about 3000 updates here.
    const int updates
        = 1 + UpdateUntil(*puffer, [&] { return puffer->mState == PlayerBuddy::STATE_AWAKE; }, 4000);
    EXPECT_NEAR(updates, 3000, 1);
    EXPECT_EQ(Label(*puffer), "swimright");
    EXPECT_FLOAT_EQ(puffer->mSpeedScale, 1.0f);
}

TEST_F(PufferBuddyTest, WithNoCooldownItWakesInTheFirstUpdateAfterItsShrink)
{
    world.SetParm("pufferbuddy", "Attack cooldown", "0");
    PufferBuddy* puffer = AttachedPuffer();
    ASSERT_FLOAT_EQ(puffer->mAttackCooldown, 0.0f);
    puffer->Attack();
    // With a cooldown of 0, the update right after reaching recharging wakes it.
    ASSERT_GT(UpdateUntil(*puffer, [&] { return puffer->mState == PlayerBuddy::STATE_RECHARGING; }), 0);
    puffer->Update();
    EXPECT_EQ(puffer->mState, PlayerBuddy::STATE_AWAKE);
}

TEST_F(PufferBuddyTest, AttachedItNeverLosesHitPoints)
{
    PufferBuddy* puffer = AttachedPuffer();
    puffer->SetHitPoints(60);
    // Even when made the board's player, an attached puffer keeps its 60 hit points after a
    // 50-point hit.
    board.mPlayer = puffer;
    ProbeObject attacker;
    puffer->TakeHit(&attacker, 50, 0, 0);
    EXPECT_EQ(puffer->GetHitPoints(), 60) << "invulnerable while attached";
}

} // namespace
