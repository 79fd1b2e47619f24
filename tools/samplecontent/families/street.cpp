/*
 * Builds the downtown street's content: three runner anims, two parked cars and a truck with wreck
 * labels and flying pieces, tumbling glass shards and a hydrant. It also makes screams and crash
 * and alarm sounds, then adds npc entries to the Downtown sublevel. Every anim is written under
 * the common city folder, while the npc entries name the runners and cars relative to the
 * sublevel's folder. Each runner pose is split into four part pictures, each in its own named
 * group. The props use two-frame labels that repeat a collision outline in each frame.
 */
#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr const char* kFolder = "images/city/common/";
// The city sublevel's own folder is "images/city/downtown/": its npc
// entries name these anims from there.
constexpr const char* kFromLevel = "../common/";
// Shared by every anim in this file.
constexpr int kFrameRate = 12;
// A dark 2-pixel outline used on most boxes and discs here.
const Outline kInk { Hex(0x1E1E24), 2 };

// For example, InFolder("glass.m5k") gives "images/city/common/glass.m5k".
std::string InFolder(const std::string& name)
{
    return std::string(kFolder) + name;
}

// ---------------------------------------------------------------------------
// The runners

// A runner's stage; the figure's middle is the anim's origin.
constexpr int kRunnerWidth = 44;
// The figure is centred at x 22, half of the 44-pixel width.
constexpr int kRunnerHeight = 96;

// The poses a runner's frames are made of.
enum class Pose { Stand, Bob, Wave, StrideA, StrideB, Flail, Squat };

// The pictures of one body part are pale grey on dark ink: the person's
// tint colours them.
const Fill kPale { Hex(0xFFFFFF), Hex(0xD8D8D8) };

struct RunnerLook {
    // Long hair and a skirt, or a beret over short hair.
    bool longHair;
    bool skirt;
    bool beret;
};

// How far the figure sits lower than standing, in pixels.
double Drop(Pose pose)
{
    // Bob and StrideB sink 2 pixels and a squat 12; every other pose stands at full height.
    if (pose == Pose::Bob || pose == Pose::StrideB)
        return 2;
    return pose == Pose::Squat ? 12 : 0;
}

void DrawLegs(Canvas& canvas, Pose pose, const RunnerLook& look)
{
    cairo_t* cr = canvas.Context();
    // Hips sit at 54 pixels when standing, and the feet reach 90 (92 in a squat).
    const double hip = 54 + Drop(pose);
    double left = 0;
    double right = 0;
    // Stride poses swing the legs apart in opposite directions. In StrideA the leg drawn from x 18
    // ends at 9 and the one from 26 ends at 35; StrideB reverses this.
    if (pose == Pose::StrideA) {
        left = -9;
        right = 9;
    } else if (pose == Pose::StrideB) {
        left = 7;
        right = -7;
    } else if (pose == Pose::Flail) {
        left = -6;
        right = 6;
    }
    const double footY = pose == Pose::Squat ? 92 : 90;
    for (const double swing : { left, right }) {
        const double x = 22 + (swing == left ? -4 : 4);
        cairo_move_to(cr, x, hip);
        cairo_line_to(cr, x + swing, footY);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
        // Each limb is first stroked thick and dark, then thinner and pale on the kept path, which
        // leaves a dark ink edge around a pale limb.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 4.5);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_stroke(cr);
    }
    // The skirt starts 4 pixels above the hips, so it covers where the legs join the body.
    if (look.skirt)
        canvas.Box(13, hip - 4, 18, 14, 4, kPale, kInk);
}

void DrawBody(Canvas& canvas, Pose pose)
{
    // The torso runs 29 pixels down from 28, to 57. That overlaps the hips at 54, so no gap shows.
    const double top = 28 + Drop(pose);
    canvas.Box(13, top, 18, 29, 6, kPale, kInk);
}

