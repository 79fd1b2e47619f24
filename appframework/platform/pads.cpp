/*
 * Reads SDL game controllers into four fixed slots. SystemPads hands out one SdlPads object. Its
 * first Read starts SDL's game-controller subsystem. Each Read then refreshes SDL's state, closes
 * controllers that were unplugged, opens newly seen ones into the lowest free slots, and converts
 * every open controller into a PadState using kButtonBits and the axis conversions below. A failed
 * start is remembered, so it is tried and reported only once, and every later Read returns empty
 * slots.
 */
#include "appframework/platform/pads.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace Platform {
namespace {

struct ButtonBit {
    SDL_GameControllerButton button;
    uint16_t bit;
};

// A held SDL button sets its bit in PadState::buttons; buttons missing from this table are never
// reported.
const ButtonBit kButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadDpadRight},
    {SDL_CONTROLLER_BUTTON_START, kPadStart},
    {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftStickPress},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadRightStickPress},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder},
    {SDL_CONTROLLER_BUTTON_A, kPadA},
    {SDL_CONTROLLER_BUTTON_B, kPadB},
    {SDL_CONTROLLER_BUTTON_X, kPadX},
    {SDL_CONTROLLER_BUTTON_Y, kPadY},
};

PadState ReadController(SDL_GameController* controller)
{
    PadState pad;
    pad.connected = true;
    for (const ButtonBit& mapping : kButtonBits)
        if (SDL_GameControllerGetButton(controller, mapping.button) != 0)
            pad.buttons |= mapping.bit;
    const auto axis = [controller](SDL_GameControllerAxis which) {
        return SDL_GameControllerGetAxis(controller, which);
    };
    // Triggers come as 0..32767; for example 16384 gives 16384 * 255 / 32767 = 127.
    pad.leftTrigger = PadTriggerFromLibrary(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    pad.rightTrigger = PadTriggerFromLibrary(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    pad.leftX = axis(SDL_CONTROLLER_AXIS_LEFTX);
    // SDL's y axes grow downwards; flipping them makes up positive, as PadState promises.
    pad.leftY = PadAxisFlipped(axis(SDL_CONTROLLER_AXIS_LEFTY));
    pad.rightX = axis(SDL_CONTROLLER_AXIS_RIGHTX);
    pad.rightY = PadAxisFlipped(axis(SDL_CONTROLLER_AXIS_RIGHTY));
    return pad;
}

// SDL's game controllers in four stable slots.
class SdlPads final : public PadSource {
public:
    SdlPads() = default;
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;
    ~SdlPads() override
    {
        // After SDL_Quit the controllers are closed already.
        if (!mStarted || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
            return;
        for (SDL_GameController*& controller : mSlots)
            Close(controller);
        // Pairs with the SDL_InitSubSystem in Start, which only ran when mStarted is true.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    std::array<PadState, kPadSlots> Read() override
    {
        std::array<PadState, kPadSlots> pads{};
        if (!Start())
            return pads;
        // Refreshes the state of the open controllers even when nobody pumps SDL events.
        SDL_GameControllerUpdate();
        // Closing unplugged controllers first frees their slots for controllers opened in this
        // same Read.
        CloseUnplugged();
        OpenNewControllers();
        for (int slot = 0; slot < kPadSlots; ++slot)
            if (mSlots[slot] != nullptr)
                pads[slot] = ReadController(mSlots[slot]);
        return pads;
    }

private:
    bool Start()
    {
        if (!mStarted && !mFailed) {
            mStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
            mFailed = !mStarted;
            if (mFailed)
                std::fprintf(stderr, "Game controllers unavailable: %s\n", SDL_GetError());
        }
        return mStarted;
    }

    static void Close(SDL_GameController*& controller)
    {
        if (controller != nullptr)
            SDL_GameControllerClose(controller);
        controller = nullptr;
    }

    void CloseUnplugged()
    {
        for (SDL_GameController*& controller : mSlots)
            if (controller != nullptr && !SDL_GameControllerGetAttached(controller))
                Close(controller);
    }

    bool IsOpen(SDL_JoystickID id) const
    {
        return std::any_of(std::begin(mSlots), std::end(mSlots), [id](SDL_GameController* controller) {
            return controller != nullptr
                && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == id;
        });
    }

    void OpenNewControllers()
    {
        const int devices = SDL_NumJoysticks();
        for (int device = 0; device < devices; ++device) {
            // Open controllers are matched by instance id, which stays fixed while a controller is
            // plugged in, whereas device indices can shift.
            if (!SDL_IsGameController(device) || IsOpen(SDL_JoystickGetDeviceInstanceID(device)))
                continue;
            SDL_GameController** freeSlot = std::find(std::begin(mSlots), std::end(mSlots), nullptr);
            // With all four slots taken, the remaining controllers wait until a slot frees up.
            if (freeSlot == std::end(mSlots))
                return;
            *freeSlot = SDL_GameControllerOpen(device);
        }
    }

    bool mStarted = false;
    bool mFailed = false;
    SDL_GameController* mSlots[kPadSlots] = {};
};

} // namespace

int16_t PadAxisFlipped(int16_t libraryValue)
{
    // The negation is done in int: -32768 becomes 32768, which is then clamped to 32767; 1000
    // becomes -1000.
    return static_cast<int16_t>(std::min(-static_cast<int>(libraryValue), 32767));
}

uint8_t PadTriggerFromLibrary(int16_t libraryValue)
{
    const int value = std::max<int>(libraryValue, 0);
    return static_cast<uint8_t>(value * 255 / 32767);
}

PadSource& SystemPads()
{
    // Built on the first call; Read, not construction, starts the subsystem.
    static SdlPads pads;
    return pads;
}

} // namespace Platform
