// The click catcher: every press over it reaches its listener; it draws
// nothing.

#include "src/catchall.h"

#include "support/game_world.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

// Counts each CatchAllClicked call it gets.
class CountingListener : public AppLib::CatchAll::Listener {
public:
    void CatchAllClicked() override { ++clicks; }
    int clicks = 0;
};

class CatchAllTest : public GameWorldTest {
protected:
    CatchAllTest()
    {
        // Covering the whole 1024 by 768 area puts every pointer position over the catcher. The
        // destructor takes it out of the manager before the member goes away.
        catchAll.Resize(0, 0, 1024, 768);
        manager.AddWidget(&catchAll);
    }
    ~CatchAllTest() override { manager.RemoveWidget(&catchAll); }

    AppLib::WidgetManager& manager = *world.app->mWidgetManager;
    AppLib::CatchAll catchAll;
    CountingListener listener;
};

TEST_F(CatchAllTest, EveryButtonsPressOverItReachesTheListener)
{
    catchAll.mListener = &listener;
    int presses = 0;
    // Buttons 1, 4 and 2 each add one click, after a move to the same point.
    for (const int button : { 1, 4, 2 }) {
        manager.MouseMove(300, 200);
        manager.MouseDown(300, 200, button, 1);
        manager.MouseUp(300, 200, button);
        EXPECT_EQ(listener.clicks, ++presses) << "button " << button;
    }
}

TEST_F(CatchAllTest, WithoutAListenerPressesAreSwallowedAndHiddenItTakesNone)
{
    // The first press has no listener to reach. After the listener is set, a hidden catcher still
    // counts nothing.
    manager.MouseDown(300, 200, 1, 1);
    manager.MouseUp(300, 200, 1);
    catchAll.mListener = &listener;
    catchAll.SetVisible(false);
    manager.MouseDown(300, 200, 1, 1);
    manager.MouseUp(300, 200, 1);
    EXPECT_EQ(listener.clicks, 0);
}

TEST_F(CatchAllTest, DrawingLeavesTheScreenAloneAndTheColourWhite)
{
    // The colour is set off white and the log is cleared, so only Draw's own operations and colour
    // change are seen.
    world.device->SetColorRGBA(10, 20, 30, 40);
    world.device->ClearLog();
    catchAll.Draw(world.device);
    EXPECT_TRUE(world.device->Ops().empty());
    EXPECT_EQ(world.device->GetColor().ToInt(), Color(255, 255, 255, 255).ToInt());
}

} // namespace
