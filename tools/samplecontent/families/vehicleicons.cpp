/*
 * Decides how each enemy class looks as an icon and paints it with cairo. A class listed in the
 * chooser table keeps its fixed colours, flags and opacity. Any other class gets a hull pair
 * picked by hashing its name, and its plane and armour flags are read from substrings of that
 * name. DrawVehicleIcon paints the whole icon into a cairo group and then lays that group down
 * once at the icon's opacity.
 */
#include "families/vehicleicons.h"

#include <cairo.h>

namespace SampleContent {

namespace {

// Hull and shade pairs for the classes without a look of their own.
const uint32_t kHullColours[][2] = {
    { 0xE07A5F, 0x9C4A33 },
    { 0x81B29A, 0x4E7A63 },
    { 0xF2CC8F, 0xB08A4E },
    { 0x9A8CC8, 0x5E5190 },
    { 0x6FB3C8, 0x3C7487 },
    { 0xD08BB0, 0x8E4F72 },
};

// A plain, case-sensitive substring test, so "heavysub" matches "heavy" and "cloakedheavyplane"
// matches both "heavy" and "plane".
bool Names(const std::string& className, const char* part)
{
    return className.find(part) != std::string::npos;
}

// The same class always draws the same colour.
const uint32_t* HullColoursOf(const std::string& className)
{
    // 32-bit FNV-1a over the name's bytes, so the colour depends only on the name and stays the
    // same from run to run and from build to build.
    uint32_t hash = 2166136261u;
    for (const char c : className)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // The hash modulo the table's six rows picks one hull and shade pair.
    return kHullColours[hash % (sizeof kHullColours / sizeof kHullColours[0])];
}

} // namespace

const std::vector<VehicleIcon>& ChooserVehicleIcons()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // returned reference.
    static const std::vector<VehicleIcon> icons = {
        { "sub", 0xF2C94C, 0xB07A1E, false, false, 1.0 },
        { "heavysub", 0x6C8A5C, 0x3C5232, false, true, 1.0 },
        { "cloakedsub", 0x5E7FA8, 0x2E4466, false, false, 0.55 },
        { "plane", 0xC8D2DC, 0x7D8A99, true, false, 1.0 },
    };
    return icons;
}

VehicleIcon VehicleIconOf(const std::string& className)
{
    // A listed class wins outright, so "heavysub" keeps its own green and its opacity instead of a
    // hashed colour.
    for (const VehicleIcon& icon : ChooserVehicleIcons()) {
        if (icon.className == className)
            return icon;
    }
    const uint32_t* colours = HullColoursOf(className);
    const bool armoured = Names(className, "heavy") || Names(className, "giga") || Names(className, "mega")
        || Names(className, "boss");
    return { className, colours[0], colours[1], Names(className, "plane"), armoured, 1.0 };
}

void DrawVehicleIcon(Canvas& canvas, const VehicleIcon& icon)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    // The parts overlap, so they are drawn into a group first; fading the parts one by one would
    // let the hull show through the tower and the wing.
    cairo_push_group(cr);
    const Outline rim { Hex(0x1C2430), 4 };
    if (icon.plane) {
        cairo_move_to(cr, w * 0.08, h * 0.2);
        cairo_line_to(cr, w * 0.22, h * 0.5);
        cairo_line_to(cr, w * 0.08, h * 0.55);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.3, 0.35, 0.42);
        cairo_fill(cr);
        canvas.Box(w * 0.06, h * 0.4, w * 0.86, h * 0.24, h * 0.12, { Hex(icon.hull), Hex(icon.shade) }, rim);
        cairo_move_to(cr, w * 0.4, h * 0.56);
        cairo_line_to(cr, w * 0.62, h * 0.56);
        cairo_line_to(cr, w * 0.42, h * 0.92);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.45, 0.5, 0.58);
        cairo_fill(cr);
        canvas.Box(w * 0.62, h * 0.34, w * 0.14, h * 0.12, h * 0.06, Solid(Hex(0x9FD8F0)), { Hex(0x1C2430), 2 });
    } else {
        canvas.Box(w * 0.42, h * 0.18, w * 0.18, h * 0.3, h * 0.05, { Hex(icon.hull), Hex(icon.shade) }, rim);
        cairo_set_source_rgb(cr, 0.2, 0.22, 0.25);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, w * 0.52, h * 0.18);
        cairo_line_to(cr, w * 0.52, h * 0.06);
        cairo_line_to(cr, w * 0.6, h * 0.06);
        cairo_stroke(cr);
        canvas.Box(w * 0.04, h * 0.38, w * 0.9, h * 0.4, h * 0.2, { Hex(icon.hull), Hex(icon.shade) }, rim);
        for (int port = 0; port < 3; ++port)
            canvas.Disc(w * (0.3 + port * 0.16), h * 0.56, h * 0.06, Solid(Hex(0xBFE8F5)), { Hex(0x1C2430), 2 });
    }
    if (icon.armoured) {
        cairo_set_source_rgba(cr, 0.12, 0.16, 0.1, 0.8);
        cairo_set_line_width(cr, 3);
        // Four seams at 0.22, 0.40, 0.58 and 0.76 of the width, all stroked together by the single
        // stroke after the loop.
        for (int plate = 1; plate < 5; ++plate) {
            cairo_move_to(cr, w * (0.04 + plate * 0.18), h * 0.4);
            cairo_line_to(cr, w * (0.04 + plate * 0.18), h * 0.76);
        }
        cairo_stroke(cr);
        for (int rivet = 0; rivet < 8; ++rivet)
            canvas.Disc(w * (0.1 + rivet * 0.1), h * 0.44, 3, Solid(Hex(0xD0D8C0)));
    }
    // Paints the group at the icon's opacity, for example 0.55 for "cloakedsub", and a plain paint
    // at 1.0 for the others.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, icon.opacity);
}

} // namespace SampleContent
