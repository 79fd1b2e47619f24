// The playing field's objects: joining and leaving, the object pass with
// its contacts, the level win and clearing enemies.

#include "src/games/basegame.h"

#include "src/gameobjectmanager.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Contact;
using AppLib::GameObject;

// Number of times `id` appears in `ids`; the tests read 0 as "not deleted yet" and 1 as "deleted
// exactly once".
int CountOf(const std::vector<int>& ids, int id)
{
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}

class BoardObjectPassTest : public ::testing::Test {
protected:
    // Outlives the world, whose end deletes what is left.
    std::vector<int> deleted;
    BoardWorld world;
    // Bound from `world`, which is declared first and so is already built, because members
    // initialize in declaration order; moving this above `world` would read an unbuilt member.
    TestBoard& board = *world.board;
};

TEST_F(BoardObjectPassTest, APendingObjectCountsAtOnceAndJoinsAfterThePass)
{
    auto* waiting = new ProbeObject(&deleted);
    waiting->AddGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
    // Added during a pass, by an object's update.
    auto* spawner = new ProbeObject(&deleted);
    // Runs inside the pass, so `waiting` is added as pending (second argument false) while the
    // board is walking its objects.
    spawner->onUpdate = [&](ProbeObject&) {
        if (spawner->updates == 1)
            board.AddObject(waiting, false);
    };
    board.AddObject(spawner, true);

    // A single pass must do three things: count the wave member, skip its update, and move it from
    // the pending list to the end of `mObjects` when the pass ends.
    world.Update();
    EXPECT_EQ(board.mActiveWaveMemberCount, 1) << "counted at the end of the pass it joined in";
    EXPECT_EQ(waiting->updates, 0) << "not updated in the pass it was added in";
    EXPECT_EQ(waiting->mBoard, &board) << "on the board once the pass ended";
    EXPECT_EQ(board.mObjects.back(), waiting);
    EXPECT_TRUE(board.mPendingObjects.empty());
    world.Update();
    EXPECT_EQ(waiting->updates, 1);

    auto* outside = new ProbeObject(&deleted);
    outside->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
    // Added pending outside any pass: the level member count rises at once, but `mBoard` stays
    // null until a pass lets it join.
    board.AddObject(outside, false);
    EXPECT_EQ(board.mActiveLevelMemberCount, 1) << "counted as it is added";
    EXPECT_EQ(outside->mBoard, nullptr);
    // Three probe objects are present (spawner, waiting, and the still pending outside), so the
    // class count includes objects that are only pending.
    EXPECT_EQ(board.mClassCounts[outside->GetInfoGroup()], 3);
}

TEST_F(BoardObjectPassTest, ADeadObjectLeavesInThePassAndIsDeletedByTheObjectManager)
{
    BoardListener listener;
    board.mListeners.push_back(&listener);
    auto* doomed = new ProbeObject(&deleted);
    auto* survivor = new ProbeObject(&deleted);
    board.AddObject(doomed, true);
    board.AddObject(survivor, true);
    const int doomedId = doomed->mId;
    // Marked dead before the pass, so the pass must take it off without ever calling its update.
    doomed->SetDead(true);

    board.Update();
    EXPECT_EQ(listener.removed, std::vector<GameObject*> { doomed });
    EXPECT_EQ(doomed->updates, 0) << "a dead object is not updated";
    EXPECT_EQ(board.mObjects, std::vector<GameObject*> { survivor });
    EXPECT_TRUE(AppLib::GameObjectManager::Get()->IsQueued(doomed));
    EXPECT_EQ(CountOf(deleted, doomedId), 0) << "kept until the object manager's update";
    AppLib::GameObjectManager::Get()->Update();
    EXPECT_EQ(CountOf(deleted, doomedId), 1);
    board.RemoveListener(&listener);
    EXPECT_TRUE(board.mListeners.empty());
}

