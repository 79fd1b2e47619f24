#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

constexpr int kFrameRate = 30;
constexpr int kCarrierWidth = 180;
constexpr int kCarrierHeight = 90;
// The middle of the glass dome, where the carried picture sits.
constexpr float kDomeX = 92.0f;
constexpr float kDomeY = 40.0f;
constexpr double kDomeRadius = 26.0;
constexpr int kShellSize = 44;
constexpr int kBurstSize = 200;

// The colours of a carrier's hull.
struct HullColours {
    uint32_t light;
    uint32_t dark;
    uint32_t rim;
};

// A carrier facing right behind its dome: a round-nosed hull with fins, a
// row of lights and a propeller at the stern; frame 1 turns the propeller.
void DrawCarrierHull(Canvas& canvas, const HullColours& colours, int frame)
{
    const Outline rim { Hex(colours.rim), 3 };
    cairo_t* cr = canvas.Context();
    // Fins above and below the stern.
    cairo_move_to(cr, 30, 40);
    cairo_line_to(cr, 14, 16);
    cairo_line_to(cr, 44, 36);
    cairo_move_to(cr, 30, 66);
    cairo_line_to(cr, 14, 84);
    cairo_line_to(cr, 46, 68);
    cairo_set_source_rgb(cr, 0.2, 0.25, 0.3);
    cairo_fill(cr);
    canvas.Box(22, 34, 150, 40, 20, { Hex(colours.light), Hex(colours.dark) }, rim);
    for (const double x : { 46.0, 126.0, 146.0 })
        canvas.Disc(x, 58, 4, Solid(Hex(0xFFF3A0)), { Hex(colours.rim), 1.5 });
    // The propeller: two blades, crossed one way or the other.
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.28);
    cairo_set_line_width(cr, 4);
    const double tilt = frame == 0 ? 10.0 : -10.0;
    cairo_move_to(cr, 14, 54 - 14);
    cairo_line_to(cr, 22 - tilt * 0.3, 54 + 14);
    cairo_move_to(cr, 22 + tilt * 0.3, 54 - 14);
    cairo_line_to(cr, 14, 54 + 14);
    cairo_stroke(cr);
    // The dome's dark inside, where the carried picture shows.
    canvas.Disc(kDomeX, kDomeY, kDomeRadius, Solid(Hex(0x0B2A3A)), { Hex(colours.rim), 3 });
}

// The dome's glass over the carried picture: a faint tint and a highlight.
void DrawDomeGlass(Canvas& canvas)
{
    canvas.Disc(kDomeX, kDomeY, kDomeRadius - 1.5, Solid(Hex(0x9FE8FF, 0.18)));
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, kDomeX, kDomeY, kDomeRadius - 7, M_PI * 1.1, M_PI * 1.45);
    cairo_stroke(cr);
}

// The outline of the hull and its dome, clockwise from the stern.
std::vector<Vec2> CarrierOutline()
{
    return { { 22, 54 }, { 40, 34 }, { 68, 34 }, { 74, 20 }, { 92, 14 }, { 110, 20 }, { 116, 34 },
        { 152, 34 }, { 172, 54 }, { 152, 74 }, { 40, 74 } };
}

// A carrier anim: the label "swim" of two frames, looping, each with the
// hull, the object "dna" at the dome's middle, the glass over it, the
// outline "collision" and the "tip" at the nose.
void WriteCarrier(Content& content, const std::string& path, const HullColours& colours)
{
    AnimBuilder anim(kCarrierWidth, kCarrierHeight, kFrameRate);
    Canvas glass(kCarrierWidth, kCarrierHeight);
    DrawDomeGlass(glass);
    const uint16_t glassPicture = anim.AddPicture(glass);
    for (int frame = 0; frame < 2; ++frame) {
        Canvas hull(kCarrierWidth, kCarrierHeight);
        DrawCarrierHull(hull, colours, frame);
        const uint16_t hullPicture = anim.AddPicture(hull);
        anim.NewFrame();
        anim.Place(hullPicture, 0, 0);
        anim.Marker("dna", kDomeX, kDomeY);
        anim.Place(glassPicture, 0, 0);
        anim.Shape("collision", CarrierOutline());
        anim.Marker("tip", 172, 54);
    }
    anim.End();
    anim.Label("swim", 0, 2);
    anim.Write(content.files.Claim(path));
}

