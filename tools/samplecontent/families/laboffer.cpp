#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/buttonanims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// The size of a limb slot ("images/lab/button_selector.m5k").
constexpr int kSlotWidth = 170;
constexpr int kSlotHeight = 120;

// "images/lab/unfilledslot": a slot the slot machine has not reached yet,
// a dashed outline of the slot's size with a turning wheel in it.
void WriteUnfilledSlot(Content& content)
{
    Canvas canvas(kSlotWidth, kSlotHeight);
    cairo_t* cr = canvas.Context();
    canvas.Box(3, 3, kSlotWidth - 6, kSlotHeight - 6, 16, Solid(Hex(0x0A1A22, 0.75)));
    const double dashes[] = { 10, 6 };
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 0.5, 0.85, 0.95, 0.8);
    cairo_rectangle(cr, 6, 6, kSlotWidth - 12, kSlotHeight - 12);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int spoke = 0; spoke < 8; ++spoke) {
        const double angle = spoke * M_PI / 4;
        cairo_move_to(cr, kSlotWidth / 2.0, kSlotHeight / 2.0);
        cairo_line_to(cr, kSlotWidth / 2.0 + 26 * std::cos(angle), kSlotHeight / 2.0 + 26 * std::sin(angle));
    }
    cairo_stroke(cr);
    canvas.Disc(kSlotWidth / 2.0, kSlotHeight / 2.0, 8, Solid(Hex(0x7ACCE0)));
    canvas.SavePng(content.files.Claim("images/lab/unfilledslot.png"));
}

// "images/lab/extra_slot_outline": the advertised slot the shell shop
// sells, a faint outline with a plus over the text the lab writes in it.
void WriteExtraSlotOutline(Content& content)
{
    Canvas body(kSlotWidth, kSlotHeight);
    cairo_t* cr = body.Context();
    body.Box(3, 3, kSlotWidth - 6, kSlotHeight - 6, 16, Solid(Hex(0x0A1A22, 0.35)), { Hex(0x7ACCE0, 0.45), 3 });
    cairo_set_source_rgba(cr, 0.5, 0.85, 0.95, 0.55);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, kSlotWidth / 2.0 - 14, 30);
    cairo_line_to(cr, kSlotWidth / 2.0 + 14, 30);
    cairo_move_to(cr, kSlotWidth / 2.0, 16);
    cairo_line_to(cr, kSlotWidth / 2.0, 44);
    cairo_stroke(cr);
    Canvas rim(kSlotWidth, kSlotHeight);
    WriteButtonAnim(content.files, "images/lab/extra_slot_outline.m5k", kSlotWidth, kSlotHeight,
        { 10, 50, kSlotWidth - 20.0f, kSlotHeight - 58.0f }, { { "regular", &body, 1.0f } }, rim);
}

// The slot machine's tick (a short ratchet click), its stop (a bell-like
// clunk) and the lab door sliding open as the lab zooms into its shop.
void WriteSounds(Content& content)
{
    Sound tick(0.04, 1);
    tick.AddTone(0, 0.04, 1500, 900, 0.6, Wave::Square, { 0.0005, 0.01, 0.01 });
    tick.AddNoise(0, 0.02, 0.3, 5000, { 0.0005, 0.004, 0.008 }, 0x71C4);
    tick.Normalise(0.5);
    content.files.WriteText("sounds/slotmachine_tick.wav", tick.WavBytes());
    content.manifest.Add(
        "Game", ResourceManifest::Kind::Sound, "SOUND_SLOTMACHINE_TICK", "sounds/slotmachine_tick");

    Sound stop(0.35, 1);
    stop.AddTone(0, 0.08, 220, 140, 0.6, Wave::Triangle, { 0.001, 0.03, 0.04 });
    stop.AddTone(0.02, 0.33, 1320, 1320, 0.3, Wave::Sine, { 0.002, 0.1, 0.2 });
    stop.AddTone(0.02, 0.33, 1980, 1980, 0.15, Wave::Sine, { 0.002, 0.08, 0.2 });
    stop.Normalise(0.6);
    content.files.WriteText("sounds/slotmachine_done.wav", stop.WavBytes());
    content.manifest.Add(
        "Game", ResourceManifest::Kind::Sound, "SOUND_SLOTMACHINE_DONE", "sounds/slotmachine_done");

    Sound door(0.7, 1);
    door.AddNoise(0, 0.7, 0.5, 900, { 0.05, 0.3, 0.25 }, 0xD00A);
    door.AddTone(0, 0.6, 90, 70, 0.3, Wave::Triangle, { 0.05, 0.2, 0.2 });
    door.AddTone(0.6, 0.1, 180, 110, 0.5, Wave::Sine, { 0.001, 0.03, 0.05 });
    door.Normalise(0.6);
    content.files.WriteText("sounds/door_slide.wav", door.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_DOOR_SLIDE", "sounds/door_slide");
}

void AddTexts(Content& content)
{
    content.strings.Add("addalimb", "Add a Limb");
    content.strings.Add("addahelmet", "Helmet");
    content.strings.Add("doesdamage", "Damage: %s");
    content.strings.Add("unlockslottext", "More slots at the shell shop");
}

void AddParameters(Content& content)
{
    // A new profile may buy these from the start: the limbs to choose from
    // for its slots, a helmet, and the helmet's repair, which the lab
    // offers whenever the worn helmet has taken hits (whichever helmet it
    // is, bought in the lab or the shell shop). The snakes are the shell
    // shop's to unlock.
    content.parms.AddText("Game", "Starting store items",
        "turtleleg,porcupineleg,snail,pelican,sawshark,lobsterleg,crableg,angler,dragonleg,"
        "elephantleg,narwhal,goldfishleg,snappingturtleleg,trexleg,dolphinleg,helmetrepair");
    content.parms.Add("Store", "Sale pct odds", "5");
    content.parms.Add("Store", "Sale discount pct", "25");
}

} // namespace

void AddLabOffer(Content& content)
{
    WriteUnfilledSlot(content);
    WriteExtraSlotOutline(content);
    WriteSounds(content);
    AddTexts(content);
    AddParameters(content);
}

} // namespace SampleContent
