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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

void ReadOurs(benchmark::State& state, const Archive* archive)
{
    WindowsFileDriver driver([] { return std::string(); });
    Pak::PakInterface layer(driver);
    if (!layer.AddArchive(archive->path, false)) {
        state.SkipWithError("the archive did not open");
        return;
    }
    std::vector<uint8_t> buffer(kLargestFile);
    for (auto _ : state) {
        uint32_t check = 0;
        for (const ArchiveFile& file : archive->files) {
            Pak::PFileHandle* handle = layer.FOpen(file.path, "rb", Pak::SOURCE_ARCHIVE_ONLY);
            const int32_t got = layer.FRead(buffer.data(), 1, static_cast<int32_t>(file.size), handle);
            layer.FClose(handle);
            check += buffer[static_cast<size_t>(got - 1)];
        }
        benchmark::DoNotOptimize(check);
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(*archive));
}

void ReadPeer(benchmark::State& state, const Archive* archive)
{
    const int descriptor = open(archive->path.c_str(), O_RDONLY);
    if (descriptor < 0) {
        state.SkipWithError("the archive did not open");
        return;
    }
    std::vector<uint8_t> buffer(kLargestFile);
    for (auto _ : state) {
        uint32_t check = 0;
        for (const ArchiveFile& file : archive->files) {
            lseek(descriptor, file.offset, SEEK_SET);
            const ssize_t got = read(descriptor, buffer.data(), file.size);
            check += buffer[static_cast<size_t>(got - 1)];
        }
        benchmark::DoNotOptimize(check);
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(*archive));
    close(descriptor);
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
    Bench::RegisterComparison("archive_plain", ReadOurs, ReadPeer, &gCorpus.plain);
    Bench::RegisterComparison("archive_scrambled", ReadOurs, ReadPeer, &gCorpus.scrambled);
    const int status = Bench::RunComparisons(argc, argv, [](const Bench::ComparisonReporter& reporter) {
        Bench::PrintThroughputComparison(
            reporter, "archive_plain", "Archive reads, plain, 10000 files, 200 MB", "lseek + read");
        Bench::PrintThroughputComparison(
            reporter, "archive_scrambled", "Archive reads, scrambled, 10000 files, 200 MB", "lseek + read");
    });
    std::filesystem::remove_all(gCorpus.folder);
    return status;
}
