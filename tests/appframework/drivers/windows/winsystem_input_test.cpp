/*
 * Tests how WinSystemManager turns window messages into listener calls. Messages go in through
 * WindowProc, as the pump would hand them. Mouse, key and timer messages are queued and reach
 * listeners only when DispatchQueuedMessages or RunPass runs, while touch and sizing messages act
 * during WindowProc itself. InputRecorder turns each call into a line of text, so a test can
 * compare the whole sequence at once. WinSystemInputTest sets up a 1000 x 500 game in a window of
 * the same size, so client points and game points are equal until a test changes the viewport or
 * the client.
 */
#include "appframework/drivers/windows/winsystem.h"
#include "appframework/platform/keys.h"
#include "support/fake_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using Platform::WindowMessage;
namespace Msg = Platform::Msg;

// Writes every input call it receives as one line of text.
class InputRecorder final : public SystemManager::Listener {
public:
    // Each override appends one line naming the call and its arguments in order: a left down at
    // 10,20 with one click becomes "MouseDown 10 20 1 1".
    void AppActivated() override { calls.push_back("AppActivated"); }
    void AppDeactivated() override { calls.push_back("AppDeactivated"); }
    void Shutdown() override { calls.push_back("Shutdown"); }
    void MouseDown(int x, int y, int button, int clicks) override
    {
        calls.push_back(Text("MouseDown", { x, y, button, clicks }));
    }
    void MouseUp(int x, int y, int button) override { calls.push_back(Text("MouseUp", { x, y, button })); }
    void MouseMove(int x, int y) override { calls.push_back(Text("MouseMove", { x, y })); }
    void MouseWheel(int notches) override { calls.push_back(Text("MouseWheel", { notches })); }
    void MouseLeave(int x, int y) override { calls.push_back(Text("MouseLeave", { x, y })); }
    void MouseEnter(int x, int y) override { calls.push_back(Text("MouseEnter", { x, y })); }
    void KeyDown(int key) override { calls.push_back(Text("KeyDown", { key })); }
    void KeyUp(int key) override { calls.push_back(Text("KeyUp", { key })); }
    void KeyChar(int character) override { calls.push_back(Text("KeyChar", { character })); }
    // The primary flag goes into the int list, so true is written as 1 and false as 0.
    void TouchDown(int id, int x, int y, bool primary) override
    {
        calls.push_back(Text("TouchDown", { id, x, y, primary }));
    }
    void TouchUp(int id, int x, int y, bool primary) override
    {
        calls.push_back(Text("TouchUp", { id, x, y, primary }));
    }
    void TouchMove(int id, int x, int y, bool primary) override
    {
        calls.push_back(Text("TouchMove", { id, x, y, primary }));
    }

    // The recorded calls without the mouse moves that precede every mouse call.
    std::vector<std::string> WithoutMoves() const
    {
        std::vector<std::string> result;
        for (const std::string& call : calls)
            if (call.rfind("MouseMove", 0) != 0)
                result.push_back(call);
        return result;
    }

    std::vector<std::string> calls;

private:
    static std::string Text(const char* name, std::initializer_list<int> values)
    {
        std::string text = name;
        for (int value : values)
            text += " " + std::to_string(value);
        return text;
    }
};

// A system with a game of 1000 x 500 shown in a window of the same size.
class WinSystemInputTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so device exists before system is given it, and the
    // fixture keeps the raw pointer to set the fake's view rect. The screen, window and viewport
    // all match the game's 1000 x 500. The recorder is added last, after the window is created.
    WinSystemInputTest()
        : device(new FakeDevice)
        , system(FakeServices(clock, events, desktop, pads, device))
    {
        device->viewRect = Rect(0, 0, 1000, 500);
        system.SetScreenSize(1000, 500);
        system.SetWindowRect(100, 100, 1000, 500);
        system.SetFullscreen(false);
        system.CreateMainWindow();
        system.SetViewport(0, 0, 1000, 500);
        system.AddListener(&recorder);
    }

    // Hands a message to the window procedure, as the pump does.
    void Send(uint32_t id, uint64_t wParam = 0, int64_t lParam = 0, uint32_t extra = 0)
    {
        // The fields are the window, the id, wParam, lParam, and the extra value that the touch
        // tests use for the touch signature.
        system.WindowProc(WindowMessage { FakeDesktop::kWindow, id, wParam, lParam, extra });
    }
    void SendMouse(uint32_t id, int x, int y, uint32_t extra = 0)
    {
        // The point is packed into lParam, where the mouse tests expect WindowProc to read it.
        Send(id, 0, Platform::PackPoint(x, y), extra);
    }
    // The tests call this after sending, to deliver whatever was queued.
    void DispatchAll() { system.DispatchQueuedMessages(false); }

    FakeClock clock;
    FakeEvents events;
    FakeDesktop desktop;
    FakePads pads;
    FakeDevice* device;
    WinSystemManager system;
    InputRecorder recorder;
};

