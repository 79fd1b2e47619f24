#include "families/families.h"
#include "families/vehicleanims.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The mechanical swarms of the sea: the little spawns that fly in V
// formations or leave a spawner sub in pairs, the spawner sub itself, and
// the squid sub with its ink.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;

// The outline of an oval body in the middle of a picture, reaching the
// shares of its width and height from the middle.
std::vector<Vec2> OvalOutline(float w, float h, double shareX, double shareY)
{
    std::vector<Vec2> points;
    constexpr int kCorners = 10;
    for (int i = 0; i < kCorners; ++i) {
        const double angle = 2 * M_PI * i / kCorners;
        points.push_back({ static_cast<float>(w * (0.5 + shareX * std::cos(angle))),
            static_cast<float>(h * (0.5 + shareY * std::sin(angle))) });
    }
    return points;
}

// ---------------------------------------------------------------------------
// The spawns

constexpr int kSpawnWidth = 44;
constexpr int kSpawnHeight = 30;

// A little mechanical fish facing right in the hull's colours: a riveted
// body, a red eye, a tail fin, and swept wings for the flying forms.
void DrawSpawn(Canvas& canvas, uint32_t hull, uint32_t shade, bool wings)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    const Outline rim { Hex(0x141414), 2 };
    cairo_move_to(cr, w * 0.28, h * 0.5);
    cairo_line_to(cr, w * 0.02, h * 0.12);
    cairo_line_to(cr, w * 0.02, h * 0.88);
    cairo_close_path(cr);
    const Rgba fin = Hex(shade);
    cairo_set_source_rgb(cr, fin.r, fin.g, fin.b);
    cairo_fill(cr);
    if (wings) {
        cairo_move_to(cr, w * 0.58, h * 0.45);
        cairo_line_to(cr, w * 0.3, h * 0.02);
        cairo_line_to(cr, w * 0.44, h * 0.45);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.85, 0.88, 0.9);
        cairo_fill(cr);
    }
    canvas.Box(w * 0.18, h * 0.22, w * 0.78, h * 0.56, h * 0.28, { Hex(hull), Hex(shade) }, rim);
    canvas.Disc(w * 0.78, h * 0.42, h * 0.1, Solid(Hex(0xFF2A1A)), { Hex(0x141414), 1 });
    for (const double x : { 0.36, 0.5 })
        canvas.Disc(w * x, h * 0.6, 1.5, Solid(Hex(0x202020)));
}

void DrawSeaSpawn(Canvas& canvas)
{
    DrawSpawn(canvas, 0xF0DC48, 0x8A7410, false);
}

void DrawFlyingSpawn(Canvas& canvas)
{
    DrawSpawn(canvas, 0xF0DC48, 0x8A7410, true);
}

void DrawSwarmSpawn(Canvas& canvas)
{
    DrawSpawn(canvas, 0xF07A3A, 0x8A3010, false);
}

void DrawFlyingSwarmSpawn(Canvas& canvas)
{
    DrawSpawn(canvas, 0xF07A3A, 0x8A3010, true);
}

void WriteSpawns(Content& content)
{
    const std::vector<Vec2> outline = OvalOutline(kSpawnWidth, kSpawnHeight, 0.42, 0.3);
    const std::pair<const char*, void (*)(Canvas&)> spawns[] = {
        { "images/vehicles/mech_spawn.m5k", DrawSeaSpawn },
        { "images/vehicles/mech_flyingspawn.m5k", DrawFlyingSpawn },
        { "images/vehicles/mech_swarmspawn.m5k", DrawSwarmSpawn },
        { "images/vehicles/mech_flyingswarmspawn.m5k", DrawFlyingSwarmSpawn },
    };
    for (const auto& [path, draw] : spawns)
        WriteSimpleVehicle(content, path, kSpawnWidth, kSpawnHeight, draw, outline);
}

// ---------------------------------------------------------------------------
// The spawner sub

