#include "families/families.h"
#include "families/vehicleanims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

constexpr int kWidth = 170;
constexpr int kHeight = 72;

// A gilded submarine facing right: a gold hull with a ruby band, a chest
// on its deck spilling coins and round portholes; the plane has wings in
// place of the tower.
void DrawTreasure(Canvas& canvas, bool plane)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    const Outline rim { Hex(0x5A3A08), 3 };
    if (plane) {
        cairo_move_to(cr, w * 0.36, h * 0.56);
        cairo_line_to(cr, w * 0.6, h * 0.56);
        cairo_line_to(cr, w * 0.44, h * 0.98);
        cairo_line_to(cr, w * 0.3, h * 0.98);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.85, 0.62, 0.16);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.35, 0.22, 0.04);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The chest on deck, lid open, coins heaped in it.
    canvas.Box(w * 0.4, h * 0.1, w * 0.22, h * 0.26, 3, { Hex(0x9A5A22), Hex(0x5E3210) }, rim);
    for (int coin = 0; coin < 5; ++coin)
        canvas.Disc(w * (0.43 + coin * 0.04), h * (0.12 - (coin % 2) * 0.04), h * 0.05, Solid(Hex(0xFFE066)),
            { Hex(0xA07010), 1 });
    canvas.Box(w * 0.05, h * 0.32, w * 0.9, h * 0.5, h * 0.25, { Hex(0xFFE680), Hex(0xC08A1A) }, rim);
    canvas.Box(w * 0.1, h * 0.56, w * 0.8, h * 0.07, 2, Solid(Hex(0xC0183A)));
    for (const double x : { 0.3, 0.5, 0.7 })
        canvas.Disc(w * x, h * 0.46, h * 0.07, Solid(Hex(0x9FE8FF)), { Hex(0x5A3A08), 2 });
    // The propeller at the stern.
    cairo_set_source_rgb(cr, 0.45, 0.3, 0.06);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, w * 0.03, h * 0.4);
    cairo_line_to(cr, w * 0.06, h * 0.76);
    cairo_stroke(cr);
}

void DrawTreasureSub(Canvas& canvas)
{
    DrawTreasure(canvas, false);
}

void DrawTreasurePlane(Canvas& canvas)
{
    DrawTreasure(canvas, true);
}

std::vector<Vec2> TreasureOutline(float w, float h)
{
    return { { w * 0.05f, h * 0.57f }, { w * 0.15f, h * 0.32f }, { w * 0.4f, h * 0.32f },
        { w * 0.4f, h * 0.08f }, { w * 0.62f, h * 0.08f }, { w * 0.62f, h * 0.32f }, { w * 0.85f, h * 0.32f },
        { w * 0.95f, h * 0.57f }, { w * 0.85f, h * 0.82f }, { w * 0.15f, h * 0.82f } };
}

// A bright arpeggio of bells on arrival; a boom with a shower of chimes
// on death.
void WriteSounds(Content& content)
{
    Sound arrival(1.0, 1);
    const double notes[] = { 1046.5, 1318.5, 1568.0, 2093.0 };
    for (int note = 0; note < 4; ++note)
        arrival.AddTone(note * 0.12, 0.5, notes[note], notes[note], 0.4, Wave::Sine, { 0.003, 0.15, 0.05 });
    arrival.Normalise(0.7);
    content.files.WriteText("sounds/treasuresub.wav", arrival.WavBytes());

    Sound boom(1.2, 1);
    boom.AddNoise(0, 0.6, 0.9, 700, { 0.005, 0.12, 0.1 }, 0x7EA5);
    boom.AddTone(0, 0.5, 90, 40, 0.8, Wave::Sine, { 0.005, 0.15, 0.05 });
    for (int chime = 0; chime < 6; ++chime)
        boom.AddTone(0.15 + chime * 0.1, 0.4, 1568.0 + chime * 262, 1568.0 + chime * 262, 0.25,
            Wave::Triangle, { 0.003, 0.1, 0.05 });
    boom.Normalise(0.8);
    content.files.WriteText("sounds/treasuresub_boom.wav", boom.WavBytes());
}

} // namespace

void AddTreasureSub(Content& content)
{
    WriteArmouredVehicle(content,
        { "images/vehicles/treasure_sub.m5k", kWidth, kHeight, DrawTreasureSub,
            TreasureOutline(kWidth, kHeight), 0xE0B040 });
    WriteArmouredVehicle(content,
        { "images/vehicles/treasure_plane.m5k", kWidth, kHeight, DrawTreasurePlane,
            TreasureOutline(kWidth, kHeight), 0xE0B040 });
    WriteSounds(content);
    // The waves' bonus, not one of their enemies.
    content.parms.AddGroup("treasuresub",
        { { "Hit points", "60" }, { "Melee Damage", "10" }, { "Speed", "4.8" }, { "Speed variation", "0.05" },
            { "Can drop loot", "true" }, { "Explosion level", "1" }, { "Explosion scale", "0.7" },
            { "Difficulty", "15" }, { "sorting", "96" } });
    const std::pair<const char*, const char*> names[]
        = { { "treasuresub", "Treasure Sub" }, { "treasureplane", "Treasure Plane" } };
    for (const auto& [group, name] : names)
        content.strings.Add(std::string(group) + "_compendium_name", name);
    content.strings.Add("treasuresub_compendium_desc", "Every blow shakes coins loose. Catch it if you can!");
    AddToughnessText(content, "treasuresub");

    // Tokyo Bay sends one now and then; a player who has met them before
    // may meet a super one that brings two more.
    if (XmlElement* tokyo = content.levels.FindSublevel("level_ocean", "Tokyo Bay"))
        tokyo->Set("treasure", "TreasureSub");
    for (const char* gameType : { "normal", "hard", "endless", "adventure" }) {
        XmlElement& scripts = content.levels.ScriptGroup(gameType);
        scripts.Set("init", scripts.Get("init") + ";set supertreasureodds 30");
    }
}

} // namespace SampleContent
