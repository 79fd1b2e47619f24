/*
 * A block's lifetime and movement. The destructor deletes every listed object and then releases
 * the tile. Shift moves the block's x, its extents and every object by the same dx, and both walk
 * the three lists through Lists, so no list is missed.
 */
#include "src/games/cityblock.h"

#include "appframework/animlib/anim.h"
#include "src/gameobject.h"

namespace AppLib {

CityBlock::~CityBlock()
{
    DeleteObjects();
    if (mTile)
        mTile->Release();
}

void CityBlock::Shift(int dx)
{
    mX += dx;
    mExtentLeft += dx;
    mExtentRight += dx;
    for (std::vector<GameObject*>* list : Lists()) {
        for (GameObject* object : *list) {
            if (!object)
                continue;
            Vec2 pos = object->GetPos();
            pos.x += static_cast<float>(dx);
            object->SetPos(pos);
        }
    }
}

void CityBlock::DeleteObjects()
{
    for (std::vector<GameObject*>* list : Lists()) {
        for (GameObject* object : *list)
            delete object;
        list->clear();
    }
}

std::vector<std::vector<GameObject*>*> CityBlock::Lists()
{
    return { &mObjects, &mBackBuildings, &mDecorations };
}

} // namespace AppLib
