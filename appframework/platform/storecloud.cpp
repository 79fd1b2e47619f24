/*
 * Implements the cloud folder. Every operation first checks the name with IsPlainName, then builds
 * the path as folder, "/" and name, and works on that one file. Writes go through
 * StoreFiles::ReplaceWhole, so the new contents land in a temporary file that is then renamed over
 * the target. Reads, existence checks and size checks use stat and stdio, and only regular files
 * count as present.
 */
#include "appframework/platform/storecloud.h"

#include "appframework/platform/storefiles.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <sys/stat.h>

namespace Platform {
namespace {

// The file system allows 255 bytes; the temporary file of a write adds 5.
constexpr size_t kMaxNameLength = 250;

// Only these characters pass. No "/" is allowed and IsPlainName refuses "..", so a name stays a
// single entry inside the folder.
bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '.'
        || c == '_' || c == '-';
}

// The size of a regular file, or -1 when there is none at path.
int64_t RegularFileSize(const std::string& path)
{
    struct stat info {};
    // A directory or any other non-regular entry counts as absent, so Exists, Size, Read and
    // Delete treat it like a missing file.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<int64_t>(info.st_size);
}

} // namespace

StoreCloud::StoreCloud(std::string folder) : mFolder(std::move(folder)) {}

bool StoreCloud::IsPlainName(const std::string& name)
{
    // The name "." is checked on its own because it holds no "..".
    return !name.empty() && name.size() <= kMaxNameLength && name != "."
        && name.find("..") == std::string::npos && std::all_of(name.begin(), name.end(), IsNameCharacter);
}

bool StoreCloud::Write(const std::string& name, const void* bytes, int32_t length) const
{
    if (!IsPlainName(name) || length < 0 || (bytes == nullptr && length > 0))
        return false;
    const std::string contents(static_cast<const char*>(bytes), static_cast<size_t>(length));
    return StoreFiles::ReplaceWhole(PathOf(name), contents);
}

int32_t StoreCloud::Read(const std::string& name, void* buffer, int32_t capacity) const
{
    // Exists already refuses names that are not plain and entries that are not regular files.
    if (!Exists(name) || buffer == nullptr || capacity <= 0)
        return 0;
    FILE* file = std::fopen(PathOf(name).c_str(), "rb");
    if (file == nullptr)
        return 0;
    const size_t count = std::fread(buffer, 1, static_cast<size_t>(capacity), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // A short file gives a smaller count: a capacity of 100 on a 40-byte file returns 40. A read
    // error returns 0 even if some bytes arrived.
    return failed ? 0 : static_cast<int32_t>(count);
}

bool StoreCloud::Exists(const std::string& name) const
{
    return IsPlainName(name) && RegularFileSize(PathOf(name)) >= 0;
}

int32_t StoreCloud::Size(const std::string& name) const
{
    if (!IsPlainName(name))
        return 0;
    const int64_t size = RegularFileSize(PathOf(name));
    // A file over 2147483647 bytes reports 0, like a missing file, because the result is 32-bit.
    if (size < 0 || size > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(size);
}

bool StoreCloud::Delete(const std::string& name) const
{
    // Exists is checked first, so remove is never tried on a name that is not plain or on a
    // directory.
    return Exists(name) && std::remove(PathOf(name).c_str()) == 0;
}

} // namespace Platform
