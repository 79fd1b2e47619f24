#include "appframework/platform/instancelock.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

InstanceLock::~InstanceLock()
{
    if (mDescriptor >= 0)
        close(mDescriptor); // closing the last descriptor drops the lock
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
        return heldElsewhere ? Result::HeldElsewhere : Result::Unavailable;
    }
    if (mDescriptor >= 0)
        close(mDescriptor);
    mDescriptor = descriptor;
    return Result::Acquired;
}

} // namespace Platform
