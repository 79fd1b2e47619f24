#pragma once

#include "toolkit/typefaces.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace SampleContent {

// A colour with channels from 0 to 1, alpha not multiplied in.
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

// A colour from 0xRRGGBB and an alpha.
Rgba Hex(uint32_t rgb, double alpha = 1.0);

// How a shape is filled: a vertical gradient from top to bottom (one colour
// when both are equal).
struct Fill {
    Rgba top;
    Rgba bottom;
};
inline Fill Solid(Rgba colour)
{
    return { colour, colour };
}

// An outline: its colour and width in pixels; a width of 0 draws none.
struct Outline {
    Rgba colour;
    double width = 0;
};

// A picture drawn with Cairo: clear shapes with outlines and gradients, and
// labels. Everything is drawn with anti-aliasing and without font hinting,
// so the same calls give the same pixels. Throws std::runtime_error when
// Cairo fails.
class Canvas {
public:
    // Transparent.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // For drawing what the helpers below do not cover.
    cairo_t* Context() const { return mCairo; }
    // The picture, for painting it onto another canvas (flushed by the
    // caller).
    cairo_surface_t* Surface() const { return mSurface; }

    void FillAll(const Fill& fill);
    void Box(double x, double y, double width, double height, double cornerRadius, const Fill& fill,
        const Outline& outline = {});
    void Disc(double centreX, double centreY, double radius, const Fill& fill, const Outline& outline = {});
    // A line of text centred on the point, its outline under its fill.
    void Label(const std::string& text, double centreX, double centreY, double pixelSize, Typeface typeface,
        const Fill& fill, const Outline& outline = {});
    // The width of a line of text.
    double LabelWidth(const std::string& text, double pixelSize, Typeface typeface);

    // The pixels as 0xAARRGGBB, rows from the top, the colour multiplied by
    // alpha (as an anim's images hold them) or not (as a PNG file does).
    std::vector<uint32_t> PremultipliedPixels() const;
    std::vector<uint32_t> StraightPixels() const;
    // Writes the picture as a PNG file with the framework's writer.
    void SavePng(const std::string& path) const;

    // The lettering of every canvas.
    static void SetTypefaces(const Typefaces* typefaces) { sTypefaces = typefaces; }

private:
    void SetFill(const Fill& fill, double top, double bottom);
    void SetFont(double pixelSize, Typeface typeface);
    // Fills the current path, then strokes it with the outline.
    void Paint(const Fill& fill, double top, double bottom, const Outline& outline);

    int mWidth;
    int mHeight;
    cairo_surface_t* mSurface = nullptr;
    cairo_t* mCairo = nullptr;
    static const Typefaces* sTypefaces;
};

// A soft round light: the colour fading out from the middle to nothing at
// the radius.
void SoftLight(cairo_t* cr, double x, double y, double radius, Rgba colour);

// Light streaming out of a point: count rays, each the given half-width
// (radians) wide, from the point to the radius, fading from the centre's
// colour to nothing at the rim.
void Rays(cairo_t* cr, double x, double y, double radius, int count, double halfWidth, Rgba colour);

// Starts a path of the ellipse about the point: a circle of the radius
// squashed to the share of its height (the caller fills or strokes it).
void EllipsePath(cairo_t* cr, double x, double y, double radius, double heightShare);

// Wear on a hull: soot, a soft dark blot around the point, and a jagged
// crack from the point to the right.
void Scorch(cairo_t* cr, double x, double y, double radius);
void Crack(cairo_t* cr, double x, double y, double length);

} // namespace SampleContent
