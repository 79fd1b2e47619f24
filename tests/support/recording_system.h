#pragma once

#include "appframework/drivers/windows/winsystem.h"
#include "appframework/textutil.h"
#include "support/fake_system.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

// A system manager on fakes for whole-application tests: its data folder is
// wherever the test puts it, the messages it would show in a box and the
// lines it would log are recorded instead, it never sleeps (so a read that
// waits for the cloud copy costs nothing), and it answers the command line
// the test sets.
class RecordingSystem : public WinSystemManager {
public:
    using WinSystemManager::WinSystemManager;

    std::string GetAppDataFolder() override
    {
        return dataFolder.empty() ? WinSystemManager::GetAppDataFolder() : dataFolder;
    }
    void ShowMessage(const std::string& text) override
    {
        shown.push_back(text);
        shownOn.push_back(std::this_thread::get_id());
    }
    void ShowMessageW(const std::u16string& text) override { ShowMessage(WStringToUtf8(text)); }
    void LogLine(const char* format, ...) override __attribute__((format(printf, 2, 3)))
    {
        char line[1024];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(line, sizeof(line), format, arguments);
        va_end(arguments);
        logged.emplace_back(line);
    }
    void Sleep(uint32_t) override { ++sleeps; }
    // Keys the test holds down count as held, besides those the window's
    // messages pressed.
    bool IsKeyDown(int virtualKey) override
    {
        return heldKeys.count(virtualKey) > 0 || WinSystemManager::IsKeyDown(virtualKey);
    }
    std::string GetCommandLine() override { return commandLine; }
    AppLib::MusicInterface* GetMusicInterface() override
    {
        return musicSet ? music : WinSystemManager::GetMusicInterface();
    }
    // Answers the music interface (null for none) in place of its own.
    void SetMusicInterface(AppLib::MusicInterface* interface)
    {
        music = interface;
        musicSet = true;
    }
    AppLib::SoundManager* GetSoundManager() override
    {
        return soundManager ? soundManager : WinSystemManager::GetSoundManager();
    }
    // The frame rate the test set; the counted one while it is negative.
    int GetFPS() override { return fps >= 0 ? fps : WinSystemManager::GetFPS(); }

    // The data folder; empty for the system manager's own.
    std::string dataFolder;
    std::vector<std::string> shown;
    // The thread each message was shown on.
    std::vector<std::thread::id> shownOn;
    std::vector<std::string> logged;
    int sleeps = 0;
    // Virtual-key codes held down by the test.
    std::set<int> heldKeys;
    std::string commandLine = "krelstorm";
    // When set, the sound manager the system hands out (a test's fake).
    AppLib::SoundManager* soundManager = nullptr;
    int fps = -1;

private:
    AppLib::MusicInterface* music = nullptr;
    bool musicSet = false;
};

// A recording system manager together with the fakes it runs on; the
// device (a FakeDevice unless given) becomes the system manager's.
struct RecordingSystemOnFakes {
    explicit RecordingSystemOnFakes(IGraphicsDevice* device = new FakeDevice)
        : system(FakeServices(clock, events, desktop, pads, device))
    {
    }

    FakeClock clock;
    FakeEvents events;
    FakeDesktop desktop;
    FakePads pads;
    RecordingSystem system;
};
