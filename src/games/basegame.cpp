#include "src/games/basegame.h"

#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/gameobjectmanager.h"

#include <algorithm>

namespace AppLib {

BaseGame::BaseGame(GameApp* app)
    : mApp(app)
{
    SystemManager& system = app->GetSystem();
    Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
}

BaseGame::~BaseGame()
{
    GameObjectManager* manager = GameObjectManager::Get();
    while (!mObjects.empty()) {
        GameObject* object = mObjects.front();
        RemoveObject(object);
        manager->QueueDelete(object);
    }
    for (GameObject* object : mPendingObjects)
        manager->QueueDelete(object);
    mPendingObjects.clear();
    manager->DeleteQueued();
}

void BaseGame::AddObject(GameObject* object, bool addNow)
{
    if (!object)
        return;
    if (addNow) {
        AppendObject(object);
        object->AddedToBoard(this);
    } else {
        mPendingObjects.push_back(object);
    }
}

BaseGame::ObjectList::iterator BaseGame::RemoveObject(GameObject* object)
{
    if (!object)
        return mObjects.end();
    object->RemovedFromBoard(this);
    const auto found = std::find(mObjects.begin(), mObjects.end(), object);
    if (found == mObjects.end())
        return mObjects.end();
    return mObjects.erase(found);
}

void BaseGame::AppendObject(GameObject* object)
{
    mObjects.push_back(object);
}

Vec2 BaseGame::GetViewOrigin()
{
    const float left = mCameraPos.x - static_cast<float>(mWidth / 2);
    return { std::max(0.0f, left), 0.0f };
}

Rect BaseGame::GetViewRect()
{
    return Rect(static_cast<int>(GetViewOrigin().x), 0, mWidth, mHeight);
}

} // namespace AppLib
