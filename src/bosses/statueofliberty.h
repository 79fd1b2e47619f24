#pragma once

#include "src/monument.h"

namespace AppLib {

// The statue, registered as "StatueOfLiberty": a landmark that ends a city
// level as its boss, five road blocks beyond the street's end in a block
// of its own at the city's building offset; 1600 hit points, large. Its
// first damaging hit starts the planes of the monument. While it is the
// last level member and has been off screen for 5 s in all, the city shows
// its roll-right hint whenever the statue is out of view. Destroyed, it
// collapses and the camera stays where it is.
class StatueOfLiberty : public Monument {
public:
    StatueOfLiberty();
    ~StatueOfLiberty() override;

    // "images/bosses/Statue.m5k" playing "damage0" once.
    void Load() override;
    // The monument's joining, then five road blocks and its own block.
    void AddedToBoard(BaseGame* board) override;
    // Its anim at the current frame and its collision polygon from it.
    void FinishAddedToBoard() override;
    // The monument's update, then the roll-right hint.
    void Update() override;
    // The building's destruction; the camera held.
    void Die(GameObject* killer) override;

    // Seconds spent off screen while the last level member; never reset
    // (GameObject::mOffScreenTime restarts whenever it shows).
    float mLastMemberOffScreenTime = 0;

private:
    void UpdateRollRightHint();
};

} // namespace AppLib
