/*
 * Tests the fixed-step loop of WinSystemManager over fake clock, event, desktop, pad and device
 * services. Each RunPass adds the clock's elapsed milliseconds to an accumulator, runs the update
 * steps that are due, and draws one frame after the first of them. RecordingListener writes every
 * Update, Draw and Shutdown to a shared log, so tests can check the order of broadcasts, quitting,
 * lost-device handling and frame counting. Fixtures call ResetFrameTimer after setup, so a pass
 * measures only the time a test adds to the fake clock. FramePacingTest replaces the fake device
 * with the real GraphicsDevice over a fake GPU to check how frames are paced against updates.
 */
#include "appframework/drivers/windows/winsystem.h"
#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/graphicsdevice.h"
#include "support/fake_gpu.h"
#include "support/fake_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace TEST_FILE_SCOPE {

// Records the order of the calls it receives in a shared log.
class RecordingListener final : public SystemManager::Listener {
public:
    // The log is held by reference and must outlive the listener; the fixtures declare the log
    // before the listener for this reason.
    RecordingListener(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}

    // Counts and logs before running the hook, so this call's entry comes before anything the hook
    // adds, such as a new listener's calls or a shutdown.
    void Update() override
    {
        ++updates;
        mLog.push_back(mName + ".Update");
        if (onUpdate)
            onUpdate();
    }
    // Draw has no hook, and the device argument goes unused.
    void Draw(IGraphicsDevice*) override
    {
        ++draws;
        mLog.push_back(mName + ".Draw");
    }
    void Shutdown() override
    {
        ++shutdowns;
        mLog.push_back(mName + ".Shutdown");
        if (onShutdown)
            onShutdown();
    }

    int updates = 0;
    int draws = 0;
    int shutdowns = 0;
    // Optional hooks run at the end of Update and Shutdown; tests use them to change the system in
    // the middle of a broadcast.
    std::function<void()> onUpdate;
    std::function<void()> onShutdown;

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

class WinSystemTest : public ::testing::Test {
protected:
    // Members are built in declaration order: the device before the system that receives it
    // through FakeServices, and the log before the listener that keeps a reference to it.
    // ResetFrameTimer marks the fake clock's current time as the start, so a later PassAfter(ms)
    // sees exactly ms elapsed.
    WinSystemTest() : device(new FakeDevice), system(FakeServices(clock, events, desktop, pads, device)), listener("a", log)
    {
        system.AddListener(&listener);
        system.ResetFrameTimer();
    }

    // Lets ms pass, then runs one pass of the loop.
    void PassAfter(uint32_t ms)
    {
        clock.now += ms;
        system.RunPass();
    }

    FakeClock clock;
    FakeEvents events;
    FakeDesktop desktop;
    FakePads pads;
    FakeDevice* device;
    WinSystemManager system;
    std::vector<std::string> log;
    RecordingListener listener;
};

// One row of loop arithmetic. The default interval is 10 ms, or 100 updates per second. At 60 per
// second the interval is 16 ms, the whole-millisecond part of 1000 / 60, as the 35 ms row shows: 2
// steps take 32 ms and 3 ms remain.
struct LoopCase {
    const char* name;
    int updatesPerSecond; // 0 keeps the default interval
    uint32_t carriedMs;   // accumulated by an earlier pass too short for a step
    uint32_t elapsedMs;
    int expectedUpdates;
    int expectedDraws;
    // Milliseconds left for the next pass after the due steps have been taken.
    uint32_t expectedAccumulator;
};

// Prints only the case name in gtest failure messages.
std::ostream& operator<<(std::ostream& out, const LoopCase& c)
{
    return out << c.name;
}

// Uses the case name as the test name's suffix; gtest accepts only letters, digits and underscores
// there, so every name keeps that form.
std::string LoopCaseName(const ::testing::TestParamInfo<LoopCase>& param)
{
    return param.param.name;
}

class LoopArithmeticTest : public WinSystemTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopArithmeticTest, RunsDueStepsAndOneFrame)
{
    const LoopCase& c = GetParam();
    // A rate of 0 keeps the default instead of calling SetUpdatesPerSecond, which would give a 1
    // ms interval, as OutOfRangeRatesStillStepAtLeastOneMillisecond shows.
    if (c.updatesPerSecond > 0)
        system.SetUpdatesPerSecond(c.updatesPerSecond);
    if (c.carriedMs > 0) {
        // The carrying pass must run no update itself, so its time stays in the accumulator and
        // adds to the next pass.
        PassAfter(c.carriedMs);
        ASSERT_EQ(listener.updates, 0);
        ASSERT_EQ(system.GetUpdateAccumulator(), c.carriedMs);
    }
    PassAfter(c.elapsedMs);
    EXPECT_EQ(listener.updates, c.expectedUpdates);
    EXPECT_EQ(listener.draws, c.expectedDraws);
    // Each drawn frame is presented once, so listener draws and device presents must agree.
    EXPECT_EQ(device->presents, c.expectedDraws);
    EXPECT_EQ(system.GetUpdateAccumulator(), c.expectedAccumulator);
}

