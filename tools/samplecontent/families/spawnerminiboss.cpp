#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <string>

// The spawner mini-boss of the ocean: its anim, parameters and names.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;
constexpr int kWidth = 320;
constexpr int kHeight = 180;
// Frames of "swim", "shoot" and "death"; "fire" comes as the hatch opens
// wide.
constexpr int kSwimFrames = 8;
constexpr int kShootFrames = 12;
constexpr int kFireFrame = 5;
constexpr int kDeathFrames = 10;
// The launch hatch in the bow, where spawns leave.
constexpr float kTipX = 306.0f;
constexpr float kTipY = 92.0f;
constexpr int kParticleSize = 40;

// The mini-boss facing right: a bulging purple mother ship with a round
// bow whose hatch opens (hatch 0 shut to 2 wide), rows of glowing green
// brood pods along its belly and a fin at the stern that beats with the
// frame. Damage stages 1 and 2 scorch, crack and darken pods.
void DrawSpawner(Canvas& canvas, int stage, int hatch, int finFrame)
{
    const Outline rim { Hex(0x1A1024), 4 };
    canvas.Box(14, 30, 292, 130, 64, { Hex(0x8E62B0), Hex(0x3C2450) }, rim);
    canvas.Box(110, 10, 80, 34, 12, { Hex(0x7A56A0), Hex(0x40285A) }, rim);
    const double mouth = 8.0 + 10.0 * hatch;
    canvas.Disc(kTipX - 14, kTipY, mouth, Solid(Hex(0x120A18)), { Hex(0xC8FF6A), 3 });
    for (int pod = 0; pod < 5; ++pod) {
        const bool dark = stage >= 1 && pod % (3 - stage) == 0;
        canvas.Disc(80 + pod * 40, 132, 12, Solid(Hex(dark ? 0x26301C : 0x9CFF5A)), { Hex(0x1A1024), 3 });
    }
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.24, 0.14, 0.3);
    const double beat = finFrame % 2 == 0 ? 30.0 : 18.0;
    cairo_move_to(cr, 16, 95);
    cairo_line_to(cr, 0, 95 - beat);
    cairo_line_to(cr, 0, 95 + beat);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (stage >= 1) {
        Scorch(cr, 150, 70, 22);
        Crack(cr, 90, 60, 40);
    }
    if (stage >= 2) {
        Scorch(cr, 230, 110, 24);
        Scorch(cr, 60, 100, 18);
        Crack(cr, 200, 50, 50);
    }
}

// A frame of the body drawn with the pictures: the damage stages as the
// groups "damage0" to "damage2", the "collision" outline and the "tip".
void BodyFrame(AnimBuilder& anim, const DamageStages& pictures)
{
    anim.NewFrame();
    PlaceDamageStages(anim, pictures);
    anim.Shape("collision",
        { { 14, 95 }, { 40, 40 }, { 110, 30 }, { 114, 10 }, { 186, 10 }, { 190, 30 }, { 270, 40 }, { 306, 95 },
            { 270, 155 }, { 40, 155 } });
    anim.Marker("tip", kTipX, kTipY);
}

DamageStages Pictures(AnimBuilder& anim, int hatch, int finFrame)
{
    return AddDamageStages(anim, kWidth, kHeight,
        [hatch, finFrame](Canvas& canvas, int stage) { DrawSpawner(canvas, stage, hatch, finFrame); });
}

// "swim" loops on its own end; "shoot" opens the hatch, fires and shuts
// it; "death" keeps the wrecked look still.
void AddBodyLabels(AnimBuilder& anim)
{
    const DamageStages swim[] = { Pictures(anim, 0, 0), Pictures(anim, 0, 1) };
    const DamageStages open[] = { Pictures(anim, 1, 0), Pictures(anim, 2, 1) };
    for (int i = 0; i < kSwimFrames; ++i) {
        BodyFrame(anim, swim[(i / 2) % 2]);
        if (i == kSwimFrames - 1)
            anim.End();
    }
    anim.Label("swim", 0, kSwimFrames);
    int first = anim.FrameCount();
    for (int i = 0; i < kShootFrames; ++i) {
        const int wide = i < kFireFrame ? i / 3 : (i < kFireFrame + 3 ? 2 : 1);
        BodyFrame(anim, wide == 0 ? swim[i % 2] : open[wide - 1]);
        if (i == kFireFrame)
            anim.Event("fire");
        if (i == kShootFrames - 1)
            anim.End();
    }
    anim.Label("shoot", first, kShootFrames);
    first = anim.FrameCount();
    for (int i = 0; i < kDeathFrames; ++i) {
        BodyFrame(anim, swim[0]);
        if (i == kDeathFrames - 1)
            anim.End();
    }
    anim.Label("death", first, kDeathFrames);
}

// "particle0", a dark puff, and "particle1", a torn green pod.
void AddParticleLabels(AnimBuilder& anim)
{
    for (int kind = 0; kind < 2; ++kind) {
        Canvas canvas(kParticleSize, kParticleSize);
        const double c = kParticleSize / 2.0;
        if (kind == 0)
            Scorch(canvas.Context(), c, c, 16);
        else
            canvas.Disc(c, c, 11, Solid(Hex(0x6ABF3A)), { Hex(0x1A1024), 3 });
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, (kWidth - kParticleSize) / 2.0f, (kHeight - kParticleSize) / 2.0f);
        anim.End();
        anim.Label("particle" + std::to_string(kind), anim.FrameCount() - 1, 1);
    }
}

// A long fight: it orbits at a steady pace and brings its brood in.
void AddParameters(Content& content)
{
    content.parms.AddGroup("spawnerminiboss",
        { { "Hit points", "3500" }, { "Melee Damage", "20" }, { "Speed", "3.0" }, { "Speed variation", "0.5" },
            { "Can drop loot", "true" }, { "Explosion level", "2" }, { "Explosion scale", "1.3" },
            { "Difficulty", "65" }, { "sorting", "81" } });
}

void AddTexts(Content& content)
{
    content.strings.Add("spawnerminiboss_compendium_name", "Spawner Mini-Boss");
    content.strings.Add("spawnerminiboss_compendium_desc", "A mother ship that hatches its brood at you.");
    AddToughnessText(content, "spawnerminiboss");
}

} // namespace

void AddSpawnerMiniBoss(Content& content)
{
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    AddBodyLabels(anim);
    AddParticleLabels(anim);
    anim.Write(content.files.Claim("images/bosses/spawnerminiboss/spawnerminiboss.m5k"));
    AddParameters(content);
    AddTexts(content);
}

} // namespace SampleContent
