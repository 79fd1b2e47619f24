#pragma once

// Virtual-key codes with the original platform's numeric values, which the
// game's key handling and its saved console bindings rely on. Letters and
// digits are their upper-case ASCII codes ('A'..'Z', '0'..'9').
namespace Platform {

enum VirtualKey : int {
    KeyBackspace = 0x08,
    KeyTab = 0x09,
    KeyReturn = 0x0D,
    KeyShift = 0x10,
    KeyControl = 0x11,
    KeyAlt = 0x12,
    KeyPause = 0x13,
    KeyCapsLock = 0x14,
    KeyEscape = 0x1B,
    KeySpace = 0x20,
    KeyPageUp = 0x21,
    KeyPageDown = 0x22,
    KeyEnd = 0x23,
    KeyHome = 0x24,
    KeyLeft = 0x25,
    KeyUp = 0x26,
    KeyRight = 0x27,
    KeyDown = 0x28,
    KeyPrintScreen = 0x2C,
    KeyInsert = 0x2D,
    KeyDelete = 0x2E,
    Key0 = 0x30,
    KeyA = 0x41,
    KeyNumpad0 = 0x60,
    KeyMultiply = 0x6A,
    KeyAdd = 0x6B,
    KeySubtract = 0x6D,
    KeyDecimal = 0x6E,
    KeyDivide = 0x6F,
    KeyF1 = 0x70,
    KeyF4 = 0x73,
    KeyF12 = 0x7B,
    KeyNumLock = 0x90,
    KeyScrollLock = 0x91,
    KeySemicolon = 0xBA,
    KeyEquals = 0xBB,
    KeyComma = 0xBC,
    KeyMinus = 0xBD,
    KeyPeriod = 0xBE,
    KeySlash = 0xBF,
    KeyBackquote = 0xC0,
    KeyLeftBracket = 0xDB,
    KeyBackslash = 0xDC,
    KeyRightBracket = 0xDD,
    KeyQuote = 0xDE,
};

} // namespace Platform
