#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;
// Draws frame n of a picture that faces right.
using Draw = std::function<void(Canvas&, int frame)>;

constexpr int kFrameRate = 30;
constexpr int kDebrisSize = 32;

// ---------------------------------------------------------------------------
// Shapes shared by the pictures

// A point of a picture.
struct Corner {
    double x;
    double y;
};

// A closed path through the points, filled with the fill (its gradient
// over the picture's height) and outlined.
void Polygon(
    cairo_t* cr, const std::vector<Corner>& points, const Fill& fill, const Outline& outline, double height)
{
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(gradient, 0, fill.top.r, fill.top.g, fill.top.b, fill.top.a);
    cairo_pattern_add_color_stop_rgba(
        gradient, 1, fill.bottom.r, fill.bottom.g, fill.bottom.b, fill.bottom.a);
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
    cairo_set_source_rgba(cr, outline.colour.r, outline.colour.g, outline.colour.b, outline.colour.a);
    cairo_set_line_width(cr, outline.width);
    cairo_stroke(cr);
}

// A propeller at the stern: two blades, crossed one way or the other.
void Propeller(cairo_t* cr, double x, double y, double size, int frame)
{
    const double tilt = frame % 2 == 0 ? 0.3 : -0.3;
    cairo_set_source_rgb(cr, 0.22, 0.22, 0.25);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, x - size * tilt, y - size);
    cairo_line_to(cr, x + size * tilt, y + size);
    cairo_stroke(cr);
}

// A row of rivets between the two points.
void Rivets(Canvas& canvas, double x0, double x1, double y, int count)
{
    for (int i = 0; i < count; ++i)
        canvas.Disc(x0 + (x1 - x0) * i / (count - 1.0), y, 1.8, Solid(Hex(0xDDE4EA)));
}

// A row of teeth along the jaw line, pointing up or down.
void Teeth(cairo_t* cr, double x0, double x1, double y, int count, double length)
{
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.95);
    const double step = (x1 - x0) / count;
    for (int i = 0; i < count; ++i) {
        cairo_move_to(cr, x0 + step * i, y);
        cairo_line_to(cr, x0 + step * (i + 0.5), y + length);
        cairo_line_to(cr, x0 + step * (i + 1), y);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

// A glowing eye.
void Eye(Canvas& canvas, double x, double y, double radius, uint32_t glow)
{
    canvas.Disc(x, y, radius, Solid(Hex(glow)), { Hex(0x101418), 2 });
    canvas.Disc(x + radius * 0.3, y - radius * 0.3, radius * 0.35, Solid(Hex(0xFFFFFF)));
}

// A flat wing under the body for the air forms.
void Wing(cairo_t* cr, double w, double h, double x, uint32_t colour)
{
    const Rgba fill = Hex(colour);
    cairo_move_to(cr, w * (x - 0.12), h * 0.52);
    cairo_line_to(cr, w * (x + 0.14), h * 0.52);
    cairo_line_to(cr, w * (x - 0.02), h * 0.96);
    cairo_line_to(cr, w * (x - 0.14), h * 0.96);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.12, 0.16);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------------------
// The speedy and superfast subs and their air forms

// A slim racing submarine in the colours with a white stripe; a plane
// version carries wings and no tower.
void DrawRacer(Canvas& canvas, int frame, uint32_t light, uint32_t dark, bool plane)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    const Outline rim { Hex(0x1A1E2A), 3 };
    if (plane)
        Wing(cr, w, h, 0.48, dark);
    else
        canvas.Box(w * 0.5, h * 0.1, w * 0.16, h * 0.3, 5, { Hex(light), Hex(dark) }, rim);
    Polygon(cr,
        { { w * 0.08, h * 0.36 }, { w * 0.7, h * 0.3 }, { w * 0.97, h * 0.55 }, { w * 0.7, h * 0.8 },
            { w * 0.08, h * 0.74 } },
        { Hex(light), Hex(dark) }, rim, h);
    canvas.Box(w * 0.12, h * 0.5, w * 0.6, h * 0.08, 3, Solid(Hex(0xF8F8F8)));
    canvas.Disc(w * 0.78, h * 0.5, h * 0.1, Solid(Hex(0x9FE0FF)), { Hex(0x1A1E2A), 2 });
    // The stern fins, and what drives it: a propeller or a flame.
    Polygon(cr, { { w * 0.06, h * 0.18 }, { w * 0.2, h * 0.38 }, { w * 0.08, h * 0.42 } }, Solid(Hex(dark)),
        rim, h);
    Polygon(cr, { { w * 0.06, h * 0.92 }, { w * 0.2, h * 0.72 }, { w * 0.08, h * 0.68 } }, Solid(Hex(dark)),
        rim, h);
    if (plane) {
        const double flame = frame % 2 == 0 ? 0.06 : 0.0;
        canvas.Disc(w * (0.04 + flame * 0.5), h * 0.55, h * 0.12, Solid(Hex(0xFFB040, 0.9)));
    } else {
        Propeller(cr, w * 0.05, h * 0.55, h * 0.22, frame);
    }
}

