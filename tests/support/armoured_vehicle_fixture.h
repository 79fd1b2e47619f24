#pragma once

// What the tests of the armoured vehicles share: their anim, with damage
// stages, an explosion, six chunks and debris; hits by fresh attackers; and
// the board's particle layers, where their debris, chunks and smoke go.

#include "src/particle.h"
#include "src/smokeemitter.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// An armoured vehicle's anim: the damage stages "damage0" to "damage2",
// the explosion frame carrying the chunk markers (all but chunk 3's, at
// (10 i, 5)), the six chunks and two debris sequences. The anim has no
// size, so its origin is (0, 0).
inline std::unique_ptr<AnimLib::Anim> ArmouredVehicleAnim()
{
    std::vector<AnimLib::AnimFrame> frames(12);
    for (AnimLib::AnimFrame& frame : frames)
        frame.push_back(EndRecord());
    for (int i = 0; i < 6; ++i) {
        if (i != 3)
            frames[3].push_back(MarkerRecord("chunk" + std::to_string(i) + "marker", 10.0f * i, 5.0f));
    }
    std::map<std::string, AnimLib::AnimLabelRange> labels
        = { { "damage0", { 0, 1 } }, { "damage1", { 1, 1 } }, { "damage2", { 2, 1 } },
              { "explode", { 3, 1 } }, { "particle0", { 10, 1 } }, { "particle1", { 11, 1 } } };
    for (int i = 0; i < 6; ++i)
        labels["chunk" + std::to_string(i)] = { static_cast<uint16_t>(4 + i), 1 };
    return MakeBakedTemplate(std::move(frames), std::move(labels));
}

class ArmouredVehicleTest : public BoardTest {
protected:
    // The board's layer of the chunks and their smoke emitters, and the one
    // of the debris.
    static constexpr int kChunkLayer = 34;
    static constexpr int kSmokeLayer = 35;

    // A hit of the damage by an attacker that has not hit before.
    void Hit(AppLib::GameObject* victim, int damage)
    {
        auto attacker = std::make_unique<ProbeObject>();
        attacker->SetDamageFlags(AppLib::GameObject::FLAG_ENEMY);
        victim->TakeHit(attacker.get(), damage, 0, 0);
        attackers.push_back(std::move(attacker));
    }
    // The particles of the layer, joined or waiting.
    std::vector<AppLib::Particle*> Layer(int layer)
    {
        const AppLib::ParticleManager& manager = board.mParticleLayers[layer];
        std::vector<AppLib::Particle*> all = manager.mParticles;
        all.insert(all.end(), manager.mPending.begin(), manager.mPending.end());
        return all;
    }
    // The chunks of a burst, by their label, and its smoke emitters.
    std::vector<AppLib::Particle*> Chunks()
    {
        std::vector<AppLib::Particle*> chunks;
        for (AppLib::Particle* particle : Layer(kChunkLayer)) {
            if (particle->GetAnim() && particle->GetAnim()->GetCurrentLabel().rfind("chunk", 0) == 0)
                chunks.push_back(particle);
        }
        return chunks;
    }
    std::vector<AppLib::SmokeEmitter*> Emitters()
    {
        std::vector<AppLib::SmokeEmitter*> emitters;
        for (AppLib::Particle* particle : Layer(kChunkLayer)) {
            if (auto* emitter = dynamic_cast<AppLib::SmokeEmitter*>(particle))
                emitters.push_back(emitter);
        }
        return emitters;
    }

    std::vector<std::unique_ptr<ProbeObject>> attackers;
};
