/*
 * Turns raw pad readings into one JoystickState per slot and sends listener events. Update reads
 * every slot at once, and Poll then handles each one. Poll shifts current values into the previous
 * fields and scales the raw sticks and triggers. It then folds held buttons and stick crossings
 * into one mask, and sends button edges, then trigger changes, then axis changes, updating
 * mActivePad as it goes. A disconnected slot goes through Unplug instead.
 */
#include "appframework/joystickmanager.h"

#include "appframework/platform/pads.h"

#include <algorithm>
#include <cmath>

// Keeps the array returned by Read and mStates the same length, so Update's pad index stays in
// range for both.
static_assert(JoystickManager::kMaxJoysticks == Platform::kPadSlots, "one record per pad slot");

namespace {

// How far out a stick must go to count as a push in a direction.
constexpr float kCrossingThreshold = 0.75f;
// Smaller changes of a stick or trigger are not reported.
constexpr float kChangeThreshold = 0.001f;
// For example, a raw -32768 gives exactly -1 and 16384 gives 0.5.
constexpr float kStickScale = 1.0f / 32768.0f;
constexpr float kTriggerRange = 255.0f;

struct ButtonBit {
    uint16_t pad;
    uint32_t joystick;
};

// Pad bits missing from this table never reach mButtons.
const ButtonBit kButtonBits[] = {
    { Platform::kPadA, JoystickState::kButtonA },
    { Platform::kPadB, JoystickState::kButtonB },
    { Platform::kPadX, JoystickState::kButtonX },
    { Platform::kPadY, JoystickState::kButtonY },
    { Platform::kPadLeftShoulder, JoystickState::kButtonLeftShoulder },
    { Platform::kPadRightShoulder, JoystickState::kButtonRightShoulder },
    { Platform::kPadBack, JoystickState::kButtonBack },
    { Platform::kPadStart, JoystickState::kButtonStart },
    { Platform::kPadDpadUp, JoystickState::kDpadUp },
    { Platform::kPadDpadDown, JoystickState::kDpadDown },
    { Platform::kPadDpadRight, JoystickState::kDpadRight },
    { Platform::kPadDpadLeft, JoystickState::kDpadLeft },
    { Platform::kPadLeftStickPress, JoystickState::kLeftStickPress },
    { Platform::kPadRightStickPress, JoystickState::kRightStickPress },
};

uint32_t HeldButtons(uint16_t padButtons)
{
    uint32_t buttons = 0;
    for (const ButtonBit& mapping : kButtonBits)
        if ((padButtons & mapping.pad) != 0)
            buttons |= mapping.joystick;
    return buttons;
}

// The bit of a crossing from before to now: negativeBit when the axis reaches
// -threshold or less from above it, positiveBit when it reaches threshold or
// more from below it, else 0.
uint32_t Crossing(float before, float now, uint32_t negativeBit, uint32_t positiveBit)
{
    // For example, going from -0.5 to -0.8 returns negativeBit, but going from -0.8 to -0.9
    // returns 0. A crossing bit therefore lasts a single poll.
    if (before > -kCrossingThreshold && now <= -kCrossingThreshold)
        return negativeBit;
    if (before < kCrossingThreshold && now >= kCrossingThreshold)
        return positiveBit;
    return 0;
}

uint32_t StickCrossings(const JoystickState& s)
{
    // Left x is measured from the value last reported. That value moves only on changes above
    // kChangeThreshold. The other axes use the values saved at the start of Poll.
    return Crossing(s.mLeftXReported, s.mLeftX, JoystickState::kLeftStickLeft, JoystickState::kLeftStickRight)
        | Crossing(s.mLeftYPrev, s.mLeftY, JoystickState::kLeftStickDown, JoystickState::kLeftStickUp)
        | Crossing(s.mRightXPrev, s.mRightX, JoystickState::kRightStickLeft, JoystickState::kRightStickRight)
        | Crossing(s.mRightYPrev, s.mRightY, JoystickState::kRightStickDown, JoystickState::kRightStickUp);
}

bool Differs(float now, float previous)
{
    return std::fabs(now - previous) > kChangeThreshold;
}

// True when the value moved away from previous, which then takes it.
bool TakeChange(float now, float& previous)
{
    if (!Differs(now, previous))
        return false;
    previous = now;
    return true;
}

} // namespace

JoystickManager::JoystickManager(SystemManager& system, Platform::PadSource& pads)
    : mSystem(system)
    , mPads(pads)
{
}

JoystickManager::~JoystickManager()
{
    Stop();
}

bool JoystickManager::Start()
{
    mSystem.AddListener(this);
    return true;
}

void JoystickManager::Stop()
{
    mSystem.RemoveListener(this);
}

