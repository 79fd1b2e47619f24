/*
 * Generates the nautilus buddy's assets and registers them with the content: an animation, a swirl
 * image, a particle streak, an icon with its award picture, a sound, parameters and texts.
 * NautilusPose holds the state of each frame, and DrawNautilus is the one renderer that the
 * animation and the icon share. DrawNautilus places the body from the pose, draws the shell, then
 * draws the head only when the pose faces clearly to one side. AddNautilusBuddy calls each writer
 * in turn, then adds the parameter group and the limb texts.
 */
#include "families/families.h"
#include "families/limbdrawing.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>

// The whirlpool buddy: the nautilus's anim, its swirl and the whirlpool's
// sparks, its icon, its battle cry, its parameters and texts.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 20;
// Side in pixels of every square frame canvas; kMiddle is its centre, and the body is drawn around
// it.
constexpr int kStage = 150;
constexpr double kMiddle = kStage / 2.0;
constexpr double kShellRadius = 34;

// Default values give the resting pose, facing right, which the icon uses.
struct NautilusPose {
    // 1 facing right, -1 facing left; in between while turning.
    double facing = 1;
    // The tentacles' swing, -1 to 1.
    double sway = 0;
    bool asleep = false;
    bool dead = false;
    // Pixel offset added to the body's x in DrawNautilus; the shake labels swing it by up to 6
    // either way.
    double shake = 0;
};

