#pragma once

#include "src/gameobject.h"

// The shell counter of the playing field's heads-up display, in its least
// form: a game object the board owns and updates every game step, with the
// number it shows, which the board sets when a level starts. The counter's
// looks, its opening and its counting up come with the HUD counters.
class ShellBank : public AppLib::GameObject {
public:
    int mShownShells = 0;
};
