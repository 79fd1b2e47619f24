#pragma once

#include <cstdint>

namespace Platform {

// An opaque window handle; null means no window.
using WindowHandle = void*;

// Window message ids, with the numeric values of the original platform so
// that ranges (the mouse buttons) read the same.
namespace Msg {
enum : uint32_t {
    Create = 0x0001,
    Destroy = 0x0002,
    Move = 0x0003,
    Size = 0x0005,
    Enable = 0x000A,
    Paint = 0x000F,
    Close = 0x0010,
    QueryOpen = 0x0013,
    EraseBackground = 0x0014,
    SysColorChange = 0x0015,
    EndSession = 0x0016,
    ActivateApp = 0x001C,
    DisplayChange = 0x007E,
    RawInput = 0x00FF,
    KeyDown = 0x0100,
    KeyUp = 0x0101,
    Char = 0x0102,
    SysKeyDown = 0x0104,
    SysKeyUp = 0x0105,
    SysChar = 0x0106,
    SysCommand = 0x0112,
    Timer = 0x0113,
    MouseMove = 0x0200,
    LeftButtonDown = 0x0201,
    LeftButtonUp = 0x0202,
    LeftButtonDoubleClick = 0x0203,
    RightButtonDown = 0x0204,
    RightButtonUp = 0x0205,
    RightButtonDoubleClick = 0x0206,
    MiddleButtonDown = 0x0207,
    MiddleButtonUp = 0x0208,
    MouseWheel = 0x020A,
    Sizing = 0x0214,
    DeviceChange = 0x0219,
    Touch = 0x0240,
    MouseLeave = 0x02A3,
};
} // namespace Msg

// wParam values of a Size message.
enum SizeKind : uint64_t { SizeRestored = 0, SizeMinimized = 1, SizeMaximized = 2 };

// wParam values of a SysCommand message that the window may refuse.
enum SysCommandKind : uint64_t { SysCommandScreenSave = 0xF140, SysCommandMonitorPower = 0xF170 };

// wParam of a Sizing message: the edge being dragged.
enum SizingEdge : uint64_t {
    EdgeLeft = 1,
    EdgeRight = 2,
    EdgeTop = 3,
    EdgeTopLeft = 4,
    EdgeTopRight = 5,
    EdgeBottom = 6,
    EdgeBottomLeft = 7,
    EdgeBottomRight = 8,
};

// The extra information of a mouse message made from pen or touch input,
// once masked with kTouchMouseMask.
constexpr uint32_t kTouchMouseSignature = 0xFF515700u;
constexpr uint32_t kTouchMouseMask = 0xFFFFFF00u;

// One window message in the form the window procedure reads: the original
// argument packing (signed 16-bit x and y in lParam, the wheel delta in the
// high word of wParam, virtual-key codes in wParam).
struct WindowMessage {
    WindowHandle window = nullptr;
    uint32_t message = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    uint32_t extraInfo = 0;
};

// Packs client coordinates the way mouse messages carry them.
inline int64_t PackPoint(int x, int y)
{
    return static_cast<int64_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                                static_cast<uint16_t>(x));
}

// The signed 16-bit low and high words of a packed point.
inline int PointX(int64_t lParam)
{
    return static_cast<int16_t>(static_cast<uint16_t>(lParam & 0xFFFF));
}
inline int PointY(int64_t lParam)
{
    return static_cast<int16_t>(static_cast<uint16_t>((lParam >> 16) & 0xFFFF));
}

// A client rectangle as its four edges.
struct ClientEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const ClientEdges& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

// Packs and unpacks client edges as four signed 16-bit values, the way a
// Sizing message carries its proposed rectangle.
inline int64_t PackEdges(const ClientEdges& edges)
{
    const auto word = [](int value, int shift) {
        return static_cast<uint64_t>(static_cast<uint16_t>(static_cast<int16_t>(value))) << shift;
    };
    return static_cast<int64_t>(word(edges.left, 0) | word(edges.top, 16) | word(edges.right, 32) |
                                word(edges.bottom, 48));
}

inline ClientEdges UnpackEdges(int64_t packed)
{
    const auto word = [packed](int shift) {
        return static_cast<int>(static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(packed) >> shift)));
    };
    return ClientEdges{word(0), word(16), word(32), word(48)};
}

// The source of the thread's window messages.
class EventSource {
public:
    virtual ~EventSource() = default;

    // Takes the next waiting message; false when none is waiting. Never
    // blocks.
    virtual bool PollMessage(WindowMessage& message) = 0;
};

// The process's own event source: the desktop's window messages.
EventSource& SystemEvents();

} // namespace Platform
