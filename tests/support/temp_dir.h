#pragma once

#include <filesystem>
#include <string>

// A fresh, empty folder under the system's temporary folder, removed with
// everything in it when the object goes away. Tests write their fixtures here.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

    // The path of a file inside the folder, as text.
    std::string File(const std::string& name) const { return (mPath / name).string(); }

    // Writes bytes to a file inside the folder (creating sub-folders) and
    // returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path mPath;
};

// The whole file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