// The coiled shell: a spiral of cream and rust bands.
void DrawShell(Canvas& canvas, double x, double y, const NautilusPose& pose)
{
    cairo_t* cr = canvas.Context();
    canvas.Disc(x, y, kShellRadius, { Hex(pose.dead ? 0xCFC8BC : 0xFFF1D6), Hex(pose.dead ? 0x8C867A : 0xE0B27A) },
        { Hex(0x5A3010), 2.5 });
    // Rust stripes sweeping from the rim toward the coil.
    cairo_set_source_rgba(cr, pose.dead ? 0.45 : 0.72, pose.dead ? 0.4 : 0.3, pose.dead ? 0.38 : 0.12, 0.85);
    cairo_set_line_width(cr, 5);
    for (int stripe = 0; stripe < 6; ++stripe) {
        // Six stripes stepped by π/5 cover half a turn. At facing 1 they run from -π/2 through 0
        // to π/2, the half toward the facing side. Each inner end is turned 0.6 rad further and
        // sits at 0.4 of the radius, so the stripes slant in toward the coil.
        const double angle = -pose.facing * (M_PI / 2) + stripe * M_PI / 5;
        cairo_move_to(cr, x + std::cos(angle) * kShellRadius * 0.95, y + std::sin(angle) * kShellRadius * 0.95);
        cairo_line_to(cr, x + std::cos(angle + 0.6) * kShellRadius * 0.4, y + std::sin(angle + 0.6) * kShellRadius * 0.4);
    }
    cairo_stroke(cr);
    // The coil.
    cairo_set_source_rgb(cr, 0.35, 0.18, 0.06);
    cairo_set_line_width(cr, 2.5);
    // The radius grows 2.2 px per radian from 4, so at t near 3π it reaches about 24.7, inside the
    // 34 px shell. t starts at exactly 0, so the first point starts the path.
    for (double t = 0; t < 3 * M_PI; t += 0.1) {
        const double r = 4 + t * 2.2;
        const double px = x - pose.facing * 6 + std::cos(t) * r;
        const double py = y + std::sin(t) * r;
        if (t == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_stroke(cr);
}

// The head out of the shell's mouth, its tentacles and its eye.
void DrawHead(Canvas& canvas, double x, double y, const NautilusPose& pose)
{
    cairo_t* cr = canvas.Context();
    const double side = pose.facing;
    // The head sits 0.85 × 34 ≈ 28.9 px out on the facing side; a fractional facing during a turn
    // pulls it closer.
    const double headX = x + side * kShellRadius * 0.85;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int tentacle = 0; tentacle < 5; ++tentacle) {
        // Indices 0 to 4 give spreads of -12, -6, 0, 6, 12, fanning the tentacles vertically. Sway
        // moves the second control point by up to 6 px and the tip by up to 10 px.
        const double spread = (tentacle - 2) * 6.0;
        cairo_move_to(cr, headX, y + 8 + spread * 0.5);
        cairo_curve_to(cr, headX + side * 18, y + 12 + spread, headX + side * 26, y + 18 + spread + 6 * pose.sway,
            headX + side * 34, y + 16 + spread + 10 * pose.sway);
        cairo_set_source_rgb(cr, 0.85, 0.5, 0.4);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    canvas.Disc(headX, y + 4, 13, Solid(Hex(pose.dead ? 0xB0A0A0 : 0xE89A80)), { Hex(0x6A3020), 2 });
    const double eyeX = headX + side * 4;
    // A dead nautilus gets an X and a sleeping one a downward arc (0.15π to 0.85π lies below the
    // centre in cairo's y-down space). Returning here skips the open eye.
    if (pose.dead || pose.asleep) {
        cairo_set_source_rgb(cr, 0.2, 0.1, 0.05);
        cairo_set_line_width(cr, 2.5);
        if (pose.dead) {
            cairo_move_to(cr, eyeX - 4, y - 3);
            cairo_line_to(cr, eyeX + 4, y + 5);
            cairo_move_to(cr, eyeX + 4, y - 3);
            cairo_line_to(cr, eyeX - 4, y + 5);
        } else {
            cairo_arc(cr, eyeX, y, 4, 0.15 * M_PI, 0.85 * M_PI);
        }
        cairo_stroke(cr);
        return;
    }
    canvas.Disc(eyeX, y + 1, 5.5, Solid(Hex(0xFFFFFF)), { Hex(0x3A1A08), 1.2 });
    // The pupil is shifted 1.5 px toward the facing side.
    canvas.Disc(eyeX + side * 1.5, y + 1, 2.8, Solid(Hex(0x141414)));
}

void DrawNautilus(Canvas& canvas, const NautilusPose& pose)
{
    // The body is shifted 8 px against the facing so the shell and the protruding head stay
    // centred: at facing 1, x = 75 - 8 = 67.
    const double x = kMiddle - pose.facing * 8 + pose.shake;
    const double y = kMiddle;
    DrawShell(canvas, x, y, pose);
    // Near facing 0 only the shell is drawn. In a 5-frame turn, t = 0.5 gives facing 0 and hides
    // the head, while t = 0.25 gives ±0.5 and shows it.
    if (std::fabs(pose.facing) > 0.2)
        DrawHead(canvas, x, y, pose);
}

// Every frame gets its own picture, placed at the origin. The shared bubble is centred: (150 -
// 130) / 2 = 10. Sleeping frames add a "zzz" marker 10 px toward the facing side and 44 px above
// the middle.
void AddNautilusFrame(AnimBuilder& anim, uint16_t bubble, const NautilusPose& pose, bool lastOfLabel)
{
    Canvas canvas(kStage, kStage);
    DrawNautilus(canvas, pose);
    const uint16_t picture = anim.AddPicture(canvas);
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    anim.PlaceHideable("bubble", bubble, (kStage - 130) / 2.0f, (kStage - 130) / 2.0f);
    if (pose.asleep)
        anim.Marker("zzz", static_cast<float>(kMiddle + 10 * pose.facing), static_cast<float>(kMiddle - 44));
    if (lastOfLabel)
        anim.End();
}

// "images/krel/buddies/NautilusBuddy.m5k": every label of the nautilus.
void WriteNautilusAnim(Content& content)
{
    AnimBuilder anim(kStage, kStage, kFrameRate);
    Canvas bubbleCanvas(130, 130);
    PaintBuddyBubble(bubbleCanvas);
    // The bubble picture is added once and placed in every frame.
    const uint16_t bubble = anim.AddPicture(bubbleCanvas);
    // Index of the next label's first frame. Labels are laid out back to back in call order: each
    // side takes 8+8+5+5+6+6 = 38 frames, so "swimleft" is frames 0–7 and the right side starts at
    // 38.
    int first = 0;
    const auto label = [&](const std::string& name, int frames, const std::function<NautilusPose(double)>& poseAt) {
        for (int frame = 0; frame < frames; ++frame) {
            // t runs from 0 to 1 inclusive; for 8 frames that is 0, 1/7, …, 1. A one-frame label
            // gets t = 1.
            const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1.0;
            AddNautilusFrame(anim, bubble, poseAt(t), frame == frames - 1);
        }
        anim.Label(name, first, frames);
        first += frames;
    };
    for (const double side : { -1.0, 1.0 }) {
        const std::string way = side < 0 ? "left" : "right";
        // sin(2πt) is 0 at both ends, so the first and last frames of the swim match.
        label("swim" + way, 8, [side](double t) { return NautilusPose { side, std::sin(2 * M_PI * t) }; });
        label("sleep_swim" + way, 8, [side](double t) {
            NautilusPose pose { side, 0.3 * std::sin(2 * M_PI * t) };
            pose.asleep = true;
            return pose;
        });
        // Facing goes from -side to side, so "turnright" starts facing left and ends facing right.
        label("turn" + way, 5, [side](double t) { return NautilusPose { side * (2 * t - 1), 0 }; });
        label("sleep_turn" + way, 5, [side](double t) {
            NautilusPose pose { side * (2 * t - 1), 0 };
            pose.asleep = true;
            return pose;
        });
        label("shake" + way, 6, [side](double t) {
            NautilusPose pose { side, 0 };
            pose.asleep = true;
            // sin(4πt) makes two full swings across the 6 frames.
            pose.shake = 6 * std::sin(4 * M_PI * t);
            return pose;
        });
        label("death" + way, 6, [side](double t) {
            // Facing shrinks to 0.7 of its side at t = 1, which is still above 0.2, so the head
            // stays drawn.
            NautilusPose pose { side * (1 - 0.3 * t), 0 };
            pose.dead = true;
            return pose;
        });
    }
    anim.Write(content.files.Claim("images/krel/buddies/nautilusbuddy.m5k"));
}

// "images/krel/buddies/swirl.png": a pale blue spiral of four arms that
// fades toward its rim.
void WriteSwirl(Content& content)
{
    constexpr int kSize = 360;
    constexpr double kCentre = kSize / 2.0;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 4; ++arm) {
        for (double t = 0; t < 1.0; t += 0.01) {
            // Arms start a quarter turn apart, and each winds 2.4π over t. The angle step of
            // 0.024π equals 2.4π × 0.01, so consecutive segments join.
            const double angle = arm * M_PI / 2 + t * 2.4 * M_PI;
            const double radius = 10 + t * (kCentre - 14);
            const double next = angle + 0.024 * M_PI;
            const double nextRadius = radius + 0.01 * (kCentre - 14);
            cairo_move_to(cr, kCentre + std::cos(angle) * radius, kCentre + std::sin(angle) * radius);
            cairo_line_to(cr, kCentre + std::cos(next) * nextRadius, kCentre + std::sin(next) * nextRadius);
            cairo_set_source_rgba(cr, 0.75, 0.92, 1.0, 1.0 - 0.8 * t);
            // Each segment is stroked on its own so that alpha (1 → 0.2) and width (16 → 6) can
            // fade outward as the radius grows from 10 to about 174.
            cairo_set_line_width(cr, 16 - 10 * t);
            cairo_stroke(cr);
        }
    }
    // The disc covers the centre, where the four arms begin.
    canvas.Disc(kCentre, kCentre, 18, Solid(Hex(0xE8F8FF, 0.9)));
    canvas.SavePng(content.files.Claim("images/krel/buddies/swirl.png"));
}

// "images/krel/buddies/whirlpool_particle": a bright streak along its
// orbit (drawn additively).
void WriteWhirlpoolParticle(Content& content)
{
    constexpr int kWidth = 36;
    constexpr int kHeight = 12;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Context();
    // The gradient runs along x from transparent to opaque white, giving the streak a bright head
    // at its right end.
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, 0, kWidth, 0);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.5, 0.85, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.6, 0.8, 0.95, 1.0, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 1.0, 1.0, 1.0);
    cairo_save(cr);
    cairo_translate(cr, kWidth / 2.0, kHeight / 2.0);
    // A unit circle is scaled into an 18 × 6 ellipse. The transform is restored before the source
    // is set, so the gradient keeps its 0–36 px span in unscaled coordinates.
    cairo_scale(cr, kWidth / 2.0, kHeight / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    canvas.SavePng(content.files.Claim("images/krel/buddies/whirlpool_particle.png"));
}

