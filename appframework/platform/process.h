#pragma once

#include <string>

namespace Platform {

// The process's whole command line: the program and its arguments joined by
// blanks, an argument that holds a blank in double quotes.
std::string CommandLine();

// Makes the signals that ask a program to end (SIGHUP when its terminal
// closes, SIGTERM, SIGINT) set a request that TakeQuitRequest answers,
// instead of ending the process at once, so that it can quit in order and
// save what it keeps. A message box that is up when such a signal arrives
// is closed (see ShowMessageBox). Main thread, at start-up.
void InstallQuitSignals();
// True once for every time such a signal arrived since the last call.
bool TakeQuitRequest();
// True from the first such signal on, whether or not it has been taken.
// Any thread.
bool QuitRequested();

// The name the user logged in with; "user" when none can be found.
std::string LoginName();

} // namespace Platform
