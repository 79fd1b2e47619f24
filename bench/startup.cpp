// Start-up: the game started as a new process on its generated content
// ("samplecontent"), timed from the process's start to the first frame it
// draws once the loading thread's results have been taken over (the
// shaders, fonts, start-up pictures, logo and the group "Game" loaded, the
// title screen's needs met). The logo's play time and the fade to the title
// screen are fixed waits, not work, and are not counted.
//
// The peer is the floor a program of this kind cannot go under on the same
// machine: a bare process that starts SDL's subsystems as the game does,
// opens a window of the game's size with an OpenGL 3.3 core context and
// presents one cleared frame, while a thread, as the game's loading thread,
// opens the same archive and reads every file the start-up reads, decoding
// the PNG pictures with libpng and inflating the logo's textures with zlib.
//
// Both run in child processes made from this program ("--run-game",
// "--run-floor"), which report on a pipe and quit. A first start of the
// game, untimed, warms the caches and tells the floor the window's size.
// It needs a display; bench.sh gives it a virtual one when there is none.

#include "bench/comparison.h"

#include "appframework/drivers/windows/windowsfiledriver.h"
#include "appframework/drivers/windows/winmain.h"
#include "appframework/pakinterface.h"
#include "src/gameapp.h"

#include <SDL.h>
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
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kRunGame = "--run-game";
constexpr const char* kRunFloor = "--run-floor";

struct Content {
    // The folder holding "data.qzd", where the game runs.
    std::string folder;
    // The files the start-up reads, by their path in the archive.
    std::vector<std::string> files;
};

Content gContent;
std::string gSelf;

// What a child reports once it drew its frame: the size and the flags of
// its window.
struct Report {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t flags = 0;
};

// The game's window, as its first start reported it.
Report gGameWindow;

// The write end of the pipe a child reports on.
int gReportFd = -1;

void SendReport(SDL_Window* window)
{
    Report report;
    if (window) {
        SDL_GetWindowSize(window, &report.width, &report.height);
        report.flags = SDL_GetWindowFlags(window);
    }
    if (write(gReportFd, &report, sizeof report) != static_cast<ssize_t>(sizeof report))
        std::perror("startup: report");
}

// ---------------------------------------------------------------------------
// The game, in the child process

class StartupTimer : public AppLib::GameApp {
public:
    void Draw(IGraphicsDevice* device) override
    {
        GameApp::Draw(device);
        if (!mLoadingTakenOver || mReported)
            return;
        mReported = true;
        SendReport(SDL_GL_GetCurrentWindow());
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

// Starts this program as a child in the content folder, with the mode and
// the report pipe's descriptor (and the game window's size for the floor),
// and answers the seconds from the start of the process to its report;
// negative when it did not report.
double TimeOneStart(const char* mode, Report* reported = nullptr)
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
        const std::string width = std::to_string(gGameWindow.width);
        const std::string height = std::to_string(gGameWindow.height);
        const std::string flags = std::to_string(gGameWindow.flags);
        execl(gSelf.c_str(), gSelf.c_str(), mode, fd.c_str(), width.c_str(), height.c_str(), flags.c_str(),
            static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    Report report;
    const bool done = child > 0 && read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    const auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    if (!done)
        return -1;
    if (reported)
        *reported = report;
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

// The floor, in the child process: SDL's subsystems as the game starts
// them and a window of the game's size and kind with an OpenGL 3.3 core
// context presenting one cleared frame, while a thread, as the game's
// loading thread, reads and decodes the files; it reports once both are
// done.
int RunFloor(const Report& window)
{
    bool decoded = false;
    std::thread reader([&decoded] { decoded = ReadAndDecode(); });
    bool shown = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER) == 0;
    SDL_AudioSpec wanted {};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    const SDL_AudioDeviceID audio = shown ? SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0) : 0;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 kinds = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    SDL_Window* sdlWindow = shown ? SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        window.width, window.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (window.flags & kinds))
                                  : nullptr;
    SDL_GLContext context = sdlWindow ? SDL_GL_CreateContext(sdlWindow) : nullptr;
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned int);
    constexpr unsigned int kColorBufferBit = 0x4000;
    auto* clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    auto* clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    shown = context && clearColor && clear;
    if (shown) {
        clearColor(0, 0, 0, 1);
        clear(kColorBufferBit);
        SDL_GL_SwapWindow(sdlWindow);
    }
    reader.join();
    if (shown && decoded)
        SendReport(sdlWindow);
    if (context)
        SDL_GL_DeleteContext(context);
    if (sdlWindow)
        SDL_DestroyWindow(sdlWindow);
    if (audio != 0)
        SDL_CloseAudioDevice(audio);
    SDL_Quit();
    return shown && decoded ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Set-up

// Lists the files the start-up reads from the loose copy of the content.
void ListFiles(const std::string& loose)
{
    for (const auto& entry : fs::recursive_directory_iterator(loose)) {
        const std::string path = fs::relative(entry.path(), loose).generic_string();
        // Music is loaded only when a level plays it.
        if (entry.is_regular_file() && !EndsWith(path, ".ogg"))
            gContent.files.push_back(path);
    }
}

// Generates the archive, and the same files loose beside it to list them;
// false on failure.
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
    ListFiles(loose);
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

void TimeStarts(benchmark::State& state, const char* mode)
{
    for (auto _ : state) {
        const double seconds = TimeOneStart(mode);
        if (seconds < 0) {
            state.SkipWithError("the program did not report its frame");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char** argv)
{
    gSelf = fs::canonical("/proc/self/exe").string();
    if (argc == 6 && std::strcmp(argv[1], kRunGame) == 0)
        return RunGame(std::atoi(argv[2]));
    if (argc == 6 && std::strcmp(argv[1], kRunFloor) == 0) {
        gReportFd = std::atoi(argv[2]);
        Report window;
        window.width = std::atoi(argv[3]);
        window.height = std::atoi(argv[4]);
        window.flags = static_cast<uint32_t>(std::strtoul(argv[5], nullptr, 10));
        // Started in the archive's folder, beside the loose copy.
        gContent.folder = fs::current_path().string();
        ListFiles("../loose");
        return RunFloor(window);
    }
    if (!MakeContent()) {
        std::fprintf(stderr, "startup: could not generate the content\n");
        return 1;
    }
    if (TimeOneStart(kRunGame, &gGameWindow) < 0) {
        std::fprintf(stderr, "startup: the game did not reach its first frame after loading\n");
        RemoveContent();
        return 1;
    }
    for (const auto& [name, mode] : { std::make_pair("startup/ours", kRunGame), std::make_pair("startup/peer", kRunFloor) }) {
        benchmark::RegisterBenchmark(name, TimeStarts, mode)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5)
            ->Repetitions(5);
    }
    const int status = Bench::RunComparisons(argc, argv, [](const Bench::ComparisonReporter& reporter) {
        Bench::PrintComparison(reporter, "startup", "start-up to the first frame after loading (target 1.5)",
            "the floor: SDL, a GL 3.3 window presenting a cleared frame, the same files read and decoded");
    });
    RemoveContent();
    return status;
}
