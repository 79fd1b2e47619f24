#pragma once

#include "src/gameobject.h"

#include <string>

namespace AppLib {

class BaseGame;

// A looping animated picture on the street, registered as "Decoration":
// nothing touches it; electric poles and the arena fence clear those
// standing near them at the start of a level. Its creator names its
// picture through SetAnimByName. Main thread only.
class Decoration : public GameObject {
public:
    // Clearable and sorted by y; collides with and damages nothing.
    Decoration();
    ~Decoration() override;

    // Binds the animation, then plays it looping from its first frame.
    void SetAnimByName(std::string name) override;
    // Nothing: a decoration reads no parameters.
    void LoadParms() override;
};

// Marks dead every decoration on the board whose x lies less than 200
// pixels (written for a screen 768 high) from the clearer's x: the rule of
// the electric pole and the arena fence at the start of a level.
void KillDecorationsNear(GameObject& clearer);

} // namespace AppLib
