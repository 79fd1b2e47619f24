/*
 * Generates the files, parameters and strings for a family of shielded enemy vehicles. Each Write
 * function draws pictures onto Canvas objects, mostly with cairo, and adds them to an AnimBuilder.
 * It then builds frames (NewFrame, Place or PlaceNamed, Shape, Marker, End), names frame ranges
 * with Label(name, first, count) and writes the anim to a path claimed in content.files.
 * AddShieldedVehicles runs the five anim writers, then adds parameter groups, compendium strings
 * and the level's enemy list.
 */
#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

namespace {

// Every AnimBuilder in this file is built with this frame rate.
constexpr int kFrameRate = 30;
// The dark outline shared by hulls, shield plates, bug segments and the turtle's shell and limbs.
const Outline kRim { Hex(0x1E2430), 3 };

using Draw = std::function<void(Canvas&)>;

// Draws on a fresh canvas of the given size and adds it to the anim, returning the picture id that
// Place and PlaceNamed take.
uint16_t Picture(AnimBuilder& anim, int width, int height, const Draw& draw)
{
    Canvas canvas(width, height);
    draw(canvas);
    return anim.AddPicture(canvas);
}

// A rectangle from 5% to 95% of the width and 30% to 80% of the height; for 160x70 it gives
// (8,21), (152,21), (152,56), (8,56).
std::vector<Vec2> BoxOutline(float w, float h)
{
    return { { w * 0.05f, h * 0.3f }, { w * 0.95f, h * 0.3f }, { w * 0.95f, h * 0.8f }, { w * 0.05f, h * 0.8f } };
}

// A submarine hull facing right in the colours.
void DrawHull(Canvas& canvas, uint32_t light, uint32_t dark)
{
    // All sizes are shares of the canvas, so one drawing serves the 160x70 and 170x76 carriers and
    // the force-field sub's scaled hull.
    const double w = canvas.Width();
    const double h = canvas.Height();
    canvas.Box(w * 0.38, h * 0.1, w * 0.2, h * 0.3, 5, { Hex(light), Hex(dark) }, kRim);
    // The corner radius h*0.26 is half of this box's height h*0.52.
    canvas.Box(w * 0.04, h * 0.3, w * 0.86, h * 0.52, h * 0.26, { Hex(light), Hex(dark) }, kRim);
    canvas.Box(w * 0.0, h * 0.44, w * 0.06, h * 0.24, 3, Solid(Hex(0x2B303A)), { Hex(0x1E2430), 2 });
}

// A curved shield plate, cracked and scorched by the stage.
void DrawPlate(Canvas& canvas, uint32_t colour, int stage)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    // The radius w*0.35 is half of the plate's width w*0.7.
    canvas.Box(w * 0.15, h * 0.04, w * 0.7, h * 0.92, w * 0.35, { Hex(colour), Hex(0x2E4A6A) }, kRim);
    cairo_t* cr = canvas.Context();
    // Stages add up: stage 2 draws the stage 1 marks and then its own.
    if (stage >= 1) {
        Crack(cr, w * 0.4, h * 0.3, h * 0.25);
        Scorch(cr, w * 0.55, h * 0.65, w * 0.25);
    }
    if (stage >= 2) {
        Crack(cr, w * 0.5, h * 0.7, h * 0.3);
        Scorch(cr, w * 0.45, h * 0.25, w * 0.3);
    }
}

// A shield piece: its three damage layers stacked, one shown at a time.
void WritePiece(Content& content, const std::string& path, int width, int height, uint32_t colour)
{
    // The anim has a single frame, so "idle" covers frame 0 only.
    AnimBuilder anim(width, height, kFrameRate);
    uint16_t layers[3];
    for (int stage = 0; stage < 3; ++stage)
        layers[stage] = Picture(anim, width, height, [&](Canvas& c) { DrawPlate(c, colour, stage); });
    anim.NewFrame();
    for (int stage = 0; stage < 3; ++stage)
        anim.PlaceNamed("damage" + std::to_string(stage), layers[stage], 0, 0);
    anim.End();
    anim.Label("idle", 0, 1);
    anim.Write(content.files.Claim(path));
}

