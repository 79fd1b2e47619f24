/*
 * Tests JoystickManager against scripted pad states. Each Update takes the next queued PadState
 * per slot from FakePads, scales sticks and triggers to floats, and sets button bits, with extra
 * bits for sticks pushed to three quarters. It then tells each listener the downs, ups, axes and
 * triggers that changed. RecordingListener turns each call into a line of text, so a case lists
 * its expected calls in order, with the active pad logged after each poll. Other tests read the
 * JoystickState records and mActivePad directly, switch polling off, reorder listeners, and drive
 * Start and Stop through the system's update passes.
 */
#include "appframework/joystickmanager.h"

#include "appframework/drivers/windows/winsystem.h"
#include "support/fake_system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

namespace TEST_FILE_SCOPE {

using Platform::PadState;

// Writes each call as a line of text, so tables can list them.
class RecordingListener final : public JoystickManager::Listener {
public:
    void JoyButtonDown(int pad, int bit) override { Log("down %d %d", pad, bit); }
    void JoyButtonUp(int pad, int bit) override { Log("up %d %d", pad, bit); }
    void JoyAxes(int pad, float leftX, float leftY, float rightX, float rightY) override
    {
        // Three decimals make 32767/32768 print as 1.000, which is why the tables show whole
        // values at full deflection.
        Log("axes %d %.3f %.3f %.3f %.3f", pad, leftX, leftY, rightX, rightY);
    }
    void JoyTriggers(int pad, float left, float right) override { Log("triggers %d %.3f %.3f", pad, left, right); }

    std::vector<std::string> log;

private:
    template <typename... Args> void Log(const char* format, Args... args)
    {
        // snprintf cuts off any line longer than 127 characters.
        char line[128];
        std::snprintf(line, sizeof(line), format, args...);
        log.push_back(line);
    }
};

PadState Connected(uint16_t buttons = 0)
{
    PadState pad;
    pad.connected = true;
    pad.buttons = buttons;
    return pad;
}

PadState Sticks(int16_t leftX, int16_t leftY, int16_t rightX = 0, int16_t rightY = 0)
{
    PadState pad = Connected();
    pad.leftX = leftX;
    pad.leftY = leftY;
    pad.rightX = rightX;
    pad.rightY = rightY;
    return pad;
}

PadState Triggers(uint8_t left, uint8_t right)
{
    PadState pad = Connected();
    pad.leftTrigger = left;
    pad.rightTrigger = right;
    return pad;
}

// Value-initialized, so connected is false.
const PadState kUnplugged{};

class JoystickManagerTest : public ::testing::Test {
protected:
    // The system gets the empty noPads while the manager reads pads, so only the manager consumes
    // the script; system is declared before manager, which is built from it.
    JoystickManagerTest() : system(FakeServices(clock, events, desktop, noPads, new FakeDevice)), manager(system, pads)
    {
        manager.AddListener(&listener);
    }

    // Polls once per queued state and logs the active pad after each poll.
    void PollAll()
    {
        while (!pads.script.empty()) {
            manager.Update();
            // mActivePad stays -1 until some pad sends a call.
            listener.log.push_back("active " + std::to_string(manager.mActivePad));
        }
    }

