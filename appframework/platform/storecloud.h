#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// The store's cloud files, emulated as one flat folder of files named by
// bare names. Every operation refuses names that are not plain (see
// IsPlainName), so no name can reach outside the folder.
class StoreCloud {
public:
    // The folder must exist.
    explicit StoreCloud(std::string folder);

    // 1 to 250 ASCII letters, digits, spaces, ".", "_" and "-", neither "."
    // nor holding "..".
    static bool IsPlainName(const std::string& name);

    // Replaces the file whole (see StoreFiles::ReplaceWhole). Bytes may be
    // null only when length is 0; a negative length is refused.
    bool Write(const std::string& name, const void* bytes, int32_t length) const;
    // Reads up to capacity bytes from the start; the number read, 0 on any
    // failure.
    int32_t Read(const std::string& name, void* buffer, int32_t capacity) const;
    bool Exists(const std::string& name) const;
    // The length of the file; 0 when it does not exist.
    int32_t Size(const std::string& name) const;
    bool Delete(const std::string& name) const;

private:
    std::string PathOf(const std::string& name) const { return mFolder + "/" + name; }

    std::string mFolder;
};

} // namespace Platform