// Told of the trigger's leaving, it lists a newcomer at the front of the
// board's list, moving the places of the objects told of before.
class ListChangingListener : public BoardListener {
public:
    ListChangingListener(TestBoard& board, GameObject* newcomer, GameObject* trigger)
        : mBoard(board)
        , mNewcomer(newcomer)
        , mTrigger(trigger)
    {
    }

    // Records the removal through the base listener first, so `removed` keeps every object in the
    // order the board reported them.
    void ObjectRemoved(GameObject* object) override
    {
        BoardListener::ObjectRemoved(object);
        // Inserting at the front shifts every remaining object one place later while the board is
        // still removing the dead of the step; the test then checks that the right objects still
        // leave.
        if (object == mTrigger)
            mBoard.mObjects.insert(mBoard.mObjects.begin(), mNewcomer);
    }

private:
    TestBoard& mBoard;
    GameObject* mNewcomer;
    GameObject* mTrigger;
};

TEST_F(BoardObjectPassTest, TheDeadOfAStepLeaveTogetherAndTheOthersKeepTheirOrder)
{
    // The second round's objects join those the first left on the board.
    for (const bool listChanges : { false, true }) {
        // Objects kept from the first round stay at the front; this round's survivors are expected
        // after them.
        std::vector<GameObject*> staying = board.mObjects;
        std::vector<GameObject*> objects;
        for (int i = 0; i < 6; ++i) {
            objects.push_back(new ProbeObject(&deleted));
            board.AddObject(objects.back(), true);
        }
        auto* newcomer = new ProbeObject(&deleted);
        // With a null trigger the listener never inserts, so the first round checks plain removal
        // and the second round checks removal while the list moves.
        ListChangingListener listener(board, newcomer, listChanges ? objects[3] : nullptr);
        board.mListeners.push_back(&listener);
        for (const int dead : { 1, 3, 4 })
            objects[static_cast<size_t>(dead)]->SetDead(true);

        board.Update();
        // All three dead objects are reported, in list order, even when the list moved after the
        // second of them left.
        EXPECT_EQ(listener.removed, (std::vector<GameObject*> { objects[1], objects[3], objects[4] }))
            << "list changes: " << listChanges;
        for (const int kept : { 0, 2, 5 })
            staying.push_back(objects[static_cast<size_t>(kept)]);
        // Only the inserted newcomer belongs to the board afterwards; the unused one is deleted
        // here because nothing else holds it.
        if (listChanges)
            staying.insert(staying.begin(), newcomer);
        else
            delete newcomer;
        EXPECT_EQ(board.mObjects, staying) << "list changes: " << listChanges;
        board.RemoveListener(&listener);
    }
}

TEST_F(BoardObjectPassTest, ADeadChildOfALiveObjectLeavesWithTheDeadOfTheStep)
{
    auto* parent = new ProbeObject(&deleted);
    auto* child = new ProbeObject(&deleted);
    parent->AddChild(child);
    board.AddObject(parent, true);
    const int childId = child->mId;
    // Only the child dies; the parent stays alive and on the board.
    child->SetDead(true);
    // `world.Update` also runs the object manager, so the child is both unlinked from `mChildren`
    // and deleted within this call.
    world.Update();
    EXPECT_TRUE(parent->mChildren.empty());
    EXPECT_EQ(CountOf(deleted, childId), 1);
}