// A shield carrier: its body with the joints, looping "idle", and a short
// hit label per piece in which the hull flashes.
void WriteCarrier(Content& content, const std::string& path, int width, int height, const Draw& draw,
    const std::vector<std::pair<std::string, Vec2>>& joints, const std::vector<std::string>& hitLabels)
{
    // The flash picture is the body with a translucent yellow disc drawn over it at 80% of the
    // width.
    AnimBuilder anim(width, height, kFrameRate);
    const uint16_t body = Picture(anim, width, height, draw);
    const uint16_t flash = Picture(anim, width, height, [&](Canvas& c) {
        draw(c);
        c.Disc(width * 0.8, height * 0.55, height * 0.2, Solid(Hex(0xFFF2A0, 0.7)));
    });
    // Every frame repeats the collision shape and the joint markers, so hit frames keep them.
    const auto frame = [&](uint16_t picture) {
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        anim.Shape("collision", BoxOutline(static_cast<float>(width), static_cast<float>(height)));
        for (const auto& [name, at] : joints)
            anim.Marker(name, at.x, at.y);
        anim.End();
    };
    frame(body);
    anim.Label("idle", 0, 1);
    // Each label adds two frames, flash then body, and labels them as a pair. With "inner hit" and
    // "outer hit", the count after the first pair is 3, so that label starts at frame 1; the
    // second covers frames 3 and 4.
    for (const std::string& label : hitLabels) {
        frame(flash);
        frame(body);
        anim.Label(label, anim.FrameCount() - 2, 2);
    }
    anim.Write(content.files.Claim(path));
}

void WriteShieldSubs(Content& content)
{
    const auto grey = [](Canvas& c) { DrawHull(c, 0x8E9AAE, 0x4E5A6E); };
    // The joint lies right of the 160-pixel canvas edge, at x 176.
    WriteCarrier(content, "images/vehicles/shieldsub1.m5k", 160, 70, grey, { { "shieldjoint", { 176, 38 } } },
        { "hit" });
    WritePiece(content, "images/vehicles/shield1.m5k", 36, 90, 0x7FC8FF);
    const std::vector<std::pair<std::string, Vec2>> joints
        = { { "tip_innershield", { 172, 40 } }, { "tip_outershield", { 200, 40 } } };
    const auto teal = [](Canvas& c) { DrawHull(c, 0x5EA8A0, 0x2E6860); };
    WriteCarrier(content, "images/vehicles/shield_sub2.m5k", 170, 76, teal, joints, { "inner hit", "outer hit" });
    // Same size, drawing, joints and labels as shield_sub2, so only the path differs.
    WriteCarrier(content, "images/vehicles/doubleshieldplane.m5k", 170, 76, teal, joints,
        { "inner hit", "outer hit" });
    WritePiece(content, "images/vehicles/shield_inner.m5k", 30, 80, 0x9FE0FF);
    WritePiece(content, "images/vehicles/shield_outer.m5k", 36, 110, 0x60B0F0);
}

// A glowing bulb centred on the picture.
void DrawBulb(Canvas& canvas, uint32_t colour)
{
    const double w = canvas.Width();
    canvas.Disc(w / 2, w / 2, w * 0.42, { Hex(0xFFFFFF), Hex(colour) }, { Hex(0x202830), 2 });
}

// The force-field sub: the hull with the field's arc ("shield") before it,
// the bulbs' places, and the bulbs' own labels drawing one bulb each at the
// anim's centre.
void WriteForceFieldSub(Content& content)
{
    // The hull is scaled to 0.8 of the width, 160 pixels, which leaves the right 40 pixels for the
    // field picture placed at x 160. The collision box is scaled to match.
    constexpr int w = 200;
    constexpr int h = 90;
    AnimBuilder anim(w, h, kFrameRate);
    const uint16_t body = Picture(anim, w, h, [](Canvas& c) {
        cairo_t* cr = c.Context();
        cairo_save(cr);
        cairo_scale(cr, 0.8, 1.0);
        DrawHull(c, 0xB08ACB, 0x6A4A86);
        cairo_restore(cr);
    });
    const uint16_t field = Picture(anim, 40, h, [](Canvas& c) {
        cairo_t* cr = c.Context();
        cairo_set_line_width(cr, 6);
        cairo_set_source_rgba(cr, 0.5, 0.95, 1.0, 0.7);
        // The arc is centred 30 pixels left of the picture with radius 62 and spans ±0.8 rad. Its
        // ends fall near x 13 and y 0.5 and 89.5, and its middle is at x 32, so it fits the 40x90
        // picture.
        cairo_arc(cr, -30, c.Height() / 2.0, 62, -0.8, 0.8);
        cairo_stroke(cr);
    });
    constexpr int kBulb = 22;
    const uint16_t inner = Picture(anim, kBulb, kBulb, [](Canvas& c) { DrawBulb(c, 0x40FF90); });
    const uint16_t outer = Picture(anim, kBulb, kBulb, [](Canvas& c) { DrawBulb(c, 0xFFD040); });
    anim.NewFrame();
    anim.Place(body, 0, 0);
    anim.PlaceNamed("shield", field, w - 40, 0);
    anim.Shape("collision", BoxOutline(w * 0.8f, h));
    anim.Marker("innerbulb", w * 0.3f, h * 0.2f);
    anim.Marker("outerbulb", w * 0.55f, h * 0.25f);
    anim.End();
    anim.Label("swim", 0, 1);
    // Each bulb gets its own one-frame label: innerbulb_idle is frame 1, outerbulb_idle frame 2.
    for (const auto& [label, bulb] : { std::pair { "innerbulb_idle", inner }, std::pair { "outerbulb_idle", outer } }) {
        anim.NewFrame();
        // Centres the bulb: ((200-22)/2, (90-22)/2) gives (89, 34).
        anim.Place(bulb, (w - kBulb) / 2.0f, (h - kBulb) / 2.0f);
        anim.End();
        anim.Label(label, anim.FrameCount() - 1, 1);
    }
    anim.Write(content.files.Claim("images/vehicles/forcefield_sub.m5k"));
}

