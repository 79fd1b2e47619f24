// The mouse trap: shown over a shop, it takes every click under its own id
// and draws nothing.

#include "src/mousetrap.h"

#include "support/game_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace TEST_FILE_SCOPE {

// The two ids only need to differ, so the shared listener's record tells which widget took each
// click.
constexpr int kTrapId = 3021;
constexpr int kButtonId = 7;

class ClickListener : public AppLib::ButtonListener {
public:
    void ButtonClick(int id) override { clicks.push_back(id); }
    std::vector<int> clicks;
};

TEST(MouseTrap, ShownOnTopItTakesEveryClickUnderItsIdAndDrawsNothing)
{
    GameWorld world;
    AppLib::WidgetManager& manager = *world.app->mWidgetManager;
    ClickListener listener;
    AppLib::ButtonWidget button(kButtonId, &listener);
    button.Resize(100, 100, 200, 50);
    // The trap shares the button's listener and covers the whole screen; the test relies on
    // SetZOrder(1), with the button's order left unset, to put the trap on top.
    MouseTrap trap(kTrapId, &listener);
    trap.Resize(0, 0, 1024, 768);
    trap.SetZOrder(1);
    manager.AddWidget(&button);
    manager.AddWidget(&trap);
    // The point 150,120 lies inside the button's box, x 100 to 300 and y 100 to 150.
    const auto click = [&manager] {
        manager.MouseMove(150, 120);
        manager.MouseDown(150, 120, 1, 1);
        manager.MouseUp(150, 120, 1);
    };

    click();
    // With the trap hidden the same click reaches the button, so the listener records the trap's
    // id first and then the button's.
    trap.SetVisible(false);
    click();
    EXPECT_EQ(listener.clicks, std::vector<int>({ kTrapId, kButtonId }));

    // The log is cleared so that only the ops issued by the trap's Draw are checked.
    world.device->ClearLog();
    trap.Draw(world.device);
    EXPECT_TRUE(world.device->Ops().empty());
    manager.RemoveWidget(&trap);
    manager.RemoveWidget(&button);
}

} // namespace
