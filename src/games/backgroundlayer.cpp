/*
 * Releases a layer's animation references and manages the objects a layer state owns. Moving a
 * state hands its object list over and empties the source, so the source's destructor has nothing
 * to delete.
 */
#include "src/games/backgroundlayer.h"

#include "appframework/animlib/anim.h"
#include "src/gameobject.h"

#include <algorithm>
#include <iterator>
#include <utility>

BackgroundLayer::~BackgroundLayer()
{
    for (AnimLib::Anim* anim : mAnims) {
        if (anim)
            anim->Release();
    }
}

LayerState::~LayerState()
{
    DestroyObjects();
}

LayerState::LayerState(LayerState&& other) noexcept
    : mObjects(std::move(other.mObjects))
    , mLeftEdge(other.mLeftEdge)
    , mRightEdge(other.mRightEdge)
    , mVisible(other.mVisible)
{
    // Cleared because a moved-from vector is otherwise left in an unspecified state, and this
    // state's destructor must delete nothing.
    other.mObjects.clear();
    std::copy(std::begin(other.mWater), std::end(other.mWater), std::begin(mWater));
}

LayerState& LayerState::operator=(LayerState&& other) noexcept
{
    if (this == &other)
        return *this;
    // The objects held until now are destroyed before the incoming ones take their place.
    DestroyObjects();
    mObjects = std::move(other.mObjects);
    other.mObjects.clear();
    mLeftEdge = other.mLeftEdge;
    mRightEdge = other.mRightEdge;
    mVisible = other.mVisible;
    std::copy(std::begin(other.mWater), std::end(other.mWater), std::begin(mWater));
    return *this;
}

void LayerState::DestroyObjects()
{
    std::vector<AppLib::GameObject*> objects;
    // Swapped out first, so the member is already empty while the objects are told they left and
    // are deleted.
    objects.swap(mObjects);
    for (AppLib::GameObject* object : objects) {
        if (object->mBoard)
            object->RemovedFromBoard(object->mBoard);
        delete object;
    }
}
