/*
 * Converts colours to and from packed 0xAARRGGBB integers and scales their channels, either by
 * another colour's channels over 255 or by a float.
 */
#include "appframework/color.h"

namespace {

int32_t ModulateChannel(int32_t channel, int32_t factor)
{
    // Integer division truncates; for example, 200 * 128 / 255 = 100.
    return channel * factor / 255;
}

int32_t ScaleChannel(int32_t channel, float f)
{
    return static_cast<int32_t>(static_cast<float>(channel) * f);
}

} // namespace

// Alpha comes from the top byte, which the shift alone isolates; for example, 0x80FF0000 gives red
// 255, green 0, blue 0 and alpha 128.
Color::Color(uint32_t packed)
    : r(static_cast<int32_t>((packed >> 16) & 0xFF))
    , g(static_cast<int32_t>((packed >> 8) & 0xFF))
    , b(static_cast<int32_t>(packed & 0xFF))
    , a(static_cast<int32_t>(packed >> 24))
{
}

Color Color::operator*(const Color& other) const
{
    Color product = *this;
    product.Modulate(other.r, other.g, other.b, other.a);
    return product;
}

void Color::Modulate(int32_t red, int32_t green, int32_t blue, int32_t alpha)
{
    r = ModulateChannel(r, red);
    g = ModulateChannel(g, green);
    b = ModulateChannel(b, blue);
    a = ModulateChannel(a, alpha);
}

void Color::Scale(float f)
{
    r = ScaleChannel(r, f);
    g = ScaleChannel(g, f);
    b = ScaleChannel(b, f);
    a = ScaleChannel(a, f);
}

uint32_t Color::ToInt() const
{
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16)
        | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}
