/*
 * Turns a disk folder tree into an archive file in two stages. ScanPakSourceFolder walks the disk
 * through ScanFolder, building a PakSourceFolder tree and recording what it leaves out.
 * WritePakArchive then streams that tree through ArchiveWriter into a temporary file, which is
 * renamed over the target only when every step succeeded. ArchiveWriter writes the header first,
 * then each folder's head, its subfolders recursively, and then its file count and file records,
 * so the write order follows the nesting of the tree. Failures come back as false, with the reason
 * placed in the caller's error string, which ScanState and the writer both hold by reference.
 */
#include "appframework/pakwriter.h"

#include "appframework/pakformat.h"
#include "appframework/platform/files.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace Pak {

namespace {

// Carries the outputs and the excluded path shared by every level of the recursive scan; all three
// refer to objects owned by ScanPakSourceFolder or its caller.
struct ScanState {
    std::vector<PakSkippedEntry>& skipped;
    std::string& error;
    const std::string& excludedFile;
};

// Whether the entry is the excluded file (compared as files, not names, so
// that any way of writing the path matches).
bool IsExcluded(const std::string& entryPath, const std::string& excludedFile)
{
    // The error_code overload reports failures through the code instead of throwing, and then
    // answers false, so a path that cannot be compared is simply not excluded.
    std::error_code ignored;
    return !excludedFile.empty() && std::filesystem::equivalent(entryPath, excludedFile, ignored);
}

// The root is depth 0, so ARCHIVE_MAX_DEPTH levels below it are accepted and one more fails. The
// scan stops at the first failure and leaves folder partly filled.
bool ScanFolder(const std::string& path, PakSourceFolder& folder, int depth, ScanState& state)
{
    if (depth > ARCHIVE_MAX_DEPTH) {
        state.error = "Folders are nested too deeply at " + path;
        return false;
    }
    std::vector<Platform::FolderEntry> entries;
    if (!Platform::ListFolder(path + "/*.*", entries)) {
        state.error = "Cannot read the folder " + path;
        return false;
    }
    for (const Platform::FolderEntry& entry : entries) {
        const std::string entryPath = path + "/" + entry.name;
        // Links are tested before folders, so a link to a folder is never recursed into.
        if (entry.isLink) {
            state.skipped.push_back({ entryPath, "a symbolic link" });
        } else if (entry.isFolder) {
            PakSourceFolder child;
            child.name = entry.name;
            // A failure anywhere below aborts the whole scan; state.error already holds the
            // reason.
            if (!ScanFolder(entryPath, child, depth + 1, state))
                return false;
            // The child is appended only once its whole subtree has been scanned.
            folder.folders.push_back(std::move(child));
        } else if (!entry.isFile) {
            state.skipped.push_back({ entryPath, "not a regular file" });
        } else if (IsExcluded(entryPath, state.excludedFile)) {
            state.skipped.push_back({ entryPath, "the archive itself" });
        } else {
            folder.files.push_back(PakSourceFile { entry.name, entryPath });
        }
    }
    return true;
}

// Writes the archive to an open stream, counting every byte so that no
// offset can pass 4 GiB.
class ArchiveWriter {
public:
    // mode goes into the header and also decides whether file contents are scrambled; Fail writes
    // its reason into error.
    ArchiveWriter(FILE* out, int16_t mode, std::string& error)
        : mOut(out)
        , mMode(mode)
        , mError(error)
    {
    }

    // Layout: 4 magic bytes, a 32-bit word and the 16-bit mode, then zero padding up to
    // ARCHIVE_HEADER_SIZE, which must be at least the 10 bytes written before it.
    bool Header()
    {
        std::string header(ARCHIVE_MAGIC, 4);
        AppendU32(header, ARCHIVE_HEADER_WORD);
        AppendU16(header, static_cast<uint16_t>(mMode));
        header.append(ARCHIVE_HEADER_SIZE - header.size(), '\0');
        return Write(header.data(), header.size());
    }

