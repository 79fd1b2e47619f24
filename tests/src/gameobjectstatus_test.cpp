// Status effects: freeze, shock, cloak and decloak, shake, and the overlap
// test with the player.

#include "src/gameobject.h"

#include "src/contact.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

// Checks the timed status effects of game objects on a board fixture: freezes with their start
// sound and their replacement rules, a limb's freeze taken from its head, shocks that zero the
// speed, cloaking and the decloak fade with its single reveal count, shakes held back by large
// relatives, and the overlap test with the player. Tests that need updates add their objects to
// the fixture's board and drive them with world.Update, while stand-alone ProbeObjects cover the
// calls that need no board. AddPlayer puts an object on the board and also names it board.mPlayer,
// the object that the decloak distance and OverlapsPlayer measure against.
class StatusTest : public BoardTest {
protected:
    // A player object on the board at the point.
    ProbeObject* AddPlayer(float x, float y)
    {
        auto* player = new ProbeObject();
        player->SetPosXY(x, y);
        board.AddObject(player, true);
        // Without this assignment the board has no player, and OverlapsPlayer then answers false,
        // as WithoutABoardOrAPlayerNothingOverlaps shows.
        board.mPlayer = player;
        return player;
    }
};

TEST_F(StatusTest, AFreezeIsHeardWhenItStartsAndReplacedOrEndedSilently)
{
    ProbeObject object;
    // The first freeze of an unfrozen object plays SOUND_FREEZE once, at some pitch within plus or
    // minus 5, and the sound shows up both in the object's own record and in the world's sound
    // list.
    object.Freeze(2.0f);
    EXPECT_TRUE(object.IsFrozen());
    ASSERT_EQ(object.sounds.size(), 1u);
    EXPECT_EQ(object.sounds[0].name, "SOUND_FREEZE");
    EXPECT_GE(object.sounds[0].pitch, -5.0f);
    EXPECT_LE(object.sounds[0].pitch, 5.0f);
    EXPECT_EQ(world.Sounds().size(), 1u) << "it reached the application";

    // Freeze sets the time left and does not keep the larger time, so 2 s becomes 0.5 s. Zero
    // unfreezes at once. A negative time on an unfrozen object plays nothing, and only a freeze
    // that starts from the unfrozen state plays a second sound.
    object.Freeze(0.5f);
    EXPECT_FLOAT_EQ(object.GetFreezeTime(), 0.5f) << "a shorter time replaces the time left";
    object.Freeze(0.0f);
    EXPECT_FALSE(object.IsFrozen()) << "0 ends the freeze at once";
    object.Freeze(-1.0f);
    EXPECT_EQ(object.sounds.size(), 1u);
    object.Freeze(1.0f);
    EXPECT_EQ(object.sounds.size(), 2u) << "a new freeze after the last ended";
}

TEST_F(StatusTest, ALimbIsFrozenExactlyWhenItsHeadIs)
{
    auto* head = new ProbeObject();
    auto* limb = new ProbeObject();
    head->AddChild(limb);
    board.AddObject(head, true);

    // IsFrozen answers from the head, not from the limb's own time. Freezing the limb alone for 3
    // s leaves it unfrozen, and zeroing the limb's time while the head is frozen leaves it frozen.
    limb->Freeze(3.0f);
    EXPECT_FALSE(limb->IsFrozen()) << "its own freeze time does not count";
    head->Freeze(1.0f);
    limb->Freeze(0.0f);
    EXPECT_TRUE(limb->IsFrozen());
}

TEST_F(StatusTest, AShockStopsTheObjectForItsTime)
{
    ProbeObject object;
    object.SetSpeed(3.0f);
    // ShockFor records the time and drops the speed from 3 to 0 at once, with no update needed.
    object.ShockFor(0.5f);
    EXPECT_TRUE(object.IsShocked());
    EXPECT_FLOAT_EQ(object.GetShockTime(), 0.5f);
    EXPECT_EQ(object.GetSpeed(), 0.0f);
}

