// The guard limbs: the goldfish that spits coins (and the coin bubble of
// its kind), the snapping turtle that bites and hides in its shell, the
// t-rex's snapping jaw and the dolphin that speeds the head up; their
// sounds, parameters and texts.
#include "families/limbdrawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

void Rimmed(cairo_t* cr, const Rgba& colour, double rim = 1.5)
{
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.1, 0.08, 0.12, 0.9);
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
}

// Runs the drawing in the frame of the line's point: x along the line, y
// across it.
template <typename Draw> void AlongLine(cairo_t* cr, const LimbLine& line, size_t at, Draw draw)
{
    const size_t before = at >= 3 ? at - 3 : 0;
    const auto& [x, y] = line[at];
    const auto& [px, py] = line[before];
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, std::atan2(y - py, x - px));
    draw();
    cairo_restore(cr);
}

// Two jaws at the point, parted by gape (0 shut, 1 wide), with teeth when
// asked.
void DrawJaws(cairo_t* cr, double length, double width, double gape, const Rgba& colour, bool teeth)
{
    for (const double side : { -1.0, 1.0 }) {
        cairo_save(cr);
        cairo_rotate(cr, side * 0.5 * gape);
        cairo_move_to(cr, -4, 0);
        cairo_curve_to(cr, 0, side * width, length * 0.7, side * width, length, side * 1.0);
        cairo_line_to(cr, -4, side * 0.5);
        cairo_close_path(cr);
        Rimmed(cr, colour);
        if (teeth) {
            for (int tooth = 0; tooth < 5; ++tooth) {
                const double x = 2 + tooth * (length - 6) / 5;
                cairo_move_to(cr, x, side * 1.0);
                cairo_line_to(cr, x + 2, -side * 3.0);
                cairo_line_to(cr, x + 4, side * 1.0);
                cairo_close_path(cr);
                Rimmed(cr, Hex(0xFFFFF0), 0.6);
            }
        }
        cairo_restore(cr);
    }
}

// The goldfish: an orange body with fins along the limb and a round mouth
// at the tip that opens as it spits.
void DrawGoldfish(Canvas& canvas, const LimbLine& line, double gape)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 22, 18, { Hex(0xFFB347), Hex(0xE8680C) });
    for (size_t i = 8; i + 6 < line.size(); i += 7) {
        AlongLine(cr, line, i, [&]() {
            cairo_move_to(cr, -4, -7);
            cairo_curve_to(cr, 0, -18, 8, -18, 10, -7);
            cairo_close_path(cr);
            Rimmed(cr, Hex(0xFFD089, 0.9), 1);
        });
    }
    AlongLine(cr, line, line.size() - 1, [&]() {
        cairo_arc(cr, -8, -3, 2.5, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.08, 0.05, 0.05);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_scale(cr, 0.6, 1.0);
        cairo_arc(cr, 0, 0, 3 + 5 * gape, 0, 2 * M_PI);
        cairo_restore(cr);
        Rimmed(cr, Hex(0x7A1E0A), 1);
    });
}

// The snapping turtle: a domed shell near the limb's root and a scaly neck
// out of it by out (0 in the shell, 1 fully out) with its jaws at the end;
// a flash lights the shell when it blocks.
void DrawSnappingTurtle(Canvas& canvas, const LimbLine& line, double out, double gape, double flash)
{
    cairo_t* cr = canvas.Context();
    const size_t end
        = std::max<size_t>(line.size() / 2, static_cast<size_t>(out * static_cast<double>(line.size() - 1)));
    const LimbLine neck(line.begin(), line.begin() + static_cast<long>(end) + 1);
    if (out > 0.6) {
        DrawBody(cr, neck, 16, 12, { Hex(0x9BBF5A), Hex(0x5E7F2E) });
        AlongLine(cr, neck, neck.size() - 1, [&]() {
            cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
            Rimmed(cr, Hex(0x86A94A));
            cairo_translate(cr, 5, 0);
            DrawJaws(cr, 14, 6, gape, Hex(0x6E8F36), false);
            cairo_arc(cr, -6, -4, 1.8, 0, 2 * M_PI);
            cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
            cairo_fill(cr);
        });
    }
    // Clear of the head, which covers the limb's root.
    const auto& [sx, sy] = line[line.size() / 2];
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    cairo_scale(cr, 1.4, 1.0);
    cairo_arc(cr, 0, 0, 20, 0, 2 * M_PI);
    cairo_restore(cr);
    Rimmed(cr, flash > 0 ? Hex(0xC9D98A) : Hex(0x6B5A2E), 2);
    for (const double dx : { -14.0, 0.0, 14.0 })
        canvas.Disc(sx + dx, sy - 2, 6, Solid(Hex(flash > 0 ? 0xF4F8D0 : 0x8C7640, 0.9)));
}

