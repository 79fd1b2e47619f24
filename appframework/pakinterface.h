#pragma once

#include "appframework/ifiledriver.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Pak {

class PakArchive;
struct PakEntry;
struct PakFolder;

// Which source an open reads from.
enum SourcePolicy {
    SOURCE_DEFAULT = -1, // the layer's default source
    SOURCE_ARCHIVE_FIRST = 0, // the archive, then the disk
    SOURCE_DISK_FIRST = 1, // the disk, then the archive
    SOURCE_ARCHIVE_ONLY = 2, // the archive alone
    SOURCE_DISK_ONLY = 3, // the disk alone (any other value too)
};

// An open file of the layer: an archive entry or a disk file. Callers treat
// it as opaque and release it with PakInterface::FClose; deleting it closes
// a disk file's stream.
class PFileHandle {
public:
    PFileHandle() = default;
    ~PFileHandle();
    PFileHandle(const PFileHandle&) = delete;
    PFileHandle& operator=(const PFileHandle&) = delete;

private:
    friend class PakInterface;

    PakEntry* mEntry = nullptr; // null for a disk file
    int32_t mPos = 0; // within the entry; unused for a disk file
    FILE* mFP = nullptr; // the disk file's stream
    int32_t mSize = 0; // of the entry or the disk file
    // The entry's contents from mAheadStart on, read ahead for small reads
    // and descrambled. Made from the entry's stored bytes only, which never
    // change while its archive is open, so it stays valid however the
    // position moves.
    std::vector<uint8_t> mAhead;
    int32_t mAheadStart = 0;
};

// A running search of the current archive's files.
class PFindData : public AppLib::IFileSearch {
public:
    PFindData()
        : IFileSearch(KIND_ARCHIVE)
    {
    }

    bool mStarted = false;
    PakFolder* mFolder = nullptr;
    std::string mLastName; // of the last match returned
    std::string mPattern; // in look-up form
};

// The operations of the file layer, stdio-like, over the data archive and
// the disk. Every open takes a source policy (SourcePolicy). Reading only.
class PakInterfaceBase {
public:
    virtual ~PakInterfaceBase() = default;

    // Deletes every added archive; no file of them may be open.
    virtual void RemoveAllArchives() = 0;
    // Opens nothing: null.
    virtual PFileHandle* NullOpen(const std::string& path, const std::string& mode, int policy) = 0;
    // Opens the path from the sources the policy names, in its order; null
    // when none has it. Archive files open only in modes "r", "rb" and "rt";
    // disk files always open for binary reading.
    virtual PFileHandle* FOpen(const std::string& path, const std::string& mode, int policy = SOURCE_DEFAULT)
        = 0;
    // Releases the record and closes what it holds; 0.
    virtual int FClose(PFileHandle* file) = 0;
    // Moves the position: origin 0 from the start, 1 from the position, 2
    // back from the end (size − offset); clamped to 0..size. 0, or −1 for a
    // disk file without a stream.
    virtual int FSeek(PFileHandle* file, int32_t offset, int origin) = 0;
    // The position.
    virtual int32_t FTell(PFileHandle* file) = 0;
    // Reads up to size × count bytes, no further than the end; answers the
    // whole items delivered. The position moves by every byte delivered.
    virtual int32_t FRead(void* destination, int32_t size, int32_t count, PFileHandle* file) = 0;
    // The next byte 0 to 255, a carriage return as 0, −1 at the end; 0 for
    // a null record.
    virtual int FGetC(PFileHandle* file) = 0;
    // Pushes nothing back; answers the character.
    virtual int UnGetC(int character, PFileHandle* file) = 0;
    // Reads a line of at most n − 1 bytes into the buffer, as stdio's fgets
    // in text mode: carriage returns are dropped, the line feed is kept, the
    // buffer is terminated. Null at the end of the file or for a null record.
    virtual char* FGetS(char* buffer, int n, PFileHandle* file) = 0;
    // Whether the position has reached the end.
    virtual bool FEof(PFileHandle* file) = 0;
    // Starts a search of the current archive's files, see PakInterface.
    virtual PFindData* FindFirstFile(const std::string& pattern, AppLib::FileInfo& info) = 0;
    // The next match in info; false when there is none.
    virtual bool FindNextFile(PFindData* search, AppLib::FileInfo& info) = 0;
    // Deletes the search (null accepted); true.
    virtual bool FindClose(PFindData* search) = 0;
    // Sets the default source; answers the previous one.
    virtual int SetDefaultSource(int policy) = 0;
    virtual int GetDefaultSource() = 0;
    // The disk file's last-write time in seconds since 1970, looked up from
    // the current folder, then the data path (archive entries carry none).
    // False for a missing file (time 0) and for policy 2 (time untouched).
    virtual bool GetFileTime(int64_t& time, const std::string& path, int policy) = 0;
    // A byte every read is combined with by exclusive-or; 0 for none.
    virtual void SetXorKey(uint8_t key) = 0;
};

// The process-wide file layer. Only the archive added last (the current
// archive) is searched. Any thread may open and read files; each open file
// is used by one thread at a time. Reads of archive entries are positioned,
// so open files never wait for one another.
class PakInterface : public PakInterfaceBase {
public:
    // The driver must outlive the layer; its InitPaths is called here.
    explicit PakInterface(AppLib::IFileDriver& driver);
    ~PakInterface() override;
    PakInterface(const PakInterface&) = delete;
    PakInterface& operator=(const PakInterface&) = delete;

