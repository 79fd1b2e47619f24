/*
 * Draws the ocean level's background pictures with cairo and saves each as a PNG claimed in the
 * content's files: a backdrop, two far rock shapes, the sea floor, light shafts, a tiling caustic
 * tile and two normal maps. The drawn shapes go through cairo paths and gradients on a Canvas. The
 * tile and the normal maps are computed pixel by pixel through PaintPixels, which writes straight
 * into the canvas's image surface. AddOceanBackground calls the writers in turn and registers only
 * the larger normal map, in the manifest's "Game" group.
 */
#include "families/families.h"
#include "toolkit/canvas.h"
#include "toolkit/random.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace SampleContent {

namespace {

constexpr double kTwoPi = 2 * M_PI;

// Sets every pixel of the canvas from the colour the function gives for
// its column and row (alpha not multiplied in).
void PaintPixels(Canvas& canvas, const std::function<Rgba(int x, int y)>& colourAt)
{
    cairo_surface_t* surface = cairo_get_target(canvas.Context());
    // Cairo's pending drawing must be flushed before the surface's memory is written directly, and
    // mark_dirty afterwards tells cairo those pixels changed outside it.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows lie stride bytes apart, which can be more than four bytes a pixel, so each row pointer
    // comes from the stride rather than the width.
    const int stride = cairo_image_surface_get_stride(surface);
    // Clamps a channel to 0–1 and premultiplies it by alpha: colour 0.5 at alpha 0.5 gives
    // lround(63.75) = 64, and the alpha byte itself, channel(1.0, 0.5), is lround(127.5) = 128.
    const auto channel = [](double value, double alpha) {
        return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * alpha * 255.0));
    };
    for (int y = 0; y < canvas.Height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgba colour = colourAt(x, y);
            const double alpha = std::clamp(colour.a, 0.0, 1.0);
            // Packs alpha, red, green and blue into one 32-bit word, from the high byte down.
            row[x] = channel(1.0, alpha) << 24 | channel(colour.r, alpha) << 16
                | channel(colour.g, alpha) << 8 | channel(colour.b, alpha);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// The watery tile: mid grey, which leaves a watery picture as it is, with
// brighter caustic lines of light. It tiles.
void WriteWateryTile(Content& content)
{
    constexpr int kSize = 256;
    Canvas canvas(kSize, kSize);
    PaintPixels(canvas, [](int x, int y) {
        // u and v each run over one full turn across the tile, and every term uses whole multiples
        // of them, so x = 0 and x = 256 give the same value and opposite edges meet.
        const double u = kTwoPi * x / kSize;
        const double v = kTwoPi * y / kSize;
        const double a = std::sin(3 * u + 2 * std::sin(2 * v));
        const double b = std::sin(4 * v + 2 * std::sin(3 * u + v));
        // Near 1 only where a or b crosses zero, and the sixth power thins these into lines. At
        // min(|a|,|b|) = 0.5 it is 0.5^6 ≈ 0.016, so grey stays about 0.5 away from the lines and
        // reaches 0.72 on them.
        const double lines = std::pow(1.0 - std::min(std::fabs(a), std::fabs(b)), 6);
        const double grey = 0.5 + 0.22 * lines;
        return Rgba { grey, grey, grey, 1.0 };
    });
    canvas.SavePng(content.files.Claim("images/ocean/common/watery_tile.png"));
}

// The open sea behind everything: bright near the surface, deep blue below.
void WriteBackdrop(Content& content)
{
    Canvas canvas(512, 768);
    canvas.FillAll({ Hex(0x3FA7C9), Hex(0x06284A) });
    canvas.SavePng(content.files.Claim("images/ocean/backdrop.png"));
}

// A far-off rock formation, pale with distance.
void WriteFarRocks(Content& content, const std::string& name, int width, int height, uint32_t seed)
{
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Context();
    Random random(seed);
    // The outline starts at the bottom-left corner, climbs through six jittered peaks (i = 0 to 5)
    // and closes via the bottom-right corner.
    cairo_move_to(cr, 0, height);
    const int peaks = 5;
    for (int i = 0; i <= peaks; ++i) {
        // Each peak sits within a fifth of a step of its even place and is clamped into the
        // picture; its height lies 10% to 55% of the way down.
        const double x = width * (i + random.Range(-0.2, 0.2)) / peaks;
        const double y = height * random.Range(0.1, 0.55);
        cairo_line_to(cr, std::clamp(x, 0.0, static_cast<double>(width)), y);
    }
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, height);
    // Alpha runs from 0.85 at the top to 0.95 at the bottom, so some of what lies behind shows
    // through.
    cairo_pattern_add_color_stop_rgba(shade, 0.0, 0.16, 0.42, 0.55, 0.85);
    cairo_pattern_add_color_stop_rgba(shade, 1.0, 0.05, 0.2, 0.33, 0.95);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    canvas.SavePng(content.files.Claim("images/ocean/" + name + ".png"));
}

