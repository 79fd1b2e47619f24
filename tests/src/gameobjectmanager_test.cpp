// Deferred deletion: objects are queued with the object manager and deleted
// at its next update. Run under AddressSanitizer, a use after free or a
// double delete fails the test on its own.

#include "src/gameobjectmanager.h"

#include "support/game_world.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObjectManager;

// Each ProbeObject built with &deleted adds its mId to deleted when it is deleted. The vector
// therefore holds the deletions in the order they happened, and that is the order the tests
// compare.
class GameObjectManagerTest : public GameWorldTest {
protected:
    // The singleton is dereferenced without a check. It is valid only while the fixture's world
    // lives, because the last test shows Get() returning nullptr once a world has ended.
    GameObjectManager& Manager() { return *GameObjectManager::Get(); }

    std::vector<int> deleted;
};

TEST_F(GameObjectManagerTest, ARemovedChildIsDeletedAtTheManagersNextUpdate)
{
    ProbeObject parent;
    auto* child = new ProbeObject(&deleted);
    const int childId = child->mId;
    parent.AddChild(child);

    // With true the child is detached and queued, not deleted. The pointer stays readable for the
    // checks below until Update runs the queue.
    parent.RemoveChild(child, true);
    EXPECT_TRUE(parent.mChildren.empty());
    EXPECT_EQ(child->mParent, nullptr);
    EXPECT_TRUE(Manager().IsQueued(child));
    EXPECT_TRUE(deleted.empty()) << "not at the removal";

    // The system manager's per-update notification.
    Manager().Update();
    EXPECT_EQ(deleted, std::vector<int> { childId });
    EXPECT_TRUE(Manager().GetQueue().empty());
}

TEST_F(GameObjectManagerTest, AnObjectQueuedTwiceIsDeletedOnce)
{
    auto* object = new ProbeObject(&deleted);
    Manager().QueueDelete(object);
    // A repeated pointer adds no second entry and nullptr adds none, so one entry remains.
    // Deleting it twice would show as a second id in deleted, or as a double delete.
    Manager().QueueDelete(object);
    Manager().QueueDelete(nullptr);
    EXPECT_EQ(Manager().GetQueue().size(), 1u);

    Manager().DeleteQueued();
    EXPECT_EQ(deleted.size(), 1u);
    Manager().DeleteQueued();
    EXPECT_EQ(deleted.size(), 1u) << "an empty queue deletes nothing";
}

TEST_F(GameObjectManagerTest, AQueuedObjectIsFirstErasedFromTheParentThatStillListsIt)
{
    ProbeObject parent;
    auto* child = new ProbeObject(&deleted);
    parent.AddChild(child);
    bool listedAtDeletion = true;
    // The hook runs during the child's deletion and records whether the parent still lists the
    // child at that moment. The flag starts true, so a hook that never ran also fails the check.
    child->onDelete = [&](ProbeObject& self) {
        listedAtDeletion
            = std::find(parent.mChildren.begin(), parent.mChildren.end(), &self) != parent.mChildren.end();
    };

    // QueueDelete leaves the child in the parent's list. DeleteQueued has to erase it before
    // deleting it, or the parent would keep a freed pointer.
    Manager().QueueDelete(child);
    Manager().DeleteQueued();
    EXPECT_FALSE(listedAtDeletion);
    EXPECT_TRUE(parent.mChildren.empty());
    EXPECT_EQ(deleted.size(), 1u);
}

TEST_F(GameObjectManagerTest, AFreedParentsChildrenAreQueuedParentlessAndFreedInTheSameWalk)
{
    auto* parent = new ProbeObject(&deleted);
    std::vector<int> childIds;
    int parentlessAtDeletion = 0;
    for (int i = 0; i < 3; ++i) {
        auto* child = new ProbeObject(&deleted);
        childIds.push_back(child->mId);
        child->onDelete = [&](ProbeObject& self) {
            if (!self.mParent)
                ++parentlessAtDeletion;
        };
        parent->AddChild(child);
    }
    const int parentId = parent->mId;

    // Only the parent is queued. Deleting it queues the three children with their parent cleared,
    // and this same DeleteQueued call goes on to delete them.
    Manager().QueueDelete(parent);
    Manager().DeleteQueued();
    std::vector<int> expected { parentId };
    expected.insert(expected.end(), childIds.begin(), childIds.end());
    EXPECT_EQ(deleted, expected) << "the parent, then its children in their order";
    EXPECT_EQ(parentlessAtDeletion, 3);
    EXPECT_TRUE(Manager().GetQueue().empty());
}

TEST_F(GameObjectManagerTest, DestroyingAParentQueuesItsChildrenWithoutDeletingThem)
{
    std::vector<ProbeObject*> children;
    {
        // At the closing brace this stack parent is destroyed. It hands its heap children to the
        // queue rather than deleting them.
        ProbeObject parent;
        for (int i = 0; i < 3; ++i) {
            children.push_back(new ProbeObject(&deleted));
            parent.AddChild(children.back());
        }
    }
    EXPECT_TRUE(deleted.empty());
    ASSERT_EQ(Manager().GetQueue().size(), 3u);
    for (ProbeObject* child : children) {
        EXPECT_TRUE(Manager().IsQueued(child));
        EXPECT_EQ(child->mParent, nullptr);
    }
    Manager().DeleteQueued();
    EXPECT_EQ(deleted.size(), 3u);
}

TEST(GameObjectManagerLifeTest, TheApplicationDeletesWhatIsStillQueuedWhenItEnds)
{
    std::vector<int> deleted;
    {
        // A plain TEST, so the world can end inside the test. Leaving this scope deletes what is
        // still queued and takes the manager with it.
        GameWorld world;
        GameObjectManager::Get()->QueueDelete(new ProbeObject(&deleted));
    }
    EXPECT_EQ(deleted.size(), 1u);
    EXPECT_EQ(GameObjectManager::Get(), nullptr);
}

} // namespace
