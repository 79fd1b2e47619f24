#pragma once

#include "appframework/systemmanager.h"

namespace AppLib {

// Deletes game objects outside the board tick that removed them. One
// manager exists while the game application lives; it runs its deletions
// in every update of the system manager it is registered with. Main thread
// only.
//
// This is the part the application needs: the one manager, made, updated
// and ended. The deletion queue arrives with the game objects themselves.
class GameObjectManager : public SystemManager::Listener {
public:
    // Makes the manager unless there is one, and registers it as a listener
    // of the system manager, which must outlive it.
    static void Create(SystemManager& system);
    // Runs the pending deletions, leaves the system manager's listeners and
    // deletes the manager; nothing when there is none.
    static void Destroy();
    // The manager; null before Create and after Destroy.
    static GameObjectManager* Get();

    virtual ~GameObjectManager() = default;
    GameObjectManager(const GameObjectManager&) = delete;
    GameObjectManager& operator=(const GameObjectManager&) = delete;

    // Deletes every object queued for deletion.
    void DeleteQueued() { }

    void Update() override { DeleteQueued(); }

private:
    explicit GameObjectManager(SystemManager& system)
        : mSystem(system)
    {
    }

    SystemManager& mSystem;
};

} // namespace AppLib
