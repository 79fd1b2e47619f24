#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

constexpr int kPickupSize = 32;
constexpr int kSpinFrames = 8;
constexpr const char* kAwardFolder = "images/awardscreen/awards/";

// A coin seen turned by the angle about its upright axis: a disc squeezed
// sideways, with a rim and a shine.
void DrawCoin(Canvas& canvas, double angle, const Fill& face, const Rgba& rim)
{
    cairo_t* cr = canvas.Context();
    const double centre = kPickupSize / 2.0;
    const double squeeze = std::max(0.12, std::fabs(std::cos(angle)));
    cairo_save(cr);
    cairo_translate(cr, centre, centre);
    cairo_scale(cr, squeeze, 1.0);
    cairo_translate(cr, -centre, -centre);
    canvas.Disc(centre, centre, centre - 3, face, { rim, 2.5 });
    canvas.Disc(centre, centre, centre - 9, Solid(Hex(0xFFFFFF, 0.0)), { rim, 1.5 });
    cairo_restore(cr);
    canvas.Disc(centre - 5 * squeeze, centre - 6, 3, Solid(Hex(0xFFFFFF, 0.7)));
}

// A coin that spins through its frames; the game starts each one at a
// random frame, with no label.
void WriteCoin(Content& content, const std::string& path, const Fill& face, const Rgba& rim)
{
    AnimBuilder anim(kPickupSize, kPickupSize, 20);
    for (int frame = 0; frame < kSpinFrames; ++frame) {
        Canvas canvas(kPickupSize, kPickupSize);
        DrawCoin(canvas, frame * M_PI / kSpinFrames, face, rim);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
    }
    anim.End();
    anim.Label("idle", 0, kSpinFrames);
    anim.Write(content.files.Claim(path));
}

// A cut gem whose glint travels across it in "idle".
void WriteDiamond(Content& content)
{
    AnimBuilder anim(kPickupSize, kPickupSize, 12);
    for (int frame = 0; frame < 6; ++frame) {
        Canvas canvas(kPickupSize, kPickupSize);
        cairo_t* cr = canvas.Context();
        cairo_move_to(cr, 4, 12);
        cairo_line_to(cr, 10, 5);
        cairo_line_to(cr, 22, 5);
        cairo_line_to(cr, 28, 12);
        cairo_line_to(cr, 16, 28);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.62, 0.9, 1.0);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.15, 0.45, 0.7);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        canvas.Disc(7 + frame * 3.5, 10, 2.5, Solid(Hex(0xFFFFFF, 0.9)));
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
    }
    anim.End();
    anim.Label("idle", 0, 6);
    anim.Write(content.files.Claim("images/ui/diamond.m5k"));
}

// A heart shape, or its left half.
void DrawHeart(Canvas& canvas, bool half)
{
    cairo_t* cr = canvas.Context();
    const double centre = kPickupSize / 2.0;
    cairo_save(cr);
    if (half) {
        cairo_rectangle(cr, 0, 0, centre, kPickupSize);
        cairo_clip(cr);
    }
    cairo_move_to(cr, centre, 28);
    cairo_curve_to(cr, 2, 17, 3, 3, centre, 9);
    cairo_curve_to(cr, 29, 3, 30, 17, centre, 28);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.9, 0.12, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.45, 0.02, 0.08);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// An empty heart: the heart's outline over a dim fill.
void DrawEmptyHeart(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    const double centre = kPickupSize / 2.0;
    cairo_move_to(cr, centre, 28);
    cairo_curve_to(cr, 2, 17, 3, 3, centre, 9);
    cairo_curve_to(cr, 29, 3, 30, 17, centre, 28);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.2, 0.05, 0.08, 0.45);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.45, 0.02, 0.08);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The heart pickup and heart meter anim: the groups "full" and "half" in
