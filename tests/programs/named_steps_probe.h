#pragma once

// The steps of a probe that goes through its run one named step after
// another: a step is named by a text, which a late run reports; the updates
// a step has counted start again at each new step. Each picture saved is
// reported on standard error with the updates the run had taken by then,
// and the probe's next step follows from it.

#include "probe_app.h"

#include <cstdio>
#include <string>
#include <utility>

template <class Base> class NamedStepsProbe : public Base {
public:
    explicit NamedStepsProbe(std::string firstStep)
        : mStep(std::move(firstStep))
    {
    }

protected:
    // Runs the current step for one update.
    virtual void UpdateStep() = 0;

    // Runs once the picture named `shot` has been saved: the probe's next
    // step.
    virtual void ShotSaved(const std::string& shot) = 0;

    // The probe moves on to the step of the name, its updates counted anew.
    void GoTo(const std::string& step)
    {
        mStep = step;
        mStepUpdates = 0;
    }

    // The step the probe is on.
    std::string mStep;
    // Updates the step has counted.
    int mStepUpdates = 0;

private:
    void Saved(const std::string& shot) final
    {
        std::fprintf(stderr, "%s: %s after %d updates\n", this->ProbeName(), shot.c_str(), this->mUpdatesLoaded);
        ShotSaved(shot);
    }
};
