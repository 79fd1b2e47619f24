#include "appframework/platform/presentpacing.h"

namespace Platform {
namespace {

constexpr int kAssumedRefreshRate = 60;

} // namespace

PresentPacing::PresentPacing(int refreshRate)
    : mPeriod(static_cast<uint32_t>(1000 / (refreshRate > 0 ? refreshRate : kAssumedRefreshRate)))
{
}

void PresentPacing::SetVSync(bool on)
{
    mVSync = on;
    mPacing = false;
    mHasLastPresent = false;
    mEarlyPresents = 0;
}

void PresentPacing::NotePresent(uint32_t now)
{
    if (!mVSync || mPacing)
        return;
    // A display that paces presents lets a whole period (less the clock's
    // rounding) pass between two of them; one present that waits shows the
    // driver does.
    const bool early = mHasLastPresent && now - mLastPresent + 1 < mPeriod;
    mEarlyPresents = early ? mEarlyPresents + 1 : 0;
    mPacing = mEarlyPresents >= kEarlyPresentsToPace;
    mLastPresent = now;
    mHasLastPresent = true;
}

uint32_t PresentPacing::GetFrameInterval() const
{
    return mPacing ? mPeriod : 0;
}

} // namespace Platform
