/*
 * Takes a single-instance lock as an exclusive non-blocking flock on a file and records its
 * descriptor in an atomic that ReleaseForCrash can empty and close.
 */
#include "appframework/platform/instancelock.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {
namespace {

// The descriptor of the lock the process holds, for ReleaseForCrash.
std::atomic<int> gHeldDescriptor { -1 };

} // namespace

InstanceLock::~InstanceLock()
{
    if (mDescriptor < 0)
        return;
    int held = mDescriptor;
    // Clears the record only if it still names this descriptor, so destroying an older lock leaves
    // a newer lock's record in place.
    gHeldDescriptor.compare_exchange_strong(held, -1);
    close(mDescriptor); // closing the last descriptor drops the lock
}

void InstanceLock::ReleaseForCrash()
{
    const int descriptor = gHeldDescriptor.exchange(-1);
    if (descriptor >= 0)
        close(descriptor);
}

InstanceLock::Result InstanceLock::Acquire(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return Result::Unavailable;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        close(descriptor);
        // EWOULDBLOCK means another open file holds the lock; any other error is Unavailable.
        return heldElsewhere ? Result::HeldElsewhere : Result::Unavailable;
    }
    // A later success replaces the earlier lock, and closing its descriptor drops it.
    if (mDescriptor >= 0)
        close(mDescriptor);
    mDescriptor = descriptor;
    gHeldDescriptor = descriptor;
    return Result::Acquired;
}

} // namespace Platform
