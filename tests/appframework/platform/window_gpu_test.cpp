/*
 * Tests that need a real display and graphics. A hidden window must report the client and drawable
 * size it was created with. The desktop's screen-saver setting must still be under the program's
 * control while a window is open. The desktop display mode must report a usable size.
 */
#include "appframework/platform/desktop.h"
#include "appframework/platform/window.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

TEST(WindowTest, HiddenWindowHasTheClientSizeAskedFor)
{
    std::string error;
    // The last two arguments ask for a hidden window and give a string to receive the failure
    // reason, which is printed if creation fails.
    auto window = Platform::Window::Create("window test", 200, 120, false, &error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_NE(window->GetHandle(), nullptr);
    int width = 0;
    int height = 0;
    window->GetClientSize(width, height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 120);
    window->GetDrawableSize(width, height);
    // A drawable size equal to the client size means no high-density scaling was applied.
    EXPECT_EQ(width, 200) << "no high-density scaling";
    EXPECT_EQ(height, 120);
}

TEST(WindowTest, TheScreenSaverMayStartWhileAWindowIsOpenUnlessTurnedOff)
{
    Platform::Desktop& desktop = Platform::SystemDesktop();
    // Starting from allowed shows that opening a window does not itself turn the screen saver off.
    desktop.AllowScreenSaver(true);
    auto window = Platform::Window::Create("screen saver test", 64, 64, false);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(desktop.IsScreenSaverAllowed());
    desktop.AllowScreenSaver(false);
    EXPECT_FALSE(desktop.IsScreenSaverAllowed());
    desktop.AllowScreenSaver(true);
    EXPECT_TRUE(desktop.IsScreenSaverAllowed());
}

TEST(WindowTest, DesktopModeIsTheDisplaysSize)
{
    int width = 0;
    int height = 0;
    // The refresh rate starts at -1 so the check proves the call wrote it; zero is accepted.
    int refreshRate = -1;
    ASSERT_TRUE(Platform::GetDesktopDisplayMode(width, height, refreshRate));
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_GE(refreshRate, 0);
}

} // namespace
