#pragma once

#include "src/games/citygame.h"

namespace AppLib {

class GameApp;

// The city level that teaches the electric pole, registered as
// "ElectricPoleTutorialGame": an electric pole stands early, at 0.8 of the
// board's width, and the first pole of the street never shocks by its own
// timer, so the player meets it at rest. Everything else is the city
// level's. Main thread only.
class ElectricPoleTutorialGame : public CityGame {
public:
    explicit ElectricPoleTutorialGame(GameApp* app = gGameApp);
    ~ElectricPoleTutorialGame() override;

    // The early pole of each npc record that lists "electricpole" (exact
    // case), then the city's content; the first pole on the board stops
    // shocking by itself.
    void CreateLevelContent() override;

private:
    void PlaceEarlyPoles();
    void CalmFirstPole();
};

} // namespace AppLib
