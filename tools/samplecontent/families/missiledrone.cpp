#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The missile's bullseye and crater, and the drone with its beam: the
// city's fliers that strike from above.
namespace SampleContent {

namespace {

using Wave = Sound::Wave;

constexpr int kFrameRate = 30;

// ---------------------------------------------------------------------------
// The bullseye and the crater

constexpr int kBullseyeWidth = 150;
constexpr int kBullseyeHeight = 50;

// Red and white rings flat on the ground, grown to the share of their size
// and at the opacity.
void DrawBullseye(Canvas& canvas, double share, double opacity)
{
    cairo_t* cr = canvas.Context();
    const double cx = canvas.Width() / 2.0;
    const double cy = canvas.Height() / 2.0;
    for (int ring = 4; ring >= 1; --ring) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.0, static_cast<double>(kBullseyeHeight) / kBullseyeWidth);
        cairo_arc(cr, 0, 0, share * (kBullseyeWidth / 2.0 - 2) * ring / 4.0, 0, 2 * M_PI);
        cairo_restore(cr);
        const bool red = ring % 2 == 0;
        cairo_set_source_rgba(cr, red ? 0.9 : 1.0, red ? 0.1 : 1.0, red ? 0.1 : 1.0, opacity);
        cairo_fill(cr);
    }
}

// "images/bosses/tankboss/tankboss_bullseye.m5k": the rings grow in over
// eight frames, once, then "pulse" fades them down and up again.
void WriteBullseye(Content& content)
{
    AnimBuilder anim(kBullseyeWidth, kBullseyeHeight, kFrameRate);
    constexpr int kAppear = 8;
    for (int i = 0; i < kAppear; ++i) {
        Canvas canvas(kBullseyeWidth, kBullseyeHeight);
        DrawBullseye(canvas, (i + 1.0) / kAppear, 0.9);
        anim.NewFrame();
        anim.Place(anim.AddPicture(canvas), 0, 0);
        if (i == kAppear - 1)
            anim.End();
    }
    anim.Label("appear", 0, kAppear);
    constexpr int kPulse = 16;
    for (int i = 0; i < kPulse; ++i) {
        Canvas canvas(kBullseyeWidth, kBullseyeHeight);
        DrawBullseye(canvas, 1.0, 0.6 + 0.3 * std::cos(2 * M_PI * i / kPulse));
        anim.NewFrame();
        anim.Place(anim.AddPicture(canvas), 0, 0);
        if (i == kPulse - 1)
            anim.End();
    }
    anim.Label("pulse", kAppear, kPulse);
    anim.Write(content.files.Claim("images/bosses/tankboss/tankboss_bullseye.m5k"));
}

// Five lumps of broken tarmac and earth, "..._crater_particle1" to "5".
void WriteCraterPieces(Content& content)
{
    const uint32_t colours[] = { 0x4A4440, 0x5C5048, 0x3A3634, 0x6B5A44, 0x48403A };
    for (int k = 1; k <= 5; ++k) {
        const int size = 8 + 2 * k;
        Canvas canvas(size, size);
        cairo_t* cr = canvas.Context();
        const int corners = 5 + k % 3;
        for (int i = 0; i < corners; ++i) {
            const double angle = 2 * M_PI * i / corners;
            const double reach = size / 2.0 * (0.7 + 0.3 * ((i * 7 + k) % 3) / 2.0);
            const double x = size / 2.0 + reach * std::cos(angle);
            const double y = size / 2.0 + reach * std::sin(angle);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        const Rgba colour = Hex(colours[k - 1]);
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, 1.0);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.1, 0.08, 0.07, 1.0);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        canvas.SavePng(
            content.files.Claim("images/bosses/tankboss/tankboss_crater_particle" + std::to_string(k) + ".png"));
    }
}

// ---------------------------------------------------------------------------
// The drone

constexpr int kDroneWidth = 140;
constexpr int kDroneHeight = 70;