    // where is the folder's path from the root and is used in messages; it is empty only for the
    // root, which is what keeps the root's name as given. Duplicate names are checked after the
    // head is written, but any failure discards the whole temporary file anyway.
    bool Folder(const PakSourceFolder& folder, const std::string& where)
    {
        std::string head(4, '\0');
        if (!AppendName(head, folder.name, where))
            return false;
        AppendU32(head, static_cast<uint32_t>(folder.folders.size()));
        if (!Write(head.data(), head.size()) || !UniqueNames(folder, where))
            return false;
        for (const PakSourceFolder& child : folder.folders) {
            if (!Folder(child, where + "/" + child.name))
                return false;
        }
        std::string count;
        AppendU32(count, static_cast<uint32_t>(folder.files.size()));
        if (!Write(count.data(), count.size()))
            return false;
        for (const PakSourceFile& file : folder.files) {
            if (!File(file, where + "/" + file.name))
                return false;
        }
        return true;
    }

private:
    // Record: a 32-bit length, the length-prefixed name, then the contents. For example, the name
    // "a.txt" with 100 bytes of data gives recordLength 1 + 5 + 100 = 106.
    bool File(const PakSourceFile& file, const std::string& where)
    {
        Platform::ReadOnlyFile source;
        if (!source.Open(file.diskPath))
            return Fail("Cannot open " + file.diskPath);
        if (source.Size() > INT32_MAX)
            return Fail(where + " is larger than 2 GiB");
        const uint32_t size = static_cast<uint32_t>(source.Size());
        std::string head;
        AppendU32(head, 0);
        if (!AppendName(head, file.name, where))
            return false;
        // head.size() - 4 is the name's length byte plus the name itself, since the placeholder
        // occupies the first 4 bytes.
        const uint32_t recordLength = static_cast<uint32_t>(head.size() - 4) + size;
        head.replace(0, 4, LittleEndian32(recordLength));
        if (!Write(head.data(), head.size()))
            return false;

        // Copied in pieces of up to 1 MiB; a small file needs no more room
        // than its size.
        std::vector<uint8_t> chunk(std::min<uint32_t>(size, 1 << 20));
        for (uint32_t done = 0; done < size;) {
            const size_t want = std::min<size_t>(chunk.size(), size - done);
            // Reads by offset. A short read, such as a file that shrank after Size was taken,
            // fails the archive rather than writing fewer bytes than recordLength promises.
            if (source.ReadAt(done, chunk.data(), want) != static_cast<int64_t>(want))
                return Fail("Cannot read " + file.diskPath);
            // Each piece is scrambled with the file's total size and the piece's offset, so the
            // result does not depend on the 1 MiB piece boundaries.
            if (mMode == ARCHIVE_MODE_SCRAMBLED)
                ScrambleArchiveBytes(chunk.data(), want, size, done);
            if (!Write(chunk.data(), want))
                return false;
            done += static_cast<uint32_t>(want);
        }
        return true;
    }

    // Names are compared lower-cased, as AppendName stores them, so "A.txt" and "a.txt" collide.
    // Folders and files are checked separately, so a folder and a file may still share a name.
    bool UniqueNames(const PakSourceFolder& folder, const std::string& where)
    {
        std::set<std::string> folderNames;
        for (const PakSourceFolder& child : folder.folders) {
            if (!folderNames.insert(StringToLower(child.name)).second)
                return Fail(
                    "Two folders in " + Place(where) + " are both named '" + StringToLower(child.name) + "'");
        }
        std::set<std::string> fileNames;
        for (const PakSourceFile& file : folder.files) {
            if (!fileNames.insert(StringToLower(file.name)).second)
                return Fail(
                    "Two files in " + Place(where) + " are both named '" + StringToLower(file.name) + "'");
        }
        return true;
    }

    // Appends a stored name: its length byte, then the name in lower case
    // (the root's as given).
    bool AppendName(std::string& out, const std::string& name, const std::string& where)
    {
        // Only the root may have an empty or otherwise unstorable name, and only the root keeps
        // its case.
        const bool isRoot = where.empty();
        if (name.size() > 255)
            return Fail("The name of " + Place(where) + " is longer than 255 bytes");
        if (!isRoot && (name.empty() || !IsSafeArchiveName(name) || name.find('\0') != std::string::npos))
            return Fail("The name of " + Place(where) + " cannot be stored in an archive");
        // The 255-byte check above guarantees that the length fits in this single byte.
        out += static_cast<char>(name.size());
        out += isRoot ? name : StringToLower(name);
        return true;
    }

