#pragma once

#include <string>

namespace Platform {

// Keeps one copy of a program running per lock file: the first copy takes
// an exclusive lock on the file and holds it until it is destroyed or the
// process ends (the OS drops the lock even after a crash).
class InstanceLock {
public:
    enum class Result {
        Acquired,
        HeldElsewhere, // another process holds the lock
        Unavailable, // the file could not be made; no copy can be told apart
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Creates the file's folder and the file when missing, then tries the
    // lock without waiting.
    Result Acquire(const std::string& path);

    // Lets go of the lock this process took last, for a crashed process
    // whose last steps may fork a helper (a message box): a child inherits
    // the lock and would keep it for as long as it lives. Safe inside a
    // signal handler; the process must end without destroying the lock.
    static void ReleaseForCrash();

private:
    int mDescriptor = -1;
};

} // namespace Platform
