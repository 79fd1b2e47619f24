/*
 * Implements the file driver on top of the platform layer. It covers path setup, stat-based
 * queries, creating folders along a path, and removing a tree. Files open three ways through
 * WindowsFile (whole into a sector-rounded buffer it allocates, into a caller's buffer, or
 * streamed) and a fourth way through WindowsMMapFile. A search lists every match in FindFirst and
 * keeps them in a WindowsFileSearch; FindNext walks that list and FindClose deletes it. InitPaths
 * sets the data and user paths on its first call only.
 */
#include "appframework/drivers/windows/windowsfiledriver.h"

#include "appframework/drivers/windows/windowsfile.h"
#include "appframework/drivers/windows/windowsmmapfile.h"
#include "appframework/platform/files.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// A driver search: the matches of the pattern, listed when it started.
class WindowsFileSearch : public AppLib::IFileSearch {
public:
    explicit WindowsFileSearch(std::vector<Platform::FolderEntry> entries)
        : IFileSearch(KIND_DRIVER)
        , mEntries(std::move(entries))
    {
    }

    // The next match; false at the end.
    bool Next(AppLib::FileInfo& info)
    {
        // Matches come out in the order the listing gave them; once all are taken, every further
        // call answers false.
        if (mNext >= mEntries.size())
            return false;
        const Platform::FolderEntry& entry = mEntries[mNext++];
        info.mName = entry.name;
        info.mIsFolder = entry.isFolder;
        info.mCreationTime = entry.stat.creationTime;
        info.mLastWriteTime = entry.stat.writeTime;
        info.mLastAccessTime = entry.stat.accessTime;
        // Only the low 32 bits of the size are kept: a 5 GiB file reports 1 GiB.
        info.mSize = entry.stat.size & 0xFFFFFFFFu;
        return true;
    }

private:
    std::vector<Platform::FolderEntry> mEntries;
    size_t mNext = 0;
};

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

uint64_t RoundUpToSector(uint64_t size)
{
    // Example: 0 stays 0, 1 becomes 2048, 2048 stays 2048, and 2049 becomes 4096.
    return (size + WindowsFile::SECTOR_SIZE - 1) / WindowsFile::SECTOR_SIZE * WindowsFile::SECTOR_SIZE;
}

} // namespace

WindowsFileDriver::WindowsFileDriver(std::function<std::string()> appDataFolder)
    : mAppDataFolder(std::move(appDataFolder))
{
}

bool WindowsFileDriver::InitPaths()
{
    // The first call fixes both paths; later calls change neither of them.
    if (mInitialized)
        return true;
    mDataPath = Platform::ProgramFolder();
    FindUserDataPath();
    mInitialized = true;
    return true;
}

void WindowsFileDriver::FindUserDataPath()
{
    // Without a callback the user path is left empty, and no separator is added to it.
    mUserDataPath = mAppDataFolder ? mAppDataFolder() : std::string();
    // The trailing separator lets callers append a file name directly.
    if (!mUserDataPath.empty() && !IsSeparator(mUserDataPath.back()))
        mUserDataPath += '/';
}

std::string WindowsFileDriver::GetNativePath(const std::string& path)
{
    return Platform::NativePath(path);
}

std::string WindowsFileDriver::GetCurrentDir()
{
    return Platform::GetCurrentFolder();
}

bool WindowsFileDriver::ChangeDir(const std::string& path)
{
    return Platform::SetCurrentFolder(path);
}

AppLib::IFile* WindowsFileDriver::OpenFile(const std::string& path)
{
    Platform::FileStat stat;
    // The limit keeps the sector-rounded size within the 32 bits of the buffer size.
    if (!Platform::StatPath(path, stat) || stat.size > UINT32_MAX - WindowsFile::SECTOR_SIZE)
        return nullptr;
    const uint64_t rounded = RoundUpToSector(stat.size);
    // aligned_alloc wants a whole number of alignment units.
    uint8_t* buffer = static_cast<uint8_t*>(aligned_alloc(4096, (rounded + 4095) / 4096 * 4096));
    // An empty file rounds to zero, so a null buffer is accepted for it: no bytes are ever read
    // into it.
    if (rounded > 0 && buffer == nullptr)
        return nullptr;
    // From here the file owns the buffer and frees it.
    return NewFile(path, buffer, static_cast<uint32_t>(rounded), true);
}

AppLib::IFile* WindowsFileDriver::OpenFileInto(const std::string& path, void* buffer, uint32_t bufferSize)
{
    Platform::FileStat stat;
    if (!Platform::StatPath(path, stat) || stat.size > UINT32_MAX - WindowsFile::SECTOR_SIZE)
        return nullptr;
    // One sector more than the size rounded down, as the original asked.
    const uint64_t needed
        = stat.size / WindowsFile::SECTOR_SIZE * WindowsFile::SECTOR_SIZE + WindowsFile::SECTOR_SIZE;
    // Example: a 5000-byte file needs 4096 + 2048 = 6144 bytes, and a 4096-byte file needs 6144 as
    // well.
    if (bufferSize < needed)
        return nullptr;
    // The caller keeps ownership of the buffer; the file never frees it.
    return NewFile(path, static_cast<uint8_t*>(buffer), bufferSize, false);
}