// A scallop shell: ribs fanning out from its hinge, pearly pink; frame 1
// carries a glint.
void DrawShell(Canvas& canvas, bool glint)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width();
    const double h = canvas.Height();
    const double hingeX = w / 2;
    const double hingeY = h * 0.9;
    cairo_move_to(cr, hingeX, hingeY);
    cairo_arc(cr, hingeX, hingeY, h * 0.78, M_PI * 1.12, M_PI * 1.88);
    cairo_close_path(cr);
    cairo_pattern_t* pearl = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(pearl, 0, 1.0, 0.86, 0.9);
    cairo_pattern_add_color_stop_rgb(pearl, 1, 0.93, 0.55, 0.62);
    cairo_set_source(cr, pearl);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pearl);
    cairo_set_source_rgb(cr, 0.55, 0.22, 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.2);
    for (int rib = 1; rib < 7; ++rib) {
        const double angle = M_PI * (1.12 + 0.76 * rib / 7.0);
        cairo_move_to(cr, hingeX, hingeY);
        cairo_line_to(cr, hingeX + std::cos(angle) * h * 0.74, hingeY + std::sin(angle) * h * 0.74);
    }
    cairo_stroke(cr);
    canvas.Box(hingeX - 7, hingeY - 4, 14, 7, 2, Solid(Hex(0xE88A9A)), { Hex(0x8A3848), 1.5 });
    if (glint)
        canvas.Disc(w * 0.36, h * 0.32, 3, Solid(Hex(0xFFFFFF, 0.9)));
}

// The shell a shell carrier shows: the label "idle" of two frames, its
// glint coming and going.
void WriteShell(Content& content)
{
    AnimBuilder anim(kShellSize, kShellSize, 4);
    for (const bool glint : { false, true }) {
        Canvas canvas(kShellSize, kShellSize);
        DrawShell(canvas, glint);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
    }
    anim.End();
    anim.Label("idle", 0, 2);
    anim.Write(content.files.Claim("images/vehicles/dnasub_shell.m5k"));
}

// The DNA explosion's shockwave: a ring of green light round a clear
// middle, soft on both sides; the game stretches it over the growing
// circle.
void WriteBurst(Content& content)
{
    Canvas canvas(kBurstSize, kBurstSize);
    cairo_t* cr = canvas.Context();
    const double centre = kBurstSize / 2.0;
    cairo_pattern_t* ring = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    cairo_pattern_add_color_stop_rgba(ring, 0.0, 0.6, 1.0, 0.7, 0.0);
    cairo_pattern_add_color_stop_rgba(ring, 0.62, 0.6, 1.0, 0.7, 0.08);
    cairo_pattern_add_color_stop_rgba(ring, 0.84, 0.75, 1.0, 0.8, 0.85);
    cairo_pattern_add_color_stop_rgba(ring, 0.9, 1.0, 1.0, 1.0, 0.95);
    cairo_pattern_add_color_stop_rgba(ring, 1.0, 0.4, 0.9, 1.0, 0.0);
    cairo_set_source(cr, ring);
    cairo_paint(cr);
    cairo_pattern_destroy(ring);
    canvas.SavePng(content.files.Claim("images/explosion/dna_explosion.png"));
}

void AddParameters(Content& content)
{
    content.parms.Add("dnasub", "Hit points", "1");
    content.parms.Add("dnasub", "Melee Damage", "10");
    content.parms.Add("dnasub", "Speed", "0.6");
}

void AddTexts(Content& content)
{
    // The shell carrier reads the DNA carrier's description and toughness:
    // one text for both.
    content.strings.Add("dnasub_compendium_name", "DNA Carrier");
    content.strings.Add("dnasub_compendium_desc", "Brings the level's prize. Strike it to win the level.");
    AddToughnessText(content, "dnasub");
    content.strings.Add("shellsub_compendium_name", "Shell Carrier");
}

} // namespace

void AddDnaSub(Content& content)
{
    WriteCarrier(content, "images/vehicles/dna_sub.m5k", { 0x4FC3C9, 0x1F6E7A, 0x123C44 });
    WriteCarrier(content, "images/vehicles/shell_sub.m5k", { 0xE9B48A, 0xA8613C, 0x4A2414 });
    WriteShell(content);
    WriteBurst(content);
    AddParameters(content);
    AddTexts(content);
}

} // namespace SampleContent