    FakeClock clock;
    FakeEvents events;
    FakeDesktop desktop;
    FakePads noPads;
    WinSystemManager system;
    FakePads pads;
    JoystickManager manager;
    RecordingListener listener;
};

struct PollCase {
    const char* name;
    std::vector<PadState> polls;
    std::vector<std::string> calls;
};

// Lets gtest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const PollCase& c)
{
    return out << c.name;
}

class JoystickPollTest : public JoystickManagerTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(JoystickPollTest, SendsTheListedCalls)
{
    for (const PadState& pad : GetParam().polls)
        pads.QueuePad0(pad);
    PollAll();
    EXPECT_EQ(listener.log, GetParam().calls);
}

// Within a poll, downs come in rising bit order before the axes call, and ups in rising bit order
// too. Worked numbers: 20000/32768 prints as 0.610; 24575 and 24576 differ by 0.00003, less than
// the one thousandth a move must reach; 60/32768 is 0.0018, told as 0.002, while a step of 30 is
// 0.0009 and stays quiet; a trigger of 1 is 1/255, about 0.004; 0xF3FF sets pad bits 0 to 9 and 12
// to 15, which gives fourteen downs.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickPollTest,
    ::testing::Values(
        // Bit 22 goes down in the poll of the crossing and up in the next,
        // while the stick is still held; after that only movement is told.
        PollCase{"StickRightFromRest",
                 {Connected(), Sticks(32767, 0), Sticks(32767, 0), Sticks(20000, 0), Sticks(20000, 0)},
                 {"active -1", "down 0 22", "axes 0 1.000 0.000 0.000 0.000", "active 0", "up 0 22", "active 0",
                  "axes 0 0.610 0.000 0.000 0.000", "active 0", "active 0"}},
        PollCase{"EveryStickDirection",
                 {Sticks(-32768, -32768, 32767, 32767), Sticks(-32768, -32768, 32767, 32767), Sticks(0, 0, 0, 0),
                  Sticks(32767, 32767, -32768, -32768)},
                 {"down 0 21", "down 0 23", "down 0 24", "down 0 26", "axes 0 -1.000 -1.000 1.000 1.000",
                  "active 0", "up 0 21", "up 0 23", "up 0 24", "up 0 26", "active 0",
                  "axes 0 0.000 0.000 0.000 0.000", "active 0", "down 0 20", "down 0 22", "down 0 25",
                  "down 0 27", "axes 0 1.000 1.000 -1.000 -1.000", "active 0"}},
        // 24575 / 32768 is just below three quarters, 24576 exactly on it;
        // that last step is too small to be told as movement.
        PollCase{"CrossingStartsAtThreeQuarters",
                 {Sticks(24575, -24575), Sticks(24576, -24576)},
                 {"axes 0 0.750 -0.750 0.000 0.000", "active 0", "down 0 21", "down 0 22", "active 0"}},
        // Left x is compared with the value last reported, so slow drift is
        // told once it adds up; left y with the previous poll, so it is not.
        PollCase{"MovesBelowOneThousandthAreQuiet",
                 {Sticks(30, 0), Sticks(60, 0), Sticks(60, 30), Sticks(60, 60), Sticks(60, 90)},
                 {"active -1", "axes 0 0.002 0.000 0.000 0.000", "active 0", "active 0", "active 0",
                  "active 0"}},
        PollCase{"TriggersAreToldTogether",
                 {Triggers(255, 0), Triggers(255, 0), Triggers(255, 1), Triggers(0, 0)},
                 {"triggers 0 1.000 0.000", "active 0", "active 0", "triggers 0 1.000 0.004", "active 0",
                  "triggers 0 0.000 0.000", "active 0"}},
        PollCase{"HeldButtonsInTheirBits",
                 {Connected(0xF3FF), Connected(0)},
                 {"down 0 0", "down 0 1", "down 0 2", "down 0 3", "down 0 4", "down 0 5", "down 0 6",
                  "down 0 7", "down 0 16", "down 0 17", "down 0 18", "down 0 19", "down 0 28", "down 0 29",
                  "active 0", "up 0 0", "up 0 1", "up 0 2", "up 0 3", "up 0 4", "up 0 5", "up 0 6", "up 0 7",
                  "up 0 16", "up 0 17", "up 0 18", "up 0 19", "up 0 28", "up 0 29", "active 0"}},
        // A pad unplugged while A is held releases A once; the stick it
        // held is not told.
        PollCase{"UnplugReleasesHeldButtons",
                 {Connected(Platform::kPadA), Connected(Platform::kPadA), kUnplugged, kUnplugged, Connected()},
                 {"down 0 0", "active 0", "active 0", "up 0 0", "active 0", "active 0", "active 0"}},
        PollCase{"UnplugInTheCrossingPollReleasesTheCrossing",
                 {Sticks(32767, 0), kUnplugged},
                 {"down 0 22", "axes 0 1.000 0.000 0.000 0.000", "active 0", "up 0 22", "active 0"}},
        PollCase{"PadAtRestNeverBecomesActive", {Connected(), Connected(), kUnplugged}, {"active -1", "active -1", "active -1"}}),
    [](const ::testing::TestParamInfo<PollCase>& param) { return std::string(param.param.name); });