TEST_F(StatusTest, ADecloakFadesForAThirdOfASecondAndCountsTheRevealOnce)
{
    // The profile flag is set before the reveal so that the medal_reveals count can be checked.
    world.Profile().SetBool("medalsunlocked", true);
    auto* object = new ProbeObject();
    board.AddObject(object, true);
    object->Cloak();
    EXPECT_TRUE(object->mFlags & GameObject::FLAG_CLOAKED);

    // With these arguments the first call plays SOUND_DECLOAK at pitch 0 and counts one reveal.
    // The second call, made while the fade runs, adds neither a reveal nor a sound.
    object->Decloak(true, false, true);
    object->Decloak(true, false, true);
    EXPECT_EQ(world.Profile().GetInt("medal_reveals", 0), 1);
    EXPECT_TRUE(object->mDecloakSoundPlayed);
    EXPECT_TRUE(object->IsDecloaking());
    ASSERT_EQ(object->sounds.size(), 1u);
    EXPECT_EQ(object->sounds[0].name, "SOUND_DECLOAK");
    EXPECT_EQ(object->sounds[0].pitch, 0.0f);

    // Counts world updates until IsCloaked turns false, capped at 100 so that a fade that never
    // ends fails the count instead of hanging. Each 0.01 s step takes 0.03 off the fade, so 33
    // updates leave 0.01 and the 34th ends it.
    int updates = 0;
    while (object->IsCloaked() && updates < 100) {
        world.Update();
        ++updates;
    }
    EXPECT_EQ(updates, 34) << "a fade of 1 at 3 a second, in steps of 0.01 s";
    EXPECT_FALSE(object->mFlags & GameObject::FLAG_CLOAKED);
    // Once uncloaked, Decloak does nothing: no fade starts again, no reveal is counted and no
    // sound plays.
    object->Decloak(true, false, true);
    EXPECT_FALSE(object->IsDecloaking()) << "not cloaked any more";
    EXPECT_EQ(world.Profile().GetInt("medal_reveals", 0), 1);
    EXPECT_EQ(object->sounds.size(), 1u);
}

TEST_F(StatusTest, ClearingAtOnceDropsTheFlagButTheObjectStaysCloakedWhileItFades)
{
    ProbeObject object;
    object.Cloak();
    // With these arguments FLAG_CLOAKED clears at once, yet IsCloaked stays true while the fade
    // runs, so the flag and IsCloaked can disagree. No sound is played.
    object.Decloak(false, true, false);
    EXPECT_FALSE(object.mFlags & GameObject::FLAG_CLOAKED);
    EXPECT_TRUE(object.IsCloaked());
    EXPECT_FALSE(object.mDecloakSoundPlayed);
}

TEST_F(StatusTest, ACloakedObjectUncloaksSilentlyWhenThePlayerComesNear)
{
    world.Profile().SetBool("medalsunlocked", true);
    ProbeObject* player = AddPlayer(100, 100);
    auto* object = new ProbeObject();
    object->SetPosXY(500, 100);
    // With a decloak distance of 125, the player starts 400 away, which does not decloak the
    // object, and after the move is 120 away, which does.
    object->SetDecloakDist(125);
    object->Cloak();
    board.AddObject(object, true);

    world.Update();
    EXPECT_FALSE(object->IsDecloaking()) << "400 away";
    player->SetPosXY(380, 100);
    world.Update();
    EXPECT_TRUE(object->IsDecloaking()) << "120 away";
    // A decloak caused by the player coming near plays no sound and counts no reveal, unlike the
    // direct Decloak call in the test above.
    EXPECT_FALSE(object->mDecloakSoundPlayed);
    EXPECT_TRUE(object->sounds.empty());
    EXPECT_EQ(world.Profile().GetInt("medal_reveals", 0), 0);
}