    void RemoveAllArchives() override;
    PFileHandle* NullOpen(const std::string& path, const std::string& mode, int policy) override;
    PFileHandle* FOpen(
        const std::string& path, const std::string& mode, int policy = SOURCE_DEFAULT) override;
    int FClose(PFileHandle* file) override;
    int FSeek(PFileHandle* file, int32_t offset, int origin) override;
    int32_t FTell(PFileHandle* file) override;
    int32_t FRead(void* destination, int32_t size, int32_t count, PFileHandle* file) override;
    int FGetC(PFileHandle* file) override;
    int UnGetC(int character, PFileHandle* file) override;
    char* FGetS(char* buffer, int n, PFileHandle* file) override;
    bool FEof(PFileHandle* file) override;
    // Matches the files of one archive folder, in byte order of their names:
    // the pattern's part before its last '/' names the folder, its last piece
    // L matches a name that begins with L when L holds no '*'; otherwise the
    // name must begin with the text before the first '*' and, unless nothing
    // or exactly ".*" follows it, end with the text after it. Null when
    // nothing matches.
    PFindData* FindFirstFile(const std::string& pattern, AppLib::FileInfo& info) override;
    bool FindNextFile(PFindData* search, AppLib::FileInfo& info) override;
    bool FindClose(PFindData* search) override;
    int SetDefaultSource(int policy) override;
    int GetDefaultSource() override { return mDefaultSource; }
    bool GetFileTime(int64_t& time, const std::string& path, int policy) override;
    void SetXorKey(uint8_t key) override { mReadKey = key; }

    // Opens an archive (relative paths from the current folder) and makes it
    // the current archive; with preload the whole file is read into memory.
    // False, keeping the current archive, when it cannot be read; then
    // GetArchiveErrorText says why.
    bool AddArchive(const std::string& path, bool preload);
    // The archive half of FOpen.
    PFileHandle* OpenArchiveFile(const std::string& path, const std::string& mode);
    const std::string& GetArchiveErrorText() const { return mArchiveErrorText; }
    AppLib::IFileDriver& GetFileDriver() { return mDriver; }

private:
    friend PFileHandle* OpenDiskFile(const std::string& path, const std::string& mode);

    // The disk half of FOpen, with the folder tried when the path does not
    // open from the current folder.
    static PFileHandle* OpenDiskFileWithDataPath(const std::string& path, const std::string& dataPath);
    // Looks for the next match of a search; false when there is none.
    bool NextArchiveMatch(PFindData& search, AppLib::FileInfo& info);
    int32_t ReadEntry(uint8_t* destination, int64_t length, PFileHandle& file);
    // Serves count bytes of the entry at the file's position from what was
    // read ahead, reading ahead again when they are not all there; answers
    // how many it delivered (fewer only when the archive file has become
    // shorter).
    static size_t ReadAhead(uint8_t* destination, size_t count, PFileHandle& file);
    int32_t ReadDisk(uint8_t* destination, int64_t length, PFileHandle& file);

    AppLib::IFileDriver& mDriver;
    // Every archive ever added, kept until RemoveAllArchives so that the
    // open files of an archive added over stay valid; the last is current.
    std::vector<std::unique_ptr<PakArchive>> mArchives;
    std::atomic<int> mDefaultSource { SOURCE_ARCHIVE_FIRST };
    uint8_t mReadKey = 0;
    PakArchive* mCurrentArchive = nullptr;
    std::string mArchiveErrorText;

    // Guards the archive list and the current archive.
    std::mutex mArchiveLock;
};

// Creates the process-wide layer over the driver unless it exists.
void CreatePakInterface(AppLib::IFileDriver* driver);
// Deletes the process-wide layer, if any.
void DestroyPakInterface();
// The process-wide layer, or null before CreatePakInterface and after
// DestroyPakInterface.
PakInterface* GetPakInterface();
// Takes the process-wide layer away (the caller owns it now), leaving none,
// and gives one back; a layer given back replaces (deletes) the current one.
// Lets a part of the program, or a test, work with a layer of its own for a
// while and then restore the one that was there.
std::unique_ptr<PakInterface> DetachPakInterface();
void AttachPakInterface(std::unique_ptr<PakInterface> layer);

// Opens a disk file for binary reading whatever the mode: the path from the
// current folder, else from the layer's data path (the program's folder when
// there is no layer); null when neither opens. Release it with FClose, or
// with delete when there is no layer.
PFileHandle* OpenDiskFile(const std::string& path, const std::string& mode);

// How ReadWholeFile ended.
enum ReadWholeResult { READ_WHOLE_OK, READ_WHOLE_NOT_FOUND, READ_WHOLE_SHORT };

// Reads a whole file into bytes: opened through the process-wide layer with
// the policy (from the disk as OpenDiskFile when there is no layer), read to
// its end and closed. READ_WHOLE_SHORT when fewer bytes arrived than the
// file's size; bytes then holds those that did.
ReadWholeResult ReadWholeFile(const std::string& path, int policy, std::string& bytes);

} // namespace Pak
