#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

// The mime boss of the city: the mime on its cart (its face, baguette,
// gestures, attacks and death), its two treads, its backpack launcher, the
// zap missile, the target marker, the face's shatter sound, its
// parameters and names, and a short street that ends with it.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;
constexpr const char* kFolder = "images/bosses/mimeboss/";
// The body's stage: its centre, the anim's origin, is the boss's position
// on the ground line, so the mime stands in the stage's upper half.
constexpr int kStageWidth = 400;
constexpr int kStageHeight = 640;
constexpr float kCentreX = kStageWidth / 2.0f;
constexpr float kCentreY = kStageHeight / 2.0f;
constexpr int kBodyHeight = 270;
// The face's centre and the head's size.
constexpr float kFaceX = 200;
constexpr float kFaceY = 80;
constexpr float kFaceRadius = 40;
// The baguette's grip (the mime's left hand) and length.
constexpr float kGripX = 128;
constexpr float kGripY = 170;
constexpr float kBaguetteLength = 190;
constexpr int kTreadWidth = 240;
constexpr int kTreadHeight = 80;

const Outline kRim { Hex(0x101014), 4 };
const Outline kThin { Hex(0x101014), 2 };

// ---------------------------------------------------------------------------
// Pictures of the body

// The mime's torso on its cart: a striped shirt, red scarf, white gloves,
// the white face with its black beret; scorched and cracked at the damage
// stages. The face is drawn too: the face part only collides.
void DrawMime(Canvas& canvas, int stage)
{
    // The cart the treads carry.
    canvas.Box(80, 226, 250, 40, 10, { Hex(0x8A9098), Hex(0x4A5058) }, kRim);
    // The striped shirt.
    canvas.Box(140, 120, 120, 112, 24, Solid(Hex(0xF4F4F0)), kRim);
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    for (int i = 0; i < 5; ++i)
        cairo_rectangle(cr, 144, 132 + i * 20, 112, 9);
    cairo_fill(cr);
    // The scarf and the arms.
    canvas.Box(168, 116, 64, 16, 8, Solid(Hex(0xE02830)), kThin);
    canvas.Box(112, 140, 34, 20, 10, Solid(Hex(0x181820)), kThin);
    canvas.Box(254, 140, 34, 20, 10, Solid(Hex(0x181820)), kThin);
    canvas.Disc(kGripX, kGripY - 14, 13, Solid(Hex(0xFFFFFF)), kThin);
    canvas.Disc(284, 168, 13, Solid(Hex(0xFFFFFF)), kThin);
    // The head: white face, painted eyes and lips, the beret.
    canvas.Disc(kFaceX, kFaceY, kFaceRadius, { Hex(0xFFFFFF), Hex(0xE8E8F0) }, kRim);
    for (const double x : { kFaceX - 15.0, kFaceX + 15.0 }) {
        canvas.Box(x - 6, kFaceY - 14, 12, 4, 2, Solid(Hex(0x101014)));
        canvas.Box(x - 2, kFaceY - 22, 4, 18, 2, Solid(Hex(0x101014)));
    }
    canvas.Box(kFaceX - 12, kFaceY + 16, 24, 8, 4, Solid(Hex(0xD01828)));
    canvas.Box(kFaceX - 44, kFaceY - 52, 88, 22, 11, Solid(Hex(0x141418)), kThin);
    canvas.Disc(kFaceX, kFaceY - 56, 6, Solid(Hex(0x141418)));
    if (stage >= 1) {
        Crack(cr, kFaceX - 10, kFaceY, 40);
        Scorch(cr, 180, 190, 22);
    }
    if (stage >= 2) {
        Crack(cr, kFaceX + 12, kFaceY - 10, 50);
        Scorch(cr, 240, 150, 26);
        Scorch(cr, 120, 240, 24);
    }
}

