/*
 * Generates the sample content for the armed and nuclear vehicles. Each Draw function paints one
 * vehicle through Canvas and raw cairo calls, scaling every coordinate by the canvas size. The
 * Write functions turn those pictures into labelled anims with AnimBuilder and save them under
 * claimed paths. AddLabel is the shared step for labels: it reads FrameCount, appends the frames,
 * calls End on the last one, then registers the label over that range. AddShooters is the single
 * entry point; it writes anims, an ember image and sounds, then adds parameter groups, compendium
 * strings and sublevel enemy lists.
 */
#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;
using Draw = std::function<void(Canvas&)>;

// Shared by every AnimBuilder in this file. The tanker's 60-frame countdown lasts two seconds only
// because this is 30.
constexpr int kFrameRate = 30;

// ---------------------------------------------------------------------------
// Pictures

// A submarine facing right in the colours, with a gun on its tower.
void DrawGunSub(Canvas& canvas, uint32_t body, uint32_t shade, int guns)
{
    // All positions are fractions of the canvas, so one routine serves every size. At 160x70, for
    // example, the tower box starts at x 67.2 and y 5.6.
    const double w = canvas.Width();
    const double h = canvas.Height();
    const Outline rim { Hex(0x1E2430), 3 };
    // Each extra gun sits 0.14 of the height lower. With two guns on a 74-high canvas, the barrels
    // start at y 8.88 and 19.24. They are drawn first so the tower and hull paint over their rear
    // ends.
    for (int gun = 0; gun < guns; ++gun)
        canvas.Box(w * 0.6, h * (0.12 + gun * 0.14), w * 0.36, h * 0.1, 3, Solid(Hex(0x3A4150)), rim);
    canvas.Box(w * 0.42, h * 0.08, w * 0.22, h * 0.34, 6, { Hex(body), Hex(shade) }, rim);
    canvas.Box(w * 0.04, h * 0.36, w * 0.92, h * 0.5, h * 0.25, { Hex(body), Hex(shade) }, rim);
    // Three portholes at 30%, 48% and 66% of the width, centred on the hull's vertical middle.
    for (const double x : { 0.3, 0.48, 0.66 })
        canvas.Disc(w * x, h * 0.6, h * 0.08, Solid(Hex(0xFFB347)), { Hex(0x1E2430), 2 });
}

// A plane facing right with a gun under its nose.
void DrawGunPlane(Canvas& canvas, uint32_t body, uint32_t shade, int guns)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    const Outline rim { Hex(0x1C2430), 3 };
    // The barrels hang under the nose, starting at 0.62 of the height and stepping down 0.14 per
    // gun.
    for (int gun = 0; gun < guns; ++gun)
        canvas.Box(w * 0.7, h * (0.62 + gun * 0.14), w * 0.28, h * 0.1, 3, Solid(Hex(0x3A4150)), rim);
    cairo_t* cr = canvas.Context();
    // The tail fin triangle is filled with plain cairo before the fuselage box, so the body covers
    // its base.
    cairo_move_to(cr, w * 0.05, h * 0.15);
    cairo_line_to(cr, w * 0.2, h * 0.45);
    cairo_line_to(cr, w * 0.05, h * 0.5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.35, 0.2, 0.2);
    cairo_fill(cr);
    canvas.Box(w * 0.04, h * 0.36, w * 0.88, h * 0.3, h * 0.15, { Hex(body), Hex(shade) }, rim);
    canvas.Box(w * 0.34, h * 0.5, w * 0.26, h * 0.4, 4, Solid(Hex(shade)), rim);
    canvas.Box(w * 0.62, h * 0.28, w * 0.14, h * 0.14, 5, Solid(Hex(0x9FD8F0)), { Hex(0x1C2430), 2 });
}