// The head, and the arms, which the pose raises or swings.
void DrawSkin(Canvas& canvas, Pose pose)
{
    cairo_t* cr = canvas.Context();
    const double drop = Drop(pose);
    const double shoulder = 32 + drop;
    struct Arm {
        double x;
        double dx;
        double dy;
    };
    // By default both arms hang 20 pixels down and slightly outward from shoulders at x 14 and 30.
    Arm arms[2] = { { 14, -4, 20 }, { 30, 4, 20 } };
    // Wave raises only the right arm (negative dy is up). Flail raises both, and the strides swing
    // each arm against the leg on its side.
    if (pose == Pose::Wave)
        arms[1] = { 30, 8, -18 };
    else if (pose == Pose::Flail)
        arms[0] = { 14, -10, -16 }, arms[1] = { 30, 10, -16 };
    else if (pose == Pose::StrideA)
        arms[0] = { 14, 8, 16 }, arms[1] = { 30, -10, 14 };
    else if (pose == Pose::StrideB)
        arms[0] = { 14, -10, 14 }, arms[1] = { 30, 8, 16 };
    for (const Arm& arm : arms) {
        cairo_move_to(cr, arm.x, shoulder);
        cairo_line_to(cr, arm.x + arm.dx, shoulder + arm.dy);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 5.5);
        cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_stroke(cr);
    }
    // The head is drawn after the arms, over their tops.
    canvas.Disc(22, 17 + drop, 9, kPale, kInk);
}

