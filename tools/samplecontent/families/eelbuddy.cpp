#include "families/families.h"
#include "families/limbdrawing.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

// The electric eel buddy: its anim, its shock effect, its icon, its zap's
// parameters and texts.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 20;
// The eel's stage: the resting eel is about 110 pixels long in the middle.
constexpr int kStageWidth = 180;
constexpr int kStageHeight = 120;
constexpr double kMiddleX = kStageWidth / 2.0;
constexpr double kMiddleY = kStageHeight / 2.0;
constexpr int kBubbleSize = 150;

// How the eel looks in one frame.
struct EelPose {
    // 1 facing right, -1 facing left; in between while turning (the body
    // seen shortened).
    double facing = 1;
    // Phase of the swimming wave, radians.
    double wave = 0;
    // How far the wave swings, pixels.
    double swing = 8;
    bool asleep = false;
    bool dead = false;
    // 0 to 1: the body lit up by its own shock.
    double glow = 0;
    // Sideways jolt of a head shake, pixels.
    double shake = 0;
};

// A point of the body's middle line: along runs from the tail (0) to the
// head (1).
void BodyPoint(const EelPose& pose, double along, double* x, double* y)
{
    const double length = 110 * std::max(0.25, std::fabs(pose.facing));
    const double side = pose.facing >= 0 ? 1 : -1;
    *x = kMiddleX + pose.shake + side * (along - 0.5) * length;
    // The wave dies out toward the head.
    *y = kMiddleY + pose.swing * (1.1 - along) * std::sin(pose.wave + along * 2.5 * M_PI);
}

void DrawEelEye(Canvas& canvas, double x, double y, const EelPose& pose)
{
    cairo_t* cr = canvas.Context();
    if (pose.dead || pose.asleep) {
        cairo_set_source_rgb(cr, 0.1, 0.15, 0.05);
        cairo_set_line_width(cr, 2);
        if (pose.dead) {
            cairo_move_to(cr, x - 4, y - 4);
            cairo_line_to(cr, x + 4, y + 4);
            cairo_move_to(cr, x + 4, y - 4);
            cairo_line_to(cr, x - 4, y + 4);
        } else {
            cairo_arc(cr, x, y - 1, 4, 0.15 * M_PI, 0.85 * M_PI);
        }
        cairo_stroke(cr);
        return;
    }
    canvas.Disc(x, y, 5.5, Solid(Hex(0xFFFFFF)), { Hex(0x203010), 1.2 });
    canvas.Disc(x + 1.5 * pose.facing, y, 2.8, Solid(Hex(0x101010)));
}

// The eel about the stage's middle: a tapering olive body with a yellow
// belly stripe and a fin along its back, its head toward the facing.
void DrawEel(Canvas& canvas, const EelPose& pose)
{
    constexpr int kSteps = 40;
    const Rgba skin = pose.dead ? Hex(0x9A9A80) : Hex(0x4E7A2A);
    const Rgba belly = pose.dead ? Hex(0xC8C4A8) : Hex(0xF2D64B);
    const Rgba lit = Hex(0xCFF6FF, pose.glow);
    // The back fin first, a thin dark ridge above the body.
    for (int step = 0; step <= kSteps; ++step) {
        const double along = static_cast<double>(step) / kSteps;
        double x = 0;
        double y = 0;
        BodyPoint(pose, along, &x, &y);
        const double radius = 6 + 11 * std::sin(along * M_PI * 0.85);
        if (along > 0.1 && along < 0.8)
            canvas.Disc(x, y - radius * 0.9, 3.5, Solid(Hex(0x2F4A18)));
    }
    for (int step = 0; step <= kSteps; ++step) {
        const double along = static_cast<double>(step) / kSteps;
        double x = 0;
        double y = 0;
        BodyPoint(pose, along, &x, &y);
        const double radius = 6 + 11 * std::sin(along * M_PI * 0.85);
        canvas.Disc(x, y, radius, Solid(skin));
        canvas.Disc(x, y + radius * 0.45, radius * 0.45, Solid(belly));
        if (pose.glow > 0)
            canvas.Disc(x, y, radius * 0.8, Solid(lit));
    }
    double headX = 0;
    double headY = 0;
    BodyPoint(pose, 0.9, &headX, &headY);
    DrawEelEye(canvas, headX, headY - 4, pose);
    // The mouth: a short dark line at the front.
    double mouthX = 0;
    double mouthY = 0;
    BodyPoint(pose, 1.0, &mouthX, &mouthY);
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.15, 0.2, 0.08);
    cairo_set_line_width(cr, 1.8);
    cairo_move_to(cr, mouthX, mouthY + 3);
    cairo_line_to(cr, mouthX - 8 * (pose.facing >= 0 ? 1 : -1), mouthY + 4);
    cairo_stroke(cr);
}