std::vector<Vec2> RacerOutline(float w, float h)
{
    return { { w * 0.06f, h * 0.2f }, { w * 0.5f, h * 0.1f }, { w * 0.7f, h * 0.3f },
        { w * 0.97f, h * 0.55f }, { w * 0.7f, h * 0.8f }, { w * 0.06f, h * 0.9f } };
}

// A dark dart with swept fins and a jet at its stern that flickers.
void DrawDart(Canvas& canvas, int frame, bool plane)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    const Outline rim { Hex(0x0C1020), 3 };
    const double flame = frame % 2 == 0 ? 0.1 : 0.04;
    canvas.Disc(w * (0.1 - flame), h * 0.55, h * 0.16, Solid(Hex(0x80E0FF, 0.85)));
    canvas.Disc(w * 0.1, h * 0.55, h * 0.1, Solid(Hex(0xFFFFFF, 0.9)));
    if (plane)
        Wing(cr, w, h, 0.45, 0x2A3A8A);
    Polygon(cr, { { w * 0.24, h * 0.4 }, { w * 0.08, h * 0.06 }, { w * 0.44, h * 0.4 } },
        Solid(Hex(0x2A3A8A)), rim, h);
    Polygon(cr,
        { { w * 0.1, h * 0.42 }, { w * 0.62, h * 0.32 }, { w * 0.99, h * 0.56 }, { w * 0.62, h * 0.78 },
            { w * 0.1, h * 0.7 } },
        { Hex(0x4A62D8), Hex(0x1A2260) }, rim, h);
    canvas.Box(w * 0.2, h * 0.52, w * 0.5, h * 0.06, 3, Solid(Hex(0xFFE040)));
    canvas.Box(w * 0.66, h * 0.38, w * 0.14, h * 0.12, 5, Solid(Hex(0xA8F0FF)), { Hex(0x0C1020), 2 });
}

std::vector<Vec2> DartOutline(float w, float h)
{
    return { { w * 0.1f, h * 0.42f }, { w * 0.08f, h * 0.06f }, { w * 0.62f, h * 0.32f },
        { w * 0.99f, h * 0.56f }, { w * 0.62f, h * 0.78f }, { w * 0.1f, h * 0.7f } };
}

// ---------------------------------------------------------------------------
// The sharks

