/*
 * Builds all the karate starfish buddy's content: one anim holding every label, a burst anim for
 * its punches, an icon and award picture, seven sounds, a parameter group and its texts. Each anim
 * label comes from a pose function sampled at evenly spaced times from 0 to 1. Each sample is
 * drawn on a fresh stage canvas and becomes its own picture. Every starfish frame also places one
 * shared bubble picture. AddStarfishBuddy calls the four writers in turn, and they share nothing
 * but the Content they add to.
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

// The karate starfish buddy: its anim, the starsplosion of its punches,
// its icon, its karate cries, whoosh and punch, its parameters and texts.
namespace SampleContent {

namespace {

// Shared by the starfish anim and the starsplosion anim.
constexpr int kFrameRate = 20;
// The starfish's stage: room for the blown-up star; at rest it is about
// 80 pixels across in the middle.
constexpr int kStage = 180;
// 90 for the 180-pixel stage; the star, the bubble and the zzz marker are all placed relative to
// this point.
constexpr double kMiddle = kStage / 2.0;
// Centred on the stage, the bubble sits (180 - 130) / 2 = 25 pixels in from the top and left
// edges.
constexpr int kBubbleSize = 130;

// How the starfish looks in one frame.
struct StarPose {
    // 1 facing right, -1 facing left; in between while turning.
    double facing = 1;
    // Size, 1 at rest; blown up for the fight.
    double size = 1;
    // Turn of the whole star, radians.
    double spin = 0;
    // DrawStarEyes tests dead before asleep, so a pose with both flags set shows crossed eyes.
    bool asleep = false;
    bool dead = false;
    // A fighting frown and headband.
    bool fighting = false;
    // Sideways jolt of a head shake, pixels.
    double shake = 0;
};

// Builds a closed path of ten vertices, 36 degrees apart, alternating between the outer radius
// (tips) and the inner radius (notches). With spin 0, the first tip points straight up, because
// -pi/2 is up when y grows downward. For example, point 1 lies at -54 degrees on the inner radius.
// Only the path is built; the caller chooses the fill and stroke.
void StarPath(cairo_t* cr, double x, double y, double outer, double inner, double spin)
{
    for (int point = 0; point < 10; ++point) {
        const double angle = spin - M_PI / 2 + point * M_PI / 5;
        // Even points are tips and odd points are notches, which gives five arms.
        const double radius = point % 2 == 0 ? outer : inner;
        const double px = x + std::cos(angle) * radius;
        const double py = y + std::sin(angle) * radius;
        // The first vertex starts a new subpath, so the star is not joined to whatever current
        // point the context already had.
        if (point == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    // Closing the path joins the last notch back to the first tip with a proper corner when
    // stroked.
    cairo_close_path(cr);
}

// Draws two eyes mirrored about x and shifted toward the facing. Dead gives crosses, asleep gives
// a lid arc, and otherwise a white eye with a pupil, plus a brow when fighting. Closed eyes skip
// the brow, so a pose that is both asleep and fighting shows no brow.
void DrawStarEyes(Canvas& canvas, double x, double y, const StarPose& pose)
{
    cairo_t* cr = canvas.Context();
    // Between -3 and 3 pixels. Turn frames pass fractional facings, so the eyes slide across the
    // face during a turn.
    const double look = 3 * pose.facing;
    for (const double side : { -1.0, 1.0 }) {
        // Eye spacing scales with size: 9 pixels from the middle at rest, 12.15 at the full
        // blow-up of 1.35.
        const double ex = x + side * 9 * pose.size + look;
        const double ey = y - 4 * pose.size;
        if (pose.dead || pose.asleep) {
            cairo_set_source_rgb(cr, 0.3, 0.08, 0.02);
            cairo_set_line_width(cr, 2);
            if (pose.dead) {
                cairo_move_to(cr, ex - 4, ey - 4);
                cairo_line_to(cr, ex + 4, ey + 4);
                cairo_move_to(cr, ex + 4, ey - 4);
                cairo_line_to(cr, ex - 4, ey + 4);
            } else {
                // The arc runs from 0.15 pi to 0.85 pi through straight down (y grows downward),
                // so it bows below the eye like a shut lid.
                cairo_arc(cr, ex, ey - 1, 4, 0.15 * M_PI, 0.85 * M_PI);
            }
            cairo_stroke(cr);
            // Skips the open-eye drawing for this side.
            continue;
        }
        canvas.Disc(ex, ey, 5.5 * pose.size, Solid(Hex(0xFFFFFF)), { Hex(0x5A1A08), 1.2 });
        // The pupil moves a further 0.6 of the look. Facing right, it sits 3 + 1.8 = 4.8 pixels
        // right of the eye's middle.
        canvas.Disc(ex + look * 0.6, ey, 2.6 * pose.size, Solid(Hex(0x101010)));
        if (pose.fighting) {
            // A frowning brow slanting to the middle.
            cairo_set_source_rgb(cr, 0.3, 0.05, 0.02);
            cairo_set_line_width(cr, 2.5);
            cairo_move_to(cr, ex - side * 6, ey - 10);
            cairo_line_to(cr, ex + side * 5, ey - 6);
            cairo_stroke(cr);
        }
    }
}

// The starfish about the stage's middle: a five-armed orange star with
// pale dots, its face toward the facing; fighting, a white headband.
void DrawStarfish(Canvas& canvas, const StarPose& pose)
{
    cairo_t* cr = canvas.Context();
    // The shake moves only x; the star's centre stays at the stage's middle height.
    const double x = kMiddle + pose.shake;
    const double y = kMiddle;
    // At rest the tips reach 40 pixels, so the star is 80 across. At size 1.35 it is 108 across,
    // which still fits the 180 stage.
    const double outer = 40 * pose.size;
    const double inner = 17 * pose.size;
    StarPath(cr, x, y, outer, inner, pose.spin);
    // A dead starfish is painted in a washed-out grey instead of orange.
    const Rgba body = pose.dead ? Hex(0xB8A898) : Hex(0xF27A2E);
    cairo_set_source_rgb(cr, body.r, body.g, body.b);
    // Preserving the path lets the same star outline be stroked next.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.55, 0.2, 0.05);
    cairo_set_line_width(cr, 2.5);
    // Round joins keep the stroke from spiking out past the sharp tips.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (int arm = 0; arm < 5; ++arm) {
        // Arms are 72 degrees apart, starting at -pi/2, which matches StarPath's even points, so
        // the dots run along the arms.
        const double angle = pose.spin - M_PI / 2 + arm * 2 * M_PI / 5;
        // Two dots per arm, at 45% and 70% of the tip radius: ten dots in all.
        for (const double reach : { 0.45, 0.7 })
            canvas.Disc(x + std::cos(angle) * outer * reach, y + std::sin(angle) * outer * reach,
                2.5 * pose.size, Solid(Hex(0xFFD8A0, 0.9)));
    }
    // Drawn before the eyes and mouth, so those paint over the band where they overlap.
    if (pose.fighting) {
        cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
        cairo_set_line_width(cr, 5 * pose.size);
        cairo_move_to(cr, x - 18 * pose.size, y - 15 * pose.size);
        cairo_line_to(cr, x + 18 * pose.size, y - 15 * pose.size);
        cairo_stroke(cr);
    }
    DrawStarEyes(canvas, x, y, pose);
    // The mouth.
    cairo_set_source_rgb(cr, 0.4, 0.08, 0.02);
    cairo_set_line_width(cr, 2);
    // Fighting uses 1.15 pi to 1.85 pi, the arc through straight up, which bows upward. Otherwise
    // 0.15 pi to 0.85 pi bows downward. The mouth shifts 3 pixels toward the facing.
    cairo_arc(cr, x + 3 * pose.facing, y + 7 * pose.size, 4 * pose.size,
        pose.fighting ? 1.15 * M_PI : 0.15 * M_PI, pose.fighting ? 1.85 * M_PI : 0.85 * M_PI);
    cairo_stroke(cr);
}

void PaintBubble(Canvas& canvas)
{
    const double centre = canvas.Width() / 2.0;
    canvas.Disc(centre, centre, centre - 3, Solid(Hex(0xBFE8FF, 0.18)), { Hex(0xE8F8FF, 0.8), 3 });
    canvas.Disc(centre - centre * 0.4, centre - centre * 0.45, centre * 0.15, Solid(Hex(0xFFFFFF, 0.7)));
}

// Draws the pose on a new stage-sized canvas and adds it as a picture. It then opens a frame that
// places the picture at the origin and the shared bubble as the hideable "bubble" at (25, 25).
// Each frame adds a new picture, so none are reused. A sleeping frame gets a "zzz" marker 20
// pixels toward the facing and 45 above the middle.
void AddStarFrame(AnimBuilder& anim, uint16_t bubble, const StarPose& pose, bool lastOfLabel)
{
    Canvas canvas(kStage, kStage);
    DrawStarfish(canvas, pose);
    const uint16_t picture = anim.AddPicture(canvas);
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    anim.PlaceHideable("bubble", bubble, (kStage - kBubbleSize) / 2.0f, (kStage - kBubbleSize) / 2.0f);
    if (pose.asleep)
        anim.Marker("zzz", static_cast<float>(kMiddle + 20 * pose.facing), static_cast<float>(kMiddle - 45));
    // Only the last frame of a label calls End.
    if (lastOfLabel)
        anim.End();
}

// "images/krel/buddies/starfishbuddy.m5k" (the game asks for
// "StarfishBuddy.m5k"; content paths match whatever the case): every label
// of the starfish.
void WriteStarfishAnim(Content& content)
{
    AnimBuilder anim(kStage, kStage, kFrameRate);
    Canvas bubbleCanvas(kBubbleSize, kBubbleSize);
    PaintBubble(bubbleCanvas);
    // The bubble picture is added once, before any frame, and every frame refers to it.
    const uint16_t bubble = anim.AddPicture(bubbleCanvas);
    // Running frame index. Labels are laid end to end in the order label is called, so each
    // label's frame range depends on every label before it.
    int first = 0;
    const auto label
        = [&](const std::string& name, int frames, const std::function<StarPose(double)>& poseAt) {
              for (int frame = 0; frame < frames; ++frame) {
                  // t runs from 0 to 1 inclusive. With 8 frames it takes 0, 1/7, ..., 1; a
                  // one-frame label gets t = 1.
                  const double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 1.0;
                  AddStarFrame(anim, bubble, poseAt(t), frame == frames - 1);
              }
              anim.Label(name, first, frames);
              first += frames;
          };
    // All six left labels come first (38 frames), then the six right ones. blowupright therefore
    // starts at frame 76 and shrink at 82, for 88 frames in all.
    for (const double side : { -1.0, 1.0 }) {
        const std::string way = side < 0 ? "left" : "right";
        // The braces fill facing, size and spin. The spin rocks through one full sine period, so
        // the first and last frames are the same pose.
        label("swim" + way, 8, [side](double t) {
            return StarPose { side, 1, 0.12 * std::sin(2 * M_PI * t) };
        });
        label("sleep_swim" + way, 8, [side](double t) {
            StarPose pose { side, 1, 0.05 * std::sin(2 * M_PI * t) };
            pose.asleep = true;
            return pose;
        });
        // Facing runs from -side to side: turnright goes -1, -0.5, 0, 0.5, 1. The spin ends at 0.6
        // radians toward the new side.
        label("turn" + way, 5, [side](double t) {
            return StarPose { side * (2 * t - 1), 1, side * t * 0.6 };
        });
        label("sleep_turn" + way, 5, [side](double t) {
            StarPose pose { side * (2 * t - 1), 1, side * t * 0.6 };
            pose.asleep = true;
            return pose;
        });
        // A sleeping star jolted sideways up to 6 pixels, through two full periods across the
        // label.
        label("shake" + way, 6, [side](double t) {
            StarPose pose { side, 1, 0 };
            pose.asleep = true;
            pose.shake = 6 * std::sin(4 * M_PI * t);
            return pose;
        });
        // Over six frames it shrinks to 0.8 of its size and turns half a turn while grey and
        // cross-eyed.
        label("death" + way, 6, [side](double t) {
            StarPose pose { side, 1 - 0.2 * t, M_PI * t };
            pose.dead = true;
            return pose;
        });
    }
    // The fight: it blows up into a bigger, frowning star, then shrinks.
    label("blowupright", 6, [](double t) {
        // Grows from 1 to 1.35, the size that shrink starts from.
        StarPose pose { 1, 1 + 0.35 * t, 0 };
        pose.fighting = true;
        return pose;
    });
    // Not fighting, so the headband and frown are gone as soon as shrinking starts.
    label("shrink", 6, [](double t) { return StarPose { 1, 1.35 - 0.35 * t, 0 }; });
    // The file is written once, after every label has been added.
    anim.Write(content.files.Claim("images/krel/buddies/starfishbuddy.m5k"));
}

// "images/krel/buddies/starfish_explosion.m5k": a punch's yellow star
// burst ("splat"), and two debris sequences, "particle0" (a tiny star) and
// "particle1" (a spark).
void WriteStarsplosion(Content& content)
{
    // A 150-pixel stage with its centre at 75, marked as "center" in every frame.
    constexpr int kSize = 150;
    constexpr double kCentre = kSize / 2.0;
    constexpr int kFrames = 8;
    AnimBuilder anim(kSize, kSize, kFrameRate);
    for (int i = 0; i < kFrames; ++i) {
        // Eight steps of t from 0 to 1. The alpha fades from 1 to 0.15 while the rays and star
        // grow.
        const double t = static_cast<double>(i) / (kFrames - 1);
        Canvas canvas(kSize, kSize);
        cairo_t* cr = canvas.Context();
        const double fade = 1.0 - 0.85 * t;
        Rays(cr, kCentre, kCentre, 30 + 40 * t, 10, 0.12, Hex(0xFFF6B0, fade));
        // The star grows from outer 26 and inner 12 to outer 56 and inner 26, turning 0.3 radians
        // over the burst.
        StarPath(cr, kCentre, kCentre, 26 + 30 * t, 12 + 14 * t, 0.3 * t);
        cairo_set_source_rgba(cr, 1.0, 0.85, 0.2, fade);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1.0, 1.0, 0.9, fade);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        anim.Marker("center", kCentre, kCentre);
        if (i + 1 == kFrames)
            anim.End();
    }
    // "splat" covers frames 0 to 7.
    anim.Label("splat", 0, kFrames);
    // Indexed by kind. Kind 0 is a small star turned 0.4 radians per frame; kind 1 is a disc whose
    // radius goes from 3 to 4.
    const std::function<void(Canvas&, int)> debris[] = {
        [](Canvas& canvas, int frame) {
            cairo_t* cr = canvas.Context();
            StarPath(cr, kCentre, kCentre, 7, 3, frame * 0.4);
            cairo_set_source_rgb(cr, 1.0, 0.8, 0.25);
            cairo_fill(cr);
        },
        [](Canvas& canvas, int frame) { canvas.Disc(kCentre, kCentre, 3 + frame, Solid(Hex(0xFFFBE0))); },
    };
    for (int kind = 0; kind < 2; ++kind) {
        // Taken from the builder, so particle0 starts at frame 8 and particle1 at frame 10.
        const int first = anim.FrameCount();
        for (int frame = 0; frame < 2; ++frame) {
            Canvas canvas(kSize, kSize);
            debris[kind](canvas, frame);
            const uint16_t picture = anim.AddPicture(canvas);
            anim.NewFrame();
            anim.Place(picture, 0, 0);
            anim.Marker("center", kCentre, kCentre);
            if (frame == 1)
                anim.End();
        }
        anim.Label("particle" + std::to_string(kind), first, 2);
    }
    anim.Write(content.files.Claim("images/krel/buddies/starfish_explosion.m5k"));
}

// "images/minigames/starfishbuddy_icon" and the starfish's award picture:
// the starfish at rest.
void WriteIcon(Content& content)
{
    // A default StarPose is the resting pose: facing right, size 1, awake and not fighting. The
    // same canvas becomes both the PNG and the award picture.
    Canvas icon(kStage, kStage);
    DrawStarfish(icon, StarPose {});
    icon.SavePng(content.files.Claim("images/minigames/starfishbuddy_icon.png"));
    AddBuddyAwardPicture(
        content, "starfishbuddy", icon, "STARFISH", "A KARATE MASTER", "She kicks the enemies that come close.");
}

void WriteSounds(Content& content)
{
    // Five karate cries: short voiced shouts at different pitches.
    const double pitches[] = { 320, 360, 290, 410, 340 };
    // The cries are numbered 1 to 5 in ids and paths. Each one's second tone runs at exactly twice
    // the first tone's frequencies (2.6 and 2 times the pitch, against 1.3 and 1).
    for (int cry = 0; cry < 5; ++cry) {
        Sound sound(0.3, 1);
        const double pitch = pitches[cry];
        sound.AddTone(0, 0.25, pitch * 1.3, pitch, 0.5, Sound::Wave::Saw, { 0.01, 0.08, 0.06 });
        sound.AddTone(0, 0.25, pitch * 2.6, pitch * 2, 0.2, Sound::Wave::Triangle, { 0.01, 0.08, 0.06 });
        // The last argument differs for each cry: 0x5A0 plus the cry's index.
        sound.AddNoise(0, 0.08, 0.3, 3000, { 0.002, 0.02, 0.03 }, 0x5A0 + cry);
        const std::string number = std::to_string(cry + 1);
        AddLimbSound(content, sound, "SOUND_KARATE" + number, "sounds/karate" + number);
    }
    // The dash: a rush of air.
    Sound whoosh(0.35, 1);
    whoosh.AddNoise(0, 0.35, 0.7, 2500, { 0.08, 0.1, 0.1 }, 0x5A9);
    AddLimbSound(content, whoosh, "SOUND_KARATE_WHOOSH", "sounds/karate_whoosh");
    // The punch: a low thud with a slap on top.
    Sound punch(0.25, 1);
    punch.AddTone(0, 0.2, 140, 60, 0.8, Sound::Wave::Sine, { 0.002, 0.05, 0.05 });
    punch.AddNoise(0, 0.06, 0.6, 4000, { 0.001, 0.015, 0.02 }, 0x5AA);
    AddLimbSound(content, punch, "SOUND_PUNCH1", "sounds/punch1");
}

} // namespace

// Writes the anim, burst, icon and sounds first, then the buddy's parameter group and its name and
// description texts. The parameter values are passed as strings.
void AddStarfishBuddy(Content& content)
{
    WriteStarfishAnim(content);
    WriteStarsplosion(content);
    WriteIcon(content);
    WriteSounds(content);
    // Speeds are pixels a game step; each punch's splash takes a fair bite
    // out of a sub.
    content.parms.AddGroup("starfishbuddy",
        { { "Speed", "1.0" }, { "Speed variation", "0.5" }, { "Melee damage", "50" },
            { "Attack cooldown", "30.0" }, { "Price", "900" } });
    AddLimbTexts(content, { { "starfishbuddy", "Starfish", "Dashes from enemy to enemy, punching each." } });
}

} // namespace SampleContent
