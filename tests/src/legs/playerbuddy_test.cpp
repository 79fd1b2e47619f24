// The buddy base's protocol, through the puffer: its messages by state,
// the wake-up sparkles, the hit that wakes a sleeper, the placement near
// the owner, the swim back to a far owner, and the hits a buddy takes as a
// minigame's player.

#include "src/legs/playerbuddy.h"

#include "buddy_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::PlayerBuddy;
using AppLib::PufferBuddy;

// How a test sets a puffer up before it is told something.
enum class Before { Awake, Asleep, Attacking, Shocked };

// Puts a freshly made puffer into one of four starting states. Awake leaves it as made. Asleep
// writes the recharging state directly with a cooldown of 20. Attacking goes through Attack(),
// which the table below expects to start a cooldown of 30. Shocked shocks it for 5 with no source.
void Prepare(PufferBuddy& puffer, Before before)
{
    switch (before) {
    case Before::Awake:
        break;
    case Before::Asleep:
        // The state is written directly rather than reached through an attack, so the sleep starts
        // from a known cooldown of 20; the Asleep rows below expect that 20 to survive any message
        // that does not wake it.
        puffer.mState = PlayerBuddy::STATE_RECHARGING;
        puffer.SetCooldown(20.0f);
        break;
    case Before::Attacking:
        puffer.Attack();
        break;
    case Before::Shocked:
        puffer.Shock(5.0f, nullptr);
        break;
    }
}

// Adds nothing of its own: MakePuffer, AttachedPuffer, PlayerPuffer, Label, Layer, UpdateUntil,
// world and board all come from BuddyTest.
class PlayerBuddyTest : public BuddyTest { };

TEST_F(PlayerBuddyTest, RepliesToMessagesByState)
{
    // One row is a setup, a message, the reply DoCommand must give, and the cooldown after it. For
    // example, an Asleep puffer told "wakeup" replies "ok" and its cooldown drops from 20 to 0.01,
    // so the next update wakes it. An unknown word such as "dance" gets an empty reply and leaves
    // the cooldown alone.
    const struct {
        Before before;
        const char* message;
        const char* reply;
        float cooldownAfter;
    } cases[] = {
        { Before::Awake, "attackready", "ok", 0.0f },
        { Before::Asleep, "attackready", "ok", 20.0f },
        { Before::Attacking, "attackready", "ok", 30.0f },
        { Before::Shocked, "attackready", "no", 0.0f },
        { Before::Asleep, "recharge", "ok", 0.01f },
        { Before::Asleep, "wakeup", "ok", 0.01f },
        { Before::Awake, "recharge", "ok", 0.0f },
        { Before::Attacking, "wakeup", "ok", 30.0f },
        { Before::Awake, "dance", "", 0.0f },
        { Before::Asleep, "dance", "", 20.0f },
    };
    // Each row gets its own puffer, deleted at the end of the row, so no state carries from one
    // case to the next.
    for (const auto& c : cases) {
        PufferBuddy* puffer = MakePuffer();
        ASSERT_NE(puffer, nullptr);
        Prepare(*puffer, c.before);
        // The enum class has no stream operator, so the setup is printed as its underlying number.
        EXPECT_EQ(puffer->DoCommand(c.message), c.reply) << c.message << " in setup " << static_cast<int>(c.before);
        EXPECT_FLOAT_EQ(puffer->GetCooldown(), c.cooldownAfter) << c.message;
        delete puffer;
    }
}

TEST_F(PlayerBuddyTest, AnAwakeBuddyAttacksAndASleepingOneShakesOnceUntilTheShakeEnds)
{
    PufferBuddy* awake = AttachedPuffer();
    EXPECT_EQ(awake->DoCommand("attack"), "ok");
    EXPECT_EQ(awake->mState, PlayerBuddy::STATE_ATTACKING);
    EXPECT_FLOAT_EQ(awake->GetCooldown(), 30.0f) << "the attack cooldown starts";
    // Both the current and the target speed are expected to drop to zero when it attacks.
    EXPECT_EQ(awake->GetSpeed(), 0.0f);
    EXPECT_EQ(awake->GetTargetSpeed(), 0.0f);

    PufferBuddy* asleep = MakePuffer();
    Prepare(*asleep, Before::Asleep);
    EXPECT_EQ(asleep->DoCommand("attack"), "ok");
    EXPECT_EQ(asleep->mState, PlayerBuddy::STATE_RECHARGING) << "a sleeper only shakes its head";
    EXPECT_EQ(Label(*asleep), "shakeright");
    EXPECT_TRUE(asleep->mShaking);
    // Advancing the shake by 0.02 moves it off its starting frame, so a restarted shake would show
    // up as a changed frame below.
    asleep->GetAnim()->Update(0.02f);
    const int32_t frame = asleep->GetAnim()->GetFrame();
    asleep->DoCommand("attack");
    EXPECT_EQ(asleep->GetAnim()->GetFrame(), frame) << "no new shake while it shakes";
    // A positive count from UpdateUntil means the shake ended after some updates; after that the
    // idle sleep label is back and a new attack may shake it again.
    EXPECT_GT(UpdateUntil(*asleep, [&] { return !asleep->mShaking; }), 0);
    EXPECT_EQ(Label(*asleep), "sleep_right");
    asleep->DoCommand("attack");
    EXPECT_EQ(Label(*asleep), "shakeright") << "the shake ended: it shakes again";
    EXPECT_EQ(asleep->mState, PlayerBuddy::STATE_RECHARGING);
    delete asleep;
}