// every frame but those of "empty" (the game hides the one it does not
// show), spinning in "spin" and still in "idle". The meter's hearts also
// swell once in "pulse", beat in "pulse_warning" (looped at one heart or
// less) and fade to the empty outline in "empty"; those labels show the
// outline behind the picture, so that a half heart shows its lost half.
void WriteHeart(Content& content)
{
    AnimBuilder anim(kPickupSize, kPickupSize, 20);
    Canvas fullCanvas(kPickupSize, kPickupSize);
    DrawHeart(fullCanvas, false);
    Canvas halfCanvas(kPickupSize, kPickupSize);
    DrawHeart(halfCanvas, true);
    Canvas emptyCanvas(kPickupSize, kPickupSize);
    DrawEmptyHeart(emptyCanvas);
    const uint16_t full = anim.AddPicture(fullCanvas);
    const uint16_t half = anim.AddPicture(halfCanvas);
    const uint16_t empty = anim.AddPicture(emptyCanvas);
    // One frame of the two named pictures at the scale, squeezed sideways
    // by the factor, over the outline when asked.
    const auto heartFrame = [&](float scale, float squeeze, bool outline, bool end) {
        anim.NewFrame();
        if (outline)
            anim.Place(empty, 0, 0, scale);
        anim.GroupStart("full");
        anim.Place(full, 0, 0, scale * squeeze);
        anim.GroupEnd();
        anim.GroupStart("half");
        anim.Place(half, 0, 0, scale * squeeze);
        anim.GroupEnd();
        if (end)
            anim.End();
    };
    for (int frame = 0; frame <= kSpinFrames; ++frame) {
        // The first frame is "idle"; the rest turn the heart once round.
        const float squeeze
            = frame == 0 ? 1.0f : 0.55f + 0.45f * std::fabs(std::cos(frame * M_PI / kSpinFrames));
        heartFrame(1.0f, squeeze, false, frame == 0 || frame == kSpinFrames);
    }
    anim.Label("idle", 0, 1);
    anim.Label("spin", 1, kSpinFrames);

    constexpr int kPulseFrames = 6;
    const int pulseStart = anim.FrameCount();
    for (int frame = 0; frame < kPulseFrames; ++frame) {
        const float swell = 1.0f + 0.3f * static_cast<float>(std::sin(M_PI * (frame + 1) / kPulseFrames));
        heartFrame(swell, 1.0f, true, frame == kPulseFrames - 1);
    }
    anim.Label("pulse", pulseStart, kPulseFrames);

    constexpr int kWarningFrames = 10;
    const int warningStart = anim.FrameCount();
    for (int frame = 0; frame < kWarningFrames; ++frame) {
        const float beat = 1.0f + 0.15f * static_cast<float>(std::sin(2 * M_PI * frame / kWarningFrames));
        heartFrame(beat, 1.0f, true, frame == kWarningFrames - 1);
    }
    anim.Label("pulse_warning", warningStart, kWarningFrames);

    // The heart drains: its picture (no named group, so nothing the game
    // hides) shrinks and fades into the outline.
    constexpr int kEmptyFrames = 5;
    const int emptyStart = anim.FrameCount();
    for (int frame = 0; frame < kEmptyFrames; ++frame) {
        const float left = 1.0f - static_cast<float>(frame + 1) / kEmptyFrames;
        anim.NewFrame();
        anim.Place(empty, 0, 0);
        if (left > 0)
            anim.Place(full, 0, 0, 0.6f + 0.4f * left, left);
        if (frame == kEmptyFrames - 1)
            anim.End();
    }
    anim.Label("empty", emptyStart, kEmptyFrames);
    anim.Write(content.files.Claim("images/ui/heart.m5k"));
}

// A scallop shell of the colours.
void DrawShell(Canvas& canvas, const Fill& body, const Rgba& ribs)
{
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 16, 28);
    cairo_curve_to(cr, 1, 20, 2, 4, 16, 4);
    cairo_curve_to(cr, 30, 4, 31, 20, 16, 28);
    cairo_close_path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 4, 0, 28);
    cairo_pattern_add_color_stop_rgb(shade, 0, body.top.r, body.top.g, body.top.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, body.bottom.r, body.bottom.g, body.bottom.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, ribs.r, ribs.g, ribs.b);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int rib = -2; rib <= 2; ++rib) {
        cairo_move_to(cr, 16, 27);
        cairo_line_to(cr, 16 + rib * 5, 7);
    }
    cairo_stroke(cr);
}

