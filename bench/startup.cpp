// Start-up: the game started as a new process on its generated content
// ("samplecontent"), timed from the process's start to the first frame it
// draws once the loading thread's results have been taken over (the
// shaders, fonts, start-up pictures, logo and the group "Game" loaded, the
// title screen's needs met). The logo's play time and the fade to the title
// screen are fixed waits, not work, and are not counted. The peer does the
// least this work can cost: it opens the same archive and reads every file
// the start-up reads, decoding the PNG pictures with libpng and inflating
// the logo's textures with zlib, in one loop.
//
// The game runs in a child process made from this program ("--run-game"),
// which reports the frame on a pipe and quits. It needs a display; bench.sh
// gives it a virtual one when there is none.

#include "bench/comparison.h"

#include "appframework/drivers/windows/windowsfiledriver.h"
#include "appframework/drivers/windows/winmain.h"
#include "appframework/pakinterface.h"
#include "src/gameapp.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kRunGame = "--run-game";

struct Content {
    // The folder holding "data.qzd", where the game runs.
    std::string folder;
    // The files the start-up reads, by their path in the archive.
    std::vector<std::string> files;
};

Content gContent;
std::string gSelf;

// ---------------------------------------------------------------------------
// The game, in the child process

// The write end of the pipe the child reports on.
int gReportFd = -1;

class StartupTimer : public AppLib::GameApp {
public:
    void Draw(IGraphicsDevice* device) override
    {
        GameApp::Draw(device);
        if (!mLoadingTakenOver || mReported)
            return;
        mReported = true;
        const char done = 'x';
        if (write(gReportFd, &done, 1) != 1)
            std::perror("startup: report");
        GetSystem().Quit();
    }

private:
    bool mReported = false;
};

int RunGame(int reportFd)
{
    gReportFd = reportFd;
    return RunApplication([]() -> AppLib::AppBase* { return new StartupTimer(); });
}

