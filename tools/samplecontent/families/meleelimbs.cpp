// The melee limbs: the pelican that swallows enemies and spits them back,
// the sawshark with its chainsaw snout, the lobster and crab pincers and
// the angler with its glowing lure; their sounds, parameters and texts,
// and the lab's offer of them.
#include "families/limbdrawing.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// The direction of the line's last stretch, and its end.
double TipAngle(const LimbLine& line)
{
    const auto& [tx, ty] = line.back();
    const auto& [px, py] = line[line.size() - 4];
    return std::atan2(ty - py, tx - px);
}

// Draws in the frame of the tip: x along the limb's end, y across it.
template <typename Draw> void AtTip(cairo_t* cr, const LimbLine& line, Draw draw)
{
    cairo_save(cr);
    cairo_translate(cr, line.back().first, line.back().second);
    cairo_rotate(cr, TipAngle(line));
    draw();
    cairo_restore(cr);
}

void FillAndRim(cairo_t* cr, const Rgba& colour, double rim = 1.5)
{
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.12, 0.05, 0.16, 0.9);
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
}

// The pelican: a white neck ending in a long orange bill whose jaws open
// by gape; with a full pouch the lower jaw bulges.
void DrawPelican(Canvas& canvas, const LimbLine& line, double gape, double pouch)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 24, 14, { Hex(0xFFFFFF), Hex(0xC8CCD2) });
    AtTip(cr, line, [&]() {
        const double open = 0.5 * gape;
        // The lower jaw with its pouch.
        cairo_save(cr);
        cairo_rotate(cr, open);
        cairo_move_to(cr, -6, 0);
        cairo_line_to(cr, 22, 1);
        cairo_curve_to(cr, 16, 8 + 12 * pouch, 0, 10 + 12 * pouch, -6, 6);
        cairo_close_path(cr);
        FillAndRim(cr, Hex(0xF4A259));
        cairo_restore(cr);
        // The upper bill with its hooked end.
        cairo_save(cr);
        cairo_rotate(cr, -open);
        cairo_move_to(cr, -6, -6);
        cairo_line_to(cr, 24, -2);
        cairo_line_to(cr, 21, 2);
        cairo_line_to(cr, -6, 1);
        cairo_close_path(cr);
        FillAndRim(cr, Hex(0xF9C74F));
        cairo_restore(cr);
    });
    const auto& [hx, hy] = line[line.size() - 4];
    canvas.Disc(hx, hy - 4, 2.5, Solid(Hex(0x101010)));
}

// The sawshark: a grey shark body with a long flat snout edged with teeth
// that shift along it as the chain runs (phase 0..1).
void DrawSawshark(Canvas& canvas, const LimbLine& line, double phase)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 26, 16, { Hex(0x8D99AE), Hex(0x4A5568) });
    const auto& [fx, fy] = line[line.size() / 2];
    cairo_move_to(cr, fx - 8, fy - 10);
    cairo_line_to(cr, fx + 4, fy - 22);
    cairo_line_to(cr, fx + 8, fy - 9);
    cairo_close_path(cr);
    FillAndRim(cr, Hex(0x6B7789));
    AtTip(cr, line, [&]() {
        cairo_rectangle(cr, -4, -3.5, 30, 7);
        FillAndRim(cr, Hex(0xB8C2CC));
        for (int tooth = 0; tooth < 7; ++tooth) {
            const double x = -2 + 4.2 * (tooth + phase);
            for (const double side : { -1.0, 1.0 }) {
                cairo_move_to(cr, x, side * 3.5);
                cairo_line_to(cr, x + 2, side * 7.5);
                cairo_line_to(cr, x + 4, side * 3.5);
                cairo_close_path(cr);
                FillAndRim(cr, Hex(0xF1F5F9), 0.8);
            }
        }
    });
}

// A pincer at the tip whose two fingers part by gape (0 shut, 1 wide): the
// lobster's long and red, the crab's broad and orange.
void DrawPincerLimb(Canvas& canvas, const LimbLine& line, double gape, bool crab)
{
    cairo_t* cr = canvas.Context();
    const Fill body = crab ? Fill { Hex(0xF08A4B), Hex(0xB5502A) } : Fill { Hex(0xD62828), Hex(0x8B1E1E) };
    DrawBody(cr, line, 20, 12, body);
    for (size_t i = 6; i + 4 < line.size(); i += 6)
        canvas.Disc(line[i].first, line[i].second, crab ? 5 : 4, Solid(Hex(crab ? 0xFFB27A : 0xF25C54, 0.8)));
    AtTip(cr, line, [&]() {
        const double length = crab ? 16 : 20;
        const double width = crab ? 10 : 7;
        cairo_arc(cr, 2, 0, crab ? 9 : 7, 0, 2 * M_PI);
        FillAndRim(cr, body.top);
        for (const double side : { -1.0, 1.0 }) {
            cairo_save(cr);
            cairo_rotate(cr, side * 0.45 * gape);
            cairo_move_to(cr, 4, side * 1);
            cairo_curve_to(cr, 8, side * width, length, side * width, length + 4, side * 1.5);
            cairo_line_to(cr, 6, side * 0.5);
            cairo_close_path(cr);
            FillAndRim(cr, body.top);
            cairo_restore(cr);
        }
    });
}