// A mechanical shark: a steel body with a white belly, a dorsal fin, a tail
// that sways from frame to frame, a glowing eye and a row of teeth. The
// armoured one is darker and plated; a flying one has wings.
void DrawShark(Canvas& canvas, int frame, bool armoured, bool wings)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    const Outline rim { Hex(0x14181E), 3 };
    const uint32_t light = armoured ? 0x6A7480 : 0x9AA8B6;
    const uint32_t dark = armoured ? 0x343C46 : 0x56626E;
    const double sway = (frame % 4 < 2 ? 1 : -1) * h * 0.06;
    if (wings)
        Wing(cr, w, h, 0.52, dark);
    // The tail and the dorsal fin behind the body.
    Polygon(cr,
        { { w * 0.2, h * 0.5 }, { w * 0.02, h * 0.14 + sway }, { w * 0.08, h * 0.5 },
            { w * 0.02, h * 0.86 + sway } },
        { Hex(light), Hex(dark) }, rim, h);
    Polygon(cr, { { w * 0.4, h * 0.34 }, { w * 0.5, h * 0.02 }, { w * 0.6, h * 0.34 } },
        { Hex(light), Hex(dark) }, rim, h);
    // The body: a long lens with a pointed snout.
    cairo_move_to(cr, w * 0.16, h * 0.5);
    cairo_curve_to(cr, w * 0.36, h * 0.2, w * 0.78, h * 0.22, w * 0.98, h * 0.48);
    cairo_curve_to(cr, w * 0.8, h * 0.8, w * 0.36, h * 0.82, w * 0.16, h * 0.5);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, h * 0.2, 0, h * 0.82);
    const Rgba top = Hex(light);
    cairo_pattern_add_color_stop_rgb(body, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(body, 0.55, top.r * 0.8, top.g * 0.8, top.b * 0.8);
    cairo_pattern_add_color_stop_rgb(body, 0.62, 0.92, 0.92, 0.9);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.78, 0.78, 0.76);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgb(cr, 0.08, 0.1, 0.12);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The mouth with its teeth, the gills, the eye and the panel seams.
    cairo_set_source_rgb(cr, 0.25, 0.05, 0.05);
    cairo_move_to(cr, w * 0.72, h * 0.6);
    cairo_line_to(cr, w * 0.94, h * 0.54);
    cairo_line_to(cr, w * 0.8, h * 0.68);
    cairo_close_path(cr);
    cairo_fill(cr);
    Teeth(cr, w * 0.76, w * 0.92, h * 0.58, 5, h * 0.05);
    cairo_set_source_rgba(cr, 0.1, 0.12, 0.14, 0.8);
    cairo_set_line_width(cr, 2);
    for (int gill = 0; gill < 3; ++gill) {
        cairo_move_to(cr, w * (0.58 + gill * 0.03), h * 0.4);
        cairo_line_to(cr, w * (0.56 + gill * 0.03), h * 0.56);
    }
    cairo_stroke(cr);
    Eye(canvas, w * 0.8, h * 0.42, h * 0.055, armoured ? 0xFF3020 : 0xFFD030);
    Rivets(canvas, w * 0.28, w * 0.7, h * 0.34, armoured ? 9 : 6);
    if (armoured) {
        for (const double x : { 0.32, 0.44 })
            canvas.Box(w * x, h * 0.36, w * 0.1, h * 0.2, 3, Solid(Hex(0x4A525C)), { Hex(0x14181E), 2 });
    }
}

std::vector<Vec2> SharkOutline(float w, float h)
{
    return { { w * 0.02f, h * 0.14f }, { w * 0.2f, h * 0.42f }, { w * 0.4f, h * 0.3f },
        { w * 0.5f, h * 0.04f }, { w * 0.62f, h * 0.3f }, { w * 0.98f, h * 0.48f }, { w * 0.78f, h * 0.74f },
        { w * 0.36f, h * 0.74f }, { w * 0.2f, h * 0.58f }, { w * 0.02f, h * 0.86f } };
}

// The armoured shark's damage layers over its plates: none, scorched, torn.
void DrawSharkDamage(Canvas& canvas, int stage)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width();
    const double h = canvas.Height();
    if (stage == 0) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, w * 0.34, h * 0.3);
        cairo_curve_to(cr, w * 0.5, h * 0.26, w * 0.7, h * 0.28, w * 0.84, h * 0.36);
        cairo_stroke(cr);
        return;
    }
    Scorch(cr, w * 0.4, h * 0.5, h * 0.14);
    Crack(cr, w * 0.62, h * 0.44, w * 0.1);
    if (stage == 2) {
        Scorch(cr, w * 0.68, h * 0.6, h * 0.16);
        Scorch(cr, w * 0.26, h * 0.48, h * 0.12);
        Crack(cr, w * 0.3, h * 0.58, w * 0.14);
        Crack(cr, w * 0.52, h * 0.34, w * 0.12);
    }
}

// ---------------------------------------------------------------------------
// The piranhas

