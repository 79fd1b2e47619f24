// The player's side: hits by hearts with the hit cooldown and the hurt
// sound, the buddy list with its messages, and the buddy stand-in's answers.

#include "src/playerobject.h"

#include "src/gameobjectmanager.h"
#include "src/legs/playerbuddy.h"
#include "src/playerprofile.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::PlayerBuddy;
using AppLib::PlayerObject;

// Any id works as long as it matches the one registered for SOUND_HURT, since HurtSounds filters
// by it.
constexpr int kHurtSound = 41;

class PlayerObjectTest : public BoardTest {
protected:
    PlayerObjectTest() { world.resources->AddLoadedSound("SOUND_HURT", kHurtSound); }

    // The hurt sounds the application was asked to play.
    std::vector<SoundCall> HurtSounds() const
    {
        // Filters the world's whole sound record, which keeps growing through a test, so callers
        // compare counts before and after.
        std::vector<SoundCall> hurt;
        for (const SoundCall& call : world.Sounds()) {
            if (call.id == kHurtSound)
                hurt.push_back(call);
        }
        return hurt;
    }
};

TEST_F(PlayerObjectTest, AHitTakesAtMostOneHeartNeverGoesBelowZeroAndSaysOuch)
{
    // Damage is cut to one heart of twenty hit points and the result floored at zero: 60 less 50
    // leaves 40, 60 less 5 leaves 55, 10 less 30 leaves 0.
    const struct {
        int hitPoints;
        int damage;
        int left;
    } cases[] = {
        { 60, 50, 40 },
        { 60, 5, 55 },
        { 10, 30, 0 },
        { 60, 20, 40 },
    };
    // One attacker serves every case because each case builds a fresh player with its own cooldown
    // list.
    ProbeObject attacker;
    for (const auto& c : cases) {
        PlayerObject player;
        player.SetHitPoints(c.hitPoints);
        const size_t soundsBefore = HurtSounds().size();
        player.TakeHit(&attacker, c.damage, 0, 0);
        EXPECT_EQ(player.GetHitPoints(), c.left) << c.hitPoints << " - " << c.damage;
        // Each damaging hit sets the flash to 0.17, the same span that keeps further hits out.
        EXPECT_FLOAT_EQ(player.mHitFlashTime, 0.17f);
        ASSERT_EQ(HurtSounds().size(), soundsBefore + 1);
        const SoundCall hurt = HurtSounds().back();
        EXPECT_GE(hurt.pitch, -2.0f);
        EXPECT_LE(hurt.pitch, 2.0f);
        EXPECT_EQ(hurt.volume, 1.0f);
        EXPECT_FALSE(hurt.loop);
    }
}

TEST_F(PlayerObjectTest, AHitWithoutDamageOnlyReachesTheListeners)
{
    PlayerObject player;
    player.SetHitPoints(60);
    ProbeObject attacker;
    // A zero-damage hit leaves hit points, flash and sound alone, yet the attacker still gets a
    // cooldown entry.
    player.TakeHit(&attacker, 0, 0, 0);
    EXPECT_EQ(player.GetHitPoints(), 60);
    EXPECT_EQ(player.mHitFlashTime, 0.0f) << "no immunity";
    EXPECT_TRUE(HurtSounds().empty());
    EXPECT_EQ(player.mHitCooldowns.count(attacker.mId), 1u) << "the object's own hit handling ran";
}

TEST_F(PlayerObjectTest, ForSeventeenHundredthsAfterAHitEveryHitIsIgnored)
{
    // Updates count the timers down in steps of 0.01, so the 0.17 window ends at the seventeenth:
    // after 16 updates the second hit is ignored (90 left), after 17 it lands (80 left).
    for (const int updates : { 16, 17 }) {
        PlayerObject player;
        player.SetHitPoints(100);
        ProbeObject first;
        ProbeObject second;
        player.TakeHit(&first, 10, 0, 0);
        for (int i = 0; i < updates; ++i)
            player.Update();
        player.TakeHit(&second, 10, 0, 0);
        EXPECT_EQ(player.GetHitPoints(), updates == 16 ? 90 : 80) << updates << " updates later";
    }
    // Three sounds: the first hit of each round and the landed second hit; the ignored one is
    // silent.
    EXPECT_EQ(HurtSounds().size(), 3u) << "no sound for an ignored hit";
}