// The baguette turned by the angle (0 points up, growing toward the
// player on the left), its grip at the canvas's centre.
uint16_t BaguettePicture(AnimBuilder& anim, double angle)
{
    const int size = static_cast<int>(2 * kBaguetteLength + 20);
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Context();
    cairo_translate(cr, size / 2.0, size / 2.0);
    cairo_rotate(cr, -angle);
    cairo_rectangle(cr, -13, -kBaguetteLength, 26, kBaguetteLength + 20);
    cairo_set_source_rgb(cr, 0.86, 0.6, 0.26);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.35, 0.2, 0.08);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, -9, -kBaguetteLength + i * 36);
        cairo_line_to(cr, 9, -kBaguetteLength + i * 36 - 12);
    }
    cairo_stroke(cr);
    return anim.AddPicture(canvas);
}

// The baguette's outline for the angle, in the stage.
std::vector<Vec2> BaguetteOutline(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Local points (x across, y along toward the tip, up negative).
    const double corners[4][2] = { { -13, 0 }, { 13, 0 }, { 13, -kBaguetteLength }, { -13, -kBaguetteLength } };
    std::vector<Vec2> points;
    for (const auto& corner : corners) {
        // Turned counter-clockwise on the screen by the angle.
        const double x = corner[0] * c + corner[1] * s;
        const double y = -corner[0] * s + corner[1] * c;
        points.push_back({ static_cast<float>(kGripX + x), static_cast<float>(kGripY + y) });
    }
    return points;
}

// A piece of the broken face (one of five slices of the white disc).
uint16_t FacePiecePicture(AnimBuilder& anim, int piece)
{
    Canvas canvas(60, 60);
    cairo_t* cr = canvas.Context();
    const double from = piece * 2 * M_PI / 5;
    cairo_move_to(cr, 30, 30);
    cairo_arc(cr, 30, 30, 28, from, from + 2 * M_PI / 5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.98, 0.98, 1.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.06, 0.06, 0.08);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return anim.AddPicture(canvas);
}

// The face pushed out on its spring ("shootclose").
uint16_t FaceOutPicture(AnimBuilder& anim)
{
    Canvas canvas(120, 100);
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.55);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 120, 50);
    for (int i = 0; i < 6; ++i)
        cairo_line_to(cr, 110 - i * 12, i % 2 == 0 ? 38 : 62);
    cairo_stroke(cr);
    canvas.Disc(40, 50, 38, { Hex(0xFFFFFF), Hex(0xE8E8F0) }, kRim);
    canvas.Box(26, 66, 28, 10, 5, Solid(Hex(0xD01828)));
    canvas.Disc(28, 40, 6, Solid(Hex(0x101014)));
    canvas.Disc(52, 40, 6, Solid(Hex(0x101014)));
    return anim.AddPicture(canvas);
}

// ---------------------------------------------------------------------------
// The body anim

struct BodyArt {
    DamageStages stages;
    uint16_t speck = 0;
    uint16_t faceOut = 0;
    uint16_t hand = 0;
    std::vector<uint16_t> baguettes;
    std::vector<double> baguetteAngles;
};

// One pose of the fight: the body moved by (dx, dy), the baguette at the
// angle's picture, the face out when asked, hands raised for "wall".
struct Pose {
    float dx = 0;
    float dy = 0;
    int baguette = 0;
    bool faceOut = false;
    bool handsUp = false;
};