// A shell: still in "idle"; a gleam runs over it in "shimmer".
void WriteShell(Content& content, const std::string& path, const Fill& body, const Rgba& ribs)
{
    AnimBuilder anim(kPickupSize, kPickupSize, 20);
    Canvas still(kPickupSize, kPickupSize);
    DrawShell(still, body, ribs);
    const uint16_t shell = anim.AddPicture(still);
    anim.NewFrame();
    anim.Place(shell, 0, 0);
    anim.End();
    anim.Label("idle", 0, 1);
    for (int frame = 0; frame < 6; ++frame) {
        Canvas gleam(kPickupSize, kPickupSize);
        gleam.Disc(6 + frame * 4, 18 - frame * 2, 4, Solid(Hex(0xFFFFFF, 0.8)));
        const uint16_t picture = anim.AddPicture(gleam);
        anim.NewFrame();
        anim.Place(shell, 0, 0);
        anim.Place(picture, 0, 0);
    }
    anim.End();
    anim.Label("shimmer", 1, 6);
    anim.Write(content.files.Claim(path));
}

// The creature's head as the extra life and the lives screen show it.
void WriteLifeHead(Content& content)
{
    Canvas canvas(40, 40);
    canvas.Disc(20, 22, 16, { Hex(0x9B59D0), Hex(0x5E2A8C) }, { Hex(0x2E1046), 2.5 });
    canvas.Disc(14, 19, 4, Solid(Hex(0xFFFFFF)));
    canvas.Disc(26, 19, 4, Solid(Hex(0xFFFFFF)));
    canvas.Disc(15, 20, 2, Solid(Hex(0x101010)));
    canvas.Disc(27, 20, 2, Solid(Hex(0x101010)));
    canvas.SavePng(content.files.Claim("images/ui/livesscreen_krelhead.png"));
}

// A small bright star the pickups throw.
void WriteSparkle(Content& content)
{
    Canvas canvas(24, 24);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 12, 0);
    cairo_line_to(cr, 14, 10);
    cairo_line_to(cr, 24, 12);
    cairo_line_to(cr, 14, 14);
    cairo_line_to(cr, 12, 24);
    cairo_line_to(cr, 10, 14);
    cairo_line_to(cr, 0, 12);
    cairo_line_to(cr, 10, 10);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1.0, 0.97, 0.75, 0.95);
    cairo_fill(cr);
    canvas.SavePng(content.files.Claim("images/vehicles/particle_sparkle.png"));
}

// The award ball's two strands: a green and a blue bead.
void WriteDnaBalls(Content& content)
{
    const struct {
        const char* path;
        Fill fill;
    } balls[] = {
        { "images/ui/dnaball_1.png", { Hex(0x9CFF8A), Hex(0x2E9A3A) } },
        { "images/ui/dnaball_2.png", { Hex(0x8AD8FF), Hex(0x2A62B8) } },
    };
    for (const auto& ball : balls) {
        Canvas canvas(16, 16);
        canvas.Disc(8, 8, 7, ball.fill, { Hex(0x10301A, 0.8), 1 });
        canvas.Disc(6, 5, 2, Solid(Hex(0xFFFFFF, 0.7)));
        canvas.SavePng(content.files.Claim(ball.path));
    }
}

// The icons of the sample's awards: a tentacle and a heap of shells.
void WriteAwardIcons(Content& content)
{
    Canvas tentacle(96, 96);
    cairo_t* cr = tentacle.Context();
    cairo_move_to(cr, 30, 88);
    cairo_curve_to(cr, 10, 50, 70, 50, 50, 12);
    cairo_set_source_rgb(cr, 0.75, 0.3, 0.85);
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int sucker = 0; sucker < 4; ++sucker)
        tentacle.Disc(36 + sucker * 4, 76 - sucker * 17, 3, Solid(Hex(0xF4D0FA)));
    tentacle.SavePng(content.files.Claim(std::string(kAwardFolder) + "award_tentacle.png"));

    Canvas shells(96, 96);
    cairo_t* heap = shells.Context();
    for (int i = 0; i < 3; ++i) {
        cairo_save(heap);
        cairo_translate(heap, 2 + i * 26, 40 - (i % 2) * 22);
        cairo_scale(heap, 1.3, 1.3);
        DrawShell(shells, { Hex(0xFFE2A8), Hex(0xE8A25A) }, Hex(0x8A4A14));
        cairo_restore(heap);
    }
    shells.SavePng(content.files.Claim(std::string(kAwardFolder) + "award_shells.png"));
}

