#pragma once

#include <cstdint>
#include <string>

namespace AppLib {

class IFile;

// One result of a folder search (the file layer's archive search fills the
// same record). Times are whole seconds since 1970 (UTC).
struct FileInfo {
    std::string mName; // without its folder
    bool mIsFolder = false;
    int64_t mCreationTime = 0;
    int64_t mLastWriteTime = 0;
    int64_t mLastAccessTime = 0;
    uint64_t mSize = 0; // only the low 32 bits are filled
};

// A running folder search, from FindFirst to FindClose (which deletes it).
class IFileSearch {
public:
    enum Kind { KIND_DRIVER = 0, KIND_ARCHIVE = 1 };

    explicit IFileSearch(int kind)
        : mKind(kind)
    {
    }
    virtual ~IFileSearch() = default;

    int mKind;
};

// The platform's file-system service, owned by the system manager. Paths
// are byte strings; content paths may use '\' and any letter case. Each
// operation named ...W takes 16-bit paths (codes 0 to 255) and calls its
// narrow twin; a path holding any other unit names nothing.
class IFileDriver {
public:
    virtual ~IFileDriver() = default;

    // Fixes the data path and the user-data folder on the first call; true.
    virtual bool InitPaths() = 0;
    // Looks up the user-data folder.
    virtual void FindUserDataPath() = 0;
    virtual std::u16string GetNativePathW(const std::u16string& path);
    // The path in the platform's own form.
    virtual std::string GetNativePath(const std::string& path) = 0;
    // The user's data folder with a trailing separator; empty before InitPaths.
    virtual std::string GetUserDataPath() = 0;
    // The process's current folder.
    virtual std::string GetCurrentDir() = 0;
    virtual bool ChangeDir(const std::string& path) = 0;
    // The program's folder with a trailing separator.
    virtual std::string GetDataPath() = 0;
    // The whole file read into a new buffer (see IFile); null when missing.
    virtual IFile* OpenFile(const std::string& path) = 0;
    virtual IFile* OpenFileW(const std::u16string& path);
    virtual IFile* OpenFileIntoW(const std::u16string& path, void* buffer, uint32_t bufferSize);
    // The whole file read into the caller's buffer, which must hold the size
    // rounded down to a sector plus one sector; null when missing or too small.
    virtual IFile* OpenFileInto(const std::string& path, void* buffer, uint32_t bufferSize) = 0;
    virtual IFile* OpenFileStreamW(const std::u16string& path);
    // A file for reads at chosen positions; null when missing.
    virtual IFile* OpenFileStream(const std::string& path) = 0;
    virtual bool SupportsMappedFiles() { return false; }
    virtual IFile* OpenMappedFileW(const std::u16string& path);
    // The file mapped into memory; null when unsupported or missing.
    virtual IFile* OpenMappedFile(const std::string& /*path*/) { return nullptr; }
    virtual uint64_t GetFileSizeW(const std::u16string& path);
    // The low 32 bits of the size; 0 for a missing path.
    virtual uint64_t GetFileSize(const std::string& path) = 0;
    virtual int64_t GetFileTimeW(const std::u16string& path);
    // The last-write time in seconds since 1970; 0 for a missing path.
    virtual int64_t GetFileTime(const std::string& path) = 0;
    virtual bool FileExistsW(const std::u16string& path, bool* isFolder = nullptr);
    // True when the path exists; stores whether it is a folder when asked.
    virtual bool FileExists(const std::string& path, bool* isFolder = nullptr) = 0;
    virtual bool MakeDirW(const std::u16string& path);
    // Creates every missing folder of the path; true when it exists afterwards.
    virtual bool MakeDir(const std::string& path) = 0;
    virtual bool DeleteFolderW(const std::u16string& path);
    // Removes a folder and everything in it; true when all of it went.
    virtual bool DeleteFolder(const std::string& path) = 0;
    // Removes a file; true on success.
    virtual bool DeleteFile(const std::string& path) = 0;
    virtual bool DeleteFileW(const std::u16string& path);
    virtual bool PathPairOpW(const std::u16string& first, const std::u16string& second);
    // Not implemented by any driver: false.
    virtual bool PathPairOp(const std::string& /*first*/, const std::string& /*second*/) { return false; }
    virtual IFileSearch* FindFirstW(const std::u16string& pattern, FileInfo& info);
    // Starts a search; the first match in info, or null when nothing matches.
    virtual IFileSearch* FindFirst(const std::string& pattern, FileInfo& info) = 0;
    // The next match in info; false at the end or for a search of another kind.
    virtual bool FindNext(IFileSearch* search, FileInfo& info) = 0;
    // Ends and deletes the search; false for a missing one.
    virtual bool FindClose(IFileSearch* search) = 0;
};

} // namespace AppLib
