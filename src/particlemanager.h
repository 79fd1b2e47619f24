#pragma once

#include <vector>

class IGraphicsDevice;

namespace AppLib {

class Particle;

// One particle layer: the particles it owns, updated and drawn as a unit in
// the order they were added. The board keeps its depth layers of these;
// screens and objects may keep their own.
//
// A particle handed to Add waits in mPending until the next Update moves it
// to the end of mParticles, so particles may be added while the layer walks
// its live list (by another particle's update). The layer owns every
// particle in either list from Add on, and deletes it at once when it
// retires it: when it is dead or has spent more than five seconds off
// screen. Main thread only.
class ParticleManager {
public:
    ParticleManager() = default;
    // Every particle of both lists leaves its board (RemovedFromBoard) and
    // is deleted.
    ~ParticleManager();
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    // Queues the particle; null is ignored. It does not tell the particle
    // it is on a board: the board's AddParticle does that after queueing.
    void Add(Particle* particle);
    // Moves the pending particles in, then walks the live list: a finished
    // particle is retired (RemovedFromBoard, erased, deleted), any other one
    // runs its step. A particle that dies in its step is retired by the next
    // Update.
    void Update();
    // Draws every live particle, then sets the draw mode back to normal and
    // the colour to white.
    void Draw(IGraphicsDevice* device);
    // Deletes every particle of both lists; one still on a board is first
    // taken off through the board's RemoveObject, which tells the board's
    // listeners.
    void Clear();

    // The live particles in update and draw order, and those queued since
    // the last Update in queue order; owned.
    std::vector<Particle*> mParticles;
    std::vector<Particle*> mPending;

private:
    // Whether the layer retires the particle now.
    static bool IsFinished(Particle* particle);
};

} // namespace AppLib
