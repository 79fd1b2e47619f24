// The contact and damage protocol of game objects: the collide, damage and
// hit predicates, the choice of the contact an object reacts to, and the
// base acceptance of a hit with its cooldown and listeners.

#include "src/gameobject.h"

#include "src/contact.h"
#include "support/board_fixture.h"
#include "support/game_world.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Contact;
using AppLib::GameObject;

// Builds a contact that names only the touched object, so HandleContact and HandleContacts get
// nothing beyond the other Contact fields' defaults.
Contact ContactWith(GameObject* other)
{
    Contact contact;
    contact.other = other;
    return contact;
}

// A parent that counts its children's hits.
class HitParent : public ProbeObject {
public:
    // Records every child reported through ChildHit, in order, so the hit test can check that the
    // parent is told once for each accepted hit and not for refused ones.
    void ChildHit(GameObject* child) override { childHits.push_back(child); }
    std::vector<GameObject*> childHits;
};

// ---------------------------------------------------------------------------
// Predicates

TEST_F(GameWorldTest, ObjectsCollideWhenEachOnesMaskMeetsTheOthersTypeOrTheyFormAPair)
{
    // Short aliases for the pair and cloak flags, which the table rows below combine with plain
    // type bits.
    constexpr uint32_t kPairA = GameObject::FLAG_PAIR_A;
    constexpr uint32_t kPairB = GameObject::FLAG_PAIR_B;
    constexpr uint32_t kCloaked = GameObject::FLAG_CLOAKED;
    // Each row gives both objects a type and a collide mask, says whether b sees cloaked objects
    // and who owns whom, then expects each direction of CanCollideWith on its own, because the
    // rows show the two directions can differ. For "masks both ways", a's type 0x1 is in b's mask
    // 0x1 and b's type 0x4 is in a's mask 0x4, so both are true. With b's mask at 0 both come out
    // false, so one matching mask is not enough.
    const struct {
        const char* name;
        uint32_t aFlags, aMask;
        uint32_t bFlags, bMask;
        bool bSeesCloaked;
        // b is a's owner, or a is b's owner.
        bool bOwnsA, aOwnsB;
        bool aWithB, bWithA;
    } cases[] = {
        { "masks both ways", 0x1, 0x4, 0x4, 0x1, false, false, false, true, true },
        { "a mask one way only", 0x1, 0x4, 0x4, 0x0, false, false, false, false, false },
        { "behaviour bits are no types", 0x10000, 0x10000, 0x10000, 0x10000, false, false, false, false,
            false },
        { "a pair", kPairA, 0, kPairB, 0, false, false, false, true, true },
        { "a pair the other way", kPairB, 0, kPairA, 0, false, false, false, true, true },
        { "two halves alike", kPairA, 0, kPairA, 0, false, false, false, false, false },
        // Each object looks only at its own owner and parent.
        { "a pair, b owning a", kPairA, 0, kPairB, 0, false, true, false, false, true },
        { "a pair, a owning b", kPairA, 0, kPairB, 0, false, false, true, true, false },
        { "masks, b owning a", 0x1, 0x4, 0x4, 0x1, false, true, false, false, true },
        // A cloaked object touches what cannot see it only when that
        // object's mask holds the cloak bit.
        // Each object applies the rule to its own cloak only.
        { "cloaked, unseen", 0x1 | kCloaked, 0x4, 0x4, 0x1, false, false, false, false, true },
        { "cloaked, in the mask", 0x1 | kCloaked, 0x4, 0x4, 0x1 | kCloaked, false, false, false, true, true },
        { "cloaked, seen", 0x1 | kCloaked, 0x4, 0x4, 0x1, true, false, false, true, true },
        { "cloaked, unseen, a pair", kPairA | kCloaked, 0, kPairB, 0, false, false, false, false, true },
    };
    // Fresh objects for every row, so flags and owner links from one row never reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject a;
        ProbeObject b;
        a.SetFlags(c.aFlags);
        // The contact test passes true here and gets a hit without calling SetDamageFlags; false
        // keeps these rows about collision alone.
        a.SetCollideFlags(c.aMask, false);
        b.SetFlags(c.bFlags);
        b.SetCollideFlags(c.bMask, false);
        // Only b's sight matters, because only a is ever cloaked in the table.
        b.SetSeesCloaked(c.bSeesCloaked);
        if (c.bOwnsA)
            a.SetOwner(&b);
        if (c.aOwnsB)
            b.SetOwner(&a);
        // The 0 flags argument is the same in every row; only the objects' state varies.
        EXPECT_EQ(a.CanCollideWith(&b, 0), c.aWithB);
        EXPECT_EQ(b.CanCollideWith(&a, 0), c.bWithA);
    }
}

