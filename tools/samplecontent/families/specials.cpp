/*
 * Builds the ocean's and the city's special enemies. The mega and giga subs and bombers share two
 * cairo drawings that differ only by a HullColours palette and go to WriteArmouredVehicle. The
 * nautilus and the triplane go to WriteSimpleVehicle with hand-traced collision polygons. The
 * blimp sign and the drowning sailor are laid out frame by frame with AnimBuilder here, and each
 * anim is written to a file claimed from content.files. AddSpecials then adds the parameter
 * groups, the compendium strings and the ocean level's enemy list.
 */
#include "families/families.h"
#include "families/vehicleanims.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

namespace {

// Used only by the anims built here, the blimp sign and the sailor: at 30 frames a second the
// 600-frame pass lasts 20 seconds and the 45-frame drowning lasts 1.5.
constexpr int kFrameRate = 30;

// ---------------------------------------------------------------------------
// The mega and giga subs and their air forms

// The colours of a mega hull: its plates, their shade, its trim and rim.
struct HullColours {
    // The top colour of the plates' gradient, also handed to WriteArmouredVehicle as the vehicle's
    // colour.
    uint32_t body;
    // The gradient's lower stop; the bomber also fills its tail and far wing with it, and the sub
    // fills its propeller shroud.
    uint32_t shade;
    // Fills the sub's ram and band, and the bomber's engines.
    uint32_t trim;
    // The outline colour of every rimmed shape.
    uint32_t rim;
};
// The mega and giga forms share every drawing and outline function; only these palettes set them
// apart.
constexpr HullColours kMegaColours { 0x5C7C9C, 0x2E4660, 0xF0C040, 0x14202C };
constexpr HullColours kGigaColours { 0x8C3A3A, 0x401818, 0xF08030, 0x200A0A };

// A huge submarine facing right: a long hull of plates with a row of lit
// portholes, two towers, a ram at the bow and a shrouded propeller.
void DrawMegaHull(Canvas& canvas, const HullColours& colours)
{
    // Every coordinate is a fraction of the canvas, so one drawing serves any size and matches
    // MegaHullOutline computed from the same size.
    const double w = canvas.Width();
    const double h = canvas.Height();
    const Outline rim { Hex(colours.rim), 3 };
    // The towers come before the hull so the hull covers their feet: the first tower spans 0.06h
    // to 0.40h, and the hull box starting at 0.3h hides the bottom 0.1h.
    canvas.Box(w * 0.3, h * 0.06, w * 0.14, h * 0.34, 6, { Hex(colours.body), Hex(colours.shade) }, rim);
    canvas.Box(w * 0.5, h * 0.14, w * 0.1, h * 0.26, 5, { Hex(colours.body), Hex(colours.shade) }, rim);
    // A corner radius of 0.26h against a height of 0.56h rounds both ends almost to half circles.
    canvas.Box(w * 0.05, h * 0.3, w * 0.88, h * 0.56, h * 0.26, { Hex(colours.body), Hex(colours.shade) }, rim);
    cairo_t* cr = canvas.Context();
    // The ram at the bow.
    cairo_move_to(cr, w * 0.9, h * 0.42);
    cairo_line_to(cr, w * 0.995, h * 0.58);
    cairo_line_to(cr, w * 0.9, h * 0.74);
    cairo_close_path(cr);
    const Rgba trim = Hex(colours.trim);
    cairo_set_source_rgb(cr, trim.r, trim.g, trim.b);
    // fill_preserve keeps the triangle's path so the same shape can be stroked in black just
    // after.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Plate seams and a band of trim.
    cairo_set_source_rgba(cr, 0.05, 0.08, 0.1, 0.7);
    // All four seams are gathered into one path and stroked once below.
    for (const double x : { 0.22, 0.4, 0.58, 0.76 }) {
        cairo_move_to(cr, w * x, h * 0.33);
        cairo_line_to(cr, w * x, h * 0.83);
    }
    cairo_stroke(cr);
    canvas.Box(w * 0.08, h * 0.66, w * 0.82, h * 0.06, 2, Solid(trim));
    // The x steps give nine portholes, at 0.14, 0.23 and so on up to 0.86 of the width; the next
    // step, 0.95, fails the test.
    for (double x = 0.14; x < 0.88; x += 0.09)
        canvas.Disc(w * x, h * 0.5, h * 0.06, Solid(Hex(0xFFF4B0)), { Hex(colours.rim), 2 });
    // The propeller shroud is drawn last so it sits over the hull's left end.
    canvas.Box(w * 0.0, h * 0.42, w * 0.07, h * 0.32, 5, Solid(Hex(colours.shade)), rim);
}

// Goes round the hull clockwise from the stern, up over the first tower (0.3 to 0.44 of the
// width), out to the ram's tip at 0.995w and back along the keel at 0.86h.
std::vector<Vec2> MegaHullOutline(float w, float h)
{
    return { { w * 0.05f, h * 0.58f }, { w * 0.12f, h * 0.3f }, { w * 0.3f, h * 0.3f }, { w * 0.3f, h * 0.06f },
        { w * 0.44f, h * 0.06f }, { w * 0.44f, h * 0.3f }, { w * 0.86f, h * 0.3f }, { w * 0.995f, h * 0.58f },
        { w * 0.86f, h * 0.86f }, { w * 0.12f, h * 0.86f } };
}

// A huge bomber facing right: a wide fuselage, two great wings with four
// engines and a tall tail.
void DrawMegaBomber(Canvas& canvas, const HullColours& colours)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    const Outline rim { Hex(colours.rim), 3 };
    // The tail fin and far wing are filled before the fuselage so it covers their roots.
    cairo_t* cr = canvas.Context();
    const Rgba shade = Hex(colours.shade);
    // The tail fin and the far wing.
    cairo_move_to(cr, w * 0.04, h * 0.05);
    cairo_line_to(cr, w * 0.18, h * 0.38);
    cairo_line_to(cr, w * 0.04, h * 0.45);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, shade.r, shade.g, shade.b);
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.45, h * 0.35);
    cairo_line_to(cr, w * 0.65, h * 0.35);
    cairo_line_to(cr, w * 0.5, h * 0.04);
    cairo_line_to(cr, w * 0.42, h * 0.04);
    cairo_close_path(cr);
    cairo_fill(cr);
    // A corner radius of half the box's height gives the fuselage fully round ends.
    canvas.Box(w * 0.03, h * 0.34, w * 0.9, h * 0.32, h * 0.16, { Hex(colours.body), Hex(colours.shade) }, rim);
    canvas.Box(w * 0.72, h * 0.36, w * 0.12, h * 0.12, h * 0.05, Solid(Hex(0x9FD8F0)), { Hex(colours.rim), 2 });
    // The near wing with its engines.
    cairo_move_to(cr, w * 0.4, h * 0.56);
    cairo_line_to(cr, w * 0.66, h * 0.56);
    cairo_line_to(cr, w * 0.46, h * 0.98);
    cairo_line_to(cr, w * 0.36, h * 0.98);
    cairo_close_path(cr);
    const Rgba body = Hex(colours.body);
    // The near wing uses the body colour at 80 percent so it reads apart from the fuselage it
    // overlaps.
    cairo_set_source_rgb(cr, body.r * 0.8, body.g * 0.8, body.b * 0.8);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (const double x : { 0.43, 0.53 })
        canvas.Box(w * x, h * 0.7, w * 0.1, h * 0.1, h * 0.05, Solid(Hex(colours.trim)), { Hex(colours.rim), 2 });
    // A translucent disc at the nose stands for the spinning propeller.
    canvas.Disc(w * 0.95, h * 0.5, h * 0.18, Solid(Hex(0xDDDDDD, 0.35)), { Hex(0x555555, 0.6), 1 });
}