// A mechanical piranha: a deep bronze body with a red belly, a wide mouth
// full of teeth at its front, a tail that beats and a fierce eye; the
// flying one has wings.
void DrawPiranha(Canvas& canvas, int frame, bool wings)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    const Outline rim { Hex(0x1E1208), 3 };
    const double beat = (frame % 4 < 2 ? 1 : -1) * h * 0.07;
    if (wings)
        Wing(cr, w, h, 0.5, 0x8A5A2A);
    Polygon(cr, { { w * 0.32, h * 0.5 }, { w * 0.02, h * 0.14 + beat }, { w * 0.02, h * 0.86 + beat } },
        { Hex(0xC89040), Hex(0x7A4A18) }, rim, h);
    Polygon(cr, { { w * 0.4, h * 0.2 }, { w * 0.52, h * 0.02 }, { w * 0.66, h * 0.16 } },
        Solid(Hex(0x9A6428)), rim, h);
    // The body: an egg from the tail to the snout.
    cairo_save(cr);
    cairo_translate(cr, w * 0.56, h * 0.5);
    cairo_scale(cr, w * 0.36, h * 0.42);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, h * 0.08, 0, h * 0.92);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.85, 0.63, 0.28);
    cairo_pattern_add_color_stop_rgb(body, 0.55, 0.78, 0.5, 0.2);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.69, 0.16, 0.09);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgb(cr, 0.12, 0.07, 0.03);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The mouth: a dark wedge at the snout, teeth above and below.
    Polygon(cr, { { w * 0.64, h * 0.6 }, { w * 0.93, h * 0.44 }, { w * 0.9, h * 0.78 } },
        Solid(Hex(0x3A0A08)), { Hex(0x1E1208), 2 }, h);
    Teeth(cr, w * 0.74, w * 0.9, h * 0.52, 4, h * 0.08);
    Teeth(cr, w * 0.74, w * 0.9, h * 0.74, 4, -h * 0.08);
    Eye(canvas, w * 0.72, h * 0.34, h * 0.08, 0xFF2010);
    Rivets(canvas, w * 0.3, w * 0.56, h * 0.3, 4);
    Rivets(canvas, w * 0.3, w * 0.56, h * 0.72, 4);
}

std::vector<Vec2> PiranhaOutline(float w, float h)
{
    return { { w * 0.02f, h * 0.14f }, { w * 0.3f, h * 0.3f }, { w * 0.52f, h * 0.04f },
        { w * 0.8f, h * 0.16f }, { w * 0.92f, h * 0.5f }, { w * 0.8f, h * 0.84f }, { w * 0.56f, h * 0.92f },
        { w * 0.3f, h * 0.7f }, { w * 0.02f, h * 0.86f } };
}

// ---------------------------------------------------------------------------
// The ambulances

// A white ambulance with a red cross and a stripe; its siren lamp blinks
// red and blue. The sub has a tower, the plane wings.
void DrawAmbulance(Canvas& canvas, int frame, bool plane)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    const Outline rim { Hex(0x30343C), 3 };
    const uint32_t lamp = frame % 2 == 0 ? 0xFF2A2A : 0x2A6AFF;
    if (plane) {
        Wing(cr, w, h, 0.46, 0xE8ECF0);
    } else {
        canvas.Box(w * 0.44, h * 0.14, w * 0.2, h * 0.26, 5, { Hex(0xFFFFFF), Hex(0xD8DCE2) }, rim);
    }
    canvas.Disc(w * 0.54, h * (plane ? 0.3 : 0.12), h * 0.09, Solid(Hex(lamp)), { Hex(0x30343C), 2 });
    canvas.Box(w * 0.06, h * 0.34, w * 0.9, h * 0.46, h * 0.23, { Hex(0xFFFFFF), Hex(0xC8CED6) }, rim);
    canvas.Box(w * 0.1, h * 0.66, w * 0.8, h * 0.06, 2, Solid(Hex(0xE02020)));
    // The red cross.
    canvas.Box(w * 0.33, h * 0.4, w * 0.05, h * 0.24, 1, Solid(Hex(0xE02020)));
    canvas.Box(w * 0.29, h * 0.47, w * 0.13, h * 0.1, 1, Solid(Hex(0xE02020)));
    canvas.Disc(w * 0.8, h * 0.5, h * 0.09, Solid(Hex(0x9FD8F0)), { Hex(0x30343C), 2 });
    Propeller(cr, w * (plane ? 0.97 : 0.04), h * 0.57, h * 0.2, frame);
}