// The t-rex: a green neck with a big head at the tip whose toothed jaws
// part by gape.
void DrawTRex(Canvas& canvas, const LimbLine& line, double gape)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 24, 18, { Hex(0x6FBF4A), Hex(0x2F6B2A) });
    for (size_t i = 5; i + 4 < line.size(); i += 5)
        canvas.Disc(line[i].first, line[i].second - 5, 3, Solid(Hex(0x2F6B2A, 0.8)));
    AlongLine(cr, line, line.size() - 1, [&]() {
        cairo_arc(cr, -4, 0, 11, 0, 2 * M_PI);
        Rimmed(cr, Hex(0x5DA83C));
        DrawJaws(cr, 22, 9, gape, Hex(0x4E9A32), true);
        cairo_arc(cr, -6, -6, 2.2, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.9, 0.8, 0.1);
        cairo_fill(cr);
    });
}

// The dolphin: a sleek grey-blue body with a dorsal fin, a beak at the tip
// and a tail fluke at the root that beats by stroke (-1 to 1).
void DrawDolphin(Canvas& canvas, const LimbLine& line, double stroke)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 14, 20, { Hex(0x8FB8DE), Hex(0x4A6FA5) });
    AlongLine(cr, line, line.size() / 2, [&]() {
        cairo_move_to(cr, -10, -8);
        cairo_curve_to(cr, -4, -22, 4, -22, 8, -9);
        cairo_close_path(cr);
        Rimmed(cr, Hex(0x5D82B5), 1);
    });
    AlongLine(cr, line, 4, [&]() {
        for (const double side : { -1.0, 1.0 }) {
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, -12, side * 10 + 4 * stroke);
            cairo_line_to(cr, -4, side * 2);
            cairo_close_path(cr);
            Rimmed(cr, Hex(0x5D82B5), 1);
        }
    });
    AlongLine(cr, line, line.size() - 1, [&]() {
        cairo_move_to(cr, -2, -4);
        cairo_line_to(cr, 10, -1);
        cairo_line_to(cr, 10, 1);
        cairo_line_to(cr, -2, 4);
        cairo_close_path(cr);
        Rimmed(cr, Hex(0xB9D3EE), 1);
        cairo_arc(cr, -8, -4, 2, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.05, 0.05, 0.1);
        cairo_fill(cr);
    });
}

// Each frame's own drawing, from the drawing of its value.
template <typename Draw> std::function<LimbDrawing(size_t)> ByFrame(std::vector<double> values, Draw draw)
{
    return [values = std::move(values), draw](size_t frame) -> LimbDrawing {
        const double value = values[frame];
        return
            [draw, value](Canvas& canvas, const Pose&, const LimbLine& line) { draw(canvas, line, value); };
    };
}

std::vector<Pose> Still(size_t frames, double wave = 4)
{
    return std::vector<Pose>(frames, Pose { 0, wave, 0 });
}

// "idle", "fire" (the mouth opening to spit on "fire") and "ground".
void WriteGoldfish(Content& content)
{
    WriteShooter(content, "goldfish.m5k", DrawGoldfish, true);
}

// The coin bubble: a clear bubble with a gold coin turning inside it,
// looping "idle".
void WriteCoinBubble(Content& content)
{
    constexpr int kSize = 44;
    constexpr int kFrames = 6;
    AnimBuilder anim(kSize, kSize, kLimbFrameRate);
    for (int i = 0; i < kFrames; ++i) {
        Canvas canvas(kSize, kSize);
        const double turn = std::fabs(std::cos(M_PI * i / kFrames));
        cairo_t* cr = canvas.Context();
        cairo_save(cr);
        cairo_translate(cr, kSize / 2.0, kSize / 2.0);
        cairo_scale(cr, 0.25 + 0.75 * turn, 1.0);
        cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
        cairo_restore(cr);
        Rimmed(cr, Hex(0xFFD23F), 1.2);
        PaintBuddyBubble(canvas);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        if (i + 1 == kFrames)
            anim.End();
    }
    anim.Label("idle", 0, kFrames);
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "goldfish_bubble.m5k"));
}