void AddSound(Content& content, Sound& sound, const std::string& id, const std::string& path)
{
    sound.Normalise(0.7);
    content.files.WriteText(path + ".wav", sound.WavBytes());
    if (!id.empty())
        content.manifest.Add("Game", ResourceManifest::Kind::Sound, id, path);
}

// The pickups' sounds: a coin's chime, a shell's soft clack and a blue
// shell's bell, a happy rising pair for hearts and a fanfare for a life.
void WriteSounds(Content& content)
{
    Sound points(0.18, 1);
    points.AddTone(0, 0.06, 1568, 1568, 0.5, Wave::Square, { 0.001, 0.05, 0.01 });
    points.AddTone(0.06, 0.12, 2093, 2093, 0.5, Wave::Square, { 0.001, 0.1, 0.02 });
    AddSound(content, points, "SOUND_POINTS", "sounds/points");

    Sound happy(0.3, 1);
    happy.AddTone(0, 0.12, 660, 660, 0.5, Wave::Triangle, { 0.002, 0.1, 0.02 });
    happy.AddTone(0.12, 0.18, 990, 990, 0.5, Wave::Triangle, { 0.002, 0.15, 0.03 });
    AddSound(content, happy, "SOUND_HAPPY", "sounds/happy");

    Sound life(0.6, 1);
    const double notes[] = { 523, 659, 784, 1047 };
    for (int i = 0; i < 4; ++i)
        life.AddTone(
            i * 0.12, 0.15 + (i == 3 ? 0.2 : 0), notes[i], notes[i], 0.5, Wave::Square, { 0.002, 0.1, 0.05 });
    AddSound(content, life, "SOUND_EXTRALIFE", "sounds/extralife");

    Sound shell(0.12, 1);
    shell.AddTone(0, 0.12, 900, 700, 0.6, Wave::Sine, { 0.001, 0.08, 0.02 });
    shell.AddNoise(0, 0.03, 0.3, 5000, { 0.0005, 0.02, 0.01 }, 0x5E11);
    AddSound(content, shell, "", "sounds/shell");

    Sound blueShell(0.7, 1);
    blueShell.AddTone(0, 0.7, 1760, 1760, 0.5, Wave::Sine, { 0.002, 0.6, 0.1 });
    blueShell.AddTone(0, 0.7, 2637, 2637, 0.25, Wave::Sine, { 0.002, 0.5, 0.1 });
    AddSound(content, blueShell, "", "sounds/blueshell");
}

} // namespace

void AddLoot(Content& content)
{
    WriteCoin(content, "images/ui/silvercoin.m5k", { Hex(0xF2F4F8), Hex(0x9AA4B0) }, Hex(0x4A525C));
    WriteCoin(content, "images/ui/goldcoin.m5k", { Hex(0xFFE680), Hex(0xD99A1E) }, Hex(0x7A4A08));
    WriteDiamond(content);
    WriteHeart(content);
    WriteShell(content, "images/ui/silvershell.m5k", { Hex(0xE8ECF2), Hex(0xA0A8B4) }, Hex(0x505864));
    WriteShell(content, "images/ui/goldshell.m5k", { Hex(0xFFE08A), Hex(0xD8A030) }, Hex(0x80500C));
    WriteShell(content, "images/ui/blueshell.m5k", { Hex(0x8AD0FF), Hex(0x2A70D0) }, Hex(0x103A78));
    WriteLifeHead(content);
    WriteSparkle(content);
    WriteDnaBalls(content);
    WriteAwardIcons(content);
    WriteSounds(content);
}

} // namespace SampleContent
