// Archive reads: every file of a 200 MB archive of 10,000 files (1 byte to
// 40 kB, in 100 folders) opened, read whole and closed through PakInterface,
// from a plain and from a scrambled archive. The peer reads the same byte
// ranges of the same archive file with plain lseek and read. The archive
// file stays in the page cache (it is read once before timing starts), so
// both measure the read path, not the disk.

#include "bench/comparison.h"

#include "appframework/drivers/windows/windowsfiledriver.h"
#include "appframework/pakarchive.h"
#include "appframework/pakformat.h"
#include "appframework/pakinterface.h"
#include "appframework/pakwriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr uint32_t kLargestFile = 40000;

struct ArchiveFile {
    std::string path; // within the archive
    uint32_t offset = 0; // of its data in the archive file
    uint32_t size = 0;
};

struct Archive {
    std::string path;
    std::vector<ArchiveFile> files;
};

// The temporary folder with the two archives.
struct Corpus {
    std::string folder;
    Archive plain;
    Archive scrambled;
};

Corpus gCorpus;

// Writes the source files: sizes spread evenly from 1 byte to kLargestFile,
// contents pseudo-random.
void WriteSourceFiles(const std::string& source)
{
    uint32_t seed = 99;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    std::vector<char> bytes(kLargestFile);
    for (int folder = 0; folder < kFolders; ++folder) {
        const std::string folderPath = source + "/d" + std::to_string(folder);
        std::filesystem::create_directories(folderPath);
        for (int file = 0; file < kFilesPerFolder; ++file) {
            const uint32_t size = 1 + next() % kLargestFile;
            for (uint32_t i = 0; i < size; ++i)
                bytes[i] = static_cast<char>(next() >> 24);
            std::ofstream out(folderPath + "/f" + std::to_string(file) + ".bin", std::ios::binary);
            out.write(bytes.data(), size);
        }
    }
}

// Every file of the archive with where its data lies.
bool ListFiles(Archive& archive)
{
    Pak::PakArchive reader;
    if (!reader.OpenArchive(archive.path, false))
        return false;
    for (int folder = 0; folder < kFolders; ++folder) {
        for (int file = 0; file < kFilesPerFolder; ++file) {
            ArchiveFile entry;
            entry.path = "d" + std::to_string(folder) + "/f" + std::to_string(file) + ".bin";
            const Pak::PakEntry* found = reader.FindArchiveEntry(entry.path);
            if (!found)
                return false;
            entry.offset = found->mDataOffset;
            entry.size = found->mDataSize;
            archive.files.push_back(entry);
        }
    }
    return true;
}

bool MakeCorpus()
{
    char folder[] = "/tmp/krelstorm-archive-bench-XXXXXX";
    if (!mkdtemp(folder))
        return false;
    gCorpus.folder = folder;
    const std::string source = gCorpus.folder + "/source";
    WriteSourceFiles(source);
    Pak::PakSourceFolder root;
    std::vector<Pak::PakSkippedEntry> skipped;
    std::string error;
    gCorpus.plain.path = gCorpus.folder + "/plain.qzd";
    gCorpus.scrambled.path = gCorpus.folder + "/scrambled.qzd";
    const bool written = Pak::ScanPakSourceFolder(source, root, skipped, error)
        && Pak::WritePakArchive(root, gCorpus.plain.path, Pak::ARCHIVE_MODE_PLAIN, error)
        && Pak::WritePakArchive(root, gCorpus.scrambled.path, Pak::ARCHIVE_MODE_SCRAMBLED, error);
    std::filesystem::remove_all(source);
    if (!written) {
        std::fprintf(stderr, "cannot write the archives: %s\n", error.c_str());
        return false;
    }
    return ListFiles(gCorpus.plain) && ListFiles(gCorpus.scrambled);
}

int64_t TotalBytes(const Archive& archive)
{
    int64_t total = 0;
    for (const ArchiveFile& file : archive.files)
        total += file.size;
    return total;
}

// The two ways of reading the archive's files, into the same buffer.
class Readers {
public:
    explicit Readers(const Archive& archive)
        : mArchive(archive)
        , mLayer(mDriver)
        , mDescriptor(open(archive.path.c_str(), O_RDONLY))
        , mBuffer(kLargestFile)
    {
    }
    ~Readers()
    {
        if (mDescriptor >= 0)
            close(mDescriptor);
    }
    Readers(const Readers&) = delete;
    Readers& operator=(const Readers&) = delete;

