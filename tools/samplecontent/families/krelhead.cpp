#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>

namespace SampleContent {

namespace {

// The head's picture: the body fills it but for an outline's width, so its
// radius is about the head's 55 pixels.
constexpr int kHeadSize = 120;
// "idle" breathes once a second.
constexpr int kIdleFrames = 10;
constexpr int kIdleFramesPerSecond = 10;

// The creature's head seen from the front: a round violet body with
// lighter spots, two eyes looking ahead and a wide mouth, so that its
// heading shows as it rolls.
void DrawHead(Canvas& canvas)
{
    const double centre = kHeadSize / 2.0;
    canvas.Disc(centre, centre, centre - 3, { Hex(0x9A6BD6), Hex(0x4B2A86) }, { Hex(0x2A1450), 3 });
    const struct {
        double x;
        double y;
        double radius;
    } spots[] = { { -30, -14, 7 }, { -36, 8, 5 }, { 30, -18, 6 }, { 38, 4, 4 }, { 0, -40, 6 } };
    for (const auto& spot : spots)
        canvas.Disc(centre + spot.x, centre + spot.y, spot.radius, Solid(Hex(0xC9A8F0, 0.8)));
    for (double side : { -1.0, 1.0 }) {
        const double eyeX = centre + side * 17;
        canvas.Disc(eyeX, centre - 10, 13, Solid(Hex(0xFFFDF0)), { Hex(0x2A1450), 2 });
        canvas.Disc(eyeX + 3, centre - 8, 6, Solid(Hex(0x141020)));
        canvas.Disc(eyeX + 5, centre - 11, 2, Solid(Hex(0xFFFFFF)));
    }
    cairo_t* cr = canvas.Context();
    cairo_arc(cr, centre, centre + 10, 22, 0.15 * M_PI, 0.85 * M_PI);
    cairo_set_source_rgba(cr, 0.16, 0.08, 0.31, 1.0);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// "images/krel/head/head.m5k": the label "idle", the head swelling and
// settling once, looping.
void WriteHeadAnim(Content& content)
{
    Canvas canvas(kHeadSize, kHeadSize);
    DrawHead(canvas);
    AnimBuilder anim(kHeadSize, kHeadSize, kIdleFramesPerSecond);
    const uint16_t head = anim.AddPicture(canvas);
    for (int frame = 0; frame < kIdleFrames; ++frame) {
        anim.NewFrame();
        const double swell = std::sin(frame * M_PI / kIdleFrames);
        anim.Place(head, 0, 0, static_cast<float>(1.0 + 0.03 * swell));
    }
    anim.End();
    anim.Label("idle", 0, kIdleFrames);
    anim.Write(content.files.Claim("images/krel/head/head.m5k"));
}

} // namespace

void AddPlayerHead(Content& content)
{
    WriteHeadAnim(content);
}

} // namespace SampleContent
