// Contacts and damage on the playing field: objects whose shapes touch in
// the object pass damage and collide by the protocol's rules, step by step.

#include "src/games/basegame.h"

#include "src/gameobject.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

// Type bits of the tests: victims, attackers and the enemy.
constexpr uint32_t kVictim = 0x1;
constexpr uint32_t kAttacker = 0x4;
constexpr uint32_t kEnemy = 0x40;

// Gives the object a circle of radius 10 at the position and its type,
// collide and damage bits, and puts it on the board.
template <class T>
T* Place(TestBoard& board, T* object, float x, float y, uint32_t type, uint32_t collides, uint32_t damages)
{
    object->SetRadius(10);
    object->SetPosXY(x, y);
    object->SetFlags(type);
    object->SetCollideFlags(collides, false);
    object->SetDamageFlags(damages);
    board.AddObject(object, true);
    return object;
}

TEST_F(BoardTest, ATouchingAttackerHitsOncePerCooldownAndASecondOneHitsInBetween)
{
    auto* victim = Place(board, new ProbeObject(), 100, 100, kVictim, kAttacker, 0);
    auto* first = Place(board, new ProbeObject(), 105, 100, kAttacker, kVictim, kVictim);
    // Comes in after the fifth step.
    auto* second = Place(board, new ProbeObject(), 500, 100, kAttacker, kVictim, kVictim);
    board.onTick = [&](TestBoard& b) {
        if (b.ticks == 5)
            second->SetPosXY(95, 100);
    };
    // The step of each hit, by attacker.
    std::vector<int> firstSteps;
    std::vector<int> secondSteps;
    HitListener listener;
    listener.onHit = [&](GameObject&) {
        const int step = board.ticks + 1;
        (listener.hits.back().attacker == first ? firstSteps : secondSteps).push_back(step);
    };
    victim->mListeners.push_back(&listener);

    while (board.ticks < 40)
        board.Update();
    // 0.17 s of 0.01 s steps: 17 steps apart.
    EXPECT_EQ(firstSteps, (std::vector<int> { 1, 18, 35 }));
    EXPECT_EQ(secondSteps, (std::vector<int> { 6, 23, 40 }));
    EXPECT_EQ(victim->hits.size(), 6u) << "no refused hit reaches the victim: the board asks first";
    victim->RemoveListener(&listener);
}

TEST(BoardContacts, AnAttackerWithoutADamageIntervalHitsANewVictimEveryStep)
{
    const struct {
        const char* name;
        float interval;
        std::vector<int> steps;
    } cases[] = {
        { "no interval", 0, { 1, 2, 3 } },
        { "half a second", 0.5f, { 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardWorld world;
        TestBoard& b = *world.board;
        // Ahead of its victims in the list, so that the pass asks whether
        // they can be hit by it.
        auto* attacker = new ProbeObject();
        attacker->mDamageInterval = c.interval;
        // As after its first update: no reload is waiting.
        attacker->mDamageRequested = false;
        Place(b, attacker, 100, 100, 0, 0, kVictim);
        std::vector<ProbeObject*> victims;
        for (int i = 0; i < 3; ++i)
            victims.push_back(
                Place(b, new ProbeObject(), 100.0f + 200.0f * static_cast<float>(i), 100, kVictim, 0, 0));
        // On to the next victim after each step.
        b.onTick = [&](TestBoard& board) {
            if (board.ticks < 3)
                attacker->SetPosXY(100.0f + 200.0f * static_cast<float>(board.ticks), 100);
        };
        std::vector<int> steps;
        for (int tick = 1; tick <= 3; ++tick) {
            b.Update();
            if (!victims[static_cast<size_t>(tick - 1)]->hits.empty())
                steps.push_back(tick);
        }
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(BoardContacts, AnEnemyHandlesItsContactWithThePlayerAloneAndFirst)
{
    for (const bool player : { true, false }) {
        SCOPED_TRACE(player ? "touching the player" : "touching two objects");
        BoardWorld world;
        TestBoard& b = *world.board;
        // The enemy is told of the obstacle first, then of the other.
        auto* obstacle = Place(b, new ProbeObject(), 100, 100, kVictim, kEnemy, 0);
        Place(b, new TestEnemy(), 100, 100, kEnemy, kVictim, kVictim);
        TestPlayer* playerObject
            = player ? Place(b, new TestPlayer(), 100, 100, kVictim, kEnemy, 0) : nullptr;
        ProbeObject* other = player ? nullptr : Place(b, new ProbeObject(), 100, 100, kVictim, kEnemy, 0);

        b.Update();
        EXPECT_EQ(player ? playerObject->hits.size() : other->hits.size(), player ? 1u : 0u);
        EXPECT_EQ(obstacle->hits.size(), player ? 0u : 1u);
    }
}

TEST(BoardContacts, AnObjectTakingEveryContactStopsAtItsKillUnlessALimb)
{
    for (const bool limb : { false, true }) {
        SCOPED_TRACE(limb ? "limb" : "not a limb");
        BoardWorld world;
        TestBoard& b = *world.board;
        const uint32_t type
            = kVictim | GameObject::FLAG_ALL_CONTACTS | (limb ? uint32_t { GameObject::FLAG_LIMB } : 0u);
        auto* object = Place(b, new ProbeObject(), 100, 100, type, kAttacker, 0);
        object->SetHitPoints(2);
        // Each collision costs it a hit point: the second one kills it.
        object->onCollide = [](ProbeObject& self) { self.SetHitPoints(self.GetHitPoints() - 1); };
        std::vector<GameObject*> touching;
        for (int i = 0; i < 3; ++i)
            touching.push_back(
                Place(b, new ProbeObject(), 100, 100.0f + static_cast<float>(i), kAttacker, kVictim, 0));

        b.Update();
        std::vector<GameObject*> expected(touching.begin(), touching.begin() + (limb ? 3 : 2));
        EXPECT_EQ(object->collisions, expected);
    }
}

TEST_F(BoardTest, AnAttackerBuiltWhereADeletedOneLivedIsNotRefused)
{
    auto* victim = Place(board, new ProbeObject(), 100, 100, kVictim, kAttacker, 0);
    alignas(ProbeObject) unsigned char storage[sizeof(ProbeObject)];
    auto* first = Place(board, new (storage) ProbeObject(), 100, 100, kAttacker, kVictim, kVictim);
    board.Update();
    ASSERT_EQ(victim->hits.size(), 1u);
    board.RemoveObject(first);
    first->~ProbeObject();

    // The same memory, a new object: the victim's cooldown is the old one's.
    auto* second = Place(board, new (storage) ProbeObject(), 100, 100, kAttacker, kVictim, kVictim);
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    board.Update();
    ASSERT_EQ(victim->hits.size(), 2u);
    EXPECT_EQ(victim->hits[1].attacker, second);
    EXPECT_EQ(victim->mHitCooldowns.size(), 2u) << "the first one still cools down";
    board.RemoveObject(second);
    second->~ProbeObject();
}

} // namespace