// Traces at 10 ms: 35 ms gives 3 steps with 5 left. 2000 ms is cut to 5 steps and keeps a
// remainder of 0. 7 carried plus 80 is 87, so 8 steps are due, only 5 run, and 7 is kept. 9 ms
// runs nothing and draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoopArithmeticTest,
    ::testing::Values(LoopCase{"ThirtyFiveMs", 0, 0, 35, 3, 1, 5},
                      LoopCase{"TwoSecondStallIsCapped", 0, 0, 2000, 5, 1, 0},
                      LoopCase{"BacklogBeyondFiveIsDropped", 0, 7, 80, 5, 1, 7},
                      LoopCase{"LessThanOneStep", 0, 0, 9, 0, 0, 9},
                      LoopCase{"ExactlyOneStep", 0, 0, 10, 1, 1, 0},
                      LoopCase{"SixtyPerSecondSteps16Ms", 60, 0, 35, 2, 1, 3},
                      LoopCase{"SixtyPerSecondBelowOneStep", 60, 0, 15, 0, 0, 15}),
    LoopCaseName);

TEST_F(WinSystemTest, FrameFollowsFirstUpdateOfThePass)
{
    // 30 ms makes three steps due; the single frame is drawn right after the first of them, not
    // after the last.
    PassAfter(30);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.Draw", "a.Update", "a.Update"}));
}

TEST_F(WinSystemTest, ClockWrapAroundIsHarmless)
{
    // Starting 16 ms below the 32-bit limit, adding 0x20 wraps the clock to 0x10. Unsigned
    // subtraction still gives 32 ms, so 3 steps run and 2 ms remain.
    clock.now = 0xFFFFFFF0u;
    system.ResetFrameTimer();
    PassAfter(0x20); // wraps past zero: 32 ms
    EXPECT_EQ(listener.updates, 3);
    EXPECT_EQ(system.GetUpdateAccumulator(), 2u);
}

TEST_F(WinSystemTest, OutOfRangeRatesStillStepAtLeastOneMillisecond)
{
    // Rate 0, a negative rate and 5000 per second, which would be under 1 ms, all end at a 1 ms
    // interval, so 3 ms gives 3 updates.
    for (int rate : {0, -5, 5000}) {
        system.SetUpdatesPerSecond(rate);
        // Update counts carry on from one rate to the next, so each rate is measured from its own
        // starting count.
        const int before = listener.updates;
        PassAfter(3);
        EXPECT_EQ(listener.updates - before, 3) << "rate " << rate;
    }
}

TEST_F(WinSystemTest, UpdatesPerSecondReportsTheRate)
{
    EXPECT_EQ(system.GetUpdatesPerSecond(), 100);
    system.SetUpdatesPerSecond(60);
    EXPECT_EQ(system.GetUpdatesPerSecond(), 60);
    // The interval is reported in seconds as a float.
    EXPECT_FLOAT_EQ(system.GetUpdateInterval(), 1.0f / 60.0f);
}

TEST_F(WinSystemTest, QueuedMessagesDrainOnePerPassBeforeUpdatesResume)
{
    system.CreateMainWindow();
    const Platform::WindowMessage key{FakeDesktop::kWindow, Platform::Msg::KeyDown, 'A', 0, 0};
    // Two identical key-down messages for the fake main window that CreateMainWindow made.
    events.waiting.assign(2, key);
    // A pass that still leaves a message queued runs no update, and its 20 ms stays in the
    // accumulator for a later pass.
    PassAfter(20);
    EXPECT_EQ(system.GetQueuedMessageCount(), 1u);
    EXPECT_EQ(listener.updates, 0);

    PassAfter(0); // the last message goes; the time of both passes is due
    EXPECT_EQ(system.GetQueuedMessageCount(), 0u);
    EXPECT_EQ(listener.updates, 2);
}

TEST_F(WinSystemTest, LostDeviceSkipsListenersButCountsTheFrame)
{
    device->canDraw = false;
    // With the device unable to draw, the update still runs, but no listener draws and nothing is
    // presented.
    PassAfter(10);
    EXPECT_EQ(listener.updates, 1);
    EXPECT_EQ(listener.draws, 0);
    EXPECT_EQ(device->presents, 0);

    clock.now += 990;
    system.Redraw(); // one second after construction: 1 frame so far
    EXPECT_EQ(system.GetFPS(), 1);
}

TEST_F(WinSystemTest, LostDeviceInAScreenSizedWindowSwitchesToFullScreen)
{
    system.SetFullscreen(false);
    // The window is as large as the fake desktop's screen. With the device lost, Redraw switches
    // to full screen and asks the desktop for a full-screen window.
    system.SetWindowRect(0, 0, 1920, 1080); // as large as the fake screen
    device->canDraw = false;
    system.Redraw();
    EXPECT_FALSE(system.IsWindowed());
    EXPECT_EQ(desktop.lastSpec.fullScreen, true);
    clock.now += 1000;
    system.Redraw();
    EXPECT_EQ(system.GetFPS(), 0); // the frame that switched was not counted
}