TEST_F(BoardObjectPassTest, APairThatTouchesGivesEachObjectItsContact)
{
    // Objects in list order a, b; b answers for itself in its contact.
    const struct {
        // Whether a's shape overlaps b's; when it does, the contact point is a's `touchPoint` (7,
        // 9).
        bool aTouches;
        // Whether a's shape holds b's spot (400, 50), which then becomes the contact point.
        bool aContains;
        // Whether b's shape holds a's spot (100, 300), which then becomes the contact point.
        bool bContains;
        bool bCollides;
        bool bDamages;
        // Contacts expected on a: 1 whenever any touch or containment holds, 0 otherwise.
        int aContacts;
        // Contacts expected on b: 0 when b neither collides nor damages (third row), even though a
        // still gets its contact.
        int bContacts;
        // Expected contact point. For example, in the fourth row a contains b's spot, so the point
        // is b's position (400, 50).
        Vec2 point;
    } cases[] = {
        { true, false, false, true, true, 1, 1, { 7, 9 } },
        { true, false, false, false, true, 1, 1, { 7, 9 } },
        { true, false, false, false, false, 1, 0, { 7, 9 } },
        // Without a touch of the shapes: b's spot inside a, or a's inside b.
        { false, true, false, true, false, 1, 1, { 400, 50 } },
        { false, false, true, true, false, 1, 1, { 100, 300 } },
        { false, false, false, true, true, 0, 0, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.aTouches << c.aContains << c.bContains << c.bCollides << c.bDamages);
        auto* a = new CollidingObject();
        auto* b = new CollidingObject();
        a->SetPosXY(100, 300);
        b->SetPosXY(400, 50);
        a->collidesWith = true;
        a->touches = c.aTouches;
        a->touchPoint = { 7, 9 };
        a->containsPoints = c.aContains;
        b->containsPoints = c.bContains;
        b->collidesWith = c.bCollides;
        b->damages = c.bDamages;
        board.AddObject(a, true);
        board.AddObject(b, true);

        world.Update();
        ASSERT_EQ(static_cast<int>(a->contacts.size()), c.aContacts);
        ASSERT_EQ(static_cast<int>(b->contacts.size()), c.bContacts);
        if (c.aContacts) {
            const Contact& first = a->contacts[0];
            EXPECT_EQ(first.other, b);
            // In every row a's contact has both flags false; only b's contact carries b's own
            // `collidesWith` and `damages` answers.
            EXPECT_FALSE(first.canDamage);
            EXPECT_FALSE(first.collides);
            EXPECT_EQ(first.x, c.point.x);
            EXPECT_EQ(first.y, c.point.y);
            EXPECT_EQ(first.reserved, 0u);
        }
        if (c.bContacts) {
            const Contact& second = b->contacts[0];
            EXPECT_EQ(second.other, a);
            EXPECT_EQ(second.canDamage, c.bDamages);
            EXPECT_EQ(second.collides, c.bCollides);
            EXPECT_EQ(second.x, c.point.x);
            EXPECT_EQ(second.y, c.point.y);
        }
        // Both objects die and leave in the next pass, so each case starts on a board without
        // them.
        a->SetDead(true);
        b->SetDead(true);
        world.Update();
    }
}

TEST_F(BoardObjectPassTest, ObjectsThatCannotCollideMakeNoContact)
{
    auto* a = new CollidingObject();
    auto* b = new CollidingObject();
    for (CollidingObject* object : { a, b }) {
        object->collidesWith = true;
        object->touches = true;
        board.AddObject(object, true);
    }
    // b has no collision shape of its own.
    b->mCollisionType = GameObject::COLLISION_NONE;
    // With b's collision type set to none, the pair makes no contact in either direction, even
    // though both objects claim to touch.
    world.Update();
    EXPECT_TRUE(a->contacts.empty());
    EXPECT_TRUE(b->contacts.empty());

    // A child of the later object still meets the earlier one.
    auto* child = new CollidingObject();
    child->collidesWith = true;
    b->AddChild(child);
    // The child is met even though its parent b takes no part; a's single contact names the child,
    // not b.
    world.Update();
    ASSERT_EQ(a->contacts.size(), 1u);
    EXPECT_EQ(a->contacts[0].other, child);
    EXPECT_EQ(child->contacts.size(), 1u);
}

