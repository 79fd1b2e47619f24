#pragma once

#include <cstdint>

// The Mersenne Twister MT19937 with its outputs cut to 31 bits (the top bit
// cleared, not shifted out). The process has one, behind the free helpers
// below; all game randomness comes from it. Not locked: only the main thread
// draws numbers.
class MTRandom {
public:
    static constexpr uint32_t kDefaultSeed = 4357;

    // Seeded with kDefaultSeed.
    MTRandom() { Seed(kDefaultSeed); }

    // Seeds with the value; 0 means kDefaultSeed.
    void Seed(uint32_t seed);
    // The next output, 0 to 2147483647.
    uint32_t Next();
    // The next output modulo n; 0 when n is 0.
    uint32_t NextInt(uint32_t n);
    // The next output / 2147483647 in double precision, times scale, rounded
    // to float once: 0 and scale are both possible.
    float NextFloat(float scale);

private:
    static constexpr int kStateSize = 624;

    // Replaces every state word in place, in increasing order.
    void Regenerate();

    uint32_t mState[kStateSize];
    // Next word to temper; kStateSize right after seeding.
    int32_t mIndex = kStateSize;
};

// Helpers on the process-wide generator (seeded with 4357 until SeedRandom).

// 0 to n - 1; 0 when n is 0.
uint32_t RandomInt(uint32_t n);
// From the smaller bound up to, not including, the larger; a when a == b.
int32_t RandomIntRange(int32_t a, int32_t b);
// From min(0, x) to max(0, x), both ends reachable.
float RandomFloat(float x);
// From the smaller bound to the larger (either order), both ends reachable.
float RandomFloatRange(float a, float b);
// True or false, each with probability 1/2.
bool RandomBool();
// Reseeds the process-wide generator.
void SeedRandom(uint32_t seed);