// Twelve points: tail tip, far wing, nose, near wing down to 0.98h and back under the tail.
std::vector<Vec2> MegaBomberOutline(float w, float h)
{
    return { { w * 0.04f, h * 0.08f }, { w * 0.18f, h * 0.36f }, { w * 0.45f, h * 0.34f }, { w * 0.46f, h * 0.04f },
        { w * 0.66f, h * 0.34f }, { w * 0.93f, h * 0.4f }, { w * 0.93f, h * 0.62f }, { w * 0.66f, h * 0.66f },
        { w * 0.46f, h * 0.98f }, { w * 0.36f, h * 0.98f }, { w * 0.38f, h * 0.66f }, { w * 0.03f, h * 0.6f } };
}

// These four wrappers fix a palette so each can be passed as a drawing function that takes only a
// canvas.
void DrawMegaSub(Canvas& canvas)
{
    DrawMegaHull(canvas, kMegaColours);
}

void DrawGigaSub(Canvas& canvas)
{
    DrawMegaHull(canvas, kGigaColours);
}

void DrawMegaPlane(Canvas& canvas)
{
    DrawMegaBomber(canvas, kMegaColours);
}

void DrawGigaPlane(Canvas& canvas)
{
    DrawMegaBomber(canvas, kGigaColours);
}