// A grey flying saucer with two rotors and a lens underneath; the lens
// glows at the strength (0 to 1).
void DrawDrone(Canvas& canvas, double glow, int frame)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    const Outline rim { Hex(0x1C2028), 2 };
    canvas.Box(w * 0.05, h * 0.18, w * 0.9, h * 0.08, 3, Solid(Hex(0x3A4048)), rim);
    for (const double x : { 0.12, 0.88 }) {
        const double spread = frame % 2 == 0 ? 0.1 : 0.06;
        canvas.Box(w * (x - spread), h * 0.08, w * spread * 2, h * 0.06, 3, Solid(Hex(0xBFC8D4, 0.8)));
    }
    canvas.Box(w * 0.2, h * 0.3, w * 0.6, h * 0.36, h * 0.18, { Hex(0xC8CED8), Hex(0x6A7280) }, rim);
    canvas.Disc(w * 0.5, h * 0.36, h * 0.1, Solid(Hex(0x9FD8F0)), { Hex(0x1C2028), 2 });
    canvas.Disc(w * 0.5, h * 0.72, h * 0.12, Solid(Hex(0xFF3020, 0.4 + 0.6 * glow)), rim);
}

// Cracks and soot over the hull, heavier at stage 2; nothing at stage 0
// but a glint.
void DrawDroneDamage(Canvas& canvas, int stage)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    if (stage == 0) {
        canvas.Disc(w * 0.35, h * 0.4, 3, Solid(Hex(0xFFFFFF, 0.7)));
        return;
    }
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.9);
    cairo_set_line_width(cr, 2);
    for (int crack = 0; crack < stage * 3; ++crack) {
        const double x = w * (0.28 + std::fmod(0.14 * crack, 0.44));
        cairo_move_to(cr, x, h * 0.34);
        cairo_line_to(cr, x + 6, h * 0.46);
        cairo_line_to(cr, x - 2, h * 0.58);
    }
    cairo_stroke(cr);
    if (stage == 2)
        canvas.Disc(w * 0.62, h * 0.48, h * 0.1, Solid(Hex(0x202020, 0.7)));
}

// A frame of the drone: the beam's place first (the beam shows from under
// the hull), the hull, the damage layers, the lens as the tip.
void DroneFrame(AnimBuilder& anim, uint16_t hull, const std::vector<uint16_t>& damage)
{
    anim.NewFrame();
    anim.Marker("beam_placement", kDroneWidth / 2.0f, kDroneHeight * 0.72f);
    anim.Place(hull, 0, 0);
    for (size_t stage = 0; stage < damage.size(); ++stage)
        anim.PlaceNamed("damage" + std::to_string(stage), damage[stage], 0, 0);
    anim.Marker("tip", kDroneWidth / 2.0f, kDroneHeight * 0.8f);
    anim.Shape("collision",
        { { kDroneWidth * 0.06f, kDroneHeight * 0.16f }, { kDroneWidth * 0.94f, kDroneHeight * 0.16f },
            { kDroneWidth * 0.8f, kDroneHeight * 0.68f }, { kDroneWidth * 0.5f, kDroneHeight * 0.86f },
            { kDroneWidth * 0.2f, kDroneHeight * 0.68f } });
}