// A tank facing right: tracks, a hull and a turret whose barrel points up
// and ahead.
void DrawTank(Canvas& canvas, uint32_t body, uint32_t shade, bool rocket, bool loaded)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    const Outline rim { Hex(0x1E2A1A), 3 };
    canvas.Box(w * 0.04, h * 0.66, w * 0.92, h * 0.3, h * 0.15, Solid(Hex(0x2E2E2E)), rim);
    // The wheel x starts at 0.12 and steps by 0.13 while below 0.92. That gives seven wheels, at
    // 0.12, 0.25, 0.38, 0.51, 0.64, 0.77 and 0.90.
    for (double x = 0.12; x < 0.92; x += 0.13)
        canvas.Disc(w * x, h * 0.81, h * 0.09, Solid(Hex(0x6A6A6A)), { Hex(0x1E1E1E), 2 });
    canvas.Box(w * 0.08, h * 0.44, w * 0.84, h * 0.26, 6, { Hex(body), Hex(shade) }, rim);
    // A rocket tank draws a launcher box instead of a turret. `loaded` adds the standing rocket
    // above it, and the early return skips the turret and barrel.
    if (rocket) {
        canvas.Box(w * 0.2, h * 0.3, w * 0.5, h * 0.16, 4, Solid(Hex(0x4E5A3A)), rim);
        if (loaded) {
            canvas.Box(w * 0.26, h * 0.06, w * 0.1, h * 0.26, 4, { Hex(0xE8E8E8), Hex(0xB02020) }, rim);
        }
        return;
    }
    cairo_t* cr = canvas.Context();
    // Save and translate move the origin to the barrel's pivot. The rotation of -0.5 rad tilts the
    // box up and ahead, because cairo's y axis points down.
    cairo_save(cr);
    cairo_translate(cr, w * 0.55, h * 0.34);
    cairo_rotate(cr, -0.5);
    canvas.Box(0, -h * 0.06, w * 0.42, h * 0.12, 3, Solid(Hex(0x3A4A2E)), rim);
    // Restore drops the rotation before the turret dome is drawn, so the dome sits unrotated over
    // the barrel's base.
    cairo_restore(cr);
    canvas.Box(w * 0.34, h * 0.22, w * 0.34, h * 0.24, h * 0.1, { Hex(body), Hex(shade) }, rim);
}

// The tanker: a cab and a long round tank with the trefoil on it.
void DrawTanker(Canvas& canvas, bool lit)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    const Outline rim { Hex(0x262010), 3 };
    for (const double x : { 0.14, 0.3, 0.62, 0.8 })
        canvas.Disc(w * x, h * 0.84, h * 0.12, Solid(Hex(0x2A2A2A)), { Hex(0x111111), 2 });
    // `lit` only changes the tank's top colour to orange. The countdown flashes between the two
    // pictures this makes.
    canvas.Box(w * 0.04, h * 0.22, w * 0.7, h * 0.52, h * 0.26,
        { Hex(lit ? 0xFF6A3A : 0xE8D23A), Hex(0x9A8A1A) }, rim);
    canvas.Box(w * 0.74, h * 0.34, w * 0.22, h * 0.42, 6, { Hex(0xC84A3A), Hex(0x8A2A1A) }, rim);
    canvas.Box(w * 0.8, h * 0.4, w * 0.1, h * 0.14, 3, Solid(Hex(0x9FD8F0)), { Hex(0x262010), 2 });
    const double cx = w * 0.38;
    const double cy = h * 0.48;
    const double r = h * 0.18;
    // This dark disc is 15% wider than the blades, leaving a dark rim around the trefoil.
    canvas.Disc(cx, cy, r * 1.15, Solid(Hex(0x1A1A1A)));
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.95, 0.85, 0.2);
    for (int blade = 0; blade < 3; ++blade) {
        // The blades start at -π/2, so the first points straight up and the others at +30° and
        // +150°. Each wedge spans 1 rad.
        const double a = -M_PI / 2 + blade * 2 * M_PI / 3;
        // Moving to the centre, then adding the arc and closing, makes a pie slice. Each slice is
        // filled on its own.
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - 0.5, a + 0.5);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The small dark hub covers the point where the three wedges meet.
    canvas.Disc(cx, cy, r * 0.25, Solid(Hex(0x1A1A1A)));
}

// A balloon with the trefoil, or a sub with a glowing green hull.
void DrawNukeSub(Canvas& canvas)
{
    // Reuses the submarine with zero guns and green colours, then adds a yellow disc near the bow.
    DrawGunSub(canvas, 0x7CCB52, 0x3E7A28, 0);
    canvas.Disc(canvas.Width() * 0.8, canvas.Height() * 0.6, canvas.Height() * 0.12, Solid(Hex(0xE8F040)),
        { Hex(0x1E2430), 2 });
}