// "idle", "pre chomp", "chomp" (the jaws "clamp" shut and "unclamp"),
// "appear", "hide", "hide idle", "hit" (the shell flashing) and "ground".
void WriteSnappingTurtle(Content& content)
{
    const auto out = [](double gape) {
        return [gape](Canvas& canvas, const LimbLine& line, double amount) {
            DrawSnappingTurtle(canvas, line, amount, gape, 0);
        };
    };
    const auto jaws = [](Canvas& canvas, const LimbLine& line, double gape) {
        DrawSnappingTurtle(canvas, line, 1, gape, 0);
    };
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    AddLimbLabelWithEvents(anim, "idle", Sway(8, 5), ByFrame(std::vector<double>(8, 0.2), jaws), {});
    AddLimbLabelWithEvents(anim, "pre chomp", Still(4), ByFrame({ 0.2, 0.4, 0.6, 0.8 }, jaws), {});
    AddLimbLabelWithEvents(anim, "chomp", Still(8), ByFrame({ 0.8, 1.0, 0.6, 0.0, 0.0, 0.3, 0.6, 0.8 }, jaws),
        { { 3, "clamp" }, { 5, "unclamp" } });
    AddLimbLabelWithEvents(anim, "appear", Still(5), ByFrame({ 0.2, 0.4, 0.6, 0.8, 1.0 }, out(0.2)), {});
    AddLimbLabelWithEvents(anim, "hide", Still(5), ByFrame({ 1.0, 0.8, 0.6, 0.4, 0.2 }, out(0.0)), {});
    AddLimbLabelWithEvents(
        anim, "hide idle", Still(4, 2), ByFrame(std::vector<double>(4, 0.2), out(0.0)), {});
    AddLimbLabelWithEvents(anim, "hit", Still(4, 2),
        ByFrame({ 1.0, 0.0, 1.0, 0.0 },
            [](Canvas& canvas, const LimbLine& line, double flash) {
                DrawSnappingTurtle(canvas, line, 0.2, 0, flash);
            }),
        {});
    AddLimbLabelWithEvents(anim, "ground", Bends(5), ByFrame(std::vector<double>(5, 0.2), jaws), {});
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "tentacle_snappingturtle.m5k"));
}

// "idle" and "fire": the jaws open wide, "snap" shut and let go
// ("unclamp").
void WriteTRex(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    AddLimbLabelWithEvents(anim, "idle", Sway(8, 6), ByFrame(std::vector<double>(8, 0.15), DrawTRex), {});
    AddLimbLabelWithEvents(anim, "fire", Still(10),
        ByFrame({ 0.3, 0.6, 0.9, 1.0, 0.0, 0.0, 0.0, 0.1, 0.2, 0.2 }, DrawTRex),
        { { 4, "snap" }, { 7, "unclamp" } });
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "t_rex.m5k"));
}

// "idle" (a slow sway) and "swim" (a strong wave with the fluke beating).
void WriteDolphin(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    std::vector<double> rest;
    std::vector<double> beat;
    for (int i = 0; i < 8; ++i) {
        rest.push_back(0.3 * std::sin(2 * M_PI * i / 8));
        beat.push_back(std::sin(2 * M_PI * i / 8));
    }
    AddLimbLabelWithEvents(anim, "idle", Sway(8, 4), ByFrame(rest, DrawDolphin), {});
    AddLimbLabelWithEvents(anim, "swim", Sway(8, 14), ByFrame(beat, DrawDolphin), {});
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "tentacle_dolphin.m5k"));
}

// The turtle's snap: a hard knock with a woody click.
void WriteSounds(Content& content)
{
    Sound snap(0.18, 1);
    snap.AddNoise(0, 0.05, 0.8, 2500, { 0.0005, 0.01, 0.03 }, 0x7A71E);
    snap.AddTone(0, 0.14, 320, 140, 0.6, Wave::Square, { 0.0005, 0.03, 0.06 });
    AddLimbSound(content, snap, "SOUND_TURTLE_SNAP", "sounds/turtle_snap");
}

// Each kind's own defaults and what the lab asks for it.
void AddParameters(Content& content)
{
    // Its coins hurt nobody.
    content.parms.AddGroup(
        "goldfishleg", { { "Attack Rate", "8.3333" }, { "Shot damage", "0" }, { "Price", "500" } });
    content.parms.AddGroup("snappingturtleleg",
        { { "Melee damage", "40" }, { "Melee rate", "0.67" }, { "Attack Rate", "0.0" }, { "Price", "450" } });
    content.parms.AddGroup(
        "trexleg", { { "Melee damage", "20" }, { "Attack Rate", "1.0" }, { "Price", "400" } });
    content.parms.AddGroup("dolphinleg", { { "Price", "300" } });
}

// The names and descriptions the store and the item tables show.
void AddTexts(Content& content)
{
    AddLimbTexts(content,
        {
            { "goldfishleg", "Goldfish", "Spits coins while enemies come." },
            { "snappingturtleleg", "Snapping Turtle",
                "Bites enemies and hides from their shots in its shell." },
            { "trexleg", "T-Rex", "Bites every enemy in its jaws." },
            { "dolphinleg", "Dolphin", "Makes you roll and swim faster." },
        });
}

} // namespace

void AddGuardLimbs(Content& content)
{
    WriteGoldfish(content);
    WriteCoinBubble(content);
    WriteSnappingTurtle(content);
    WriteTRex(content);
    WriteDolphin(content);
    WriteSounds(content);
    AddParameters(content);
    AddTexts(content);
}

} // namespace SampleContent
