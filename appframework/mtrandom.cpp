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
    for (int k = 0; k < kStateSize; ++k) {
        const uint32_t y = (mState[k] & 0x80000000u) | (mState[(k + 1) % kStateSize] & 0x7FFFFFFFu);
        mState[k] = mState[(k + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1) ? kMatrixA : 0);
    }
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