// The pass walks only the objects that can collide. An object that turns
// collidable, joins or leaves during a pass is judged as in a walk over
// every object.
class MidPassTest : public BoardObjectPassTest {
protected:
    // A collidable object touching everything it walks.
    CollidingObject* AddSeeker()
    {
        // Touches every shape it is tested against, so its `contacts` list shows exactly which
        // objects the pass let it meet.
        auto* seeker = new CollidingObject();
        seeker->touches = true;
        seeker->collidesWith = true;
        // Added at once (second argument true), so list order follows call order; each test relies
        // on that order.
        board.AddObject(seeker, true);
        return seeker;
    }
    // An object the seeker can meet.
    CollidingObject* MakeTarget(bool collidable)
    {
        auto* target = new CollidingObject();
        target->collidesWith = true;
        // Collidability is the only thing that varies between targets.
        target->SetCollidable(collidable);
        return target;
    }
    // An object that takes no part in collisions and runs `step` once.
    ProbeObject* AddStepper(std::function<void()> step)
    {
        // Not collidable, so the collision walk skips it, yet it still runs its update in list
        // order.
        auto* stepper = new ProbeObject();
        stepper->SetCollidable(false);
        stepper->onUpdate = [step](ProbeObject& self) {
            step();
            // Clearing the handler makes `step` run in the first pass only; a test that needs a
            // step again assigns a new `onUpdate`.
            self.onUpdate = nullptr;
        };
        board.AddObject(stepper, true);
        return stepper;
    }
};

TEST_F(MidPassTest, AnObjectTurnedCollidableByAnEarlierUpdateIsMetInThatPass)
{
    // The sleeper sits last in the list, after both the waker and the seeker.
    CollidingObject* sleeper = MakeTarget(false);
    ProbeObject* waker = AddStepper([] {});
    CollidingObject* seeker = AddSeeker();
    board.AddObject(sleeper, true);
    world.Update();
    // First pass: the sleeper is not collidable, so the seeker meets nothing.
    ASSERT_TRUE(seeker->contacts.empty());

    // The waker comes before the seeker, so the sleeper is already collidable when the seeker's
    // turn comes in the same pass.
    waker->onUpdate = [&](ProbeObject&) { sleeper->SetCollidable(true); };
    world.Update();
    ASSERT_EQ(seeker->contacts.size(), 1u);
    EXPECT_EQ(seeker->contacts[0].other, sleeper);
}

TEST_F(MidPassTest, AnObjectJoiningNotCollidableAndTurnedCollidableLaterInThePassIsMet)
{
    CollidingObject* late = MakeTarget(false);
    // Walks right after adding it, so the walk has seen it not collidable.
    auto* adder = new CollidingObject();
    adder->onUpdate = [&](ProbeObject& self) {
        // Added at once during the pass (second argument true), unlike the pending add in the
        // first test.
        board.AddObject(late, true);
        self.onUpdate = nullptr;
    };
    board.AddObject(adder, true);
    // This stepper comes after the adder, so `late` turns collidable after being added; the
    // seeker, last in the list, must still meet it in this pass.
    AddStepper([&] { late->SetCollidable(true); });
    CollidingObject* seeker = AddSeeker();
    world.Update();
    ASSERT_EQ(seeker->contacts.size(), 1u);
    EXPECT_EQ(seeker->contacts[0].other, late);
}

TEST_F(MidPassTest, AnObjectTakenOffDuringThePassLeavesTheRestToBeMet)
{
    // In list order: the remover, the seeker, the one taken off, an object
    // out of collisions, the target.
    ProbeObject* remover = AddStepper([] {});
    CollidingObject* seeker = AddSeeker();
    CollidingObject* gone = MakeTarget(true);
    board.AddObject(gone, true);
    AddStepper([] {});
    CollidingObject* target = MakeTarget(true);
    board.AddObject(target, true);
    world.Update();
    // Two contacts: `gone` and `target`. The two steppers are not collidable and add none.
    ASSERT_EQ(seeker->contacts.size(), 2u);
    seeker->contacts.clear();

    // An object out of collisions joins in its place: the list keeps its
    // length.
    remover->onUpdate = [&](ProbeObject& self) {
        // Taken off and handed to the object manager within the same update, before the seeker
        // walks.
        board.RemoveObject(gone);
        AppLib::GameObjectManager::Get()->QueueDelete(gone);
        auto* newcomer = new ProbeObject();
        newcomer->SetCollidable(false);
        // Takes the freed slot's share of the list length, so a count of objects alone would not
        // show the swap; the seeker must still meet `target` and must not meet `gone`.
        board.AddObject(newcomer, true);
        self.onUpdate = nullptr;
    };
    world.Update();
    ASSERT_EQ(seeker->contacts.size(), 1u);
    EXPECT_EQ(seeker->contacts[0].other, target);
}

