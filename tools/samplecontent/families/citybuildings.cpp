#include "families/cityfacade.h"
#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr const char* kFolder = "images/city/downtown/";
constexpr int kFrameRate = 30;
// A building's stage is as high as its picture; the building's position
// (its anim's "center") is the middle of its foot.
constexpr int kStageWidth = 360;
constexpr int kShakeFrames = 8;
constexpr float kShakeOffsets[kShakeFrames] = { 5, -5, 4, -4, 3, -2, 1, 0 };
// The frames of a shake that shed glass.
constexpr int kGlassFrames[] = { 1, 4 };
constexpr int kBulbFramesEach = 8;
// The tall kind's collapse: 2.5 s, of which the last 1.5 s settle the
// heap after the ruin has stopped colliding.
constexpr int kCollapseFrames = 75;
constexpr double kCrumbleHeights[] = { 1.0, 0.8, 0.62, 0.45, 0.3, 0.16 };
constexpr int kDebrisSize = 26;
constexpr int kCraterWidth = 360;
constexpr int kCraterHeight = 90;
constexpr int kCraterGrowFrames = 10;
constexpr int kEmberFrames = 12;

std::string InFolder(const std::string& name)
{
    return std::string(kFolder) + name;
}

struct BuildingLook {
    const char* name;
    int width;
    int height;
    uint32_t body;
    uint32_t shade;
    bool dna;
    bool shells;
    bool collapses;
};

int SignHeight(const BuildingLook& look)
{
    return look.dna ? 70 : 0;
}

// A window's top-left in the facade's grid (column, row from the top), as
// DrawFacade lays them out.
Vec2 Window(const BuildingLook& look, int column, int row)
{
    return { 14.0f + static_cast<float>(column) * 25.2f, static_cast<float>(SignHeight(look) + 18 + row * 28) };
}

// A shell emblem painted over the front: the look of a level whose loot is
// shells.
void DrawShellEmblem(Canvas& canvas, double x, double y)
{
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, x, y + 30);
    for (int rib = 0; rib <= 6; ++rib) {
        const double angle = M_PI + rib * M_PI / 6;
        cairo_line_to(cr, x + std::cos(angle) * 30, y + 30 + std::sin(angle) * 30);
        cairo_line_to(cr, x, y + 30);
    }
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.55, 0.3, 0.1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A strand of the award's helix on a mast over the roof.
void DrawDnaSign(Canvas& canvas, double x, double y)
{
    canvas.Box(x - 3, y, 6, 60, 1, Solid(Hex(0x5A5E66)));
    for (int bead = 0; bead < 6; ++bead) {
        const double dx = std::sin(bead * 1.1) * 16;
        canvas.Disc(x + dx, y + 6 + bead * 9, 5, Solid(Hex(0x9CFF8A)), { Hex(0x1E5A28), 1 });
        canvas.Disc(x - dx, y + 6 + bead * 9, 5, Solid(Hex(0x8AD8FF)), { Hex(0x1E3A6A), 1 });
    }
}

