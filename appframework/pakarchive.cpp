/*
 * Opens a packed archive, builds its folder tree in memory, and then serves path lookups and reads
 * of each file's bytes. OpenArchive may first copy the whole file into memory; a DirectoryReader
 * then walks the header and the nested folder and file records front to back, recording each
 * file's offset and size while skipping its data. The first problem the reader meets becomes the
 * archive's error text, and a damaged archive is left with an empty root. Lookups pass the path
 * through NormaliseArchivePath and walk it folder by folder, while ReadEntryData and ReadRaw read
 * from the preloaded copy or from the open file.
 */
#include "appframework/pakarchive.h"

#include "appframework/pakformat.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Pak {

// Reads the folder tree front to back, refusing every read that would go
// past the end of the archive file.
class PakArchive::DirectoryReader {
public:
    explicit DirectoryReader(const PakArchive& archive)
        : mArchive(archive)
    {
    }

    uint64_t Offset() const { return mOffset; }
    // Cannot underflow: Bytes and Skip refuse any count above it, so the offset stays within the
    // archive size.
    uint64_t Remaining() const { return mArchive.mArchiveSize - mOffset; }
    const std::string& Problem() const { return mProblem; }

    bool Bytes(void* destination, size_t count)
    {
        // The size check comes first, so the read-ahead is never asked for bytes past the end of
        // the file.
        if (count > Remaining() || !ReadAheadFor(count))
            return Fail("the archive ends inside a record");
        std::memcpy(destination, mAhead.data() + (mOffset - mAheadAt), count);
        mOffset += count;
        return true;
    }

    bool Skip(uint64_t count)
    {
        // Only the offset moves; the skipped file data is not read, and a later field read refills
        // the read-ahead if the new offset lies outside it.
        if (count > Remaining())
            return Fail("a file's data runs past the end of the archive");
        mOffset += count;
        return true;
    }

    bool Unsigned32(uint32_t& value)
    {
        uint8_t bytes[4] = {};
        if (!Bytes(bytes, 4))
            return false;
        // Little-endian: the bytes 01 02 03 04 give 0x04030201.
        value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16
            | uint32_t(bytes[3]) << 24;
        return true;
    }

    bool Signed32(int32_t& value)
    {
        uint32_t bits = 0;
        if (!Unsigned32(bits))
            return false;
        value = static_cast<int32_t>(bits);
        return true;
    }

    bool Signed16(int16_t& value)
    {
        uint8_t bytes[2];
        if (!Bytes(bytes, 2))
            return false;
        value = static_cast<int16_t>(uint16_t(bytes[0]) | uint16_t(bytes[1]) << 8);
        return true;
    }

    // An 8-bit length and that many bytes, cut at the first zero byte.
    bool Name(std::string& name)
    {
        uint8_t length = 0;
        char bytes[255];
        // A length of up to 255 always fits the buffer, and all of its bytes are consumed even
        // when the name stops earlier: length 5 over "ab", a zero and "cd" yields "ab" and moves 6
        // bytes on.
        if (!Bytes(&length, 1) || !Bytes(bytes, length))
            return false;
        name.assign(bytes, strnlen(bytes, length));
        return true;
    }

    // A name that must be usable as one path component.
    bool SafeName(std::string& name)
    {
        if (!Name(name))
            return false;
        if (!IsSafeArchiveName(name))
            return Fail("the name '" + name + "' is not a single path component");
        return true;
    }

    // A signed count of records of at least minRecord bytes each; a count of
    // 0 or less means none. Refuses counts the rest of the file cannot hold.
    bool Count(uint32_t minRecord, int32_t& count)
    {
        if (!Signed32(count))
            return false;
        // Clamping turns a negative count into an empty list rather than a failure.
        count = std::max(count, 0);
        // The product is taken in 64 bits, so it cannot overflow; a count of 1000000 with records
        // of at least 8 bytes needs 8000000 bytes left.
        if (static_cast<uint64_t>(count) * minRecord > Remaining())
            return Fail("a record count is larger than the archive can hold");
        return true;
    }

    bool Fail(const std::string& problem)
    {
        // Only the first problem is kept: when the magic's Bytes read fails in ReadHeader, its
        // "ends inside a record" stays and the later magic message is dropped.
        if (mProblem.empty())
            mProblem = problem + " (at offset " + std::to_string(mOffset) + ")";
        return false;
    }

private:
    // Makes sure the count bytes at the offset (no more than remain) are in
    // mAhead, reading them and the bytes after them up to kReadAhead at once
    // when they are not, so that the records' small fields do not each go to
    // the file; false when the file does not deliver them.
    bool ReadAheadFor(size_t count)
    {
        // A hit: the whole requested range already lies inside the buffered block.
        if (mOffset >= mAheadAt && mOffset + count <= mAheadAt + mAhead.size())
            return true;
        constexpr uint64_t kReadAhead = 1024;
        // Reads at least count bytes, otherwise up to 1024 or what remains: at offset 100 of a
        // 600-byte archive, a 4-byte read buffers the last 500 bytes.
        mAhead.resize(static_cast<size_t>(std::max<uint64_t>(count, std::min(kReadAhead, Remaining()))));
        mAheadAt = mOffset;
        if (mArchive.ReadRaw(mOffset, mAhead.data(), mAhead.size()))
            return true;
        // Emptying the block makes the next hit test fail, so bytes from a failed read are never
        // served.
        mAhead.clear();
        return false;
    }

