#pragma once

#include "appframework/drivers/windows/winsystem.h"
#include "support/fake_platform.h"
#include "support/sound_fixtures.h"

#include <memory>

// The services of a system manager that runs on fakes: no window system,
// controllers or sound card. The device becomes the system manager's own.
inline WinSystemManager::PlatformServices FakeServices(FakeClock& clock, FakeEvents& events, FakeDesktop& desktop,
                                                       FakePads& pads, IGraphicsDevice* device)
{
    return WinSystemManager::PlatformServices{clock, events, desktop, pads, std::make_unique<SilentOutput>(), device};
}
