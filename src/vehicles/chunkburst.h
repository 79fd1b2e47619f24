#pragma once

namespace AppLib {

class GameObject;

// How a broken object's pieces fly: how many, the turn between their
// directions, the lower bound of their fade per update, and the depth of
// their smoke emitters (kOwnSmokeDepth keeps the emitter's own).
struct ChunkBurst {
    static constexpr int kOwnSmokeDepth = -1;
    int chunks;
    float directionStep;
    float fadeBound;
    int smokeDepth;
};

// A star of pieces of the source's anim on particle layer 34, each frozen
// on the first frame of its label "chunk0", "chunk1", ... and starting at
// its marker "chunk<n>marker" (at the source without one), fading and
// falling; the first 3 to 6 trail smoke (the source's mSmokeTrails counts
// them down). The heavy vehicles' and the walking building's gun arm's
// death. Nothing without a board or an anim.
void BurstIntoChunks(GameObject& source, const ChunkBurst& burst);

} // namespace AppLib
