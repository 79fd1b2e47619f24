#pragma once

#include "support/run_program.h"

#include <string>
#include <sys/types.h>

// A virtual X server (Xvfb) of the test's own, on a display number it picks
// itself, so that a test can run a program with a display and take the
// display away again. It needs no display of its own. Stopped (and
// collected) when the object goes.
class VirtualDisplay {
public:
    // Starts the server and waits until it takes connections; Name() is
    // empty when it did not start.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The display's name for DISPLAY (":<number>").
    const std::string& Name() const { return mName; }
    // Ends the server, as a closed X server ends: every client's connection
    // breaks. Waits for it a few seconds at most.
    void Kill();

private:
    pid_t mPid = -1;
    std::string mName;
};

// The environment of a program run on the display. The GL driver's worker
// threads can make the leak checker's tracer die on a loaded machine, as for
// programs run with the display kept: the leak check is off for these runs
// (leaks are checked by the in-process tests).
ProgramEnvironment OnDisplay(const VirtualDisplay& display);
