/*
 * Checks GameObject on its own: defaults, the id counter and live-object lookup, the collide,
 * damage, object and game flag words, hit points, collision eligibility, push and spin, death
 * notices to a parent, scale setters, the cached world transform and child positions, base casts
 * and hit-cooldown keys. Tests run in the GameWorldTest fixture. Small subclasses override
 * SetGameFlags, ChildDeadChanged and GetAngle to watch what the base calls, or to change the
 * heading without any setter. One test runs a separately built program so the id counter starts
 * from its first value.
 */
#include "src/gameobject.h"

#include "support/game_world.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

using GameObjectTest = GameWorldTest;

TEST_F(GameObjectTest, AFreshObjectHasTheDefaults)
{
    GameObject object;

    EXPECT_EQ(object.GetZOrder(), 30);
    EXPECT_EQ(object.GetCollisionType(), GameObject::COLLISION_RADIAL);
    EXPECT_STREQ(object.GetCollisionName(), "collision");
    EXPECT_EQ(object.GetScale().x, 1.0f);
    EXPECT_EQ(object.GetScale().y, 1.0f);
    EXPECT_EQ(object.GetPreviewScale().x, 1.0f);
    EXPECT_EQ(object.GetPreviewScale().y, 1.0f);
    EXPECT_EQ(object.mLoopSound, -1);
    EXPECT_FALSE(object.HasLoopSound());
    EXPECT_FLOAT_EQ(object.GetFreezeFactor(), 0.25f);
    EXPECT_FLOAT_EQ(object.GetExplosionScale(), 0.55f);
    EXPECT_EQ(object.GetExplosionLevel(), 1);
    EXPECT_EQ(object.mDeathExplosionLevel, 1);
    EXPECT_TRUE(object.mCollidable);
    EXPECT_TRUE(object.mVisible);
    EXPECT_TRUE(object.mOnScreen);
    EXPECT_TRUE(object.mWasOnScreen);
    // Lengths for a screen 768 high.
    EXPECT_FLOAT_EQ(object.mAcceleration, 0.03f);
    EXPECT_FLOAT_EQ(object.GetDecloakDist(), 125.0f);
    EXPECT_EQ(object.mDifficulty, 1);
    EXPECT_EQ(object.GetHitPoints(), 0);
    EXPECT_TRUE(object.mDamageRequested);
    EXPECT_TRUE(object.IsEnabled());
    EXPECT_FALSE(object.IsDead());
    EXPECT_EQ(object.GetSpareValue(), 1.0f);
    EXPECT_EQ(object.GetMass(), 1.0f);
    EXPECT_EQ(object.GetRightOfWay(), 1.0f);
    EXPECT_TRUE(object.mClassName.empty());
    // Any unknown command gets an empty answer.
    EXPECT_EQ(object.DoCommand("anything"), "");
}

TEST_F(GameObjectTest, ObjectsMadeOneAfterTheOtherHaveConsecutiveIds)
{
    GameObject first;
    GameObject second;
    // Two objects made in a row must have ids that differ by one.
    EXPECT_EQ(second.mId, first.mId + 1);
}

// Objects come and go in turns, as bubbles do during play: the table of
// live objects must find each object while it lives, under its own id only,
// and none once it is deleted.
TEST_F(GameObjectTest, LiveObjectsAreFoundByIdOnlyWhileTheyLive)
{
    GameObject kept;
    std::vector<int> gone;
    // kept outlives every turn, while each turn's objects die at the end of the loop body; ids of
    // earlier turns are checked again so a deleted object is never found through them.
    for (int turn = 0; turn < 3; ++turn) {
        auto first = std::make_unique<GameObject>();
        auto second = std::make_unique<GameObject>();
        EXPECT_EQ(GameObject::FindLiveObject(first->mId), first.get()) << turn;
        EXPECT_EQ(GameObject::FindLiveObject(second->mId), second.get()) << turn;
        for (const int id : gone)
            EXPECT_EQ(GameObject::FindLiveObject(id), nullptr) << turn << " " << id;
        gone.push_back(first->mId);
        gone.push_back(second->mId);
    }
    for (const int id : gone)
        EXPECT_EQ(GameObject::FindLiveObject(id), nullptr) << id;
    EXPECT_EQ(GameObject::FindLiveObject(kept.mId), &kept);
}