constexpr int kSpawnerWidth = 220;
constexpr int kSpawnerHeight = 96;

// A big, slow mechanical sub facing right whose bow is a hatch, open on a
// nest of glowing spawn eyes, with a conning tower and a row of vents.
void DrawSpawner(Canvas& canvas)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    const Outline rim { Hex(0x161C22), 3 };
    canvas.Box(w * 0.34, h * 0.04, w * 0.18, h * 0.3, 5, { Hex(0x7C8C98), Hex(0x3C4A56) }, rim);
    canvas.Box(w * 0.03, h * 0.24, w * 0.84, h * 0.66, h * 0.3, { Hex(0x8C9CA8), Hex(0x3E4C58) }, rim);
    for (double x = 0.14; x < 0.7; x += 0.1)
        canvas.Box(w * x, h * 0.62, w * 0.05, h * 0.12, 2, Solid(Hex(0x222A30)));
    // The hatch at the bow, open on the nest.
    canvas.Disc(w * 0.86, h * 0.57, h * 0.3, Solid(Hex(0x1A0E0A)), rim);
    for (const auto& [x, y] : { std::pair { 0.82, 0.48 }, std::pair { 0.9, 0.56 }, std::pair { 0.83, 0.68 } })
        canvas.Disc(w * x, h * y, h * 0.05, Solid(Hex(0xFF5A20)));
    canvas.Box(w * 0.0, h * 0.44, w * 0.05, h * 0.26, 3, Solid(Hex(0x3E4C58)), rim);
}

std::vector<Vec2> SpawnerOutline(float w, float h)
{
    return { { w * 0.03f, h * 0.56f }, { w * 0.1f, h * 0.24f }, { w * 0.34f, h * 0.24f }, { w * 0.34f, h * 0.04f },
        { w * 0.52f, h * 0.04f }, { w * 0.52f, h * 0.24f }, { w * 0.86f, h * 0.26f }, { w * 0.99f, h * 0.57f },
        { w * 0.86f, h * 0.88f }, { w * 0.1f, h * 0.9f } };
}

// ---------------------------------------------------------------------------
// The squid sub

constexpr int kSquidWidth = 150;
constexpr int kSquidHeight = 70;
constexpr int kSquidFrames = 16;

// A mechanical squid swimming right, mantle first: a plated mantle with
// fins, a glowing eye, and eight arms trailing behind, drawn together by
// the stroke (0 spread, 1 drawn in) as it swims in pulses.
void DrawSquid(Canvas& canvas, double stroke)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 0.55, 0.2, 0.45);
    for (int i = 0; i < 8; ++i) {
        const double spread = (i - 3.5) / 3.5 * h * (0.38 - 0.26 * stroke);
        cairo_move_to(cr, w * 0.36, h * 0.5 + spread * 0.3);
        cairo_curve_to(cr, w * 0.24, h * 0.5 + spread * 0.8, w * 0.12, h * 0.5 + spread, w * 0.02,
            h * 0.5 + spread * (0.7 + 0.3 * stroke));
        cairo_stroke(cr);
    }
    const Outline rim { Hex(0x2A0C24), 3 };
    canvas.Box(w * 0.32, h * 0.24, w * 0.56, h * 0.52, h * 0.26, { Hex(0xD070C0), Hex(0x7A2A6C) }, rim);
    // The fins at the mantle's tip.
    cairo_move_to(cr, w * 0.8, h * 0.3);
    cairo_line_to(cr, w * 0.99, h * 0.5);
    cairo_line_to(cr, w * 0.8, h * 0.7);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.62, 0.24, 0.55);
    cairo_fill(cr);
    canvas.Disc(w * 0.42, h * 0.4, h * 0.09, Solid(Hex(0xFFF070)), { Hex(0x2A0C24), 2 });
    for (const double x : { 0.54, 0.64, 0.74 })
        canvas.Box(w * x, h * 0.3, w * 0.02, h * 0.4, 1, Solid(Hex(0x5A1A50)));
}

