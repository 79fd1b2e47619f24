// A minimal application on the plain application base, run through the real
// process entry, so tests can check the process's exit status and the base's
// command-line switches. "quit" quits after a few update steps; "throw"
// throws from an update step; "-crash" faults on purpose while the command
// line is read, leaving a crash report in the data folder "ProcessProbe".
#include "appframework/appbase.h"
#include "appframework/drivers/windows/winmain.h"

#include <cstring>
#include <stdexcept>

namespace {

bool gThrow = false;

class ProbeApp : public AppLib::AppBase {
public:
    // Needs no window: the probe runs without a display. Only the command
    // line is read, by the base's own switches.
    void Init() override
    {
        SYS()->SetRegistryKey("ProcessProbe");
        SYS()->SetBuildString("build probe");
        ParseCommandLine();
    }

    void Update() override
    {
        if (gThrow)
            throw std::runtime_error("probe failure");
        if (++mUpdates == 3)
            SYS()->Quit();
    }

private:
    int mUpdates = 0;
};

} // namespace

int main(int argc, char** argv)
{
    gThrow = argc > 1 && std::strcmp(argv[1], "throw") == 0;
    return RunApplication([]() -> AppLib::AppBase* { return new ProbeApp(); });
}