// The manta: a wide ray facing right with its two bulbs' places, and the
// label "bulb" that draws one bulb at the anim's centre.
void WriteManta(Content& content)
{
    // The body is a closed path of four curves, mirrored about half height, with a red eye disc
    // near the right tip.
    constexpr int w = 190;
    constexpr int h = 110;
    AnimBuilder anim(w, h, kFrameRate);
    const uint16_t body = Picture(anim, w, h, [](Canvas& c) {
        cairo_t* cr = c.Context();
        const double cw = c.Width();
        const double ch = c.Height();
        cairo_move_to(cr, cw * 0.95, ch * 0.5);
        cairo_curve_to(cr, cw * 0.7, ch * 0.1, cw * 0.45, ch * 0.0, cw * 0.3, ch * 0.05);
        cairo_curve_to(cr, cw * 0.35, ch * 0.35, cw * 0.2, ch * 0.45, cw * 0.02, ch * 0.5);
        cairo_curve_to(cr, cw * 0.2, ch * 0.55, cw * 0.35, ch * 0.65, cw * 0.3, ch * 0.95);
        cairo_curve_to(cr, cw * 0.45, ch * 1.0, cw * 0.7, ch * 0.9, cw * 0.95, ch * 0.5);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.28, 0.32, 0.46);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.1, 0.12, 0.2);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        c.Disc(cw * 0.82, ch * 0.44, 5, Solid(Hex(0xFF6060)));
    });
    constexpr int kBulb = 20;
    const uint16_t bulb = Picture(anim, kBulb, kBulb, [](Canvas& c) { DrawBulb(c, 0xA070FF); });
    anim.NewFrame();
    anim.Place(body, 0, 0);
    anim.Shape("collision",
        { { w * 0.95f, h * 0.5f }, { w * 0.3f, h * 0.08f }, { w * 0.05f, h * 0.5f }, { w * 0.3f, h * 0.92f } });
    anim.Marker("ball0", w * 0.5f, h * 0.3f);
    anim.Marker("ball1", w * 0.5f, h * 0.7f);
    anim.End();
    anim.Label("swim", 0, 1);
    anim.NewFrame();
    anim.Place(bulb, (w - kBulb) / 2.0f, (h - kBulb) / 2.0f);
    anim.End();
    // The start index 1 is fixed; it holds because "swim" adds only frame 0. Centring gives
    // ((190-20)/2, (110-20)/2) = (85, 45).
    anim.Label("bulb", 1, 1);
    anim.Write(content.files.Claim("images/vehicles/manta.m5k"));
}

// A segmented bug, curled to a ball by the share (0 open, 1 a ball).
void DrawPillBug(Canvas& canvas, double curl)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    const double cx = w / 2;
    const double cy = h / 2;
    // For 90x60, an open bug (curl 0) has length 37.8+6 = 43.8 and a ball (curl 1) length 6. The
    // angle step grows from 0.35 to 1.25 rad, so the outer segments sit at ±0.7 rad when open and
    // ±2.5 rad as a ball.
    const double length = w * 0.42 * (1 - curl) + h * 0.1;
    // Segment 0 is painted last, so it overlaps the others.
    for (int segment = 4; segment >= 0; --segment) {
        const double angle = (segment - 2) * (0.35 + curl * 0.9);
        const double x = cx + std::sin(angle) * length;
        // With curl 0 the vertical offset is zero, so an open bug lies in a straight row.
        const double y = cy + (1 - std::cos(angle)) * length * curl;
        canvas.Disc(x, y, h * 0.3, { Hex(0x9A9080), Hex(0x5A5040) }, kRim);
    }
}

