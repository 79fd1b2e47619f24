// The minigame pickups: what each gives by who took it (the pop, the
// bubbles, the loot, the energy's recharge), and the clearing of mines and
// zapper sections near them.

#include "minigame_fixture.h"
#include "src/bubble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::PowerupMine;

class PowerupTest : public MinigameTest {
protected:
    // The shell is made through MakeShell with kind 7, so its loot is kind 7; the other pickups
    // are made by name at (500, 300).
    PowerupMine* MakePickup(const char* className)
    {
        if (std::string(className) == "ShellMine")
            return MakeShell(7);
        return Make<PowerupMine>(className, 500, 300);
    }
};

TEST_F(PowerupTest, EachPickupIsAHarmlessOneHitPickup)
{
    for (const char* className : { "HeartPowerupMine", "EnergyPowerupMine", "ShellMine" }) {
        SCOPED_TRACE(className);
        PowerupMine* pickup = MakePickup(className);
        ASSERT_NE(pickup, nullptr);
        EXPECT_EQ(pickup->GetHitPoints(), 1);
        EXPECT_EQ(pickup->GetDamage(), 0);
        EXPECT_TRUE(pickup->mFlags & GameObject::FLAG_PICKUP);
        EXPECT_TRUE(pickup->mFlags & GameObject::FLAG_PAIR_A);
        EXPECT_FLOAT_EQ(pickup->GetAngle(), 0.0f);
    }
    EXPECT_EQ(MakePickup("HeartPowerupMine")->mLootKinds, std::vector<int> { 10 });
    EXPECT_TRUE(MakePickup("EnergyPowerupMine")->mLootKinds.empty());
    EXPECT_FALSE(MakePickup("ShellMine")->mDamageFlags & GameObject::FLAG_LIMB) << "a shell never hurts";
}