    const PakArchive& mArchive;
    uint64_t mOffset = 0;
    std::string mProblem;
    std::vector<uint8_t> mAhead; // the archive file's bytes from mAheadAt on
    uint64_t mAheadAt = 0;
};

void PakEntry::DescrambleArchiveData(uint8_t* bytes, size_t count, uint32_t offset) const
{
    // Archives in other modes leave the bytes exactly as read.
    if (mArchive->GetMode() == ARCHIVE_MODE_SCRAMBLED)
        ScrambleArchiveBytes(bytes, count, mDataSize, offset);
}

std::string NormaliseArchivePath(const std::string& path)
{
    std::string normal = StringToLower(path);
    // Both separators are accepted, so "data\music" and "data/music" walk the same folders.
    std::replace(normal.begin(), normal.end(), '\\', '/');
    return normal;
}

bool PakArchive::OpenArchive(const std::string& path, bool preload)
{
    mPath = path;
    if (!mFile.Open(path)) {
        mErrorText = "Cannot open the archive " + path;
        return false;
    }
    // Offsets and sizes are kept in 32 bits, so a larger file is refused before its size is
    // narrowed.
    if (mFile.Size() > UINT32_MAX) {
        mErrorText = "The archive " + path + " is larger than 4 GiB";
        return false;
    }
    mArchiveSize = static_cast<uint32_t>(mFile.Size());
    // With preload the file is copied once and then closed, so later reads depend on the copy.
    if (preload) {
        mPreloaded.resize(mArchiveSize);
        if (mFile.ReadAt(0, mPreloaded.data(), mArchiveSize) != mArchiveSize) {
            mErrorText = "Cannot read the archive " + path;
            mPreloaded.clear();
            return false;
        }
        mFile.Close();
    }

    DirectoryReader in(*this);
    if (ReadHeader(in) && ReadFolder(in, mRoot, 0))
        return true;
    mErrorText = "The archive " + path + " is damaged: " + in.Problem();
    // Dropping the partly read tree leaves nothing from a damaged archive to look up.
    mRoot = PakFolder();
    return false;
}

bool PakArchive::ReadHeader(DirectoryReader& in)
{
    char magic[4];
    if (!in.Bytes(magic, 4) || memcmp(magic, ARCHIVE_MAGIC, 4) != 0)
        return in.Fail("it does not start with the archive magic");
    // The header is 32 bytes: 4 of magic, a 32-bit word, a 16-bit mode and 22 reserved bytes.
    uint8_t reserved[22];
    return in.Unsigned32(mHeaderWord) && in.Signed16(mMode) && in.Bytes(reserved, sizeof reserved);
}

bool PakArchive::ReadFolder(DirectoryReader& in, PakFolder& folder, int depth)
{
    // Bounds the recursion; the root is depth 0 and each child one deeper.
    if (depth > ARCHIVE_MAX_DEPTH)
        return in.Fail("folders are nested too deeply");
    // A folder record is 4 reserved bytes, a name, a folder count with that many folder records,
    // then a file count with that many file records.
    uint8_t reserved[4];
    if (!in.Bytes(reserved, 4))
        return false;
    // The root's name is never used, so only the others must be safe.
    if (!(depth == 0 ? in.Name(folder.mName) : in.SafeName(folder.mName)))
        return false;
    int32_t folderCount = 0;
    if (!in.Count(ARCHIVE_MIN_FOLDER_RECORD, folderCount))
        return false;
    for (int32_t i = 0; i < folderCount; ++i) {
        auto child = std::make_unique<PakFolder>();
        // The parent is set before the child reads its own children, so a ".." walk from any
        // folder reaches its parent.
        child->mParent = &folder;
        if (!ReadFolder(in, *child, depth + 1))
            return false;
        // A later folder of the same name replaces the earlier one.
        folder.mFolders[child->mName] = std::move(child);
    }
    int32_t fileCount = 0;
    if (!in.Count(ARCHIVE_MIN_FILE_RECORD, fileCount))
        return false;
    for (int32_t i = 0; i < fileCount; ++i) {
        if (!ReadFileRecord(in, folder))
            return false;
    }
    // The indexes are built only after both maps are complete, so they cover every folder and file
    // that survived name replacement.
    folder.mFolderIndex.Build(folder.mFolders);
    folder.mFileIndex.Build(folder.mFiles);
    return true;
}

