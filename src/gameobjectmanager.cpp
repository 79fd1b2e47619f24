#include "src/gameobjectmanager.h"

namespace AppLib {

namespace {

GameObjectManager* gManager = nullptr;

} // namespace

void GameObjectManager::Create(SystemManager& system)
{
    if (gManager)
        return;
    gManager = new GameObjectManager(system);
    system.AddListener(gManager);
}

void GameObjectManager::Destroy()
{
    if (!gManager)
        return;
    gManager->DeleteQueued();
    gManager->mSystem.RemoveListener(gManager);
    delete gManager;
    gManager = nullptr;
}

GameObjectManager* GameObjectManager::Get()
{
    return gManager;
}

} // namespace AppLib
