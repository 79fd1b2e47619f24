#include "families/families.h"
#include "families/limbdrawing.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>

// The buddies that swim with the creature: the puffer, its sleep marks, its
// icon, its sounds and parameters.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 20;
// The puffer's stage: room for the blown-up ball; the resting fish is about
// 70 pixels long in the middle.
constexpr int kStage = 180;
constexpr double kMiddle = kStage / 2.0;
constexpr double kBodyRadius = 26;

// How the puffer looks in one frame.
struct PufferPose {
    // 1 facing right, -1 facing left; in between while turning (the body
    // seen more from the front).
    double facing = 1;
    // 0 resting to 1 blown up into a spiky ball.
    double puff = 0;
    // The tail's swing, -1 to 1.
    double tail = 0;
    bool asleep = false;
    bool dead = false;
    // Sideways jolt of a head shake, pixels.
    double shake = 0;
};

void DrawSpines(cairo_t* cr, double x, double y, double radius, double length)
{
    constexpr int kSpines = 18;
    cairo_set_source_rgb(cr, 0.45, 0.3, 0.08);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int spine = 0; spine < kSpines; ++spine) {
        const double angle = 2 * M_PI * spine / kSpines;
        cairo_move_to(cr, x + std::cos(angle) * radius * 0.9, y + std::sin(angle) * radius * 0.9);
        cairo_line_to(cr, x + std::cos(angle) * (radius + length), y + std::sin(angle) * (radius + length));
    }
    cairo_stroke(cr);
}

void DrawEye(Canvas& canvas, double x, double y, const PufferPose& pose)
{
    cairo_t* cr = canvas.Context();
    if (pose.dead) {
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, x - 5, y - 5);
        cairo_line_to(cr, x + 5, y + 5);
        cairo_move_to(cr, x + 5, y - 5);
        cairo_line_to(cr, x - 5, y + 5);
        cairo_stroke(cr);
        return;
    }
    if (pose.asleep) {
        cairo_set_source_rgb(cr, 0.25, 0.15, 0.05);
        cairo_set_line_width(cr, 2.5);
        cairo_arc(cr, x, y - 1, 5, 0.15 * M_PI, 0.85 * M_PI);
        cairo_stroke(cr);
        return;
    }
    canvas.Disc(x, y, 7, Solid(Hex(0xFFFFFF)), { Hex(0x5A3A08), 1.5 });
    canvas.Disc(x + 2 * pose.facing, y, 3.5, Solid(Hex(0x141414)));
}

// The puffer about the stage's middle: a round yellow body with a tail,
// fins and an eye; blowing up it swells and its spines stand out.
void DrawPuffer(Canvas& canvas, const PufferPose& pose)
{
    cairo_t* cr = canvas.Context();
    const double x = kMiddle + pose.shake;
    const double y = kMiddle;
    const double radius = kBodyRadius * (1 + 1.2 * pose.puff);
    const double side = pose.facing;
    // The tail behind, shrinking away while seen from the front.
    const double tailLength = 22 * std::fabs(side) * (1 - pose.puff);
    if (tailLength > 1) {
        const double back = x - side * radius * 0.9;
        cairo_move_to(cr, back, y);
        cairo_line_to(cr, back - side * tailLength, y - 14 + 6 * pose.tail);
        cairo_line_to(cr, back - side * tailLength, y + 14 + 6 * pose.tail);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.85, 0.55, 0.15);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.45, 0.3, 0.08);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    DrawSpines(cr, x, y, radius, 4 + 16 * pose.puff);
    canvas.Disc(x, y, radius, { Hex(pose.dead ? 0xC8C0A0 : 0xF7D96B), Hex(pose.dead ? 0x8A8470 : 0xD99A2B) },
        { Hex(0x7A5210), 2.5 });
    // Pale belly and brown spots.
    canvas.Disc(x, y + radius * 0.45, radius * 0.5, Solid(Hex(0xFFF4C8, 0.8)));
    for (const double spot : { -0.4, 0.1, 0.5 })
        canvas.Disc(x + spot * radius, y - radius * 0.5, radius * 0.12, Solid(Hex(0xA06A1A, 0.7)));
    // The eye and the mouth toward the facing.
    const double eyeX = x + side * radius * 0.45;
    DrawEye(canvas, eyeX, y - radius * 0.2, pose);
    canvas.Disc(x + side * radius * 0.92, y + radius * 0.15, 3 + 2 * pose.puff, Solid(Hex(0xC0405A)));
}

// A frame of the pose, with the buddy's "bubble" (shown only on dry land)
// and, while asleep, the point "zzz" where the sleep marks float.
void AddPufferFrame(AnimBuilder& anim, uint16_t bubble, const PufferPose& pose, bool lastOfLabel,
    const std::string& event = "")
{
    Canvas canvas(kStage, kStage);
    DrawPuffer(canvas, pose);
    const uint16_t picture = anim.AddPicture(canvas);
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    anim.PlaceHideable("bubble", bubble, (kStage - 120) / 2.0f, (kStage - 120) / 2.0f);
    if (pose.asleep)
        anim.Marker("zzz", static_cast<float>(kMiddle + 18 * pose.facing), static_cast<float>(kMiddle - 40));
    if (!event.empty())
        anim.Event(event);
    if (lastOfLabel)
        anim.End();
}