// The clear bubble the eel floats in out of the water.
void PaintBubble(Canvas& canvas)
{
    const double centre = canvas.Width() / 2.0;
    canvas.Disc(centre, centre, centre - 3, Solid(Hex(0xBFE8FF, 0.18)), { Hex(0xE8F8FF, 0.8), 3 });
    canvas.Disc(centre - centre * 0.4, centre - centre * 0.45, centre * 0.15, Solid(Hex(0xFFFFFF, 0.7)));
}

void AddEelFrame(AnimBuilder& anim, uint16_t bubble, const EelPose& pose, bool lastOfLabel)
{
    Canvas canvas(kStageWidth, kStageHeight);
    DrawEel(canvas, pose);
    const uint16_t picture = anim.AddPicture(canvas);
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    anim.PlaceHideable(
        "bubble", bubble, (kStageWidth - kBubbleSize) / 2.0f, (kStageHeight - kBubbleSize) / 2.0f);
    if (pose.asleep)
        anim.Marker(
            "zzz", static_cast<float>(kMiddleX + 40 * pose.facing), static_cast<float>(kMiddleY - 30));
    if (lastOfLabel)
        anim.End();
}

// "images/krel/buddies/eelbuddy.m5k" (the game asks for "EelBuddy.m5k";
// content paths match whatever the case): every label of the eel.
void WriteEelAnim(Content& content)
{
    AnimBuilder anim(kStageWidth, kStageHeight, kFrameRate);
    Canvas bubbleCanvas(kBubbleSize, kBubbleSize);
    PaintBubble(bubbleCanvas);
    const uint16_t bubble = anim.AddPicture(bubbleCanvas);
    int first = 0;
    const auto label
        = [&](const std::string& name, int frames, const std::function<EelPose(double)>& poseAt) {
              for (int frame = 0; frame < frames; ++frame) {
                  const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1.0;
                  AddEelFrame(anim, bubble, poseAt(t), frame == frames - 1);
              }
              anim.Label(name, first, frames);
              first += frames;
          };
    for (const double side : { -1.0, 1.0 }) {
        const std::string way = side < 0 ? "left" : "right";
        label("swim" + way, 8, [side](double t) { return EelPose { side, 2 * M_PI * t }; });
        label("sleep" + way, 8, [side](double t) {
            EelPose pose { side, 2 * M_PI * t, 3 };
            pose.asleep = true;
            return pose;
        });
        // A turn toward the side: from the other side through the front.
        label("turn" + way, 5, [side](double t) { return EelPose { side * (2 * t - 1), 0 }; });
        label("sleep_turn" + way, 5, [side](double t) {
            EelPose pose { side * (2 * t - 1), 0, 3 };
            pose.asleep = true;
            return pose;
        });
        // The shock: the body stiff and quivering, lit from inside.
        label("shock" + way, 12, [side](double t) {
            EelPose pose { side, 14 * M_PI * t, 2 };
            pose.glow = 0.8 * std::sin(M_PI * t) + 0.2;
            return pose;
        });
        label("shake" + way, 6, [side](double t) {
            EelPose pose { side, 0, 3 };
            pose.asleep = true;
            pose.shake = 6 * std::sin(4 * M_PI * t);
            return pose;
        });
        label("death_" + way, 6, [side](double t) {
            EelPose pose { side * (1 - 0.3 * t), 0, 2 };
            pose.dead = true;
            return pose;
        });
    }
    anim.Write(content.files.Claim("images/krel/buddies/eelbuddy.m5k"));
}

