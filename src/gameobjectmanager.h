#pragma once

#include "appframework/systemmanager.h"

#include <vector>

namespace AppLib {

class GameObject;

// Deletes game objects outside the board step that removed them. Objects
// are taken off the board or out of their parent in the middle of a step,
// often from inside their own operations, while other code still holds
// pointers to them; they are queued here and deleted at the manager's next
// update, after the step has finished with them.
//
// One manager exists while the game application lives; it is a listener of
// the system manager and deletes what is queued in every update. It owns
// every queued object. Main thread only.
class GameObjectManager : public SystemManager::Listener {
public:
    // Makes the manager unless there is one, and registers it as a listener
    // of the system manager, which must outlive it. True when it made one:
    // the caller then destroys it.
    static bool Create(SystemManager& system);
    // Deletes what is queued, leaves the system manager's listeners and
    // deletes the manager; nothing when there is none.
    static void Destroy();
    // The manager; null before Create and after Destroy.
    static GameObjectManager* Get();

    virtual ~GameObjectManager() = default;
    GameObjectManager(const GameObjectManager&) = delete;
    GameObjectManager& operator=(const GameObjectManager&) = delete;

    // Takes the object over for deletion; an object already queued is not
    // queued again, so it is deleted once. Null is ignored.
    void QueueDelete(GameObject* object);
    // Deletes every queued object in queue order. An object still listed by
    // a parent is erased from the parent's children first. Objects queued
    // while the walk runs (a destructor queues the children it still holds)
    // are deleted in the same walk; the queue is empty afterwards.
    void DeleteQueued();
    bool IsQueued(const GameObject* object) const;
    // The queued objects, oldest first.
    const std::vector<GameObject*>& GetQueue() const { return mQueue; }

    void Update() override { DeleteQueued(); }

private:
    explicit GameObjectManager(SystemManager& system)
        : mSystem(system)
    {
    }

    SystemManager& mSystem;
    std::vector<GameObject*> mQueue;
};

} // namespace AppLib
