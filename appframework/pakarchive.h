#pragma once

#include "appframework/paknameindex.h"
#include "appframework/platform/files.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Pak {

class PakArchive;

// One file of an archive: where its bytes lie in the archive file.
struct PakEntry {
    PakArchive* mArchive = nullptr;
    std::string mName;
    uint32_t mDataOffset = 0; // of the first data byte in the archive file
    uint32_t mDataSize = 0; // never above INT32_MAX

    // Turns scrambled bytes of this entry, the first at offset within the
    // entry, into its contents in place (when the archive's mode is 4).
    void DescrambleArchiveData(uint8_t* bytes, size_t count, uint32_t offset) const;
};

// One folder of an archive. Names are compared byte for byte; the maps
// also take pieces of a path (std::string_view) as keys to look up, and the
// indexes, built from them once the folder is read, find the same items
// faster.
struct PakFolder {
    std::string mName;
    PakFolder* mParent = nullptr; // null for the root
    std::map<std::string, std::unique_ptr<PakFolder>, std::less<>> mFolders;
    std::map<std::string, std::unique_ptr<PakEntry>, std::less<>> mFiles;
    PakNameIndex<PakFolder> mFolderIndex;
    PakNameIndex<PakEntry> mFileIndex;
};

// The path in look-up form: ASCII letters made small, '\' turned into '/'.
std::string NormaliseArchivePath(const std::string& path);

// One opened data archive: its folder tree, read whole when it is opened,
// and access to its entries' bytes. After OpenArchive nothing changes, so
// any thread may look entries up and read them.
class PakArchive {
public:
    PakArchive() = default;
    PakArchive(const PakArchive&) = delete;
    PakArchive& operator=(const PakArchive&) = delete;

    // Opens the archive file (relative paths from the current folder) and
    // reads its header and whole folder tree; with preload the whole file is
    // read into memory first. Every record is checked against the file:
    // false, with GetErrorText saying why, for a missing file, a wrong
    // magic, or a tree that is truncated, runs past the end, is nested
    // deeper than ARCHIVE_MAX_DEPTH or holds a name that is not one path
    // component. Call once.
    bool OpenArchive(const std::string& path, bool preload);

    // The entry a path names, or null. The path is normalised and split at
    // '/'; every piece but the last names a folder (empty pieces included),
    // ".." meaning the parent (none at the root); the last piece names the
    // file.
    PakEntry* FindArchiveEntry(const std::string& path);
    // The folder the path's pieces before its last '/' name, or null; the
    // last piece goes to lastComponent.
    PakFolder* FindArchiveFolder(const std::string& path, std::string& lastComponent);

    // Copies up to count bytes of the entry, starting at offset within it,
    // as stored (still scrambled); answers the bytes delivered, which are
    // fewer at the entry's end or when the archive file has become shorter.
    size_t ReadEntryData(const PakEntry& entry, uint64_t offset, void* destination, size_t count) const;

    const std::string& GetPath() const { return mPath; }
    bool IsPreloaded() const { return !mPreloaded.empty(); }
    uint32_t GetArchiveSize() const { return mArchiveSize; }
    int16_t GetMode() const { return mMode; }
    uint32_t GetHeaderWord() const { return mHeaderWord; }
    const PakFolder& GetRoot() const { return mRoot; }
    // Why OpenArchive failed; empty after a success.
    const std::string& GetErrorText() const { return mErrorText; }

private:
    class DirectoryReader;

    bool ReadHeader(DirectoryReader& in);
    bool ReadFolder(DirectoryReader& in, PakFolder& folder, int depth);
    bool ReadFileRecord(DirectoryReader& in, PakFolder& folder);
    // The folder a normalised path's pieces before its last '/' name, or
    // null; the last piece goes to lastComponent (a view into the path).
    PakFolder* WalkToFolder(std::string_view normal, std::string_view& lastComponent);
    // Copies exactly count bytes at an absolute offset; false when they are
    // not all there.
    bool ReadRaw(uint64_t offset, void* destination, size_t count) const;

    std::string mPath;
    std::vector<uint8_t> mPreloaded;
    uint32_t mArchiveSize = 0;
    Platform::ReadOnlyFile mFile;
    PakFolder mRoot;
    int16_t mMode = 0;
    uint32_t mHeaderWord = 0;
    std::string mErrorText;
};

} // namespace Pak
