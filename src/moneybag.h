#pragma once

#include "src/gameobject.h"

// The money chest of the playing field's heads-up display, in its least
// form: a game object the board owns and updates every game step. The
// chest's looks, its opening and its count come with the HUD counters.
class MoneyBag : public AppLib::GameObject { };
