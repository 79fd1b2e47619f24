// The settings file: the input is "settings.txt" in the application's data
// folder (below the scratch folder through XDG_DATA_HOME), loaded by a fresh
// system manager over fake platform services. The window it then asks for
// must fit the screen.

#include "fuzzworkspace.h"

#include "appframework/drivers/windows/winsystem.h"
#include "support/fake_system.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzWorkspace& workspace = FuzzWorkspace::Get();
    setenv("XDG_DATA_HOME", workspace.Folder().c_str(), 1);
    workspace.WriteFile("Krelstorm/settings.txt", data, size);

    FakeClock clock;
    FakeEvents events;
    FakeDesktop desktop;
    FakePads pads;
    WinSystemManager system(FakeServices(clock, events, desktop, pads, new FakeDevice));
    system.SetRegistryKey("Krelstorm");
    system.LoadSettings();
    int x = 0, y = 0, width = 0, height = 0;
    system.GetWindowRect(x, y, width, height);
    FuzzRequire(width >= 320 && width <= desktop.primary.width, "the window is as wide as a screen allows");
    FuzzRequire(
        height >= 180 && height <= desktop.primary.height, "the window is as high as a screen allows");
    return 0;
}