// The ropes are stroked first, so the envelope disc and the basket box drawn after cover their
// ends.
void DrawNukeBalloon(Canvas& canvas)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    const Outline rim { Hex(0x2A3A10), 3 };
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.3, 0.25, 0.2);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, w * 0.3, h * 0.62);
    cairo_line_to(cr, w * 0.42, h * 0.82);
    cairo_move_to(cr, w * 0.7, h * 0.62);
    cairo_line_to(cr, w * 0.58, h * 0.82);
    cairo_stroke(cr);
    canvas.Disc(w * 0.5, h * 0.36, h * 0.34, { Hex(0xB8F060), Hex(0x5A9A2A) }, rim);
    canvas.Box(w * 0.38, h * 0.8, w * 0.24, h * 0.16, 4, Solid(Hex(0x8A5A2A)), rim);
    canvas.Disc(w * 0.5, h * 0.36, h * 0.1, Solid(Hex(0x1A1A1A)));
}

// Outlines of the pictures: a box inside the picture.
std::vector<Vec2> BoxOutline(float w, float h, float top)
{
    // The four corners run clockwise from the top left. The sides are inset 4% and the bottom sits
    // at 92%. For a 150x70 tank with top 0.3, this gives (6,21), (144,21), (144,64.4) and
    // (6,64.4).
    return { { w * 0.04f, h * top }, { w * 0.96f, h * top }, { w * 0.96f, h * 0.92f },
        { w * 0.04f, h * 0.92f } };
}

// ---------------------------------------------------------------------------
// Anims

// One picture frame with the outline and the markers; the end of a label.
void PictureFrame(AnimBuilder& anim, uint16_t picture, const std::vector<Vec2>& outline,
    const std::vector<std::pair<std::string, Vec2>>& markers, const char* event = nullptr)
{
    // Every frame carries its own collision shape and markers, so each frame repeats them.
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    anim.Shape("collision", outline);
    for (const auto& [name, at] : markers)
        anim.Marker(name, at.x, at.y);
    // The event goes only on this one frame, and only when it is non-null.
    if (event)
        anim.Event(event);
}

// A label of the frames of the picture, with the event on its third frame
// (when given), ending as it enters its last. A label that holds one
// picture still has two frames: the anim steps less than a frame at a
// time, and would pass a single frame into the next label unnoticed.
void AddLabel(AnimBuilder& anim, const std::string& name, uint16_t picture, int frames,
    const std::vector<Vec2>& outline, const std::vector<std::pair<std::string, Vec2>>& markers,
    const char* event = nullptr)
{
    // Reading FrameCount before appending gives the label's first frame index.
    const int first = anim.FrameCount();
    for (int i = 0; i < frames; ++i) {
        // `i == 2` puts the event on the third frame. In the 8-frame "shoot" labels, "fire" lands
        // on frame first+2. A label shorter than three frames gets no event.
        PictureFrame(anim, picture, outline, markers, i == 2 ? event : nullptr);
        // End is called only on the last appended frame.
        if (i == frames - 1)
            anim.End();
    }
    anim.Label(name, first, frames);
}

// Content paths are lower case; the game finds its anims whatever their
// case. A shooter: "idle", "shoot" and, for two guns, "shoot2", each shoot label
// with one "fire"; the "tip" at the muzzle.
void WriteShooter(
    Content& content, const std::string& path, int width, int height, int guns, const Draw& draw)
{
    // One picture is drawn once, and every frame of every label places it at the origin.
    AnimBuilder anim(width, height, kFrameRate);
    Canvas canvas(width, height);
    draw(canvas);
    const uint16_t picture = anim.AddPicture(canvas);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const std::vector<Vec2> outline = BoxOutline(w, h, 0.1f);
    // The muzzle marker sits at the right edge, 20% down; a 160x70 shooter puts it at (160, 14).
    const std::vector<std::pair<std::string, Vec2>> tip = { { "tip", { w, h * 0.2f } } };
    AddLabel(anim, "idle", picture, 2, outline, tip);
    AddLabel(anim, "shoot", picture, 8, outline, tip, "fire");
    // `guns` must match the barrel count in `draw`: only 2 adds "shoot2".
    if (guns == 2)
        AddLabel(anim, "shoot2", picture, 8, outline, tip, "fire");
    anim.Write(content.files.Claim(path));
}

