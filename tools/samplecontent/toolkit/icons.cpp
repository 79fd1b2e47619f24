/*
 * Fits a piece of art into an icon. OpaqueBox scans the art's premultiplied pixels for the tight
 * box around those with alpha 16 or more. DrawFittedIcon scales that box into the icon less a
 * margin and centres it. It then paints a translucent black copy of the art, offset down and right
 * as a shadow, and the art over it, restoring the icon's context afterwards.
 */
#include "toolkit/icons.h"

#include "toolkit/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace SampleContent {

namespace {

// The box of the art's pixels that are not (nearly) clear.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
};

Box OpaqueBox(const Canvas& art)
{
    const std::vector<uint32_t> pixels = art.PremultipliedPixels();
    // Starts inside out (left at the width, right at 0), so the first visible pixel sets all four
    // sides; with none, right stays at or below left.
    Box box { art.Width(), art.Height(), 0, 0 };
    for (int y = 0; y < art.Height(); ++y) {
        for (int x = 0; x < art.Width(); ++x) {
            // Alpha is the top byte; under 16 of 255 counts as clear.
            if ((pixels[static_cast<size_t>(y * art.Width() + x)] >> 24) < 16)
                continue;
            box = { std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                std::max(box.bottom, y + 1) };
        }
    }
    if (box.right <= box.left)
        throw std::runtime_error("the art of an icon shows nothing");
    return box;
}

} // namespace

void DrawFittedIcon(Canvas& icon, const Canvas& art)
{
    const Box box = OpaqueBox(art);
    const double margin = icon.Height() * 0.06;
    const double width = box.right - box.left;
    const double height = box.bottom - box.top;
    // For a 128x128 icon (margin 7.68) and a 100x50 box, scale is min(112.64/100, 112.64/50) =
    // 1.1264.
    const double scale = std::min((icon.Width() - 2 * margin) / width, (icon.Height() - 2 * margin) / height);
    const double shadow = icon.Height() * 0.025;
    cairo_t* cr = icon.Context();
    cairo_surface_flush(art.Surface());
    cairo_save(cr);
    // Applied last to first: shift the box's corner to the origin, scale it, then centre it.
    cairo_translate(cr, (icon.Width() - width * scale) / 2, (icon.Height() - height * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -box.left, -box.top);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    // The offset is in scaled units, so the shadow lies shadow icon pixels away at any scale.
    cairo_mask_surface(cr, art.Surface(), shadow / scale, shadow / scale);
    cairo_set_source_surface(cr, art.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace SampleContent