TEST_F(WinSystemInputTest, SwappedButtonsSwapSingleClickDownsOnly)
{
    // Swapping affects single-click downs only. In the listener calls left is 1, middle 2 and
    // right 4, so a left down reports 4 while its up reports 1, and a double click keeps button 1.
    system.SetSwapMouseButtons(true);
    SendMouse(Msg::LeftButtonDown, 10, 20);
    SendMouse(Msg::LeftButtonUp, 10, 20);
    SendMouse(Msg::RightButtonDown, 10, 20);
    SendMouse(Msg::RightButtonUp, 10, 20);
    SendMouse(Msg::LeftButtonDoubleClick, 10, 20);
    DispatchAll();
    EXPECT_EQ(recorder.WithoutMoves(),
        (std::vector<std::string> { "MouseDown 10 20 4 1", "MouseUp 10 20 1", "MouseDown 10 20 1 1",
            "MouseUp 10 20 4", "MouseDown 10 20 1 2" }));
}

TEST_F(WinSystemInputTest, DoubleClickArrivesAsSecondDownWithTwoClicks)
{
    SendMouse(Msg::LeftButtonDown, 5, 6);
    SendMouse(Msg::LeftButtonUp, 5, 6);
    SendMouse(Msg::LeftButtonDoubleClick, 5, 6);
    SendMouse(Msg::LeftButtonUp, 5, 6);
    DispatchAll();
    // Each mouse call is preceded by a move to its point. The double click arrives as a down with
    // a click count of 2, between ordinary ups.
    EXPECT_EQ(recorder.calls,
        (std::vector<std::string> { "MouseMove 5 6", "MouseDown 5 6 1 1", "MouseMove 5 6", "MouseUp 5 6 1",
            "MouseMove 5 6", "MouseDown 5 6 1 2", "MouseMove 5 6", "MouseUp 5 6 1" }));
}

TEST_F(WinSystemInputTest, ButtonsCaptureAndReleaseTheMouse)
{
    SendMouse(Msg::MiddleButtonDown, 1, 1);
    DispatchAll();
    // The middle button's down captures the mouse at the fake desktop, and its up releases it.
    EXPECT_TRUE(desktop.captured);
    SendMouse(Msg::MiddleButtonUp, 1, 1);
    DispatchAll();
    EXPECT_FALSE(desktop.captured);
    EXPECT_EQ(recorder.WithoutMoves(), (std::vector<std::string> { "MouseDown 1 1 2 1", "MouseUp 1 1 2" }));
}

TEST_F(WinSystemInputTest, MouseMessagesMadeFromTouchAreDropped)
{
    // Extra bits beside the touch signature still mark the message as made from touch. Both downs
    // are dropped, but an up with the signature is still queued.
    SendMouse(Msg::LeftButtonDown, 5, 5, Platform::kTouchMouseSignature | 0x42);
    SendMouse(Msg::RightButtonDown, 5, 5, Platform::kTouchMouseSignature);
    EXPECT_EQ(system.GetQueuedMessageCount(), 0u);
    SendMouse(Msg::LeftButtonUp, 5, 5, Platform::kTouchMouseSignature);
    EXPECT_EQ(system.GetQueuedMessageCount(), 1u);
}

