#pragma once

#include "appframework/systemmanager.h"

#include <cstdint>
#include <vector>

namespace Platform {
class PadSource;
struct PadState;
} // namespace Platform

// One controller's state as the joystick manager keeps it. Sticks run from
// -1 to 1 (y positive up), triggers from 0 to 1.
struct JoystickState {
    // Bits of mButtons. The stick crossings are set only in the poll in which
    // the stick crosses three quarters of its way out.
    static constexpr uint32_t kButtonA = 0x1;
    static constexpr uint32_t kButtonB = 0x2;
    static constexpr uint32_t kButtonX = 0x4;
    static constexpr uint32_t kButtonY = 0x8;
    static constexpr uint32_t kButtonLeftShoulder = 0x10;
    static constexpr uint32_t kButtonRightShoulder = 0x20;
    static constexpr uint32_t kButtonBack = 0x40;
    static constexpr uint32_t kButtonStart = 0x80;
    static constexpr uint32_t kDpadUp = 0x10000;
    static constexpr uint32_t kDpadDown = 0x20000;
    static constexpr uint32_t kDpadRight = 0x40000;
    static constexpr uint32_t kDpadLeft = 0x80000;
    static constexpr uint32_t kLeftStickUp = 0x100000;
    static constexpr uint32_t kLeftStickDown = 0x200000;
    static constexpr uint32_t kLeftStickRight = 0x400000;
    static constexpr uint32_t kLeftStickLeft = 0x800000;
    static constexpr uint32_t kRightStickUp = 0x1000000;
    static constexpr uint32_t kRightStickDown = 0x2000000;
    static constexpr uint32_t kRightStickRight = 0x4000000;
    static constexpr uint32_t kRightStickLeft = 0x8000000;
    static constexpr uint32_t kLeftStickPress = 0x10000000;
    static constexpr uint32_t kRightStickPress = 0x20000000;

    float mLeftX = 0.0f;
    float mLeftY = 0.0f;
    // The left x last reported to listeners.
    float mLeftXReported = 0.0f;
    float mLeftYPrev = 0.0f;
    float mRightX = 0.0f;
    float mRightY = 0.0f;
    float mRightXPrev = 0.0f;
    float mRightYPrev = 0.0f;
    uint32_t mButtons = 0;
    uint32_t mButtonsPrev = 0;
    float mLeftTrigger = 0.0f;
    float mLeftTriggerPrev = 0.0f;
    float mRightTrigger = 0.0f;
    float mRightTriggerPrev = 0.0f;
};

// Reads up to four game controllers once per update step, keeps a
// JoystickState for each and tells its listeners about changes. Main thread
// only; listeners are called synchronously from Update.
class JoystickManager : public SystemManager::Listener {
public:
    // Told about controller changes. Every operation does nothing by
    // default. Pads are 0 to 3; bits are indexes 0 to 31 into
    // JoystickState::mButtons.
    class Listener {
    public:
        virtual void JoyButtonDown(int /*pad*/, int /*bit*/) { }
        virtual void JoyButtonUp(int /*pad*/, int /*bit*/) { }
        virtual void JoyAxes(
            int /*pad*/, float /*leftX*/, float /*leftY*/, float /*rightX*/, float /*rightY*/)
        {
        }
        virtual void JoyTriggers(int /*pad*/, float /*left*/, float /*right*/) { }

    protected:
        // Listeners are never deleted through this interface.
        ~Listener() = default;
    };

    static constexpr int kMaxJoysticks = 4;

    // Reads the controllers from pads; Start and Stop register with system.
    // Both must outlive the manager.
    JoystickManager(SystemManager& system, Platform::PadSource& pads);
    // Unregisters from the system manager.
    virtual ~JoystickManager();
    JoystickManager(const JoystickManager&) = delete;
    JoystickManager& operator=(const JoystickManager&) = delete;

    // Polls the controllers, unless polling is disabled.
    void Update() override;
    // Appends the listener, first removing an earlier entry of it. Not owned.
    virtual void AddListener(Listener* listener);
    virtual void RemoveListener(Listener* listener);

    // The record of pad 0 to 3; an all-zero record for any other index.
    const JoystickState& GetJoystickState(int pad) const;
    // Replaces the record of pad 0 to 3 as it stands, telling no listener
    // and leaving the active pad alone; any other index is ignored. For
    // states that come from elsewhere than a poll, as a test's.
    void SetJoystickState(int pad, const JoystickState& state);
    // Registers the manager as a system listener, so it polls in every
    // update step. Always true.
    bool Start();
    void Stop();

    // The pad that last did something (a button held or crossed, a stick or
    // trigger moved); -1 until one has. Its users read and write it.
    int32_t mActivePad = -1;
    // While false nothing is polled and the records keep their values.
    bool mPollingEnabled = true;

private:
    void Poll(int pad, const Platform::PadState& state);
    // The pad was unplugged: its record becomes zero, and every button it
    // held is released for the listeners.
    void Unplug(int pad);
    // Sends a down or up for every bit that differs, bit by bit.
    void SendButtonChanges(int pad, uint32_t before, uint32_t now);
    template <typename Fn> void ForEachListener(Fn fn)
    {
        // The length is read again after each call, as a listener may
        // change the list.
        for (size_t i = 0; i < mListeners.size(); ++i)
            fn(mListeners[i]);
    }

    SystemManager& mSystem;
    Platform::PadSource& mPads;
    JoystickState mStates[kMaxJoysticks];
    std::vector<Listener*> mListeners;
};
