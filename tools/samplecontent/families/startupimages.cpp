/*
 * Draws the images used at startup: a tiling pencil-hatch texture, a cream paper texture and two
 * controller face buttons. Each is drawn on a canvas and saved as a PNG to a claimed path. The two
 * textures draw from Random generators built on fixed seeds.
 */
#include "families/families.h"
#include "toolkit/canvas.h"
#include "toolkit/random.h"

#include <cairo.h>

#include <cmath>

namespace SampleContent {

namespace {

// Pencil hatching on white, the strokes the sketch look shades dark areas
// with. It tiles: a stroke leaving one edge comes back at the other.
void WriteSketch(Content& content)
{
    constexpr int kSize = 256;
    Canvas canvas(kSize, kSize);
    canvas.FillAll(Solid(Hex(0xFFFFFF)));
    cairo_t* cr = canvas.Context();
    // Round caps soften the ends of the pencil strokes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Random random(0x5EE7C4);
    // 420 strokes, each leaning up and to the right at 45 degrees, give or take 0.18 radians.
    for (int i = 0; i < 420; ++i) {
        const double x = random.Range(0, kSize);
        const double y = random.Range(0, kSize);
        const double length = random.Range(14, 40);
        const double angle = M_PI / 4 + random.Range(-0.18, 0.18);
        const double grey = random.Range(0.35, 0.75);
        cairo_set_source_rgba(cr, grey, grey, grey, random.Range(0.35, 0.8));
        cairo_set_line_width(cr, random.Range(0.6, 1.4));
        // Each stroke is drawn at nine offsets: in place and shifted one tile in every direction.
        // The parts that fall off the canvas are clipped. A stroke starting at x 250 and running
        // past 256 also has a copy starting at x -6, which draws its missing part on the left
        // edge.
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const double sx = x + dx * kSize;
                const double sy = y + dy * kSize;
                cairo_move_to(cr, sx, sy);
                // The sine is subtracted because y grows downward, so pi/4 points up and to the
                // right.
                cairo_line_to(cr, sx + length * std::cos(angle), sy - length * std::sin(angle));
            }
        }
        // A single stroke paints all nine subpaths with this stroke's colour and width.
        cairo_stroke(cr);
    }
    canvas.SavePng(content.files.Claim("images/shaders/sketch.png"));
}

// Cream drawing paper with faint fibres and specks, shaded a little
// darker towards its edges.
void WritePaper(Content& content)
{
    constexpr int kSize = 512;
    Canvas canvas(kSize, kSize);
    canvas.FillAll({ Hex(0xF6F0E1), Hex(0xECE2CC) });
    cairo_t* cr = canvas.Context();
    Random random(0x9A9E7);
    // 900 faint fibres, each a curve whose control points bend 0.5 radians either side of its
    // direction.
    for (int i = 0; i < 900; ++i) {
        const double x = random.Range(0, kSize);
        const double y = random.Range(0, kSize);
        const double angle = random.Range(0, 2 * M_PI);
        const double length = random.Range(6, 26);
        const double shade = random.Range(0.55, 0.8);
        cairo_set_source_rgba(cr, shade, shade * 0.95, shade * 0.85, random.Range(0.05, 0.16));
        cairo_set_line_width(cr, random.Range(0.4, 1.0));
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + length * 0.3 * std::cos(angle + 0.5), y + length * 0.3 * std::sin(angle + 0.5),
            x + length * 0.7 * std::cos(angle - 0.5), y + length * 0.7 * std::sin(angle - 0.5),
            x + length * std::cos(angle), y + length * std::sin(angle));
        cairo_stroke(cr);
    }
    // 300 tiny brown specks.
    for (int i = 0; i < 300; ++i) {
        cairo_set_source_rgba(cr, 0.45, 0.4, 0.32, random.Range(0.08, 0.25));
        cairo_arc(cr, random.Range(0, kSize), random.Range(0, kSize), random.Range(0.4, 1.2), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // The radial gradient runs from radius 153.6 to 384 about the middle. Cairo pads gradients by
    // default, so the inside stays clear. A corner, about 362 pixels out, gets an alpha of about
    // 0.18 * (362 - 153.6) / 230.4, roughly 0.16.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(
        kSize / 2.0, kSize / 2.0, kSize * 0.3, kSize / 2.0, kSize / 2.0, kSize * 0.75);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0.4, 0.33, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0.4, 0.33, 0.2, 0.18);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    // cairo_set_source took its own reference, so this releases only the one from create.
    cairo_pattern_destroy(vignette);
    canvas.SavePng(content.files.Claim("images/ui/paper.png"));
}

// A controller face button: a glossy disc in the button's colour with its
// letter, drawn inline in texts.
void WriteControllerButton(
    Content& content, const std::string& path, const std::string& letter, uint32_t light, uint32_t dark)
{
    // A disc of radius 14.5 with a 1.5 rim just fills the 32-pixel canvas. The letter sits half a
    // pixel below centre.
    constexpr int kSize = 32;
    Canvas canvas(kSize, kSize);
    canvas.Disc(16, 16, 14.5, { Hex(light), Hex(dark) }, { Hex(0x101418), 1.5 });
    canvas.Label(letter, 16, 16.5, 19, Typeface::SansBold, Solid(Hex(0xFFFFFF)), { Hex(0x101418, 0.8), 1 });
    canvas.SavePng(content.files.Claim(path));
}

} // namespace

void AddStartupImages(Content& content)
{
    WriteSketch(content);
    WritePaper(content);
    WriteControllerButton(content, "images/ui/360_a.png", "A", 0x6EDC6E, 0x1E8C2E);
    WriteControllerButton(content, "images/ui/360_b.png", "B", 0xF47068, 0xB3261E);
}

} // namespace SampleContent