TEST_F(WinSystemInputTest, WheelDeltasBecomeWholeNotches)
{
    const std::pair<int, int> cases[] = { { -240, -2 }, { 60, 0 }, { 120, 1 }, { -119, 0 }, { 360, 3 } };
    for (const auto& [delta, notches] : cases) {
        recorder.calls.clear();
        // The wheel delta sits as a signed 16-bit value in the high half of wParam. Notches are
        // the delta over 120, truncated toward zero: -240 gives -2, 60 and -119 give 0, and 360
        // gives 3.
        Send(
            Msg::MouseWheel, static_cast<uint64_t>(static_cast<uint16_t>(static_cast<int16_t>(delta))) << 16);
        DispatchAll();
        EXPECT_EQ(recorder.calls, std::vector<std::string> { "MouseWheel " + std::to_string(notches) })
            << delta;
    }
}

TEST_F(WinSystemInputTest, KeysReachListenersAndKeepTheirState)
{
    Send(Msg::KeyDown, Platform::KeyShift);
    DispatchAll();
    EXPECT_TRUE(system.IsKeyDown(Platform::KeyShift));
    Send(Msg::Char, 'a');
    Send(Msg::KeyUp, Platform::KeyShift);
    DispatchAll();
    EXPECT_FALSE(system.IsKeyDown(Platform::KeyShift));
    // KeyShift is reported as 16, and the character 'a' reaches listeners as KeyChar 97 between
    // the down and the up.
    EXPECT_EQ(recorder.calls, (std::vector<std::string> { "KeyDown 16", "KeyChar 97", "KeyUp 16" }));
    // Codes -1 and 255 read as not held.
    EXPECT_FALSE(system.IsKeyDown(-1));
    EXPECT_FALSE(system.IsKeyDown(255));
}

// Notes every update among the recorded calls, with the Left key when it
// is held then, as the game reads its keys.
class UpdateRecorder final : public SystemManager::Listener {
public:
    // The recorder's call list is shared, so updates are noted in order among the input calls.
    UpdateRecorder(SystemManager& system, std::vector<std::string>& calls)
        : mSystem(system)
        , mCalls(calls)
    {
    }
    void Update() override
    {
        // The key state is read when the update runs, so the note shows whether the press was
        // still visible to the game at that moment.
        const std::string update = mSystem.IsKeyDown(Platform::KeyLeft) ? "Update, Left held" : "Update";
        // Updates in a row are noted once.
        if (mCalls.empty() || mCalls.back() != update)
            mCalls.push_back(update);
    }

private:
    SystemManager& mSystem;
    std::vector<std::string>& mCalls;
};

// At a low frame rate a short press and its release arrive together: the
// release waits for an update to see the press, and nothing is lost or
// reordered.
TEST_F(WinSystemInputTest, APressAndReleaseWithinOneFrameAreSeenByAnUpdate)
{
    UpdateRecorder updates(system, recorder.calls);
    system.AddListener(&updates);
    system.ResetFrameTimer();
    const auto message = [](uint32_t id, uint64_t wParam, int64_t lParam) {
        return WindowMessage { FakeDesktop::kWindow, id, wParam, lParam, 0 };
    };
    const int64_t point = Platform::PackPoint(10, 20);
    // All eight messages wait at once, as if they had arrived within one frame, and RunPass takes
    // them from the fake event source.
    events.waiting = { message(Msg::KeyDown, Platform::KeyLeft, 0), message(Msg::Char, 'x', 0),
        message(Msg::KeyUp, Platform::KeyLeft, 0), message(Msg::LeftButtonDown, 0, point),
        message(Msg::LeftButtonUp, 0, point), message(Msg::RightButtonDown, 0, point),
        message(Msg::MouseMove, 0, point), message(Msg::RightButtonUp, 0, point) };
    // Twenty passes, each 10 clock units later, give time for every held release and the update
    // before it.
    for (int pass = 0; pass < 20; ++pass) {
        clock.now += 10;
        system.RunPass();
    }
    // Each release comes only after an update has seen its press. Left is held at the first
    // update, and the key up and each click's up wait for an update after their press.
    EXPECT_EQ(recorder.WithoutMoves(),
        (std::vector<std::string> { "KeyDown 37", "KeyChar 120", "Update, Left held", "KeyUp 37",
            "MouseDown 10 20 1 1", "Update", "MouseUp 10 20 1", "MouseDown 10 20 4 1", "Update",
            "MouseUp 10 20 4", "Update" }));
    EXPECT_FALSE(system.IsKeyDown(Platform::KeyLeft));
    // updates is a local of this test while system lives on, so it is removed before it goes out
    // of scope.
    system.RemoveListener(&updates);
}

