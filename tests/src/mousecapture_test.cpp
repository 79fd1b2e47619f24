// The mouse forwarder: shown over a screen it hands every move, press and
// release to its owner, moves only while the pad does not drive the pointer.

#include "src/mousecapture.h"

#include "support/game_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// Notes the mouse events it is handed.
class MouseOwner : public AppLib::Widget {
public:
    // Each event is kept as text, so one vector comparison checks order, kind and every value;
    // MouseDown(41, 51, 4, 2) becomes "down 41,51 4 2".
    void MouseMove(int x, int y) override { events.push_back("move " + Where(x, y)); }
    void MouseDown(int x, int y, int button, int clicks) override
    {
        events.push_back("down " + Where(x, y) + " " + std::to_string(button) + " " + std::to_string(clicks));
    }
    void MouseUp(int x, int y, int button) override
    {
        events.push_back("up " + Where(x, y) + " " + std::to_string(button));
    }
    static std::string Where(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    std::vector<std::string> events;
};

// The capture covers the whole 1024 x 768 screen and is registered with the world's widget
// manager; the destructor body unregisters it before the members are destroyed.
class MouseCaptureTest : public GameWorldTest {
protected:
    MouseCaptureTest()
    {
        capture.Resize(0, 0, 1024, 768);
        manager.AddWidget(&capture);
    }
    ~MouseCaptureTest() override { manager.RemoveWidget(&capture); }

    // The capture's handlers are called directly, not through the manager, and each event has
    // different coordinates so the owner's record shows each one passed unchanged.
    void MoveAndClick()
    {
        capture.MouseMove(40, 50);
        capture.MouseDown(41, 51, 4, 2);
        capture.MouseUp(42, 52, 4);
    }

    AppLib::WidgetManager& manager = *world.app->mWidgetManager;
    MouseCapture capture;
    MouseOwner owner;
};

TEST_F(MouseCaptureTest, MovesPressesAndReleasesReachTheOwnerUnchanged)
{
    capture.mOwner = &owner;
    // Mouse input mode: moves, presses and releases all reach the owner.
    manager.mInputMode = AppLib::WidgetManager::kInputMouse;
    MoveAndClick();
    EXPECT_EQ(owner.events, std::vector<std::string>({ "move 40,50", "down 41,51 4 2", "up 42,52 4" }));
}

TEST_F(MouseCaptureTest, WhileThePadDrivesThePointerMovesAreDroppedButPressesPass)
{
    capture.mOwner = &owner;
    // Gamepad input mode: only the move is dropped; the press and release still reach the owner.
    manager.mInputMode = AppLib::WidgetManager::kInputGamepad;
    MoveAndClick();
    EXPECT_EQ(owner.events, std::vector<std::string>({ "down 41,51 4 2", "up 42,52 4" }));
}

TEST_F(MouseCaptureTest, WithoutAnOwnerEverythingIsDropped)
{
    // mOwner is left as constructed, and the owner sees none of the three events.
    MoveAndClick();
    EXPECT_TRUE(owner.events.empty());
}

} // namespace