std::vector<Vec2> AmbulanceOutline(float w, float h)
{
    return { { w * 0.06f, h * 0.57f }, { w * 0.16f, h * 0.34f }, { w * 0.44f, h * 0.34f },
        { w * 0.44f, h * 0.1f }, { w * 0.64f, h * 0.1f }, { w * 0.64f, h * 0.34f }, { w * 0.86f, h * 0.34f },
        { w * 0.96f, h * 0.57f }, { w * 0.86f, h * 0.8f }, { w * 0.16f, h * 0.8f } };
}

// ---------------------------------------------------------------------------
// The cuttlefish

// A mechanical cuttlefish facing right: a violet mantle with a fin along
// its edges that ripples over the frames (widest on the flap), a head with
// a glowing eye and tentacles reaching forward.
void DrawCuttlefish(Canvas& canvas, int frame)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    const Outline rim { Hex(0x20102A), 3 };
    const double spread = 0.06 + 0.06 * std::cos(frame * 2 * M_PI / 12.0);
    // The fins, behind the mantle.
    Polygon(cr,
        { { w * 0.06, h * 0.5 }, { w * 0.18, h * (0.2 - spread) }, { w * 0.56, h * (0.18 - spread) },
            { w * 0.66, h * 0.3 } },
        { Hex(0xC890F0), Hex(0x7A48A8) }, rim, h);
    Polygon(cr,
        { { w * 0.06, h * 0.5 }, { w * 0.18, h * (0.8 + spread) }, { w * 0.56, h * (0.82 + spread) },
            { w * 0.66, h * 0.7 } },
        { Hex(0xA070D0), Hex(0x5A2A88) }, rim, h);
    // The tentacles reach forward from the head.
    cairo_set_source_rgb(cr, 0.6, 0.4, 0.75);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 4; ++arm) {
        const double y = h * (0.4 + arm * 0.07);
        const double curl = std::sin(frame * 2 * M_PI / 12.0 + arm) * h * 0.05;
        cairo_move_to(cr, w * 0.8, y);
        cairo_curve_to(cr, w * 0.88, y + curl, w * 0.92, y - curl, w * 0.98, y + curl * 0.5);
    }
    cairo_stroke(cr);
    canvas.Box(w * 0.08, h * 0.26, w * 0.62, h * 0.48, h * 0.24, { Hex(0xB888E8), Hex(0x5A3088) }, rim);
    canvas.Disc(w * 0.74, h * 0.5, h * 0.2, { Hex(0xA878D8), Hex(0x5A3088) }, rim);
    Eye(canvas, w * 0.76, h * 0.44, h * 0.07, 0x40FFB0);
    Rivets(canvas, w * 0.16, w * 0.62, h * 0.36, 7);
    Rivets(canvas, w * 0.16, w * 0.62, h * 0.64, 7);
}

std::vector<Vec2> CuttlefishOutline(float w, float h)
{
    return { { w * 0.06f, h * 0.5f }, { w * 0.18f, h * 0.14f }, { w * 0.56f, h * 0.12f },
        { w * 0.8f, h * 0.3f }, { w * 0.98f, h * 0.5f }, { w * 0.8f, h * 0.7f }, { w * 0.56f, h * 0.88f },
        { w * 0.18f, h * 0.86f } };
}

// ---------------------------------------------------------------------------
// Anims

// What a mover's debris shows: a dark puff and a torn plate of its hull.
void DrawPuff(Canvas& canvas, int /*frame*/)
{
    Scorch(canvas.Context(), canvas.Width() / 2.0, canvas.Height() / 2.0, 14);
    canvas.Disc(canvas.Width() / 2.0 + 4, canvas.Height() / 2.0 - 3, 9, Solid(Hex(0x5E5A54, 0.7)));
}

void DrawPlate(Canvas& canvas, uint32_t colour)
{
    const double x = canvas.Width() / 2.0;
    const double y = canvas.Height() / 2.0;
    Polygon(canvas.Context(), { { x - 10, y - 4 }, { x + 7, y - 9 }, { x + 11, y + 4 }, { x - 3, y + 9 } },
        Solid(Hex(colour)), { Hex(0x1E1E1A), 2 }, canvas.Height());
}