// Who took the pickup decides what it gives.
TEST_F(PowerupTest, TheLiveBuddyIsRewardedAndNobodyElse)
{
    enum Killer { BUDDY, SPENT_BUDDY, HEAD, NONE };
    struct Row {
        const char* what;
        const char* className;
        Killer killer;
        bool pops;
        int bubbles;
        std::vector<int> loot;
        bool recharged;
    };
    // A shell bursts 10 bubbles and the other pickups 30. Only energy taken by the live buddy
    // resets its cooldown from 5 to 0.01. A spent buddy or no killer gives no pop and no loot, yet
    // still bubbles.
    const std::vector<Row> rows = {
        { "heart by the buddy", "HeartPowerupMine", BUDDY, true, 30, { 10 }, false },
        { "shell by the buddy", "ShellMine", BUDDY, true, 10, { 7 }, false },
        { "energy by the buddy", "EnergyPowerupMine", BUDDY, true, 30, {}, true },
        { "energy by the head", "EnergyPowerupMine", HEAD, true, 30, {}, false },
        { "heart by a spent buddy", "HeartPowerupMine", SPENT_BUDDY, false, 30, {}, false },
        { "heart by nobody", "HeartPowerupMine", NONE, false, 30, {}, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameObject* player = nullptr;
        AppLib::PufferBuddy* buddy = nullptr;
        if (row.killer == HEAD) {
            player = AddTestPlayer(board, 480, 300);
            player->SetHitPoints(100);
        } else {
            buddy = PlayerPuffer();
            // The cooldown of 5 is a marker: it changes only if the pickup recharged the buddy.
            buddy->mCooldown = 5.0f;
            buddy->SetHitPoints(row.killer == SPENT_BUDDY ? 0 : 60);
            player = buddy;
        }
        PowerupMine* pickup = MakePickup(row.className);
        ASSERT_NE(pickup, nullptr);
        // Pops, bubbles and debris are counted before the hit, so what earlier rows left behind is
        // not counted.
        const size_t pops = SoundsOf(kPopSound).size();
        const int bubbles = Pending<AppLib::Bubble>();
        const size_t debris = Layer(35).size();
        // With no killer the pickup dies with a null killer, which takes the path where nobody is
        // rewarded.
        if (row.killer == NONE)
            pickup->Die(nullptr);
        else
            pickup->TakeHit(player, 1, 500, 300);

        const std::vector<SoundCall> popped = SoundsOf(kPopSound);
        EXPECT_EQ(popped.size(), pops + (row.pops ? 1 : 0));
        if (row.pops) {
            // The pop is played with a pitch within ±3.
            EXPECT_GE(popped.back().pitch, -3.0f);
            EXPECT_LE(popped.back().pitch, 3.0f);
        }
        EXPECT_EQ(Pending<AppLib::Bubble>() - bubbles, row.bubbles);
        EXPECT_EQ(pickup->mLootKinds, row.loot);
        if (buddy) {
            EXPECT_FLOAT_EQ(buddy->mCooldown, row.recharged ? 0.01f : 5.0f);
        }
        EXPECT_EQ(Layer(35).size(), debris) << "only a shell not taken by the player breaks";
        // The board's player is cleared so the next row sets up its own taker.
        board.mPlayer = nullptr;
    }
}

TEST_F(PowerupTest, BubblesBurstAroundThePickupOnlyOnABoard)
{
    PowerupMine* heart = MakePickup("HeartPowerupMine");
    ASSERT_NE(heart, nullptr);
    heart->BurstBubbles();
    const Vec2 at = heart->GetWorldPos();
    int seen = 0;
    // Every pending bubble must lie within the pickup's radius of its position. The fabs makes the
    // check work whatever the radius's sign.
    for (GameObject* object : board.mPendingObjects) {
        auto* bubble = dynamic_cast<AppLib::Bubble*>(object);
        if (!bubble)
            continue;
        ++seen;
        const Vec2 pos = bubble->GetPos();
        const float reach = std::hypot(pos.x - at.x, pos.y - at.y);
        EXPECT_LE(reach, std::fabs(heart->GetRadius()) + 1e-3f);
        EXPECT_GE(bubble->mOpacity, 0.25f);
        EXPECT_GE(bubble->GetSpeed(), 0.5f);
        EXPECT_LE(bubble->GetSpeed(), 2.0f);
        EXPECT_EQ(bubble->GetZOrder(), 30);
    }
    EXPECT_EQ(seen, 30);

    // This pickup is made off any board, so its burst adds nothing and the count stays at the
    // first burst's 30. The test deletes it itself.
    auto* loose = MakeBuddy<PowerupMine>("HeartPowerupMine");
    ASSERT_NE(loose, nullptr);
    loose->BurstBubbles();
    EXPECT_EQ(Pending<AppLib::Bubble>(), 30) << "none off a board";
    delete loose;
}

// A mine or section inside 80 pixels of a pickup vanishes on the pickup's
// next update, whichever joined first; a missile stays, and so does
// anything farther.
TEST_F(PowerupTest, APickupClearsMinesAndZappersNearIt)
{
    struct Row {
        const char* className;
        float distance;
        bool pickupFirst;
        bool cleared;
    };
    // The rows show that 80 pixels still clears, 81 does not, and a missile is never cleared even
    // at 10 pixels. Each distance is tried with the pickup added before or after the hazard.
    const Row rows[] = {
        { "MineFalling", 79, true, true },
        { "MineFalling", 79, false, true },
        { "ZapperSection", 80, false, true },
        { "MineFalling", 81, true, false },
        { "HomingMissile", 10, true, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.className) + (row.pickupFirst ? " after" : " before"));
        PowerupMine* pickup = nullptr;
        if (row.pickupFirst)
            pickup = MakePickup("EnergyPowerupMine");
        GameObject* hazard = Make<GameObject>(row.className, 500 + row.distance, 300);
        if (!row.pickupFirst)
            pickup = MakePickup("EnergyPowerupMine");
        ASSERT_TRUE(pickup && hazard);
        // Zeroing both speeds keeps the pickup in place during its update, so the distance to the
        // hazard does not change.
        pickup->mSpeed = pickup->mTargetSpeed = 0;
        pickup->Update();
        EXPECT_EQ(hazard->IsDead(), row.cleared);
        EXPECT_FALSE(pickup->IsDead());
        // Both objects are marked dead so they cannot clear or be cleared in later rows.
        hazard->SetDead(true);
        pickup->SetDead(true);
    }
}

} // namespace