void BodyFrame(AnimBuilder& anim, const BodyArt& art, const Pose& pose)
{
    anim.NewFrame();
    // Behind the body: the inner tread and the launcher.
    anim.PlaceNamed("innertrack_placement", art.speck, kCentreX + 30, kCentreY - 34);
    anim.PlaceNamed("backpack", art.speck, 300 + pose.dx, 140 + pose.dy);
    anim.GroupStart("body", pose.dx, pose.dy);
    PlaceDamageStages(anim, art.stages);
    anim.GroupEnd();
    anim.PlaceNamed("outertrack_placement", art.speck, kCentreX - 20, kCentreY - 30);
    const float half = kBaguetteLength + 10;
    anim.Place(art.baguettes[static_cast<size_t>(pose.baguette)], kGripX - half + pose.dx, kGripY - half + pose.dy);
    anim.Shape("baguette_collision", BaguetteOutline(art.baguetteAngles[static_cast<size_t>(pose.baguette)]));
    float faceX = kFaceX + pose.dx;
    const float faceY = kFaceY + pose.dy;
    if (pose.faceOut) {
        anim.Place(art.faceOut, kFaceX - 150 + pose.dx, faceY - 50);
        faceX = kFaceX - 110 + pose.dx;
    }
    if (pose.handsUp) {
        anim.Place(art.hand, 110 + pose.dx, 60 + pose.dy);
        anim.Place(art.hand, 110 + pose.dx, 110 + pose.dy);
    }
    anim.Marker("faceplacement", faceX, faceY);
    anim.Marker("target_placement", kFaceX + pose.dx, kFaceY + pose.dy);
    anim.Shape("face", { { faceX - kFaceRadius, faceY - kFaceRadius }, { faceX + kFaceRadius, faceY - kFaceRadius },
                           { faceX + kFaceRadius, faceY + kFaceRadius }, { faceX - kFaceRadius, faceY + kFaceRadius } });
}

// A label of the frames made by pose(t) for t from 0 to 1; the event on
// its frame.
template <typename PoseOf>
void PoseLabel(AnimBuilder& anim, const BodyArt& art, const std::string& label, int frames, PoseOf pose,
    const char* event = nullptr, int eventFrame = -1)
{
    const int first = anim.FrameCount();
    for (int i = 0; i < frames; ++i) {
        BodyFrame(anim, art, pose(frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.0));
        if (event && i == eventFrame)
            anim.Event(event);
        if (i == frames - 1)
            anim.End();
    }
    anim.Label(label, first, frames);
}

// "IDLE" (the hidden start: nothing but the placements' absence), "peak up"
// and "peak down" (the head alone rising over the ground and sinking).
void AddPeekLabels(AnimBuilder& anim, const BodyArt& art)
{
    int first = anim.FrameCount();
    anim.NewFrame();
    anim.End();
    anim.Label("IDLE", first, 1);
    const auto peek = [&](const std::string& label, bool up) {
        constexpr int kFrames = 12;
        first = anim.FrameCount();
        for (int i = 0; i < kFrames; ++i) {
            const double t = static_cast<double>(i) / (kFrames - 1);
            const double rise = 150 * (up ? t : 1 - t);
            anim.NewFrame();
            anim.GroupStart("body", 0, static_cast<float>(-rise));
            PlaceDamageStages(anim, art.stages);
            anim.GroupEnd();
            if (i == kFrames - 1)
                anim.End();
        }
        anim.Label(label, first, kFrames);
    };
    peek("peak up", true);
    peek("peak down", false);
}

// The face's five pieces: each label shows its piece about the stage's
// centre, and "faceplacement" lies so that, put on the face, the piece
// starts where it sat on the face.
void AddFacePieces(AnimBuilder& anim)
{
    for (int i = 0; i < 5; ++i) {
        const uint16_t piece = FacePiecePicture(anim, i);
        const double middle = (i + 0.5) * 2 * M_PI / 5;
        const auto offsetX = static_cast<float>(18 * std::cos(middle));
        const auto offsetY = static_cast<float>(18 * std::sin(middle));
        const int first = anim.FrameCount();
        anim.NewFrame();
        anim.Place(piece, kCentreX - 30, kCentreY - 30);
        anim.Marker("faceplacement", kCentreX - offsetX, kCentreY - offsetY);
        anim.End();
        anim.Label("faceparticle" + std::to_string(i), first, 1);
    }
}