void DrawHair(Canvas& canvas, Pose pose, const RunnerLook& look)
{
    cairo_t* cr = canvas.Context();
    const double drop = Drop(pose);
    // From pi to 2 pi the arc passes straight up, so this is the top half of the head, closed into
    // a cap.
    cairo_arc(cr, 22, 15 + drop, 9.5, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    cairo_fill(cr);
    if (look.longHair)
        canvas.Box(12, 13 + drop, 6, 18, 3, kPale);
    if (look.beret)
        canvas.Box(11, 4 + drop, 22, 7, 3, kPale, kInk);
}

// One picture of each tinted part for the pose.
struct PosePictures {
    uint16_t legs;
    uint16_t body;
    uint16_t skin;
    uint16_t hair;
};

// Each part gets a canvas the size of the whole stage, so all four pictures line up when placed at
// (0, 0).
template <typename Draw> uint16_t AddPart(AnimBuilder& anim, Draw draw)
{
    Canvas canvas(kRunnerWidth, kRunnerHeight);
    draw(canvas);
    return anim.AddPicture(canvas);
}

PosePictures AddPose(AnimBuilder& anim, Pose pose, const RunnerLook& look)
{
    // Four pictures per pose, so each runner file holds 7 * 4 = 28 pictures.
    PosePictures pictures {};
    pictures.legs = AddPart(anim, [&](Canvas& canvas) { DrawLegs(canvas, pose, look); });
    pictures.body = AddPart(anim, [&](Canvas& canvas) { DrawBody(canvas, pose); });
    pictures.skin = AddPart(anim, [&](Canvas& canvas) { DrawSkin(canvas, pose); });
    pictures.hair = AddPart(anim, [&](Canvas& canvas) { DrawHair(canvas, pose, look); });
    return pictures;
}

// A frame of the pose: each part a placement holding its picture (the part
// drawn in its tint), and the voice's marker.
void RunnerFrame(AnimBuilder& anim, const PosePictures& pose, const std::string& marker, bool end)
{
    anim.NewFrame();
    // Parts are placed in this order, each alone in its own group named after the part.
    const std::pair<const char*, uint16_t> parts[]
        = { { "legs", pose.legs }, { "body", pose.body }, { "skin", pose.skin }, { "hair", pose.hair } };
    for (const auto& [name, picture] : parts) {
        anim.GroupStart(name);
        anim.Place(picture, 0, 0);
        anim.GroupEnd();
    }
    // An empty marker adds nothing, so runner02 has no voice marker. The marker sits at the top
    // centre, (22, 4).
    if (!marker.empty())
        anim.Marker(marker, kRunnerWidth / 2.0f, 4);
    if (end)
        anim.End();
}

// "runnerNN.m5k": "idle" and "idle2" (waving), "run", "fall" (flailing)
// and "land" (a squat), each ending on its last frame.
void WriteRunner(Content& content, const std::string& name, const RunnerLook& look, const std::string& marker)
{
    // All seven poses are added before any frame, and frames only point at them. The PosePictures
    // live until the end of this function, which outlasts the label loop's use of their addresses.
    AnimBuilder anim(kRunnerWidth, kRunnerHeight, kFrameRate);
    const PosePictures stand = AddPose(anim, Pose::Stand, look);
    const PosePictures bob = AddPose(anim, Pose::Bob, look);
    const PosePictures wave = AddPose(anim, Pose::Wave, look);
    const PosePictures strideA = AddPose(anim, Pose::StrideA, look);
    const PosePictures strideB = AddPose(anim, Pose::StrideB, look);
    const PosePictures flail = AddPose(anim, Pose::Flail, look);
    const PosePictures squat = AddPose(anim, Pose::Squat, look);
    // 8 + 8 + 4 + 2 + 4 = 26 frames in all, laid out in this order.
    const struct {
        const char* label;
        std::vector<const PosePictures*> frames;
    } labels[] = {
        { "idle", { &stand, &stand, &stand, &bob, &bob, &stand, &stand, &stand } },
        { "idle2", { &stand, &wave, &wave, &stand, &wave, &wave, &stand, &stand } },
        { "run", { &strideA, &stand, &strideB, &stand } },
        { "fall", { &flail, &stand } },
        { "land", { &squat, &squat, &bob, &stand } },
    };
    for (const auto& label : labels) {
        const int first = anim.FrameCount();
        for (size_t i = 0; i < label.frames.size(); ++i)
            RunnerFrame(anim, *label.frames[i], marker, i + 1 == label.frames.size());
        anim.Label(label.label, first, static_cast<int>(label.frames.size()));
    }
    anim.Write(content.files.Claim(InFolder(name) + ".m5k"));
}

void WriteRunners(Content& content)
{
    WriteRunner(content, "runner01", { false, false, false }, "male");
    WriteRunner(content, "runner02", { true, true, false }, "");
    WriteRunner(content, "runner03", { false, false, true }, "mime");
}

// ---------------------------------------------------------------------------
// Cars, the truck and the glass

// A body from the side on two wheels; crumple lowers the roof (0 to 1) and
// dents dim the paint.
void DrawCar(Canvas& canvas, double x, double width, uint32_t paint, uint32_t shade, double crumple)
{
    // For the 84-pixel car at crumple 1: the roof drops from 8 to 34 and the waist from 37.8 to
    // 47.8, so the cabin box shrinks from 37.8 to 21.8 pixels tall.
    const double h = canvas.Height();
    const double roof = 8 + crumple * 26;
    const double waist = h * 0.45 + crumple * 10;
    canvas.Box(x + width * 0.22, roof, width * 0.5, waist - roof + 8, 10, { Hex(paint), Hex(shade) }, kInk);
    // The window is drawn only below crumple 0.5, so both the 1.0 and the 0.6 wrecks have none.
    if (crumple < 0.5)
        canvas.Box(x + width * 0.28, roof + 6, width * 0.38, waist - roof - 6, 5, Solid(Hex(0xA8D8EE)), kInk);
    canvas.Box(x + 4, waist, width - 8, h - waist - 16, 8, { Hex(paint), Hex(shade) }, kInk);
    canvas.Box(x + 6, waist + 8, 10, 6, 2, Solid(Hex(0xFFE9A0)));
    canvas.Box(x + width - 16, waist + 8, 10, 6, 2, Solid(Hex(0xE04A3A)));
    // Wheel radius shrinks from 13 to 10 at full crumple.
    for (const double wheel : { x + width * 0.22, x + width * 0.78 })
        canvas.Disc(wheel, h - 15, 13 - crumple * 3, Solid(Hex(0x26262A)), { Hex(0x9A9AA0), 3 });
    // Only wrecked pictures get the crack and scorch.
    if (crumple > 0) {
        cairo_t* cr = canvas.Context();
        Crack(cr, x + width * 0.3, waist + 10, width * 0.3);
        Scorch(cr, x + width * 0.55, waist, 12 + crumple * 8);
    }
}

// The outline every car and truck collides by: its body, above its wheels.
std::vector<Vec2> BodyOutline(float width, float height)
{
    // The outline runs from 30% of the height down to 4 pixels above the bottom, inset 4 at each
    // side. For a 170 by 84 car its corners are (4, 25.2), (166, 25.2), (166, 80) and (4, 80).
    return { { 4, height * 0.3f }, { width - 4, height * 0.3f }, { width - 4, height - 4 },
        { 4, height - 4 } };
}

// A label of two frames showing the picture, the second ending it; the
// outline goes in each frame.
void PictureLabel(AnimBuilder& anim, const std::string& label, uint16_t picture, float x, float y,
    const std::vector<Vec2>& outline)
{
    // Both frames show the same picture. The label starts wherever the builder's frame count
    // stands.
    const int first = anim.FrameCount();
    for (int i = 0; i < 2; ++i) {
        anim.NewFrame();
        anim.Place(picture, x, y);
        // An empty outline leaves the frames with no collision shape; the pieces pass one.
        if (!outline.empty())
            anim.Shape("collision", outline);
        if (i == 1)
            anim.End();
    }
    anim.Label(label, first, 2);
}

// The pieces a wreck throws, each alone in the middle of the stage: a
// wheel, a door and a bumper.
void AddPieces(AnimBuilder& anim, int stageWidth, int stageHeight, uint32_t paint)
{
    Canvas wheel(28, 28);
    wheel.Disc(14, 14, 11, Solid(Hex(0x26262A)), { Hex(0x9A9AA0), 3 });
    Canvas door(34, 26);
    door.Box(2, 2, 30, 22, 4, Solid(Hex(paint)), kInk);
    Canvas bumper(40, 12);
    bumper.Box(2, 2, 36, 8, 3, Solid(Hex(0xB8BCC4)), kInk);
    const Canvas* pieces[] = { &wheel, &door, &bumper };
    // The labels are numbered from 1. Each piece is centred on the stage: the wheel in a 170 by 84
    // car sits at (71, 28).
    for (int n = 0; n < 3; ++n) {
        const uint16_t picture = anim.AddPicture(*pieces[n]);
        const float x = (stageWidth - pieces[n]->Width()) / 2.0f;
        const float y = (stageHeight - pieces[n]->Height()) / 2.0f;
        PictureLabel(anim, "particle" + std::to_string(n + 1), picture, x, y, {});
    }
}

struct CarLook {
    const char* name;
    uint32_t paint;
    uint32_t shade;
    bool secondWreck;
};

// A parked car: "idle", "crushed" (and on one "crushed2") and the pieces
// "particle1" to "particle3".
void WriteCar(Content& content, const CarLook& look)
{
    constexpr int kWidth = 170;
    constexpr int kHeight = 84;
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    const std::vector<Vec2> outline = BodyOutline(kWidth, kHeight);
    // Each call draws a new canvas at the given crumple and returns the id of the picture added.
    const auto picture = [&](double crumple) {
        Canvas canvas(kWidth, kHeight);
        DrawCar(canvas, 0, kWidth, look.paint, look.shade, crumple);
        return anim.AddPicture(canvas);
    };
    PictureLabel(anim, "idle", picture(0), 0, 0, outline);
    PictureLabel(anim, "crushed", picture(1.0), 0, 0, outline);
    // Only cars whose look sets secondWreck get a half-crumpled "crushed2" at 0.6.
    if (look.secondWreck)
        PictureLabel(anim, "crushed2", picture(0.6), 0, 0, outline);
    AddPieces(anim, kWidth, kHeight, look.paint);
    anim.Write(content.files.Claim(InFolder(look.name) + ".m5k"));
}

// The truck: a box trailer behind a cab, crumpled from the left a third at
// a time ("crush1" to "crush3").
void DrawTruck(Canvas& canvas, int crushedThirds)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    // The trailer takes the left 70% of the width. The shorter cab with its window stands at the
    // right.
    canvas.Box(4, 10, w * 0.7, h - 36, 6, { Hex(0xE8E4DA), Hex(0xB8B2A6) }, kInk);
    canvas.Box(w * 0.72, 34, w * 0.26, h - 60, 10, { Hex(0x2E7AC8), Hex(0x1E4E88) }, kInk);
    canvas.Box(w * 0.8, 42, w * 0.14, 26, 5, Solid(Hex(0xA8D8EE)), kInk);
    for (const double wheel : { w * 0.14, w * 0.32, w * 0.86 })
        canvas.Disc(wheel, h - 16, 14, Solid(Hex(0x26262A)), { Hex(0x9A9AA0), 3 });
    cairo_t* cr = canvas.Context();
    // Damage spreads from the left, one third of the width per step. At crushedThirds 2 the thirds
    // starting at 0 and w/3 are scorched, cracked and darkened along the top.
    for (int third = 0; third < crushedThirds; ++third) {
        const double left = third * w / 3.0;
        Scorch(cr, left + w / 6.0, h * 0.45, h * 0.22);
        Crack(cr, left + 10, h * 0.3, w / 4.0);
        canvas.Box(left + 8, 6, w / 3.0 - 16, 16, 4, Solid(Hex(0x5A5650, 0.85)));
    }
}

