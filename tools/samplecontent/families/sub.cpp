#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

namespace SampleContent {

namespace {

constexpr int kSubWidth = 160;
constexpr int kSubHeight = 64;

// A yellow submarine facing right: a long hull with a conning tower, a
// row of portholes and a propeller at the stern.
void DrawSub(Canvas& canvas)
{
    const Outline rim { Hex(0x4A3A0C), 3 };
    canvas.Box(72, 6, 30, 20, 5, { Hex(0xF2C84B), Hex(0xC99A1E) }, rim);
    canvas.Box(8, 18, 148, 30, 15, { Hex(0xF7D35E), Hex(0xB8860B) }, rim);
    for (const double x : { 50.0, 74.0, 98.0, 122.0 })
        canvas.Disc(x, 32, 5, Solid(Hex(0x7FC8E8)), { Hex(0x4A3A0C), 2 });
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.29, 0.23, 0.05);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 4, 22);
    cairo_line_to(cr, 10, 33);
    cairo_line_to(cr, 4, 44);
    cairo_stroke(cr);
}

} // namespace

void AddSub(Content& content)
{
    AnimBuilder anim(kSubWidth, kSubHeight, 30);
    Canvas canvas(kSubWidth, kSubHeight);
    DrawSub(canvas);
    const uint16_t picture = anim.AddPicture(canvas);
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    // The hull and the tower, round the outline clockwise from the stern;
    // the last point is far from the first, so the outline closes itself.
    anim.Shape("collision",
        { { 8, 33 }, { 16, 20 }, { 72, 18 }, { 74, 6 }, { 102, 6 }, { 104, 18 }, { 148, 20 }, { 156, 33 },
            { 148, 46 }, { 16, 46 } });
    // Where its torpedoes leave: the bow.
    anim.Marker("tip", 156, 33);
    anim.Write(content.files.Claim("images/vehicles/sub.m5k"));
}

} // namespace SampleContent