TEST_F(PlayerBuddyTest, ACooldownSetOnAnAwakeBuddyEndsInSparklesAndTheSoundNextUpdate)
{
    PufferBuddy* puffer = AttachedPuffer();
    // Taking the layer count after a world update leaves only the particles added by the buddy's
    // own Update in the difference below.
    world.Update();
    const size_t before = Layer(kBuddyLayer).size();
    puffer->SetCooldown(0.01f);
    puffer->Update();
    // The 0.01 cooldown runs out in this single update: exactly 25 sparkles and one recharge sound
    // are expected, and the state is awake.
    EXPECT_EQ(Layer(kBuddyLayer).size(), before + 25);
    EXPECT_EQ(world.PlayedCount(kRechargeSound), 1);
    EXPECT_EQ(puffer->mState, PlayerBuddy::STATE_AWAKE);

    // On a finished level: neither sparkles nor sound.
    board.mGameState = AppLib::BaseGame::STATE_FINISHED;
    // With the game state finished, the same expiry adds nothing: the layer stays at before + 25
    // and the sound count stays at 1.
    puffer->SetCooldown(0.01f);
    puffer->Update();
    EXPECT_EQ(Layer(kBuddyLayer).size(), before + 25);
    EXPECT_EQ(world.PlayedCount(kRechargeSound), 1);
}

// Off any board there is no layer to put sparkles on: the buddy wakes with
// the sound alone.
TEST_F(PlayerBuddyTest, ABuddyOnNoBoardWakesWithTheSoundAlone)
{
    PufferBuddy* puffer = MakePuffer();
    Prepare(*puffer, Before::Asleep);
    puffer->SetCooldown(0.01f);
    puffer->Update();
    EXPECT_EQ(puffer->mState, PlayerBuddy::STATE_AWAKE);
    EXPECT_EQ(world.PlayedCount(kRechargeSound), 1);
    EXPECT_TRUE(Layer(kBuddyLayer).empty());
    delete puffer;
}

// A hit of 0 damage leaves the sleeper asleep, with its cooldown still above 19 of the 20. A hit
// of 1 cuts the cooldown to 0.001, so the next Update wakes it.
TEST_F(PlayerBuddyTest, AHitOfNothingKeepsASleeperAsleepAndAHitOfOneWakesIt)
{
    PufferBuddy* puffer = PlayerPuffer();
    Prepare(*puffer, Before::Asleep);
    ProbeObject gentle;
    ProbeObject biting;
    puffer->TakeHit(&gentle, 0, 0, 0);
    puffer->Update();
    EXPECT_EQ(puffer->mState, PlayerBuddy::STATE_RECHARGING);
    EXPECT_GT(puffer->GetCooldown(), 19.0f);
    puffer->TakeHit(&biting, 1, 0, 0);
    EXPECT_FLOAT_EQ(puffer->GetCooldown(), 0.001f);
    puffer->Update();
    EXPECT_EQ(puffer->mState, PlayerBuddy::STATE_AWAKE);
}

