// Runs the game as its program does, on the data archive of the working
// folder, until the title screen shows uncovered after the start-up logo
// and the loading; once its menu buttons have popped in it saves the
// title screen as "title.png" in the folder given as the only argument.
// Then the holiday season begins: after a few seconds of falling snow the
// screen is saved again as "holiday.png" (the santa hat on the game's
// name). Then, the snow gone, a run is saved on Open Water's second part
// and hard mode unlocked at the console, and the menu made afresh:
// "continue.png" shows the continue button, the run's sublevel under its
// caption, and the modes beside the new-game button. The rest is played
// with the keyboard alone, each key sent as the window system sends it:
//
//   "modes.png"    Right from the new-game button to the normal mode,
//                  Down to the hard mode, Return chooses it.
//   "options.png"  Tab round the menu to the options button, Return opens
//                  the options; Up climbs the column to the sound button,
//                  where Left turns the sound down a step, and Tab goes
//                  onto its slider, whose thumb shows the focus.
//   "stats.png"    Down to the advanced button, Return, Up to the
//                  statistics button, Return shows the statistics; Escape
//                  hides them, and the focus is back on the statistics
//                  button, saved as "statsclosed.png". Escape closes the
//                  options, and the probe quits as the title screen's quit
//                  button does.
//
// Exit status: the game's own (0 after a normal end), or 1 when the title
// screen did not show in time, a key did not lead where it should or a
// screenshot was not written, with the reason on standard error.
#include "appframework/slider.h"
#include "probe_app.h"
#include "src/animbuttonwidget.h"
#include "src/buttonwithslider.h"
#include "src/flyingbutton.h"
#include "src/pausemenu.h"
#include "src/statsscreen.h"
#include "src/titlescreen.h"

#include <functional>
#include <string>

namespace {

// Updates of the title screen before the first picture: the buttons pop in
// within 0.6 seconds.
constexpr int kMenuUpdates = 80;
// Updates of holiday snow before the second.
constexpr int kSnowUpdates = 400;
// Updates after the loading before the title screen must be up: the logo
// plays a few seconds.
constexpr int kTitleDeadline = 3000;
// Updates the keys of a step are given to reach the focus (the window's
// queued keys come through in a later pass), and presses of one key at
// most on the way to a button.
constexpr int kKeyUpdates = 30;
constexpr int kMostPresses = 12;

// What the keys of one step lead to: the widget that must have the focus
// once they came through (null: they did not lead where they should), and
// the picture then saved or, without one, what comes next.
struct KeyStep {
    std::function<AppLib::Widget*()> target;
    std::string shot;
    std::function<void()> next;
};

class TitleProbe : public ProbeApp {
public:
    void Update() override
    {
        GameApp::Update();
        if (!mLoadingTakenOver || mDone || ShotPending())
            return;
        ++mUpdatesLoaded;
        if (!TitleShows() && !mPauseMenu) {
            if (mUpdatesLoaded > kTitleDeadline)
                Fail("the title screen did not show");
            return;
        }
        ++mTitleUpdates;
        if (mTitleUpdates == mShotAt)
            SaveShot(mNextShot);
        else if (mKeysSent && ++mKeyUpdates == kKeyUpdates)
            CheckKeyStep();
    }

private:
    const char* ProbeName() const override { return "title_probe"; }

    bool TitleShows()
    {
        return mTitleScreen && mWidgetManager->HasWidget(mTitleScreen) && !mTitleScreen->mLoading
            && mFadeFX->IsIdle();
    }

    void Saved(const std::string& shot) override
    {
        if (shot == "title.png") {
            mHolidayMode = 1;
            ShotAfter(kSnowUpdates, "holiday.png");
        } else if (shot == "holiday.png") {
            ShowSavedRun();
        } else if (shot == "continue.png") {
            ChooseHardMode();
        }
        else if (shot == "modes.png")
            OpenOptions();
        else if (shot == "options.png")
            ShowStatistics();
        else if (shot == "stats.png")
            HideStatistics();
        else if (shot == "statsclosed.png")
            CloseOptions();
    }

    // The keys are on their way; the step is checked once they came
    // through.
    void Expect(KeyStep step)
    {
        mStep = std::move(step);
        mKeysSent = true;
        mKeyUpdates = 0;
    }

    void CheckKeyStep()
    {
        mKeysSent = false;
        AppLib::Widget* target = mStep.target();
        if (!target || mWidgetManager->mFocusWidget != target) {
            Fail("the keys of the step before \"" + mStep.shot + "\" did not lead to their control");
            return;
        }
        if (mStep.shot.empty())
            mStep.next();
        else
            SaveShot(mStep.shot);
    }

