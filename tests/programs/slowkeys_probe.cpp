// Runs the game as its program does, on the data archive of the working
// folder, at about five frames a second, and presses Escape on the first
// playing field as a player does through the X server (see SlowKeysProbe);
// the picture of the pause menu each press opened is saved in the folder
// given as the only argument.
//
// Needs xdotool and the display the probe starts on. Exit status: the
// game's own (0 after a normal end), or 1 when a press did not open the
// pause menu, the run did not come through in time or a screenshot was not
// written, with the reason on standard error.
#include "appframework/platform/threads.h"
#include "probe_app.h"
#include "screen_passing.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/basegame.h"
#include "src/games/firsttutorial.h"
#include "src/pausemenu.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kRunDeadline = 20000;
// Milliseconds each frame takes once the field shows: about five frames a
// second, as a software renderer draws a big window.
constexpr uint32_t kSlowFrameMs = 180;
// Frames a press is given to open the pause menu.
constexpr int kAnswerFrames = 10;

// How a press reaches the game: through the X server (the key down and up
// within one frame, or the up a frame after the down), or as window
// messages sent straight to the window procedure.
enum class Press { XWithinFrame, XAcrossFrames, MessagesWithinFrame };

constexpr Press kPresses[] = { Press::XWithinFrame, Press::XAcrossFrames, Press::MessagesWithinFrame };

const char* NameOf(Press press)
{
    switch (press) {
    case Press::XWithinFrame:
        return "an X press and release within one frame";
    case Press::XAcrossFrames:
        return "an X press, its release a frame later";
    default:
        return "window messages within one frame";
    }
}

// Enter on the title starts a new game; once its first playing field shows
// the head, frames slow to about five a second and Escape is pressed each
// way in turn; each press must open the pause menu ("slow-pause-<n>.png"),
// which the probe then closes itself before the next.
class SlowKeysProbe : public ScreenPassingProbe {
public:
    SlowKeysProbe()
    {
        // Kept before the probe's start forgets it, for xdotool.
        if (const char* display = std::getenv("DISPLAY"))
            mDisplay = display;
    }

    void Update() override
    {
        GameApp::Update();
        if (!RunOn(kRunDeadline, [&] { return "the slow run did not end in time: " + mStage; }))
            return;
        if (mSlow || !mFadeFX->IsIdle() || ShotPending())
            return;
        if (mTitleScreen && mWidgetManager->HasWidget(mTitleScreen)) {
            mStage = "starting from the title";
            // Again while the title stays: a press while it still loads or
            // comes in starts nothing.
            if (TitleUncovered() && !mTitleScreen->mLoading && ++mSettled % kSettledUpdates == 0)
                TypeKey(Platform::KeyReturn, u'\r');
            return;
        }
        if (AppLib::Widget* screen = ShownScreen()) {
            mStage = "passing a screen";
            if (++mSettled % kSettledUpdates == 0)
                PassScreen(screen);
            return;
        }
        mStage = "waiting for the field";
        if (FieldReady() && ++mFieldSettled > kSettledUpdates)
            StartSlowFrames();
    }

    void Draw(IGraphicsDevice* device) override
    {
        ProbeApp::Draw(device);
        if (!mSlow || mDone)
            return;
        Platform::SleepMilliseconds(kSlowFrameMs);
        StepPresses();
    }

private:
    const char* ProbeName() const override { return "slowkeys_probe"; }

    bool FieldReady()
    {
        if (!mBoard || !mWidgetManager->HasWidget(mBoard))
            return false;
        auto* tutorial = dynamic_cast<AppLib::FirstTutorialGame*>(mBoard);
        AppLib::GameObject* head = mBoard->mPlayer;
        return !(tutorial && tutorial->mRunning) && head && !head->IsKilled() && mBoard->mFreezeTime <= 0
            && mWidgetManager->mFocusWidget == mBoard;
    }

    void StartSlowFrames()
    {
        mStage = "pressing Escape at a low frame rate";
        mSlow = true;
        SetFrameInterval(0);
        if (mDisplay.empty() || !RunX("search --sync --name Krelstorm windowfocus --sync", false)) {
            Fail("xdotool could not focus the game's window");
            return;
        }
    }

    // One step per frame: press, wait for the menu, close it, next press.
    void StepPresses()
    {
        if (mPress >= std::size(kPresses)) {
            Finish();
            return;
        }
        const Press press = kPresses[mPress];
        ++mFrames;
        if (mFrames == 1) {
            if (press == Press::XWithinFrame)
                RunX("key Escape", true);
            else if (press == Press::XAcrossFrames)
                RunX("keydown Escape", true);
            else
                TypeKey(Platform::KeyEscape, 27);
            return;
        }
        if (mFrames == 2 && press == Press::XAcrossFrames)
            RunX("keyup Escape", true);
        const bool menuShows = mPauseMenu && mWidgetManager->HasWidget(mPauseMenu);
        std::fprintf(stderr, "slowkeys_probe: %s, frame %d: pause menu %s, fps %d\n", NameOf(press), mFrames,
            menuShows ? "shown" : "not shown", GetSystem().GetFPS());
        if (menuShows && mFrames > 2) {
            if (!mShotTaken) {
                mShotTaken = true;
                SaveShot("slow-pause-" + std::to_string(mPress) + ".png");
            }
            return;
        }
        if (mFrames > kAnswerFrames)
            Fail(std::string("Escape did not open the pause menu at a low frame rate: ") + NameOf(press));
    }

    void Saved(const std::string& /*shot*/) override
    {
        SetFrameInterval(0);
        KillPauseMenu();
        ++mPress;
        mFrames = 0;
        mShotTaken = false;
    }

    // xdotool with the arguments on the probe's display; in the background
    // when asked, so that the frame goes on meanwhile.
    bool RunX(const std::string& arguments, bool background)
    {
        const std::string line
            = "DISPLAY=" + mDisplay + " xdotool " + arguments + (background ? " >/dev/null 2>&1 &" : " >/dev/null");
        return std::system(line.c_str()) == 0;
    }

    std::string mDisplay;
    std::string mStage = "starting";
    int mSettled = 0;
    int mFieldSettled = 0;
    bool mSlow = false;
    size_t mPress = 0;
    int mFrames = 0;
    bool mShotTaken = false;
};

} // namespace

int SlowKeysProbeMain(int argc, char** argv)
{
    return RunProbe(argc, argv, "slowkeys_probe <screenshot folder>",
        []() -> AppLib::AppBase* { return new SlowKeysProbe(); });
}
