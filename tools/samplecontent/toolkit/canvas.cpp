/*
 * Wraps a Cairo ARGB32 image surface and its context. The drawing helpers build a path, and Paint
 * fills it with a vertical two-stop gradient, then optionally strokes an outline over it. Pixels
 * come out premultiplied for anims or straight for PNG files. Lettering uses the shared Typefaces
 * that Canvas::SetTypefaces installs, which must be set before any SetFont. The free functions
 * draw effects on any Cairo context.
 */
#include "toolkit/canvas.h"

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace SampleContent {

// Shared by every canvas and null until set; SetFont throws while it is null.
const Typefaces* Canvas::sTypefaces = nullptr;

Rgba Hex(uint32_t rgb, double alpha)
{
    // 0x3366CC gives 0x33/255 = 0.2, 0x66/255 = 0.4 and 0xCC/255 = 0.8.
    return { ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha };
}

Canvas::Canvas(int width, int height)
    : mWidth(width)
    , mHeight(height)
{
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    mCairo = cairo_create(mSurface);
    // A failed surface passes its error to the context created on it, so one status check covers
    // both.
    if (cairo_status(mCairo) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(mCairo);
        cairo_surface_destroy(mSurface);
        throw std::runtime_error(
            "Cairo cannot make a picture of " + std::to_string(width) + " x " + std::to_string(height));
    }
    // Fixed options replace the defaults: hinting is off, so glyph outlines and metrics are not
    // snapped to the pixel grid.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(mCairo, options);
    cairo_font_options_destroy(options);
    cairo_set_line_join(mCairo, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas()
{
    cairo_destroy(mCairo);
    cairo_surface_destroy(mSurface);
}

void Canvas::SetFill(const Fill& fill, double top, double bottom)
{
    // Cairo's default padding for linear gradients repeats the end colours above top and below
    // bottom.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(pattern, 0, fill.top.r, fill.top.g, fill.top.b, fill.top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, fill.bottom.r, fill.bottom.g, fill.bottom.b, fill.bottom.a);
    cairo_set_source(mCairo, pattern);
    cairo_pattern_destroy(pattern);
}

void Canvas::Paint(const Fill& fill, double top, double bottom, const Outline& outline)
{
    SetFill(fill, top, bottom);
    if (outline.width <= 0) {
        cairo_fill(mCairo);
        return;
    }
    // The path is preserved for the stroke. The stroke is centred on it, so half the outline width
    // lies over the fill's edge.
    cairo_fill_preserve(mCairo);
    cairo_set_source_rgba(mCairo, outline.colour.r, outline.colour.g, outline.colour.b, outline.colour.a);
    cairo_set_line_width(mCairo, outline.width);
    cairo_stroke(mCairo);
}

void Canvas::FillAll(const Fill& fill)
{
    cairo_rectangle(mCairo, 0, 0, mWidth, mHeight);
    SetFill(fill, 0, mHeight);
    cairo_fill(mCairo);
}

void Canvas::Box(double x, double y, double width, double height, double cornerRadius, const Fill& fill,
    const Outline& outline)
{
    // A 60 x 20 box with radius 15 gets 10, making its ends semicircles.
    const double r = std::min(cornerRadius, std::min(width, height) / 2);
    // A new sub-path stops the first arc from joining a line to any current point.
    cairo_new_sub_path(mCairo);
    cairo_arc(mCairo, x + width - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(mCairo, x + width - r, y + height - r, r, 0, M_PI / 2);
    cairo_arc(mCairo, x + r, y + height - r, r, M_PI / 2, M_PI);
    cairo_arc(mCairo, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(mCairo);
    Paint(fill, y, y + height, outline);
}

void Canvas::Disc(double centreX, double centreY, double radius, const Fill& fill, const Outline& outline)
{
    cairo_new_sub_path(mCairo);
    cairo_arc(mCairo, centreX, centreY, radius, 0, 2 * M_PI);
    Paint(fill, centreY - radius, centreY + radius, outline);
}

void Canvas::SetFont(double pixelSize, Typeface typeface)
{
    if (sTypefaces == nullptr)
        throw std::runtime_error("no typefaces to letter with");
    cairo_set_font_face(mCairo, sTypefaces->CairoFace(typeface));
    cairo_set_font_size(mCairo, pixelSize);
}

// x_advance is how far the pen moves, side bearings included, unlike the ink width.
double Canvas::LabelWidth(const std::string& text, double pixelSize, Typeface typeface)
{
    SetFont(pixelSize, typeface);
    cairo_text_extents_t extents;
    cairo_text_extents(mCairo, text.c_str(), &extents);
    return extents.x_advance;
}

void Canvas::Label(const std::string& text, double centreX, double centreY, double pixelSize,
    Typeface typeface, const Fill& fill, const Outline& outline)
{
    SetFont(pixelSize, typeface);
    cairo_text_extents_t extents;
    cairo_text_extents(mCairo, text.c_str(), &extents);
    // Centres the ink box rather than the advance: with x_bearing 1, width 40 and centre 100, x =
    // 79 and the ink spans 80..120.
    const double x = centreX - extents.x_bearing - extents.width / 2;
    const double y = centreY - extents.y_bearing - extents.height / 2;
    // Drops any leftover path so only the text is filled.
    cairo_new_path(mCairo);
    cairo_move_to(mCairo, x, y);
    cairo_text_path(mCairo, text.c_str());
    if (outline.width > 0) {
        // The outline goes under the fill, so the letters keep their shape.
        cairo_set_source_rgba(mCairo, outline.colour.r, outline.colour.g, outline.colour.b, outline.colour.a);
        // Doubled because the inner half of the stroke is covered by the fill, leaving
        // outline.width visible outside the letters.
        cairo_set_line_width(mCairo, outline.width * 2);
        cairo_stroke_preserve(mCairo);
    }
    // The gradient spans the ink box from its top (y + y_bearing) to its bottom.
    SetFill(fill, y + extents.y_bearing, y + extents.y_bearing + extents.height);
    cairo_fill(mCairo);
}

std::vector<uint32_t> Canvas::PremultipliedPixels() const
{
    // Flushes pending drawing before the memory is read directly.
    cairo_surface_flush(mSurface);
    if (cairo_status(mCairo) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(
            std::string("Cairo failed: ") + cairo_status_to_string(cairo_status(mCairo)));
    // Cairo's ARGB32 pixels are native-endian 0xAARRGGBB words with the
    // colour multiplied by alpha, rows a stride apart.
    const unsigned char* data = cairo_image_surface_get_data(mSurface);
    const int stride = cairo_image_surface_get_stride(mSurface);
    std::vector<uint32_t> pixels(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight));
    for (int row = 0; row < mHeight; ++row) {
        // The stride can exceed width * 4, so rows are copied one by one into a packed vector.
        const auto* source = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride);
        std::copy_n(source, mWidth, pixels.begin() + static_cast<ptrdiff_t>(row) * mWidth);
    }
    return pixels;
}

std::vector<uint32_t> Canvas::StraightPixels() const
{
    std::vector<uint32_t> pixels = PremultipliedPixels();
    for (uint32_t& pixel : pixels) {
        const uint32_t alpha = pixel >> 24;
        // At alpha 0 the colour is already zero, and at 255 premultiplied equals straight, so both
        // are left unchanged.
        if (alpha == 0 || alpha == 255)
            continue;
        const auto unmultiply = [&](int shift) {
            const uint32_t value = (pixel >> shift) & 0xFF;
            // Rounded division: value 64 at alpha 128 gives (16320 + 64) / 128 = 128; the min caps
            // the result at 255.
            return std::min<uint32_t>(255, (value * 255 + alpha / 2) / alpha) << shift;
        };
        pixel = (alpha << 24) | unmultiply(16) | unmultiply(8) | unmultiply(0);
    }
    return pixels;
}

void Canvas::SavePng(const std::string& path) const
{
    const std::vector<uint32_t> pixels = StraightPixels();
    ImageLib::Bitmap bitmap;
    bitmap.mWidth = mWidth;
    bitmap.mHeight = mHeight;
    // The bitmap gets its own copy of the straight pixels; SavePNG gets no premultiplied data.
    bitmap.mBits = std::make_unique<uint32_t[]>(pixels.size());
    std::copy(pixels.begin(), pixels.end(), bitmap.mBits.get());
    if (!ImageLib::SavePNG(path, bitmap))
        throw std::runtime_error("cannot write " + path);
}

void EllipsePath(cairo_t* cr, double x, double y, double radius, double heightShare)
{
    // Only builds the path; the caller fills or strokes it. Radius 10 with share 0.5 makes an
    // ellipse 20 wide and 10 tall. The path keeps its squashed shape after restore.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, heightShare);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, radius, 0, 2 * M_PI);
    cairo_restore(cr);
}

void Scorch(cairo_t* cr, double x, double y, double radius)
{
    // Near-black soot at alpha 0.85 in the centre fades to fully clear at the radius.
    cairo_pattern_t* soot = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(soot, 0.0, 0.12, 0.1, 0.08, 0.85);
    cairo_pattern_add_color_stop_rgba(soot, 1.0, 0.12, 0.1, 0.08, 0.0);
    cairo_set_source(cr, soot);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(soot);
}

void Crack(cairo_t* cr, double x, double y, double length)
{
    // The zigzag's vertical offsets (+5, -3, +4) are fixed pixels whatever the length.
    cairo_set_source_rgb(cr, 0.18, 0.13, 0.03);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + length * 0.3, y + 5);
    cairo_line_to(cr, x + length * 0.55, y - 3);
    cairo_line_to(cr, x + length, y + 4);
    cairo_stroke(cr);
}

void SoftLight(cairo_t* cr, double x, double y, double radius, Rgba colour)
{
    cairo_pattern_t* light = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(light, 0, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(light, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, light);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
}

void Rays(cairo_t* cr, double x, double y, double radius, int count, double halfWidth, Rgba colour)
{
    for (int ray = 0; ray < count; ++ray) {
        // Rays are evenly spaced from angle 0: four rays sit at 0, π/2, π and 3π/2. A count of 0
        // adds no path and divides nothing.
        const double angle = ray * 2 * M_PI / count;
        cairo_move_to(cr, x, y);
        cairo_arc(cr, x, y, radius, angle - halfWidth, angle + halfWidth);
        cairo_close_path(cr);
    }
    // All wedges are filled once with one radial fade. It starts at 8% of the radius, so the
    // centre keeps full colour.
    cairo_pattern_t* fade = cairo_pattern_create_radial(x, y, radius * 0.08, x, y, radius);
    cairo_pattern_add_color_stop_rgba(fade, 0, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(fade, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

} // namespace SampleContent
