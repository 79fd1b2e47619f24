#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;
constexpr int kWidth = 340;
constexpr int kHeight = 150;
// Frames of "swim" and "shoot"; "fire" comes on the shot's fourth frame.
constexpr int kSwimFrames = 8;
constexpr int kShootFrames = 12;
constexpr int kFireFrame = 3;
// The gun's muzzle on the bow, where shots and spawns leave.
constexpr float kTipX = 334.0f;
constexpr float kTipY = 40.0f;
constexpr int kParticleSize = 40;

// The mini-boss facing right: a dark steel hull much larger than a
// submarine's, a tall tower with a long gun reaching past the bow, red
// portholes, and a propeller at the stern whose blades turn with the
// frame. Damage stages 1 and 2 scorch, crack and tear it.
void DrawMiniBoss(Canvas& canvas, int stage, int propellerFrame)
{
    const Outline rim { Hex(0x10141C), 4 };
    canvas.Box(190, 30, 144, 18, 5, Solid(Hex(0x3A4150)), rim);
    canvas.Box(130, 8, 90, 62, 10, { Hex(0x6C7A8E), Hex(0x343C4A) }, rim);
    canvas.Box(22, 52, 306, 84, 42, { Hex(0x7C8AA0), Hex(0x2C3440) }, rim);
    for (const double x : { 96.0, 142.0, 188.0, 234.0, 280.0 })
        canvas.Disc(x, 94, 9, Solid(Hex(0xFF5A3C)), { Hex(0x10141C), 3 });
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.16, 0.18, 0.22);
    cairo_set_line_width(cr, 6);
    const double spread = propellerFrame % 2 == 0 ? 24.0 : 14.0;
    cairo_move_to(cr, 6, 94 - spread);
    cairo_line_to(cr, 22, 94);
    cairo_line_to(cr, 6, 94 + spread);
    cairo_stroke(cr);
    if (stage >= 1) {
        Scorch(cr, 120, 74, 20);
        Scorch(cr, 262, 116, 16);
        Crack(cr, 70, 82, 44);
        Crack(cr, 160, 30, 30);
    }
    if (stage >= 2) {
        Scorch(cr, 200, 60, 24);
        Scorch(cr, 300, 80, 18);
        Scorch(cr, 56, 112, 16);
        Crack(cr, 210, 110, 56);
        Crack(cr, 140, 52, 40);
        canvas.Disc(188, 94, 11, Solid(Hex(0x120C08)));
    }
}

// What its smoke shows: a dark puff and a torn steel plate.
void DrawPuff(Canvas& canvas)
{
    Scorch(canvas.Context(), kParticleSize / 2.0, kParticleSize / 2.0, 16);
    canvas.Disc(kParticleSize / 2.0 + 4, kParticleSize / 2.0 - 3, 10, Solid(Hex(0x5E6268, 0.7)));
}

void DrawPlate(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    const double c = kParticleSize / 2.0;
    cairo_move_to(cr, c - 12, c - 6);
    cairo_line_to(cr, c + 8, c - 10);
    cairo_line_to(cr, c + 12, c + 4);
    cairo_line_to(cr, c - 4, c + 10);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.45, 0.5, 0.58);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.06, 0.08, 0.11);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The damage stages' pictures for one look of the propeller.
DamageStages AddStagePictures(AnimBuilder& anim, int propellerFrame)
{
    return AddDamageStages(anim, kWidth, kHeight,
        [propellerFrame](Canvas& canvas, int stage) { DrawMiniBoss(canvas, stage, propellerFrame); });
}

// A frame of the body: the damage stages as the groups "damage0" to
// "damage2" (the game shows one), the "collision" outline and the "tip".
void BodyFrame(AnimBuilder& anim, const DamageStages& pictures)
{
    anim.NewFrame();
    PlaceDamageStages(anim, pictures);
    anim.Shape("collision",
        { { 24, 94 }, { 40, 58 }, { 130, 52 }, { 134, 10 }, { 216, 10 }, { 220, 52 }, { 310, 58 },
            { 328, 94 }, { 310, 130 }, { 40, 130 } });
    anim.Marker("tip", kTipX, kTipY);
}