// The angler: a dark mottled body with a thin stalk bending up from its
// tip toward the lure, drawn apart (the "light" placement).
void DrawAngler(Canvas& canvas, const LimbLine& line)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 22, 16, { Hex(0x3D5A45), Hex(0x1B2E22) });
    for (size_t i = 5; i + 3 < line.size(); i += 5)
        canvas.Disc(line[i].first + 2, line[i].second + 2, 3, Solid(Hex(0x6B8F71, 0.8)));
    const auto& [tx, ty] = line.back();
    cairo_move_to(cr, tx - 6, ty - 4);
    cairo_curve_to(cr, tx - 2, ty - 22, tx + 10, ty - 24, tx + 14, ty - 16);
    cairo_set_source_rgb(cr, 0.25, 0.35, 0.27);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    canvas.Disc(tx + 2, ty + 1, 4, Solid(Hex(0xF8F4E3)));
}

// Where the angler's lure hangs, from the tip of the line.
std::pair<double, double> LurePoint(const LimbLine& line)
{
    return { line.back().first + 14, line.back().second - 14 };
}

// The lure's glow: a picture of the whole stage, drawn additively.
uint16_t LurePicture(AnimBuilder& anim, const LimbLine& line, double pulse)
{
    Canvas canvas(kLimbWidth, kLimbHeight);
    const auto [lx, ly] = LurePoint(line);
    canvas.Disc(lx, ly, 10 + 3 * pulse, Solid(Hex(0x66FFE0, 0.35)));
    canvas.Disc(lx, ly, 5, Solid(Hex(0xE6FFF8)));
    return anim.AddPicture(canvas);
}

// The stage's middle, where every limb's origin is.
void CentreMarker(AnimBuilder& anim, size_t)
{
    anim.Marker("center", kLimbWidth / 2.0f, static_cast<float>(kLimbRootY));
}

// The pelican's outline for collisions, from the head's edge to past the
// bill: it finds what touches the limb outside its chomps.
void PelicanOutline(AnimBuilder& anim, size_t)
{
    const float top = static_cast<float>(kLimbRootY) - 16;
    const float bottom = static_cast<float>(kLimbRootY) + 16;
    const float end = static_cast<float>(kLimbLength) + 26;
    anim.Shape("collision", { { 40, top }, { end, top }, { end, bottom }, { 40, bottom } });
}

// "idle", "eat" (opening wide: "chomp" as it bites, "chompdone" as it
// closes), "eat idle" (the pouch bulging) and "fire" (the spit on "fire"),
// every frame with its outline.
void WritePelican(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    const auto plain = [](Canvas& canvas, const LimbLine& line, double gape) { DrawPelican(canvas, line, gape, 0); };
    AddLimbLabelWithEvents(anim, "idle", Sway(8, 6), Opened(std::vector<double>(8, 0.0), plain), {}, PelicanOutline);
    const std::vector<double> bite = { 0.3, 0.7, 1.0, 1.0, 0.9, 0.6, 0.3, 0.1, 0.0, 0.0 };
    AddLimbLabelWithEvents(anim, "eat", Still(bite.size()), Opened(bite, plain),
        { { 4, "chomp" }, { 8, "chompdone" } }, PelicanOutline);
    const std::vector<double> swell = { 0.6, 0.8, 1.0, 0.8 };
    AddLimbLabelWithEvents(anim, "eat idle", Still(swell.size(), 2),
        Opened(swell, [](Canvas& canvas, const LimbLine& line, double pouch) { DrawPelican(canvas, line, 0, pouch); }),
        {}, PelicanOutline);
    const std::vector<double> spit = { 0.2, 0.6, 1.0, 1.0, 0.7, 0.4, 0.2, 0.0 };
    AddLimbLabelWithEvents(anim, "fire", Still(spit.size()), Opened(spit, plain), { { 3, "fire" } }, PelicanOutline);
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "pelican.m5k"));
}

// "idle", "attack" (the chain running) and the "ground" bends.
void WriteSawshark(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    AddLimbLabel(anim, "idle", Sway(8, 6), Opened(std::vector<double>(8, 0.0), DrawSawshark));
    AddLimbLabel(anim, "attack", Sway(4, 2), Opened({ 0.0, 0.25, 0.5, 0.75 }, DrawSawshark));
    AddLimbLabel(anim, "ground", Bends(5), Opened(std::vector<double>(5, 0.0), DrawSawshark));
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "tentacle_sawfish.m5k"));
}