TEST_F(WinSystemInputTest, AltEnterTogglesTheModeAndReachesNoListener)
{
    ASSERT_TRUE(system.IsWindowed());
    // SysKeyDown with Return flips the mode with one mode change and no new window, and no
    // listener hears the key.
    Send(Msg::SysKeyDown, Platform::KeyReturn);
    DispatchAll();
    EXPECT_FALSE(system.IsWindowed());
    EXPECT_EQ(desktop.created, 1); // switched in place
    EXPECT_EQ(desktop.modeChanges, 1);
    EXPECT_TRUE(desktop.lastSpec.fullScreen);
    EXPECT_TRUE(recorder.calls.empty());

    Send(Msg::SysKeyDown, Platform::KeyReturn);
    DispatchAll();
    EXPECT_TRUE(system.IsWindowed());
}

TEST_F(WinSystemInputTest, AltF4QuitsAndOtherAltKeysReachListeners)
{
    // Other Alt keys make WindowProc answer 0 and reach listeners as plain key downs, with 'X'
    // reported as 88.
    EXPECT_EQ(system.WindowProc(WindowMessage { FakeDesktop::kWindow, Msg::SysKeyDown, 'X', 0, 0 }), 0);
    DispatchAll();
    EXPECT_EQ(recorder.calls, std::vector<std::string> { "KeyDown 88" });
    EXPECT_FALSE(system.IsQuitting());

    Send(Msg::SysKeyDown, Platform::KeyF4);
    DispatchAll();
    EXPECT_TRUE(system.IsQuitting());
}

TEST_F(WinSystemInputTest, TimersAndClosesCoalesce)
{
    // Two timer messages with the same wParam leave one queued entry.
    Send(Msg::Timer, 100);
    Send(Msg::Timer, 100);
    EXPECT_EQ(system.GetQueuedMessageCount(), 1u);
    Send(Msg::Close);
    Send(Msg::Close);
    Send(Msg::KeyDown, 'A');
    // The two closes and the key press raise the count by only one. After dispatch the only
    // listener call is Shutdown, so the key press never reaches a listener.
    EXPECT_EQ(system.GetQueuedMessageCount(), 2u);
    DispatchAll();
    EXPECT_TRUE(system.IsQuitting());
    EXPECT_EQ(recorder.calls, std::vector<std::string> { "Shutdown" });
}

TEST_F(WinSystemInputTest, DisplayNoticesAreQueuedOnce)
{
    Send(Msg::KeyDown, 'A');
    Send(Msg::DisplayChange);
    Send(Msg::KeyDown, 'B');
    Send(Msg::SysColorChange);
    Send(Msg::DisplayChange);
    // Five messages leave three queued: the two key presses and one entry for the three display
    // notices.
    EXPECT_EQ(system.GetQueuedMessageCount(), 3u);
}

TEST_F(WinSystemInputTest, NothingIsQueuedBeforeTheWindowIsBound)
{
    FakeClock otherClock;
    FakeEvents otherEvents;
    FakeDesktop otherDesktop;
    // This manager never creates its main window, so WindowProc queues nothing. It shares only
    // pads with the fixture.
    WinSystemManager unbound(FakeServices(otherClock, otherEvents, otherDesktop, pads, new FakeDevice));
    unbound.WindowProc(WindowMessage { FakeDesktop::kWindow, Msg::KeyDown, 'A', 0, 0 });
    EXPECT_EQ(unbound.GetQueuedMessageCount(), 0u);
}