// Dark zig-zag cracks down the front, more of them at each damage level,
// and broken windows gaping black.
void DrawDamage(Canvas& canvas, const BuildingLook& look, int level)
{
    if (level == 0)
        return;
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgba(cr, 0.12, 0.1, 0.1, 0.9);
    cairo_set_line_width(cr, level == 1 ? 2.5 : 4);
    const int cracks = level == 1 ? 2 : 5;
    const double top = SignHeight(look);
    for (int crack = 0; crack < cracks; ++crack) {
        double x = look.width * (0.15 + 0.7 * crack / std::max(1, cracks - 1));
        double y = top + 4;
        cairo_move_to(cr, x, y);
        for (int step = 0; step < 6 + level * 2; ++step) {
            x += (step % 2 == 0 ? 14 : -10) + crack % 3 * 2;
            y += look.height * 0.07;
            cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    for (int i = 0; i < level * 5; ++i) {
        const Vec2 window = Window(look, (i * 3 + level) % 9, (i * 5 + 1) % std::max(1, look.height / 28 - 2));
        canvas.Box(window.x - 2, window.y - 2, 18, 22, 1, Solid(Hex(0x141418)));
    }
    if (level == 2)
        canvas.Box(0, top, look.width, 24, 0, { Hex(0x2A2420, 0.7), Hex(0x2A2420, 0.0) });
}

void DrawBuilding(Canvas& canvas, const BuildingLook& look, int level)
{
    const int sign = SignHeight(look);
    DrawFacade(canvas, 0, sign, look.width, look.height, look.body, look.shade, 0x384050, look.width);
    canvas.Box(look.width * 0.4, sign + look.height - 50, look.width * 0.2, 50, 2, Solid(Hex(0x2A2020)));
    if (look.dna)
        DrawDnaSign(canvas, look.width / 2.0, 4);
    if (look.shells)
        DrawShellEmblem(canvas, look.width / 2.0, sign + 30);
    DrawDamage(canvas, look, level);
}

// The wrecked building fallen to a share of its height: the lower part of
// the front under a jagged heap of rubble, all standing on the foot.
void DrawCrumbled(Canvas& canvas, const BuildingLook& look, double share)
{
    const double total = canvas.Height();
    const double standing = look.height * share;
    const double top = total - standing;
    DrawFacade(canvas, 0, top, look.width, standing, look.body, look.shade, 0x141418, look.width);
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, look.width, standing);
    cairo_clip(cr);
    DrawDamage(canvas, look, 2);
    cairo_restore(cr);
    cairo_move_to(cr, -4, top + 30);
    for (int bump = 0; bump <= 12; ++bump)
        cairo_line_to(cr, look.width * bump / 12.0, top - 12 + (bump % 3) * 14);
    cairo_line_to(cr, look.width + 4, top + 30);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.42, 0.38, 0.34);
    cairo_fill(cr);
    for (int rock = 0; rock < 10; ++rock)
        canvas.Disc(look.width * (0.05 + rock * 0.09), top + 4 + (rock % 3) * 6, 6 + rock % 4,
            Solid(Hex(rock % 2 ? 0x6A625A : 0x8A7E70)));
}

// A grey cloud of dust rolling out from the foot.
void DrawDust(Canvas& canvas)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    for (int puff = 0; puff < 7; ++puff)
        canvas.Disc(w * (0.12 + puff * 0.125), h * (0.55 + (puff % 2) * 0.1), h * (0.3 + (puff % 3) * 0.06),
            Solid(Hex(0xB8B0A4, 0.55)));
}

// A string of coloured bulbs, the lit ones bright.
void DrawBulbs(Canvas& canvas, bool odd)
{
    const double w = canvas.Width();
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 4, 6);
    cairo_line_to(cr, w - 4, 6);
    cairo_stroke(cr);
    const uint32_t colours[] = { 0xFF4A4A, 0xFFD84A, 0x4AD8FF, 0x7AFF6A };
    int n = 0;
    for (double x = 10; x < w - 6; x += 20, ++n) {
        const bool lit = (n % 2 == 1) == odd;
        const Rgba colour = Hex(colours[n % 4], lit ? 1.0 : 0.35);
        if (lit)
            canvas.Disc(x, 14, 10, Solid(Hex(colours[n % 4], 0.3)));
        canvas.Disc(x, 14, 5, Solid(colour), { Hex(0x202020), 1 });
    }
}

// A chunk of the front flying off.
void DrawChunk(Canvas& canvas, uint32_t colour)
{
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 4, 8);
    cairo_line_to(cr, 18, 3);
    cairo_line_to(cr, 23, 16);
    cairo_line_to(cr, 10, 23);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.15, 0.12, 0.1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The records every standing frame carries: the origin at the foot, the
