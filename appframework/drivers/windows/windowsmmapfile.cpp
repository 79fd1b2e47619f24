/*
 * Gives the file driver a read-only view of a whole file in memory. The view comes from a disk
 * mapping or, when that fails, from a program resource. The constructor alone decides success or
 * failure. Read copies out of the view at the position that Seek sets.
 */
#include "appframework/drivers/windows/windowsmmapfile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

WindowsMMapFile::WindowsMMapFile(const std::string& path)
{
    const void* resource = nullptr;
    size_t resourceSize = 0;
    if (mMapping.Open(path)) {
        mView = mMapping.Data();
        // The view may be larger, but the reported size is capped at UINT32_MAX.
        mSize = static_cast<uint32_t>(std::min<size_t>(mMapping.Size(), UINT32_MAX));
    } else if (Platform::FindProgramResource("PAK", path, resource, resourceSize)) {
        mView = static_cast<const uint8_t*>(resource);
        mSize = static_cast<uint32_t>(std::min<size_t>(resourceSize, UINT32_MAX));
    } else {
        mFailed = true;
        return;
    }
    mReady = true;
}

bool WindowsMMapFile::Read(void* destination, uint64_t count)
{
    // A position at or past the size leaves nothing available.
    const uint64_t available = mPosition < mSize ? mSize - mPosition : 0;
    const uint64_t length = std::min(count, available);
    if (length > 0)
        memcpy(destination, mView + mPosition, static_cast<size_t>(length));
    mLastReadLength = length;
    mFailed = false;
    return true;
}