// One mover's anim.
struct Mover {
    const char* path;
    int width;
    int height;
    // Frames of its looping label "swim".
    int frames;
    Draw draw;
    std::vector<Vec2> outline;
    // The colour of the plates its debris throws.
    uint32_t hull;
    // The event of the loop and its frame; none when null.
    const char* event = nullptr;
    int eventFrame = 0;
    // The objects "damage0" to "damage2" over every frame.
    bool damageLayers = false;
};

// The label "swim" (frame 0 on, looping), each frame with the picture, the
// damage layers when asked, the outline "collision" and the "tip" at the
// nose; then the debris sequences "particle0" (a puff) and "particle1" (a
// plate of the hull).
void WriteMover(Content& content, const Mover& mover)
{
    const int w = mover.width;
    const int h = mover.height;
    AnimBuilder anim(w, h, kFrameRate);
    std::vector<uint16_t> layers;
    for (int stage = 0; mover.damageLayers && stage < 3; ++stage) {
        Canvas canvas(w, h);
        DrawSharkDamage(canvas, stage);
        layers.push_back(anim.AddPicture(canvas));
    }
    for (int frame = 0; frame < mover.frames; ++frame) {
        Canvas canvas(w, h);
        mover.draw(canvas, frame);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        for (size_t stage = 0; stage < layers.size(); ++stage)
            anim.PlaceNamed("damage" + std::to_string(stage), layers[stage], 0, 0);
        anim.Shape("collision", mover.outline);
        anim.Marker("tip", static_cast<float>(w), h / 2.0f);
        if (mover.event && frame == mover.eventFrame)
            anim.Event(mover.event);
    }
    anim.End();
    anim.Label("swim", 0, mover.frames);

    for (int particle = 0; particle < 2; ++particle) {
        Canvas canvas(kDebrisSize, kDebrisSize);
        if (particle == 0)
            DrawPuff(canvas, 0);
        else
            DrawPlate(canvas, mover.hull);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, (w - kDebrisSize) / 2.0f, (h - kDebrisSize) / 2.0f);
        anim.End();
        anim.Label("particle" + std::to_string(particle), anim.FrameCount() - 1, 1);
    }
    anim.Write(content.files.Claim(mover.path));
}

void WriteAnims(Content& content)
{
    const auto racer = [](uint32_t light, uint32_t dark, bool plane) {
        return [=](Canvas& c, int frame) { DrawRacer(c, frame, light, dark, plane); };
    };
    // Content paths are lower case; the game finds its anims whatever their
    // case.
    const Mover movers[] = {
        { "images/vehicles/speedysub.m5k", 150, 50, 2, racer(0xFF7A30, 0xB83A10, false),
            RacerOutline(150, 50), 0xFF7A30 },
        { "images/vehicles/city_fastplane.m5k", 150, 56, 2, racer(0xFF7A30, 0xB83A10, true),
            RacerOutline(150, 56), 0xFF7A30 },
        { "images/vehicles/superfast_sub.m5k", 170, 54, 2, [](Canvas& c, int f) { DrawDart(c, f, false); },
            DartOutline(170, 54), 0x4A62D8 },
        { "images/vehicles/superfast_plane.m5k", 170, 60, 2, [](Canvas& c, int f) { DrawDart(c, f, true); },
            DartOutline(170, 60), 0x4A62D8 },
        { "images/vehicles/mech_shark.m5k", 200, 84, 4,
            [](Canvas& c, int f) { DrawShark(c, f, false, false); }, SharkOutline(200, 84), 0x9AA8B6 },
        { "images/vehicles/mech_flyingshark.m5k", 200, 90, 4,
            [](Canvas& c, int f) { DrawShark(c, f, false, true); }, SharkOutline(200, 90), 0x9AA8B6 },
        { "images/vehicles/mech_heavyshark.m5k", 220, 92, 4,
            [](Canvas& c, int f) { DrawShark(c, f, true, false); }, SharkOutline(220, 92), 0x6A7480, nullptr,
            0, true },
        { "images/vehicles/mech_heavyflyingshark.m5k", 220, 96, 4,
            [](Canvas& c, int f) { DrawShark(c, f, true, true); }, SharkOutline(220, 96), 0x6A7480, nullptr,
            0, true },
        { "images/vehicles/mech_piranha.m5k", 120, 84, 4, [](Canvas& c, int f) { DrawPiranha(c, f, false); },
            PiranhaOutline(120, 84), 0xC89040 },
        { "images/vehicles/city_piranhaplane.m5k", 120, 90, 4,
            [](Canvas& c, int f) { DrawPiranha(c, f, true); }, PiranhaOutline(120, 90), 0xC89040 },
        { "images/vehicles/sub_ambulance.m5k", 170, 64, 2,
            [](Canvas& c, int f) { DrawAmbulance(c, f, false); }, AmbulanceOutline(170, 64), 0xF0F0F0 },
        { "images/vehicles/city_plane_ambulance.m5k", 170, 64, 2,
            [](Canvas& c, int f) { DrawAmbulance(c, f, true); }, AmbulanceOutline(170, 64), 0xF0F0F0 },
        // Twelve frames a beat; the fin is widest on the flap.
        { "images/vehicles/mech_cuttlefish.m5k", 180, 90, 12, DrawCuttlefish, CuttlefishOutline(180, 90),
            0xB888E8, "flap", 0 },
    };
    for (const Mover& mover : movers)
        WriteMover(content, mover);
}

