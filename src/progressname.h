#pragma once

#include "src/levelsmanager.h"

#include <string>

// The sublevel's localised progress text as the playing field's progress
// bar shows it: its number field holds the sublevel's number counted from
// 1 (sublevelNum is its index in the level). The death screen and the
// title's continue button name a sublevel by it.
std::u16string SublevelProgressName(const LevelsManager::Sublevel& sublevel, int sublevelNum);