TEST_F(PlayerObjectTest, ImmunityKilledOrInvulnerableIgnoreEveryHit)
{
    ProbeObject attacker;
    PlayerObject immune;
    immune.SetHitPoints(60);
    // Set directly to 0.05, which five updates run down, as the 0.17 cooldown runs down in
    // seventeen.
    immune.mHitImmunityTime = 0.05f;
    immune.TakeHit(&attacker, 10, 0, 0);
    EXPECT_EQ(immune.GetHitPoints(), 60);
    for (int i = 0; i < 5; ++i)
        immune.Update();
    immune.TakeHit(&attacker, 10, 0, 0);
    EXPECT_EQ(immune.GetHitPoints(), 50) << "the immunity ran out with the updates";

    PlayerObject killed;
    // At zero hit points the hit is dropped before any cooldown is recorded.
    killed.SetHitPoints(0);
    killed.TakeHit(&attacker, 10, 0, 0);
    EXPECT_TRUE(killed.mHitCooldowns.empty());

    PlayerObject invulnerable;
    invulnerable.SetHitPoints(60);
    invulnerable.SetInvulnerable(true);
    invulnerable.TakeHit(&attacker, 10, 0, 0);
    EXPECT_EQ(invulnerable.GetHitPoints(), 60);
}

TEST_F(PlayerObjectTest, RestoringGivesTwentyHitPointsAHeart)
{
    // Three hearts at twenty each give the 60.
    world.Profile().SetHeartCount(3);
    PlayerObject player;
    player.RestoreHitPoints();
    EXPECT_EQ(player.GetHitPoints(), 60);
    EXPECT_FALSE(player.IsInvulnerable());
    EXPECT_EQ(player.mHitPointsPerHeart, 20);
}

// The messages between a head and its buddies, and the attack question.
TEST_F(PlayerObjectTest, MessagesGoToTheBuddiesInTurnAndTheFirstReplyCounts)
{
    // The replies traced: recharge stops at the first buddy answering ok and, with none, the head
    // itself answers ok; wakeup and attackready with none answer empty; a shocked buddy answers
    // attackready with no and ends the round; an unknown message reaches every buddy and leaves
    // the reply empty.
    const struct {
        const char* name;
        int buddies;
        int shocked; // index of a shocked buddy, or -1
        int headHitPoints;
        std::string command; // empty: IsBuddyAttackReady(readyIndex)
        int readyIndex;
        std::string reply; // for IsBuddyAttackReady: "true" or "false"
        std::vector<size_t> received; // messages each buddy got
    } cases[] = {
        { "recharge stops at the first ok", 3, -1, 60, "recharge", 0, "ok", { 1, 0, 0 } },
        { "recharge without buddies", 0, -1, 60, "recharge", 0, "ok", {} },
        { "wakeup without buddies", 0, -1, 60, "wakeup", 0, "", {} },
        { "attackready without buddies", 0, -1, 60, "attackready", 0, "", {} },
        { "attackready with the first shocked", 2, 0, 60, "attackready", 0, "no", { 1, 0 } },
        { "an unknown message passes every buddy", 2, -1, 60, "dance", 0, "", { 1, 1 } },
        { "ready below the list", 2, -1, 60, "", -1, "false", { 0, 0 } },
        { "ready past the list", 2, -1, 60, "", 2, "false", { 0, 0 } },
        { "ready with no hit points", 2, -1, 0, "", 1, "false", { 0, 0 } },
        { "ready second buddy", 2, -1, 60, "", 1, "true", { 0, 1 } },
        { "shocked buddy is not ready", 2, 1, 60, "", 1, "false", { 0, 1 } },
    };
    for (const auto& c : cases) {
        PlayerObject head;
        head.SetHitPoints(c.headHitPoints);
        std::vector<std::unique_ptr<TestBuddy>> buddies;
        for (int i = 0; i < c.buddies; ++i) {
            buddies.push_back(std::make_unique<TestBuddy>());
            // A positive shock time makes that buddy refuse the attack.
            if (i == c.shocked)
                buddies.back()->mShockTime = 1.0f;
            head.AddBuddy(buddies.back().get());
        }
        // IsBuddyAttackReady asks only the indexed buddy: indexes outside the list or a head at
        // zero hit points answer false with no message sent.
        std::string reply;
        if (c.command.empty())
            reply = head.IsBuddyAttackReady(c.readyIndex) ? "true" : "false";
        else
            reply = head.DoCommand(c.command);
        EXPECT_EQ(reply, c.reply) << c.name;
        for (size_t i = 0; i < buddies.size(); ++i)
            EXPECT_EQ(buddies[i]->received.size(), c.received[i]) << c.name << ", buddy " << i;
        // The buddies go before the head that lists them, which forgets
        // them.
    }
}

