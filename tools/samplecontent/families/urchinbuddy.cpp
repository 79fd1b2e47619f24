#include "families/families.h"
#include "families/limbdrawing.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>

// The sea-urchin buddy: its anim with the volley's "fire" events, its
// quill, its icon, its parameters and texts. Its quill sounds are the
// porcupine limb's ("SOUND_QUILL1", "SOUND_QUILL2").
namespace SampleContent {

namespace {

constexpr int kFrameRate = 20;
// Room for the spines standing out in the attack; the body is about 60
// pixels across in the middle.
constexpr int kStage = 160;
constexpr double kMiddle = kStage / 2.0;
constexpr double kBodyRadius = 28;
// One quill a frame of the attack anims: a ring of eight a label.
constexpr int kQuillsPerRing = 8;

struct UrchinPose {
    // 1 facing right, -1 facing left; in between while turning.
    double facing = 1;
    // 0 resting to 1 with its spines shot out long.
    double bristle = 0;
    // The spines' sway, radians.
    double sway = 0;
    bool asleep = false;
    bool dead = false;
    double shake = 0;
};

void DrawSpines(cairo_t* cr, double x, double y, const UrchinPose& pose)
{
    constexpr int kSpines = 28;
    const double length = 14 + 26 * pose.bristle;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int spine = 0; spine < kSpines; ++spine) {
        const double angle = 2 * M_PI * spine / kSpines + pose.sway;
        const double inner = kBodyRadius * 0.8;
        cairo_move_to(cr, x + std::cos(angle) * inner, y + std::sin(angle) * inner);
        cairo_line_to(cr, x + std::cos(angle) * (kBodyRadius + length), y + std::sin(angle) * (kBodyRadius + length));
        cairo_set_line_width(cr, 4);
        cairo_set_source_rgb(cr, 0.22, 0.05, 0.3);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgb(cr, pose.dead ? 0.6 : 0.85, pose.dead ? 0.55 : 0.45, pose.dead ? 0.6 : 0.95);
        cairo_stroke(cr);
    }
}

void DrawEyes(Canvas& canvas, double x, double y, const UrchinPose& pose)
{
    cairo_t* cr = canvas.Context();
    for (const double side : { -1.0, 1.0 }) {
        const double eyeX = x + pose.facing * 9 + side * 8 * std::fabs(pose.facing);
        if (pose.dead || pose.asleep) {
            cairo_set_source_rgb(cr, 0.95, 0.9, 1.0);
            cairo_set_line_width(cr, 2.5);
            if (pose.dead) {
                cairo_move_to(cr, eyeX - 4, y - 4);
                cairo_line_to(cr, eyeX + 4, y + 4);
                cairo_move_to(cr, eyeX + 4, y - 4);
                cairo_line_to(cr, eyeX - 4, y + 4);
            } else {
                cairo_arc(cr, eyeX, y - 1, 4, 0.15 * M_PI, 0.85 * M_PI);
            }
            cairo_stroke(cr);
            continue;
        }
        canvas.Disc(eyeX, y, 6, Solid(Hex(0xFFFFFF)), { Hex(0x2A0838), 1.5 });
        canvas.Disc(eyeX + 2 * pose.facing, y + 1, 3, Solid(Hex(0x141414)));
    }
}

// The urchin about the stage's middle: a violet ball of spines with two
// eyes toward its facing.
void DrawUrchin(Canvas& canvas, const UrchinPose& pose)
{
    const double x = kMiddle + pose.shake;
    const double y = kMiddle;
    DrawSpines(canvas.Context(), x, y, pose);
    canvas.Disc(x, y, kBodyRadius, { Hex(pose.dead ? 0x9A90A0 : 0xB46BE0), Hex(pose.dead ? 0x5A5060 : 0x5E2488) },
        { Hex(0x2A0838), 2.5 });
    // Pale dots of its shell.
    for (int dot = 0; dot < 6; ++dot) {
        const double angle = dot * M_PI / 3 + 0.3;
        canvas.Disc(x + std::cos(angle) * kBodyRadius * 0.62, y + std::sin(angle) * kBodyRadius * 0.62, 2.5,
            Solid(Hex(0xF0D8FF, 0.7)));
    }
    DrawEyes(canvas, x, y - 4, pose);
}

void AddUrchinFrame(AnimBuilder& anim, uint16_t bubble, const UrchinPose& pose, bool lastOfLabel, bool fires)
{
    Canvas canvas(kStage, kStage);
    DrawUrchin(canvas, pose);
    const uint16_t picture = anim.AddPicture(canvas);
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    anim.PlaceHideable("bubble", bubble, (kStage - 130) / 2.0f, (kStage - 130) / 2.0f);
    if (pose.asleep)
        anim.Marker("zzz", static_cast<float>(kMiddle + 16 * pose.facing), static_cast<float>(kMiddle - 44));
    if (fires)
        anim.Event("fire");
    if (lastOfLabel)
        anim.End();
}

// "images/krel/buddies/UrchinBuddy.m5k": every label of the urchin; each
// frame of the attack anims fires one quill.
void WriteUrchinAnim(Content& content)
{
    AnimBuilder anim(kStage, kStage, kFrameRate);
    Canvas bubbleCanvas(130, 130);
    PaintBuddyBubble(bubbleCanvas);
    const uint16_t bubble = anim.AddPicture(bubbleCanvas);
    int first = 0;
    const auto label = [&](const std::string& name, int frames, const std::function<UrchinPose(double)>& poseAt,
                           bool fires = false) {
        for (int frame = 0; frame < frames; ++frame) {
            const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1.0;
            AddUrchinFrame(anim, bubble, poseAt(t), frame == frames - 1, fires);
        }
        anim.Label(name, first, frames);
        first += frames;
    };
    for (const double side : { -1.0, 1.0 }) {
        const std::string way = side < 0 ? "left" : "right";
        label("swim" + way, 8, [side](double t) { return UrchinPose { side, 0, 0.08 * std::sin(2 * M_PI * t) }; });
        label("sleep_" + way, 8, [side](double t) {
            UrchinPose pose { side, 0, 0.03 * std::sin(2 * M_PI * t) };
            pose.asleep = true;
            return pose;
        });
        label("turn" + way, 5, [side](double t) { return UrchinPose { side * (2 * t - 1), 0, 0 }; });
        label("sleep_turn" + way, 5, [side](double t) {
            UrchinPose pose { side * (2 * t - 1), 0, 0 };
            pose.asleep = true;
            return pose;
        });
        // The spines flare out, then pulse with every quill.
        label("attack_" + way, kQuillsPerRing,
            [side](double t) { return UrchinPose { side, std::min(1.0, 2 * t), side * t * M_PI / 4 }; }, true);
        label("attackloop_" + way, kQuillsPerRing,
            [side](double t) { return UrchinPose { side, 0.75 + 0.25 * std::cos(2 * M_PI * t), side * t * M_PI / 4 }; },
            true);
        label("shake" + way, 6, [side](double t) {
            UrchinPose pose { side, 0, 0 };
            pose.asleep = true;
            pose.shake = 6 * std::sin(4 * M_PI * t);
            return pose;
        });
        label("death_" + way, 6, [side](double t) {
            UrchinPose pose { side * (1 - 0.3 * t), 0, -0.3 * t };
            pose.dead = true;
            return pose;
        });
    }
    anim.Write(content.files.Claim("images/krel/buddies/urchinbuddy.m5k"));
}

// "images/krel/buddies/urchin_quill.m5k": a violet spine pointing right
// (heading 0), its middle at the origin.
void WriteQuillAnim(Content& content)
{
    constexpr int kLength = 34;
    constexpr int kThickness = 10;
    Canvas canvas(kLength, kThickness);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 0, kThickness / 2.0 - 3);
    cairo_line_to(cr, kLength, kThickness / 2.0);
    cairo_line_to(cr, 0, kThickness / 2.0 + 3);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.85, 0.55, 1.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.22, 0.05, 0.3);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    AnimBuilder anim(kLength, kThickness, kFrameRate);
    const uint16_t picture = anim.AddPicture(canvas);
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    anim.End();
    anim.Write(content.files.Claim("images/krel/buddies/urchin_quill.m5k"));
}

// "images/minigames/urchinbuddy_icon" and the urchin's award picture: the
// urchin at rest.
void WriteUrchinIcon(Content& content)
{
    Canvas icon(kStage, kStage);
    DrawUrchin(icon, UrchinPose {});
    icon.SavePng(content.files.Claim("images/minigames/urchinbuddy_icon.png"));
    AddBuddyAwardPicture(content, "urchinbuddy", icon, "URCHIN", "A PRICKLY FRIEND", "He shoots quills at enemies.");
}

} // namespace

void AddUrchinBuddy(Content& content)
{
    WriteUrchinAnim(content);
    WriteQuillAnim(content);
    WriteUrchinIcon(content);
    // A volley of 96 quills of 20 each shreds a wave on screen; its sleep
    // is long to make up for it.
    content.parms.AddGroup("urchinbuddy",
        { { "Speed", "0.9" }, { "Speed variation", "0.4" }, { "Shot speed", "9.0" }, { "Shot life", "0.75" },
            { "Shot damage", "20" }, { "Melee damage", "20" }, { "Attack cooldown", "30.0" }, { "Price", "800" } });
    AddLimbTexts(content, { { "urchinbuddy", "Urchin", "Fires rings of quills in every direction." } });
}

} // namespace SampleContent