TEST_F(JoystickManagerTest, PadButtonsFillTheirBits)
{
    const struct {
        uint16_t pad;
        uint32_t bit;
    } cases[] = {
        {Platform::kPadA, JoystickState::kButtonA},
        {Platform::kPadB, JoystickState::kButtonB},
        {Platform::kPadX, JoystickState::kButtonX},
        {Platform::kPadY, JoystickState::kButtonY},
        {Platform::kPadLeftShoulder, JoystickState::kButtonLeftShoulder},
        {Platform::kPadRightShoulder, JoystickState::kButtonRightShoulder},
        {Platform::kPadBack, JoystickState::kButtonBack},
        {Platform::kPadStart, JoystickState::kButtonStart},
        {Platform::kPadDpadUp, JoystickState::kDpadUp},
        {Platform::kPadDpadDown, JoystickState::kDpadDown},
        {Platform::kPadDpadRight, JoystickState::kDpadRight},
        {Platform::kPadDpadLeft, JoystickState::kDpadLeft},
        {Platform::kPadLeftStickPress, JoystickState::kLeftStickPress},
        {Platform::kPadRightStickPress, JoystickState::kRightStickPress},
    };
    for (const auto& c : cases) {
        pads.QueuePad0(Connected(c.pad));
        manager.Update();
        // mButtons is rebuilt from each poll, so it holds only this button's bit; on failure the
        // pad value prints in hex.
        EXPECT_EQ(manager.GetJoystickState(0).mButtons, c.bit) << std::hex << c.pad;
    }
}

TEST_F(JoystickManagerTest, RecordHoldsTheScaledValuesAndTheLastPoll)
{
    // -16384 and 8192 scale by 1/32768 to -0.5 and 0.25, which is under three quarters, so only
    // the right stick at full deflection sets direction bits.
    PadState pad = Sticks(-16384, 8192, 32767, -32768);
    pad.buttons = Platform::kPadStart;
    pad.leftTrigger = 51;
    pad.rightTrigger = 255;
    // This first poll, holding A, becomes mButtonsPrev after the second.
    pads.QueuePad0(Connected(Platform::kPadA));
    pads.QueuePad0(pad);
    manager.Update();
    manager.Update();
    const JoystickState& s = manager.GetJoystickState(0);
    EXPECT_EQ(s.mLeftX, -0.5f);
    EXPECT_EQ(s.mLeftY, 0.25f);
    EXPECT_FLOAT_EQ(s.mRightX, 32767.0f / 32768.0f);
    EXPECT_EQ(s.mRightY, -1.0f);
    // 51 of 255 is 0.2.
    EXPECT_EQ(s.mLeftTrigger, 0.2f);
    EXPECT_EQ(s.mRightTrigger, 1.0f);
    EXPECT_EQ(s.mButtons, JoystickState::kButtonStart | JoystickState::kRightStickRight
                              | JoystickState::kRightStickDown);
    EXPECT_EQ(s.mButtonsPrev, JoystickState::kButtonA);
    // Changed axes and triggers take the new values as their previous ones.
    EXPECT_EQ(s.mLeftXReported, -0.5f);
    EXPECT_EQ(s.mLeftYPrev, 0.25f);
    EXPECT_EQ(s.mRightYPrev, -1.0f);
    EXPECT_EQ(s.mLeftTriggerPrev, 0.2f);
}

TEST_F(JoystickManagerTest, EventsCarryThePadAndTheLastPadToActIsActive)
{
    // Slot 0 stays value-initialized and unplugged; pad 3 is plugged in but at rest, so it sends
    // nothing.
    std::array<PadState, Platform::kPadSlots> poll{};
    poll[1] = Connected(Platform::kPadA);
    poll[2] = Connected(Platform::kPadB);
    poll[3] = Connected();
    // The first Update takes one copy; the one left over is replaced below.
    pads.script = {poll, poll};
    manager.Update();
    EXPECT_EQ(listener.log, std::vector<std::string>({"down 1 0", "down 2 1"}));
    // Pads are handled in rising order, so pad 2, the last to send a call, ends up active.
    EXPECT_EQ(manager.mActivePad, 2);

    // Holding a button makes its pad active again in every poll.
    poll[2] = Connected();
    pads.script = {poll, poll};
    manager.mActivePad = 3;
    manager.Update();
    // Pad 2 releasing B does not make it active, while pad 1 still holding A does, replacing the 3
    // set by hand.
    EXPECT_EQ(manager.mActivePad, 1);
    manager.mActivePad = -1;
    manager.Update();
    EXPECT_EQ(manager.mActivePad, 1);
}

