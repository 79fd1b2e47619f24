/*
 * Draws two small title-screen decorations with cairo and saves each as a PNG at a path claimed
 * from content.files. AddTitleImages calls the two writers in turn, and they share nothing but
 * content.
 */
#include "families/families.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>

namespace SampleContent {

namespace {

// A red cap with a white fur band and a bobble, leaning to the right: the
// title screen puts it on the game's name in late December.
void WriteSantaHat(Content& content)
{
    constexpr int kWidth = 96;
    constexpr int kHeight = 80;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Context();
    // The outline starts at the left brim, curves up to the tip, folds back down to (64,40) and
    // ends at the right brim.
    cairo_move_to(cr, 10, 62);
    cairo_curve_to(cr, 18, 30, 40, 8, 70, 12);
    cairo_curve_to(cr, 80, 14, 84, 24, 82, 34);
    cairo_curve_to(cr, 74, 28, 66, 30, 64, 40);
    cairo_line_to(cr, 80, 62);
    cairo_close_path(cr);
    cairo_pattern_t* red = cairo_pattern_create_linear(0, 10, 0, 62);
    cairo_pattern_add_color_stop_rgb(red, 0, 0.88, 0.16, 0.16);
    cairo_pattern_add_color_stop_rgb(red, 1, 0.62, 0.06, 0.08);
    cairo_set_source(cr, red);
    // Keeping the path lets the dark outline stroke the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(red);
    cairo_set_source_rgb(cr, 0.3, 0.02, 0.04);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Drawn after the red body, so the band at y 58 to 74 covers the hat's edge at y 62, and the
    // bobble covers the folded tip near (82,34).
    canvas.Box(4, 58, 84, 16, 8, { Hex(0xFFFFFF), Hex(0xDCE4EC) }, { Hex(0x8C98A4), 1.5 });
    canvas.Disc(82, 38, 9, { Hex(0xFFFFFF), Hex(0xDCE4EC) }, { Hex(0x8C98A4), 1.5 });
    canvas.SavePng(content.files.Claim("images/title/santahat.png"));
}

// A six-armed snowflake, each arm with two pairs of branches.
void WriteSnowflake(Content& content)
{
    constexpr int kSize = 48;
    constexpr double kCentre = kSize / 2.0;
    constexpr double kArm = 20;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_translate(cr, kCentre, kCentre);
    for (int arm = 0; arm < 6; ++arm) {
        cairo_save(cr);
        // Each arm is turned a further 60 degrees about the centre. The path builds up across all
        // six arms and is only stroked after the loop.
        cairo_rotate(cr, arm * M_PI / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -kArm);
        for (const double along : { 0.45, 0.72 }) {
            // Branches shrink toward the tip and run at 45 degrees: at 0.45 the branch is 20 ×
            // 0.55 × 0.7 = 7.7, and at 0.72 it is 3.92.
            const double branch = kArm * (1.0 - along) * 0.7;
            cairo_move_to(cr, 0, -kArm * along);
            cairo_line_to(cr, -branch, -kArm * along - branch);
            cairo_move_to(cr, 0, -kArm * along);
            cairo_line_to(cr, branch, -kArm * along - branch);
        }
        cairo_restore(cr);
    }
    cairo_set_source_rgba(cr, 0.55, 0.7, 0.85, 0.9);
    cairo_set_line_width(cr, 4);
    // A 4-wide blue stroke under a 2-wide white stroke on the same path leaves a 1-pixel blue rim
    // on each side.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    canvas.SavePng(content.files.Claim("images/title/snowflake.png"));
}

} // namespace

void AddTitleImages(Content& content)
{
    WriteSantaHat(content);
    WriteSnowflake(content);
}

} // namespace SampleContent