TEST(GameObjectIdTest, TheFirstObjectOfAProcessHasId1000)
{
    TempDir folder;
    // A fresh process is used because the counter here has already moved on from earlier objects;
    // its first two objects must get 1000 and 1001.
    const ProgramResult result = RunBuiltProgram("game_probes", { "object_probe" }, folder.Path().string());
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_NE(result.output.find("ids 1000 1001"), std::string::npos) << result.output;
}

TEST_F(GameObjectTest, CollideFlagsReachTheDamageWordOnlyWhenAsked)
{
    const struct {
        bool alsoDamage;
        uint32_t collide;
        uint32_t damage;
    } cases[] = { { true, 0x2, 0x2 }, { false, 0x2, 0 } };
    for (const auto& c : cases) {
        GameObject object;
        object.AddCollideFlags(GameObject::FLAG_LIMB, c.alsoDamage);
        EXPECT_EQ(object.mCollideFlags, c.collide) << c.alsoDamage;
        EXPECT_EQ(object.mDamageFlags, c.damage) << c.alsoDamage;
    }
}

TEST_F(GameObjectTest, FlagWordsAreSetAddedAndCleared)
{
    GameObject object;
    // Setting 0x13 in both words, clearing 0x10 from collide only, then 0x1 from both leaves
    // collide going 0x13, 0x03, 0x02 and damage going 0x13, 0x13, 0x12.
    object.SetCollideFlags(0x13, true);
    object.ClearCollideFlags(0x10, false);
    object.ClearCollideFlags(0x1, true);
    EXPECT_EQ(object.mCollideFlags, 0x2u);
    EXPECT_EQ(object.mDamageFlags, 0x12u);

    object.SetFlags(GameObject::FLAG_LARGE | GameObject::FLAG_SHOCKABLE);
    object.AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    object.ClearFlags(GameObject::FLAG_SHOCKABLE);
    EXPECT_TRUE(object.IsLarge());
    EXPECT_TRUE(object.IsGroundCrushProof());
    EXPECT_FALSE(object.IsShockable());
}

// Notes every write of its game flags.
class GameFlagsWatcher : public GameObject {
public:
    void SetGameFlags(uint32_t flags) override
    {
        // Records then forwards, so the flag still changes in the base.
        writes.push_back(flags);
        GameObject::SetGameFlags(flags);
    }
    std::vector<uint32_t> writes;
};

TEST_F(GameObjectTest, GameFlagsAreTestedByAnyBitAndChangedThroughTheirSetter)
{
    GameFlagsWatcher object;
    object.AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
    // GAMEFLAG_LEVEL_MEMBER sets 0x2, so a mask of 0x3 matches through that one bit while 0x9
    // shares no bit.
    EXPECT_TRUE(object.HasGameFlags(0x3));
    EXPECT_FALSE(object.HasGameFlags(0x1 | 0x8));
    object.ClearGameFlags(0x3);
    EXPECT_FALSE(object.HasGameFlags(0x3));
    // Adding and clearing each go through the virtual setter once, writing the whole word.
    EXPECT_EQ(object.writes, (std::vector<uint32_t> { 0x2, 0x0 }));
}

