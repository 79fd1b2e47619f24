#pragma once

// The base of the probes that go through screens one named step after
// another, one update at a time once the loading is over and while no
// picture is pending; a late run reports its step and the widget that had
// the focus.

#include "named_steps_probe.h"
#include "screen_passing.h"
#include "src/titlescreen.h"

#include <string>
#include <typeinfo>
#include <utility>

class StepProbe : public NamedStepsProbe<ScreenPassingProbe> {
public:
    // The run must have ended `deadline` updates after the loading, or it
    // fails with `late` and the step it was on.
    StepProbe(int deadline, std::string late, std::string firstStep)
        : NamedStepsProbe(std::move(firstStep))
        , mDeadline(deadline)
        , mLate(std::move(late))
    {
    }

    void Update() final
    {
        GameApp::Update();
        if (!RunOn(mDeadline, [&] { return mLate + " (step \"" + mStep + "\", focus: " + FocusName() + ")"; }))
            return;
        if (ShotPending())
            return;
        ++mStepUpdates;
        UpdateStep();
    }

protected:
    // Whether `shown` has held for the updates in a row (the step's updates
    // count again from none while it does not hold).
    bool ShownFor(bool shown, int updates)
    {
        if (!shown)
            mStepUpdates = 0;
        return shown && mStepUpdates >= updates;
    }

    // The picture once `shown` has held for the updates in a row.
    void SaveShotOnceShownFor(bool shown, int updates, const std::string& shot)
    {
        if (ShownFor(shown, updates))
            SaveShot(shot);
    }

    // The updates that take the seconds.
    int Seconds(float seconds) { return static_cast<int>(seconds / GetSystem().GetUpdateInterval()); }

    // The title screen is uncovered and done with the loading it shows
    // first.
    bool TitleReady() const { return TitleUncovered() && !mTitleScreen->mLoading; }

private:
    // The kind of widget that has the focus, for a late run's report.
    std::string FocusName() const
    {
        const AppLib::Widget* focus = mWidgetManager->mFocusWidget;
        return focus ? typeid(*focus).name() : "none";
    }

    int mDeadline;
    std::string mLate;
};