// outline, the bulbs' placement on the roof and three windows people jump
// from.
void MarkStanding(AnimBuilder& anim, const BuildingLook& look, float left, float shift)
{
    const float sign = static_cast<float>(SignHeight(look));
    const float bottom = sign + static_cast<float>(look.height);
    anim.Marker("center", kStageWidth / 2.0f, bottom);
    const float x0 = left + shift;
    const float x1 = x0 + static_cast<float>(look.width);
    anim.Shape("collision", { { x0, sign }, { x1, sign }, { x1, bottom }, { x0, bottom } });
    anim.GroupStart("lightbulbs", kStageWidth / 2.0f + shift, sign);
    anim.GroupEnd();
    const int rows = look.height / 28;
    const std::pair<int, int> windows[] = { { 1, rows / 2 }, { 5, rows / 2 + 1 }, { 8, rows / 3 } };
    for (int i = 0; i < 3; ++i) {
        const Vec2 at = Window(look, windows[i].first, windows[i].second);
        anim.Marker("jumper" + std::to_string(i), x0 + at.x + 7, at.y + 18);
    }
}

void AddShakes(AnimBuilder& anim, const BuildingLook& look, const uint16_t (&pictures)[3], float left)
{
    for (int level = 0; level < 3; ++level) {
        const int first = anim.FrameCount();
        for (int frame = 0; frame < kShakeFrames; ++frame) {
            const float shift = kShakeOffsets[frame];
            anim.NewFrame();
            anim.Place(pictures[level], left + shift, 0);
            MarkStanding(anim, look, left, shift);
            if (std::find(std::begin(kGlassFrames), std::end(kGlassFrames), frame) != std::end(kGlassFrames)) {
                const Vec2 pane = Window(look, 3 + frame % 3, look.height / 56 + frame);
                anim.Marker("glass", left + shift + pane.x + 7, pane.y + 9);
            }
            if (frame + 1 == kShakeFrames)
                anim.End();
        }
        anim.Label("damage" + std::to_string(level) + "shake", first, kShakeFrames);
    }
}

void AddBulbs(AnimBuilder& anim, const BuildingLook& look)
{
    const float bottom = static_cast<float>(SignHeight(look) + look.height);
    const int first = anim.FrameCount();
    for (const bool odd : { false, true }) {
        Canvas canvas(look.width - 16, 28);
        DrawBulbs(canvas, odd);
        const uint16_t picture = anim.AddPicture(canvas);
        // Drawn with the anim's origin (the foot) on the roof's placement.
        for (int frame = 0; frame < kBulbFramesEach; ++frame) {
            anim.NewFrame();
            anim.Marker("center", kStageWidth / 2.0f, bottom);
            anim.Place(picture, kStageWidth / 2.0f - canvas.Width() / 2.0f, bottom - 14);
        }
    }
    anim.Label("bulbs", first, 2 * kBulbFramesEach);
}

void AddCollapse(AnimBuilder& anim, const BuildingLook& look, float left)
{
    const int total = SignHeight(look) + look.height;
    std::vector<uint16_t> stages;
    for (const double share : kCrumbleHeights) {
        Canvas canvas(look.width, total);
        DrawCrumbled(canvas, look, share);
        stages.push_back(anim.AddPicture(canvas));
    }
    Canvas dustCanvas(kStageWidth, 120);
    DrawDust(dustCanvas);
    const uint16_t dust = anim.AddPicture(dustCanvas);
    const int first = anim.FrameCount();
    const size_t count = stages.size();
    for (int frame = 0; frame < kCollapseFrames; ++frame) {
        const size_t stage = std::min(count - 1, static_cast<size_t>(frame / 8));
        anim.NewFrame();
        anim.Marker("center", kStageWidth / 2.0f, static_cast<float>(total));
        anim.Place(stages[stage], left + static_cast<float>((frame % 4) - 2) * (stage + 1 < count ? 1.5f : 0.0f), 0);
        const float grow = std::min(1.0f, 0.4f + static_cast<float>(frame) / 30.0f);
        const float fade = frame < 45 ? 1.0f : std::max(0.0f, 1.0f - static_cast<float>(frame - 45) / 30.0f);
        anim.Place(dust, 0, static_cast<float>(total) - 100, 0.6f + grow * 0.6f, fade);
        if (frame + 1 == kCollapseFrames)
            anim.End();
    }
    anim.Label("collapse", first, kCollapseFrames);
}