AppLib::IFile* WindowsFileDriver::OpenFileStream(const std::string& path)
{
    Platform::FileStat stat;
    if (!Platform::StatPath(path, stat))
        return nullptr;
    // Only existence is checked here. The stream opens the native path without a buffer and reads
    // nothing until Read is called.
    return new WindowsFile(GetNativePath(path), nullptr, 0, false, true);
}

AppLib::IFile* WindowsFileDriver::OpenMappedFile(const std::string& path)
{
    // No check is made here: a path with neither a file nor a resource shows up as HasError on the
    // returned object.
    return new WindowsMMapFile(path);
}

uint64_t WindowsFileDriver::GetFileSize(const std::string& path)
{
    Platform::FileStat stat;
    // This keeps the low 32 bits, as searches do. A missing path answers 0, the same as an empty
    // file.
    return Platform::StatPath(path, stat) ? (stat.size & 0xFFFFFFFFu) : 0;
}

int64_t WindowsFileDriver::GetFileTime(const std::string& path)
{
    Platform::FileStat stat;
    return Platform::StatPath(path, stat) ? stat.writeTime : 0;
}

bool WindowsFileDriver::FileExists(const std::string& path, bool* isFolder)
{
    Platform::FileStat stat;
    if (!Platform::StatPath(path, stat))
        return false;
    if (isFolder != nullptr)
        *isFolder = stat.isFolder;
    return true;
}

bool WindowsFileDriver::MakeDir(const std::string& path)
{
    // Every folder on the way first; failures (folders that already exist)
    // show in the final test.
    for (size_t i = 1; i < path.size(); ++i) {
        if (IsSeparator(path[i]) && !IsSeparator(path[i - 1]))
            Platform::MakeFolder(path.substr(0, i));
    }
    Platform::MakeFolder(path);
    bool isFolder = false;
    // Success means a folder now stands at the path, whether it was made here or already existed.
    return FileExists(path, &isFolder) && isFolder;
}

bool WindowsFileDriver::DeleteFolder(const std::string& path)
{
    // Paths shorter than two characters, such as an empty path or a bare root, are refused.
    if (path.size() < 2)
        return false;
    // The trailing separator lets entry names be appended directly.
    const std::string folder = IsSeparator(path.back()) ? path : path + '/';
    std::vector<Platform::FolderEntry> entries;
    if (!Platform::ListFolder(folder + "*.*", entries))
        return false;
    bool ok = true;
    for (const Platform::FolderEntry& entry : entries) {
        // A link to a folder is listed as a link: the link goes, never what
        // it points to.
        const bool removed
            = entry.isFolder ? DeleteFolder(folder + entry.name) : DeleteFile(folder + entry.name);
        // Removal goes on after a failure, so as much as possible is removed; any single failure
        // makes the result false.
        ok = removed && ok;
    }
    // The folder is removed last, once its content is gone.
    return Platform::RemoveFolder(folder) && ok;
}

bool WindowsFileDriver::DeleteFile(const std::string& path)
{
    return Platform::RemoveFile(path);
}

AppLib::IFileSearch* WindowsFileDriver::FindFirst(const std::string& pattern, AppLib::FileInfo& info)
{
    std::vector<Platform::FolderEntry> entries;
    // An empty match list gives no search object, so there is nothing for the caller to close.
    if (!Platform::ListFolder(pattern, entries) || entries.empty())
        return nullptr;
    auto* search = new WindowsFileSearch(std::move(entries));
    // The first match is filled in here, and FindNext continues from the second.
    search->Next(info);
    return search;
}

bool WindowsFileDriver::FindNext(AppLib::IFileSearch* search, AppLib::FileInfo& info)
{
    // Only searches of the driver kind are walked; any other kind answers false.
    if (search == nullptr || search->mKind != AppLib::IFileSearch::KIND_DRIVER)
        return false;
    return static_cast<WindowsFileSearch*>(search)->Next(info);
}

bool WindowsFileDriver::FindClose(AppLib::IFileSearch* search)
{
    if (search == nullptr)
        return false;
    // The caller's pointer is invalid once this returns.
    delete search;
    return true;
}

std::string WindowsFileDriver::SetDataPath(const std::string& path)
{
    mDataPath = path;
    return mDataPath;
}

WindowsFile* WindowsFileDriver::NewFile(
    const std::string& path, uint8_t* buffer, uint32_t bufferSize, bool ownsBuffer)
{
    // Whole-file mode: if the file opens, the constructor issues the first read right away.
    return new WindowsFile(path, buffer, bufferSize, ownsBuffer, false);
}