void WriteTruck(Content& content)
{
    constexpr int kWidth = 280;
    constexpr int kHeight = 120;
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    const std::vector<Vec2> outline = BodyOutline(kWidth, kHeight);
    // Stage 0 is "idle", and stages 1 to 3 become "crush1" to "crush3" with that many thirds
    // wrecked.
    for (int stage = 0; stage <= 3; ++stage) {
        Canvas canvas(kWidth, kHeight);
        DrawTruck(canvas, stage);
        const uint16_t picture = anim.AddPicture(canvas);
        PictureLabel(anim, stage == 0 ? "idle" : "crush" + std::to_string(stage), picture, 0, 0, outline);
    }
    // The truck's door piece takes the trailer's cream colour.
    AddPieces(anim, kWidth, kHeight, 0xE8E4DA);
    anim.Write(content.files.Claim(InFolder("city_car9.m5k")));
}

// A shard of glass turned by the angle, in the middle of the canvas.
void DrawShard(Canvas& canvas, int shard, double turn)
{
    cairo_t* cr = canvas.Context();
    const double middle = canvas.Width() / 2.0;
    // Each shard starts at a different angle, 1.05 radians apart from the next.
    const double shape = shard * 1.05;
    // Three corners about 2.1 radians (roughly 120 degrees) apart. Each has its own x and y reach,
    // which makes an uneven triangle.
    const double corners[3][2] = { { 14, 14 }, { 10, 12 }, { 12, 8 } };
    for (int corner = 0; corner < 3; ++corner) {
        const double angle = shape + corner * 2.1 + turn;
        const double x = middle + corners[corner][0] * std::cos(angle);
        const double y = middle + corners[corner][1] * std::sin(angle);
        if (corner == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.75, 0.92, 1.0, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Six shards of glass, "0" to "5", each tumbling in the middle of the
// stage for as long as a shard flies (its particle goes when the label
// ends).
void WriteGlass(Content& content)
{
    constexpr int kSize = 40;
    // Eight pictures per shard, turned by pi/8 each, which covers half a turn.
    constexpr int kTurns = 8;
    constexpr int kFramesPerShard = 36;
    AnimBuilder anim(kSize, kSize, kFrameRate);
    for (int shard = 0; shard < 6; ++shard) {
        std::vector<uint16_t> turns;
        for (int turn = 0; turn < kTurns; ++turn) {
            Canvas canvas(kSize, kSize);
            DrawShard(canvas, shard, turn * M_PI / kTurns);
            turns.push_back(anim.AddPicture(canvas));
        }
        const int first = anim.FrameCount();
        // 36 frames cycle through the eight turns. At 12 frames a second each shard's label lasts
        // three seconds.
        for (int frame = 0; frame < kFramesPerShard; ++frame) {
            anim.NewFrame();
            anim.Place(turns[frame % kTurns], 0, 0);
            if (frame + 1 == kFramesPerShard)
                anim.End();
        }
        // Shards are labelled "0" to "5". Each adds 8 pictures and 36 frames.
        anim.Label(std::to_string(shard), first, kFramesPerShard);
    }
    anim.Write(content.files.Claim(InFolder("glass.m5k")));
}

// ---------------------------------------------------------------------------
// The hydrant

// Facing left or right (its outlet), standing or squashed flat.
void DrawHydrant(Canvas& canvas, bool left, bool crushed)
{
    const Fill red { Hex(0xE0402A), Hex(0xA02418) };
    const Outline rim { Hex(0x4A1A10), 2 };
    // The outlet sticks out at x 2 on a left-facing hydrant and at x 30 on a right-facing one.
    const double outlet = left ? 2 : 30;
    if (crushed) {
        canvas.Box(6, 42, 28, 12, 4, red, rim);
        canvas.Box(outlet, 44, 8, 6, 2, Solid(Hex(0xC8301E)), rim);
        // The water spurting from the broken top.
        for (int drop = 0; drop < 5; ++drop)
            canvas.Disc(12 + drop * 4 + (left ? -4 : 4), 34 - drop * 5, 3, Solid(Hex(0x8ACCF2, 0.9)));
        return;
    }
    canvas.Box(12, 14, 16, 40, 4, red, rim);
    canvas.Box(outlet, 26, 8, 10, 2, Solid(Hex(0xC8301E)), rim);
    canvas.Box(8, 22, 24, 8, 3, Solid(Hex(0xC8301E)), rim);
    canvas.Disc(20, 14, 8, red, rim);
}

void WriteHydrant(Content& content)
{
    constexpr int kWidth = 40;
    constexpr int kHeight = 56;
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    // The same outline goes on standing and crushed pictures alike.
    const std::vector<Vec2> outline = { { 8, 8 }, { 32, 8 }, { 32, 54 }, { 8, 54 } };
    const struct {
        const char* label;
        bool left;
        bool crushed;
    } looks[] = {
        { "hydrantleft", true, false },
        { "hydrantright", false, false },
        { "crush", false, true },
        { "crush2", true, true },
    };
    for (const auto& look : looks) {
        Canvas canvas(kWidth, kHeight);
        DrawHydrant(canvas, look.left, look.crushed);
        PictureLabel(anim, look.label, anim.AddPicture(canvas), 0, 0, outline);
    }
    anim.Write(content.files.Claim(InFolder("hydrantsmash.m5k")));
}

// ---------------------------------------------------------------------------
// Sounds

void AddSound(Content& content, Sound& sound, const std::string& id, const std::string& path)
{
    // Normalised to 0.8 before the bytes are taken, so every sound here is written at the same
    // level.
    sound.Normalise(0.8);
    content.files.WriteText(path + ".wav", sound.WavBytes());
    // The manifest gets the path without ".wav"; only the written file has the extension.
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, id, path);
}

// A scream: a wavering cry sliding down from the pitch.
void AddScream(Content& content, const std::string& id, const std::string& path, double pitch)
{
    Sound scream(0.8, 1);
    // Four 0.2-second cries start 0.18 seconds apart, so each overlaps the next by 0.02. Each
    // starts 8% lower than the last: for 420 they start at 420, 386.4, 352.8 and 319.2. The last
    // one ends at 0.74 seconds, inside the 0.8-second sound.
    for (int wobble = 0; wobble < 4; ++wobble) {
        const double start = wobble * 0.18;
        const double high = pitch * (1.0 - wobble * 0.08);
        scream.AddTone(start, 0.2, high, high * 0.9, 0.6, Sound::Wave::Saw, { 0.01, 0, 0.03 });
    }
    // The last argument is the pitch as an integer, so it differs between screams.
    scream.AddNoise(0, 0.75, 0.1, 3000, { 0.01, 0.3, 0.05 }, static_cast<uint32_t>(pitch));
    AddSound(content, scream, id, path);
}

void WriteSounds(Content& content)
{
    const double male[] = { 420, 380, 460 };
    const double female[] = { 880, 800, 960 };
    // Six screams, ids ending 1 to 3. Each pitch pair is one octave apart, for example 420 and 880
    // roughly.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        AddScream(content, "SOUND_SCREAM_MALE" + n, "sounds/scream_male" + n, male[i]);
        AddScream(content, "SOUND_SCREAM_FEMALE" + n, "sounds/scream_female" + n, female[i]);
    }
    Sound crush(0.7, 1);
    crush.AddNoise(0, 0.6, 0.9, 1800, { 0.002, 0.12, 0.05 }, 77);
    crush.AddTone(0, 0.3, 140, 60, 0.6, Sound::Wave::Square, { 0.002, 0.08, 0.03 });
    crush.AddNoise(0.08, 0.4, 0.5, 6000, { 0.002, 0.06, 0.05 }, 91);
    AddSound(content, crush, "SOUND_CAR_CRUSH", "sounds/car_crush");

    Sound alarm(1.6, 1);
    // Eight 0.16-second beeps every 0.2 seconds, alternating 1000 and 1400. The last ends at 1.56
    // seconds, inside the 1.6-second sound.
    for (int beep = 0; beep < 8; ++beep)
        alarm.AddTone(beep * 0.2, 0.16, beep % 2 ? 1400 : 1000, beep % 2 ? 1400 : 1000, 0.5,
            Sound::Wave::Square, { 0.005, 0, 0.02 });
    AddSound(content, alarm, "SOUND_CAR_ALARM", "sounds/car_alarm");
}

// ---------------------------------------------------------------------------
// The city sublevel's npc entries

void AddNpcEntries(Content& content)
{
    // Without a Downtown sublevel in level_city, no entries are added, though all the anims and
    // sounds above are still written.
    XmlElement* downtown = content.levels.FindSublevel("level_city", "Downtown");
    if (!downtown)
        return;
    // Runner and car anims are named as "../common/" plus the file name, resolved from the
    // sublevel's own folder.
    const std::string from = kFromLevel;
    // Small crowds on the pavement, parked cars and trucks at the kerb, a
    // hydrant now and then.
    downtown->Add(XmlElement("npc"))
        .Set("name", "Person")
        .Set("images", from + "runner01," + from + "runner02," + from + "runner03")
        .Set("weight", 4)
        .Set("mincluster", 1)
        .Set("maxcluster", 4)
        .Set("clusterspread", 90)
        .Set("miny", 560)
        .Set("maxy", 600)
        .Set("minspacing", 150)
        .Set("maxspacing", 350);
    downtown->Add(XmlElement("npc"))
        .Set("name", "Car")
        .Set("images", from + "city_car1," + from + "city_car2")
        .Set("weight", 3)
        .Set("miny", 618)
        .Set("maxy", 628)
        .Set("minspacing", 300)
        .Set("maxspacing", 600);
    downtown->Add(XmlElement("npc"))
        .Set("name", "Hydrant")
        .Set("weight", 2)
        .Set("miny", 575)
        .Set("maxy", 580)
        .Set("minspacing", 350)
        .Set("maxspacing", 700);
    downtown->Add(XmlElement("npc"))
        .Set("name", "Truck")
        .Set("weight", 1)
        .Set("miny", 612)
        .Set("maxy", 616)
        .Set("minspacing", 900)
        .Set("maxspacing", 1400);
}

} // namespace

// Files and sounds are produced before the npc entries that refer to them. The two cars differ in
// paint, and only the red one has a second wreck.
void AddStreet(Content& content)
{
    WriteRunners(content);
    WriteCar(content, { "city_car1", 0xD8402E, 0x9A2A1E, true });
    WriteCar(content, { "city_car2", 0x3A8ED8, 0x22609A, false });
    WriteTruck(content);
    WriteGlass(content);
    WriteHydrant(content);
    WriteSounds(content);
    AddNpcEntries(content);
}

} // namespace SampleContent