TEST_F(GameObjectTest, HitPointsRaiseTheMaximumButNeverLowerIt)
{
    GameObject object;
    // The maximum starts at 40: setting 50 lifts it to 50, and setting 10 leaves it at 50 while
    // the current value still becomes 10.
    object.mMaxHitPoints = 40;
    const struct {
        int set;
        int maximum;
    } steps[] = { { 50, 50 }, { 10, 50 } };
    for (const auto& step : steps) {
        object.SetHitPoints(step.set);
        EXPECT_EQ(object.GetHitPoints(), step.set);
        EXPECT_EQ(object.mMaxHitPoints, step.maximum) << step.set;
    }
}

TEST_F(GameObjectTest, AnObjectIsKilledBelowOneHitPoint)
{
    const struct {
        int hitPoints;
        bool killed;
    } cases[] = { { 1, false }, { 0, true }, { -1, true } };
    // Zero or below counts as killed; 1 does not.
    for (const auto& c : cases) {
        GameObject object;
        object.SetHitPoints(c.hitPoints);
        EXPECT_EQ(object.IsKilled(), c.killed) << c.hitPoints;
    }
}

TEST_F(GameObjectTest, CollidingNeedsACollisionTypeUnlessIgnoredAndAlwaysALiveCollidableObject)
{
    const struct {
        const char* name;
        int collisionType;
        bool dead;
        bool collidable;
        bool plain;
        bool ignoringType;
    } cases[] = {
        { "none", GameObject::COLLISION_NONE, false, true, false, true },
        { "radial", GameObject::COLLISION_RADIAL, false, true, true, true },
        { "dead", GameObject::COLLISION_RADIAL, true, true, false, false },
        { "dead none", GameObject::COLLISION_NONE, true, true, false, false },
        { "not collidable", GameObject::COLLISION_POLY, false, false, false, false },
    };
    // CanCollide(false) also needs a type other than COLLISION_NONE, which CanCollide(true) does
    // not check. A dead or non-collidable object fails both whatever its type.
    for (const auto& c : cases) {
        GameObject object;
        object.mCollisionType = c.collisionType;
        object.SetCollidable(c.collidable);
        object.SetDead(c.dead);
        EXPECT_EQ(object.CanCollide(false), c.plain) << c.name;
        EXPECT_EQ(object.CanCollide(true), c.ignoringType) << c.name;
    }
}

TEST_F(GameObjectTest, PushAndSpinMoveOnlyAnObjectWithoutAParent)
{
    GameObject parent;
    GameObject child;
    child.SetParent(&parent);
    // A child ignores both calls, so its push and spin stay zero.
    child.Push(3, 4, true);
    child.SetSpin(1, false);
    EXPECT_EQ(child.GetPushVelocity().x, 0.0f);
    EXPECT_EQ(child.GetPushVelocity().y, 0.0f);
    EXPECT_EQ(child.GetSpin(), 0.0f);

    // A true last argument adds: push (3,4) plus (1,1) gives (4,5) and spin 1 plus 0.5 gives 1.5;
    // false replaces, so (-2,0) is what remains.
    parent.Push(3, 4, true);
    parent.Push(1, 1, true);
    parent.SetSpin(1, false);
    parent.SetSpin(0.5f, true);
    EXPECT_EQ(parent.GetPushVelocity().x, 4.0f);
    EXPECT_EQ(parent.GetPushVelocity().y, 5.0f);
    EXPECT_EQ(parent.GetSpin(), 1.5f);
    parent.Push(-2, 0, false);
    EXPECT_EQ(parent.GetPushVelocity().x, -2.0f);
    EXPECT_EQ(parent.GetPushVelocity().y, 0.0f);
}

// Notes, at each call of its hook, the child's dead flag as it stands.
class DeathWatcher : public GameObject {
public:
    // childDeadThen is read inside the hook, showing whether the flag was already stored when the
    // parent was told.
    void ChildDeadChanged(GameObject* child, bool dead) override
    {
        calls.push_back({ child, dead, child->IsDead() });
    }
    struct Call {
        GameObject* child;
        bool dead;
        bool childDeadThen;
    };
    std::vector<Call> calls;
};