bool PakArchive::ReadFileRecord(DirectoryReader& in, PakFolder& folder)
{
    auto entry = std::make_unique<PakEntry>();
    entry->mArchive = this;
    // The record length covers the name's length byte and characters together with the data that
    // follows them.
    uint32_t recordLength = 0;
    if (!in.Unsigned32(recordLength))
        return false;
    const uint64_t nameStart = in.Offset();
    if (!in.SafeName(entry->mName))
        return false;
    const uint64_t nameLength = in.Offset() - nameStart;
    if (recordLength < nameLength)
        return in.Fail("a file record is shorter than its name");
    // A record length of 105 with the name "a.txt" (1 + 5 bytes) leaves 99 bytes of data.
    const uint64_t dataSize = recordLength - nameLength;
    if (dataSize > INT32_MAX)
        return in.Fail("a file is larger than 2 GiB");
    // The cast cannot lose bits: the offset never exceeds the archive size, which OpenArchive
    // limited to 32 bits.
    entry->mDataOffset = static_cast<uint32_t>(in.Offset());
    entry->mDataSize = static_cast<uint32_t>(dataSize);
    // Skip refuses data that runs past the end of the archive, so each entry's bytes lie inside
    // the file.
    if (!in.Skip(dataSize))
        return false;
    // A later file of the same name replaces the earlier one.
    folder.mFiles[entry->mName] = std::move(entry);
    return true;
}

bool PakArchive::ReadRaw(uint64_t offset, void* destination, size_t count) const
{
    // A zero-length read succeeds without checking the bounds or touching the file.
    if (count == 0)
        return true;
    // Ordered so nothing overflows: offset is checked against the size first, then count against
    // what remains after it.
    if (offset > mArchiveSize || count > mArchiveSize - offset)
        return false;
    if (IsPreloaded()) {
        memcpy(destination, mPreloaded.data() + offset, count);
        return true;
    }
    // A short read counts as a failure, so the read-ahead gets every byte it asks for or none.
    return mFile.ReadAt(offset, destination, count) == static_cast<int64_t>(count);
}

PakFolder* PakArchive::FindArchiveFolder(const std::string& path, std::string& lastComponent)
{
    const std::string normal = NormaliseArchivePath(path);
    std::string_view last;
    PakFolder* folder = WalkToFolder(normal, last);
    // The last component is copied out because it views normal, which ends with this call.
    if (folder != nullptr)
        lastComponent = std::string(last);
    return folder;
}

PakFolder* PakArchive::WalkToFolder(std::string_view normal, std::string_view& lastComponent)
{
    // Each piece before a slash must name a folder, and what follows the last slash is handed back
    // unchecked: "music/theme.ogg" walks into "music" and leaves "theme.ogg".
    PakFolder* folder = &mRoot;
    size_t start = 0;
    for (size_t slash = normal.find('/'); slash != std::string_view::npos; slash = normal.find('/', start)) {
        const std::string_view piece = normal.substr(start, slash - start);
        start = slash + 1;
        if (piece == "..") {
            // ".." follows the parent link; where that link is null, the walk fails.
            folder = folder->mParent;
        } else {
            // Empty pieces, as from a doubled or leading slash, are looked up like any other name.
            folder = folder->mFolderIndex.Find(piece);
        }
        if (folder == nullptr)
            return nullptr;
    }
    // A path without a slash stays in the root; one ending in a slash leaves an empty last
    // component.
    lastComponent = normal.substr(start);
    return folder;
}

PakEntry* PakArchive::FindArchiveEntry(const std::string& path)
{
    const std::string normal = NormaliseArchivePath(path);
    std::string_view name;
    PakFolder* folder = WalkToFolder(normal, name);
    if (folder == nullptr)
        return nullptr;
    // normal is still alive here, so the view into it stays valid for the lookup.
    return folder->mFileIndex.Find(name);
}

size_t PakArchive::ReadEntryData(
    const PakEntry& entry, uint64_t offset, void* destination, size_t count) const
{
    if (offset >= entry.mDataSize)
        return 0;
    // Clamped to the entry: with a 100-byte entry, offset 90 and count 50 read 10 bytes.
    const size_t length = static_cast<size_t>(std::min<uint64_t>(count, entry.mDataSize - offset));
    const uint64_t at = entry.mDataOffset + offset;
    if (IsPreloaded()) {
        // No bounds check is needed here, because reading the directory made sure each entry's
        // data lies inside the archive.
        memcpy(destination, mPreloaded.data() + at, length);
        return length;
    }
    const int64_t got = mFile.ReadAt(at, destination, length);
    // A failed file read gives 0; a short one gives the bytes actually read, which may be fewer
    // than length.
    return got < 0 ? 0 : static_cast<size_t>(got);
}

} // namespace Pak
