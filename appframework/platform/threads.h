#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {

// Thread priorities the framework asks for. A request the OS refuses (an
// unprivileged process may not raise its priority) is accepted and ignored.
// Lowering a thread is always allowed and cannot be undone by that thread.
enum class ThreadPriority { BelowNormal = -1, Normal = 0, AboveNormal = 1 };

// A small id of the calling thread, stable for the thread's life.
uint32_t CurrentThreadId();

// Asks for the calling thread's scheduling priority; false when refused.
bool SetCurrentThreadPriority(ThreadPriority priority);

// Suspends the calling thread.
void SleepMilliseconds(uint32_t milliseconds);

// A joinable thread running one function. Destroying a running thread waits
// for it to finish.
class Thread {
public:
    explicit Thread(std::function<void()> body);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Waits until the body has returned. Safe to call more than once.
    void Join();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace Platform