void WriteMegaAnims(Content& content)
{
    constexpr int kSubWidth = 320;
    constexpr int kSubHeight = 120;
    constexpr int kPlaneWidth = 300;
    constexpr int kPlaneHeight = 110;
    // Each outline is computed from the same width and height as its anim, so the polygon lines up
    // with the picture.
    WriteArmouredVehicle(content,
        { "images/vehicles/vehicle_megasub.m5k", kSubWidth, kSubHeight, DrawMegaSub,
            MegaHullOutline(kSubWidth, kSubHeight), kMegaColours.body });
    WriteArmouredVehicle(content,
        { "images/vehicles/gigasub.m5k", kSubWidth, kSubHeight, DrawGigaSub,
            MegaHullOutline(kSubWidth, kSubHeight), kGigaColours.body });
    WriteArmouredVehicle(content,
        { "images/vehicles/city_megaplane.m5k", kPlaneWidth, kPlaneHeight, DrawMegaPlane,
            MegaBomberOutline(kPlaneWidth, kPlaneHeight), kMegaColours.body });
    WriteArmouredVehicle(content,
        { "images/vehicles/gigaplane.m5k", kPlaneWidth, kPlaneHeight, DrawGigaPlane,
            MegaBomberOutline(kPlaneWidth, kPlaneHeight), kGigaColours.body });
}

// ---------------------------------------------------------------------------
// The nautilus and the triplane

