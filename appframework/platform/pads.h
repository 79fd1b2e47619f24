#pragma once

#include <array>
#include <cstdint>

namespace Platform {

// Game controllers in the original controller API's layout: four slots, each
// with a button word, two 8-bit triggers and four signed 16-bit stick axes.

// Bits of PadState::buttons; the values are the original API's.
constexpr uint16_t kPadDpadUp = 0x0001;
constexpr uint16_t kPadDpadDown = 0x0002;
constexpr uint16_t kPadDpadLeft = 0x0004;
constexpr uint16_t kPadDpadRight = 0x0008;
constexpr uint16_t kPadStart = 0x0010;
constexpr uint16_t kPadBack = 0x0020;
constexpr uint16_t kPadLeftStickPress = 0x0040;
constexpr uint16_t kPadRightStickPress = 0x0080;
constexpr uint16_t kPadLeftShoulder = 0x0100;
constexpr uint16_t kPadRightShoulder = 0x0200;
constexpr uint16_t kPadA = 0x1000;
constexpr uint16_t kPadB = 0x2000;
constexpr uint16_t kPadX = 0x4000;
constexpr uint16_t kPadY = 0x8000;

constexpr int kPadSlots = 4;

// One controller slot as read. An empty slot reads all zero, not connected.
struct PadState {
    bool connected = false;
    uint16_t buttons = 0;
    // 0 released to 255 fully pressed.
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
    // -32768 to 32767; x positive right, y positive up.
    int16_t leftX = 0;
    int16_t leftY = 0;
    int16_t rightX = 0;
    int16_t rightY = 0;
};

// The source of the controllers' states.
class PadSource {
public:
    virtual ~PadSource() = default;

    // Reads every slot as it is now. A controller keeps its slot until it is
    // unplugged; a new one takes the lowest free slot. Main thread only.
    virtual std::array<PadState, kPadSlots> Read() = 0;
};

// The machine's game controllers. The controller library starts on the first
// Read, not before, so merely creating users of this source starts nothing;
// when it cannot start, every slot reads empty.
PadSource& SystemPads();

// Conversions from the controller library's ranges, exposed for tests.
// Its y axes grow downwards: the value negated, with -32768 giving 32767.
int16_t PadAxisFlipped(int16_t libraryValue);
// Its triggers run 0 to 32767 (negative values count as 0).
uint8_t PadTriggerFromLibrary(int16_t libraryValue);

} // namespace Platform