// "explode" shows the six armour chunks where they sat, and a label of
// each chunk's name that chunk alone about the stage's centre.
void AddChunks(AnimBuilder& anim)
{
    constexpr int kChunks = 6;
    uint16_t pieces[kChunks];
    for (int i = 0; i < kChunks; ++i) {
        Canvas canvas(80, 60);
        canvas.Box(4, 4, 72 - (i % 2) * 16, 50, 12, { Hex(0xF4F4F0), Hex(0xB0B0B8) }, kRim);
        cairo_t* cr = canvas.Context();
        cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
        cairo_rectangle(cr, 8, 16 + (i % 3) * 6, 56, 8);
        cairo_fill(cr);
        pieces[i] = anim.AddPicture(canvas);
    }
    int first = anim.FrameCount();
    anim.NewFrame();
    for (int i = 0; i < kChunks; ++i)
        anim.PlaceNamed("chunk" + std::to_string(i), pieces[i], 110.0f + (i % 3) * 70.0f, 100.0f + (i / 3) * 80.0f);
    anim.End();
    anim.Label("explode", first, 1);
    for (int i = 0; i < kChunks; ++i) {
        first = anim.FrameCount();
        anim.NewFrame();
        anim.Place(pieces[i], kCentreX - 40, kCentreY - 30);
        anim.End();
        anim.Label("chunk" + std::to_string(i), first, 1);
    }
}

void WriteBody(Content& content)
{
    AnimBuilder anim(kStageWidth, kStageHeight, kFrameRate);
    BodyArt art;
    art.stages = AddDamageStages(anim, kStageWidth, kBodyHeight, DrawMime);
    art.speck = anim.AddPicture(Canvas(2, 2));
    art.faceOut = FaceOutPicture(anim);
    Canvas hand(40, 40);
    hand.Disc(20, 20, 16, Solid(Hex(0xFFFFFF)), kThin);
    art.hand = anim.AddPicture(hand);
    // Upright, then the swing down toward the player.
    art.baguetteAngles = { 0.15, 0.6, 1.1, 1.6, 2.0 };
    for (const double angle : art.baguetteAngles)
        art.baguettes.push_back(BaguettePicture(anim, angle));

    AddPeekLabels(anim, art);
    PoseLabel(anim, art, "idle", 12, [](double t) { return Pose { 0, static_cast<float>(3 * std::sin(2 * M_PI * t)) }; });
    PoseLabel(anim, art, "tug", 24, [](double t) {
        return Pose { static_cast<float>(-14 * std::sin(4 * M_PI * t)), 0, 0 };
    });
    PoseLabel(anim, art, "bow", 24, [](double t) { return Pose { -8, static_cast<float>(30 * std::sin(M_PI * t)) }; });
    PoseLabel(anim, art, "wall", 24, [](double t) {
        Pose pose;
        pose.dx = static_cast<float>(-4 * std::sin(6 * M_PI * t));
        pose.handsUp = true;
        return pose;
    });
    PoseLabel(anim, art, "shootclose", 10, [](double t) {
        Pose pose;
        pose.faceOut = t > 0.3;
        return pose;
    }, "smash", 3);
    PoseLabel(anim, art, "faceretract", 8, [](double t) {
        Pose pose;
        pose.faceOut = t < 0.7;
        return pose;
    });
    PoseLabel(anim, art, "baguette", 20, [](double t) {
        Pose pose;
        pose.baguette = std::min(4, static_cast<int>(t * 6));
        return pose;
    }, "baguette_smash", 14);
    PoseLabel(anim, art, "death", 30, [](double t) {
        Pose pose;
        pose.dx = static_cast<float>(6 * std::sin(24 * M_PI * t));
        pose.dy = static_cast<float>(20 * t);
        return pose;
    }, "preexplode", 24);
    AddChunks(anim);
    AddFacePieces(anim);
    anim.Write(content.files.Claim(std::string(kFolder) + "mimeboss.m5k"));
}

// ---------------------------------------------------------------------------
// Treads, launcher, zap missile and target marker