// A mechanical nautilus facing right: a coiled, striped shell, a hood of
// tentacles and a gun barrel at its nose.
void DrawNautilus(Canvas& canvas)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    // The tentacles come first so the shell and hood cover where they start.
    cairo_t* cr = canvas.Context();
    // Tentacles trailing under the hood.
    cairo_set_source_rgb(cr, 0.72, 0.42, 0.3);
    cairo_set_line_width(cr, 5);
    // Round caps soften the tentacle ends; each tentacle is stroked in its own pass.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, w * 0.62, h * (0.55 + i * 0.06));
        cairo_curve_to(cr, w * 0.72, h * (0.7 + i * 0.06), w * 0.8, h * (0.6 + i * 0.08), w * 0.88,
            h * (0.72 + i * 0.06));
        cairo_stroke(cr);
    }
    // The shell and its stripes, coiling to the middle.
    const double cx = w * 0.4;
    const double cy = h * 0.48;
    const double r = h * 0.42;
    canvas.Disc(cx, cy, r, { Hex(0xF2E2C4), Hex(0xC89C6C) }, { Hex(0x3A2414), 3 });
    cairo_set_source_rgb(cr, 0.6, 0.3, 0.16);
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 7; ++i) {
        // Seven stripes start at the top (minus pi over two) and step by 40 degrees, reaching 150
        // degrees; each runs outward with a 0.3 radian twist from 0.35r to 0.95r.
        const double a = -M_PI / 2 + i * M_PI / 4.5;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.35, cy + std::sin(a) * r * 0.35);
        cairo_line_to(cr, cx + std::cos(a + 0.3) * r * 0.95, cy + std::sin(a + 0.3) * r * 0.95);
    }
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.23, 0.14, 0.08);
    cairo_set_line_width(cr, 3);
    // Two full turns; the radius shrinks linearly from 0.9r at t = 0 to about 0.1r at t = 4 pi,
    // since 1 - 4/4.5 is about 0.11.
    for (double t = 0; t < 4 * M_PI; t += 0.1) {
        const double rr = r * 0.9 * (1 - t / (4.5 * M_PI));
        const double x = cx + std::cos(t) * rr;
        const double y = cy + std::sin(t) * rr;
        // t starts at exactly zero, so only the first point moves the pen and every later point
        // draws a line.
        if (t == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    // The hood with a riveted eye, and the barrel.
    canvas.Box(w * 0.62, h * 0.3, w * 0.22, h * 0.3, h * 0.12, { Hex(0x8A9AA8), Hex(0x4A5866) },
        { Hex(0x1C2430), 3 });
    canvas.Disc(w * 0.72, h * 0.42, h * 0.07, Solid(Hex(0xFFE060)), { Hex(0x1C2430), 2 });
    canvas.Box(w * 0.82, h * 0.38, w * 0.18, h * 0.1, 3, Solid(Hex(0x3A424C)), { Hex(0x10141A), 2 });
}

// The points at the full width follow the barrel, which ends at the canvas's right edge.
std::vector<Vec2> NautilusOutline(float w, float h)
{
    return { { w * 0.04f, h * 0.5f }, { w * 0.12f, h * 0.14f }, { w * 0.4f, h * 0.05f }, { w * 0.66f, h * 0.18f },
        { w * 0.84f, h * 0.3f }, { w, h * 0.38f }, { w, h * 0.48f }, { w * 0.88f, h * 0.9f },
        { w * 0.4f, h * 0.92f }, { w * 0.12f, h * 0.8f } };
}

// A triplane facing right: three stacked wings with struts, a short
// fuselage with its pilot, and a spinning propeller's disc.
void DrawTriplane(Canvas& canvas)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    const Outline rim { Hex(0x301010), 2 };
    cairo_set_source_rgb(cr, 0.25, 0.12, 0.1);
    cairo_set_line_width(cr, 2);
    // The two struts are stroked first so the fuselage and wings are drawn over them.
    for (const double x : { 0.38, 0.62 }) {
        cairo_move_to(cr, w * x, h * 0.16);
        cairo_line_to(cr, w * x, h * 0.84);
    }
    cairo_stroke(cr);
    canvas.Box(w * 0.06, h * 0.42, w * 0.78, h * 0.2, h * 0.1, { Hex(0xD83A2C), Hex(0x8A1E16) }, rim);
    canvas.Disc(w * 0.56, h * 0.38, h * 0.08, Solid(Hex(0x5A3A20)), rim);
    // The wings are placed at the top, middle and bottom of the struts' span, 0.16h to 0.84h.
    for (const double y : { 0.12, 0.46, 0.8 })
        canvas.Box(w * 0.26, h * y, w * 0.5, h * 0.09, h * 0.04, { Hex(0xE8503C), Hex(0xA02A1E) }, rim);
    // The tail.
    cairo_move_to(cr, w * 0.04, h * 0.3);
    cairo_line_to(cr, w * 0.14, h * 0.44);
    cairo_line_to(cr, w * 0.04, h * 0.5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.55, 0.12, 0.1);
    cairo_fill(cr);
    // The white disc lies on the middle wing, over the fuselage.
    canvas.Disc(w * 0.5, h * 0.505, h * 0.06, Solid(Hex(0xFFFFFF)), { Hex(0x202020), 1 });
    canvas.Box(w * 0.84, h * 0.46, w * 0.06, h * 0.12, 2, Solid(Hex(0x3A3A3A)));
    canvas.Disc(w * 0.92, h * 0.52, h * 0.3, Solid(Hex(0xDDDDDD, 0.3)), { Hex(0x555555, 0.6), 1 });
}

// Eight points tracing the stacked wings' box plus the tail and the propeller at 0.92w.
std::vector<Vec2> TriplaneOutline(float w, float h)
{
    return { { w * 0.04f, h * 0.3f }, { w * 0.26f, h * 0.12f }, { w * 0.76f, h * 0.12f }, { w * 0.92f, h * 0.3f },
        { w * 0.92f, h * 0.74f }, { w * 0.76f, h * 0.89f }, { w * 0.26f, h * 0.89f }, { w * 0.06f, h * 0.62f } };
}

// ---------------------------------------------------------------------------
// The blimp sign

constexpr int kBlimpStageWidth = 1600;
// The stage is far wider than the balloon so it can travel in from one side and out the other.
constexpr int kBlimpStageHeight = 320;
constexpr int kBalloonWidth = 380;
constexpr int kBalloonHeight = 170;
// The banner on the envelope, where the blimp shows its LED text.
constexpr int kBannerWidth = 220;
// The banner sits at (70, 48) inside the balloon picture and ends at (290, 88), within the
// envelope, which spans about 7 to 126 of its 170 rows.
constexpr int kBannerHeight = 40;
constexpr float kBannerX = 70;
constexpr float kBannerY = 48;
// The pass: from the stage's right edge to beyond its left, slowly.
constexpr int kPassFrames = 600;

