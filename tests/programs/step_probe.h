#pragma once

// The base of the probes that go through screens one step after another,
// one update at a time once the loading is over and while no picture is
// pending. A step is named by a text, which a late run reports; the updates
// a step has counted start again at each new step. Each picture saved is
// reported on standard error with the updates the run had taken by then.

#include "screen_passing.h"
#include "src/titlescreen.h"

#include <cstdio>
#include <string>
#include <typeinfo>
#include <utility>

class StepProbe : public ScreenPassingProbe {
public:
    // The run must have ended `deadline` updates after the loading, or it
    // fails with `late` and the step it was on.
    StepProbe(int deadline, std::string late, std::string firstStep)
        : mStep(std::move(firstStep))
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
    // Runs the current step for one update.
    virtual void UpdateStep() = 0;

    // Runs once the picture named `shot` has been saved.
    virtual void ShotSaved(const std::string& shot) = 0;

    // The probe moves on to the step of the name, its updates counted anew.
    void GoTo(const std::string& step)
    {
        mStep = step;
        mStepUpdates = 0;
    }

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

    // The step the probe is on.
    std::string mStep;
    // Updates the step has counted.
    int mStepUpdates = 0;

private:
    // The kind of widget that has the focus, for a late run's report.
    std::string FocusName() const
    {
        const AppLib::Widget* focus = mWidgetManager->mFocusWidget;
        return focus ? typeid(*focus).name() : "none";
    }

    void Saved(const std::string& shot) final
    {
        std::fprintf(stderr, "%s: %s after %d updates\n", ProbeName(), shot.c_str(), mUpdatesLoaded);
        ShotSaved(shot);
    }

    int mDeadline;
    std::string mLate;
};
