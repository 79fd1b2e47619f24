/*
 * Counts milliseconds on a steady clock from the moment the one shared SystemClock instance is
 * first built, handing out the count cut to 32 bits.
 */
#include "appframework/platform/clock.h"

#include <chrono>

namespace Platform {
namespace {

class SteadyClock final : public Clock {
public:
    uint32_t Milliseconds() override
    {
        const auto elapsed = std::chrono::steady_clock::now() - mStart;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        // Going through 64 bits keeps the low 32 bits, so the count wraps instead of saturating.
        return static_cast<uint32_t>(static_cast<uint64_t>(ms));
    }

private:
    const std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

} // namespace

Clock& SystemClock()
{
    static SteadyClock clock;
    return clock;
}

} // namespace Platform
