#include "src/particlemanager.h"

#include "appframework/graphicsdevice.h"
#include "appframework/tuning.h"
#include "src/games/basegame.h"
#include "src/particle.h"

namespace AppLib {

ParticleManager::~ParticleManager()
{
    // By index: a particle's removal may queue another, which goes too.
    for (std::vector<Particle*>* list : { &mParticles, &mPending }) {
        for (size_t i = 0; i < list->size(); ++i) {
            Particle* particle = (*list)[i];
            particle->RemovedFromBoard(particle->mBoard);
            delete particle;
        }
    }
}

void ParticleManager::Add(Particle* particle)
{
    // Update would step a queued null.
    if (particle)
        mPending.push_back(particle);
}

bool ParticleManager::IsFinished(Particle* particle)
{
    return particle->IsDead() || particle->mOffScreenTime > GetTuningFloat(0, TUNING_KEY, 5.0f);
}

void ParticleManager::Update()
{
    mParticles.insert(mParticles.end(), mPending.begin(), mPending.end());
    mPending.clear();
    // By index, the length read again each step; particles added meanwhile
    // go to mPending and wait for the next call.
    size_t i = 0;
    while (i < mParticles.size()) {
        Particle* particle = mParticles[i];
        if (IsFinished(particle)) {
            particle->RemovedFromBoard(particle->mBoard);
            mParticles.erase(mParticles.begin() + static_cast<std::ptrdiff_t>(i));
            delete particle;
            continue;
        }
        particle->Update();
        ++i;
    }
}

void ParticleManager::Draw(IGraphicsDevice* device)
{
    for (Particle* particle : mParticles)
        particle->Draw(device);
    device->SetDrawMode(0);
    device->SetColorRGBA(255, 255, 255, 255);
}

void ParticleManager::Clear()
{
    // By index, as in the destructor.
    for (std::vector<Particle*>* list : { &mParticles, &mPending }) {
        for (size_t i = 0; i < list->size(); ++i) {
            Particle* particle = (*list)[i];
            if (particle->mBoard)
                particle->mBoard->RemoveObject(particle);
            delete particle;
        }
        // The storage stays for the particles to come.
        list->clear();
    }
}

} // namespace AppLib