TEST_F(WinSystemInputTest, TimerPollingSendsLeaveAndEnter)
{
    // The client sits at 100,100 on the desktop, so a cursor at 150,120 is 50,20 in the client.
    // With the 1000 x 500 viewport that is also the game point. Entering also sets the arrow
    // cursor.
    desktop.client = { 100, 100, 1000, 500 };
    desktop.cursorOverWindow = true;
    desktop.cursorX = 150;
    desktop.cursorY = 120;
    Send(Msg::Timer);
    DispatchAll();
    EXPECT_EQ(recorder.calls, std::vector<std::string> { "MouseEnter 50 20" });
    EXPECT_EQ(desktop.cursor, Platform::CursorKind::Arrow);

    desktop.cursorX = 1100; // just past the picture's right edge
    Send(Msg::Timer);
    DispatchAll();
    // At desktop x 1100 the cursor is at client x 1000, which gives MouseLeave there. The second
    // timer finds nothing changed and adds no call.
    Send(Msg::Timer);
    DispatchAll(); // no change: no call
    EXPECT_EQ(recorder.calls, (std::vector<std::string> { "MouseEnter 50 20", "MouseLeave 1000 20" }));
}

TEST_F(WinSystemInputTest, SizeMessagesHideTheCursor)
{
    desktop.cursor = Platform::CursorKind::Arrow;
    // A restored size message sets the cursor to None even when it was the arrow.
    Send(Msg::Size, Platform::SizeRestored);
    DispatchAll();
    EXPECT_EQ(desktop.cursor, Platform::CursorKind::None);
}

TEST_F(WinSystemInputTest, MinimisingAndRestoringNotifyTwice)
{
    // Minimising marks the app minimised and inactive, and the listener hears AppDeactivated
    // twice. Restoring likewise gives AppActivated twice.
    Send(Msg::Size, Platform::SizeMinimized);
    DispatchAll();
    EXPECT_TRUE(system.IsMinimized());
    EXPECT_FALSE(system.IsAppActive());
    EXPECT_EQ(recorder.calls, (std::vector<std::string> { "AppDeactivated", "AppDeactivated" }));

    recorder.calls.clear();
    Send(Msg::Size, Platform::SizeRestored);
    DispatchAll();
    EXPECT_TRUE(system.IsAppActive());
    EXPECT_EQ(recorder.calls, (std::vector<std::string> { "AppActivated", "AppActivated" }));
}

TEST_F(WinSystemInputTest, LosingFocusDeactivatesAndClearsKeys)
{
    Send(Msg::KeyDown, 'A');
    // ActivateApp with wParam 0 is a loss of focus: key state is cleared, and no KeyUp reaches
    // listeners.
    Send(Msg::ActivateApp, 0);
    DispatchAll();
    EXPECT_FALSE(system.IsActive());
    EXPECT_FALSE(system.IsKeyDown('A'));
    EXPECT_EQ(recorder.calls, (std::vector<std::string> { "KeyDown 65", "AppDeactivated" }));
}

TEST_F(WinSystemInputTest, SizeKeepsThePictureFullHeightAndCentred)
{
    desktop.client = { 0, 0, 1200, 300 };
    Send(Msg::Size, Platform::SizeRestored);
    DispatchAll();
    // 1000 x 500 game in a 300-pixel-high client: 600 wide, 300 to each side.
    SendMouse(Msg::LeftButtonDown, 300, 0);
    // Worked: (899 - 300) x 1000 / 600 is 998.3 and 299 x 500 / 300 is 498.3, both truncated to
    // give 998,498.
    SendMouse(Msg::LeftButtonUp, 899, 299);
    DispatchAll();
    EXPECT_EQ(
        recorder.WithoutMoves(), (std::vector<std::string> { "MouseDown 0 0 1 1", "MouseUp 998 498 1" }));
}