// "swim" loops the arms drawing in and spreading out; the frame where they
// are drawn in carries the event "flap", the kick of each stroke.
void WriteSquid(Content& content)
{
    AnimBuilder anim(kSquidWidth, kSquidHeight, kFrameRate);
    const std::vector<Vec2> outline = OvalOutline(kSquidWidth, kSquidHeight, 0.45, 0.3);
    for (int frame = 0; frame < kSquidFrames; ++frame) {
        Canvas canvas(kSquidWidth, kSquidHeight);
        const double stroke = 0.5 + 0.5 * std::cos(2 * M_PI * frame / kSquidFrames);
        DrawSquid(canvas, stroke);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        anim.Shape("collision", outline);
        if (frame == 0)
            anim.Event("flap");
        if (frame == kSquidFrames - 1)
            anim.End();
    }
    anim.Label("swim", 0, kSquidFrames);
    anim.Write(content.files.Claim("images/vehicles/mech_squid.m5k"));
}

// ---------------------------------------------------------------------------
// The ink

constexpr int kInkSize = 120;

// A dark blot of ink: a round cloud with lobes about it.
void DrawInk(Canvas& canvas)
{
    const double c = canvas.Width() / 2.0;
    const Rgba ink = Hex(0x140A1C, 0.85);
    canvas.Disc(c, c, c * 0.55, Solid(ink));
    for (int i = 0; i < 7; ++i) {
        const double angle = 2 * M_PI * i / 7 + 0.3;
        const double reach = c * (0.55 + 0.1 * (i % 3));
        canvas.Disc(c + std::cos(angle) * reach, c + std::sin(angle) * reach, c * (0.18 + 0.04 * (i % 2)), Solid(ink));
    }
}

// "SPLAT" grows the blot once, "IDLE" holds it, "FADE" fades it out.
void WriteInk(Content& content)
{
    AnimBuilder anim(kInkSize, kInkSize, kFrameRate);
    Canvas canvas(kInkSize, kInkSize);
    DrawInk(canvas);
    const uint16_t blot = anim.AddPicture(canvas);
    const auto sequence = [&](int frames, auto scale, auto opacity) {
        for (int frame = 0; frame < frames; ++frame) {
            const float s = scale(frame, frames);
            const float offset = kInkSize * (1 - s) / 2;
            anim.NewFrame();
            anim.Place(blot, offset, offset, s, opacity(frame, frames));
            if (frame == frames - 1)
                anim.End();
        }
    };
    constexpr int kSplatFrames = 8;
    constexpr int kIdleFrames = 15;
    constexpr int kFadeFrames = 20;
    const auto full = [](int, int) { return 1.0f; };
    sequence(kSplatFrames, [](int frame, int frames) { return 0.3f + 0.7f * (frame + 1) / frames; }, full);
    anim.Label("SPLAT", 0, kSplatFrames);
    sequence(kIdleFrames, full, full);
    anim.Label("IDLE", kSplatFrames, kIdleFrames);
    sequence(kFadeFrames, full, [](int frame, int frames) { return 1.0f - static_cast<float>(frame + 1) / frames; });
    anim.Label("FADE", kSplatFrames + kIdleFrames, kFadeFrames);
    anim.Write(content.files.Claim("images/vehicles/mech_squid_ink.m5k"));
}

// ---------------------------------------------------------------------------
// Tables