// A caterpillar tread: the belt round its wheels, the wheels' spokes turned
// by the step, darker behind (the inner one).
void WriteTread(Content& content, const std::string& file, bool inner)
{
    AnimBuilder anim(kTreadWidth, kTreadHeight, kFrameRate);
    const double shade = inner ? 0.6 : 1.0;
    const auto belt = [&](int step) {
        return AddDamageStages(anim, kTreadWidth, kTreadHeight, [&](Canvas& canvas, int stage) {
            canvas.Box(6, 8, kTreadWidth - 12, kTreadHeight - 16, 32,
                Solid(Rgba { 0.18 * shade, 0.18 * shade, 0.2 * shade, 1.0 }), kRim);
            cairo_t* cr = canvas.Context();
            for (int w = 0; w < 4; ++w) {
                const double x = 40 + w * 53.0;
                canvas.Disc(x, kTreadHeight / 2.0, 20, Solid(Rgba { 0.55 * shade, 0.56 * shade, 0.6 * shade, 1.0 }), kThin);
                cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
                cairo_set_line_width(cr, 3);
                const double spin = step * M_PI / 8;
                cairo_move_to(cr, x + 16 * std::cos(spin), kTreadHeight / 2.0 + 16 * std::sin(spin));
                cairo_line_to(cr, x - 16 * std::cos(spin), kTreadHeight / 2.0 - 16 * std::sin(spin));
                cairo_stroke(cr);
            }
            if (stage >= 1)
                Scorch(cr, 80, 40, 18);
            if (stage >= 2)
                Crack(cr, 160, 40, 40);
        });
    };
    std::vector<DamageStages> steps;
    for (int i = 0; i < 4; ++i)
        steps.push_back(belt(i));
    const auto sequence = [&](const std::string& label, const std::vector<int>& order) {
        const int first = anim.FrameCount();
        for (size_t i = 0; i < order.size(); ++i) {
            anim.NewFrame();
            PlaceDamageStages(anim, steps[static_cast<size_t>(order[i])]);
            anim.Shape("collision", { { 10, 10 }, { kTreadWidth - 10.0f, 10 }, { kTreadWidth - 10.0f, kTreadHeight - 10.0f },
                                        { 10, kTreadHeight - 10.0f } });
            if (i == order.size() - 1)
                anim.End();
        }
        anim.Label(label, first, static_cast<int>(order.size()));
    };
    sequence("IDLE", { 0 });
    sequence("DRIVE", { 0, 1, 2, 3 });
    sequence("reverse drive", { 3, 2, 1, 0 });
    anim.Write(content.files.Claim(std::string(kFolder) + file));
}

// The backpack: a box of two tubes whose lids open ("arm"), the zap
// missiles leaving at "launch", then reloading.
void WriteBackpack(Content& content)
{
    WriteMissilePod(content, std::string(kFolder) + "mimeboss_backpack.m5k", 110, 100, { 35, 10 }, { 75, 10 },
        [](Canvas& canvas, double open, bool loaded) {
            canvas.Box(10, 34, 90, 60, 10, { Hex(0x3C6AB0), Hex(0x1C3468) }, kRim);
            for (const double x : { 35.0, 75.0 }) {
                canvas.Box(x - 13, 12, 26, 30, 4, Solid(Hex(0x182030)), kRim);
                if (loaded)
                    canvas.Disc(x, 26, 8, Solid(Hex(0xFFE040)));
                canvas.Box(x - 13, 12 - 14 * open, 26, 6, 2, Solid(Hex(0xA0A8B0)), kThin);
            }
        });
}

// The zap missile, always upright and crackling: pale arcs flicker about
// it in flight ("idle") and once it sits on the street ("landing"), whose
// end loops the whole anim from its first frame.
void WriteZapMissile(Content& content)
{
    constexpr int kWidth = 100;
    constexpr int kHeight = 140;
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    const auto missile = [&](int turn) {
        Canvas canvas(kWidth, kHeight);
        canvas.Box(38, 30, 24, 80, 10, { Hex(0xFFE040), Hex(0xC08000) }, kRim);
        canvas.Disc(50, 34, 12, Solid(Hex(0x40C8FF)), kThin);
        cairo_t* cr = canvas.Context();
        cairo_set_source_rgba(cr, 0.6, 0.95, 1.0, 1.0);
        cairo_set_line_width(cr, 5);
        for (int i = 0; i < 5; ++i) {
            const double a = (i + 0.37 * turn) * 2 * M_PI / 5;
            cairo_move_to(cr, 50 + 14 * std::cos(a), 70 + 30 * std::sin(a));
            cairo_line_to(cr, 50 + 30 * std::cos(a + 0.3), 70 + 44 * std::sin(a - 0.2));
            cairo_line_to(cr, 50 + 46 * std::cos(a), 70 + 64 * std::sin(a));
        }
        cairo_stroke(cr);
        return anim.AddPicture(canvas);
    };
    const auto sequence = [&](const std::string& label, int frames) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            const uint16_t picture = missile(first + i);
            anim.NewFrame();
            anim.Place(picture, 0, 0);
            anim.Shape("collision", { { 34, 26 }, { 66, 26 }, { 66, 112 }, { 34, 112 } });
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("idle", 2);
    sequence("landing", 6);
    anim.Write(content.files.Claim(std::string(kFolder) + "zappersection_missile.m5k"));
}

