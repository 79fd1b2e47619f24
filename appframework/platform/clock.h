#pragma once

#include <cstdint>

namespace Platform {

// A millisecond clock. Counts are unsigned 32-bit and wrap after about
// 49.7 days; callers subtract two readings as unsigned values, so the wrap is
// harmless to them.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the clock's start. Any thread may call it.
    virtual uint32_t Milliseconds() = 0;
};

// The process's real clock, counting from its first use.
Clock& SystemClock();

} // namespace Platform