// A tank. The game reads its "tip" relative to the tank's position (not
// the picture's corner): ahead and 32 above its centre, so that shells
// start clear of the ground. A rocket tank has its "rocket" on its back and
// idle labels with and without a rocket.
void WriteTank(Content& content, const std::string& path, int width, int height, uint32_t body,
    uint32_t shade, bool rocket)
{
    AnimBuilder anim(width, height, kFrameRate);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const std::vector<Vec2> outline = BoxOutline(w, h, 0.3f);
    // Every label gets the same marker list, so "tip" and "rocket" stay fixed across all frames.
    // The tip's y of -32 is outside the picture on purpose, as explained above.
    const std::vector<std::pair<std::string, Vec2>> markers
        = { { "tip", { w * 0.45f, -32.0f } }, { "rocket", { w * 0.31f, h * 0.1f } } };
    Canvas loaded(width, height);
    // `loaded` only changes the picture when `rocket` is true. For a cannon tank, both pictures
    // come out the same.
    DrawTank(loaded, body, shade, rocket, true);
    const uint16_t full = anim.AddPicture(loaded);
    Canvas empty(width, height);
    DrawTank(empty, body, shade, rocket, false);
    const uint16_t spent = anim.AddPicture(empty);
    AddLabel(anim, "idle", full, 2, outline, markers);
    // The "stop" labels repeat the idle and shoot frames under a second name.
    AddLabel(anim, "stop idle", full, 2, outline, markers);
    AddLabel(anim, "shoot", full, 8, outline, markers, "fire");
    AddLabel(anim, "stop shoot", full, 8, outline, markers, "fire");
    if (rocket) {
        // The no-rocket labels use the picture without the standing rocket.
        AddLabel(anim, "idle no rocket", spent, 2, outline, markers);
        AddLabel(anim, "stop no rocket", spent, 2, outline, markers);
        // The giga tank's burst: an "explode" frame and six chunks.
        AddLabel(anim, "explode", spent, 2, outline, markers);
        // Six one-frame labels, "chunk0" to "chunk5", each with the outline and no markers.
        for (int i = 0; i < 6; ++i)
            AddLabel(anim, "chunk" + std::to_string(i), spent, 1, outline, {});
    }
    anim.Write(content.files.Claim(path));
}

void WriteTanker(Content& content)
{
    constexpr int kWidth = 200;
    constexpr int kHeight = 80;
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    const std::vector<Vec2> outline = BoxOutline(kWidth, kHeight, 0.22f);
    // The tanker's tip is at the top middle, (100, 0).
    const std::vector<std::pair<std::string, Vec2>> tip = { { "tip", { kWidth * 0.5f, 0.0f } } };
    Canvas calm(kWidth, kHeight);
    DrawTanker(calm, false);
    const uint16_t idle = anim.AddPicture(calm);
    Canvas lit(kWidth, kHeight);
    DrawTanker(lit, true);
    const uint16_t burning = anim.AddPicture(lit);
    AddLabel(anim, "idle", idle, 2, outline, tip);
    // The fuse: the tank flashing for two seconds.
    const int first = anim.FrameCount();
    for (int i = 0; i < 60; ++i) {
        // `(i / 5) % 2` switches the picture every five frames: frames 0-4 calm, 5-9 lit, and so
        // on. That makes six flash cycles over the 60 frames.
        PictureFrame(anim, (i / 5) % 2 ? burning : idle, outline, tip);
        if (i == 59)
            anim.End();
    }
    // The countdown starts at frame 2, right after idle's two frames.
    anim.Label("countdown", first, 60);
    anim.Write(content.files.Claim("images/vehicles/nuclear_tanker.m5k"));
}

void WriteNuclearVehicles(Content& content)
{
    for (const auto& [path, draw] :
        { std::pair<const char*, void (*)(Canvas&)> { "images/vehicles/vehicle_nukesub.m5k", DrawNukeSub },
            std::pair<const char*, void (*)(Canvas&)> {
                "images/vehicles/city_nukeballoon.m5k", DrawNukeBalloon } }) {
        // Function pointers are compared to choose the size: the balloon is 110x130 and the sub
        // 170x68.
        const bool balloon = draw == DrawNukeBalloon;
        const int width = balloon ? 110 : 170;
        const int height = balloon ? 130 : 68;
        AnimBuilder anim(width, height, kFrameRate);
        Canvas canvas(width, height);
        draw(canvas);
        const uint16_t picture = anim.AddPicture(canvas);
        const std::vector<Vec2> outline
            = BoxOutline(static_cast<float>(width), static_cast<float>(height), 0.1f);
        AddLabel(anim, "swim", picture, 2, outline, {});
        // "freeze" is a single frame, unlike "swim".
        AddLabel(anim, "freeze", picture, 1, outline, {});
        anim.Write(content.files.Claim(path));
    }
}

