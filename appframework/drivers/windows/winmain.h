#pragma once

namespace AppLib {
class AppBase;
}

// The process entry's work: installs the crash handler; makes the signals
// that ask a program to end quit it in order; takes the instance lock (a
// second copy says so in a message box and leaves at once, status -1);
// makes a lost display end the program at once (status 1) after saving the
// settings; takes the achievements manager,
// gives it the store application id and registers it (-1 when that fails);
// creates the application with createApp and then starts the store (its
// table is content, in the archive the application opens); starts the
// application, runs the system manager's main loop until it ends and
// deletes the application. Returns the process's exit status: 0 after a
// normal end, -1 when the start could not go on (the application or the
// system manager said so) or an exception escaped.
int RunApplication(AppLib::AppBase* (*createApp)());