TEST_F(GameObjectTest, ADeadChildTellsItsParentAfterItsFlagIsSet)
{
    DeathWatcher parent;
    GameObject child;
    child.SetParent(&parent);
    child.SetDead(true);
    child.SetDead(false);
    ASSERT_EQ(parent.calls.size(), 2u);
    EXPECT_EQ(parent.calls[0].child, &child);
    EXPECT_TRUE(parent.calls[0].dead);
    // The hook sees the new value on both changes, so the flag is stored before the parent is
    // told.
    EXPECT_TRUE(parent.calls[0].childDeadThen);
    EXPECT_FALSE(parent.calls[1].dead);
    EXPECT_FALSE(parent.calls[1].childDeadThen);

    // Without a parent nobody is told.
    GameObject orphan;
    // Without a parent, SetDead only sets the flag.
    orphan.SetDead(true);
    EXPECT_TRUE(orphan.IsDead());
}

TEST_F(GameObjectTest, ScaleSettersEndInSetScaleAndMaximumSettersOnlyStore)
{
    GameObject object;
    object.SetScaleXY(2, 3);
    EXPECT_EQ(object.GetScale().x, 2.0f);
    EXPECT_EQ(object.GetScale().y, 3.0f);
    object.SetScaleUniform(0.5f);
    EXPECT_EQ(object.GetScale().x, 0.5f);
    EXPECT_EQ(object.GetScale().y, 0.5f);
    // Both maximum setters are checked through the mMaxScale field alone.
    object.SetMaxScaleUniform(4);
    EXPECT_EQ(object.mMaxScale.x, 4.0f);
    EXPECT_EQ(object.mMaxScale.y, 4.0f);
    object.SetMaxScaleXY(1, 2);
    EXPECT_EQ(object.mMaxScale.x, 1.0f);
    EXPECT_EQ(object.mMaxScale.y, 2.0f);
}

TEST_F(GameObjectTest, PositionsAndHeadingMarkTheTransformDirty)
{
    GameObject object;
    // The flag is cleared by hand before each setter so that only that setter can raise it.
    object.mTransformDirty = false;
    object.SetPosXY(5, 6);
    EXPECT_TRUE(object.IsTransformDirty());
    EXPECT_EQ(object.GetPos().x, 5.0f);
    // The aim position follows SetPosXY as well.
    EXPECT_EQ(object.GetAimPos().y, 6.0f);

    object.mTransformDirty = false;
    object.SetAngle(1.5f);
    EXPECT_TRUE(object.IsTransformDirty());
    EXPECT_EQ(object.GetAngle(), 1.5f);
}

// An object whose heading comes from its getter alone, as a class that
// turns its drawing apart from its course does.
class SteeredObject : public GameObject {
public:
    // Changing steer moves the heading without any setter running, so the transform has to notice
    // the change through the getter.
    float GetAngle() override { return steer; }
    float steer = 0.25f;
};

// The world transform of an object with the placement of the one given,
// made from nothing.
Matrix3 FreshWorldTransform(SteeredObject& placed)
{
    // A new object has nothing cached, so its transform is the reference a reused one must match
    // bit for bit.
    SteeredObject fresh;
    fresh.SetPos(placed.GetPos());
    fresh.mScale = placed.mScale;
    fresh.mMirrorX = placed.mMirrorX;
    fresh.mFlipY = placed.mFlipY;
    fresh.steer = placed.steer;
    Matrix3 world;
    fresh.GetWorldTransform(&world);
    return world;
}

