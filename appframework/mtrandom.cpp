#include "appframework/mtrandom.h"

#include <algorithm>

namespace {

constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908B0DF;

MTRandom& ProcessRandom()
{
    static MTRandom generator;
    return generator;
}

uint32_t Temper(uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680;
    y ^= (y << 15) & 0xEFC60000;
    y ^= y >> 18;
    return y;
}

// The word that replaces `word`, made of its top bit, its neighbour's other
// bits and the word kShift ahead.
uint32_t Twist(uint32_t word, uint32_t next, uint32_t ahead)
{
    const uint32_t y = (word & 0x80000000u) | (next & 0x7FFFFFFFu);
    return ahead ^ (y >> 1) ^ ((y & 1) ? kMatrixA : 0);
}

} // namespace

void MTRandom::Seed(uint32_t seed)
{
    mState[0] = seed != 0 ? seed : kDefaultSeed;
    for (int i = 1; i < kStateSize; ++i) {
        const uint32_t previous = mState[i - 1];
        mState[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<uint32_t>(i);
    }
    mIndex = kStateSize;
}

void MTRandom::Regenerate()
{
    // In three runs, so that no index wraps by a division: the words whose
    // partner kShift ahead lies before the end, those whose partner wraps to
    // the (already replaced) start, and the last word, whose neighbour is
    // the (already replaced) first.
    int k = 0;
    for (; k < kStateSize - kShift; ++k)
        mState[k] = Twist(mState[k], mState[k + 1], mState[k + kShift]);
    for (; k < kStateSize - 1; ++k)
        mState[k] = Twist(mState[k], mState[k + 1], mState[k + kShift - kStateSize]);
    mState[k] = Twist(mState[k], mState[0], mState[kShift - 1]);
    mIndex = 0;
}

uint32_t MTRandom::Next()
{
    if (mIndex >= kStateSize) {
        Regenerate();
    }
    return Temper(mState[mIndex++]) & 0x7FFFFFFFu;
}

uint32_t MTRandom::NextInt(uint32_t n)
{
    return n == 0 ? 0 : Next() % n;
}

float MTRandom::NextFloat(float scale)
{
    return static_cast<float>(static_cast<double>(Next()) / 2147483647.0 * scale);
}

uint32_t RandomInt(uint32_t n)
{
    return ProcessRandom().NextInt(n);
}

int32_t RandomIntRange(int32_t a, int32_t b)
{
    if (a == b) {
        return a;
    }
    const int32_t lo = std::min(a, b);
    const int32_t hi = std::max(a, b);
    const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo);
    return static_cast<int32_t>(static_cast<uint32_t>(lo) + ProcessRandom().NextInt(span));
}

float RandomFloat(float x)
{
    return RandomFloatRange(0, x);
}

float RandomFloatRange(float a, float b)
{
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    return lo + ProcessRandom().NextFloat(hi - lo);
}

bool RandomBool()
{
    return ProcessRandom().NextInt(2) != 0;
}

void SeedRandom(uint32_t seed)
{
    ProcessRandom().Seed(seed);
}
