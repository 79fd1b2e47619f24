#pragma once

namespace AppLib {
class AppBase;
}

// The process entry's work: installs the crash handler; takes the
// achievements manager, gives it the store application id, registers it
// (-1 when that fails) and starts the store through it; creates the
// application with createApp, starts it, runs the system manager's main loop
// until it ends and deletes the application. Returns the process's exit
// status: 0 after a normal end, -1 when an exception escaped.
int RunApplication(AppLib::AppBase* (*createApp)());