// "images/vehicles/drone.m5k": "idle" (rotors turning), "shoot" (the lens
// charges and "fire" lets the beam out on its fourth frame; its last frame
// is idle's look), the damage layers, "explode" with the seven chunks'
// markers round the hull, the chunks and two debris pieces.
void WriteDrone(Content& content)
{
    AnimBuilder anim(kDroneWidth, kDroneHeight, kFrameRate);
    std::vector<uint16_t> damage;
    for (int stage = 0; stage < 3; ++stage) {
        Canvas canvas(kDroneWidth, kDroneHeight);
        DrawDroneDamage(canvas, stage);
        damage.push_back(anim.AddPicture(canvas));
    }
    const auto hull = [&](double glow, int frame) {
        Canvas canvas(kDroneWidth, kDroneHeight);
        DrawDrone(canvas, glow, frame);
        return anim.AddPicture(canvas);
    };
    const uint16_t idle[] = { hull(0, 0), hull(0, 1) };
    for (int i = 0; i < 4; ++i) {
        DroneFrame(anim, idle[i % 2], damage);
        if (i == 3)
            anim.End();
    }
    anim.Label("idle", 0, 4);

    constexpr int kShoot = 12;
    const int shootStart = anim.FrameCount();
    for (int i = 0; i < kShoot; ++i) {
        const double glow = i < kShoot - 1 ? std::min(1.0, (i + 1) / 4.0) : 0.0;
        DroneFrame(anim, i < kShoot - 1 ? hull(glow, i) : idle[0], damage);
        if (i == 3)
            anim.Event("fire");
        if (i == kShoot - 1)
            anim.End();
    }
    anim.Label("shoot", shootStart, kShoot);

    constexpr int kChunks = 7;
    const double chunkReach = kDroneWidth * 0.3;
    anim.NewFrame();
    for (int piece = 0; piece < kChunks; ++piece) {
        const double angle = 2 * M_PI * piece / kChunks;
        anim.Marker("chunk" + std::to_string(piece) + "marker",
            static_cast<float>(kDroneWidth / 2.0 + chunkReach * std::cos(angle)),
            static_cast<float>(kDroneHeight / 2.0 + 0.4 * chunkReach * std::sin(angle)));
    }
    anim.NewFrame();
    anim.End();
    anim.Label("explode", anim.FrameCount() - 2, 2);

    constexpr int kPiece = 30;
    for (int piece = 0; piece < kChunks; ++piece) {
        Canvas canvas(kPiece, kPiece);
        cairo_translate(canvas.Context(), -(kDroneWidth / 2.0 - kPiece / 2.0) - 40 * std::cos(piece * 0.9),
            -(kDroneHeight / 2.0 - kPiece / 2.0) - 10 * std::sin(piece * 0.9));
        DrawDrone(canvas, 0, 0);
        cairo_identity_matrix(canvas.Context());
        const uint16_t picture = anim.AddPicture(canvas);
        for (int frame = 0; frame < 2; ++frame) {
            anim.NewFrame();
            anim.Place(picture, (kDroneWidth - kPiece) / 2.0f, (kDroneHeight - kPiece) / 2.0f);
        }
        anim.End();
        anim.Label("chunk" + std::to_string(piece), anim.FrameCount() - 2, 2);
    }
    for (int particle = 0; particle < 2; ++particle) {
        constexpr int kSize = 16;
        Canvas canvas(kSize, kSize);
        canvas.Box(2, 4, kSize - 4, kSize - 8, 2, Solid(Hex(particle == 0 ? 0x6A7280 : 0xC8CED8)),
            { Hex(0x1C2028), 1 });
        const uint16_t picture = anim.AddPicture(canvas);
        for (int frame = 0; frame < 2; ++frame) {
            anim.NewFrame();
            anim.Place(picture, (kDroneWidth - kSize) / 2.0f, (kDroneHeight - kSize) / 2.0f);
        }
        anim.End();
        anim.Label("particle" + std::to_string(particle), anim.FrameCount() - 2, 2);
    }
    anim.Write(content.files.Claim("images/vehicles/drone.m5k"));
}

constexpr int kBeamWidth = 60;
constexpr int kBeamLength = 200;

// A red energy column fading at its edges, at the strength (0 to 1).
void DrawBeam(Canvas& canvas, double strength)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width();
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(across, 0.0, 1.0, 0.2, 0.1, 0.0);
    cairo_pattern_add_color_stop_rgba(across, 0.35, 1.0, 0.3, 0.2, 0.7 * strength);
    cairo_pattern_add_color_stop_rgba(across, 0.5, 1.0, 0.95, 0.8, strength);
    cairo_pattern_add_color_stop_rgba(across, 0.65, 1.0, 0.3, 0.2, 0.7 * strength);
    cairo_pattern_add_color_stop_rgba(across, 1.0, 1.0, 0.2, 0.1, 0.0);
    cairo_set_source(cr, across);
    cairo_paint(cr);
    cairo_pattern_destroy(across);
}

