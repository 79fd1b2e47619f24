#pragma once

#include "appframework/systemmanager.h"

#include <string>

namespace AppLib {

// Logs how long a step of a level's set-up takes, from its making to its
// end, in the system manager's timed log.
class TimedStep {
public:
    TimedStep(SystemManager& system, const std::string& label)
        : mSystem(system)
    {
        mSystem.StartTimedLog("%s", label.c_str());
    }
    ~TimedStep() { mSystem.EndTimedLog(); }
    TimedStep(const TimedStep&) = delete;
    TimedStep& operator=(const TimedStep&) = delete;

private:
    SystemManager& mSystem;
};

} // namespace AppLib
