// The answers every limb kind shares: its shot damage, its shots, its
// ground offset and whether it may attack; and the player object's flags.

#include "src/legs/krelleg.h"

#include "src/krelhead.h"
#include "src/parmstore.h"
#include "src/playerobject.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using AppLib::Krelleg;

// Stores the int parameter.
void SetIntParm(ParmStore& parms, const std::string& group, const std::string& name, int value)
{
    int32_t stored = 0;
    parms.GetIntParm(group, name, &stored);
    parms.FindParm(group, name)->mIntValue = value;
}

TEST_F(GameWorldTest, ALimbReadsItsShotDamageAndPrice)
{
    SetIntParm(world.Parms(), "testlimb", "Shot damage", 30);
    SetIntParm(world.Parms(), "testlimb", "Price", 250);
    Krelleg limb;
    limb.mClassName = "testlimb";
    limb.LoadParms();
    EXPECT_EQ(limb.GetShotDamage(), 30);
    EXPECT_EQ(limb.GetPrice(), 250);
    EXPECT_EQ(limb.GetShotsPerAttack(), 1);
    limb.mGroundOffset = 12.5f;
    EXPECT_EQ(limb.GetGroundOffset(), 12.5f);
}

TEST_F(BoardTest, ALimbAttacksOnlyOnABoardEnabledAndNotShocked)
{
    auto* limb = new Krelleg();
    EXPECT_FALSE(limb->CanAttack()) << "not on a board";
    auto* head = new AppLib::Krelhead();
    head->AddChild(limb);
    board.AddObject(head, true);
    EXPECT_TRUE(limb->CanAttack()) << "on the board with its head";

    limb->SetAttackEnabled(false);
    EXPECT_FALSE(limb->CanAttack());
    limb->SetAttackEnabled(true);
    limb->mShockTime = 0.5f;
    EXPECT_FALSE(limb->CanAttack()) << "shocked";
    limb->mShockTime = 0.0f;
    EXPECT_TRUE(limb->CanAttack());
}

TEST_F(GameWorldTest, ThePlayerObjectKeepsItsFlags)
{
    AppLib::PlayerObject player;
    EXPECT_EQ(player.AsPlayerObject(), &player);
    EXPECT_TRUE(player.mAttackEnabled);
    EXPECT_FALSE(player.mAttached);
    EXPECT_TRUE(player.AllowsSpawning());
    player.SetAttached(true);
    player.SetAttackEnabled(false, true);
    player.SetProfile(&world.Profile());
    EXPECT_TRUE(player.mAttached);
    EXPECT_FALSE(player.mAttackEnabled);
    EXPECT_EQ(player.mProfile, &world.Profile());
}

} // namespace