TEST_F(MidPassTest, AfterTheDeadOfAStepLeaveTheRestAndTheNewcomersAreMet)
{
    // In list order: the seeker, a quiet object that dies, a target, a
    // quiet object that brings a newcomer, another target.
    CollidingObject* seeker = AddSeeker();
    // Never collidable, so its death changes only the list, not who is met.
    ProbeObject* doomed = AddStepper([] {});
    CollidingObject* first = MakeTarget(true);
    board.AddObject(first, true);
    CollidingObject* newcomer = MakeTarget(true);
    ProbeObject* bringer = AddStepper([] {});
    CollidingObject* second = MakeTarget(true);
    board.AddObject(second, true);
    world.Update();
    ASSERT_EQ(seeker->contacts.size(), 2u);

    const auto metInNextStep = [&] {
        seeker->contacts.clear();
        world.Update();
        std::vector<GameObject*> met;
        for (const Contact& contact : seeker->contacts)
            met.push_back(contact.other);
        return met;
    };
    // The dead quiet object leaves at the end of the step and the newcomer
    // joins after it.
    doomed->SetDead(true);
    bringer->onUpdate = [&](ProbeObject& self) {
        // Added pending during the pass, so it joins after the pass at the end of the list, after
        // `second`.
        board.AddObject(newcomer, false);
        self.onUpdate = nullptr;
    };
    // In the step where `doomed` leaves and `newcomer` waits, the seeker meets exactly the two
    // targets.
    EXPECT_EQ(metInNextStep(), (std::vector<GameObject*> { first, second }));
    // One step later the newcomer is met, last, because contacts come in list order.
    EXPECT_EQ(metInNextStep(), (std::vector<GameObject*> { first, second, newcomer }));
    // A dead target is not met in the step it leaves in, nor after.
    first->SetDead(true);
    EXPECT_EQ(metInNextStep(), (std::vector<GameObject*> { second, newcomer }));
    EXPECT_EQ(metInNextStep(), (std::vector<GameObject*> { second, newcomer }));
    // Nor is a target that turned uncollidable, and it is met again once it
    // turns back.
    second->SetCollidable(false);
    EXPECT_EQ(metInNextStep(), (std::vector<GameObject*> { newcomer }));
    second->SetCollidable(true);
    EXPECT_EQ(metInNextStep(), (std::vector<GameObject*> { second, newcomer }));
}

TEST_F(BoardObjectPassTest, TheLevelIsWonOnceWhereTheLastLevelMemberDied)
{
    // `InitLevel` must succeed before `mBosses` is read below; the hit points are set first.
    world.Profile().SetHitPoints(40);
    ASSERT_TRUE(board.InitLevel(0, 0));
    auto* first = new ProbeObject(&deleted);
    auto* last = new ProbeObject(&deleted);
    for (ProbeObject* member : { first, last }) {
        member->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
        board.AddObject(member, true);
    }
    // Set by hand so the counts below depend only on the objects this test adds.
    board.mLevelMemberTotal = 3;
    // The level's own boss goes with the first.
    ASSERT_EQ(board.mBosses.size(), 1u);
    board.mBosses[0]->SetDead(true);
    first->SetPosXY(100, 200);
    last->SetPosXY(300, 250);
    // A wave member dying meanwhile gives no win point: there are level
    // members.
    auto* waveMember = new ProbeObject(&deleted);
    waveMember->AddGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
    waveMember->SetPosXY(900, 900);
    board.AddObject(waveMember, true);
    waveMember->SetDead(true);

    first->SetDead(true);
    // The first member and the wave member die together; one level member is still alive, so play
    // goes on.
    world.Update();
    EXPECT_TRUE(board.IsPlaying());
    EXPECT_EQ(board.mActiveLevelMemberCount, 1);

    last->SetDead(true);
    world.Update();
    EXPECT_TRUE(board.IsLevelFinished());
    // The win point is where `last` stood (300, 250), not the wave member's spot (900, 900).
    EXPECT_EQ(board.mWinPoint.x, 300.0f);
    EXPECT_EQ(board.mWinPoint.y, 250.0f);
    EXPECT_EQ(board.mActiveLevelMemberCount, 0);
}