// "idle" and "fire": the pincer opens, "snap"s shut and lets go
// ("unclamp"); every frame carries the "center" marker.
void WritePincer(Content& content, const std::string& file, bool crab)
{
    const auto draw = [crab](Canvas& canvas, const LimbLine& line, double gape) {
        DrawPincerLimb(canvas, line, gape, crab);
    };
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    AddLimbLabelWithEvents(anim, "idle", Sway(8, 6), Opened(std::vector<double>(8, 0.3), draw), {}, CentreMarker);
    const std::vector<double> pinch = { 0.4, 0.8, 1.0, 1.0, 0.0, 0.0, 0.0, 0.2, 0.4, 0.4 };
    AddLimbLabelWithEvents(
        anim, "fire", Still(pinch.size()), Opened(pinch, draw), { { 4, "snap" }, { 7, "unclamp" } }, CentreMarker);
    anim.Write(content.files.Claim(std::string(kLimbFolder) + file));
}

// "idle": a slow sway with the lure's glow pulsing, placed as "light".
void WriteAngler(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    const std::vector<Pose> poses = Sway(8, 6);
    AddLimbLabelWithEvents(
        anim, "idle", poses,
        [](size_t) -> LimbDrawing {
            return [](Canvas& canvas, const Pose&, const LimbLine& line) { DrawAngler(canvas, line); };
        },
        {},
        [&poses](AnimBuilder& builder, size_t frame) {
            const double pulse = 0.5 + 0.5 * std::sin(2 * M_PI * static_cast<double>(frame) / poses.size());
            builder.PlaceNamed("light", LurePicture(builder, CentreLine(poses[frame]), pulse), 0, 0);
        });
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "tentacle_angler.m5k"));
}

// A gulp, a wet spit, the chainsaw's pull-start and its running loop, and
// the pincer's snap.
void WriteSounds(Content& content)
{
    Sound chomp(0.25, 1);
    chomp.AddTone(0, 0.2, 180, 90, 0.7, Wave::Sine, { 0.005, 0.06, 0.08 });
    chomp.AddNoise(0, 0.08, 0.4, 1500, { 0.001, 0.02, 0.03 }, 0xC40);
    AddLimbSound(content, chomp, "SOUND_CHOMP", "sounds/chomp");
    Sound spit(0.3, 1);
    spit.AddNoise(0, 0.3, 0.8, 3000, { 0.002, 0.08, 0.1 }, 0x5917);
    spit.AddTone(0, 0.15, 300, 700, 0.3, Wave::Triangle, { 0.002, 0.05, 0.05 });
    AddLimbSound(content, spit, "SOUND_SPIT", "sounds/spit");
    Sound start(0.8, 1);
    start.AddTone(0, 0.8, 60, 140, 0.6, Wave::Saw, { 0.02, 0.1, 0.1 });
    start.AddNoise(0, 0.8, 0.3, 2500, { 0.02, 0.1, 0.1 }, 0x5A3);
    AddLimbSound(content, start, "SOUND_CHAINSAW_START", "sounds/chainsaw_start");
    Sound loop(0.5, 1);
    loop.AddTone(0, 0.5, 140, 140, 0.6, Wave::Saw, { 0, 0, 0 });
    loop.AddTone(0, 0.5, 280, 280, 0.25, Wave::Square, { 0, 0, 0 });
    loop.AddNoise(0, 0.5, 0.25, 3000, { 0, 0, 0 }, 0x5A4);
    AddLimbSound(content, loop, "SOUND_CHAINSAW_LOOP", "sounds/chainsaw_loop");
    Sound snap(0.15, 1);
    snap.AddNoise(0, 0.06, 0.9, 6000, { 0.0005, 0.01, 0.04 }, 0x5AA9);
    snap.AddTone(0, 0.1, 900, 400, 0.4, Wave::Square, { 0.0005, 0.02, 0.05 });
    AddLimbSound(content, snap, "SOUND_LOBSTER_SNAP", "sounds/lobster_snap");
}

// Each kind's own defaults and what the lab asks for it.
void AddParameters(Content& content)
{
    content.parms.AddGroup("pelican", { { "Price", "550" } });
    content.parms.AddGroup("sawshark", { { "Melee damage", "10" }, { "Melee rate", "0.2" }, { "Price", "450" } });
    content.parms.AddGroup("lobsterleg", { { "Melee damage", "20" }, { "Attack Rate", "1.0" }, { "Price", "350" } });
    content.parms.AddGroup("crableg", { { "Melee damage", "20" }, { "Attack Rate", "1.0" }, { "Price", "400" } });
    content.parms.AddGroup("angler", { { "Price", "250" } });
}

// The names and descriptions the store and the item tables show.
void AddTexts(Content& content)
{
    AddLimbTexts(content, {
        { "pelican", "Pelican", "Swallows enemies whole and spits them back as rams." },
        { "sawshark", "Sawshark", "Saws through enemies while you roll." },
        { "lobsterleg", "Lobster", "Pinches enemies at its tip." },
        { "crableg", "Crab", "A broad claw that pinches enemies." },
        { "angler", "Angler", "Its lure reveals cloaked enemies." },
    });
}

} // namespace

void AddMeleeLimbs(Content& content)
{
    WritePelican(content);
    WriteSawshark(content);
    WritePincer(content, "tentacle_lobster_pinch.m5k", false);
    WritePincer(content, "crab.m5k", true);
    WriteAngler(content);
    WriteSounds(content);
    AddParameters(content);
    AddTexts(content);
}

} // namespace SampleContent