// ---------------------------------------------------------------------------
// Sounds

void AddSound(Content& content, Sound& sound, const std::string& id, const std::string& path)
{
    sound.Normalise(0.8);
    content.files.WriteText(path + ".wav", sound.WavBytes());
    // A sound played by its path needs no resource id.
    if (!id.empty())
        content.manifest.Add("Game", ResourceManifest::Kind::Sound, id, path);
}

// The speedy subs' whoosh and the ambulance's two-tone siren.
void WriteSounds(Content& content)
{
    Sound whoosh(0.5, 1);
    whoosh.AddNoise(0, 0.5, 0.8, 3000, { 0.15, 0.2, 0.15 }, 0x5EED);
    whoosh.AddTone(0, 0.5, 300, 1200, 0.3, Wave::Saw, { 0.1, 0.25, 0.15 });
    AddSound(content, whoosh, "SOUND_SPEEDY", "sounds/speedy");

    Sound siren(1.2, 1);
    for (int note = 0; note < 4; ++note) {
        const double pitch = note % 2 == 0 ? 960 : 720;
        siren.AddTone(note * 0.3, 0.3, pitch, pitch, 0.5, Wave::Triangle, { 0.01, 0, 0.02 });
    }
    AddSound(content, siren, "", "sounds/ambulance");
}

// ---------------------------------------------------------------------------
// Tables