    bool Open() { return mDescriptor >= 0 && mLayer.AddArchive(mArchive.path, false); }

    // Opens, reads whole and closes every file of the folder through the
    // archive layer.
    void ReadFolderOurs(int folder)
    {
        uint32_t check = 0;
        for (const ArchiveFile& file : FolderFiles(folder)) {
            Pak::PFileHandle* handle = mLayer.FOpen(file.path, "rb", Pak::SOURCE_ARCHIVE_ONLY);
            const int32_t got = mLayer.FRead(mBuffer.data(), 1, static_cast<int32_t>(file.size), handle);
            mLayer.FClose(handle);
            check += mBuffer[static_cast<size_t>(got - 1)];
        }
        benchmark::DoNotOptimize(check);
    }

    // Reads the same byte ranges with lseek and read.
    void ReadFolderPeer(int folder)
    {
        uint32_t check = 0;
        for (const ArchiveFile& file : FolderFiles(folder)) {
            lseek(mDescriptor, file.offset, SEEK_SET);
            const ssize_t got = read(mDescriptor, mBuffer.data(), file.size);
            check += mBuffer[static_cast<size_t>(got - 1)];
        }
        benchmark::DoNotOptimize(check);
    }

private:
    // The files of a folder, which lie side by side in the list.
    struct Files {
        const ArchiveFile* first;
        const ArchiveFile* last;
        const ArchiveFile* begin() const { return first; }
        const ArchiveFile* end() const { return last; }
    };

    Files FolderFiles(int folder) const
    {
        const ArchiveFile* first = mArchive.files.data() + static_cast<ptrdiff_t>(folder) * kFilesPerFolder;
        return { first, first + kFilesPerFolder };
    }

    const Archive& mArchive;
    WindowsFileDriver mDriver { [] { return std::string(); } };
    Pak::PakInterface mLayer;
    int mDescriptor;
    std::vector<uint8_t> mBuffer;
};

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration reads every file both ways, a folder at a time in turns
// (a folder is about 2 MB, read in about a millisecond): the machine's
// speed drifts by tens of per cent within a second on a shared host, and
// sides timed this close together meet the same drift. At each turn the two
// read folders half the archive apart, so that neither finds bytes the
// other has just brought into the processor's caches, and which goes first
// alternates.
void ReadInTurns(benchmark::State& state, const Archive* archive)
{
    Readers readers(*archive);
    if (!readers.Open()) {
        state.SkipWithError("the archive did not open");
        return;
    }
    double peerSeconds = 0;
    for (auto _ : state) {
        double ours = 0;
        for (int turn = 0; turn < kFolders; ++turn) {
            const auto readOurs = [&] { ours += SecondsOf([&] { readers.ReadFolderOurs(turn); }); };
            const auto readPeer = [&] {
                peerSeconds += SecondsOf([&] { readers.ReadFolderPeer((turn + kFolders / 2) % kFolders); });
            };
            if (turn % 2 == 0) {
                readOurs();
                readPeer();
            } else {
                readPeer();
                readOurs();
            }
        }
        state.SetIterationTime(ours);
    }
    state.counters[Bench::kPeerSeconds] = benchmark::Counter(peerSeconds, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * TotalBytes(*archive));
}

// Reads the whole archive file once, so that it is in the page cache.
void WarmUp(const Archive& archive)
{
    std::ifstream in(archive.path, std::ios::binary);
    std::vector<char> chunk(1 << 20);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) { }
}

} // namespace

int main(int argc, char** argv)
{
    if (!MakeCorpus())
        return 1;
    WarmUp(gCorpus.plain);
    WarmUp(gCorpus.scrambled);
    Bench::RegisterPairedComparison("archive_plain", ReadInTurns, &gCorpus.plain);
    Bench::RegisterPairedComparison("archive_scrambled", ReadInTurns, &gCorpus.scrambled);
    const int status = Bench::RunComparisons(argc, argv, [](const Bench::ComparisonReporter& reporter) {
        Bench::PrintThroughputComparison(
            reporter, "archive_plain", "Archive reads, plain, 10000 files, 200 MB", "lseek + read");
        Bench::PrintThroughputComparison(
            reporter, "archive_scrambled", "Archive reads, scrambled, 10000 files, 200 MB", "lseek + read");
    });
    std::filesystem::remove_all(gCorpus.folder);
    return status;
}