// The target marker: a red crosshair ring that grows in and fades.
void WriteTarget(Content& content)
{
    constexpr int kFrames = 12;
    AnimBuilder anim(160, 160, kFrameRate);
    Canvas canvas(160, 160);
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgba(cr, 1.0, 0.15, 0.1, 0.95);
    cairo_set_line_width(cr, 8);
    cairo_arc(cr, 80, 80, 60, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (const auto& [x0, y0, x1, y1] : { std::array { 80, 4, 80, 50 }, std::array { 80, 110, 80, 156 },
             std::array { 4, 80, 50, 80 }, std::array { 110, 80, 156, 80 } }) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    }
    cairo_stroke(cr);
    const uint16_t ring = anim.AddPicture(canvas);
    for (int i = 0; i < kFrames; ++i) {
        const float scale = 0.7f + 0.3f * static_cast<float>(i) / kFrames;
        anim.NewFrame();
        anim.Place(ring, 80 - 80 * scale, 80 - 80 * scale, scale, i < kFrames - 3 ? 1.0f : 0.3f);
        if (i == kFrames - 1)
            anim.End();
    }
    anim.Label("blink", 0, kFrames);
    anim.Write(content.files.Claim("images/bosses/boss_target.m5k"));
}

// A glassy shatter: a burst of bright noise over falling tinkles.
void WriteShatter(Content& content)
{
    Sound shatter(0.7, 1);
    shatter.AddNoise(0, 0.25, 0.7, 6000, { 0.001, 0.05, 0.05 }, 0x5a7);
    for (int i = 0; i < 6; ++i)
        shatter.AddTone(0.04 * i, 0.3, 2400 - 180 * i, 2000 - 150 * i, 0.25, Sound::Wave::Sine, { 0.001, 0.05, 0.05 });
    shatter.Normalise(0.8);
    content.files.WriteText("sounds/shatter.wav", shatter.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_SHATTER", "sounds/shatter");
}

// A fair fight: about fifty strikes on the face; zap missiles and the
// baguette cost a heart.
void AddTables(Content& content)
{
    content.parms.AddGroup("mimeboss",
        { { "Hit points", "1200" }, { "Melee Damage", "20" }, { "Shot damage", "20" }, { "Speed", "0.0" },
            { "Speed variation", "0.0" }, { "Explosion level", "2" }, { "Explosion scale", "1.5" },
            { "Difficulty", "65" } });
    content.parms.AddGroup("zapmissile",
        { { "Hit points", "200" }, { "Melee Damage", "20" } });
    content.strings.Add("mimebossname", "THE MIME");
    content.strings.Add("mimeboss_compendium_name", "Mime on Treads");
    content.strings.Add("mimeboss_compendium_desc", "Hit its face. Mind the baguette and the zap missiles.");
    AddToughnessText(content, "mimeboss");
    content.strings.Add("progress_mime_street", "MIME STREET");
}

} // namespace

void AddMimeBoss(Content& content)
{
    WriteBody(content);
    WriteTread(content, "mimeboss_innertread.m5k", true);
    WriteTread(content, "mimeboss_outertread.m5k", false);
    WriteBackpack(content);
    WriteZapMissile(content);
    WriteTarget(content);
    WriteShatter(content);
    AddTables(content);
    AddCityBossStreet(content, "Mime Street", "progress_mime_street", "MimeBoss");
}

} // namespace SampleContent