bool SameBits(const Matrix3& a, const Matrix3& b)
{
    // memcmp tells 0.0 from -0.0, which == would treat as equal, so the negative-zero case really
    // is checked.
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// The placed matrix is kept from one call to the next while only the
// position changes: every other change of what it is made of makes it anew.
TEST_F(GameObjectTest, TheWorldTransformFollowsEveryChangeOfItsPlacement)
{
    const struct {
        const char* name;
        void (*change)(SteeredObject& object);
    } cases[] = {
        { "nothing", [](SteeredObject&) {} },
        { "a move", [](SteeredObject& o) { o.SetPosXY(-3, 40); } },
        { "a turn through the getter", [](SteeredObject& o) { o.steer = 2.0f; } },
        { "a turn and a move", [](SteeredObject& o) { o.steer = -1.0f; o.SetPosXY(7, 7); } },
        { "a new scale", [](SteeredObject& o) { o.mScale = { 2.0f, 0.5f }; } },
        { "mirrored", [](SteeredObject& o) { o.mMirrorX = true; } },
        { "flipped", [](SteeredObject& o) { o.mFlipY = true; } },
        { "flipped back", [](SteeredObject& o) { o.mFlipY = false; } },
        { "a zero turn of the other sign", [](SteeredObject& o) { o.steer = -0.0f; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SteeredObject object;
        // Every case starts at (10,20), flipped and unturned, and the first GetWorldTransform
        // builds the placed matrix before the change.
        object.SetPosXY(10, 20);
        object.mFlipY = true;
        object.steer = 0.0f;
        Matrix3 placed;
        object.GetWorldTransform(&placed);
        c.change(object);

        object.GetWorldTransform(&placed);
        const Matrix3 expected = FreshWorldTransform(object);
        EXPECT_TRUE(SameBits(placed, expected));
        const Vec2 position = object.GetWorldPos();
        // The world position is the translation of the matrix, its elements 2 and 5.
        EXPECT_EQ(position.x, expected.m[2]);
        EXPECT_EQ(position.y, expected.m[5]);
    }
}

TEST_F(GameObjectTest, AChildsWorldPositionFollowsItsParentsMoveAndTurn)
{
    SteeredObject parent;
    // A steer of 0 keeps the parent unturned while the child is placed 10 along x.
    parent.steer = 0;
    auto* child = new GameObject();
    parent.AddChild(child);
    child->SetPosXY(10, 0);
    EXPECT_FLOAT_EQ(child->GetWorldPos().x, 10.0f);

    parent.SetPosXY(100, 50);
    // About a quarter turn: the child at (10,0) ends 10 away along y from the parent at (100,50)
    // with x near 100; fabs leaves the direction of the turn open.
    parent.steer = 1.5707964f;
    const Vec2 position = child->GetWorldPos();
    Matrix3 placed;
    child->GetWorldTransform(&placed);
    EXPECT_EQ(position.x, placed.m[2]);
    EXPECT_EQ(position.y, placed.m[5]);
    EXPECT_NEAR(position.x, 100.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(position.y - 50.0f), 10.0f, 1e-4f);
}

TEST_F(GameObjectTest, TheCastsOfTheBaseAnswerNull)
{
    GameObject object;
    EXPECT_EQ(object.AsEnemy(), nullptr);
    EXPECT_EQ(object.AsEnemyVehicle(), nullptr);
    EXPECT_EQ(object.AsProjectile(), nullptr);
    EXPECT_EQ(object.AsPlayerObject(), nullptr);
    EXPECT_EQ(object.AsCoin(), nullptr);
}

TEST_F(GameObjectTest, HitCooldownsAreKeyedByIdWithOneKeyForNoAttacker)
{
    GameObject first;
    GameObject second;
    // The key is the attacker's id, and null gets kNoAttackerKey, which lies below these ids so it
    // matches neither object's key.
    EXPECT_EQ(GameObject::HitCooldownKey(&first), first.mId);
    EXPECT_EQ(GameObject::HitCooldownKey(&second), second.mId);
    EXPECT_EQ(GameObject::HitCooldownKey(nullptr), GameObject::kNoAttackerKey);
    EXPECT_LT(GameObject::kNoAttackerKey, first.mId);
    EXPECT_FLOAT_EQ(first.GetHitCooldown(), 0.17f);
}

} // namespace