TEST_F(StatusTest, AShakeJoltsFromTheNextUpdateUnlessSomethingLargeHoldsIt)
{
    std::vector<int> deleted;
    // In each case the object sits under a parent on the board and has an owner kept off the
    // board. FLAG_LARGE on the object, on its parent or on a live owner holds the jolt at zero,
    // but an owner that has been deleted no longer holds it.
    const struct {
        const char* name;
        bool self;
        bool parent;
        bool owner;
        bool ownerDeleted;
        bool shakes;
    } cases[] = {
        { "a small object", false, false, false, false, true },
        { "a large object", true, false, false, false, false },
        { "the part of a large object", false, true, false, false, false },
        { "the shot of a large object", false, false, true, false, false },
        { "the shot of a deleted large object", false, false, true, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = new ProbeObject();
        auto* object = new ProbeObject();
        parent->AddChild(object);
        // The owner is held in a unique_ptr so that the last case can delete it before the shake,
        // and the deleted list records when it goes.
        auto owner = std::make_unique<ProbeObject>(&deleted);
        object->SetOwner(owner.get());
        if (c.self)
            object->AddFlags(GameObject::FLAG_LARGE);
        if (c.parent)
            parent->AddFlags(GameObject::FLAG_LARGE);
        if (c.owner)
            owner->AddFlags(GameObject::FLAG_LARGE);
        if (c.ownerDeleted)
            owner.reset();
        board.AddObject(parent, true);

        // The offset stays zero until the next update. The jolt after that update has a length
        // between the first two arguments, 2 and 3, with a small tolerance for float rounding.
        object->Shake(2.0f, 3.0f, 0.05f, 1.0f);
        EXPECT_EQ(object->GetShakeOffset().x, 0.0f);
        world.Update();
        const Vec2 jolt = object->GetShakeOffset();
        const float size = std::hypot(jolt.x, jolt.y);
        if (c.shakes) {
            EXPECT_GE(size, 2.0f - 1e-4f);
            EXPECT_LE(size, 3.0f + 1e-4f);
        } else {
            EXPECT_EQ(size, 0.0f);
        }
        // The parent is marked dead and the world updated once more, to end this case's objects
        // before the next case adds its own.
        parent->SetDead(true);
        world.Update();
    }
}

// Notes whether it could collide when the overlap test asked it.
class OverlapProbe : public CollidingObject {
public:
    // Records what CanCollide(true) answers at the moment OverlapsPlayer asks for the
    // intersection, then leaves the answer to the base test. This shows whether the object was
    // collidable during the check even when its own mCollidable flag is false.
    bool Intersects(GameObject* other, AppLib::Contact* out) override
    {
        collidableWhenAsked = CanCollide(true);
        return CollidingObject::Intersects(other, out);
    }
    bool collidableWhenAsked = false;
};

TEST_F(StatusTest, TheOverlapTestMakesTheObjectCollidableAndGivesItsFlagBack)
{
    AddPlayer(10, 10);
    // The touches field drives the intersection, and containsPoints says whether the player's
    // point lies inside; either one makes the overlap true. The uncollidable case and the
    // COLLISION_NONE case still overlap, because the object is made collidable while the question
    // is asked.
    const struct {
        const char* name;
        bool collidable;
        int collisionType;
        bool touches;
        bool containsPlayer;
        bool overlaps;
    } cases[] = {
        { "touching", false, GameObject::COLLISION_RADIAL, true, false, true },
        { "around the player", true, GameObject::COLLISION_RADIAL, false, true, true },
        { "apart", true, GameObject::COLLISION_RADIAL, false, false, false },
        { "without a collision type", true, GameObject::COLLISION_NONE, true, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* object = new OverlapProbe();
        object->SetCollidable(c.collidable);
        object->mCollisionType = c.collisionType;
        object->touches = c.touches;
        object->containsPoints = c.containsPlayer;
        board.AddObject(object, true);
        EXPECT_EQ(object->OverlapsPlayer(), c.overlaps);
        // Every case was collidable at the moment of the query, whatever mCollidable was set to.
        EXPECT_TRUE(object->collidableWhenAsked);
        EXPECT_EQ(object->mCollidable, c.collidable) << "its own flag, not what CanCollide answered";
    }
}

TEST_F(StatusTest, WithoutABoardOrAPlayerNothingOverlaps)
{
    // A loose object has no board and so no player. An object on a board whose mPlayer is null
    // also answers false, even though it touches.
    OverlapProbe loose;
    loose.touches = true;
    EXPECT_FALSE(loose.OverlapsPlayer());
    auto* onBoard = new OverlapProbe();
    onBoard->touches = true;
    board.AddObject(onBoard, true);
    ASSERT_EQ(board.mPlayer, nullptr);
    EXPECT_FALSE(onBoard->OverlapsPlayer());
}

} // namespace
