#include "appframework/platform/events.h"

namespace Platform {
namespace {

// No window exists yet, so no message ever waits.
class WindowlessEvents final : public EventSource {
public:
    bool PollMessage(WindowMessage&) override { return false; }
};

} // namespace

EventSource& SystemEvents()
{
    static WindowlessEvents events;
    return events;
}

} // namespace Platform
