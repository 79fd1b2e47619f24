#include "families/families.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>

namespace SampleContent {

namespace {

// A soft drop shadow: a dark ellipse filling the picture, opaque enough in
// the middle to read on sand and water and fading to nothing at its rim.
void WriteShadow(Content& content, const std::string& path, int width, int height, double darkness)
{
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_scale(cr, width / 2.0, height / 2.0);
    cairo_pattern_t* falloff = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(falloff, 0.0, 0.04, 0.05, 0.08, darkness);
    cairo_pattern_add_color_stop_rgba(falloff, 0.55, 0.04, 0.05, 0.08, darkness * 0.8);
    cairo_pattern_add_color_stop_rgba(falloff, 1.0, 0.04, 0.05, 0.08, 0.0);
    cairo_set_source(cr, falloff);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(falloff);
    cairo_restore(cr);
    canvas.SavePng(content.files.Claim(path + ".png"));
}

} // namespace

void AddShadows(Content& content)
{
    WriteShadow(content, "images/krel/head/krel_shadow", 192, 56, 0.55);
    WriteShadow(content, "images/vehicles/groundvehicle_shadow", 128, 32, 0.6);
    // Odd in both directions: its owner centres it in whole pixels.
    WriteShadow(content, "images/vehicles/gigatank_shadow", 257, 65, 0.65);
}

} // namespace SampleContent