// Each row starts from two objects that do collide and changes one thing. A false result must then
// come from that change.
TEST_F(GameWorldTest, NothingCollidesWithAnObjectThatCannotCollideOrWithItsParent)
{
    const struct {
        const char* name;
        std::function<void(ProbeObject& a, ProbeObject& b)> setUp;
    } cases[] = {
        { "other without a shape",
            [](ProbeObject&, ProbeObject& b) { b.mCollisionType = GameObject::COLLISION_NONE; } },
        { "self without a shape",
            [](ProbeObject& a, ProbeObject&) { a.mCollisionType = GameObject::COLLISION_NONE; } },
        { "other not collidable", [](ProbeObject&, ProbeObject& b) { b.SetCollidable(false); } },
        { "other dead", [](ProbeObject&, ProbeObject& b) { b.SetDead(true); } },
        { "other is the parent", [](ProbeObject& a, ProbeObject& b) { a.SetParent(&b); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject a;
        ProbeObject b;
        // Type and mask 0x1 on both sides is the smallest setup that passes the baseline check.
        for (ProbeObject* object : { &a, &b }) {
            object->SetFlags(0x1);
            object->SetCollideFlags(0x1, false);
        }
        // Guards the row: without a collision beforehand, the later EXPECT_FALSE would prove
        // nothing.
        ASSERT_TRUE(a.CanCollideWith(&b, 0));
        c.setUp(a, b);
        EXPECT_FALSE(a.CanCollideWith(&b, 0));
        // Drops the parent link left by the "other is the parent" row before the two stack objects
        // go out of scope.
        a.SetParent(nullptr);
    }
    ProbeObject a;
    // A null other is refused outright.
    EXPECT_FALSE(a.CanCollideWith(nullptr, 0));
}

TEST_F(GameWorldTest, AnObjectDamagesTheTypesOfItsMaskOnceItsTimerRanOut)
{
    const struct {
        const char* name;
        uint32_t mask;
        float timer;
        int flags;
        bool cloaked;
        bool otherSees;
        bool otherIsParent;
        bool damages;
    } cases[] = {
        { "type in the mask", 0x1, 0, 0, false, false, false, true },
        { "type outside the mask", 0x2, 0, 0, false, false, false, false },
        { "behaviour bits are no types", 0x10000, 0, 0, false, false, false, false },
        { "timer run out below 0", 0x1, -1, 0, false, false, false, true },
        { "timer running", 0x1, 0.01f, 0, false, false, false, false },
        { "timer running, flag bit 0", 0x1, 0.5f, 1, false, false, false, true },
        { "timer running, another flag", 0x1, 0.5f, 2, false, false, false, false },
        { "cloaked, unseen", 0x1, 0, 0, true, false, false, false },
        { "cloaked, seen", 0x1, 0, 0, true, true, false, true },
        { "the parent", 0x1, 0, 0, false, false, true, false },
    };
    // Rows vary one input at a time against a fixed target. The timer rows show that a timer of 0
    // or below damages. A running timer blocks unless the flags argument has bit 0: 0.5 with flags
    // 1 damages, while 0.5 with flags 2 does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject attacker;
        ProbeObject other;
        // Type bit 0x1 plus the 0x10000 bit. The "behaviour bits" row then shows that a mask of
        // 0x10000 still fails, so that bit does not count as a type.
        other.SetFlags(0x10001);
        attacker.SetDamageFlags(c.mask);
        attacker.mDamageTimer = c.timer;
        if (c.cloaked)
            attacker.AddFlags(GameObject::FLAG_CLOAKED);
        other.SetSeesCloaked(c.otherSees);
        if (c.otherIsParent)
            attacker.SetParent(&other);
        EXPECT_EQ(attacker.CanDamage(&other, c.flags), c.damages);
        // Clears the link from the "the parent" row before the objects are destroyed.
        attacker.SetParent(nullptr);
    }
}

TEST_F(GameWorldTest, AnObjectRefusesHitsItCannotTake)
{
    const struct {
        const char* name;
        std::function<void(ProbeObject& victim, ProbeObject& attacker)> setUp;
        bool hit;
    } cases[] = {
        { "plain", [](ProbeObject&, ProbeObject&) {}, true },
        { "invulnerable", [](ProbeObject& v, ProbeObject&) { v.SetInvulnerable(true); }, false },
        { "not collidable", [](ProbeObject& v, ProbeObject&) { v.SetCollidable(false); }, false },
        { "without a shape",
            [](ProbeObject& v, ProbeObject&) { v.mCollisionType = GameObject::COLLISION_NONE; }, false },
        { "attacker without a shape",
            [](ProbeObject&, ProbeObject& a) { a.mCollisionType = GameObject::COLLISION_NONE; }, false },
        { "a polygon", [](ProbeObject& v, ProbeObject&) { v.mCollisionType = GameObject::COLLISION_POLY; },
            true },
        { "attacker is the parent", [](ProbeObject& v, ProbeObject& a) { v.SetParent(&a); }, false },
        { "attacker is the owner", [](ProbeObject& v, ProbeObject& a) { v.SetOwner(&a); }, false },
        { "victim is the attacker's parent", [](ProbeObject& v, ProbeObject& a) { a.SetParent(&v); }, false },
        { "victim is the attacker's owner", [](ProbeObject& v, ProbeObject& a) { a.SetOwner(&v); }, false },
        { "cloaked attacker, unseen",
            [](ProbeObject&, ProbeObject& a) { a.AddFlags(GameObject::FLAG_CLOAKED); }, false },
        { "cloaked attacker, seen",
            [](ProbeObject& v, ProbeObject& a) {
                a.AddFlags(GameObject::FLAG_CLOAKED);
                v.SetSeesCloaked(true);
            },
            true },
        { "attacker cooling down", [](ProbeObject& v, ProbeObject& a) { v.TakeHit(&a, 1, 0, 0); }, false },
        { "another attacker cooling down",
            [](ProbeObject& v, ProbeObject&) {
                // The cooldown is kept under this short-lived object's key only, so the fixture's
                // attacker can still hit.
                ProbeObject other;
                v.TakeHit(&other, 1, 0, 0);
            },
            true },
        { "victim's type outside the mask", [](ProbeObject& v, ProbeObject&) { v.SetFlags(0x10002); },
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject victim;
        ProbeObject attacker;
        // Baseline for every row: victim type 0x1 inside the attacker's damage mask 0x1, so the
        // "plain" row hits.
        victim.SetFlags(0x10001);
        attacker.SetDamageFlags(0x1);
        c.setUp(victim, attacker);
        EXPECT_EQ(victim.CanBeHitBy(&attacker), c.hit);
        // Undoes the parent links that some rows set, in either direction, before the stack
        // objects go out of scope.
        victim.SetParent(nullptr);
        attacker.SetParent(nullptr);
    }
    ProbeObject victim;
    // CanBeHitBy refuses a null attacker, although TakeHit itself accepts one further down.
    EXPECT_FALSE(victim.CanBeHitBy(nullptr));
}

// ---------------------------------------------------------------------------
// Hits

TEST_F(GameWorldTest, AHitIsAcceptedOncePerCooldownAndToldToTheListenersAndTheParent)
{
    HitParent parent;
    auto* victim = new ProbeObject();
    // The victim is a child so that an accepted hit can be seen reaching HitParent::ChildHit.
    parent.AddChild(victim);
    HitListener first;
    HitListener second;
    victim->mListeners = { &first, &second };
    ProbeObject attacker;

    // Damage 7 from this attacker. Each listener gets one record of victim, damage and attacker,
    // and the attacker's id gets a cooldown of 0.17.
    victim->TakeHit(&attacker, 7, 1, 2);
    ASSERT_EQ(first.hits.size(), 1u);
    EXPECT_EQ(first.hits[0].object, victim);
    EXPECT_EQ(first.hits[0].damage, 7);
    EXPECT_EQ(first.hits[0].attacker, &attacker);
    EXPECT_EQ(second.hits.size(), 1u);
    EXPECT_EQ(parent.childHits, std::vector<GameObject*> { victim });
    EXPECT_FLOAT_EQ(victim->mHitCooldowns.at(attacker.mId), 0.17f);
    EXPECT_EQ(victim->GetHitPoints(), 0) << "the base changes no hit points";

    // The same attacker inside its cooldown is ignored completely: neither listeners nor parent
    // hear of it.
    victim->TakeHit(&attacker, 7, 1, 2);
    EXPECT_EQ(first.hits.size(), 1u) << "cooling down: ignored";
    EXPECT_EQ(parent.childHits.size(), 1u);

    // The console's hit has no attacker: it cools down under a key of its
    // own.
    victim->TakeHit(nullptr, 3, 0, 0);
    // The second attacker-less hit is also cooling down, so only one of the two is recorded. The
    // map then has two keys: the attacker's id and kNoAttackerKey.
    victim->TakeHit(nullptr, 3, 0, 0);
    EXPECT_EQ(first.hits.size(), 2u);
    EXPECT_EQ(first.hits[1].attacker, nullptr);
    EXPECT_EQ(victim->mHitCooldowns.count(GameObject::kNoAttackerKey), 1u);
    EXPECT_EQ(victim->mHitCooldowns.size(), 2u);

    // Aged out by the updates.
    for (int i = 0; i < 17; ++i)
        victim->Update();
    // 17 updates are enough to remove both 0.17 cooldowns. The entries are erased, not left at
    // zero, since the map must be empty.
    EXPECT_TRUE(victim->mHitCooldowns.empty());
    // Once its cooldown is gone, the same attacker is accepted again.
    victim->TakeHit(&attacker, 7, 1, 2);
    EXPECT_EQ(first.hits.size(), 3u);
}

TEST_F(GameWorldTest, AListenerMayTakeItselfOffWhileItIsToldOfAHit)
{
    ProbeObject victim;
    HitListener leaving;
    HitListener next;
    HitListener last;
    // The listener removes itself from inside its own notification. The walk over mListeners must
    // neither skip the next listener nor tell any listener twice.
    leaving.onHit = [&](GameObject& object) { object.RemoveListener(&leaving); };
    victim.mListeners = { &leaving, &next, &last };
    ProbeObject attacker;
    ProbeObject secondAttacker;

    victim.TakeHit(&attacker, 1, 0, 0);
    EXPECT_EQ(leaving.hits.size(), 1u);
    EXPECT_EQ(next.hits.size(), 1u) << "the listener after it is still told";
    EXPECT_EQ(last.hits.size(), 1u) << "and every listener once";
    // Removal keeps the remaining listeners in their order.
    EXPECT_EQ(victim.mListeners, (std::vector<AppLib::GameObjectListener*> { &next, &last }));

    // A second attacker avoids the cooldown left by the first hit, so only the listener change is
    // tested.
    victim.TakeHit(&secondAttacker, 1, 0, 0);
    EXPECT_EQ(leaving.hits.size(), 1u);
    EXPECT_EQ(next.hits.size(), 2u);
    EXPECT_EQ(last.hits.size(), 2u);
}

// ---------------------------------------------------------------------------
// Contacts

TEST_F(GameWorldTest, AContactDamagesBeforeTheCollisionWhichIsDecidedFirst)
{
    ProbeObject attacker;
    ProbeObject victim;
    // The attacker's type 0x4 is in the victim's mask, and the victim's type 0x1 is in the
    // attacker's mask. Passing true makes that mask damage as well.
    attacker.SetFlags(0x4);
    attacker.SetCollideFlags(0x1, true);
    victim.SetFlags(0x1);
    victim.SetCollideFlags(0x4, false);
    std::vector<std::string> order;
    HitListener listener;
    // The hit makes the victim untouchable; the collision goes ahead all
    // the same.
    listener.onHit = [&](GameObject& object) {
        order.push_back("hit");
        object.SetCollidable(false);
    };
    victim.mListeners = { &listener };
    // Collide and hit both append to one list, so their order can be compared.
    attacker.onCollide = [&](ProbeObject&) { order.push_back("collide"); };

    Contact contact = ContactWith(&victim);
    attacker.HandleContact(contact);
    EXPECT_EQ(order, (std::vector<std::string> { "hit", "collide" }));
    // HandleContact also marks that a damage was asked for.
    EXPECT_TRUE(attacker.mDamageRequested);

    // Each row turns one effect off: with collide mask 0 no collision happens even though the
    // victim's mask matches, and with damage mask 0 no hit happens.
    const struct {
        const char* name;
        uint32_t collideMask;
        uint32_t damageMask;
        size_t hits;
        size_t collisions;
    } cases[] = {
        { "damage without collision", 0x0, 0x1, 1, 0 },
        { "collision without damage", 0x1, 0x0, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject a;
        ProbeObject v;
        a.SetFlags(0x4);
        a.SetCollideFlags(c.collideMask, false);
        a.SetDamageFlags(c.damageMask);
        v.SetFlags(0x1);
        v.SetCollideFlags(0x4, false);
        Contact touching = ContactWith(&v);
        a.HandleContact(touching);
        EXPECT_EQ(v.hits.size(), c.hits);
        EXPECT_EQ(a.collisions.size(), c.collisions);
    }
}

TEST_F(GameWorldTest, AnObjectReactsToTheFastestTouchingObjectAnEnemyFirst)
{
    // HandleContacts reacts to one contact. It keeps the first one unless a later one is faster;
    // the first enemy it meets replaces the choice whatever its speed. For { 5, 1, 2 } with the
    // enemy at index 1, the enemy's step 1 becomes the bar and index 2 with step 2 beats it. For {
    // 3, 5, 1 } the enemy at index 0 is chosen first, index 1 is faster, and the second enemy is
    // not preferred again. Equal steps keep the earliest.
    const struct {
        const char* name;
        // Step lengths of the three touching objects, and whether each is
        // an enemy.
        float steps[3];
        bool enemies[3];
        int handled;
    } cases[] = {
        { "the first of equals", { 1, 1, 1 }, { false, false, false }, 0 },
        { "the fastest", { 1, 3, 2 }, { false, false, false }, 1 },
        { "an enemy over a faster object before it", { 5, 1, 0.5f }, { false, true, false }, 1 },
        // Later objects are measured against the enemy's step.
        { "an object after the enemy and faster than it", { 5, 1, 2 }, { false, true, false }, 2 },
        { "only the first enemy is preferred", { 3, 5, 1 }, { true, false, true }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject object;
        // Type and mask 0x1 on every object, so every contact collides and only the choice among
        // them decides.
        object.SetCollideFlags(0x1, false);
        object.SetFlags(0x1);
        // Owns the touching objects; the contacts hold raw pointers into them.
        std::vector<std::unique_ptr<GameObject>> others;
        std::vector<Contact> contacts;
        for (int i = 0; i < 3; ++i) {
            if (c.enemies[i])
                others.push_back(std::make_unique<TestEnemy>());
            else
                others.push_back(std::make_unique<ProbeObject>());
            others.back()->mStepLength = c.steps[i];
            others.back()->SetFlags(0x1);
            others.back()->SetCollideFlags(0x1, false);
            contacts.push_back(ContactWith(others.back().get()));
        }
        // Exactly one collision must follow, against the chosen object.
        object.HandleContacts(contacts);
        EXPECT_EQ(
            object.collisions, std::vector<GameObject*> { others[static_cast<size_t>(c.handled)].get() });
    }
}

} // namespace
