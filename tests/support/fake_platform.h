#pragma once

#include "appframework/graphicsdevice.h"
#include "appframework/platform/clock.h"
#include "appframework/platform/events.h"

#include <deque>

// A clock that only moves when the test moves it.
class FakeClock : public Platform::Clock {
public:
    uint32_t Milliseconds() override { return now; }
    uint32_t now = 5000;
};

// Hands out the messages the test queued in it.
class FakeEvents : public Platform::EventSource {
public:
    bool PollMessage(Platform::WindowMessage& message) override
    {
        if (waiting.empty())
            return false;
        message = waiting.front();
        waiting.pop_front();
        return true;
    }
    std::deque<Platform::WindowMessage> waiting;
};

// A device that can begin frames (or not) and counts what it presented.
class FakeDevice : public IGraphicsDevice {
public:
    bool Redraw() override { return canDraw; }
    bool Present() override
    {
        ++presents;
        return true;
    }
    bool canDraw = true;
    int presents = 0;
};