// One jagged bolt from near the middle outward along the angle.
void DrawBolt(cairo_t* cr, double middle, double angle, double from, double to, std::mt19937& random)
{
    std::uniform_real_distribution<double> jag(-9, 9);
    constexpr int kKinks = 6;
    for (int kink = 0; kink <= kKinks; ++kink) {
        const double reach = from + (to - from) * kink / kKinks;
        const double across = kink == 0 ? 0 : jag(random);
        const double x = middle + std::cos(angle) * reach - std::sin(angle) * across;
        const double y = middle + std::sin(angle) * reach + std::cos(angle) * across;
        if (kink == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
}

// "images/krel/buddies/eelbuddy_shock.m5k": bolts crackling out from the
// eel, reaching further and then dying away; its last frame is empty, so
// the effect, which stays shown once played, leaves nothing behind.
void WriteShockEffect(Content& content)
{
    constexpr int kSize = 320;
    constexpr double kMiddle = kSize / 2.0;
    constexpr int kFrames = 10;
    AnimBuilder anim(kSize, kSize, kFrameRate);
    std::mt19937 random(0xEE1);
    std::uniform_real_distribution<double> turn(0, 2 * M_PI);
    for (int frame = 0; frame < kFrames; ++frame) {
        Canvas canvas(kSize, kSize);
        const double t = static_cast<double>(frame) / (kFrames - 1);
        if (frame + 1 < kFrames) {
            const double strength = 1 - 0.6 * t;
            cairo_t* cr = canvas.Context();
            SoftLight(cr, kMiddle, kMiddle, 70 + 60 * t, Hex(0x9FE8FF, 0.35 * strength));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            for (int bolt = 0; bolt < 9; ++bolt) {
                const double angle = turn(random);
                DrawBolt(cr, kMiddle, angle, 30, 80 + 70 * t, random);
                cairo_set_source_rgba(cr, 0.45, 0.85, 1.0, 0.6 * strength);
                cairo_set_line_width(cr, 7);
                cairo_stroke_preserve(cr);
                cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, strength);
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
        }
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        // Drawn about its origin: the eel draws it at its own place.
        anim.Place(picture, -static_cast<float>(kMiddle), -static_cast<float>(kMiddle));
        if (frame + 1 == kFrames)
            anim.End();
    }
    anim.Label("shock", 0, kFrames);
    anim.Write(content.files.Claim("images/krel/buddies/eelbuddy_shock.m5k"));
}

// "images/minigames/eelbuddy_icon" and the eel's award picture: the eel at
// rest.
void WriteIcon(Content& content)
{
    Canvas icon(kStageWidth, kStageWidth);
    Canvas eel(kStageWidth, kStageHeight);
    DrawEel(eel, EelPose {});
    cairo_set_source_surface(
        icon.Context(), cairo_get_target(eel.Context()), 0, (kStageWidth - kStageHeight) / 2.0);
    cairo_paint(icon.Context());
    icon.SavePng(content.files.Claim("images/minigames/eelbuddy_icon.png"));
    AddBuddyAwardPicture(content, "eelbuddy", icon, "EEL", "A SHOCKING FRIEND", "He jolts the enemies around him.");
}

} // namespace

void AddEelBuddy(Content& content)
{
    WriteEelAnim(content);
    WriteShockEffect(content);
    WriteIcon(content);
    // Speeds are pixels a game step; the shock itself does no damage, and
    // its "Melee damage" is the puffer's, for a touch (it touches nothing
    // as the creature's buddy).
    content.parms.AddGroup("eelbuddy",
        { { "Speed", "1.0" }, { "Speed variation", "0.5" }, { "Melee damage", "40" }, { "Attack cooldown", "30.0" },
            { "Price", "900" } });
    AddLimbTexts(content, { { "eelbuddy", "Electric Eel", "Shocks every enemy on screen." } });
}

} // namespace SampleContent
