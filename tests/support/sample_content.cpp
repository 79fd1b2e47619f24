/*
 * Builds the sample game content once per build of its generators and shares it among tests
 * through a cache folder beside the build's bin folder. GeneratorStamp names the current build of
 * the generators, and SharedSampleContent uses that stamp to reuse or remake the content under a
 * file lock. RunOnSampleContent copies the shared data.qzd into a test's folder and runs a probe
 * of game_probes there, on a virtual display.
 */
#include "support/sample_content.h"

#include "support/virtual_display.h"

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef KRELSTORM_BIN_DIR
#error "KRELSTORM_BIN_DIR must name the build's bin folder"
#endif

namespace {

namespace fs = std::filesystem;

// The programs that make the content: a new build of either makes new
// content.
constexpr const char* kGenerators[] = { "samplecontent", "samplecontent_vorbis" };

// Names this build of the generators: their sizes and modification times.
std::string GeneratorStamp()
{
    std::string stamp;
    for (const char* generator : kGenerators) {
        struct stat status = {};
        // A generator that is missing gives the empty stamp, which SharedSampleContent reports as
        // not built.
        if (stat((std::string(KRELSTORM_BIN_DIR) + "/" + generator).c_str(), &status) != 0)
            return "";
        // For example, size 5000 modified at second 100, nanosecond 7 adds "5000-100.7-"; the
        // nanoseconds tell apart two rebuilds within the same second.
        stamp += std::to_string(status.st_size) + "-" + std::to_string(status.st_mtim.tv_sec) + "."
            + std::to_string(status.st_mtim.tv_nsec) + "-";
    }
    return stamp;
}

// Holds an exclusive lock on a file while it lives: tests running side by
// side wait for the one generating the content.
class FileLock {
public:
    explicit FileLock(const std::string& path)
        : mDescriptor(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (mDescriptor >= 0)
            flock(mDescriptor, LOCK_EX);
    }
    ~FileLock()
    {
        // Closing the descriptor releases the flock, so the lock ends with the object.
        if (mDescriptor >= 0)
            close(mDescriptor);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int mDescriptor;
};

} // namespace

ProgramResult GenerateSampleContent(const std::string& folder, bool loose)
{
    std::vector<std::string> arguments;
    if (loose)
        arguments.push_back("--loose");
    arguments.push_back(folder);
    // The folder argument is where the content is made; the temporary folder serves only as the
    // working folder.
    return RunBuiltProgram("samplecontent", arguments, fs::temp_directory_path().string());
}

SharedContent SharedSampleContent(bool loose)
{
    const std::string stamp = GeneratorStamp();
    if (stamp.empty())
        return { "", { -1, "the content generator is not built" } };
    const fs::path cache = fs::path(KRELSTORM_BIN_DIR).parent_path() / "sample-content";
    std::error_code error;
    fs::create_directories(cache, error);
    // Held until return, so checking, clearing, generating and renaming run in one process at a
    // time.
    FileLock lock((cache / "lock").string());

    // Both forms of one build sit side by side, as each folder name starts with the same stamp.
    const fs::path kept = cache / (stamp + (loose ? "loose" : "archive"));
    if (fs::exists(kept))
        return { kept.string(), { 0, "" } };
    // Content of earlier builds of the generator goes.
    for (const fs::directory_entry& entry : fs::directory_iterator(cache, error)) {
        // Keeps only folders whose name starts with the current stamp.
        if (entry.is_directory() && entry.path().filename().string().rfind(stamp, 0) != 0)
            fs::remove_all(entry.path(), error);
    }
    // Made under a per-process name and renamed only on success, so a kept folder always holds
    // finished content.
    const fs::path made = cache / ("making-" + std::to_string(getpid()));
    fs::remove_all(made, error);
    const ProgramResult generated = GenerateSampleContent(made.string(), loose);
    if (generated.exitStatus != 0) {
        fs::remove_all(made, error);
        return { "", generated };
    }
    fs::rename(made, kept, error);
    if (error)
        return { "", { -1, "the generated content could not be kept: " + error.message() } };
    return { kept.string(), generated };
}

ProgramResult RunOnSampleContent(
    const std::string& probe, const std::vector<std::string>& arguments, const std::string& folder)
{
    const SharedContent content = SharedSampleContent();
    if (content.folder.empty())
        return { -1, "the content was not generated: " + content.generated.output };
    std::error_code error;
    fs::create_directories(folder, error);
    fs::copy_file(fs::path(content.folder) / "data.qzd", fs::path(folder) / "data.qzd",
        fs::copy_options::overwrite_existing, error);
    if (error)
        return { -1, "the content could not be copied: " + error.message() };
    VirtualDisplay display;
    if (display.Name().empty())
        return { -1, "no virtual X server" };
    std::vector<std::string> probeArguments = { probe };
    probeArguments.insert(probeArguments.end(), arguments.begin(), arguments.end());
    // Display::Hidden unsets DISPLAY first and the given variables are set afterwards, so those
    // from OnDisplay take effect; the display must outlive the run.
    return RunBuiltProgram("game_probes", probeArguments, folder, Display::Hidden, OnDisplay(display));
}
