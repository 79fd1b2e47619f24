/*
 * Builds the mini jelly's assets and registers them: a jelly anim with "swim" and "puff" labels, a
 * shock anim, a burst anim and a zap sound, then its parameter group, compendium strings and a
 * level entry. Each anim writer draws every frame on a fresh Canvas through cairo, adds it to an
 * AnimBuilder as a picture, opens a frame and places the picture at the origin, then writes the
 * anim to a path claimed from content.files. AddMiniJelly is the only entry point outside the
 * anonymous namespace.
 */
#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// Shared by the jelly and the burst; the shock uses its own rate of 15.
constexpr int kFrameRate = 20;
constexpr int kJellyWidth = 90;
constexpr int kJellyHeight = 70;
constexpr int kSwimFrames = 6;
constexpr int kPuffFrames = 6;

// ---------------------------------------------------------------------------
// The jelly

// A mechanical jellyfish facing right, as the game turns it upright: a
// glassy bell of riveted ribs at the right with a glowing core, and four
// tentacles trailing to the left that wave over the frames. The bell
// squeezes by the amount (0 at rest, 1 fully puffed).
void DrawJelly(Canvas& canvas, int frame, int frames, double squeeze)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    // One full cycle over the frames, so the last frame leads smoothly back into frame 0; with 6
    // frames, frame 3 sits at pi.
    const double phase = frame * 2 * M_PI / frames;
    // The tentacles, behind the bell.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 4; ++arm) {
        // Arms start at 0.3, 0.43, 0.56 and 0.69 of the height; each is offset 0.9 radians so they
        // wave out of step.
        const double y = h * (0.3 + arm * 0.13);
        const double wave = std::sin(phase + arm * 0.9) * h * 0.06;
        cairo_move_to(cr, w * 0.52, y);
        // Opposite signs on the two control points bend each tentacle into an S that flips as the
        // wave changes sign.
        cairo_curve_to(cr, w * 0.38, y + wave, w * 0.2, y - wave, w * 0.04, y + wave * 0.6);
        cairo_set_source_rgba(cr, 0.55, 0.9, 1.0, 0.85);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // The bell: a half disc bulging right, narrower while squeezed.
    const double bulge = w * (0.42 - 0.1 * squeeze);
    const double half = h * (0.42 + 0.05 * squeeze);
    // The scale only shapes the path; restoring it before the stroke keeps the 3-pixel outline
    // from being stretched.
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.5);
    cairo_scale(cr, bulge, half);
    // The right half of a unit circle; closing the path draws the flat edge at the bell's centre
    // line.
    cairo_arc(cr, 0, 0, 1, -M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_pattern_t* glass = cairo_pattern_create_radial(w * 0.62, h * 0.5, 2, w * 0.62, h * 0.5, w * 0.45);
    cairo_pattern_add_color_stop_rgba(glass, 0, 1.0, 0.75, 1.0, 0.95);
    cairo_pattern_add_color_stop_rgba(glass, 1, 0.6, 0.25, 0.85, 0.85);
    cairo_set_source(cr, glass);
    // Preserving the path lets the same outline be stroked after the gradient fill.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glass);
    cairo_set_source_rgb(cr, 0.25, 0.08, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The ribs and the rim with its rivets.
    cairo_set_source_rgba(cr, 0.3, 0.1, 0.4, 0.8);
    cairo_set_line_width(cr, 2);
    // All four ribs are added to one path and stroked together.
    for (const double angle : { -0.9, -0.3, 0.3, 0.9 }) {
        cairo_move_to(cr, w * 0.5, h * 0.5 + std::sin(angle) * half * 0.9);
        cairo_line_to(cr, w * 0.5 + std::cos(angle) * bulge * 0.95, h * 0.5 + std::sin(angle) * half * 0.95);
    }
    cairo_stroke(cr);
    // A strip 0.08 wide centred on the flat edge, running the bell's full height.
    canvas.Box(w * 0.46, h * 0.5 - half, w * 0.08, half * 2, 3, Solid(Hex(0x8A8FA0)), { Hex(0x2A2A36), 2 });
    // Five rivets from -0.8 to +0.8 of the half height in steps of 0.4.
    for (int rivet = 0; rivet < 5; ++rivet)
        canvas.Disc(w * 0.5, h * 0.5 - half * 0.8 + rivet * half * 0.4, 1.8, Solid(Hex(0xE8ECF4)));
    // The core glows brighter while it puffs.
    canvas.Disc(w * 0.66, h * 0.5, h * (0.1 + 0.05 * squeeze), Solid(Hex(0xFFFFA0, 0.6 + 0.4 * squeeze)));
    canvas.Disc(w * 0.66, h * 0.5, h * 0.05, Solid(Hex(0xFFFFFF)));
}

// "swim" loops the drifting bell; "puff" squeezes it once and lets it go.
void WriteJelly(Content& content)
{
    AnimBuilder anim(kJellyWidth, kJellyHeight, kFrameRate);
    // Every frame gets its own picture; the last frame of a sequence ends it before its label is
    // set.
    const auto addFrame = [&](int frame, int frames, double squeeze, bool last) {
        Canvas canvas(kJellyWidth, kJellyHeight);
        DrawJelly(canvas, frame, frames, squeeze);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        if (last)
            anim.End();
    };
    // Squeeze is 0.15(1 - cos), so 0 at frame 0 and 0.3 at frame 3: a slight breath while
    // swimming.
    for (int frame = 0; frame < kSwimFrames; ++frame)
        addFrame(frame, kSwimFrames, 0.15 * (1 - std::cos(frame * 2 * M_PI / kSwimFrames)),
            frame == kSwimFrames - 1);
    // Label takes a start frame and a count; "puff" starts at kSwimFrames because its frames
    // follow swim's.
    anim.Label("swim", 0, kSwimFrames);
    for (int frame = 0; frame < kPuffFrames; ++frame)
        addFrame(frame, kPuffFrames, std::sin(frame * M_PI / (kPuffFrames - 1)), frame == kPuffFrames - 1);
    anim.Label("puff", kSwimFrames, kPuffFrames);
    anim.Write(content.files.Claim("images/vehicles/mech_jellyfish.m5k"));
}

// ---------------------------------------------------------------------------
// The shock and the burst

// Jagged bolts of blue-white lightning around the middle, a new pattern
// each frame.
void DrawShock(Canvas& canvas, int frame)
{
    const double size = canvas.Width();
    const double centre = size / 2;
    cairo_t* cr = canvas.Context();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Seeding from the frame gives each frame different bolts yet the same image on every run.
    uint32_t seed = 977u * static_cast<uint32_t>(frame + 1);
    const auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 give a value in [0, 1).
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    for (int bolt = 0; bolt < 7; ++bolt) {
        // Seven evenly spaced bolts, each turned by up to one extra radian.
        double angle = bolt * 2 * M_PI / 7 + next();
        double radius = size * 0.12;
        cairo_move_to(cr, centre + std::cos(angle) * radius, centre + std::sin(angle) * radius);
        for (int step = 0; step < 5; ++step) {
            // Radius climbs from 0.12 to 0.495 of the size, so at 100 pixels a bolt ends 49.5 from
            // the centre, inside the canvas.
            radius += size * 0.075;
            angle += (next() - 0.5) * 0.8;
            cairo_line_to(cr, centre + std::cos(angle) * radius, centre + std::sin(angle) * radius);
        }
        cairo_set_source_rgba(cr, 0.35, 0.75, 1.0, 0.7);
        cairo_set_line_width(cr, 6);
        // A wide blue glow first, then a thin white core over the same path.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.95);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void WriteShock(Content& content)
{
    constexpr int kSize = 100;
    constexpr int kFrames = 4;
    AnimBuilder anim(kSize, kSize, 15);
    for (int frame = 0; frame < kFrames; ++frame) {
        Canvas canvas(kSize, kSize);
        DrawShock(canvas, frame);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
    }
    anim.End();
    anim.Write(content.files.Claim("images/vehicles/generic_shock.m5k"));
}

// A ring of violet glass and sparks that spreads and fades.
void WriteBurst(Content& content)
{
    constexpr int kSize = 90;
    constexpr int kFrames = 7;
    AnimBuilder anim(kSize, kSize, kFrameRate);
    for (int frame = 0; frame < kFrames; ++frame) {
        // t runs from 1/7 to 1, so the first frame already shows a small ring.
        const double t = (frame + 1.0) / kFrames;
        Canvas canvas(kSize, kSize);
        cairo_t* cr = canvas.Context();
        const double centre = kSize / 2.0;
        cairo_arc(cr, centre, centre, kSize * 0.45 * t, 0, 2 * M_PI);
        // Opacity falls from about 0.87 to 0.1 and width from about 8.9 to 2 as the ring reaches
        // 40.5 pixels.
        cairo_set_source_rgba(cr, 0.85, 0.55, 1.0, 0.9 * (1 - t) + 0.1);
        cairo_set_line_width(cr, 8 * (1 - t) + 2);
        cairo_stroke(cr);
        for (int spark = 0; spark < 8; ++spark) {
            const double angle = spark * M_PI / 4 + 0.3;
            canvas.Disc(centre + std::cos(angle) * kSize * 0.4 * t,
                centre + std::sin(angle) * kSize * 0.4 * t, 3 * (1 - t) + 1,
                Solid(Hex(0xFFF6C0, 1 - t * 0.8)));
        }
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
    }
    anim.End();
    anim.Write(content.files.Claim("images/vehicles/mech_jellyfish_explode.m5k"));
}

// The shock's buzzing crackle.
void WriteZap(Content& content)
{
    Sound zap(0.6, 1);
    zap.AddNoise(0, 0.6, 0.6, 6000, { 0.005, 0, 0.02 }, 0x2A9);
    for (int buzz = 0; buzz < 6; ++buzz)
        zap.AddTone(buzz * 0.1, 0.08, 120, 90, 0.5, Wave::Square, { 0.002, 0.03, 0.01 });
    zap.Normalise(0.7);
    // The manifest entry names the path without its ".wav".
    content.files.WriteText("sounds/zap1.wav", zap.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_ZAP1", "sounds/zap1");
}

} // namespace

void AddMiniJelly(Content& content)
{
    WriteJelly(content);
    WriteShock(content);
    WriteBurst(content);
    WriteZap(content);
    // Nothing hurts a jelly; its sting costs half a heart.
    content.parms.AddGroup("minijelly",
        { { "Hit points", "10" }, { "Melee Damage", "10" }, { "Speed", "0.9" }, { "Speed variation", "0.1" },
            { "Can drop loot", "false" }, { "Difficulty", "10" }, { "min first wave", "2" },
            { "appearance weight", "3" }, { "max formation", "3" }, { "sorting", "95" } });
    content.strings.Add("minijelly_compendium_name", "Mini Jelly");
    content.strings.Add("minijelly_compendium_desc", "Stings with a shock. Bat it into the others!");
    content.strings.Add("minijelly_compendium_toughness", "Unbreakable");
    // Adds the MiniJelly to the Tokyo Bay sublevel of level_ocean.
    content.levels.AddEnemies("level_ocean", "Tokyo Bay", { "MiniJelly" });
}

} // namespace SampleContent