// The body's labels: "swim", looping on its own end, and "shoot" with its
// "fire" event.
void AddBodyLabels(AnimBuilder& anim)
{
    const DamageStages looks[] = { AddStagePictures(anim, 0), AddStagePictures(anim, 1) };
    for (int i = 0; i < kSwimFrames; ++i) {
        BodyFrame(anim, looks[(i / 2) % 2]);
        if (i == kSwimFrames - 1)
            anim.End();
    }
    anim.Label("swim", 0, kSwimFrames);
    const int first = anim.FrameCount();
    for (int i = 0; i < kShootFrames; ++i) {
        BodyFrame(anim, looks[i % 2]);
        if (i == kFireFrame)
            anim.Event("fire");
        if (i == kShootFrames - 1)
            anim.End();
    }
    anim.Label("shoot", first, kShootFrames);
}

// "particle0" and "particle1", centred on the body's middle.
void AddParticleLabels(AnimBuilder& anim)
{
    using Draw = void (*)(Canvas&);
    for (const auto& [label, draw] : { std::pair<const char*, Draw> { "particle0", DrawPuff },
             std::pair<const char*, Draw> { "particle1", DrawPlate } }) {
        Canvas canvas(kParticleSize, kParticleSize);
        draw(canvas);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, (kWidth - kParticleSize) / 2.0f, (kHeight - kParticleSize) / 2.0f);
        anim.End();
        anim.Label(label, anim.FrameCount() - 1, 1);
    }
}

void WriteAnim(Content& content)
{
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    AddBodyLabels(anim);
    AddParticleLabels(anim);
    anim.Write(content.files.Claim("images/bosses/shooterminiboss/shooterminiboss.m5k"));
}

// The spawns leaving its gun: a wet pop and a rising gurgle.
void WriteSpawnSound(Content& content)
{
    Sound spawn(0.45, 1);
    spawn.AddNoise(0, 0.12, 0.7, 1800, { 0.001, 0.04, 0.06 }, 0x5A3B);
    spawn.AddTone(0.02, 0.4, 180, 520, 0.5, Sound::Wave::Sine, { 0.01, 0.2, 0.15 });
    spawn.Normalise(0.8);
    content.files.WriteText("sounds/spawner_spawn.wav", spawn.WavBytes());
    content.manifest.Add(
        "Game", ResourceManifest::Kind::Sound, "SOUND_SPAWNER_SPAWN", "sounds/spawner_spawn");
}

// A fair fight: about forty strikes of a tentacle, shots that cost the
// head a heart, an orbit at a steady pace; met in waves of its own only
// when a sublevel names it.
void AddParameters(Content& content)
{
    content.parms.AddGroup("shooterminiboss",
        { { "Hit points", "400" }, { "Melee Damage", "20" }, { "Speed", "3.0" }, { "Speed variation", "0.5" },
            { "Shot speed", "3.0" }, { "Shot damage", "20" }, { "Shot life", "5.0" },
            { "Can drop loot", "true" }, { "Explosion level", "2" }, { "Explosion scale", "1.2" },
            { "Difficulty", "65" }, { "min first wave", "4" }, { "appearance weight", "1" },
            { "max formation", "1" }, { "sorting", "80" } });
}

void AddTexts(Content& content)
{
    content.strings.Add("largeenemy", "HERE COMES A BIG ONE!");
    content.strings.Add("shooterminiboss_compendium_name", "Shooter Mini-Boss");
    content.strings.Add(
        "shooterminiboss_compendium_desc", "Sinks in while you keep still, then circles and fires.");
    AddToughnessText(content, "shooterminiboss");
}

} // namespace

void AddShooterMiniBoss(Content& content)
{
    WriteAnim(content);
    WriteSpawnSound(content);
    AddParameters(content);
    AddTexts(content);
}

} // namespace SampleContent