    // Presses the key until the focus is on the widget, at most
    // kMostPresses times; the focus moves as the keys are handled, so this
    // runs on the manager directly, as the window's input reaches it.
    bool MoveFocusTo(AppLib::Widget* widget, int key, char16_t character = 0)
    {
        for (int press = 0; press < kMostPresses && mWidgetManager->mFocusWidget != widget; ++press) {
            mWidgetManager->KeyDown(key);
            if (character != 0)
                mWidgetManager->KeyChar(character);
            mWidgetManager->KeyUp(key);
        }
        if (mWidgetManager->mFocusWidget == widget)
            return true;
        Fail("the keys did not reach the control");
        return false;
    }

    // The picture named `shot` once the title has shown this many updates
    // more.
    void ShotAfter(int updates, const std::string& shot)
    {
        mShotAt = mTitleUpdates + updates;
        mNextShot = shot;
    }

    // A run saved on Open Water's second part, and hard mode unlocked: the
    // menu is made afresh, as when the title shows again.
    void ShowSavedRun()
    {
        mHolidayMode = 0;
        for (const char16_t* line : { u"set hardmodeunlocked 1", u"set continuegame 1", u"set levelnum 0",
                 u"set sublevelnum 1" })
            RunConsoleLine(line);
        mTitleScreen->RefreshButtons();
        ShotAfter(kMenuUpdates, "continue.png");
    }

    void ChooseHardMode()
    {
        mWidgetManager->SetFocus(mTitleScreen->mStartButton);
        PressKey(Platform::KeyRight);
        PressKey(Platform::KeyDown);
        TypeKey(Platform::KeyReturn, u'\r');
        Expect({ [this]() -> AppLib::Widget* {
                    return mTitleScreen->mSelectedGameType == AppLib::GAMETYPE_HARD
                        ? static_cast<AppLib::Widget*>(mTitleScreen->mHardModeButton)
                        : nullptr;
                },
            "modes.png", {} });
    }

    void OpenOptions()
    {
        if (!MoveFocusTo(mTitleScreen->mOptionsButton, Platform::KeyTab, u'\t'))
            return;
        TypeKey(Platform::KeyReturn, u'\r');
        mVolumeBefore = GetSfxVolume();
        Expect({ [this]() -> AppLib::Widget* { return mPauseMenu ? mPauseMenu->mBackToGameButton : nullptr; },
            "", [this]() { TurnSoundDown(); } });
    }

    void TurnSoundDown()
    {
        if (!MoveFocusTo(mPauseMenu->mSoundButton, Platform::KeyUp))
            return;
        PressKey(Platform::KeyLeft);
        TypeKey(Platform::KeyTab, u'\t');
        Expect({ [this]() -> AppLib::Widget* {
                    return GetSfxVolume() < mVolumeBefore ? mPauseMenu->mSoundSlider : nullptr;
                },
            "options.png", {} });
    }

    void ShowStatistics()
    {
        if (!MoveFocusTo(mPauseMenu->mAdvancedButton, Platform::KeyDown))
            return;
        mWidgetManager->KeyChar(u'\r');
        if (!MoveFocusTo(mPauseMenu->mViewStatsButton, Platform::KeyUp))
            return;
        TypeKey(Platform::KeyReturn, u'\r');
        Expect({ [this]() -> AppLib::Widget* { return mPauseMenu->mStatsScreen; }, "stats.png", {} });
    }

    void HideStatistics()
    {
        TypeKey(Platform::KeyEscape, u'\x1b');
        Expect({ [this]() -> AppLib::Widget* {
                    return mPauseMenu->mStatsScreen->mVisible ? nullptr : mPauseMenu->mViewStatsButton;
                },
            "statsclosed.png", {} });
    }

    void CloseOptions()
    {
        TypeKey(Platform::KeyEscape, u'\x1b');
        Expect({ [this]() -> AppLib::Widget* {
                    return mWidgetManager->HasWidget(mPauseMenu) ? nullptr : mWidgetManager->mFocusWidget;
                },
            "", [this]() { Finish(); } });
    }

    int mTitleUpdates = 0;
    int mShotAt = kMenuUpdates;
    std::string mNextShot = "title.png";
    KeyStep mStep;
    bool mKeysSent = false;
    int mKeyUpdates = 0;
    float mVolumeBefore = 0.0f;
};

} // namespace

int TitleProbeMain(int argc, char** argv)
{
    return RunProbe(
        argc, argv, "title_probe <folder>", []() -> AppLib::AppBase* { return new TitleProbe(); });
}