// "images/minigames/nautilusbuddy_icon" and the nautilus's award picture:
// the nautilus at rest.
void WriteNautilusIcon(Content& content)
{
    Canvas icon(kStage, kStage);
    DrawNautilus(icon, NautilusPose {});
    icon.SavePng(content.files.Claim("images/minigames/nautilusbuddy_icon.png"));
    AddBuddyAwardPicture(
        content, "nautilusbuddy", icon, "NAUTILUS", "A SWIRLING FRIEND", "He spins whirlpools that toss enemies.");
}

// "SOUND_TALLYHO": a rising bugle call of two notes over a rush of water.
void WriteTallyho(Content& content)
{
    Sound call(0.7, 2);
    call.AddTone(0, 0.22, 523, 523, 0.45, Sound::Wave::Square, { 0.01, 0.05, 0.05 }, -0.2);
    // The second note starts at 0.2, just before the first one ends at 0.22, and glides from 784
    // to 880.
    call.AddTone(0.2, 0.45, 784, 880, 0.45, Sound::Wave::Square, { 0.01, 0.1, 0.2 }, 0.2);
    call.AddNoise(0, 0.7, 0.35, 900, { 0.1, 0.2, 0.3 }, 0x7A11);
    call.Normalise(0.7);
    content.files.WriteText("sounds/tallyho.wav", call.WavBytes());
    // Registered without the file extension, unlike the path written just above.
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_TALLYHO", "sounds/tallyho");
}

} // namespace

void AddNautilusBuddy(Content& content)
{
    // Each writer claims or writes its own file.
    WriteNautilusAnim(content);
    WriteSwirl(content);
    WriteWhirlpoolParticle(content);
    WriteNautilusIcon(content);
    WriteTallyho(content);
    // The whirlpool only holds the enemies: its touch outside the attack is
    // a fair bite.
    content.parms.AddGroup("nautilusbuddy",
        { { "Speed", "1.0" }, { "Speed variation", "0.5" }, { "Melee damage", "20" }, { "Attack cooldown", "30.0" },
            { "Price", "900" } });
    AddLimbTexts(content, { { "nautilusbuddy", "Nautilus", "Pulls the enemies on screen into a whirlpool." } });
}

} // namespace SampleContent