void AddParameters(Content& content)
{
    content.parms.AddGroup("speedysub",
        { { "Hit points", "20" }, { "Melee Damage", "10" }, { "Speed", "1.3" }, { "Speed variation", "0.1" },
            { "Can drop loot", "true" }, { "Explosion level", "1" }, { "Explosion scale", "0.5" },
            { "Difficulty", "35" }, { "min first wave", "1" }, { "appearance weight", "4" },
            { "max formation", "3" }, { "sorting", "70" } });
    content.parms.AddGroup("superfastsub",
        { { "Hit points", "30" }, { "Melee Damage", "10" }, { "Speed", "1.4" }, { "Speed variation", "0.1" },
            { "Can drop loot", "true" }, { "Explosion level", "1" }, { "Explosion scale", "0.55" },
            { "Difficulty", "45" }, { "min first wave", "2" }, { "appearance weight", "3" },
            { "max formation", "2" }, { "sorting", "71" } });
    content.parms.AddGroup("sharksub",
        { { "Hit points", "60" }, { "Melee Damage", "10" }, { "Speed", "2.4" }, { "Turn speed", "0.05" },
            { "Can drop loot", "true" }, { "Explosion level", "1" }, { "Explosion scale", "0.7" },
            { "Difficulty", "65" }, { "min first wave", "2" }, { "appearance weight", "3" },
            { "max formation", "1" }, { "sorting", "72" } });
    content.parms.AddGroup("heavysharksub",
        { { "Hit points", "100" }, { "Melee Damage", "20" }, { "Speed", "2.0" }, { "Turn speed", "0.04" },
            { "Can drop loot", "true" }, { "Explosion level", "2" }, { "Explosion scale", "0.8" },
            { "Difficulty", "75" }, { "min first wave", "4" }, { "appearance weight", "2" },
            { "max formation", "1" }, { "sorting", "73" } });
    content.parms.AddGroup("piranhasub",
        { { "Hit points", "60" }, { "Melee Damage", "10" }, { "Speed", "2.0" }, { "Can drop loot", "true" },
            { "Explosion level", "1" }, { "Explosion scale", "0.6" }, { "Difficulty", "100" },
            { "min first wave", "3" }, { "appearance weight", "2" }, { "max formation", "2" },
            { "sorting", "74" } });
    // The ambulance is the waves' bonus, not one of their enemies.
    content.parms.AddGroup("ambulancesub",
        { { "Hit points", "20" }, { "Melee Damage", "10" }, { "Speed", "3.0" }, { "Speed variation", "0.05" },
            { "Can drop loot", "true" }, { "Explosion level", "1" }, { "Explosion scale", "0.6" },
            { "Difficulty", "15" }, { "sorting", "75" } });
    content.parms.AddGroup("cuttlefishheavy",
        { { "Hit points", "100" }, { "Melee Damage", "20" }, { "Speed", "0.5" }, { "Can drop loot", "true" },
            { "Explosion level", "2" }, { "Explosion scale", "0.8" }, { "Difficulty", "70" },
            { "min first wave", "2" }, { "appearance weight", "2" }, { "max formation", "1" },
            { "sorting", "76" } });
}

void AddTexts(Content& content)
{
    const std::pair<const char*, const char*> names[] = {
        { "speedysub", "Speedy Sub" },
        { "speedyplane", "Speedy Jet" },
        { "superfastsub", "Superfast Sub" },
        { "superfastplane", "Superfast Jet" },
        { "sharksub", "Mech Shark" },
        { "sharkplane", "Flying Mech Shark" },
        { "heavysharksub", "Armoured Mech Shark" },
        { "heavysharkplane", "Flying Armoured Shark" },
        { "piranhasub", "Mech Piranha" },
        { "piranhaplane", "Flying Piranha" },
        { "ambulancesub", "Ambulance Sub" },
        { "ambulanceplane", "Air Ambulance" },
        { "cuttlefishheavy", "Mech Cuttlefish" },
    };
    for (const auto& [group, name] : names)
        content.strings.Add(std::string(group) + "_compendium_name", name);
    const std::pair<const char*, const char*> descriptions[] = {
        { "speedysub", "Fast, and you hear it coming." },
        { "superfastsub", "The nearer it gets, the faster it goes." },
        { "sharksub", "Sweeps past you at an angle, again and again." },
        { "heavysharksub", "An armoured shark that sheds its plates." },
        { "piranhasub", "Weaves toward you. Some stop, aim and charge." },
        { "ambulancesub", "Friendly. Break it open for a heart." },
        { "cuttlefishheavy", "Swims in pulses, and jets away when struck." },
    };
    for (const auto& [group, text] : descriptions) {
        content.strings.Add(std::string(group) + "_compendium_desc", text);
        AddToughnessText(content, group);
    }
}

// The sample's sublevels bring the movers into their waves; the first
// sends an ambulance now and then while the player is hurt.
void AddToSublevels(Content& content)
{
    content.levels.AddEnemies("level_ocean", "Open Water", { "SpeedySub", "CuttleFishHeavy" });
    content.levels.AddEnemies(
        "level_ocean", "The Deep", { "SuperfastSub", "SharkSub", "HeavySharkSub", "PiranhaSub" });
    if (XmlElement* openWater = content.levels.FindSublevel("level_ocean", "Open Water"))
        openWater->Set("ambulance", "AmbulanceSub").Set("maxambulances", 1);
}

} // namespace

void AddMovers(Content& content)
{
    WriteAnims(content);
    WriteSounds(content);
    AddParameters(content);
    AddTexts(content);
    AddToSublevels(content);
}

} // namespace SampleContent
