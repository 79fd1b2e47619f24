#pragma once

#include "src/gameobject.h"

// The lives counter of the playing field's heads-up display, in its least
// form: a game object the board owns and updates every game step, hidden
// when the profile shows no lives. Its sliding in and out and its pulse
// come with the HUD counters.
class LivesUI : public AppLib::GameObject { };
