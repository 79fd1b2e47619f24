#pragma once

#include "src/gameobject.h"

// The shell counter of the playing field's heads-up display, in its least
// form: a game object the board owns and updates every game step. The
// counter's looks, its opening and its shown number come with the HUD
// counters.
class ShellBank : public AppLib::GameObject { };