// "images/vehicles/drone_beam.m5k": one run of about a second, hanging
// from its "center" at the top, its "collision" the column; it zaps as it
// starts.
void WriteBeam(Content& content)
{
    AnimBuilder anim(kBeamWidth, kBeamLength, kFrameRate);
    constexpr int kFrames = 30;
    for (int i = 0; i < kFrames; ++i) {
        Canvas canvas(kBeamWidth, kBeamLength);
        const double t = static_cast<double>(i) / (kFrames - 1);
        DrawBeam(canvas, std::min(1.0, std::min(t * 5.0, (1.0 - t) * 4.0) + 0.25) * (i % 2 == 0 ? 1.0 : 0.85));
        anim.NewFrame();
        anim.Place(anim.AddPicture(canvas), 0, 0);
        anim.Marker("center", kBeamWidth / 2.0f, 0);
        anim.Shape("collision",
            { { kBeamWidth * 0.3f, 0 }, { kBeamWidth * 0.7f, 0 }, { kBeamWidth * 0.7f, kBeamLength },
                { kBeamWidth * 0.3f, kBeamLength } });
        if (i == 0)
            anim.Event("playsound drone_beam");
        if (i == kFrames - 1)
            anim.End();
    }
    anim.Label("beam", 0, kFrames);
    anim.Write(content.files.Claim("images/vehicles/drone_beam.m5k"));
}

// The beam's zap: a buzzing sweep down with crackle.
void WriteSounds(Content& content)
{
    Sound zap(0.9, 1);
    zap.AddTone(0, 0.9, 880, 220, 0.5, Wave::Saw, { 0.005, 0.3, 0.3 });
    zap.AddTone(0, 0.9, 60, 60, 0.4, Wave::Square, { 0.005, 0.3, 0.3 });
    zap.AddNoise(0, 0.9, 0.3, 6000, { 0.005, 0.2, 0.3 }, 0xD20E);
    zap.Normalise(0.8);
    content.files.WriteText("sounds/drone_beam.wav", zap.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_DRONE_BEAM", "sounds/drone_beam");
}

// ---------------------------------------------------------------------------
// Tables

void AddParameters(Content& content)
{
    // The launcher gives the missile its speed and damage; one explosion
    // when it dies, and never loot.
    content.parms.AddGroup("missile",
        { { "Can drop loot", "false" }, { "Explosion level", "1" }, { "Explosion scale", "0.6" } });
    content.parms.AddGroup("drone",
        { { "Hit points", "100" }, { "Melee Damage", "10" }, { "Speed", "1.0" }, { "Speed variation", "0.2" },
            { "Can drop loot", "true" }, { "Explosion level", "1" }, { "Explosion scale", "0.7" },
            { "Difficulty", "65" }, { "min first wave", "1" }, { "appearance weight", "3" },
            { "max formation", "1" }, { "sorting", "68" } });
    content.parms.AddGroup("droneshot", { { "Can drop loot", "false" } });
}

void AddTexts(Content& content)
{
    content.strings.Add("drone_compendium_name", "Drone");
    content.strings.Add("drone_compendium_desc", "Hovers over you and burns your limbs with its beam.");
    AddToughnessText(content, "drone");
    content.strings.Add("missile_compendium_name", "Missile");
    content.strings.Add("missile_compendium_desc", "Marks a bullseye on the street, then falls on it.");
}

// The city's street brings rocket tanks and drones, and drones may be
// chosen for the run's further enemies there.
void AddToDowntown(Content& content)
{
    content.levels.AddEnemies("level_city", "Downtown", { "MissileTank", "Drone" });
    XmlElement* downtown = content.levels.FindSublevel("level_city", "Downtown");
    if (!downtown)
        return;
    for (XmlElement& child : downtown->children) {
        if (child.name != "enemychoices")
            continue;
        const std::string chosen = child.Get("enemies");
        child.Set("enemies", chosen.empty() ? "drone" : chosen + ",drone");
    }
}

} // namespace

void AddMissileAndDrone(Content& content)
{
    WriteBullseye(content);
    WriteCraterPieces(content);
    WriteDrone(content);
    WriteBeam(content);
    WriteSounds(content);
    AddParameters(content);
    AddTexts(content);
    AddToDowntown(content);
}

} // namespace SampleContent
