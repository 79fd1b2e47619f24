// Contact damage, dropping the collision polygon and the shadow's joining
// of the board.

#include "src/gameobject.h"

#include "src/contact.h"
#include "src/games/basegame.h"
#include "support/game_world.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using AppLib::Contact;
using AppLib::GameObject;

// Deals twice its damage value: the damage dealt is what GetDamage answers.
class DoubleDamage : public ProbeObject {
public:
    // The doubled value is what DoDamage passes on, so SetDamage(6) deals 12.
    int GetDamage() override { return 2 * mDamage; }
};

class ObjectDamageTest : public GameWorldTest {
protected:
    // The interval is set before SetDamage so the Update that follows clears the request. Each
    // test then starts with no damage requested.
    ObjectDamageTest()
    {
        // The request starts set; one update with an interval clears it.
        attacker.mDamageInterval = 0.5f;
        attacker.SetDamage(6);
        attacker.Update();
    }

    DoubleDamage attacker;
    ProbeObject victim;
};

TEST_F(ObjectDamageTest, ContactDamageHitsTheOtherObjectAtTheContactPoint)
{
    ASSERT_FALSE(attacker.mDamageRequested);
    // Only other is set among the contact's links. The victim receives the attacker itself as the
    // source of the hit.
    Contact contact;
    contact.x = 3.5f;
    contact.y = -4.0f;
    contact.other = &victim;
    attacker.DoDamage(contact);

    ASSERT_EQ(victim.hits.size(), 1u);
    EXPECT_EQ(victim.hits[0].attacker, &attacker);
    EXPECT_EQ(victim.hits[0].damage, 12);
    EXPECT_EQ(victim.hits[0].x, 3.5f);
    EXPECT_EQ(victim.hits[0].y, -4.0f);
    EXPECT_TRUE(attacker.mDamageRequested);

    attacker.Update();
    // One update after the hit, the timer reads 0.49: 0.01 below the 0.5 interval.
    EXPECT_FLOAT_EQ(attacker.mDamageTimer, 0.49f) << "the next update reloads the damage timer";
    EXPECT_FALSE(attacker.mDamageRequested);
}

TEST_F(ObjectDamageTest, AContactWithoutAnOtherObjectChangesNothing)
{
    const float timer = attacker.mDamageTimer;
    // The contact's other is left as constructed. DoDamage then deals no hit, keeps the timer and
    // leaves the request clear.
    Contact contact;
    contact.x = 1;
    attacker.DoDamage(contact);
    EXPECT_FALSE(attacker.mDamageRequested);
    EXPECT_EQ(attacker.mDamageTimer, timer);
    EXPECT_TRUE(victim.hits.empty());
}

TEST_F(GameWorldTest, ClearingTheCollisionShapeDropsAPolygonButKeepsACircle)
{
    const struct {
        const char* name;
        int before;
        int after;
    } cases[] = {
        { "polygon", GameObject::COLLISION_POLY, GameObject::COLLISION_NONE },
        { "circle", GameObject::COLLISION_RADIAL, GameObject::COLLISION_RADIAL },
        { "none", GameObject::COLLISION_NONE, GameObject::COLLISION_NONE },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject object;
        // The edge lists are filled and the dirty flag is cleared first, so each expectation shows
        // an effect of ClearCollisionShape itself.
        object.mCollisionType = c.before;
        object.mCollisionEdges.resize(3);
        object.mWorldEdges.resize(3);
        object.mTransformDirty = false;

        object.ClearCollisionShape();
        EXPECT_EQ(object.mCollisionType, c.after);
        EXPECT_TRUE(object.mCollisionEdges.empty());
        EXPECT_TRUE(object.mWorldEdges.empty());
        // Every case, even "none", ends with both edge lists empty and the transform marked dirty.
        EXPECT_TRUE(object.mTransformDirty);
    }
}

TEST_F(GameWorldTest, AShadowJoinsTheBoardAsAnyObjectDoes)
{
    // The board is a BaseGame built on the world's app and lives on the stack for this test only.
    AppLib::BaseGame board { world.app.get() };
    auto* shadow = new AppLib::GameObjectShadow();
    auto* child = new ProbeObject();
    shadow->AddChild(child);

    shadow->AddedToBoard(&board);
    EXPECT_EQ(shadow->mBoard, &board);
    EXPECT_EQ(child->mBoard, &board) << "its children join with it";

    // The shadow is taken off the board before it is deleted. DeleteQueued then flushes anything
    // the manager queued.
    board.RemoveObject(shadow);
    delete shadow;
    AppLib::GameObjectManager::Get()->DeleteQueued();
}

} // namespace
