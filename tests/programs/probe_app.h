#pragma once

// The base of the probes that drive the running game: the game itself, with
// messages that would wait in a box sent to standard error, a failure that
// ends the run, and the input a player gives, sent the way the window
// system and the widget manager deliver it.
//
// A probe names the picture it wants next with `SaveShot`; the next frame
// drawn is saved under that name in the probe's folder, then `Saved` runs
// with the name so that the probe can act on what the picture shows.

#include "appframework/console.h"
#include "appframework/drivers/windows/winmain.h"
#include "appframework/drivers/windows/winsystem.h"
#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/platform/events.h"
#include "appframework/platform/keys.h"
#include "appframework/textutil.h"
#include "appframework/widget.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/levelsmanager.h"
#include "src/titlescreen.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Where the probe saves its pictures (a folder, or the one picture's path
// for a probe that saves one), and why it failed; empty while it has not.
inline std::string gProbeOutput;
inline std::string gProbeFailure;

// Frames the probes draw while no picture is asked for: four a second are
// enough to watch, and drawing on a software rasteriser took most of a
// run's time (half of it at ten a second).
constexpr uint32_t kProbeFrameInterval = 250;

class ProbeApp : public AppLib::GameApp {
public:
    void Init() override
    {
        GameApp::Init();
        SetFrameInterval(kProbeFrameInterval);
        // The window is open: message boxes, which look for a display only
        // when they are shown, now write to standard error.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }

    void Draw(IGraphicsDevice* device) override
    {
        GameApp::Draw(device);
        if (mShot.empty() || mDone)
            return;
        const std::string shot = mShot;
        mShot.clear();
        const std::string path = ShotPath(shot);
        if (!device->SaveScreenshot(path)) {
            Fail("could not save the screenshot " + path);
            return;
        }
        std::fprintf(stderr, "%s: saved %s\n", ProbeName(), shot.c_str());
        if (mShot.empty())
            SetFrameInterval(kProbeFrameInterval);
        Saved(shot);
    }

protected:
    // The probe's name in its messages.
    virtual const char* ProbeName() const = 0;

    // Runs once the picture named `shot` has been saved.
    virtual void Saved(const std::string& shot) = 0;

    // The next frame is drawn and saved as `shot`.
    virtual void SaveShot(const std::string& shot)
    {
        mShot = shot;
        SetFrameInterval(0);
    }
    bool ShotPending() const { return !mShot.empty(); }

    // Where the picture named `shot` goes: inside the output folder.
    virtual std::string ShotPath(const std::string& shot) const { return gProbeOutput + "/" + shot; }

    // The run ends now, with success unless a failure was recorded.
    void Finish()
    {
        mDone = true;
        GetSystem().Quit();
    }

    // The run ends now and reports `reason` (the first one recorded).
    void Fail(const std::string& reason)
    {
        if (gProbeFailure.empty())
            gProbeFailure = reason;
        Finish();
    }

    // Counts one update of the run once the loading is over: false while
    // it is not, once the run is done, and when the updates since pass the
    // deadline, when the run fails with what `late()` says.
    template <class Late> bool RunOn(int deadline, Late late)
    {
        if (!mLoadingTakenOver || mDone)
            return false;
        if (++mUpdatesLoaded > deadline) {
            Fail(late());
            return false;
        }
        return true;
    }

    // A line typed at the console and entered.
    static void RunConsoleLine(const std::u16string& line)
    {
        AppLib::gConsole->mInputLine = line;
        AppLib::gConsole->ExecuteCommand();
    }

    // Frames come at most this often (milliseconds); 0 after every update.
    void SetFrameInterval(uint32_t milliseconds)
    {
        if (auto* system = dynamic_cast<WinSystemManager*>(&GetSystem()))
            system->SetFrameInterval(milliseconds);
    }

    // A key message to the main window, as the window system sends it.
    void SendKey(uint32_t message, int key)
    {
        auto* system = dynamic_cast<WinSystemManager*>(&GetSystem());
        if (!system) {
            Fail("the system manager takes no window messages");
            return;
        }
        Platform::WindowMessage sent;
        sent.window = system->GetMainWindow();
        sent.message = message;
        sent.wParam = static_cast<uint64_t>(key);
        system->WindowProc(sent);
    }

    // A key pressed and released.
    void PressKey(int key)
    {
        SendKey(Platform::Msg::KeyDown, key);
        SendKey(Platform::Msg::KeyUp, key);
    }

    // A key pressed and released with the character it types between, as
    // the window system sends Return, Escape, Tab and Space.
    void TypeKey(int key, char16_t character)
    {
        SendKey(Platform::Msg::KeyDown, key);
        SendKey(Platform::Msg::Char, character);
        SendKey(Platform::Msg::KeyUp, key);
    }

    // The Right arrow key held down or let go, each way sent once.
    void HoldRightKey(bool down)
    {
        if (down == mRightKeyHeld)
            return;
        SendKey(down ? Platform::Msg::KeyDown : Platform::Msg::KeyUp, Platform::KeyRight);
        mRightKeyHeld = down;
    }

    // Enter, as the window's input delivers it to the focused widget; the
    // run fails instead when the focus is not on the button, named in the
    // failure. True when Enter was pressed.
    bool PressEnterOn(AppLib::Widget* button, const std::string& name)
    {
        if (mWidgetManager->mFocusWidget != button) {
            Fail(name + " does not have the focus");
            return false;
        }
        mWidgetManager->KeyChar(u'\r');
        return true;
    }

    // A click with the pointer at the middle of the widget, through the
    // widget manager as the window's input arrives.
    void Click(AppLib::Widget* widget)
    {
        const Point corner = widget->GetAbsPos();
        const int x = corner.x + widget->mWidth / 2;
        const int y = corner.y + widget->mHeight / 2;
        mWidgetManager->MouseMove(x, y);
        mWidgetManager->MouseDown(x, y, kMouseLeft, 0);
        mWidgetManager->MouseUp(x, y, kMouseLeft);
    }

    // The console line that starts the sublevel of the name (such as
    // "level 1-g"), looked up in the loaded levels data by the sublevel's
    // name: a sublevel's letter depends on the sublevels before it. Empty
    // when no sublevel has the name.
    std::u16string SublevelCommand(const std::u16string& name)
    {
        for (int level = 0; level < GetLevelCount(); ++level) {
            for (int sublevel = 0; sublevel < GetSublevelCount(level); ++sublevel) {
                const LevelsManager::Sublevel* data = mLevelsManager->GetSublevel(level, sublevel);
                if (!data || data->mName != name)
                    continue;
                const std::string code = FormatLevelCode(level, sublevel);
                return u"level " + std::u16string(code.begin(), code.end());
            }
        }
        return u"";
    }

    // Starts the sublevel of the name at the console and gives its new
    // field the focus (the console leaves it paused under it; closing the
    // console resumes it). False, with the run failed, when no sublevel has
    // the name.
    bool StartSublevel(const std::u16string& name)
    {
        const std::u16string command = SublevelCommand(name);
        if (command.empty()) {
            Fail("the levels have no sublevel \"" + std::string(name.begin(), name.end()) + "\"");
            return false;
        }
        RunConsoleLine(command);
        FocusBoard();
        return true;
    }

    // Once the title screen is uncovered (the start-up logo, which plays
    // until it shows, would end over the field and send the game to the
    // title): the random numbers seeded and the sublevel of the name
    // started, once; later calls do nothing. True when this call started
    // it.
    bool StartSublevelOnceTitleShows(const std::u16string& name, uint32_t seed)
    {
        if (mSublevelStarted || !TitleUncovered())
            return false;
        mSublevelStarted = true;
        SeedRandom(seed);
        return StartSublevel(name);
    }

    // The console leaves the field paused under it; closing it gives the
    // field the focus again, which resumes the game. Nothing without a
    // field.
    void FocusBoard()
    {
        if (!mBoard)
            return;
        mWidgetManager->SetFocus(nullptr);
        mWidgetManager->SetFocus(mBoard);
    }

    // The title screen is up and no fade covers it.
    bool TitleUncovered() const
    {
        return mTitleScreen && mWidgetManager->HasWidget(mTitleScreen) && mFadeFX->IsIdle();
    }

    bool mDone = false;
    // HoldRightKey holds the Right arrow key down.
    bool mRightKeyHeld = false;
    // Updates counted by RunOn.
    int mUpdatesLoaded = 0;
    // StartSublevelOnceTitleShows has started its sublevel.
    bool mSublevelStarted = false;

private:
    std::string mShot;
};

// Stores the one argument in `gProbeOutput`, runs the application
// createApp makes and returns its exit status, or 1 with the failure on
// standard error when the probe recorded one, or 2 with the usage line for
// wrong arguments.
inline int RunProbe(int argc, char** argv, const char* usage, AppLib::AppBase* (*createApp)())
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    gProbeOutput = argv[1];
    const int status = RunApplication(createApp);
    if (!gProbeFailure.empty()) {
        std::fprintf(stderr, "%s\n", gProbeFailure.c_str());
        return 1;
    }
    return status;
}