TEST_F(BoardObjectPassTest, NoWinWithoutALivingHeadNorUnderwaterWhileTheLevelIsNotComplete)
{
    world.Profile().SetHitPoints(40);
    ASSERT_TRUE(board.InitLevel(0, 0));
    ASSERT_EQ(board.mBosses.size(), 1u);
    board.mBosses[0]->SetDead(true);
    // A head with 0 hit points blocks the win even though the boss is dead.
    board.mPlayer->SetHitPoints(0);
    world.Update();
    EXPECT_TRUE(board.IsPlaying()) << "the head is dead";
    board.mPlayer->SetHitPoints(10);
    board.underwater = true;
    world.Update();
    EXPECT_TRUE(board.IsPlaying()) << "underwater, the waves must be done too";
    board.underwater = false;
    world.Update();
    // The only change from the previous step is the cleared `underwater` flag.
    EXPECT_TRUE(board.IsLevelFinished()) << "on land, no level member left is a win";
}

TEST_F(BoardObjectPassTest, WithoutLevelMembersTheLastDeadWaveMemberGivesTheWinPoint)
{
    auto* member = new ProbeObject(&deleted);
    member->AddGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
    member->SetPosXY(640, 480);
    board.AddObject(member, true);
    member->SetDead(true);
    world.Update();
    // With no level members on the board, the dead wave member's spot (640, 480) becomes the win
    // point.
    EXPECT_EQ(board.mWinPoint.x, 640.0f);
    EXPECT_EQ(board.mWinPoint.y, 480.0f);
}

TEST_F(BoardObjectPassTest, RemovingAllEnemiesSparesLevelMembersAndLargeObjects)
{
    auto* vehicle = new TestEnemy(&deleted);
    // Loot kinds are set so the test can check that this kill drops none.
    vehicle->mLootKinds = { 1, 2 };
    auto* boss = new TestEnemy(&deleted);
    boss->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
    auto* large = new TestEnemy(&deleted);
    large->mFlags |= GameObject::FLAG_LARGE;
    // Spared below ("only vehicles"), so the second constructor argument decides whether
    // `RemoveAllEnemies` takes it.
    auto* otherEnemy = new TestEnemy(&deleted, false);
    auto* shot = new TestShot(&deleted);
    auto* playerShot = new TestShot(&deleted, false);
    auto* bystander = new ProbeObject(&deleted);
    for (GameObject* object :
        std::vector<GameObject*> { vehicle, boss, large, otherEnemy, shot, playerShot, bystander })
        board.AddObject(object, true);
    auto* pendingEnemy = new TestEnemy(&deleted);
    auto* pendingShot = new TestShot(&deleted);
    auto* pendingBystander = new ProbeObject(&deleted);
    for (GameObject* object : std::vector<GameObject*> { pendingEnemy, pendingShot, pendingBystander })
        board.AddObject(object, false);
    const int pendingEnemyId = pendingEnemy->mId;
    const int pendingShotId = pendingShot->mId;
    board.mSubAllowanceRemaining = 4;

    // With false, level members, large objects, the player's shot and the bystander all survive;
    // the vehicle dies once with a null killer.
    board.RemoveAllEnemies(false);
    EXPECT_TRUE(vehicle->IsDead());
    EXPECT_EQ(vehicle->deaths, 1);
    EXPECT_EQ(vehicle->killers, std::vector<GameObject*> { nullptr });
    EXPECT_TRUE(vehicle->mLootKinds.empty()) << "it drops nothing";
    EXPECT_FALSE(boss->IsDead());
    EXPECT_FALSE(large->IsDead());
    EXPECT_FALSE(otherEnemy->IsDead()) << "only vehicles";
    EXPECT_TRUE(shot->IsDead());
    EXPECT_FALSE(playerShot->IsDead());
    EXPECT_FALSE(bystander->IsDead());
    // Pending enemies and shots are taken off the pending list during the call; only the bystander
    // stays to join.
    EXPECT_EQ(board.mPendingObjects, std::vector<GameObject*> { pendingBystander });
    // The remaining allowance goes from 4 to 0.
    EXPECT_EQ(board.mSubAllowanceRemaining, 0);

    // The pending enemy and shot never join and are deleted.
    world.Update();
    // Each pending object that was taken off is deleted exactly once by this update.
    EXPECT_EQ(CountOf(deleted, pendingEnemyId), 1);
    EXPECT_EQ(CountOf(deleted, pendingShotId), 1);

    // With true, level members die too; large objects are still spared.
    board.RemoveAllEnemies(true);
    EXPECT_TRUE(boss->IsDead()) << "level members included";
    EXPECT_FALSE(large->IsDead());
}