    static std::string Place(const std::string& where) { return where.empty() ? "the root folder" : where; }

    bool Write(const void* bytes, size_t count)
    {
        // Comparing against UINT32_MAX - mWritten cannot overflow, and it stops the archive before
        // any offset needs more than 32 bits.
        if (count > UINT32_MAX - mWritten)
            return Fail("The archive would be larger than 4 GiB");
        if (fwrite(bytes, 1, count, mOut) != count)
            return Fail("Cannot write the archive");
        mWritten += count;
        return true;
    }

    bool Fail(const std::string& problem)
    {
        mError = problem;
        return false;
    }

    static std::string LittleEndian32(uint32_t value)
    {
        std::string bytes;
        AppendU32(bytes, value);
        return bytes;
    }

    static void AppendU32(std::string& out, uint32_t value)
    {
        // Little-endian: the lowest byte comes first.
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>(value >> (8 * i));
    }

    static void AppendU16(std::string& out, uint16_t value)
    {
        out += static_cast<char>(value);
        out += static_cast<char>(value >> 8);
    }

    FILE* mOut;
    int16_t mMode;
    std::string& mError;
    uint64_t mWritten = 0;
};

} // namespace

bool ScanPakSourceFolder(const std::string& folder, PakSourceFolder& root,
    std::vector<PakSkippedEntry>& skipped, std::string& error, const std::string& excludedFile)
{
    // root is reset to empty, but skipped and error are not, so skipped entries accumulate across
    // calls.
    root = PakSourceFolder();
    // The excluded file is located once here instead of once per scanned file.
    const std::string excluded = excludedFile.empty() ? std::string() : Platform::FindOnDisk(excludedFile);
    ScanState state { skipped, error, excluded };
    return ScanFolder(Platform::NativePath(folder), root, 0, state);
}

bool WritePakArchive(
    const PakSourceFolder& root, const std::string& archivePath, int16_t mode, std::string& error)
{
    const std::string path = Platform::FindOnDisk(archivePath);
    std::string temporary = path + ".tmpXXXXXX";
    // mkstemp replaces the X's in place and creates the file readable only by its owner, which is
    // why chmod follows below.
    const int descriptor = mkstemp(temporary.data());
    FILE* out = descriptor >= 0 ? fdopen(descriptor, "wb") : nullptr;
    if (out == nullptr) {
        // When fdopen fails, no FILE owns the descriptor, so it is closed and the created file
        // removed here.
        if (descriptor >= 0) {
            close(descriptor);
            unlink(temporary.c_str());
        }
        error = "Cannot create the archive " + archivePath;
        return false;
    }
    ArchiveWriter writer(out, mode, error);
    bool ok = writer.Header() && writer.Folder(root, "");
    // Flushing and syncing before the rename makes the file at path complete once it appears
    // there.
    if (ok && (fflush(out) != 0 || fsync(fileno(out)) != 0)) {
        error = "Cannot write the archive " + archivePath;
        ok = false;
    }
    // fclose always runs to release the stream; its failure replaces the message only when nothing
    // failed earlier, so the first reason is kept.
    if (fclose(out) != 0 && ok) {
        error = "Cannot write the archive " + archivePath;
        ok = false;
    }
    // The temporary file is private; the archive gets the usual rights.
    const mode_t mask = umask(0);
    umask(mask);
    // rename replaces any archive already at path in a single step.
    if (ok && (chmod(temporary.c_str(), 0666 & ~mask) != 0 || rename(temporary.c_str(), path.c_str()) != 0)) {
        error = "Cannot write the archive " + archivePath;
        ok = false;
    }
    // After any failure the temporary file is removed and path keeps its old contents.
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}

} // namespace Pak
