#pragma once

#include "src/crushableprop.h"

namespace AppLib {

// A road sign on a post in the city, registered as "Billboard": one touch
// of the creature or one accepted hit (the street props' rule,
// CityPropCanBeHitBy) crushes it flat; crushed, it stays on the street and
// collides with nothing. It is drawn in two layers: the sign itself in
// front of the creature and a back piece (a plain object of its own on the
// board) behind it. At the start of a level it clears the street 200
// pixels to each side of itself. Main thread only.
class Billboard : public CrushableProp {
public:
    // Clearable and sorted by y, colliding with the player's creature,
    // damaging nothing, one hit point; makes the back piece.
    Billboard();
    // A back piece that never reached a board goes to the object manager's
    // deferred deletion.
    ~Billboard() override;

    // The sign's and the back piece's animations.
    void Load() override;
    // Draws one of the two signs, shows its first frame and puts the back
    // piece on the board behind the creature (queued until the next pass).
    void AddedToBoard(BaseGame* board) override;
    // The back piece is killed, hidden and let go.
    void RemovedFromBoard(BaseGame* board) override;
    // Clears the city's decorations and the clearable objects within 200
    // pixels of the sign.
    void BeginGame() override;
    // Both pieces play their crush, the crunch sounds, and the sign stops
    // colliding; it stays on the board.
    void Die(GameObject* killer) override;

    // 1 or 2: the labels "roadsign<n>" and "roadsign<n>_crush".
    int mSignIndex = 1;
    // Owned until the billboard joins a board; then the board's.
    GameObject* mBackObject = nullptr;
};

} // namespace AppLib