// A balloon sign facing left: a silver envelope with fins and a gondola.
void DrawBalloon(Canvas& canvas)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    const Outline rim { Hex(0x202830), 3 };
    // Fins at the tail, on the right.
    cairo_move_to(cr, w * 0.84, h * 0.34);
    cairo_line_to(cr, w * 0.99, h * 0.06);
    cairo_line_to(cr, w * 0.99, h * 0.74);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.78, 0.2, 0.18);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.12, 0.14, 0.18);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The envelope's corner radius of 0.35h, half its 0.7h height, makes its ends round.
    canvas.Box(w * 0.02, h * 0.04, w * 0.9, h * 0.7, h * 0.35, { Hex(0xE4E8EE), Hex(0x8E98A6) }, rim);
    canvas.Box(w * 0.35, h * 0.74, w * 0.26, h * 0.16, 6, { Hex(0x6A5038), Hex(0x3E2C1C) }, rim);
    for (double x = 0.38; x < 0.6; x += 0.06)
        canvas.Box(w * x, h * 0.77, w * 0.035, h * 0.07, 2, Solid(Hex(0xFFE8A0)));
}

// The banner's plain face, which the blimp covers with its display.
void DrawBannerFace(Canvas& canvas)
{
    // Covers the whole banner canvas, so its size is set by kBannerWidth and kBannerHeight alone.
    canvas.Box(0, 0, canvas.Width(), canvas.Height(), 4, Solid(Hex(0x101010)), { Hex(0x404850), 2 });
}

// The sign's pass: the balloon with its banner crossing the stage once
// from right to left, the "center" marker in the stage's middle.
void WriteBlimpSign(Content& content)
{
    AnimBuilder anim(kBlimpStageWidth, kBlimpStageHeight, kFrameRate);
    Canvas balloonCanvas(kBalloonWidth, kBalloonHeight);
    DrawBalloon(balloonCanvas);
    const uint16_t balloon = anim.AddPicture(balloonCanvas);
    Canvas bannerCanvas(kBannerWidth, kBannerHeight);
    DrawBannerFace(bannerCanvas);
    const uint16_t banner = anim.AddPicture(bannerCanvas);
    // Centres the balloon vertically: (320 - 170) / 2 = 75.
    const float top = (kBlimpStageHeight - kBalloonHeight) / 2.0f;
    // The stage width plus the balloon's width, 1980 pixels, so the pass starts and ends with the
    // balloon just off stage.
    const float travel = static_cast<float>(kBlimpStageWidth + kBalloonWidth);
    for (int frame = 0; frame < kPassFrames; ++frame) {
        // Frame 0 puts the balloon's left edge at x = 1600, the stage's right edge; frame 599 puts
        // it at 1600 - 1980 = -380, just past the left edge; it moves about 3.3 pixels a frame.
        const float x = kBlimpStageWidth - travel * frame / (kPassFrames - 1);
        // A gentle bob as it drifts.
        const float y = top + 6.0f * std::sin(frame * 0.05f);
        anim.NewFrame();
        anim.Place(balloon, x, y);
        // The banner follows the balloon by the same offset each frame and is placed by name as
        // "textback".
        anim.PlaceNamed("textback", banner, x + kBannerX, y + kBannerY);
        anim.Marker("center", kBlimpStageWidth / 2.0f, kBlimpStageHeight / 2.0f);
        // End marks the last frame of the pass.
        if (frame == kPassFrames - 1)
            anim.End();
    }
    // Frames were added from 0, so the pass label starts there and covers all 600.
    anim.Label("pass", 0, kPassFrames);
    anim.Write(content.files.Claim("images/vehicles/city_balloonsign.m5k"));
}

// ---------------------------------------------------------------------------
// The sailor

constexpr int kSailorWidth = 64;
constexpr int kSailorHeight = 72;