TEST_F(WinSystemInputTest, ClientToGameMapsThroughTheViewport)
{
    struct Case {
        Platform::IntRect viewport;
        int x, y, expectedX, expectedY;
    };
    // Each case subtracts the viewport's corner and scales by the game size over the viewport
    // size. With viewport 100,0,500,250 the scale is 2, so 350,125 becomes 500,250 and 99,0
    // becomes -2,0. A zero-sized viewport leaves points as given.
    const Case cases[] = {
        { { 0, 0, 1000, 500 }, 10, 20, 10, 20 }, { { 100, 0, 500, 250 }, 100, 0, 0, 0 },
        { { 100, 0, 500, 250 }, 350, 125, 500, 250 },
        { { 100, 0, 500, 250 }, 99, 0, -2, 0 }, // left of the picture, truncated toward zero
        { { 0, 0, 0, 0 }, 7, 8, 7, 8 }, // no viewport yet: unchanged
    };
    for (const Case& c : cases) {
        system.SetViewport(c.viewport.x, c.viewport.y, c.viewport.width, c.viewport.height);
        int x = c.x, y = c.y;
        system.ClientToGame(x, y);
        EXPECT_EQ(x, c.expectedX) << c.x;
        EXPECT_EQ(y, c.expectedY) << c.y;
    }
}

TEST_F(WinSystemInputTest, TouchIsScaledByTheViewportOnly)
{
    system.SetViewport(100, 0, 500, 250); // game 1000 x 500: scale 2
    desktop.client = { 100, 100, 700, 250 };
    // Touch positions are given times 100. For point 7, 15000,12500 over 100 is 150,125. Minus the
    // client corner 100,100 that is 50,25, and times 2 it is 100,50; the viewport's x of 100 is
    // not subtracted. The flag bits choose the calls, and point 8 yields both an up and a move.
    desktop.touches
        = { { 7, (100 + 50) * 100, (100 + 25) * 100, 0x2 | 0x10 }, { 8, 20000, 15000, 0x1 | 0x4 } };
    // Touches reach listeners during WindowProc itself, with no dispatch, and the fake counts one
    // close of the touch data.
    Send(Msg::Touch, 2, 1234);
    EXPECT_EQ(recorder.calls,
        (std::vector<std::string> {
            "TouchDown 7 100 50 1", "TouchUp 8 200 100 0", "TouchMove 8 200 100 0" }));
    EXPECT_EQ(desktop.touchCloses, 1);
}

TEST_F(WinSystemInputTest, ResizingKeepsTheGameShape)
{
    // Dragged to 1030 wide: within 5 % of the game's 1000, so exactly 1000 x 500.
    Send(Msg::Sizing, Platform::EdgeRight, Platform::PackEdges({ 50, 60, 1080, 300 }));
    EXPECT_EQ(desktop.client, (Platform::IntRect { 50, 60, 1000, 500 }));
    int x, y, width, height;
    system.GetWindowRect(x, y, width, height);
    EXPECT_EQ((std::vector<int> { x, y, width, height }), (std::vector<int> { 50, 60, 1000, 500 }));

    // Already in shape: the window is left alone.
    const int resizes = desktop.resizes;
    // 600 x 300 already has the game's 2:1 shape, so no resize reaches the desktop.
    Send(Msg::Sizing, Platform::EdgeBottom, Platform::PackEdges({ 50, 60, 650, 360 }));
    EXPECT_EQ(desktop.resizes, resizes);
}

TEST_F(WinSystemInputTest, TheDesktopLetsTheScreenSaverStartUnlessTheGameSaysNo)
{
    // The desktop allows the screen saver until the game turns it off, and turning it back on is
    // passed through too.
    EXPECT_TRUE(desktop.screenSaverAllowed);
    system.SetScreenSaverAllowed(false);
    EXPECT_FALSE(desktop.screenSaverAllowed);
    system.SetScreenSaverAllowed(true);
    EXPECT_TRUE(desktop.screenSaverAllowed);
}

TEST_F(WinSystemInputTest, ScreenSaverIsRefusedWhenNotAllowed)
{
    // EraseBackground is answered with 1. Once the screen saver is not allowed, the screen-save
    // system command is answered with 0.
    EXPECT_EQ(system.WindowProc(WindowMessage { FakeDesktop::kWindow, Msg::EraseBackground, 0, 0, 0 }), 1);
    system.SetScreenSaverAllowed(false);
    EXPECT_EQ(system.WindowProc(WindowMessage {
                  FakeDesktop::kWindow, Msg::SysCommand, Platform::SysCommandScreenSave, 0, 0 }),
        0);
}

} // namespace
