#pragma once

#include <cstdint>

namespace Platform {

// Tells whether showing frames with vertical sync on really waits for the
// display: a driver that cannot (a software renderer, a virtual display)
// shows them as fast as they come, and an idle menu then draws as many
// frames as the processor allows. Fed with the time of every present, it
// answers how far apart the program must keep its frames itself. Times are
// milliseconds of one clock. Main thread.
class PresentPacing {
public:
    // refreshRate: the display's refresh rate in hertz; 0 when unknown,
    // taken as 60.
    explicit PresentPacing(int refreshRate);

    // Vertical sync on or off; turning it on starts the watch afresh.
    void SetVSync(bool on);
    // A frame was shown at time now.
    void NotePresent(uint32_t now);
    // The least time between two frames that the program has to keep:
    // the refresh period once presents with vertical sync on have been seen
    // coming faster than the display refreshes; 0 while the driver waits
    // for the display, and with vertical sync off.
    uint32_t GetFrameInterval() const;

private:
    // Presents in a row that came too soon for a display that paces them.
    static constexpr int kEarlyPresentsToPace = 8;

    uint32_t mPeriod;
    bool mVSync = false;
    bool mPacing = false;
    bool mHasLastPresent = false;
    uint32_t mLastPresent = 0;
    int mEarlyPresents = 0;
};

} // namespace Platform