void WritePillBug(Content& content)
{
    constexpr int w = 90;
    constexpr int h = 60;
    AnimBuilder anim(w, h, kFrameRate);
    std::vector<uint16_t> curls;
    for (int step = 0; step <= 4; ++step)
        curls.push_back(Picture(anim, w, h, [step](Canvas& c) { DrawPillBug(c, step / 4.0); }));
    // End is called only for the last frame of each run, frames 0, 4, 6 and 10.
    const auto frame = [&](uint16_t picture, bool end) {
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        anim.Shape("collision", BoxOutline(w, h));
        if (end)
            anim.End();
    };
    // The fixed label indexes below rest on this exact order. balled is frame 0 (curl 1), "ball
    // out" frames 1 to 4 (curl 3/4 down to 0), swim frames 5 and 6 (curl 0 and 1/4), and "ball in"
    // frames 7 to 10 (curl 1/4 up to 1).
    frame(curls[4], true);
    anim.Label("balled", 0, 1);
    for (int step = 3; step >= 0; --step)
        frame(curls[static_cast<size_t>(step)], step == 0);
    anim.Label("ball out", 1, 4);
    frame(curls[0], false);
    frame(curls[1], true);
    anim.Label("swim", 5, 2);
    for (int step = 1; step <= 4; ++step)
        frame(curls[static_cast<size_t>(step)], step == 4);
    anim.Label("ball in", 7, 4);
    anim.Write(content.files.Claim("images/vehicles/mech_minipillbug.m5k"));
}

// The turtle: its shell ("shell") always, head and flippers out by the
// share.
void DrawTurtle(Canvas& canvas, double out)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    // Draws only the head and two flippers, and nothing at out 0. For 150x100 at out 1 the head is
    // centred at x 129 and the flippers at y 16 and 84.
    if (out > 0) {
        const Fill skin { Hex(0x7CC070), Hex(0x3E7A38) };
        canvas.Disc(w * (0.5 + 0.36 * out), h * 0.5, h * 0.14, skin, kRim);
        canvas.Disc(w * 0.5, h * (0.5 + 0.34 * out), h * 0.12, skin, kRim);
        canvas.Disc(w * 0.5, h * (0.5 - 0.34 * out), h * 0.12, skin, kRim);
    }
}

void WriteTurtle(Content& content)
{
    constexpr int w = 150;
    constexpr int h = 100;
    AnimBuilder anim(w, h, kFrameRate);
    // The shell is placed above the limbs in every frame, with radius 34. At step 1 the head
    // centre, x 88.5, falls inside the shell's edge at x 109.
    const uint16_t shell = Picture(anim, w, h, [](Canvas& c) {
        c.Disc(c.Width() / 2.0, c.Height() / 2.0, c.Height() * 0.34, { Hex(0xA08050), Hex(0x5A4020) }, kRim);
        c.Disc(c.Width() / 2.0, c.Height() / 2.0, c.Height() * 0.18, Solid(Hex(0xC8A060)), { Hex(0x5A4020), 2 });
    });
    std::vector<uint16_t> limbs;
    for (int step = 0; step <= 4; ++step)
        limbs.push_back(Picture(anim, w, h, [step](Canvas& c) { DrawTurtle(c, step / 4.0); }));
    const auto frame = [&](int step, bool end) {
        anim.NewFrame();
        anim.Place(limbs[static_cast<size_t>(step)], 0, 0);
        anim.PlaceNamed("shell", shell, 0, 0);
        if (end)
            anim.End();
    };
    // Unlike the pill bug, start indexes come from FrameCount. So "idle while in" is frames 0 to
    // 5, "appear" 6 to 10, "idle while out" 11 to 16 and "hide" 17 to 21.
    const auto label = [&](const std::string& name, const std::vector<int>& steps) {
        const int first = anim.FrameCount();
        for (size_t i = 0; i < steps.size(); ++i)
            frame(steps[i], i + 1 == steps.size());
        anim.Label(name, first, static_cast<int>(steps.size()));
    };
    label("idle while in", { 0, 0, 0, 0, 0, 0 });
    label("appear", { 0, 1, 2, 3, 4 });
    label("idle while out", { 4, 4, 4, 4, 4, 4 });
    label("hide", { 4, 3, 2, 1, 0 });
    anim.Write(content.files.Claim("images/vehicles/mech_seaturtle.m5k"));
}

