#pragma once

#include <cstdint>

namespace Platform {

// An opaque window handle; null means no window.
using WindowHandle = void*;

// One window message in the form the window procedure reads: our own
// message ids, with the original argument packing (signed 16-bit x and y in
// lParam, the wheel delta in the high word of wParam, virtual-key codes).
struct WindowMessage {
    WindowHandle window = nullptr;
    uint32_t message = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
};

// The source of the thread's window messages.
class EventSource {
public:
    virtual ~EventSource() = default;

    // Takes the next waiting message; false when none is waiting. Never
    // blocks.
    virtual bool PollMessage(WindowMessage& message) = 0;
};

// The process's own event source.
EventSource& SystemEvents();

} // namespace Platform
