#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace SampleContent {

namespace {

// The laugh is drawn about the middle of the screen.
constexpr int kHeadSize = 300;
constexpr int kLaughFps = 20;
// About four seconds: the screen ends when the laugh does.
constexpr int kLaughFrames = 80;

// The creature's head, big, eyes squeezed shut with laughter, its mouth
// open wide or half closed.
void DrawLaughingHead(Canvas& canvas, bool wide)
{
    cairo_t* cr = canvas.Context();
    const double c = kHeadSize / 2.0;
    canvas.Disc(c, c, 120, { Hex(0xB565D8), Hex(0x6A2C8C) }, { Hex(0x2E0F3E), 5 });
    canvas.Disc(c - 40, c - 60, 22, Solid(Hex(0xFFFFFF, 0.25)));
    // Eyes shut: two arcs bent upwards.
    cairo_set_source_rgb(cr, 0.1, 0.04, 0.12);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const double x : { c - 40, c + 40 }) {
        cairo_arc(cr, x, c - 20, 20, M_PI * 1.15, M_PI * 1.85);
        cairo_new_sub_path(cr);
    }
    cairo_stroke(cr);
    const double mouthHeight = wide ? 60 : 34;
    cairo_save(cr);
    cairo_translate(cr, c, c + 42);
    cairo_scale(cr, 1.0, mouthHeight / 60.0);
    cairo_arc(cr, 0, 0, 60, 0, M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.16, 0.04, 0.1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.18, 0.06, 0.24);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    canvas.Disc(c, c + 42 + mouthHeight * 0.6, mouthHeight * 0.35, Solid(Hex(0xD8405A)));
}

// A "HA!" that pops out beside the head.
void DrawHa(Canvas& canvas)
{
    canvas.Label("HA!", canvas.Width() / 2.0, canvas.Height() / 2.0, 44, Typeface::SansBold,
        Solid(Hex(0xFFE14A)), { Hex(0x5A2A00), 3 });
}

// "images/credits/krel_laugh.m5k": the head shakes with laughter for about
// four seconds, its mouth snapping open and shut, "HA!"s popping out on
// either side; played once (the last frame ends it).
void WriteLaugh(Content& content)
{
    AnimBuilder anim(kHeadSize, kHeadSize, kLaughFps);
    Canvas wideHead(kHeadSize, kHeadSize);
    DrawLaughingHead(wideHead, true);
    Canvas halfHead(kHeadSize, kHeadSize);
    DrawLaughingHead(halfHead, false);
    Canvas haCanvas(120, 70);
    DrawHa(haCanvas);
    const uint16_t wide = anim.AddPicture(wideHead);
    const uint16_t half = anim.AddPicture(halfHead);
    const uint16_t ha = anim.AddPicture(haCanvas);
    const float corner = -kHeadSize / 2.0f;
    for (int frame = 0; frame < kLaughFrames; ++frame) {
        const bool open = (frame / 3) % 2 == 0;
        const auto shake = static_cast<float>(6 * std::sin(frame * 1.7));
        const auto bob = static_cast<float>(open ? -8 : 0);
        anim.NewFrame();
        anim.Place(open ? wide : half, corner + shake, corner + bob);
        // A "HA!" pops up on one side, then the other, each growing and
        // fading over ten frames.
        const int beat = frame % 20;
        if (beat < 10) {
            const float side = (frame / 20) % 2 == 0 ? 1.0f : -1.0f;
            anim.Place(ha, side * 190 - 60, -150 - beat * 4.0f, 0.8f + beat * 0.05f, 1.0f - beat * 0.08f);
        }
        if (frame == kLaughFrames - 1)
            anim.End();
    }
    anim.Label("laugh", 0, kLaughFrames);
    anim.Write(content.files.Claim("images/credits/krel_laugh.m5k"));
}

// "images/title/confetti": a white paper snip with a soft fold, tinted by
// each piece's colour.
void WriteConfetti(Content& content)
{
    Canvas paper(40, 24);
    paper.Box(1, 1, 38, 22, 3, { Hex(0xFFFFFF), Hex(0xD8D8D8) });
    paper.SavePng(content.files.Claim("images/title/confetti.png"));
}

} // namespace

void AddEndOfGame(Content& content)
{
    WriteLaugh(content);
    WriteConfetti(content);
    content.strings.Add("endofgame", "YOU WIN!");
    content.strings.Add("endofgame2", "THE SEAS ARE YOURS!");
    content.strings.Add("winoneruncount", "And all in one run!");
    content.strings.Add("winruncount", "It took you %d runs.");
}

} // namespace SampleContent