// The owner stands at (300, 400). Off a board the buddy goes 75 below it, to y 475, with a home
// range of 50. On a dry board it goes 125 above, to y 275, with home y set to the same value and a
// range of 125. Under water it goes 75 below with a range of 125 and no bubble.
TEST_F(PlayerBuddyTest, PlacesItselfNearItsOwnerByWhereItIs)
{
    // Off any board: 75 below, range 50.
    AppLib::PlayerObject owner;
    owner.SetPosXY(300, 400);
    PufferBuddy* loose = MakePuffer();
    loose->SetOwner(&owner);
    EXPECT_EQ(loose->GetPos().x, 300.0f);
    EXPECT_EQ(loose->GetPos().y, 475.0f);
    EXPECT_EQ(loose->mHomeRange, 50.0f);
    delete loose;

    // The bubble counts as shown when the name "bubble" is not among the anim's hidden part names.
    const auto bubbleShown = [](GameObject& buddy) {
        const std::vector<std::string>& hidden = buddy.GetAnim()->mHiddenNames;
        return std::find(hidden.begin(), hidden.end(), "bubble") == hidden.end();
    };
    // A dry board: 125 above in its bubble, range 125.
    PufferBuddy* dry = AttachedPuffer(300, 400);
    EXPECT_EQ(dry->GetPos().y, 275.0f);
    EXPECT_EQ(dry->mHomeY, 275.0f);
    EXPECT_EQ(dry->mHomeRange, 125.0f);
    EXPECT_TRUE(bubbleShown(*dry));

    // Under water: 75 below, no bubble.
    board.underwater = true;
    PufferBuddy* wet = AttachedPuffer(600, 400);
    EXPECT_EQ(wet->GetPos().y, 475.0f);
    EXPECT_EQ(wet->mHomeRange, 125.0f);
    EXPECT_FALSE(bubbleShown(*wet));
}

TEST_F(PlayerBuddyTest, OnADryBoardAFarBuddySwimsBackUntilCloseAndRightOfItsOwner)
{
    // The owner is at x 500 and the buddy is moved 201 to either side. The rows fit a return speed
    // three above the wander speed and signed toward the owner: 1 gives -4 from the right and +4
    // from the left, and 2 gives -5.
    const struct {
        float offset;
        float wanderSpeed;
        float returnSpeed;
    } cases[] = {
        { 201.0f, 1.0f, -4.0f },
        { -201.0f, 1.0f, 4.0f },
        { 201.0f, 2.0f, -5.0f },
    };
    for (const auto& c : cases) {
        PufferBuddy* puffer = AttachedPuffer(500, 400);
        // Base speed 1 with no variation and a wander timer of 10 give each row the same starting
        // numbers.
        puffer->mBaseSpeed = 1.0f;
        puffer->mSpeedVariation = 0;
        puffer->mWanderTimer = 10.0f;
        puffer->SetTargetSpeed(c.wanderSpeed);
        puffer->SetPosXY(500 + c.offset, 400);
        puffer->Update();
        EXPECT_TRUE(puffer->mReturning) << c.offset;
        EXPECT_FLOAT_EQ(puffer->GetTargetSpeed(), c.returnSpeed) << c.offset << " at " << c.wanderSpeed;
        // Both the puffer and the head are killed, then the world is updated, so the next row's
        // AttachedPuffer starts afresh.
        puffer->SetDead(true);
        head->SetDead(true);
        world.Update();
    }

    PufferBuddy* puffer = AttachedPuffer(500, 400);
    puffer->mBaseSpeed = 1.0f;
    puffer->mWanderTimer = 10.0f;
    // Moved to 201 left of the owner, it starts returning. At 350 it is 150 left and keeps
    // returning. At 600 it is 100 right, and the return stops; being right of the owner is part of
    // the stop condition.
    puffer->SetPosXY(299, 400);
    puffer->Update();
    ASSERT_TRUE(puffer->mReturning);
    puffer->SetPosXY(350, 400);
    puffer->Update();
    EXPECT_TRUE(puffer->mReturning) << "close, but still left of its owner";
    puffer->SetPosXY(600, 400);
    puffer->Update();
    EXPECT_FALSE(puffer->mReturning) << "close and right of its owner";
}

TEST_F(PlayerBuddyTest, UnderWaterAFarBuddyDoesNotSwimBack)
{
    // Under water, 400 to the right of the owner only reverses the target speed from 1 to -1 and
    // sets no return.
    board.underwater = true;
    PufferBuddy* puffer = AttachedPuffer(500, 400);
    puffer->mBaseSpeed = 1.0f;
    puffer->mWanderTimer = 10.0f;
    puffer->SetTargetSpeed(1.0f);
    puffer->SetPosXY(900, 400);
    puffer->Update();
    EXPECT_FALSE(puffer->mReturning);
    EXPECT_FLOAT_EQ(puffer->GetTargetSpeed(), -1.0f) << "past its range it only turns";
}

// ---------------------------------------------------------------------------
// Hits as a minigame's player

