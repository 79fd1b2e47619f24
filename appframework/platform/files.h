#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Platform {

// Paths are byte strings passed to the OS unchanged. Paths that come from
// content may use '\' as a separator and any letter case: every operation
// below that looks something up on disk turns '\' into '/' and, when the
// path does not exist as written, matches each component against the
// folder's entries ignoring ASCII case (the first match in byte order wins
// when several differ only in case).

// The path with every '\' turned into '/', except inside a leading user
// data root (see VerbatimPrefixLength).
std::string NativePath(const std::string& path);
// The length of the part at the start of the path that is taken as it is:
// the user data root (UserDataRoot) when the path begins with it and the
// root holds a '\', which on this platform is part of a folder's name; 0
// otherwise.
size_t VerbatimPrefixLength(const std::string& path);

// The path of an existing file or folder the given path names, found as
// described above; when some component cannot be found, the components found
// so far followed by the rest as written (so a file can be created there).
std::string FindOnDisk(const std::string& path);

// Attributes of a file or folder. Times are whole seconds since 1970 (UTC);
// the platform keeps no creation time, so the last status change stands in.
struct FileStat {
    bool isFolder = false;
    uint64_t size = 0;
    int64_t creationTime = 0;
    int64_t writeTime = 0;
    int64_t accessTime = 0;
};

// Attributes of the path (symbolic links followed); false when it does not exist.
bool StatPath(const std::string& path, FileStat& out);

// Opens an existing file for binary reading; null when it does not open.
FILE* OpenForReading(const std::string& path);

// Creates one folder; true when the folder exists afterwards (also when it
// already existed).
bool MakeFolder(const std::string& path);
// Removes an empty folder; true on success.
bool RemoveFolder(const std::string& path);
// Removes a file or a symbolic link (never what the link points to).
bool RemoveFile(const std::string& path);

// Writes the bytes to the path so that the file holds either its old
// contents or all of the new ones, even after a crash or a full disk: a
// temporary file in the same folder is written, flushed to disk and renamed
// over the path. The folder must exist. False on any failure, leaving the old
// file as it was. Temporaries of the same path that an earlier, interrupted
// write left behind are removed first.
bool WriteFileAtomic(const std::string& path, const void* bytes, size_t length);
// Copies a file's bytes to the destination, replacing it, as WriteFileAtomic.
bool CopyFile(const std::string& source, const std::string& destination);

// Whether a name matches a search pattern with the original platform's
// rules: '*' any run of characters, '?' any one character, letters compared
// ignoring ASCII case, and "*.*" matching every name (with or without a dot).
bool MatchesWildcard(const std::string& pattern, const std::string& name);

// One entry of a folder listing. Symbolic links are reported as links and
// never as folders, so a walk of the listing never leaves the tree.
struct FolderEntry {
    std::string name;
    bool isFolder = false;
    bool isLink = false;
    bool isFile = false; // a regular file (not a folder, link, pipe, socket or device)
    FileStat stat;
};

// Lists the entries of a folder whose names match the pattern's last
// component; the part before the last separator names the folder (the
// current folder when there is none). "." and ".." are never listed. The
// entries come in byte order of their names. False when the folder cannot be
// read; an empty listing of a readable folder is true.
bool ListFolder(const std::string& pattern, std::vector<FolderEntry>& entries);

// The process's current folder, without a trailing separator; empty when it
// cannot be read.
std::string GetCurrentFolder();
// Makes the path the current folder; true on success.
bool SetCurrentFolder(const std::string& path);

// The folder holding the running program, with a trailing '/'.
std::string ProgramFolder();

// Where per-user data lives: $XDG_DATA_HOME when it is set to an absolute
// path, else ~/.local/share; no trailing separator.
std::string UserDataRoot();
// The data folder of the application known by the registry key:
// UserDataRoot() + "/" + key + "/".
std::string UserDataFolder(const std::string& registryKey);

// A file open for reading at explicit offsets; any thread may read
// concurrently.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Opens an existing file (found as described above); false on failure.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return mDescriptor >= 0; }
    // The file's size in bytes when it was opened.
    uint64_t Size() const { return mSize; }
    // Reads up to count bytes at the offset; the bytes delivered (fewer at
    // the end of the file), or -1 on an error.
    int64_t ReadAt(uint64_t offset, void* destination, size_t count) const;

private:
    int mDescriptor = -1;
    uint64_t mSize = 0;
};

// A whole file mapped read-only into memory.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps an existing file (found as described above); false on failure.
    // An empty file maps to no bytes and succeeds.
    bool Open(const std::string& path);
    const uint8_t* Data() const { return mData; }
    size_t Size() const { return mSize; }

private:
    void Unmap();

    uint8_t* mData = nullptr;
    size_t mSize = 0;
};

// Data built into the program and found by a type and a name (the original
// platform's program resources). The program registers each block once at
// start; the bytes must stay valid for the rest of the process. Names are
// compared ignoring ASCII case. Any thread.
void RegisterProgramResource(const std::string& type, const std::string& name, const void* data, size_t size);
// The registered block of that type and name; false when there is none.
bool FindProgramResource(const std::string& type, const std::string& name, const void*& data, size_t& size);

} // namespace Platform
