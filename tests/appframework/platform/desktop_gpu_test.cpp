#include "appframework/platform/desktop.h"
#include "appframework/platform/window.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace TEST_FILE_SCOPE {

// The output of a shell command.
std::string CommandOutput(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return output;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), pipe.get())) > 0)
        output.append(buffer, read);
    return output;
}

// The size the X server gives the window of that title: what is really on
// the screen, whatever the program was told.
bool ServerWindowSize(const std::string& title, int& width, int& height)
{
    const std::string tree = CommandOutput("xwininfo -root -tree");
    const size_t line = tree.find("\"" + title + "\"");
    if (line == std::string::npos)
        return false;
    const size_t end = tree.find('\n', line);
    const std::string text = tree.substr(line, end - line);
    // "0x400002 "title": ()  640x360+0+0  +64+64"
    const size_t size = text.find(")  ");
    return size != std::string::npos && std::sscanf(text.c_str() + size + 3, "%dx%d", &width, &height) == 2;
}

// Lets the window system catch up with the requests made.
void HandleEventsFor(std::chrono::milliseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    Platform::WindowMessage message;
    while (std::chrono::steady_clock::now() < end) {
        while (Platform::SystemEvents().PollMessage(message)) { }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A window manager on the display of that name for as long as it lives.
class WindowManager {
public:
    explicit WindowManager(const std::string& display)
    {
        if (CommandOutput("command -v openbox").empty())
            return;
        // Seen once on a loaded machine: openbox could not open the display
        // the server had just announced, and gave up. One that has ended
        // before announcing itself is started again, a few times at most.
        const auto end = std::chrono::steady_clock::now() + kStartLimit;
        int starts = 0;
        while (!Running(display) && std::chrono::steady_clock::now() < end) {
            if (!Alive()) {
                if (starts++ == kStarts)
                    return;
                Start(display);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~WindowManager()
    {
        if (mPid <= 0)
            return;
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // A window manager of the common standard has announced itself there.
    static bool Running(const std::string& display)
    {
        return CommandOutput("xprop -display " + display + " -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
                   .find("window id")
            != std::string::npos;
    }

private:
    static constexpr std::chrono::seconds kStartLimit { 20 };
    static constexpr int kStarts = 3;

    void Start(const std::string& display)
    {
        mPid = fork();
        if (mPid == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // The window manager started last still runs; one that ended is
    // collected.
    bool Alive()
    {
        if (mPid <= 0)
            return false;
        if (waitpid(mPid, nullptr, WNOHANG) == 0)
            return true;
        mPid = -1;
        return false;
    }

    pid_t mPid = -1;
};

// Set in the copy of this program that makes the checks on a display of
// the test's own.
constexpr const char* kOwnDisplayVariable = "KRELSTORM_MODE_SWITCH_DISPLAY";

// Full screen covers the screen and a window comes back at its own size,
// and the drawable size the window reports is the one on the screen.
void CheckModeSwitch(const std::string& title)
{
    Platform::Desktop& desktop = Platform::SystemDesktop();
    const Platform::IntRect screen = desktop.PrimaryScreen();
    Platform::WindowSpec windowed;
    windowed.title = title;
    windowed.client = { 64, 64, 640, 360 };
    Platform::WindowSpec fullScreen = windowed;
    fullScreen.fullScreen = true;
    fullScreen.client = screen;
    const Platform::WindowHandle handle = desktop.CreateMainWindow(windowed);
    ASSERT_NE(handle, nullptr);
    desktop.ShowAndFocus(handle);
    HandleEventsFor(std::chrono::milliseconds(300));

    struct Step {
        const Platform::WindowSpec& spec;
        int width;
        int height;
    };
    for (const Step& step : { Step { fullScreen, screen.width, screen.height }, Step { windowed, 640, 360 },
             Step { fullScreen, screen.width, screen.height } }) {
        desktop.SetWindowMode(handle, step.spec);
        HandleEventsFor(std::chrono::milliseconds(500));
        const char* mode = step.spec.fullScreen ? "full screen" : "windowed";
        int width = 0;
        int height = 0;
        ASSERT_TRUE(ServerWindowSize(windowed.title, width, height)) << mode;
        EXPECT_EQ(width, step.width) << mode;
        EXPECT_EQ(height, step.height) << mode;
        int drawableWidth = 0;
        int drawableHeight = 0;
        desktop.GetWindow(handle)->GetDrawableSize(drawableWidth, drawableHeight);
        EXPECT_EQ(drawableWidth, width) << mode;
        EXPECT_EQ(drawableHeight, height) << mode;
    }
    desktop.DestroyWindow(handle);
}

class ModeSwitch : public ::testing::TestWithParam<bool> { };

// With or without a window manager to carry out the requests. The checks
// run in a copy of this program on a virtual X server of the test's own,
// so that the window manager never takes on the windows of the tests that
// share the suite's display.
TEST_P(ModeSwitch, TheWindowOnTheScreenHasTheSizeReported)
{
    const char* ownDisplay = std::getenv(kOwnDisplayVariable);
    if (ownDisplay) {
        ASSERT_EQ(WindowManager::Running(ownDisplay), GetParam());
        CheckModeSwitch(GetParam() ? "mode switch, managed" : "mode switch, unmanaged");
        return;
    }
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no virtual X server";
    std::unique_ptr<WindowManager> manager;
    if (GetParam()) {
        manager = std::make_unique<WindowManager>(display.Name());
        ASSERT_TRUE(WindowManager::Running(display.Name()))
            << "no window manager (scripts/setup.sh installs openbox)";
    }
    ProgramEnvironment environment = OnDisplay(display);
    environment.push_back({ kOwnDisplayVariable, display.Name() });
    // The copy runs this one test, whatever share of the suite this run has.
    environment.push_back({ "GTEST_TOTAL_SHARDS", "1" });
    environment.push_back({ "GTEST_SHARD_INDEX", "0" });
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    TempDir folder;
    const ProgramResult result = RunBuiltProgram("appframework_gpu_tests", { "--gtest_filter=" + name },
        folder.Path().string(), Display::Kept, environment);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_NE(result.output.find("[  PASSED  ] 1 test."), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, ModeSwitch, ::testing::Values(false, true), [](const ::testing::TestParamInfo<bool>& testCase) {
        return std::string(testCase.param ? "WithAWindowManager" : "WithoutAWindowManager");
    });

} // namespace