TEST_F(PlayerObjectTest, ABuddyIsListedOnceAttachedAndDrawnAtThirtyFour)
{
    PlayerObject head;
    TestBuddy buddy;
    head.AddBuddy(&buddy);
    // A second add of the same buddy and a null add are both ignored.
    head.AddBuddy(&buddy);
    head.AddBuddy(nullptr);
    EXPECT_EQ(head.GetBuddies(), std::vector<PlayerObject*> { &buddy });
    EXPECT_TRUE(buddy.mAttached);
    EXPECT_EQ(buddy.GetZOrder(), 34);
}

TEST_F(PlayerObjectTest, ByNameABuddyKindIsAddedOnceAndAnythingElseIsDeleted)
{
    // Static so the capture-less factory lambdas below can reach it.
    static std::vector<int> deleted;
    deleted.clear();
    ScopedObjectClass buddies("TestBuddy", []() -> GameObject* { return new TestBuddy(&deleted); });
    ScopedObjectClass others("TestNotBuddy", []() -> GameObject* { return new ProbeObject(&deleted); });
    auto* head = new PlayerObject();
    // Lookup ignores letter case: "testbuddy" finds the class registered as TestBuddy.
    head->AddBuddyByName("testbuddy");
    ASSERT_EQ(head->GetBuddies().size(), 1u);
    head->AddBuddyByName("testbuddy");
    EXPECT_EQ(head->GetBuddies().size(), 1u) << "that kind is attached already";
    EXPECT_TRUE(deleted.empty()) << "and none was made";

    // That class makes an object that is no buddy, so it is created and at once deleted.
    head->AddBuddyByName("TestNotBuddy");
    EXPECT_EQ(head->GetBuddies().size(), 1u);
    EXPECT_EQ(deleted.size(), 1u) << "the object of another class is deleted";
    head->AddBuddyByName("NoSuchClass");
    EXPECT_EQ(head->GetBuddies().size(), 1u);

    // On no board, the buddy goes to the deletion queue with the head.
    PlayerObject* buddy = head->GetBuddies()[0];
    delete head;
    EXPECT_TRUE(AppLib::GameObjectManager::Get()->IsQueued(buddy));
    // Only this flush actually deletes the buddy, bringing the count to two.
    AppLib::GameObjectManager::Get()->DeleteQueued();
    EXPECT_EQ(deleted.size(), 2u);
}