void AddDebris(AnimBuilder& anim, const BuildingLook& look, int kinds)
{
    const uint32_t colours[] = { look.body, 0x8A8278, look.shade };
    for (int particle = 0; particle < kinds; ++particle) {
        Canvas canvas(kDebrisSize, kDebrisSize);
        DrawChunk(canvas, colours[particle % 3]);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, (kStageWidth - kDebrisSize) / 2.0f, (SignHeight(look) + look.height) / 2.0f);
        anim.End();
        anim.Label("particle" + std::to_string(particle), anim.FrameCount() - 1, 1);
    }
}

// The building's anim: the standing front under the rest label; the
// blinking "bulbs"; "damage0shake" to "damage2shake", each shaking the
// front at its damage level and shedding glass twice; "collapse" on the
// kinds that crumble (the others sink); the debris "particle0" on, as many
// kinds as asked.
void WriteBuildingAnim(Content& content, const BuildingLook& look, const std::string& path,
    const std::string& restLabel, int debrisKinds)
{
    const int total = SignHeight(look) + look.height;
    AnimBuilder anim(kStageWidth, total, kFrameRate);
    uint16_t pictures[3];
    for (int level = 0; level < 3; ++level) {
        Canvas canvas(look.width, total);
        DrawBuilding(canvas, look, level);
        pictures[level] = anim.AddPicture(canvas);
    }
    const float left = (kStageWidth - look.width) / 2.0f;
    anim.NewFrame();
    anim.Place(pictures[0], left, 0);
    MarkStanding(anim, look, left, 0);
    anim.End();
    anim.Label(restLabel, 0, 1);
    AddBulbs(anim, look);
    AddShakes(anim, look, pictures, left);
    if (look.collapses)
        AddCollapse(anim, look, left);
    AddDebris(anim, look, debrisKinds);
    anim.Write(content.files.Claim(path));
}

// The street's kinds: "idle" at rest, two kinds of debris.
void WriteBuilding(Content& content, const BuildingLook& look)
{
    WriteBuildingAnim(
        content, look, InFolder(std::string(look.name) + (look.shells ? "_shells" : "") + ".m5k"), "idle", 2);
}

void WriteBuildings(Content& content)
{
    for (const bool shells : { false, true }) {
        WriteBuilding(content, { "building_short", 280, 300, 0xC07A5A, 0x8A4E36, false, shells, false });
        WriteBuilding(content, { "building_tall", 300, 520, 0x7A8EA8, 0x4E607A, false, shells, true });
        WriteBuilding(content, { "building_dna", 280, 330, 0x8AA87A, 0x5A7A4E, true, shells, false });
    }
}

// A dark scorch with rubble.
void DrawCrater(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w * 0.46, h * 0.4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.12, 0.1, 0.09, 0.85);
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i)
        canvas.Disc(w * (0.12 + i * 0.085), h * (0.4 + (i % 3) * 0.1), 7, Solid(Hex(0x6A625A)));
}

// Glowing embers over the scorch; the two pictures alternate.
void DrawEmbers(Canvas& canvas, int phase)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    for (int i = 0; i < 9; ++i) {
        const bool bright = (i + phase) % 2 == 0;
        const double x = w * (0.15 + i * 0.09);
        const double y = h * (0.45 + ((i * 7) % 3) * 0.08);
        canvas.Disc(x, y, bright ? 9 : 6, Solid(Hex(0xFF7A1A, bright ? 0.45 : 0.25)));
        canvas.Disc(x, y, bright ? 4 : 3, Solid(Hex(bright ? 0xFFE08A : 0xFF9A3A)));
    }
}

