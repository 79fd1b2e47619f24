/*
 * Gives IGraphicsDevice its derived colour setters: each Color, RGB or RGBA form packs its values
 * into 0xAARRGGBB and ends in the device's own SetColorARGB or SetColor2ARGB.
 */
#include "appframework/graphicsdevice.h"

namespace {

uint32_t PackARGB(int r, int g, int b, int a)
{
    // Each channel is masked to its low byte, so 256 becomes 0 and -1 becomes 255; (255, 128, 0,
    // 255) packs to 0xFFFF8000.
    return (static_cast<uint32_t>(a & 0xFF) << 24) | (static_cast<uint32_t>(r & 0xFF) << 16)
        | (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}

} // namespace

void IGraphicsDevice::SetColor(const Color& color)
{
    SetColorARGB(color.ToInt());
}

void IGraphicsDevice::SetColorRGB(int r, int g, int b)
{
    // The RGB forms are fully opaque (alpha 255).
    SetColorRGBA(r, g, b, 255);
}

void IGraphicsDevice::SetColorRGBA(int r, int g, int b, int a)
{
    SetColorARGB(PackARGB(r, g, b, a));
}

void IGraphicsDevice::SetColor2(const Color& color)
{
    SetColor2ARGB(color.ToInt());
}

void IGraphicsDevice::SetColor2RGB(int r, int g, int b)
{
    SetColor2RGBA(r, g, b, 255);
}

void IGraphicsDevice::SetColor2RGBA(int r, int g, int b, int a)
{
    SetColor2ARGB(PackARGB(r, g, b, a));
}