// Starts the game in the content folder and answers the seconds from the
// start of the process to its report; negative when it did not report.
double TimeOneStart()
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (chdir(gContent.folder.c_str()) != 0)
            _exit(127);
        const std::string fd = std::to_string(fds[1]);
        execl(gSelf.c_str(), gSelf.c_str(), kRunGame, fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char done = 0;
    const bool reported = child > 0 && read(fds[0], &done, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    if (!reported)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

// ---------------------------------------------------------------------------
// The peer

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Decodes a PNG file into 32-bit pixels.
bool DecodePng(const std::string& bytes, std::vector<uint32_t>& pixels)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return false;
    image.format = PNG_FORMAT_BGRA;
    pixels.resize(static_cast<size_t>(image.width) * image.height);
    const bool done = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return done;
}

uint32_t Read32(const std::string& bytes, size_t at)
{
    if (at + 4 > bytes.size())
        return 0;
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8
        | static_cast<uint8_t>(bytes[at + 2]) << 16
        | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

uint16_t Read16(const std::string& bytes, size_t at)
{
    if (at + 2 > bytes.size())
        return 0;
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// Inflates every texture of an ".m5k" file's "TEXS" chunk; the number of
// pixel bytes, or 0 when a texture does not inflate.
size_t InflateAnimTextures(const std::string& bytes)
{
    constexpr size_t kHeader = 36;
    constexpr uint16_t kOwnPixels = 0xFFFF;
    constexpr uint16_t kZlib = 5;
    constexpr size_t kCornerBytes = 32;
    size_t inflated = 0;
    for (size_t chunk = kHeader; chunk + 8 <= bytes.size();) {
        const size_t body = chunk + 8;
        const size_t end = body + Read32(bytes, chunk + 4);
        if (bytes.compare(chunk, 4, "TEXS") == 0) {
            size_t at = body + 4;
            for (uint32_t i = Read32(bytes, body); i > 0 && at < end; --i) {
                const uint16_t atlas = Read16(bytes, at + 2);
                const uint16_t format = Read16(bytes, at + 4);
                const size_t size = size_t { Read16(bytes, at + 8) } * Read16(bytes, at + 10) * 4;
                at += 12;
                if (atlas != kOwnPixels) {
                    at += kCornerBytes;
                    continue;
                }
                if (format != kZlib && format != 0)
                    continue;
                const uint32_t stored = Read32(bytes, at);
                at += 4;
                if (format == kZlib) {
                    std::vector<Bytef> pixels(size);
                    uLongf length = static_cast<uLongf>(size);
                    if (uncompress(
                            pixels.data(), &length, reinterpret_cast<const Bytef*>(bytes.data() + at), stored)
                        != Z_OK)
                        return 0;
                    inflated += length;
                }
                at += stored;
            }
        }
        chunk = end;
    }
    return inflated;
}

// The number of bytes zlib data inflates to, 0 when it does not inflate.
size_t InflatedSize(const char* data, size_t size)
{
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return 0;
    std::vector<Bytef> out(size_t { 1 } << 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(size);
    size_t total = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        result = inflate(&stream, Z_NO_FLUSH);
        total += out.size() - stream.avail_out;
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END ? total : 0;
}

// Inflates a compressed Flash movie ("CWS") and the pixels of its lossless
// bitmaps; the number of pixel bytes, or 0 when something does not inflate.
size_t InflateMovieBitmaps(const std::string& bytes)
{
    constexpr size_t kFileHeader = 8;
    constexpr uint16_t kLossless = 20;
    constexpr uint16_t kLossless2 = 36;
    // Id, format, width and height; a palette format adds its size.
    constexpr size_t kBitmapHeader = 7;
    constexpr uint8_t kPaletteFormat = 3;
    const uint32_t total = Read32(bytes, 4);
    if (bytes.size() <= kFileHeader || bytes.compare(0, 3, "CWS") != 0 || total <= kFileHeader)
        return 0;
    std::string movie(total - kFileHeader, '\0');
    uLongf length = static_cast<uLongf>(movie.size());
    if (uncompress(reinterpret_cast<Bytef*>(movie.data()), &length,
            reinterpret_cast<const Bytef*>(bytes.data() + kFileHeader), bytes.size() - kFileHeader)
        != Z_OK)
        return 0;
    movie.resize(length);
    if (movie.empty())
        return 0;
    // The frame rectangle (a 5-bit field width, then four fields), the
    // frame rate and the frame count come before the tags.
    const size_t rectangleBits = 5 + 4 * (static_cast<uint8_t>(movie[0]) >> 3);
    size_t at = (rectangleBits + 7) / 8 + 4;
    size_t inflated = 0;
    while (at + 2 <= movie.size()) {
        const uint16_t header = Read16(movie, at);
        const uint16_t code = header >> 6;
        size_t tagLength = header & 0x3F;
        at += 2;
        if (tagLength == 0x3F) {
            tagLength = Read32(movie, at);
            at += 4;
        }
        if (code == 0 || at + tagLength > movie.size())
            break;
        if ((code == kLossless || code == kLossless2) && tagLength > kBitmapHeader) {
            const size_t skip
                = kBitmapHeader + (static_cast<uint8_t>(movie[at + 2]) == kPaletteFormat ? 1 : 0);
            const size_t size = InflatedSize(movie.data() + at + skip, tagLength - skip);
            if (size == 0)
                return 0;
            inflated += size;
        }
        at += tagLength;
    }
    return inflated;
}

// One pass of the peer's work; false when a file does not read or decode.
bool ReadAndDecode()
{
    WindowsFileDriver driver([] { return std::string(); });
    Pak::CreatePakInterface(&driver);
    bool ok = Pak::GetPakInterface()->AddArchive(gContent.folder + "/data.qzd", false);
    std::string bytes;
    std::vector<uint32_t> pixels;
    for (const std::string& file : gContent.files) {
        if (!ok)
            break;
        ok = Pak::ReadWholeFile(file, Pak::SOURCE_ARCHIVE_ONLY, bytes) == Pak::READ_WHOLE_OK;
        if (ok && EndsWith(file, ".png"))
            ok = DecodePng(bytes, pixels);
        else if (ok && EndsWith(file, ".m5k"))
            ok = InflateAnimTextures(bytes) > 0;
        else if (ok && EndsWith(file, ".swf"))
            ok = InflateMovieBitmaps(bytes) > 0;
        benchmark::DoNotOptimize(pixels.data());
    }
    Pak::DestroyPakInterface();
    return ok;
}

// ---------------------------------------------------------------------------
// Set-up

// Generates the archive, and the same files loose to list them; false on
// failure.
bool MakeContent()
{
    const fs::path root = fs::temp_directory_path() / ("krelstorm_startup_" + std::to_string(getpid()));
    const fs::path generator = fs::path(gSelf).parent_path() / "samplecontent";
    gContent.folder = (root / "game").string();
    const std::string loose = (root / "loose").string();
    const std::string quiet = " > /dev/null";
    if (std::system(("'" + generator.string() + "' '" + gContent.folder + "'" + quiet).c_str()) != 0
        || std::system(("'" + generator.string() + "' --loose '" + loose + "'" + quiet).c_str()) != 0)
        return false;
    for (const auto& entry : fs::recursive_directory_iterator(loose)) {
        const std::string path = fs::relative(entry.path(), loose).generic_string();
        // Music is loaded only when a level plays it.
        if (entry.is_regular_file() && !EndsWith(path, ".ogg"))
            gContent.files.push_back(path);
    }
    // The game keeps its settings and saves beside the content.
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return !gContent.files.empty();
}

void RemoveContent()
{
    std::error_code error;
    fs::remove_all(fs::path(gContent.folder).parent_path(), error);
}

void Startup(benchmark::State& state)
{
    for (auto _ : state) {
        const double seconds = TimeOneStart();
        if (seconds < 0) {
            state.SkipWithError("the game did not reach its first frame after loading");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void ReadAndDecodeSameFiles(benchmark::State& state)
{
    for (auto _ : state) {
        if (!ReadAndDecode()) {
            state.SkipWithError("a file did not read or decode");
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    gSelf = fs::canonical("/proc/self/exe").string();
    if (argc == 3 && std::strcmp(argv[1], kRunGame) == 0)
        return RunGame(std::atoi(argv[2]));
    if (!MakeContent()) {
        std::fprintf(stderr, "startup: could not generate the content\n");
        return 1;
    }
    benchmark::RegisterBenchmark("startup/ours", Startup)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("startup/peer", ReadAndDecodeSameFiles)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(5);
    const int status = Bench::RunComparisons(argc, argv, [](const Bench::ComparisonReporter& reporter) {
        Bench::PrintComparison(reporter, "startup", "start-up to the first frame after loading",
            "reading and decoding the same files");
    });
    RemoveContent();
    return status;
}