// The glowing shot: a pulsing ball, and a burst of half a second.
void WriteShot(Content& content)
{
    constexpr int kSize = 40;
    AnimBuilder anim(kSize, kSize, kFrameRate);
    Canvas ball(kSize, kSize);
    ball.Disc(kSize / 2.0, kSize / 2.0, 8, { Hex(0xFFF2A0), Hex(0xFF7A1A) }, { Hex(0xFFD040, 0.8), 3 });
    const uint16_t picture = anim.AddPicture(ball);
    // The "idle" label covers two identical frames. Its start of 0 is hard-coded because it is the
    // anim's first label.
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    anim.End();
    anim.Label("idle", 0, 2);
    const int first = anim.FrameCount();
    constexpr int kBurst = 15;
    for (int i = 0; i < kBurst; ++i) {
        Canvas burst(kSize, kSize);
        // t runs from 1/15 to 1. Frame 0 has radius 6.8 and alpha about 0.93; the last frame has
        // radius 18 and alpha 0, so the burst ends invisible.
        const double t = (i + 1.0) / kBurst;
        burst.Disc(kSize / 2.0, kSize / 2.0, 6 + 12 * t, Solid(Hex(0xFFB040, 1.0 - t)),
            { Hex(0xFFF0C0, 1.0 - t), 2 });
        anim.NewFrame();
        // Each burst frame gets its own picture, because the size and alpha change on every frame.
        anim.Place(anim.AddPicture(burst), 0, 0);
        if (i == kBurst - 1)
            anim.End();
    }
    // 15 frames at 30 frames per second play for half a second.
    anim.Label("explode", first, kBurst);
    anim.Write(content.files.Claim("images/vehicles/shooter_sub_shot.m5k"));
}

// The missile: a white rocket pointing along its heading (right at
// heading 0, so up as launched).
void WriteMissile(Content& content)
{
    constexpr int kWidth = 60;
    constexpr int kHeight = 20;
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    Canvas canvas(kWidth, kHeight);
    // The red nose disc at x 50 and the flame at x 6 make the picture point right.
    canvas.Box(8, 4, 44, 12, 5, { Hex(0xF4F4F4), Hex(0xB0B0B0) }, { Hex(0x303030), 2 });
    canvas.Disc(50, 10, 6, Solid(Hex(0xD02020)), { Hex(0x303030), 2 });
    canvas.Disc(6, 10, 5, Solid(Hex(0xFFB040, 0.9)));
    anim.NewFrame();
    anim.Place(anim.AddPicture(canvas), 0, 0);
    anim.End();
    anim.Label("fly", 0, 1);
    anim.Write(content.files.Claim("images/minigames/homingmissile.m5k"));
}

void WriteAnims(Content& content)
{
    // The gun count passed to WriteShooter (for the labels) and to DrawGunSub (for the barrels)
    // must agree for each vehicle.
    WriteShooter(content, "images/vehicles/shooter_sub.m5k", 160, 70, 1,
        [](Canvas& c) { DrawGunSub(c, 0xD8DCE4, 0x7C8494, 1); });
    WriteShooter(content, "images/vehicles/doubleshootersub.m5k", 170, 74, 2,
        [](Canvas& c) { DrawGunSub(c, 0xE07A5A, 0x8A3A2A, 2); });
    WriteShooter(content, "images/vehicles/city_shooterplane.m5k", 160, 70, 1,
        [](Canvas& c) { DrawGunPlane(c, 0xD8DCE4, 0x7C8494, 1); });
    WriteShooter(content, "images/vehicles/doubleshooter_plane.m5k", 170, 74, 2,
        [](Canvas& c) { DrawGunPlane(c, 0xE07A5A, 0x8A3A2A, 2); });
    WriteTank(content, "images/vehicles/city_tank.m5k", 150, 70, 0x6E8A4A, 0x3E5228, false);
    WriteTank(content, "images/vehicles/city_rockettank_ed.m5k", 160, 76, 0x8A7A4A, 0x4E4228, true);
    WriteTank(content, "images/vehicles/giga_tank.m5k", 300, 140, 0x5A6A7A, 0x2A3440, true);
    WriteTanker(content);
    WriteNuclearVehicles(content);
    WriteShot(content);
    WriteMissile(content);
    // The nuclear blast's one-shot "images/explosion/nuke.m5k" is the
    // heads-up display family's, with the other explosions.
}

