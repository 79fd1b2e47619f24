#pragma once

#include <cstdint>

namespace SampleContent {

// A small pseudo-random sequence (xorshift32) for scattering strokes and
// specks: the same seed gives the same content on every machine.
class Random {
public:
    explicit Random(uint32_t seed)
        : mState(seed != 0 ? seed : 1)
    {
    }

    // A number from 0 up to (not including) 1.
    double Next()
    {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return static_cast<double>(mState) / 4294967296.0;
    }
    double Range(double low, double high) { return low + (high - low) * Next(); }

private:
    uint32_t mState;
};

} // namespace SampleContent