// The crater under a building: nothing until the building falls, then the
// scorch spreads (played through once) and its "embers" glow on, looped.
// Its origin is its top-left, as the street places it.
void WriteCrater(Content& content)
{
    AnimBuilder anim(kCraterWidth, kCraterHeight, kFrameRate);
    Canvas scorch(kCraterWidth, kCraterHeight);
    DrawCrater(scorch);
    const uint16_t crater = anim.AddPicture(scorch);
    anim.NewFrame();
    for (int frame = 1; frame <= kCraterGrowFrames; ++frame) {
        anim.NewFrame();
        anim.Place(crater, 0, 0, 0.3f + 0.7f * static_cast<float>(frame) / kCraterGrowFrames);
        if (frame == kCraterGrowFrames)
            anim.End();
    }
    anim.Label("crater", 0, kCraterGrowFrames + 1);
    uint16_t embers[2];
    for (int phase = 0; phase < 2; ++phase) {
        Canvas glow(kCraterWidth, kCraterHeight);
        DrawEmbers(glow, phase);
        embers[phase] = anim.AddPicture(glow);
    }
    const int first = anim.FrameCount();
    for (int frame = 0; frame < kEmberFrames; ++frame) {
        anim.NewFrame();
        anim.Place(crater, 0, 0);
        anim.Place(embers[frame / (kEmberFrames / 2)], 0, 0);
    }
    anim.Label("embers", first, kEmberFrames);
    anim.Write(content.files.Claim(InFolder("crater.m5k")));
}

void AddSound(Content& content, Sound& sound, const std::string& id, const std::string& path)
{
    sound.Normalise(0.7);
    content.files.WriteText(path + ".wav", sound.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, id, path);
}

// Breaking panes: a crash of bright noise and falling tinkles; the second
// one lower. The crumble: a deep rumble of stone with a few thuds.
void WriteSounds(Content& content)
{
    for (int kind = 0; kind < 2; ++kind) {
        Sound glass(0.7, 1);
        glass.AddNoise(0, 0.25, 0.6, 9000, { 0.001, 0.05, 0.05 }, 0x61A55 + kind);
        for (int tinkle = 0; tinkle < 7; ++tinkle) {
            const double start = 0.05 + tinkle * 0.08;
            const double note = NoteFrequency(96 - kind * 5 + (tinkle * 5) % 9);
            glass.AddTone(start, 0.15, note, note, 0.3, Sound::Wave::Sine, { 0.001, 0.03, 0.02 });
        }
        AddSound(content, glass, kind == 0 ? "SOUND_GLASS1" : "SOUND_GLASS2",
            kind == 0 ? "sounds/glass1" : "sounds/glass2");
    }
    Sound crumble(0.9, 1);
    crumble.AddNoise(0, 0.9, 0.8, 400, { 0.02, 0.3, 0.2 }, 0xC2B);
    for (int thud = 0; thud < 3; ++thud)
        crumble.AddTone(thud * 0.18, 0.2, 90 - thud * 10, 50, 0.6, Sound::Wave::Sine, { 0.002, 0.05, 0.05 });
    AddSound(content, crumble, "SOUND_ROCK_CRUMBLE", "sounds/rock_crumble");
}

} // namespace

void WriteBreakableBuilding(
    Content& content, const std::string& path, int width, int height, uint32_t body, uint32_t shade)
{
    WriteBuildingAnim(content, { "breakable", width, height, body, shade, false, false, true }, path, "damage0", 3);
}

void AddCityBuildings(Content& content)
{
    WriteBuildings(content);
    WriteCrater(content);
    WriteSounds(content);
}

} // namespace SampleContent
