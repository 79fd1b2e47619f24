// Opens the real game window, switches it to full screen and back, then
// closes it through a close message and ends like the game does.
#include "appframework/appbase.h"
#include "appframework/drivers/windows/winmain.h"
#include "appframework/drivers/windows/winsystem.h"

#include <cstdio>

namespace {

WinSystemManager* System()
{
    return static_cast<WinSystemManager*>(SYS());
}

class WindowProbeApp : public AppLib::AppBase {
public:
    void Init() override
    {
        SYS()->SetScreenSize(640, 360);
        SYS()->SetWindowRect(-1, -1, 640, 360);
        SYS()->SetFullscreen(false);
        AppBase::Init();
        if (!System()->GetMainWindow()) {
            std::fprintf(stderr, "no window\n");
            return;
        }
        SYS()->SetScreenMode(false, true, false); // full screen
        if (SYS()->IsWindowed())
            std::fprintf(stderr, "still windowed\n");
        SYS()->SetScreenMode(true, true, false); // and back
    }

    void Update() override
    {
        if (++mUpdates == 5)
            System()->WindowProc(Platform::WindowMessage{System()->GetMainWindow(), Platform::Msg::Close, 0, 0, 0});
    }

private:
    int mUpdates = 0;
};

} // namespace

int main()
{
    const int status = RunApplication([]() -> AppLib::AppBase* { return new WindowProbeApp(); });
    return SYS()->IsWindowed() ? status : 3;
}