TEST_F(PlayerBuddyTest, AsTheBoardsPlayerAHitTakesAHeartAndStartsItsImmunity)
{
    PufferBuddy* puffer = PlayerPuffer();
    ProbeObject first;
    // A 50-point hit is expected to leave 40 hit points and to start an immunity of 2.2.
    puffer->TakeHit(&first, 50, 0, 0);
    EXPECT_EQ(puffer->GetHitPoints(), 40) << "one heart at most";
    EXPECT_FLOAT_EQ(puffer->mHitImmunityTime, 2.2f);
    // 219 updates still fall inside the immunity, so the 10-point hit below does nothing. Three
    // more updates end it, so the immunity runs out between updates 220 and 222, and the third hit
    // drops 40 to 30.
    for (int i = 0; i < 219; ++i)
        puffer->Update();
    ProbeObject second;
    puffer->TakeHit(&second, 10, 0, 0);
    EXPECT_EQ(puffer->GetHitPoints(), 40) << "ignored while immune";
    for (int i = 0; i < 3; ++i)
        puffer->Update();
    ProbeObject third;
    puffer->TakeHit(&third, 10, 0, 0);
    EXPECT_EQ(puffer->GetHitPoints(), 30);
}

TEST_F(PlayerBuddyTest, AnAttachedOrAttackingBuddyIgnoresHits)
{
    // Attached, with invulnerability cleared and 60 hit points, the buddy still ignores a 50-point
    // hit. A player puffer in mid-attack also keeps its 60.
    PufferBuddy* attached = AttachedPuffer();
    attached->SetInvulnerable(false);
    attached->SetHitPoints(60);
    ProbeObject attacker;
    attached->TakeHit(&attacker, 50, 0, 0);
    EXPECT_EQ(attached->GetHitPoints(), 60) << "not the board's player";

    PufferBuddy* attacking = PlayerPuffer();
    attacking->Attack();
    attacking->TakeHit(&attacker, 50, 0, 0);
    EXPECT_EQ(attacking->GetHitPoints(), 60);
}

// Of the two children, only the one whose class name is "jellyshock" is killed by the hit. The
// shock time is cut to 0.001, so the shock ends on the next update, and the speed is zeroed.
TEST_F(PlayerBuddyTest, AHitEndsAShockAndRemovesItsEffects)
{
    PufferBuddy* puffer = PlayerPuffer();
    auto* spark = new ProbeObject();
    spark->mClassName = "jellyshock";
    auto* other = new ProbeObject();
    puffer->AddChild(spark);
    puffer->AddChild(other);
    puffer->Shock(5.0f, nullptr);
    ASSERT_TRUE(puffer->IsShocked());
    ProbeObject attacker;
    puffer->TakeHit(&attacker, 10, 0, 0);
    EXPECT_TRUE(spark->IsDead());
    EXPECT_FALSE(other->IsDead());
    EXPECT_FLOAT_EQ(puffer->GetShockTime(), 0.001f);
    EXPECT_EQ(puffer->GetSpeed(), 0.0f);
}

TEST_F(PlayerBuddyTest, AKilledBuddyDiesSinksAndRises)
{
    PufferBuddy* puffer = PlayerPuffer();
    puffer->mSwimDir = PlayerBuddy::SWIM_LEFT;
    puffer->SetHitPoints(20);
    ProbeObject attacker;
    // A hit equal to the 20 remaining points kills it. It drops all collide and damage flags,
    // stops colliding, plays the left death anim because it swims left, and starts with a fall
    // speed of 1.
    puffer->TakeHit(&attacker, 20, 0, 0);
    EXPECT_EQ(puffer->mState, PlayerBuddy::STATE_DEAD);
    EXPECT_EQ(puffer->mCollideFlags, 0u);
    EXPECT_EQ(puffer->mDamageFlags, 0u);
    EXPECT_FALSE(puffer->mCollidable);
    EXPECT_EQ(Label(*puffer), "death_left");
    EXPECT_FLOAT_EQ(puffer->mFallSpeed, 1.0f);

    const float y = puffer->GetPos().y;
    // One update takes the fall speed from 1 to 0.99 and moves y by 0.99. The speed is therefore
    // changed before the move. After 250 more updates it has turned into a rise that is capped at
    // -1.
    puffer->Update();
    EXPECT_FLOAT_EQ(puffer->mFallSpeed, 0.99f);
    EXPECT_FLOAT_EQ(puffer->GetPos().y, y + 0.99f);
    for (int i = 0; i < 250; ++i)
        puffer->Update();
    EXPECT_FLOAT_EQ(puffer->mFallSpeed, -1.0f) << "rising at most one pixel a tick";
}

TEST_F(PlayerBuddyTest, ABuddyWithAnOwnerIsNeverKilled)
{
    // With an owner, zero hit points is not a kill; clearing the owner makes the same zero hit
    // points count as killed.
    AppLib::PlayerObject owner;
    PufferBuddy* puffer = MakePuffer();
    puffer->SetOwner(&owner);
    puffer->SetHitPoints(0);
    EXPECT_FALSE(puffer->IsKilled());
    puffer->SetOwner(nullptr);
    EXPECT_TRUE(puffer->IsKilled()) << "without an owner";
    delete puffer;
}

} // namespace
