#include "support/run_program.h"

#include "support/temp_dir.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef KRELSTORM_BIN_DIR
#error "KRELSTORM_BIN_DIR must name the build's bin folder"
#endif

namespace {

// No program a test runs needs longer than this, even sanitized on a busy
// two-core machine (the longest game-driving runs took five minutes there);
// one that does is stuck.
constexpr std::chrono::minutes kRunLimit(12);
constexpr std::chrono::milliseconds kPollInterval(10);

} // namespace

ProgramRun::ProgramRun(const std::string& name, const std::vector<std::string>& arguments,
    const std::string& workingFolder, Display display, const ProgramEnvironment& environment)
{
    // The output goes to a file outside the working folder, so that the
    // child never waits on a full pipe and the folder holds only its own.
    std::string outputPath = (std::filesystem::temp_directory_path() / "krelstorm-output-XXXXXX").string();
    const int output = mkstemp(outputPath.data());
    if (output < 0)
        return;
    mOutputPath = outputPath;

    const std::string program = std::string(KRELSTORM_BIN_DIR) + "/" + name;
    const pid_t child = fork();
    if (child == 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        close(output);
        if (chdir(workingFolder.c_str()) != 0)
            _exit(126);
        // What the program keeps in its data folder stays in the test's
        // folder, apart from the user's own and from other tests' runs.
        setenv("XDG_DATA_HOME", (workingFolder + "/data").c_str(), 1);
        if (display == Display::Hidden) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        } else {
            // A program drawing through the GL driver runs the driver's
            // worker threads, which the leak checker's tracer sometimes
            // fails to suspend on a loaded machine (it dies with signal 11
            // and the program exits 1). Leaks are checked in-process by
            // the unit tests instead.
            const char* sanitizer = std::getenv("ASAN_OPTIONS");
            setenv("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0").c_str(), 1);
        }
        for (const auto& [variable, value] : environment)
            setenv(variable.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(output);
    mPid = child;
}

ProgramRun::~ProgramRun()
{
    Kill();
    if (!mOutputPath.empty())
        unlink(mOutputPath.c_str());
}

bool ProgramRun::WaitForExit(std::chrono::milliseconds limit)
{
    if (mPid <= 0 || mEnded)
        return mEnded;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(mPid, &status, WNOHANG);
        if (ended == mPid || ended < 0) {
            mEnded = true;
            mExitStatus = ended == mPid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

void ProgramRun::Signal(int signal)
{
    if (mPid > 0 && !mEnded)
        kill(mPid, signal);
}

void ProgramRun::Kill()
{
    if (mPid <= 0 || mEnded)
        return;
    kill(mPid, SIGKILL);
    int status = 0;
    waitpid(mPid, &status, 0);
    mEnded = true;
    mExitStatus = -1;
}

std::vector<pid_t> ProgramRun::Children() const
{
    std::vector<pid_t> children;
    if (mPid <= 0 || mEnded)
        return children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // "pid (command) state ppid ...": the command may hold blanks and
        // brackets, so the fields are read after its last ")".
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        const size_t commandEnd = stat.rfind(')');
        if (commandEnd == std::string::npos)
            continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(stat.c_str() + commandEnd + 1, " %c %d", &state, &parent) == 2 && parent == mPid
            && state != 'Z')
            children.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return children;
}

ProgramResult ProgramRun::Result() const
{
    ProgramResult result;
    result.exitStatus = mEnded ? mExitStatus : -1;
    if (!mOutputPath.empty())
        result.output = ReadFileBytes(mOutputPath);
    return result;
}

ProgramResult RunBuiltProgram(const std::string& name, const std::vector<std::string>& arguments,
    const std::string& workingFolder, Display display, const ProgramEnvironment& environment)
{
    ProgramRun run(name, arguments, workingFolder, display, environment);
    if (!run.Started())
        return ProgramResult();
    const bool ended = run.WaitForExit(kRunLimit);
    run.Kill();
    ProgramResult result = run.Result();
    if (!ended)
        result.output += "\n[" + name + " was still running after " + std::to_string(kRunLimit.count())
            + " minutes and was killed]\n";
    return result;
}
