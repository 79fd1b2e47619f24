#pragma once

#include "appframework/widget.h"

// An invisible widget that hands the mouse to its owner: shown over a whole
// screen, every move, press and release anywhere reaches the owner's own
// handlers, with the same coordinates (both cover the screen from its
// corner). The lab shows one above all its widgets while a limb is being
// dragged or placed. Moves are dropped while the pad drives the pointer
// (the owner moves the pointer itself then); presses and releases always
// pass.
//
// The owner sizes it, shows or hides it and adds it as a child, which the
// owner's teardown deletes. Main thread only.
class MouseCapture : public AppLib::Widget {
public:
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button) override;

    // Receives the events; not owned. Null drops them.
    AppLib::Widget* mOwner = nullptr;

private:
    // The widget manager's input mode is the gamepad.
    bool PadDrives() const;
};
