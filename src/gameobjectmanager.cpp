/*
 * Keeps one deletion queue for game objects behind a file-local pointer. Create makes the manager
 * and registers it with the system manager, each Update deletes what is queued, and Destroy drains
 * the queue once more before unregistering and freeing the manager.
 */
#include "src/gameobjectmanager.h"

#include "src/gameobject.h"

#include <algorithm>

namespace AppLib {

namespace {

GameObjectManager* gManager = nullptr;

} // namespace

bool GameObjectManager::Create(SystemManager& system)
{
    if (gManager)
        return false;
    gManager = new GameObjectManager(system);
    system.AddListener(gManager);
    return true;
}

void GameObjectManager::Destroy()
{
    if (!gManager)
        return;
    // Drained before leaving the listeners, so objects queued after the last update are still
    // deleted.
    gManager->DeleteQueued();
    gManager->mSystem.RemoveListener(gManager);
    delete gManager;
    gManager = nullptr;
}

GameObjectManager* GameObjectManager::Get()
{
    return gManager;
}

void GameObjectManager::QueueDelete(GameObject* object)
{
    if (object && !IsQueued(object))
        mQueue.push_back(object);
}

bool GameObjectManager::IsQueued(const GameObject* object) const
{
    return std::find(mQueue.begin(), mQueue.end(), object) != mQueue.end();
}

void GameObjectManager::DeleteQueued()
{
    // By index: the destructors append to the queue while it is walked.
    for (size_t i = 0; i < mQueue.size(); ++i) {
        GameObject* object = mQueue[i];
        // The parent stops listing the child before the child is deleted.
        if (object->mParent)
            object->mParent->EraseChild(object);
        delete object;
    }
    mQueue.clear();
}

} // namespace AppLib