// A sailor up to the chest in water: arms raised to the angle, the mouth
// open when gasping.
void DrawSailor(Canvas& canvas, double armAngle, bool gasping)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    cairo_set_source_rgb(cr, 0.95, 0.78, 0.62);
    // Side -1 and 1 mirror one arm about the centre; the arms are stroked before the shirt so it
    // hides their shoulders.
    for (const int side : { -1, 1 }) {
        const double shoulderX = w * 0.5 + side * w * 0.16;
        cairo_move_to(cr, shoulderX, h * 0.56);
        // The arm's end is 0.3w from the shoulder at armAngle radians above the horizontal; y is
        // subtracted because the canvas's y axis points down.
        cairo_line_to(cr, shoulderX + side * std::cos(armAngle) * w * 0.3, h * 0.56 - std::sin(armAngle) * w * 0.3);
        cairo_stroke(cr);
    }
    // The striped shirt.
    canvas.Box(w * 0.3, h * 0.5, w * 0.4, h * 0.34, 8, Solid(Hex(0xF4F4F4)), { Hex(0x1A2A4A), 2 });
    for (const double y : { 0.58, 0.68, 0.78 })
        canvas.Box(w * 0.31, h * y, w * 0.38, h * 0.04, 1, Solid(Hex(0x2A4A8A)));
    canvas.Disc(w * 0.5, h * 0.38, w * 0.15, Solid(Hex(0xF2C8A0)), { Hex(0x3A2414), 2 });
    // The cap.
    canvas.Box(w * 0.34, h * 0.2, w * 0.32, h * 0.08, 3, Solid(Hex(0xFFFFFF)), { Hex(0x1A2A4A), 2 });
    canvas.Box(w * 0.34, h * 0.26, w * 0.32, h * 0.03, 1, Solid(Hex(0x1A2A4A)));
    canvas.Disc(w * 0.45, h * 0.36, 1.6, Solid(Hex(0x101010)));
    canvas.Disc(w * 0.55, h * 0.36, 1.6, Solid(Hex(0x101010)));
    // The mouth grows from 1.5 to 3.5 pixels across when gasping.
    canvas.Disc(w * 0.5, h * 0.43, gasping ? 3.5 : 1.5, Solid(Hex(0x601010)));
    // The water line across the chest.
    canvas.Box(0, h * 0.8, w, h * 0.2, 0, Solid(Hex(0x3C8CC8, 0.7)));
}

// "flail" loops the arms up and down; "gasp" holds the open mouth once;
// "drown" sinks out of sight as it fades.
void WriteSailor(Content& content)
{
    AnimBuilder anim(kSailorWidth, kSailorHeight, kFrameRate);
    // Captures anim by reference and returns the new picture's index, so each pose is drawn and
    // added once and then reused across frames.
    const auto picture = [&](double armAngle, bool gasping) {
        Canvas canvas(kSailorWidth, kSailorHeight);
        DrawSailor(canvas, armAngle, gasping);
        return anim.AddPicture(canvas);
    };
    // Angles in radians: 1.2 is about 69 degrees up, 0.3 about 17.
    const uint16_t armsUp = picture(1.2, false);
    const uint16_t armsOut = picture(0.3, false);
    const uint16_t gasp = picture(0.9, true);
    constexpr int kFlailFrames = 8;
    for (int frame = 0; frame < kFlailFrames; ++frame) {
        anim.NewFrame();
        // The first four frames hold the arms up and the last four hold them out.
        anim.Place(frame < kFlailFrames / 2 ? armsUp : armsOut, 0, 0);
        if (frame == kFlailFrames - 1)
            anim.End();
    }
    anim.Label("flail", 0, kFlailFrames);
    constexpr int kGaspFrames = 15;
    for (int frame = 0; frame < kGaspFrames; ++frame) {
        anim.NewFrame();
        anim.Place(gasp, 0, 0);
        if (frame == kGaspFrames - 1)
            anim.End();
    }
    // Labels start at the count of frames added before them; these sums must change with the frame
    // counts above.
    anim.Label("gasp", kFlailFrames, kGaspFrames);
    constexpr int kDrownFrames = 45;
    for (int frame = 0; frame < kDrownFrames; ++frame) {
        anim.NewFrame();
        // The sailor sinks half a pixel a frame, 22 pixels by frame 44, while the last argument
        // falls linearly from 1.0 to 0.2.
        anim.Place(armsUp, 0, frame * 0.5f, 1.0f, 1.0f - 0.8f * frame / (kDrownFrames - 1));
        if (frame == kDrownFrames - 1)
            anim.End();
    }
    anim.Label("drown", kFlailFrames + kGaspFrames, kDrownFrames);
    anim.Write(content.files.Claim("images/vehicles/sailor.m5k"));
}