// ---------------------------------------------------------------------------
// Images and sounds

void WriteEmber(Content& content)
{
    constexpr int kSize = 10;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    // The radial gradient is centred in the 10x10 canvas with radius 5. It runs from opaque pale
    // yellow to orange with zero alpha, so the corners past the radius stay transparent.
    cairo_pattern_t* glow = cairo_pattern_create_radial(5, 5, 0, 5, 5, 5);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 0.9, 0.5, 1.0);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1.0, 0.4, 0.0, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // The pattern can be destroyed here because the context holds its own reference to it.
    cairo_pattern_destroy(glow);
    canvas.SavePng(content.files.Claim("images/particles/ember.png"));
    content.manifest.Add("Game", ResourceManifest::Kind::Image, "IMAGE_EMBER", "images/particles/ember");
}

// Every sound is normalised to 0.8 before its bytes are written. The manifest entry uses the path
// without ".wav".
void AddSound(Content& content, Sound& sound, const std::string& id, const std::string& path)
{
    sound.Normalise(0.8);
    content.files.WriteText(path + ".wav", sound.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, id, path);
}

void WriteSounds(Content& content)
{
    Sound shot(0.25, 1);
    // The shot is a square-wave tone with a short noise layer laid over its start.
    shot.AddTone(0, 0.25, 1400, 300, 0.6, Wave::Square, { 0.001, 0.05, 0.03 });
    shot.AddNoise(0, 0.1, 0.4, 5000, { 0.001, 0.03, 0.02 }, 0x5407);
    AddSound(content, shot, "SOUND_SHOT", "sounds/shot");

    Sound missile(0.9, 1);
    missile.AddNoise(0, 0.9, 0.8, 2500, { 0.05, 0.4, 0.2 }, 0x3155);
    missile.AddTone(0, 0.9, 220, 660, 0.25, Wave::Saw, { 0.05, 0.4, 0.2 });
    AddSound(content, missile, "SOUND_MISSILE", "sounds/missile");

    // The nuclear blast stacks a long low sine, a long noise layer and a short bright noise layer,
    // all within 2.2 seconds.
    Sound nuke(2.2, 1);
    nuke.AddTone(0, 2.2, 70, 25, 0.9, Wave::Sine, { 0.005, 0.6, 0.3 });
    nuke.AddNoise(0, 2.2, 1.0, 600, { 0.002, 0.5, 0.3 }, 0x9C1E);
    nuke.AddNoise(0, 0.6, 0.5, 5000, { 0.001, 0.15, 0.1 }, 0x9C1F);
    AddSound(content, nuke, "SOUND_EXPLOSION_NUCLEAR", "sounds/explosion_nuclear");
}

// ---------------------------------------------------------------------------
// Tables

