#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <string>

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

// The submarine at a damage stage: 0 whole, 1 scorched and cracked, 2
// blackened, torn and missing a porthole.
void DrawDamagedSub(Canvas& canvas, int stage)
{
    DrawSub(canvas);
    cairo_t* cr = canvas.Context();
    if (stage >= 1) {
        Scorch(cr, 60, 40, 12);
        Scorch(cr, 118, 26, 9);
        Crack(cr, 40, 26, 28);
    }
    if (stage >= 2) {
        Scorch(cr, 88, 14, 14);
        Scorch(cr, 140, 38, 12);
        Scorch(cr, 30, 34, 10);
        Crack(cr, 96, 40, 34);
        Crack(cr, 76, 12, 20);
        canvas.Disc(98, 32, 6, Solid(Hex(0x1A1408)));
    }
}

// What the submarine's smoke is made of: a grey puff and a torn piece of
// its yellow hull.
void DrawPuff(Canvas& canvas)
{
    Scorch(canvas.Context(), canvas.Width() / 2.0, canvas.Height() / 2.0, 14);
    canvas.Disc(canvas.Width() / 2.0 + 4, canvas.Height() / 2.0 - 3, 9, Solid(Hex(0x6E6A64, 0.7)));
}

void DrawFragment(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    const double x = canvas.Width() / 2.0;
    const double y = canvas.Height() / 2.0;
    cairo_move_to(cr, x - 9, y - 5);
    cairo_line_to(cr, x + 6, y - 8);
    cairo_line_to(cr, x + 10, y + 3);
    cairo_line_to(cr, x - 2, y + 8);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.93, 0.76, 0.27);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.29, 0.23, 0.05);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

} // namespace

void AddSub(Content& content)
{
    AnimBuilder anim(kSubWidth, kSubHeight, 30);
    // The damage stages "damage0" to "damage2", one frame each; every one
    // carries the outline and the bow's marker.
    for (int stage = 0; stage < 3; ++stage) {
        Canvas canvas(kSubWidth, kSubHeight);
        DrawDamagedSub(canvas, stage);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        // The hull and the tower, round the outline clockwise from the
        // stern; the last point is far from the first, so the outline
        // closes itself.
        anim.Shape("collision",
            { { 8, 33 }, { 16, 20 }, { 72, 18 }, { 74, 6 }, { 102, 6 }, { 104, 18 }, { 148, 20 }, { 156, 33 },
                { 148, 46 }, { 16, 46 } });
        // Where its torpedoes leave: the bow.
        anim.Marker("tip", 156, 33);
        anim.End();
        anim.Label("damage" + std::to_string(stage), stage, 1);
    }
    // The particle sequences its smoke shows, "particle0" and "particle1",
    // centred on the anim's middle.
    const struct {
        void (*draw)(Canvas&);
        const char* label;
    } particles[] = { { DrawPuff, "particle0" }, { DrawFragment, "particle1" } };
    for (const auto& particle : particles) {
        constexpr int kSize = 32;
        Canvas canvas(kSize, kSize);
        particle.draw(canvas);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, (kSubWidth - kSize) / 2.0f, (kSubHeight - kSize) / 2.0f);
        anim.End();
        anim.Label(particle.label, anim.FrameCount() - 1, 1);
    }
    anim.Write(content.files.Claim("images/vehicles/sub.m5k"));
}

} // namespace SampleContent