TEST_F(WinSystemTest, DrawResetsTheDeviceOrigin)
{
    device->mOriginX = 12;
    device->mOriginY = -3;
    system.Redraw();
    EXPECT_EQ(device->mOriginX, 0);
    EXPECT_EQ(device->mOriginY, 0);
}

TEST_F(WinSystemTest, AddingTwiceKeepsOneEntryAtTheEnd)
{
    RecordingListener b("b", log);
    // Listener a was added by the fixture. Adding it again moves it behind b and adds no second
    // entry, so each broadcast reaches b and then a, once each.
    system.AddListener(&b);
    system.AddListener(&listener);
    system.AddListener(&listener);
    PassAfter(10);
    EXPECT_EQ(log, (std::vector<std::string>{"b.Update", "a.Update", "b.Draw", "a.Draw"}));
}

TEST_F(WinSystemTest, RemovingKeepsOrderAndIgnoresAbsentListeners)
{
    RecordingListener b("b", log), c("c", log), absent("x", log);
    system.AddListener(&b);
    system.AddListener(&c);
    system.RemoveListener(&b);
    // Removing a listener that was never added changes nothing.
    system.RemoveListener(&absent);
    // Quit broadcasts Shutdown in the remaining order, a then c.
    system.Quit();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Shutdown", "c.Shutdown"}));
}

TEST_F(WinSystemTest, ListenerAddedDuringBroadcastIsCalledInThatBroadcast)
{
    RecordingListener late("late", log);
    // Listener a adds late while Update is being broadcast. Late is still reached in that same
    // Update broadcast and is drawn after a.
    listener.onUpdate = [&] { system.AddListener(&late); };
    PassAfter(10);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "late.Update", "a.Draw", "late.Draw"}));
}

TEST_F(WinSystemTest, QuitShutsEveryListenerDownOnceAndEndsRunAfterItsPass)
{
    RecordingListener b("b", log);
    system.AddListener(&b);
    // Quit is called during the second of the three due steps, after one frame has already been
    // drawn following the first step.
    listener.onUpdate = [&] {
        if (listener.updates == 2)
            system.Quit();
    };
    clock.now += 30; // three steps are due in the first pass
    // Run returns true once the pass that called Quit has finished; the clock does not move again,
    // so no further steps are due.
    EXPECT_TRUE(system.Run());
    EXPECT_EQ(listener.shutdowns, 1);
    EXPECT_EQ(b.shutdowns, 1);
    // The pass that quit still ran its third step; nothing drew after Quit.
    EXPECT_EQ(listener.updates, 3);
    EXPECT_EQ(listener.draws, 1);
    EXPECT_TRUE(system.IsQuitting());
}

TEST_F(WinSystemTest, RedrawDoesNothingAfterQuit)
{
    system.Quit();
    system.Redraw();
    EXPECT_EQ(listener.draws, 0);
    EXPECT_EQ(device->presents, 0);
}

// The system manager on the real graphics device over a fake GPU.
class FramePacingTest : public ::testing::Test {
protected:
    // GraphicsDevice gets the fake clock and a factory that makes a FakeGpu using the fixture's
    // settings and log. Settings and gpuLog are declared before the device, so they exist before
    // any call to the factory. The 64 x 36 screen and the main window are set up before the timer
    // is reset.
    FramePacingTest()
        : device(new GraphicsDevice(
            [this](Platform::Window*, bool, std::string&) { return std::make_unique<FakeGpu>(settings, gpuLog); },
            clock))
        , system(FakeServices(clock, events, desktop, pads, device))
        , listener("a", log)
    {
        system.SetScreenSize(64, 36);
        system.CreateMainWindow();
        system.AddListener(&listener);
        system.ResetFrameTimer();
    }

    // Moves the clock by exactly one 10 ms step before each pass, so each pass has one update due.
    void PassesEvery10Ms(int passes)
    {
        for (int i = 0; i < passes; ++i) {
            clock.now += 10;
            system.RunPass();
        }
    }

    FakeClock clock;
    FakeEvents events;
    FakeDesktop desktop;
    FakePads pads;
    FakeGpu::Settings settings;
    std::vector<std::string> gpuLog;
    GraphicsDevice* device;
    WinSystemManager system;
    std::vector<std::string> log;
    RecordingListener listener;
};

// The fake GPU shows frames at once, as a driver that does not wait for
// the display does: once that has been seen, frames keep the display's
// pace (60 per second when its rate is unknown) while every update runs.
TEST_F(FramePacingTest, FramesKeepTheDisplaysPaceWhereTheDriverDoesNotWait)
{
    PassesEvery10Ms(20);
    // Counts are taken only after the first 20 passes, so the stretch that is measured leaves out
    // the passes before the pacing takes hold.
    const int updates = listener.updates;
    const int draws = listener.draws;
    PassesEvery10Ms(20);
    EXPECT_EQ(listener.updates - updates, 20);
    // A 60-per-second frame is due about every 16.7 ms, but passes come every 10 ms, so a frame
    // lands on every second pass: 10 frames in 20 passes.
    EXPECT_EQ(listener.draws - draws, 10) << "a frame every other 10 ms step";
}

} // namespace
