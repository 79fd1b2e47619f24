#pragma once

#include "src/games/citygame.h"

namespace AppLib {

class DCBooth;
class GameApp;

// The first city level, registered as "DCFirstCityGame": a city level
// whose street starts without people and without clearable props on its
// first screen, with a checkpoint booth at 0.6 of the board's width. While
// the booth plays its cutscene the board stands still: no game step runs,
// so the world, the HUD and the spawning wait, while the cutscene (a child
// widget) plays on. Main thread only.
class DCFirstCityGame : public CityGame {
public:
    explicit DCFirstCityGame(GameApp* app = gGameApp);
    ~DCFirstCityGame() override;

    // Nothing while the booth plays its cutscene; the board's update
    // otherwise.
    void Update() override;
    // The city's content; then every person and every clearable object
    // left of the board's width dies, and the booth is placed.
    void CreateLevelContent() override;

    // The level's booth while it is on the board, else null. Found by the
    // booth's object id each time, so a removed booth is never used.
    DCBooth* GetBooth();

    // The booth's object id; -1 until the content makes it.
    int mBoothId = -1;

private:
    void ClearStreetStart();
    void PlaceBooth();
};

} // namespace AppLib
