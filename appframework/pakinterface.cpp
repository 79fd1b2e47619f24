/*
 * Opens files for reading either as entries of the most recently added archive or from disk, and
 * reads them through one handle type. A handle holds either an archive entry with its own position
 * and read-ahead buffer, or a stdio stream. Entry bytes are descrambled, then combined with
 * mReadKey. Searches look in one folder of the current archive and resume after the last name
 * returned. mArchiveLock guards the archive list and the current-archive pointer. A single global
 * layer is made by CreatePakInterface or AttachPakInterface; ReadWholeFile reads from disk alone
 * when there is none.
 */
#include "appframework/pakinterface.h"

#include "appframework/pakarchive.h"
#include "appframework/platform/files.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

namespace Pak {

namespace {

// The layer that OpenDiskFile and ReadWholeFile use. It is set and cleared by the free functions
// below without any lock.
PakInterface* gPakInterface = nullptr;

// Reads of an archive entry shorter than this that leave some of the entry
// behind them read this much ahead, so that loaders reading field by field
// do not go to the archive file for every field.
constexpr int64_t kReadAhead = 8192;

bool IsReadMode(std::string_view mode)
{
    // Only these modes reach the archive; any other mode gets null from OpenArchiveFile, so
    // FOpen's disk fallback decides.
    return mode == "r" || mode == "rb" || mode == "rt";
}

// The archive search's name test; see PakInterface::FindFirstFile.
bool MatchesArchivePattern(const std::string& pattern, const std::string& name)
{
    // Without a star the pattern only has to start the name, so "ab" matches "abc". With one, the
    // part before the first star must start the name and the part after must end it; an empty part
    // or ".*" accepts any ending. Later stars are compared literally.
    const size_t star = pattern.find('*');
    if (star == std::string::npos)
        return name.compare(0, pattern.size(), pattern) == 0;
    if (name.compare(0, star, pattern, 0, star) != 0)
        return false;
    const std::string after = pattern.substr(star + 1);
    if (after.empty() || after == ".*")
        return true;
    // The length test keeps the two parts from overlapping: pattern "ab*b" against name "ab" needs
    // 3 bytes and fails.
    return name.size() >= star + after.size()
        && name.compare(name.size() - after.size(), after.size(), after) == 0;
}

// Opens a disk file from the current folder, else from the data path.
FILE* OpenDiskStream(const std::string& path, const std::string& dataPath)
{
    // The data path is joined to the path with no separator added, so it must already end in one.
    FILE* stream = Platform::OpenForReading(path);
    return stream != nullptr ? stream : Platform::OpenForReading(dataPath + path);
}

// The stream's size, leaving it at its start.
int64_t StreamSize(FILE* stream)
{
    // A failed seek, or ftell's -1, counts as size 0. The stream is always put back at its start
    // for the caller's reads.
    int64_t size = 0;
    if (fseek(stream, 0, SEEK_END) == 0)
        size = ftell(stream);
    fseek(stream, 0, SEEK_SET);
    return std::max<int64_t>(size, 0);
}

int32_t ClampToInt32(int64_t value)
{
    // Sizes and positions past 2 GiB come out as INT32_MAX rather than wrapping to negative.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Reads up to count bytes of the entry from offset on and descrambles them;
// answers how many arrived.
size_t ReadEntryContents(const PakEntry& entry, uint32_t offset, uint8_t* destination, size_t count)
{
    // Only the bytes that arrived are descrambled, at the same entry offset, so the key stream
    // lines up with them.
    const size_t got = entry.mArchive->ReadEntryData(entry, offset, destination, count);
    entry.DescrambleArchiveData(destination, got, offset);
    return got;
}

} // namespace

PFileHandle::~PFileHandle()
{
    // Only disk handles own a stream; archive handles point at an entry owned by its archive.
    if (mFP != nullptr)
        fclose(mFP);
}

PakInterface::PakInterface(AppLib::IFileDriver& driver)
    : mDriver(driver)
{
    // Paths are set up before any GetDataPath call below.
    mDriver.InitPaths();
}

PakInterface::~PakInterface()
{
    RemoveAllArchives();
}

void PakInterface::RemoveAllArchives()
{
    // Open handles and searches point at entries and folders of these archives, so they must be
    // closed before this.
    std::lock_guard<std::mutex> hold(mArchiveLock);
    mArchives.clear();
    mCurrentArchive = nullptr;
}

PFileHandle* PakInterface::NullOpen(const std::string&, const std::string&, int)
{
    return nullptr;
}

PFileHandle* PakInterface::FOpen(const std::string& path, const std::string& mode, int policy)
{
    // SOURCE_DEFAULT is read from mDefaultSource once per call; a policy not listed below means
    // disk only. The mode reaches only the archive open.
    if (policy == SOURCE_DEFAULT)
        policy = mDefaultSource;
    PFileHandle* file = nullptr;
    switch (policy) {
    case SOURCE_ARCHIVE_FIRST:
        file = OpenArchiveFile(path, mode);
        return file != nullptr ? file : OpenDiskFileWithDataPath(path, mDriver.GetDataPath());
    case SOURCE_DISK_FIRST:
        file = OpenDiskFileWithDataPath(path, mDriver.GetDataPath());
        return file != nullptr ? file : OpenArchiveFile(path, mode);
    case SOURCE_ARCHIVE_ONLY:
        return OpenArchiveFile(path, mode);
    default:
        return OpenDiskFileWithDataPath(path, mDriver.GetDataPath());
    }
}

PFileHandle* PakInterface::OpenArchiveFile(const std::string& path, const std::string& mode)
{
    if (!IsReadMode(mode))
        return nullptr;
    // Every read of an entry names its own position in the archive file, so
    // any number of entries may be open on any threads at once.
    std::lock_guard<std::mutex> hold(mArchiveLock);
    // Null until an AddArchive succeeds; only the archive added last is searched.
    if (mCurrentArchive == nullptr)
        return nullptr;
    PakEntry* entry = mCurrentArchive->FindArchiveEntry(path);
    if (entry == nullptr)
        return nullptr;
    auto* file = new PFileHandle();
    file->mEntry = entry;
    // mDataSize never exceeds INT32_MAX, so the size fits.
    file->mSize = static_cast<int32_t>(entry->mDataSize);
    return file;
}

int PakInterface::FClose(PFileHandle* file)
{
    if (file == nullptr)
        return 0;
    delete file;
    return 0;
}

int PakInterface::FSeek(PFileHandle* file, int32_t offset, int origin)
{
    // A handle with neither an entry nor a stream has no position to move.
    if (file == nullptr || (file->mEntry == nullptr && file->mFP == nullptr))
        return -1;
    const int64_t current = FTell(file);
    int64_t target = current;
    if (origin == SEEK_SET)
        target = offset;
    else if (origin == SEEK_CUR)
        target = current + offset;
    else if (origin == SEEK_END)
        target = int64_t(file->mSize) - offset; // counts back from the end
    // The target is kept inside the file: size 100, SEEK_CUR +50 at 80 gives 100; SEEK_END with 10
    // gives 90. An unknown origin keeps the current position.
    target = std::clamp<int64_t>(target, 0, file->mSize);
    if (file->mEntry != nullptr) {
        file->mPos = static_cast<int32_t>(target);
        return 0;
    }
    return fseek(file->mFP, static_cast<long>(target), SEEK_SET) == 0 ? 0 : -1;
}

int32_t PakInterface::FTell(PFileHandle* file)
{
    if (file == nullptr)
        return 0;
    if (file->mEntry != nullptr)
        return file->mPos;
    // For disk handles the stream's own position is the answer, clamped to 32 bits.
    return file->mFP != nullptr ? ClampToInt32(ftell(file->mFP)) : 0;
}

int32_t PakInterface::FRead(void* destination, int32_t size, int32_t count, PFileHandle* file)
{
    if (file == nullptr || destination == nullptr || size <= 0 || count <= 0)
        return 0;
    // The product is taken in 64 bits so large size and count do not overflow. Only whole items
    // count: size 4, count 3 and 10 bytes delivered answer 2.
    const int64_t wanted = int64_t(size) * count;
    auto* bytes = static_cast<uint8_t*>(destination);
    const int32_t delivered
        = file->mEntry != nullptr ? ReadEntry(bytes, wanted, *file) : ReadDisk(bytes, wanted, *file);
    return delivered / size;
}

int32_t PakInterface::ReadEntry(uint8_t* destination, int64_t length, PFileHandle& file)
{
    // The request is cut to what is left: size 100, position 90 and 50 wanted give 10.
    length = std::min<int64_t>(length, std::max(0, file.mSize - file.mPos));
    const auto count = static_cast<size_t>(length);
    // Short reads that stop before the end use the buffer; a read reaching the end, or of 8192
    // bytes or more, goes straight to the archive. Size 100, position 90, length 10 reads
    // directly.
    const bool small = length < kReadAhead && file.mPos + length < file.mSize;
    const size_t got = small
        ? ReadAhead(destination, count, file)
        : ReadEntryContents(*file.mEntry, static_cast<uint32_t>(file.mPos), destination, count);
    // After the descrambling: both are exclusive-ors, so the order does not
    // change the bytes, and what was read ahead does not depend on the key.
    if (mReadKey != 0) {
        for (size_t i = 0; i < got; ++i)
            destination[i] ^= mReadKey;
    }
    // The position moves by the bytes actually delivered, which are fewer when the archive file
    // has become shorter.
    file.mPos += static_cast<int32_t>(got);
    return static_cast<int32_t>(got);
}

size_t PakInterface::ReadAhead(uint8_t* destination, size_t count, PFileHandle& file)
{
    const int64_t aheadEnd = int64_t(file.mAheadStart) + static_cast<int64_t>(file.mAhead.size());
    // The buffer is reused only when the whole request lies inside it. With a buffer over 0..8192,
    // a 16-byte read at 100 reuses it, and one at 8190 refills from 8190.
    if (file.mPos < file.mAheadStart || file.mPos + static_cast<int64_t>(count) > aheadEnd) {
        const auto wanted = static_cast<size_t>(std::min<int64_t>(kReadAhead, file.mSize - file.mPos));
        file.mAhead.resize(wanted);
        // The buffer shrinks to what arrived, so bytes never read are never handed out.
        file.mAhead.resize(
            ReadEntryContents(*file.mEntry, static_cast<uint32_t>(file.mPos), file.mAhead.data(), wanted));
        file.mAheadStart = file.mPos;
    }
    const auto start = static_cast<size_t>(file.mPos - file.mAheadStart);
    // After a refill start is 0; on reuse start plus count fits the buffer, so the subtraction
    // cannot wrap.
    const size_t got = std::min(count, file.mAhead.size() - start);
    std::memcpy(destination, file.mAhead.data() + start, got);
    return got;
}

int32_t PakInterface::ReadDisk(uint8_t* destination, int64_t length, PFileHandle& file)
{
    if (file.mFP == nullptr)
        return 0;
    return ClampToInt32(static_cast<int64_t>(fread(destination, 1, static_cast<size_t>(length), file.mFP)));
}

int PakInterface::FGetC(PFileHandle* file)
{
    if (file == nullptr)
        return 0;
    uint8_t byte = 0;
    if (FRead(&byte, 1, 1, file) != 1)
        return -1;
    // At the end this answers -1, but a carriage return comes back as 0 rather than being skipped.
    return byte == '\r' ? 0 : byte;
}

int PakInterface::UnGetC(int character, PFileHandle*)
{
    // Nothing is pushed back; the next read continues after the character.
    return character;
}

char* PakInterface::FGetS(char* buffer, int n, PFileHandle* file)
{
    if (file == nullptr || buffer == nullptr || n <= 0)
        return nullptr;
    int stored = 0;
    // At most n-1 bytes are kept; carriage returns are dropped and a line feed ends the line. With
    // "ab\r\ncd" and n 10, the buffer gets "ab\n".
    while (stored < n - 1) {
        uint8_t byte = 0;
        if (FRead(&byte, 1, 1, file) != 1)
            break;
        if (byte == '\r')
            continue;
        buffer[stored++] = static_cast<char>(byte);
        if (byte == '\n')
            break;
    }
    // Null only when nothing was read and there was room for a byte; n of 1 yields an empty
    // string.
    if (stored == 0 && n > 1)
        return nullptr;
    buffer[stored] = '\0';
    return buffer;
}

bool PakInterface::FEof(PFileHandle* file)
{
    if (file == nullptr || (file->mEntry == nullptr && file->mFP == nullptr))
        return false;
    // For disk handles mSize was taken when the file was opened.
    return FTell(file) >= file->mSize;
}

PFindData* PakInterface::FindFirstFile(const std::string& pattern, AppLib::FileInfo& info)
{
    auto* search = new PFindData();
    // The pattern is normalised as archive paths are. When nothing matches no search is returned,
    // so callers never hold an empty one.
    search->mPattern = NormaliseArchivePath(pattern);
    if (!NextArchiveMatch(*search, info)) {
        delete search;
        return nullptr;
    }
    return search;
}

bool PakInterface::FindNextFile(PFindData* search, AppLib::FileInfo& info)
{
    return search != nullptr && NextArchiveMatch(*search, info);
}

bool PakInterface::FindClose(PFindData* search)
{
    delete search;
    return true;
}

bool PakInterface::NextArchiveMatch(PFindData& search, AppLib::FileInfo& info)
{
    // The folder is looked up, under the lock, on the first call only; later calls reuse the
    // pointer.
    const bool first = !search.mStarted;
    if (first) {
        search.mStarted = true;
        std::string lastComponent;
        std::lock_guard<std::mutex> hold(mArchiveLock);
        if (mCurrentArchive != nullptr)
            search.mFolder = mCurrentArchive->FindArchiveFolder(search.mPattern, lastComponent);
    }
    if (search.mFolder == nullptr)
        return false;
    const std::string namePattern = search.mPattern.substr(search.mPattern.rfind('/') + 1);
    const auto& files = search.mFolder->mFiles;
    // The map is sorted by name and its keys are unique, so resuming after the last name returned
    // skips no file and repeats none.
    for (auto next = first ? files.begin() : files.upper_bound(search.mLastName); next != files.end();
         ++next) {
        if (!MatchesArchivePattern(namePattern, next->first))
            continue;
        info = AppLib::FileInfo();
        info.mName = next->first;
        info.mSize = next->second->mDataSize;
        search.mLastName = next->first;
        return true;
    }
    return false;
}

int PakInterface::SetDefaultSource(int policy)
{
    // The previous policy is answered so the caller can restore it.
    return mDefaultSource.exchange(policy);
}

bool PakInterface::GetFileTime(int64_t& time, const std::string& path, int policy)
{
    if (policy == SOURCE_DEFAULT)
        policy = mDefaultSource;
    // Archive entries carry no times, so archive-only has none. A time of 0 means the disk file
    // was not found under either path.
    if (policy == SOURCE_ARCHIVE_ONLY)
        return false;
    time = mDriver.GetFileTime(path);
    if (time == 0)
        time = mDriver.GetFileTime(mDriver.GetDataPath() + path);
    return time != 0;
}

bool PakInterface::AddArchive(const std::string& path, bool preload)
{
    // The archive is read outside the lock; only one that opened becomes current and joins the
    // list.
    mDriver.InitPaths();
    auto archive = std::make_unique<PakArchive>();
    if (!archive->OpenArchive(path, preload)) {
        mArchiveErrorText = archive->GetErrorText();
        return false;
    }
    std::lock_guard<std::mutex> hold(mArchiveLock);
    mCurrentArchive = archive.get();
    mArchives.push_back(std::move(archive));
    mArchiveErrorText.clear();
    return true;
}

void CreatePakInterface(AppLib::IFileDriver* driver)
{
    // A second call is ignored while a layer exists, as is a null driver.
    if (gPakInterface == nullptr && driver != nullptr)
        gPakInterface = new PakInterface(*driver);
}

void DestroyPakInterface()
{
    delete gPakInterface;
    gPakInterface = nullptr;
}

std::unique_ptr<PakInterface> DetachPakInterface()
{
    // The caller takes ownership; GetPakInterface answers null afterwards.
    std::unique_ptr<PakInterface> layer(gPakInterface);
    gPakInterface = nullptr;
    return layer;
}

void AttachPakInterface(std::unique_ptr<PakInterface> layer)
{
    // Any layer already set is deleted first.
    delete gPakInterface;
    gPakInterface = layer.release();
}

PakInterface* GetPakInterface()
{
    return gPakInterface;
}

PFileHandle* PakInterface::OpenDiskFileWithDataPath(const std::string& path, const std::string& dataPath)
{
    FILE* stream = OpenDiskStream(path, dataPath);
    if (stream == nullptr)
        return nullptr;
    auto* file = new PFileHandle();
    file->mFP = stream;
    // The size is taken once, at open.
    file->mSize = ClampToInt32(StreamSize(stream));
    return file;
}

PFileHandle* OpenDiskFile(const std::string& path, const std::string& /*mode*/)
{
    // Without a layer, the program's folder serves as the data path.
    const std::string dataPath
        = gPakInterface != nullptr ? gPakInterface->mDriver.GetDataPath() : Platform::ProgramFolder();
    return PakInterface::OpenDiskFileWithDataPath(path, dataPath);
}

ReadWholeResult ReadWholeFile(const std::string& path, int policy, std::string& bytes)
{
    bytes.clear();
    PakInterface* layer = gPakInterface;
    if (layer == nullptr) {
        // Without a layer only disk is tried and the policy is not used.
        FILE* stream = OpenDiskStream(path, Platform::ProgramFolder());
        if (stream == nullptr)
            return READ_WHOLE_NOT_FOUND;
        const size_t size = static_cast<size_t>(StreamSize(stream));
        bytes.resize(size);
        bytes.resize(fread(bytes.data(), 1, size, stream));
        fclose(stream);
        return bytes.size() == size ? READ_WHOLE_OK : READ_WHOLE_SHORT;
    }
    PFileHandle* file = layer->FOpen(path, "rb", policy);
    if (file == nullptr)
        return READ_WHOLE_NOT_FOUND;
    // FSeek to SEEK_END with 0 lands at mSize, so FTell there gives the size to read.
    layer->FSeek(file, 0, SEEK_END);
    const int32_t size = layer->FTell(file);
    layer->FSeek(file, 0, SEEK_SET);
    bytes.resize(static_cast<size_t>(size));
    bytes.resize(static_cast<size_t>(layer->FRead(bytes.data(), 1, size, file)));
    layer->FClose(file);
    return static_cast<int32_t>(bytes.size()) == size ? READ_WHOLE_OK : READ_WHOLE_SHORT;
}

} // namespace Pak