void AddParameters(Content& content)
{
    // Fights a player can win: each kind hurts the head by half a heart and
    // takes several strikes.
    const auto vehicle = [](const char* hitPoints, const char* speed, const char* difficulty,
                             const char* minFirstWave, const char* sorting) {
        // Values are passed as strings. Only hit points, speed, difficulty, min first wave and
        // sorting vary between kinds.
        return std::vector<std::pair<const char*, const char*>> { { "Hit points", hitPoints },
            { "Melee Damage", "10" }, { "Speed", speed }, { "Speed variation", "0.05" },
            { "Can drop loot", "true" }, { "Explosion level", "1" }, { "Explosion scale", "0.65" },
            { "Difficulty", difficulty }, { "min first wave", minFirstWave }, { "appearance weight", "2" },
            { "max formation", "2" }, { "sorting", sorting } };
    };
    content.parms.AddGroup("shieldsub", vehicle("40", "0.45", "65", "7", "80"));
    content.parms.AddGroup("doubleshieldsub", vehicle("40", "0.45", "45", "8", "81"));
    content.parms.AddGroup("forcefieldsub", vehicle("40", "0.45", "45", "8", "82"));
    // The manta shows itself only when the head is all but touching it.
    auto manta = vehicle("40", "0.5", "45", "7", "83");
    // The manta gets every shared key plus this one, appended after them.
    manta.push_back({ "Decloak dist", "60.0" });
    content.parms.AddGroup("cloakedmanta", manta);
    content.parms.AddGroup("minipillbug", vehicle("40", "0.5", "55", "7", "84"));
    content.parms.AddGroup("turtlesub", vehicle("60", "0.4", "55", "8", "85"));
    // The parts: pieces and bulbs hurt on contact too and give no coins.
    content.parms.AddGroup("subshield",
        { { "Hit points", "30" }, { "Melee Damage", "10" }, { "Can drop loot", "false" },
            { "Explosion level", "1" }, { "Explosion scale", "0.3" } });
    // The two part groups carry no speed, difficulty or wave keys.
    content.parms.AddGroup("subweakspot",
        { { "Hit points", "20" }, { "Melee Damage", "10" }, { "Can drop loot", "false" },
            { "Explosion level", "1" }, { "Explosion scale", "0.25" } });
}

void AddTexts(Content& content)
{
    const std::pair<const char*, const char*> names[] = {
        { "shieldsub", "Shield Sub" },
        { "doubleshieldsub", "Double Shield Sub" },
        { "doubleshieldplane", "Double Shield Bomber" },
        { "forcefieldsub", "Force Field Sub" },
        { "cloakedmanta", "Cloaked Manta" },
        { "minipillbug", "Mech Pillbug" },
        { "turtlesub", "Mech Turtle" },
        { "subshield", "Shield" },
        { "subweakspot", "Power Bulb" },
    };
    // Names cover nine groups, the two parts and doubleshieldplane included.
    for (const auto& [group, name] : names)
        content.strings.Add(std::string(group) + "_compendium_name", name);
    const std::pair<const char*, const char*> descriptions[] = {
        { "shieldsub", "Break its shield before you break the sub." },
        { "doubleshieldsub", "Two shields, and no ice will slow them." },
        { "forcefieldsub", "Smash both bulbs to bring its force field down." },
        { "cloakedmanta", "Hidden until you break its bulbs or bump into it." },
        { "minipillbug", "Rolls up into a ball nothing but your head can hurt." },
        { "turtlesub", "Strike it while it is out of its shell." },
    };
    // Only the six vehicle kinds listed here get a description and a toughness text.
    for (const auto& [group, text] : descriptions) {
        content.strings.Add(std::string(group) + "_compendium_desc", text);
        AddToughnessText(content, group);
    }
}

} // namespace

void AddShieldedVehicles(Content& content)
{
    WriteShieldSubs(content);
    WriteForceFieldSub(content);
    WriteManta(content);
    WritePillBug(content);
    WriteTurtle(content);
    AddParameters(content);
    AddTexts(content);
    // The six kinds are added to "level_ocean", shown as "The Deep", after all files and strings
    // are written.
    content.levels.AddEnemies("level_ocean", "The Deep",
        { "ShieldSub", "CloakedManta", "DoubleShieldSub", "ForceFieldSub", "MiniPillBug", "TurtleSub" });
}

} // namespace SampleContent
