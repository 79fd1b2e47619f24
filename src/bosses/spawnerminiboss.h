#pragma once

#include "src/bosses/oceanminiboss.h"

#include <string>

namespace AppLib {

// The spawner mini-boss, registered as "SpawnerMiniBoss": the ocean
// mini-boss that, circling the head, plays "shoot" every 2.7 to 5.3 s (half
// that in the "hard" game) and at its "fire" launches a "SpawnerSubSpawn"
// straight at the head, or in the "hard" game one "swarm" of 1 to 3
// members fanned round the line to the head. Its spawn cycle lasts 50 s
// (25 s in the "hard" game); between bursts, once damaged, it varies its
// speed. Killed, it sinks with an explosion every 0.2 to 0.3 s.
class SpawnerMiniBoss : public OceanMiniBoss {
public:
    SpawnerMiniBoss();
    ~SpawnerMiniBoss() override;

    // "fire" launches the spawns, then the next shot is 2.7 to 5.3 s away
    // (half in the "hard" game); other events go to the boss.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The ocean mini-boss's joining; the spawn cycle halved in the "hard"
    // game.
    void AddedToBoard(BaseGame* board) override;
    // While fighting, the shot countdown; when it runs out "shoot" plays
    // from its start. It stays out until "fire" (or a shock that cuts the
    // shot short) sets it again.
    void AttackStep() override;
    // The countdown, out while "shoot" waits for its "fire", starts again.
    void RearmCutShortShot() override;

protected:
    // Once damaged, the target speed varies round the base speed.
    void CruiseBetweenBursts() override;
    // Back to the base speed.
    void ResumeOrbit() override;

private:
    // The countdown to the next "shoot".
    void ArmNextShot();
    // The spawns of one "fire": n headings fanned over (n - 1) quarter
    // turns round the line to the head, the first the lowest.
    void LaunchSpawns();
};

} // namespace AppLib