TEST_F(BoardObjectPassTest, ARemovedPendingObjectNeverJoinsAndCanBeDeletedByItsRemover)
{
    auto* ball = new ProbeObject(&deleted);
    BoardListener listener;
    board.mListeners.push_back(&listener);
    board.AddObject(ball, false);
    // A pending object is on no list the caller can iterate, so the result is `mObjects.end()`.
    EXPECT_EQ(board.RemoveObject(ball), board.mObjects.end());
    EXPECT_TRUE(board.mPendingObjects.empty());
    EXPECT_TRUE(listener.removed.empty()) << "it was not on the board";
    delete ball;
    // Two further steps still show one deletion, the test's own, so the board keeps no hold on the
    // ball.
    world.Update(2);
    EXPECT_EQ(deleted.size(), 1u);
    board.RemoveListener(&listener);
}

TEST(BoardAwardObjectTest, ABoardGoingWithAPendingAwardObjectDeletesItOnce)
{
    std::vector<int> deleted;
    BoardWorld world;
    auto* ball = new ProbeObject(&deleted);
    // The ball is both the award object and pending, so two holders point at it when the board
    // goes.
    world.board->mAwardObject = ball;
    world.board->AddObject(ball, false);
    world.DeleteBoard();
    EXPECT_EQ(deleted.size(), 1u);
}

TEST_F(BoardObjectPassTest, TheAwardObjectIsHandedOutOnce)
{
    auto* ball = new ProbeObject(&deleted);
    board.mAwardObject = ball;
    board.AddObject(ball, true);
    // The first call hands the ball back and takes it off the board; the second finds nothing to
    // hand out. The test then deletes the ball itself.
    EXPECT_EQ(board.DetachAwardObject(), ball);
    EXPECT_EQ(board.FindObject(ball), nullptr);
    EXPECT_EQ(ball->mBoard, nullptr);
    EXPECT_EQ(board.DetachAwardObject(), nullptr);
    delete ball;
}

TEST_F(BoardObjectPassTest, CollisionQueriesFindTheObjectsThatCollide)
{
    auto* seeker = new CollidingObject();
    seeker->touches = true;
    seeker->touchPoint = { 5, 5 };
    auto* willing = new CollidingObject();
    willing->collidesWith = true;
    auto* unwilling = new CollidingObject();
    for (CollidingObject* object : { seeker, willing, unwilling })
        board.AddObject(object, true);

    std::vector<Contact> found;
    // `unwilling` has no `collidesWith`, so only `willing` is reported.
    EXPECT_TRUE(board.FindCollisions(seeker, found, 0));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].other, willing);
    // Nothing new, but the list held a contact already.
    seeker->touches = false;
    // The result reports whether `found` holds any contact after the call, not whether this call
    // added one.
    EXPECT_TRUE(board.FindCollisions(seeker, found, 0));
    found.clear();
    EXPECT_FALSE(board.FindCollisions(seeker, found, 0));
}

