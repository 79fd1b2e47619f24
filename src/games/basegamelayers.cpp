// The playing field's depth layers and particle layers.
//
// An object's z-order picks its depth layer (0 to 39); inside a layer the
// objects are drawn by their sort key. Each depth layer has a particle
// layer of the same index; a 42nd particle layer holds the coins and
// shells and is updated after the others.

#include "src/games/basegame.h"

#include "src/gameobject.h"
#include "src/particle.h"

#include <algorithm>

namespace AppLib {

void BaseGame::ClearDrawLists()
{
    for (int layer = 0; layer <= kLastDrawnLayer; ++layer)
        mDrawLists[layer].Clear();
}

void BaseGame::LinkObjectsForDrawing()
{
    ClearDrawLists();
    for (GameObject* object : mObjects) {
        if (object == mPlayer || object->IsDead())
            continue;
        const int zOrder = object->GetZOrder();
        // The top layers are drawn whether on screen or not.
        if (!object->mOnScreen && zOrder < kLastDrawnLayer)
            continue;
        mDrawLists[std::clamp(zOrder, 0, kLastDrawnLayer)].Insert(object);
    }
}

void BaseGame::AddParticle(Particle* particle, int layer)
{
    if (!mParticlesOn) {
        // Refused, the particle would belong to no one.
        delete particle;
        return;
    }
    layer = std::clamp(layer, 0, kLayerCount - 1);
    if (!particle)
        return;
    if (IsUnderwater())
        particle->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    mParticleLayers[layer].Add(particle);
    particle->AddedToBoard(this);
}

void BaseGame::UpdateParticles()
{
    for (ParticleManager& layer : mParticleLayers)
        layer.Update();
    mPickupLayer.Update();
}

} // namespace AppLib
