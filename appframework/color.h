#pragma once

#include <cstdint>

// A colour of four integer channels, each meant to lie in 0 to 255 (255 is
// full intensity and fully opaque). Nothing clamps them.
struct Color {
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    int32_t a = 255;

    // Opaque black.
    Color() = default;
    Color(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255)
        : r(red)
        , g(green)
        , b(blue)
        , a(alpha)
    {
    }
    // From a packed 0xAARRGGBB value.
    explicit Color(uint32_t packed);
    // From r, g, b; opaque.
    explicit Color(const int32_t (&rgb)[3])
        : r(rgb[0])
        , g(rgb[1])
        , b(rgb[2])
    {
    }

    // Each channel this * other / 255, truncated towards zero.
    Color operator*(const Color& other) const;
    // Each channel times the given value / 255, truncated towards zero.
    void Modulate(int32_t red, int32_t green, int32_t blue, int32_t alpha);
    // Each of the four channels times f, truncated towards zero.
    void Scale(float f);
    // Packed as 0xAARRGGBB; channels outside 0 to 255 are not masked.
    uint32_t ToInt() const;
};
