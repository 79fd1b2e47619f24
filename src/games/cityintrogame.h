#pragma once

#include "src/games/citygame.h"

namespace AppLib {

// The game mode of the first city level, registered as "CityIntroGame": a
// city game in which nothing spawns until the head has hit the street's
// first enemy building, and which shows the roll-right hint once the head
// has spent 10 seconds near the start (left of three quarters of the board
// width); the hint goes for good once the head passes that line.
class CityIntroGame : public CityGame {
public:
    explicit CityIntroGame(GameApp* app = gGameApp);
    ~CityIntroGame() override;

    // Spawning stopped while the watched building is untouched; then the
    // city tick and the hint.
    void Tick() override;
    // The city's content; then the game listens to the first enemy
    // building on the board (else the first pending one).
    void CreateLevelContent() override;
    // A hit reported by the watched building ends the quiet start.
    void ObjectHit(GameObject* object, int damage, GameObject* attacker) override;

    bool mFirstBuildingUntouched = true;
    float mIdleTime = 0;

private:
    void UpdateRollRightHint();
};

} // namespace AppLib