// The sea floor: sand under a wavy edge, with pebbles and weed.
void WriteSeabed(Content& content)
{
    constexpr int kWidth = 1024;
    constexpr int kHeight = 200;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 0, kHeight);
    // Points are taken every 8 px from 0 to 1024 inclusive, 129 in all, and the edge's top stays
    // between y = 20 and y = 60.
    for (int x = 0; x <= kWidth; x += 8) {
        // Whole waves over the width, so that neighbouring pictures meet.
        const double top
            = 40 + 14 * std::sin(kTwoPi * x / kWidth * 3) + 6 * std::sin(kTwoPi * x / kWidth * 7);
        cairo_line_to(cr, x, top);
    }
    cairo_line_to(cr, kWidth, kHeight);
    cairo_close_path(cr);
    // The sand gradient starts at y = 20, the highest the edge can reach.
    cairo_pattern_t* sand = cairo_pattern_create_linear(0, 20, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(sand, 0.0, 0.78, 0.7, 0.5);
    cairo_pattern_add_color_stop_rgb(sand, 1.0, 0.42, 0.36, 0.26);
    cairo_set_source(cr, sand);
    cairo_fill(cr);
    cairo_pattern_destroy(sand);
    // One generator serves the pebbles and then the weed, so a change to the pebble count moves
    // the weed too.
    Random random(0x5EABED);
    for (int i = 0; i < 60; ++i) {
        const double grey = random.Range(0.3, 0.55);
        cairo_set_source_rgba(cr, grey, grey * 0.95, grey * 0.85, 0.9);
        // Pebble centres lie from y = 80 down, and a radius is at most 7, so pebbles stay below
        // the edge's lowest point at 60 and sit in the sand.
        cairo_arc(
            cr, random.Range(10, kWidth - 10), random.Range(80, kHeight - 8), random.Range(2, 7), 0, kTwoPi);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 14; ++i) {
        const double x = random.Range(20, kWidth - 20);
        const double height = random.Range(40, 90);
        cairo_set_source_rgba(cr, 0.12, 0.45, 0.22, 0.9);
        cairo_set_line_width(cr, 5);
        // Each frond rises from y = 70, just under the edge's lowest point, to 40–90 px above it
        // in one curve that bends left, right and back.
        cairo_move_to(cr, x, 70);
        cairo_curve_to(cr, x - 14, 70 - height * 0.3, x + 14, 70 - height * 0.6, x - 4, 70 - height);
        cairo_stroke(cr);
    }
    canvas.SavePng(content.files.Claim("images/ocean/seabed.png"));
}

// Slanting shafts of sunlight, drawn added to what lies below. The shafts
// reach down the screen's height but have faded out by 0.7 of it: the
// picture ends a little below that, as the rows under it would be wholly
// transparent and drawing them would only cost fill.
void WriteLightRays(Content& content)
{
    constexpr int kWidth = 600;
    constexpr int kHeight = 768;
    // The gradient and the rays are laid out over the full 768 rows. The fade reaches zero at 0.7
    // × 768 ≈ 538, so 544 rows keep all of it.
    constexpr int kPictureHeight = 544;
    Canvas canvas(kWidth, kPictureHeight);
    cairo_t* cr = canvas.Context();
    const double rays[][2] = { { 80, 60 }, { 260, 90 }, { 430, 50 } };
    for (const auto& ray : rays) {
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, kHeight);
        cairo_pattern_add_color_stop_rgba(fade, 0.0, 0.75, 0.95, 1.0, 0.5);
        cairo_pattern_add_color_stop_rgba(fade, 0.7, 0.75, 0.95, 1.0, 0.0);
        cairo_set_source(cr, fade);
        cairo_move_to(cr, ray[0], 0);
        cairo_line_to(cr, ray[0] + ray[1], 0);
        // Each ray slants 140 px rightwards over 768 rows. Cropped at 544 rows, the first ray's
        // bottom spans about x = 179 to 239.
        cairo_line_to(cr, ray[0] + ray[1] + 140, kHeight);
        cairo_line_to(cr, ray[0] + 140, kHeight);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    }
    canvas.SavePng(content.files.Claim("images/ocean/lightrays.png"));
}

} // namespace

void WriteNormalMap(Content& content, const std::string& path, int size, int waves, double amount)
{
    Canvas canvas(size, size);
    PaintPixels(canvas, [&](int x, int y) {
        const double u = kTwoPi * x / size;
        const double v = kTwoPi * y / size;
        // Whole multiples of u and v again make the map tile. dx and dy stay within −1 to 1, so
        // red and green stay within 0.5 ± amount; for water_distort (amount 0.15) that is 0.35 to
        // 0.65, with blue fixed at 1.
        const double dx = std::sin(waves * u + std::sin(2 * v)) * 0.6 + std::sin((waves + 1) * v) * 0.4;
        const double dy = std::cos(waves * v + std::sin(2 * u)) * 0.6 + std::cos((waves - 1) * u) * 0.4;
        return Rgba { 0.5 + amount * dx, 0.5 + amount * dy, 1.0, 1.0 };
    });
    canvas.SavePng(content.files.Claim(path + ".png"));
}

void AddOceanBackground(Content& content)
{
    WriteBackdrop(content);
    WriteFarRocks(content, "rocks_far_a", 360, 300, 0xF4A);
    WriteFarRocks(content, "rocks_far_b", 300, 240, 0xF4B);
    WriteSeabed(content);
    WriteLightRays(content);
    WriteWateryTile(content);
    WriteNormalMap(content, "images/shaders/distort_normals", 128, 3, 0.05);
    WriteNormalMap(content, "images/shaders/water_distort", 256, 4, 0.15);
    // The manifest takes the path without the ".png" that Claim was given.
    content.manifest.Add(
        "Game", ResourceManifest::Kind::Image, "IMAGE_SHADER_WATER_DISTORT", "images/shaders/water_distort");
}

} // namespace SampleContent