void AddParameters(Content& content)
{
    // A swarm's members take its hit points; the swarm itself is never hit.
    for (const char* group : { "swarm", "scatteringswarm" }) {
        const bool scatters = std::string(group) == "scatteringswarm";
        content.parms.AddGroup(group,
            { { "Hit points", "10" }, { "Melee Damage", "10" }, { "Speed", "1.0" }, { "Speed variation", "0.05" },
                { "Difficulty", scatters ? "50" : "40" }, { "min first wave", "2" },
                { "appearance weight", "2" }, { "max formation", "1" }, { "sorting", scatters ? "95" : "94" } });
    }
    content.parms.AddGroup("swarmpart",
        { { "Melee Damage", "10" }, { "Speed", "1.2" }, { "Can drop loot", "true" }, { "Explosion level", "1" },
            { "Explosion scale", "0.3" } });
    content.parms.AddGroup("spawnersub",
        { { "Hit points", "300" }, { "Melee Damage", "20" }, { "Speed", "0.45" }, { "Speed variation", "0.04" },
            { "Attack cooldown", "2.0" }, { "Attack cooldown max", "3.0" }, { "Can drop loot", "true" },
            { "Explosion level", "3" }, { "Explosion scale", "1.0" }, { "Difficulty", "100" },
            { "min first wave", "2" }, { "appearance weight", "1" }, { "max formation", "1" },
            { "sorting", "96" } });
    for (const char* group : { "spawnersubspawn", "hardspawn" }) {
        const bool hard = std::string(group) == "hardspawn";
        content.parms.AddGroup(group,
            { { "Hit points", hard ? "20" : "10" }, { "Melee Damage", "10" }, { "Speed", "1.2" },
                { "Can drop loot", "false" }, { "Explosion level", "1" }, { "Explosion scale", "0.3" },
                { "Difficulty", hard ? "20" : "10" } });
    }
    content.parms.AddGroup("squidsub",
        { { "Hit points", "60" }, { "Melee Damage", "10" }, { "Speed", "2.4" }, { "Attack cooldown", "1.5" },
            { "Attack cooldown max", "3.0" }, { "Shot life", "4.0" }, { "Can drop loot", "true" },
            { "Explosion level", "2" }, { "Explosion scale", "0.6" }, { "Difficulty", "65" },
            { "min first wave", "2" }, { "appearance weight", "2" }, { "max formation", "1" },
            { "sorting", "97" } });
}

void AddTexts(Content& content)
{
    const std::pair<const char*, const char*> names[] = {
        { "swarm", "Swarm" },
        { "flyingswarm", "Flying Swarm" },
        { "scatteringswarm", "Scattering Swarm" },
        { "flyingscatteringswarm", "Flying Scattering Swarm" },
        { "swarmpart", "Swarm Drone" },
        { "spawnersub", "Spawner Sub" },
        { "spawnersubspawn", "Spawn" },
        { "hardspawn", "Hard Spawn" },
        { "squidsub", "Mech Squid" },
    };
    for (const auto& [group, name] : names)
        content.strings.Add(std::string(group) + "_compendium_name", name);
    const std::pair<const char*, const char*> descriptions[] = {
        { "swarm", "Five drones flying in a V behind their leader." },
        { "scatteringswarm", "Hit one and the rest scatter, then come at you from the sides." },
        { "spawnersub", "Launches pairs of little spawns that home in on you." },
        { "spawnersubspawn", "Flies straight for a second, then homes in." },
        { "squidsub", "Crosses in bursts and leaves a cloud of ink behind." },
    };
    for (const auto& [group, text] : descriptions) {
        content.strings.Add(std::string(group) + "_compendium_desc", text);
        AddToughnessText(content, group);
    }
}

} // namespace

void AddSwarms(Content& content)
{
    WriteSpawns(content);
    WriteSimpleVehicle(content, "images/vehicles/mech_spawner.m5k", kSpawnerWidth, kSpawnerHeight, DrawSpawner,
        SpawnerOutline(kSpawnerWidth, kSpawnerHeight));
    WriteSquid(content);
    WriteInk(content);
    AddParameters(content);
    AddTexts(content);
    // Tokyo Bay's later waves bring them (its first wave stays as it was).
    content.levels.AddEnemies("level_ocean", "Tokyo Bay", { "ScatteringSwarm", "SpawnerSub", "SquidSub" });
}

} // namespace SampleContent