void AddParameters(Content& content)
{
    content.parms.AddGroup("shootersub",
        { { "Hit points", "20" }, { "Melee Damage", "10" }, { "Speed", "0.5" }, { "Speed variation", "0.05" },
            { "Shot speed", "2.0" }, { "Shot damage", "10" }, { "Shot life", "4.0" },
            { "Attack cooldown", "2.2" }, { "Attack cooldown max", "3.0" }, { "Can drop loot", "true" },
            { "Explosion level", "1" }, { "Explosion scale", "0.55" }, { "Difficulty", "25" },
            { "min first wave", "1" }, { "appearance weight", "6" }, { "max formation", "3" },
            { "sorting", "60" } });
    content.parms.AddGroup("doubleshootersub",
        { { "Hit points", "30" }, { "Melee Damage", "10" }, { "Speed", "0.5" }, { "Speed variation", "0.05" },
            { "Shot speed", "3.0" }, { "Shot damage", "10" }, { "Shot life", "4.0" },
            { "Attack cooldown", "2.2" }, { "Attack cooldown max", "3.0" }, { "Can drop loot", "true" },
            { "Explosion level", "1" }, { "Explosion scale", "0.6" }, { "Difficulty", "35" },
            { "min first wave", "2" }, { "appearance weight", "4" }, { "max formation", "2" },
            { "sorting", "61" } });
    // The three tanks share one list, and only gigatank differs. For example, gigatank gets 300
    // hit points and sorting 64, while tank and missiletank both get 100 and 62.
    for (const char* tank : { "tank", "missiletank", "gigatank" }) {
        const bool giga = std::string(tank) == "gigatank";
        content.parms.AddGroup(tank,
            { { "Hit points", giga ? "300" : "100" }, { "Melee Damage", "10" }, { "Speed", "0.3" },
                { "Speed variation", "0.05" }, { "Shot damage", "10" }, { "Attack cooldown", "1.0" },
                { "Attack cooldown max", "1.5" }, { "Can drop loot", "true" }, { "Explosion level", "2" },
                { "Explosion scale", giga ? "1.2" : "0.7" }, { "Difficulty", giga ? "90" : "65" },
                { "min first wave", giga ? "4" : "1" }, { "appearance weight", giga ? "1" : "4" },
                { "max formation", giga ? "1" : "2" }, { "sorting", giga ? "64" : "62" } });
    }
    // The nuclear sub has no shot or cooldown keys, unlike the shooter groups.
    content.parms.AddGroup("nuclearsub",
        { { "Hit points", "20" }, { "Melee Damage", "10" }, { "Speed", "0.45" }, { "Speed variation", "0.05" },
            { "Can drop loot", "true" }, { "Explosion scale", "1.0" }, { "Difficulty", "35" },
            { "min first wave", "2" }, { "appearance weight", "3" }, { "max formation", "2" },
            { "sorting", "66" } });
    content.parms.AddGroup("nucleartanker",
        { { "Hit points", "120" }, { "Melee Damage", "10" }, { "Speed", "0.3" },
            { "Speed variation", "0.05" }, { "Can drop loot", "true" }, { "Explosion level", "1" },
            { "Explosion scale", "1.0" }, { "Difficulty", "65" }, { "min first wave", "2" },
            { "appearance weight", "3" }, { "max formation", "1" }, { "sorting", "67" } });
    // The nuclear explosion group holds only the loot flag.
    content.parms.AddGroup("nuclearexplosion", { { "Can drop loot", "false" } });
}

void AddTexts(Content& content)
{
    const std::pair<const char*, const char*> names[] = {
        { "shootersub", "Shooter Sub" },
        { "doubleshootersub", "Double Shooter Sub" },
        { "shooterplane", "Gunship" },
        { "doubleshooterplane", "Double Gunship" },
        { "tank", "Tank" },
        { "missiletank", "Rocket Tank" },
        { "gigatank", "Giga Tank" },
        { "nuclearsub", "Nuclear Sub" },
        { "nuclearplane", "Nuclear Balloon" },
        { "nucleartanker", "Nuclear Tanker" },
    };
    // Every vehicle in `names` gets a compendium name, including the planes and the balloon.
    for (const auto& [group, name] : names)
        content.strings.Add(std::string(group) + "_compendium_name", name);
    const std::pair<const char*, const char*> descriptions[] = {
        { "shootersub", "Fires one glowing shot at you, then slows down." },
        { "doubleshootersub", "Fires two glowing shots." },
        { "tank", "Lobs three shells while it is well in view." },
        { "missiletank", "Launches two missiles from its back." },
        { "gigatank", "A huge rocket tank that comes apart in pieces." },
        { "nuclearsub", "Strike it with your head and it goes off at once." },
        { "nucleartanker", "Burns for two seconds, then blows up everything near it." },
    };
    // Toughness text is added only for groups listed in `descriptions`. The two gunships and the
    // balloon get a name but no description and no toughness text.
    for (const auto& [group, text] : descriptions) {
        content.strings.Add(std::string(group) + "_compendium_desc", text);
        AddToughnessText(content, group);
    }
}

// The sample's sublevels bring the armed and the nuclear vehicles into
// their waves.
void AddToSublevels(Content& content)
{
    // The enemies here are named in CamelCase, unlike the lower-case parameter and string group
    // names.
    content.levels.AddEnemies("level_ocean", "Open Water", { "ShooterSub", "Tank" });
    content.levels.AddEnemies(
        "level_ocean", "The Deep", { "DoubleShooterSub", "NuclearSub", "MissileTank", "NuclearTanker" });
}

} // namespace

void AddShooters(Content& content)
{
    // Each step writes to its own part of Content: files, manifest, parameters, strings and
    // levels.
    WriteAnims(content);
    WriteEmber(content);
    WriteSounds(content);
    AddParameters(content);
    AddTexts(content);
    AddToSublevels(content);
}

} // namespace SampleContent