void JoystickManager::AddListener(Listener* listener)
{
    // Removing first keeps each listener in the list once, and adding it again moves it to the
    // end.
    RemoveListener(listener);
    mListeners.push_back(listener);
}

void JoystickManager::RemoveListener(Listener* listener)
{
    mListeners.erase(std::remove(mListeners.begin(), mListeners.end(), listener), mListeners.end());
}

const JoystickState& JoystickManager::GetJoystickState(int pad) const
{
    static const JoystickState zero;
    // Out-of-range indexes share this static record, which stays all zero because it is handed out
    // as const.
    return pad >= 0 && pad < kMaxJoysticks ? mStates[pad] : zero;
}

void JoystickManager::SetJoystickState(int pad, const JoystickState& state)
{
    if (pad >= 0 && pad < kMaxJoysticks)
        mStates[pad] = state;
}

void JoystickManager::Update()
{
    if (!mPollingEnabled)
        return;
    const std::array<Platform::PadState, Platform::kPadSlots> pads = mPads.Read();
    for (int pad = 0; pad < kMaxJoysticks; ++pad)
        Poll(pad, pads[static_cast<size_t>(pad)]);
}

void JoystickManager::Poll(int pad, const Platform::PadState& state)
{
    JoystickState& s = mStates[pad];
    // The left x keeps the value last reported instead.
    s.mLeftYPrev = s.mLeftY;
    s.mRightXPrev = s.mRightX;
    s.mRightYPrev = s.mRightY;
    // Saved before the connection check, so Unplug finds in mButtonsPrev the buttons held at the
    // last poll.
    s.mButtonsPrev = s.mButtons;
    s.mLeftTriggerPrev = s.mLeftTrigger;
    s.mRightTriggerPrev = s.mRightTrigger;
    if (!state.connected) {
        Unplug(pad);
        return;
    }

    s.mLeftX = state.leftX * kStickScale;
    s.mLeftY = state.leftY * kStickScale;
    s.mRightX = state.rightX * kStickScale;
    s.mRightY = state.rightY * kStickScale;
    s.mLeftTrigger = state.leftTrigger / kTriggerRange;
    s.mRightTrigger = state.rightTrigger / kTriggerRange;
    // Because crossing bits clear on the next poll, each crossing produces a down and then an up.
    s.mButtons = HeldButtons(state.buttons) | StickCrossings(s);
    SendButtonChanges(pad, s.mButtonsPrev, s.mButtons);

    // Uses |= rather than || so every TakeChange runs and each previous field is updated, even
    // after an earlier axis has changed.
    bool axesChanged = TakeChange(s.mLeftX, s.mLeftXReported);
    axesChanged |= TakeChange(s.mLeftY, s.mLeftYPrev);
    axesChanged |= TakeChange(s.mRightX, s.mRightXPrev);
    axesChanged |= TakeChange(s.mRightY, s.mRightYPrev);

    if (Differs(s.mLeftTrigger, s.mLeftTriggerPrev) || Differs(s.mRightTrigger, s.mRightTriggerPrev)) {
        s.mLeftTriggerPrev = s.mLeftTrigger;
        s.mRightTriggerPrev = s.mRightTrigger;
        ForEachListener(
            [&](Listener* listener) { listener->JoyTriggers(pad, s.mLeftTrigger, s.mRightTrigger); });
        mActivePad = pad;
    }
    if (s.mButtons != 0)
        mActivePad = pad;
    if (axesChanged) {
        mActivePad = pad;
        ForEachListener(
            [&](Listener* listener) { listener->JoyAxes(pad, s.mLeftX, s.mLeftY, s.mRightX, s.mRightY); });
    }
}

void JoystickManager::Unplug(int pad)
{
    const uint32_t held = mStates[pad].mButtonsPrev;
    // Also zeroes mLeftXReported and every previous field, so the next connection starts from
    // rest.
    mStates[pad] = JoystickState();
    SendButtonChanges(pad, held, 0);
}

void JoystickManager::SendButtonChanges(int pad, uint32_t before, uint32_t now)
{
    // For example, before 0x3 and now 0x5 give 0x6. Bit 1 gets an up and then bit 2 gets a down,
    // lowest bit first, with each bit sent to every listener.
    const uint32_t changed = before ^ now;
    for (int bit = 0; bit < 32; ++bit) {
        const uint32_t mask = 1u << bit;
        if ((changed & mask) == 0)
            continue;
        const bool down = (now & mask) != 0;
        ForEachListener([&](Listener* listener) {
            if (down)
                listener->JoyButtonDown(pad, bit);
            else
                listener->JoyButtonUp(pad, bit);
        });
    }
}