TEST_F(PlayerObjectTest, OnTheBoardTheBuddiesJoinAtTheOwnersXAndLeaveWithIt)
{
    std::vector<int> deleted;
    auto* head = new PlayerObject();
    head->SetPosXY(300, 400);
    auto* buddy = new TestBuddy(&deleted);
    buddy->SetPosXY(20, 50);
    head->AddBuddy(buddy);
    // Adding the head with true brings its buddies onto the board too; the buddy takes the head's
    // x of 300 but keeps its own y of 50.
    board.AddObject(head, true);
    EXPECT_EQ(buddy->mBoard, &board) << "added with its owner";
    EXPECT_EQ(buddy->GetPos().x, 300.0f);
    EXPECT_EQ(buddy->GetPos().y, 50.0f) << "its own height kept";

    // Removing marks each buddy dead rather than deleting it; the next world update has the board
    // delete it.
    head->RemoveAllBuddies();
    EXPECT_TRUE(buddy->IsDead()) << "the board deletes it";
    EXPECT_TRUE(head->GetBuddies().empty());
    world.Update();
    EXPECT_EQ(deleted.size(), 1u);
}

TEST_F(PlayerObjectTest, ABuddyTheBoardDeletedIsForgottenByItsOwner)
{
    std::vector<int> deleted;
    auto* head = new PlayerObject();
    auto* buddy = new TestBuddy(&deleted);
    head->AddBuddy(buddy);
    board.AddObject(head, true);
    // After the board deletes the dead buddy the head no longer lists it, so a later message finds
    // no buddy.
    buddy->SetDead(true);
    world.Update(2);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_TRUE(head->GetBuddies().empty());
    EXPECT_EQ(head->DoCommand("recharge"), "ok") << "no buddy left to ask";
    // The head is killed and updated away so the board ends the test without it.
    head->SetDead(true);
    world.Update(2);
}

TEST_F(PlayerObjectTest, MovingTheOwnerPlacesItsBuddiesNearIt)
{
    world.Profile().SetHeartCount(1);
    PlayerObject head;
    TestBuddy buddy;
    head.AddBuddy(&buddy);
    buddy.SetOwner(&head);
    // Off a board the buddy lands at the head's x and 75 below its y, 300 + 75 = 375, with its
    // speed zeroed.
    head.SetPosWithBuddies(200, 300);
    EXPECT_EQ(head.GetPos().x, 200.0f);
    EXPECT_EQ(buddy.GetPos().x, 200.0f);
    EXPECT_EQ(buddy.GetPos().y, 375.0f) << "75 below its owner off a board";
    EXPECT_EQ(buddy.GetSpeed(), 0.0f);
}

TEST_F(PlayerObjectTest, ARechargingBuddyWakesOnAHitOrWhenTold)
{
    TestBuddy buddy;
    buddy.SetHitPoints(60);
    // A recharging buddy with a long cooldown: wakeup and recharge both cut it to 0.01, so it
    // wakes on the next step.
    buddy.mState = PlayerBuddy::STATE_RECHARGING;
    buddy.SetCooldown(20.0f);
    EXPECT_EQ(buddy.DoCommand("wakeup"), "ok");
    EXPECT_FLOAT_EQ(buddy.GetCooldown(), 0.01f) << "it wakes at the next step";
    buddy.SetCooldown(20.0f);
    EXPECT_EQ(buddy.DoCommand("recharge"), "ok");
    EXPECT_FLOAT_EQ(buddy.GetCooldown(), 0.01f);

    buddy.SetCooldown(20.0f);
    ProbeObject attacker;
    // A hit cuts the cooldown to 0.001 and then takes damage as a player would: 60 less 10 leaves
    // 50.
    buddy.TakeHit(&attacker, 10, 0, 0);
    EXPECT_FLOAT_EQ(buddy.GetCooldown(), 0.001f);
    EXPECT_EQ(buddy.GetHitPoints(), 50) << "then the hit rule by hearts";

    // A buddy that is not recharging still answers wakeup with ok but keeps a zero cooldown.
    TestBuddy ready;
    EXPECT_EQ(ready.DoCommand("wakeup"), "ok") << "answered in every state";
    EXPECT_EQ(ready.GetCooldown(), 0.0f);
    EXPECT_EQ(ready.DoCommand("dance"), "");
    EXPECT_EQ(ready.AsPlayerBuddy(), &ready);
}

} // namespace