// ---------------------------------------------------------------------------
// Tables

void AddParameters(Content& content)
{
    // Values are passed as strings; the groups' sorting values run 90 to 93 in the order added.
    content.parms.AddGroup("megasub",
        { { "Hit points", "300" }, { "Melee Damage", "20" }, { "Speed", "0.45" }, { "Speed variation", "0.04" },
            { "Can drop loot", "true" }, { "Explosion level", "3" }, { "Explosion scale", "1.2" },
            { "Difficulty", "100" }, { "min first wave", "4" }, { "appearance weight", "1" },
            { "max formation", "1" }, { "sorting", "90" } });
    content.parms.AddGroup("gigasub",
        { { "Hit points", "500" }, { "Melee Damage", "30" }, { "Speed", "0.55" }, { "Speed variation", "0.04" },
            { "Can drop loot", "true" }, { "Explosion level", "3" }, { "Explosion scale", "1.4" },
            { "Difficulty", "150" }, { "min first wave", "6" }, { "appearance weight", "1" },
            { "max formation", "1" }, { "sorting", "91" } });
    content.parms.AddGroup("nautilussub",
        { { "Hit points", "100" }, { "Melee Damage", "10" }, { "Speed", "2.4" }, { "Shot speed", "2.5" },
            { "Shot damage", "10" }, { "Shot life", "4.0" }, { "Can drop loot", "true" },
            { "Explosion level", "2" }, { "Explosion scale", "0.7" }, { "Difficulty", "75" },
            { "min first wave", "2" }, { "appearance weight", "2" }, { "max formation", "1" },
            { "sorting", "92" } });
    content.parms.AddGroup("triplane",
        { { "Hit points", "100" }, { "Melee Damage", "10" }, { "Speed", "2.4" }, { "Can drop loot", "true" },
            { "Explosion level", "2" }, { "Explosion scale", "0.7" }, { "Difficulty", "100" },
            { "min first wave", "2" }, { "appearance weight", "2" }, { "max formation", "1" },
            { "sorting", "93" } });
}

void AddTexts(Content& content)
{
    // Both plane forms get names here, though only the subs, the nautilus and the triplane get
    // parameter groups.
    const std::pair<const char*, const char*> names[] = {
        { "megasub", "Mega Sub" },
        { "megaplane", "Mega Bomber" },
        { "gigasub", "Giga Sub" },
        { "gigaplane", "Giga Bomber" },
        { "nautilussub", "Mech Nautilus" },
        { "triplane", "Triplane" },
    };
    for (const auto& [group, name] : names)
        content.strings.Add(std::string(group) + "_compendium_name", name);
    const std::pair<const char*, const char*> descriptions[] = {
        { "megasub", "Huge, slow and very tough. Breaks up in great chunks." },
        { "gigasub", "Like the mega kind, only tougher still." },
        { "nautilussub", "Cruises past and fires one shot back at you." },
        { "triplane", "Loops across the sky, lower with every turn." },
    };
    // AddToughnessText is called only for the four groups that also get a description.
    for (const auto& [group, text] : descriptions) {
        content.strings.Add(std::string(group) + "_compendium_desc", text);
        AddToughnessText(content, group);
    }
    // What the blimp signs show on their banners.
    content.strings.Add("blimpcaption", "NEWS");
    content.strings.Add("blimpmessage", "GIANT CREATURE SIGHTED OFF THE COAST - STAY INDOORS");
}

} // namespace

// Each anim claims its own file path, so every path appears once.
void AddSpecials(Content& content)
{
    WriteMegaAnims(content);
    WriteSimpleVehicle(content, "images/vehicles/mech_nautilus.m5k", 150, 110, DrawNautilus,
        NautilusOutline(150, 110));
    WriteSimpleVehicle(content, "images/vehicles/city_triplebiplane.m5k", 150, 90, DrawTriplane,
        TriplaneOutline(150, 90));
    WriteBlimpSign(content);
    WriteSailor(content);
    AddParameters(content);
    AddTexts(content);
    // Adds "MegaSub" and "NautilusSub" to "level_ocean", given with capitals unlike the lower-case
    // parameter groups.
    content.levels.AddEnemies("level_ocean", "The Deep", { "MegaSub", "NautilusSub" });
}

} // namespace SampleContent
