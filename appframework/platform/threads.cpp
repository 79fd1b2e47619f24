#include "appframework/platform/threads.h"

#include <atomic>
#include <chrono>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <thread>

namespace Platform {

uint32_t CurrentThreadId()
{
    static std::atomic<uint32_t> nextId{1};
    thread_local const uint32_t id = nextId.fetch_add(1);
    return id;
}

bool SetCurrentThreadPriority(ThreadPriority priority)
{
    // Linux's default scheduler has no per-thread priority levels an
    // ordinary process may raise; a thread can only lower itself, through
    // its own nice value (a thread id is a valid "process" for it).
    if (priority == ThreadPriority::BelowNormal) {
        constexpr int kBelowNormalNice = 5;
        return setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kBelowNormalNice) == 0;
    }
    return priority == ThreadPriority::Normal;
}

void SleepMilliseconds(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

struct Thread::Impl {
    std::thread thread;
};

Thread::Thread(std::function<void()> body) : mImpl(std::make_unique<Impl>())
{
    mImpl->thread = std::thread(std::move(body));
}

Thread::~Thread()
{
    Join();
}

void Thread::Join()
{
    if (mImpl->thread.joinable())
        mImpl->thread.join();
}

} // namespace Platform