// "images/krel/buddies/pufferbuddy.m5k": every label of the puffer, each
// a short run of poses.
void WritePufferAnim(Content& content)
{
    AnimBuilder anim(kStage, kStage, kFrameRate);
    Canvas bubbleCanvas(120, 120);
    PaintBuddyBubble(bubbleCanvas);
    const uint16_t bubble = anim.AddPicture(bubbleCanvas);
    int first = 0;
    const auto label = [&](const std::string& name, int frames,
                           const std::function<PufferPose(double)>& poseAt, const std::string& eventAtMiddle = "") {
        for (int frame = 0; frame < frames; ++frame) {
            const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1.0;
            const std::string event = frame == frames / 2 ? eventAtMiddle : "";
            AddPufferFrame(anim, bubble, poseAt(t), frame == frames - 1, event);
        }
        anim.Label(name, first, frames);
        first += frames;
    };
    for (const double side : { -1.0, 1.0 }) {
        const std::string way = side < 0 ? "left" : "right";
        label("swim" + way, 8, [side](double t) { return PufferPose { side, 0, std::sin(2 * M_PI * t) }; });
        label("sleep_" + way, 8, [side](double t) {
            PufferPose pose { side, 0, 0.4 * std::sin(2 * M_PI * t) };
            pose.asleep = true;
            return pose;
        });
        // A turn toward the side: from the other side through the front.
        label("turn" + way, 5, [side](double t) { return PufferPose { side * (2 * t - 1), 0, 0 }; });
        label("sleep_turn" + way, 5, [side](double t) {
            PufferPose pose { side * (2 * t - 1), 0, 0 };
            pose.asleep = true;
            return pose;
        });
        label("shake" + way, 6, [side](double t) {
            PufferPose pose { side, 0, 0 };
            pose.asleep = true;
            pose.shake = 6 * std::sin(4 * M_PI * t);
            return pose;
        });
        label("death_" + way, 6, [side](double t) {
            PufferPose pose { side * (1 - 0.3 * t), 0, 0 };
            pose.dead = true;
            return pose;
        });
    }
    // The spines touch from the middle of the blow-up on.
    label("blowup", 8, [](double t) { return PufferPose { 1, t, 0 }; }, "attack");
    label("shrink", 10, [](double t) { return PufferPose { 1, 1 - t, 0 }; });
    anim.Write(content.files.Claim("images/krel/buddies/pufferbuddy.m5k"));
}

// "images/krel/buddies/puffer_z.m5k": three "z" letters rising and fading
// in turn about the "center" point.
void WriteSleepMarks(Content& content)
{
    constexpr int kWidth = 60;
    constexpr int kHeight = 70;
    constexpr int kFrames = 16;
    AnimBuilder anim(kWidth, kHeight, 10);
    for (int frame = 0; frame < kFrames; ++frame) {
        Canvas canvas(kWidth, kHeight);
        for (int letter = 0; letter < 3; ++letter) {
            const double t = std::fmod(static_cast<double>(frame) / kFrames + letter / 3.0, 1.0);
            const double size = 12 + 10 * t;
            canvas.Label("z", 20 + 18 * t + 4 * letter, kHeight - 12 - 48 * t, size, Typeface::SansBold,
                Solid(Hex(0xFFFFFF, 1 - 0.7 * t)), { Hex(0x203050, 1 - 0.7 * t), 2 });
        }
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        anim.Marker("center", kWidth / 2.0f, kHeight - 12.0f);
        if (frame == kFrames - 1)
            anim.End();
    }
    anim.Write(content.files.Claim("images/krel/buddies/puffer_z.m5k"));
}

// "images/minigames/pufferbuddy_icon": the resting puffer.
void WritePufferIcon(Content& content)
{
    Canvas icon(kStage, kStage);
    DrawPuffer(icon, PufferPose {});
    icon.SavePng(content.files.Claim("images/minigames/pufferbuddy_icon.png"));
}

void WriteSounds(Content& content)
{
    // The puff: a rush of air swelling, with a rising gulp.
    Sound puff(0.45, 1);
    puff.AddNoise(0, 0.45, 0.6, 1800, { 0.05, 0.12, 0.1 }, 0x9F1);
    puff.AddTone(0, 0.35, 180, 420, 0.5, Sound::Wave::Sine, { 0.01, 0.1, 0.08 });
    puff.Normalise(0.7);
    content.files.WriteText("sounds/puff.wav", puff.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_PUFF", "sounds/puff");

    // The wake-up: a bright little arpeggio.
    Sound recharge(0.6, 2);
    const double notes[] = { 880, 1109, 1319, 1760 };
    for (int i = 0; i < 4; ++i)
        recharge.AddTone(i * 0.09, 0.3, notes[i], notes[i], 0.4, Sound::Wave::Triangle, { 0.005, 0.08, 0.1 },
            i % 2 == 0 ? -0.3 : 0.3);
    recharge.Normalise(0.6);
    const std::string path = "sounds/buddy_recharge";
    content.files.WriteText(path + ".wav", recharge.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, path, path);
}

} // namespace

void AddBuddies(Content& content)
{
    WritePufferAnim(content);
    WriteSleepMarks(content);
    WritePufferIcon(content);
    WriteSounds(content);
    // Speeds are pixels a game step; a puff takes a fair bite out of a sub.
    content.parms.AddGroup("pufferbuddy",
        { { "Speed", "1.2" }, { "Speed variation", "0.6" }, { "Melee damage", "40" }, { "Attack cooldown", "30.0" },
            { "Price", "600" } });
    AddLimbTexts(content, { { "pufferbuddy", "Puffer Fish", "Puffs up and bursts among the enemies." } });
}

} // namespace SampleContent
