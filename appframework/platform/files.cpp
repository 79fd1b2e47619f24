/*
 * Maps the program's file calls onto POSIX. Paths may use '\' separators and any letter case:
 * NativePath turns them into slash paths, and FindOnDisk finds the names that really exist on disk
 * before each open, stat, create or remove. A write goes to a mkstemp temporary beside the target,
 * which is synced, given the usual rights and renamed over the target, after leftover temporaries
 * of that target are removed. Reads go through ReadOnlyFile (pread on one descriptor) or
 * MappedFile (a private read-only mapping), both opened by OpenRegularFile. A locked list holds
 * program resources registered by type and name.
 */
#include "appframework/platform/files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Lowers only A to Z; bytes of UTF-8 multi-byte sequences pass unchanged, so case is ignored only
// for ASCII letters.
char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    // Names of different byte length never match, so only ASCII case differences are ignored.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

bool Exists(const std::string& path)
{
    struct stat info;
    // lstat, so a dangling symbolic link still counts as existing and is not swapped for a
    // differently cased name.
    return lstat(path.c_str(), &info) == 0;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // An empty folder stands for the current folder; a trailing slash is not doubled, so "/" and
    // "usr" give "/usr".
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// The names in a folder, except "." and "..", in byte order; false when the
// folder cannot be read.
bool ReadFolderNames(const std::string& folder, std::vector<std::string>& names)
{
    // An empty folder lists "."; readdir order varies by filesystem, so sorting makes the first
    // case-insensitive match predictable ("Data" comes before "data").
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return false;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return true;
}

// The entry of the folder whose name equals the wanted one ignoring case;
// empty when there is none.
std::string FindNameIgnoringCase(const std::string& folder, const std::string& wanted)
{
    // Each call lists the whole folder, so every component not found exactly costs one full
    // listing.
    std::vector<std::string> names;
    if (!ReadFolderNames(folder, names))
        return std::string();
    for (const std::string& name : names) {
        if (EqualIgnoringCase(name, wanted))
            return name;
    }
    return std::string();
}

std::vector<std::string> SplitComponents(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are dropped, so "/a//b/" gives "a" and "b"; the <= bound and the clamp of npos
    // to the size take in the text after the last slash.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

FileStat StatFromInfo(const struct stat& info)
{
    FileStat out;
    // Only whole seconds are kept, and the status-change time st_ctim is what is reported as the
    // creation time.
    out.isFolder = S_ISDIR(info.st_mode);
    out.size = static_cast<uint64_t>(info.st_size);
    out.creationTime = info.st_ctim.tv_sec;
    out.writeTime = info.st_mtim.tv_sec;
    out.accessTime = info.st_atim.tv_sec;
    return out;
}

// The suffix mkstemp puts after a temporary's name: ".tmp" and six
// characters it chooses.
constexpr char kTemporaryMark[] = ".tmp";
constexpr char kTemporaryPattern[] = ".tmpXXXXXX";

// Removes the temporaries of earlier writes of the target that never got
// renamed (the process was killed half way): regular files named after the
// target with the temporary suffix, in the target's folder. One copy of the
// program writes its files at a time, so none of them is still in use.
void RemoveStaleTemporaries(const std::string& target)
{
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string prefix = target.substr(folder.size()) + kTemporaryMark;
    // Both sizeof values count the terminator, which cancels out and leaves six characters: for
    // "save.dat" the prefix "save.dat.tmp" has 12 characters, so a temporary name has 18.
    const size_t nameLength = prefix.size() + sizeof(kTemporaryPattern) - sizeof(kTemporaryMark);
    std::vector<std::string> names;
    if (!ReadFolderNames(folder, names))
        return;
    for (const std::string& name : names) {
        if (name.size() != nameLength || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = folder + name;
        struct stat info;
        // Only regular files go; a link or folder that happens to match the name is kept.
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            unlink(path.c_str());
    }
}

// Writes every byte, retrying short writes; false on an error.
bool WriteAll(int descriptor, const uint8_t* bytes, size_t length)
{
    while (length > 0) {
        const ssize_t written = write(descriptor, bytes, length);
        // An interrupted write is retried; a write of zero bytes counts as failure so the loop
        // cannot spin.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// Opens an existing regular file for reading; -1 when it does not open.
int OpenRegularFile(const std::string& path, uint64_t& size)
{
    if (path.empty())
        return -1;
    const int descriptor = open(FindOnDisk(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat info;
    // fstat checks the file that was actually opened, so folders and devices are refused; the size
    // is the one at open time.
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return -1;
    }
    size = static_cast<uint64_t>(info.st_size);
    return descriptor;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    ReadOnlyFile file;
    // A file larger than the address space is refused; a short read, such as when the file shrank,
    // makes the whole read fail.
    if (!file.Open(path) || file.Size() > SIZE_MAX)
        return false;
    bytes.resize(static_cast<size_t>(file.Size()));
    return file.ReadAt(0, bytes.data(), bytes.size()) == static_cast<int64_t>(bytes.size());
}

} // namespace

std::string NativePath(const std::string& path)
{
    std::string native = path;
    // Backslashes become slashes except inside a protected root: with HOME "/h/x\y", the path
    // "/h/x\y/.local/share\Game" becomes "/h/x\y/.local/share/Game".
    std::replace(
        native.begin() + static_cast<std::ptrdiff_t>(VerbatimPrefixLength(native)), native.end(), '\\', '/');
    return native;
}

size_t VerbatimPrefixLength(const std::string& path)
{
    // The user's data root comes from the environment as an OS path: a '\'
    // in it is part of a name, and every path below it must keep it so.
    const std::string root = UserDataRoot();
    // Nothing needs protecting when the root has no backslash or the path does not start with it.
    if (root.find('\\') == std::string::npos || path.compare(0, root.size(), root) != 0)
        return 0;
    // The match must end at a component boundary, so a root ending "share" does not protect
    // "shared\x".
    const bool wholeComponent
        = path.size() == root.size() || path[root.size()] == '/' || path[root.size()] == '\\';
    return wholeComponent ? root.size() : 0;
}

std::string FindOnDisk(const std::string& path)
{
    const std::string native = NativePath(path);
    // Fast path: an exactly spelled existing path needs no folder listing.
    if (native.empty() || Exists(native))
        return native;

    const std::vector<std::string> parts = SplitComponents(native);
    std::string resolved = native[0] == '/' ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string candidate = JoinPath(resolved, part);
        // "." and ".." are kept as written, and a component that exists as spelled is never looked
        // up.
        if (part != "." && part != ".." && !Exists(candidate)) {
            const std::string found = FindNameIgnoringCase(resolved, part);
            if (found.empty()) {
                // Nothing further can exist; keep the rest as written.
                for (size_t j = i + 1; j < parts.size(); ++j)
                    candidate = JoinPath(candidate, parts[j]);
                resolved = candidate;
                break;
            }
            candidate = JoinPath(resolved, found);
        }
        resolved = candidate;
    }
    // SplitComponents drops a trailing slash, so it is put back when the caller wrote one.
    if (native.back() == '/' && resolved.back() != '/')
        resolved += '/';
    return resolved;
}

bool StatPath(const std::string& path, FileStat& out)
{
    struct stat info;
    // stat follows links, so a link reports its target's kind and size.
    if (path.empty() || stat(FindOnDisk(path).c_str(), &info) != 0)
        return false;
    out = StatFromInfo(info);
    return true;
}

FILE* OpenForReading(const std::string& path)
{
    if (path.empty())
        return nullptr;
    FILE* file = fopen(FindOnDisk(path).c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    // A folder opens as a stream on this platform but cannot be read.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        fclose(file);
        return nullptr;
    }
    return file;
}

bool MakeFolder(const std::string& path)
{
    const std::string target = FindOnDisk(path);
    // 0777 is reduced by the process umask.
    if (mkdir(target.c_str(), 0777) == 0)
        return true;
    struct stat info;
    // A folder that already exists counts as made; a file of that name does not.
    return errno == EEXIST && stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool RemoveFolder(const std::string& path)
{
    return rmdir(FindOnDisk(path).c_str()) == 0;
}

bool RemoveFile(const std::string& path)
{
    const std::string target = FindOnDisk(path);
    struct stat info;
    if (lstat(target.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    return unlink(target.c_str()) == 0;
}

bool WriteFileAtomic(const std::string& path, const void* bytes, size_t length)
{
    // The temporary is named from the resolved target, so it sits in the same folder and rename
    // can replace the target in one step.
    const std::string target = FindOnDisk(path);
    RemoveStaleTemporaries(target);
    std::string temporary = target + kTemporaryPattern;
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    bool ok = WriteAll(descriptor, static_cast<const uint8_t*>(bytes), length);
    // Each step runs even after an earlier one failed, so the descriptor is always closed; fsync
    // puts the bytes on disk before the rename makes them the target.
    ok = fsync(descriptor) == 0 && ok;
    ok = close(descriptor) == 0 && ok;
    // mkstemp makes the file private; a saved file gets the usual rights.
    const mode_t mask = umask(0);
    umask(mask);
    ok = ok && chmod(temporary.c_str(), 0666 & ~mask) == 0;
    ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
    // On any failure the temporary is removed and the old target stays as it was.
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}

bool CopyFile(const std::string& source, const std::string& destination)
{
    std::vector<uint8_t> bytes;
    // The whole source is read into memory; the destination gets its own rights and times, not the
    // source's.
    return ReadWholeFile(source, bytes) && WriteFileAtomic(destination, bytes.data(), bytes.size());
}

bool MatchesWildcard(const std::string& pattern, const std::string& name)
{
    // "*.*" matches every name, even one without a dot.
    if (pattern == "*.*")
        return true;
    // Greedy matching with one backtrack point: the last '*' seen.
    size_t p = 0;
    size_t n = 0;
    size_t starAt = std::string::npos;
    size_t resumeAt = 0;
    // For "a*c" against "abbc": '*' records p=1 and n=1, 'c' fails on 'b' twice and resumes at n=2
    // then n=3, then matches 'c', giving true.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size()
            && (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "abc*" matches "abc".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool ListFolder(const std::string& pattern, std::vector<FolderEntry>& entries)
{
    const std::string native = NativePath(pattern);
    const size_t slash = native.rfind('/');
    // Only the last component is a pattern; the folder part is resolved by case, a leading slash
    // alone means the root, and no slash means the current folder.
    const std::string namePattern = slash == std::string::npos ? native : native.substr(slash + 1);
    std::string folder;
    if (slash != std::string::npos)
        folder = slash == 0 ? "/" : FindOnDisk(native.substr(0, slash));

    std::vector<std::string> names;
    if (!ReadFolderNames(folder, names))
        return false;
    for (const std::string& name : names) {
        if (!MatchesWildcard(namePattern, name))
            continue;
        struct stat info;
        // lstat, so a link is reported as a link with the link's own stat, not its target's.
        if (lstat(JoinPath(folder, name).c_str(), &info) != 0)
            continue; // removed while listing
        FolderEntry entry;
        entry.name = name;
        entry.isLink = S_ISLNK(info.st_mode);
        entry.isFolder = S_ISDIR(info.st_mode);
        entry.isFile = S_ISREG(info.st_mode);
        entry.stat = StatFromInfo(info);
        entries.push_back(entry);
    }
    return true;
}

std::string GetCurrentFolder()
{
    std::vector<char> buffer(256);
    // The buffer doubles (256, 512, ...) while the path does not fit; any other error gives an
    // empty string.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool SetCurrentFolder(const std::string& path)
{
    return !path.empty() && chdir(FindOnDisk(path).c_str()) == 0;
}

std::string ProgramFolder()
{
    std::vector<char> buffer(PATH_MAX);
    // readlink does not terminate the text, so the returned length is used; the result keeps the
    // trailing slash, or is "./" when the link cannot be read.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return "./";
    const std::string program(buffer.data(), static_cast<size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

std::string UserDataRoot()
{
    const char* dataHome = getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only when absolute; otherwise HOME, then the password entry, and with
    // neither the result is "/.local/share".
    if (dataHome != nullptr && dataHome[0] == '/')
        return dataHome;
    const char* home = getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : "";
    }
    return std::string(home) + "/.local/share";
}

std::string UserDataFolder(const std::string& registryKey)
{
    // The key becomes a single folder name, with a trailing slash.
    return UserDataRoot() + "/" + registryKey + "/";
}

ReadOnlyFile::~ReadOnlyFile()
{
    Close();
}

bool ReadOnlyFile::Open(const std::string& path)
{
    // A previous file is closed first, so after a failed open the object is closed with size 0.
    Close();
    mDescriptor = OpenRegularFile(path, mSize);
    return mDescriptor >= 0;
}

void ReadOnlyFile::Close()
{
    if (mDescriptor >= 0)
        close(mDescriptor);
    mDescriptor = -1;
    mSize = 0;
}

int64_t ReadOnlyFile::ReadAt(uint64_t offset, void* destination, size_t count) const
{
    // off_t is signed, so larger offsets are refused.
    if (mDescriptor < 0 || offset > static_cast<uint64_t>(INT64_MAX))
        return -1;
    uint8_t* out = static_cast<uint8_t*>(destination);
    size_t done = 0;
    while (done < count) {
        const ssize_t got = pread(mDescriptor, out + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        // End of file stops the loop, so fewer than count bytes can come back; an error returns -1
        // even after a partial read.
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(done);
}

MappedFile::~MappedFile()
{
    Unmap();
}

bool MappedFile::Open(const std::string& path)
{
    Unmap();
    uint64_t fileSize = 0;
    const int descriptor = OpenRegularFile(path, fileSize);
    if (descriptor < 0)
        return false;
    // An empty file cannot be mapped, so it opens with no data and size 0; a file too large for
    // the address space fails.
    if (fileSize == 0 || fileSize > SIZE_MAX) {
        close(descriptor);
        return fileSize == 0;
    }
    const size_t size = static_cast<size_t>(fileSize);
    void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    // The mapping stays valid after its descriptor is closed.
    close(descriptor);
    if (view == MAP_FAILED)
        return false;
    mData = static_cast<uint8_t*>(view);
    mSize = size;
    return true;
}

void MappedFile::Unmap()
{
    if (mData != nullptr)
        munmap(mData, mSize);
    mData = nullptr;
    mSize = 0;
}

namespace {

// The data is not copied or owned: the registered bytes must stay alive as long as lookups may
// return them.
struct ProgramResource {
    std::string type;
    std::string name;
    const void* data;
    size_t size;
};

// Function-local statics are built on first use, so registering works even from another file's
// static initializer.
std::mutex& ResourceLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<ProgramResource>& Resources()
{
    static std::vector<ProgramResource> resources;
    return resources;
}

} // namespace

void RegisterProgramResource(const std::string& type, const std::string& name, const void* data, size_t size)
{
    std::lock_guard<std::mutex> hold(ResourceLock());
    Resources().push_back(ProgramResource { type, name, data, size });
}

bool FindProgramResource(const std::string& type, const std::string& name, const void*& data, size_t& size)
{
    std::lock_guard<std::mutex> hold(ResourceLock());
    for (const ProgramResource& resource : Resources()) {
        // Type and name compare ignoring ASCII case, and with duplicates the first one registered
        // wins.
        if (EqualIgnoringCase(resource.type, type) && EqualIgnoringCase(resource.name, name)) {
            data = resource.data;
            size = resource.size;
            return true;
        }
    }
    return false;
}

} // namespace Platform
