#pragma once

#include <cstdint>
#include <string>

namespace AppLib {

// One enemy class admitted to spawning on the playing field, weighed by the
// spawner's weighted pick. A new record has an empty name and every number
// and flag 0.
struct SpawnChoice {
    // Lower case.
    std::string mClassName;
    // The class's appearance weight (three times that for the level's base
    // enemy in the choices the level's enemy choice builds).
    int mWeight = 0;
    // The class's object flags.
    uint32_t mFlags = 0;
    bool mMega = false;
    bool mGiga = false;
    // The weight halves once per live instance of the class on the board.
    bool mUseScaledWeight = false;
    // The weight the pick uses, set by UpdateSpawnWeights.
    int mEffectiveWeight = 0;
};

} // namespace AppLib