// An object that notes the segments it is tested against.
class SegmentTarget : public CollidingObject {
public:
    bool IntersectSegment(float x0, float y0, float x1, float y1, std::vector<Contact>* found) override
    {
        ++tests;
        Contact hit;
        // Reports the segment's midpoint, so the segment (0, 0)–(10, 20) gives (5, 10).
        hit.x = (x0 + x1) / 2;
        hit.y = (y0 + y1) / 2;
        hit.other = this;
        found->push_back(hit);
        return true;
    }
    int tests = 0;
};

TEST_F(BoardObjectPassTest, ASegmentMeetsOnlyWhatCollidesWithTheIgnoredObjectUnlessFlag2)
{
    auto* shooter = new CollidingObject();
    // Off the segment: a shooter tested against it meets nothing.
    shooter->SetPosXY(100, 100);
    auto* target = new SegmentTarget();
    target->collidesWith = true;
    auto* stranger = new SegmentTarget();
    for (GameObject* object : std::vector<GameObject*> { shooter, target, stranger })
        board.AddObject(object, true);

    const struct {
        GameObject* ignored;
        int flags;
        // Expected segment tests on each object for one query; the shooter is not a
        // `SegmentTarget` and is not counted.
        int targetTests;
        int strangerTests;
    } cases[] = {
        { shooter, 0, 1, 0 },
        { shooter, 2, 1, 1 },
        { shooter, 3, 1, 1 },
        { nullptr, 0, 1, 1 },
    };
    // The test counters are reset per case, so each row's counts come from a single query.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        target->tests = 0;
        stranger->tests = 0;
        std::vector<Contact> hits;
        // In every row at least `target` answers, so `hits[0]` is always its midpoint (5, 10).
        EXPECT_TRUE(board.FindSegmentCollisions(c.ignored, { 0, 0 }, { 10, 20 }, hits, c.flags));
        EXPECT_EQ(target->tests, c.targetTests);
        EXPECT_EQ(stranger->tests, c.strangerTests);
        EXPECT_EQ(hits[0].x, 5.0f);
        EXPECT_EQ(hits[0].y, 10.0f);
    }
}

TEST_F(BoardObjectPassTest, ClearingARangeKillsClearableObjectsInItButTheSparedOne)
{
    const struct {
        float x;
        bool clearable;
        bool spared;
        // The bounds are inclusive: x = 100 and x = 200 die, while 99 and 201 do not.
        bool dies;
    } cases[] = {
        { 99, true, false, false },
        { 100, true, false, true },
        { 200, true, false, true },
        { 201, true, false, false },
        { 150, false, false, false },
        { 150, true, true, false },
    };
    std::vector<GameObject*> objects;
    GameObject* spared = nullptr;
    for (const auto& c : cases) {
        auto* object = new ProbeObject();
        object->SetPosXY(c.x, 0);
        if (c.clearable)
            object->mFlags |= GameObject::FLAG_CLEARABLE;
        if (c.spared)
            spared = object;
        board.AddObject(object, true);
        objects.push_back(object);
    }
    // The range is tested on x only; every object sits at y = 0.
    board.KillObjectsInRange(100, 200, spared);
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i]->IsDead(), cases[i].dies) << cases[i].x;
}

TEST_F(BoardObjectPassTest, ObjectsAreFoundByPointerAndById)
{
    auto* object = new ProbeObject();
    board.AddObject(object, true);
    EXPECT_EQ(board.FindObject(object), object);
    EXPECT_EQ(board.GetObjectById(object->mId), object);
    // A negative id that no object has yields null.
    EXPECT_EQ(board.GetObjectById(-5), nullptr);
    ProbeObject outside;
    // An object never added to the board is not found by pointer.
    EXPECT_EQ(board.FindObject(&outside), nullptr);
}

TEST_F(BoardObjectPassTest, UnderwaterObjectsCannotBeCrushed)
{
    board.underwater = true;
    auto* object = new ProbeObject();
    // The flag is set at the pending add, before any pass lets the object join.
    board.AddObject(object, false);
    EXPECT_TRUE(object->mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF);
}

} // namespace