TEST_F(JoystickManagerTest, DisabledPollingReadsNothingAndKeepsTheRecords)
{
    pads.QueuePad0(Sticks(32767, 0));
    manager.Update();
    // With mPollingEnabled false, Update reads no pads.
    manager.mPollingEnabled = false;
    listener.log.clear();
    pads.QueuePad0(kUnplugged);
    manager.Update();
    manager.Update();
    // Only the first Update read the pads; the queued unplugged state waits in the script.
    EXPECT_EQ(pads.reads, 1);
    EXPECT_TRUE(listener.log.empty());
    // The record still holds the left-stick crossing bit from the only poll that was read.
    EXPECT_EQ(manager.GetJoystickState(0).mButtons, JoystickState::kLeftStickRight);
    EXPECT_FLOAT_EQ(manager.GetJoystickState(0).mLeftX, 32767.0f / 32768.0f);

    manager.mPollingEnabled = true;
    manager.Update();
    // Once polling is on again, the next Update reads the waiting unplugged state and the stick
    // drops to 0.
    EXPECT_EQ(manager.GetJoystickState(0).mLeftX, 0.0f);
}

TEST_F(JoystickManagerTest, IndexesOutsideTheFourPadsGiveAZeroRecord)
{
    std::array<PadState, Platform::kPadSlots> poll;
    for (PadState& pad : poll)
        pad = Connected(Platform::kPadA);
    pads.script = {poll};
    manager.Update();
    for (int pad = 0; pad < 4; ++pad)
        EXPECT_EQ(manager.GetJoystickState(pad).mButtons, JoystickState::kButtonA) << pad;
    // Indexes -1, 4, 5 and 1000 each return a zeroed record, although every polled slot pressed A.
    for (int pad : {-1, 4, 5, 1000}) {
        const JoystickState& zero = manager.GetJoystickState(pad);
        EXPECT_EQ(zero.mButtons, 0u) << pad;
        EXPECT_EQ(zero.mLeftX, 0.0f) << pad;
    }
}

TEST_F(JoystickManagerTest, AddingAgainMovesAListenerToTheEndAndRemovedOnesHearNothing)
{
    // Logs only its name and only for button downs, so the list of names is the order in which
    // listeners are called.
    struct Marker final : JoystickManager::Listener {
        Marker(std::vector<std::string>& log, const char* name) : mLog(log), mName(name) {}
        void JoyButtonDown(int, int) override { mLog.push_back(mName); }
        std::vector<std::string>& mLog;
        const char* mName;
    };
    std::vector<std::string> order;
    Marker first(order, "first");
    Marker second(order, "second");
    manager.AddListener(&first);
    manager.AddListener(&second);
    // Adding first again moves it behind second instead of adding a second entry.
    manager.AddListener(&first);
    // After this only the two markers hear the manager.
    manager.RemoveListener(&listener);
    pads.QueuePad0(Connected(Platform::kPadA));
    manager.Update();
    EXPECT_EQ(order, std::vector<std::string>({"second", "first"}));
    EXPECT_TRUE(listener.log.empty());
}

TEST_F(JoystickManagerTest, StartPollsInEveryUpdateStepUntilStop)
{
    // With the frame timer reset, moving the clock on by 30 runs three update steps here, and each
    // step reads the pads once.
    system.ResetFrameTimer();
    EXPECT_TRUE(manager.Start());
    clock.now += 30;
    system.RunPass();
    EXPECT_EQ(pads.reads, 3);

    // After Stop the passes still run, but the manager no longer polls.
    manager.Stop();
    clock.now += 30;
    system.RunPass();
    EXPECT_EQ(pads.reads, 3);

    {
        JoystickManager other(system, pads);
        // other shares pads, so any poll it made would show in reads.
        other.Start();
    } // unregistered by its destructor
    clock.now += 10;
    system.RunPass();
    EXPECT_EQ(pads.reads, 3);
}

} // namespace
