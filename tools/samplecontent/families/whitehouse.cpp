#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The walking building: a white mansion on two mechanical legs with a
// domed head, a gun arm, a bell arm, an eagle and a missile launcher; the
// ground it rises from, its stomp dust and debris, its red and blue
// missiles and the blue bullseye, its names and a street that ends with it.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;
constexpr const char* kFolder = "images/bosses/whitehouse/";
// The body's stage: its centre, which the game puts on the street's ground
// line at the right edge of the fight's view, is where the right foot
// stands; the mansion stands above and left of it (centred on kCentreX).
constexpr int kStageWidth = 1040;
constexpr int kStageHeight = 700;
constexpr float kCentreX = 260;
constexpr float kGroundY = kStageHeight / 2.0f;
constexpr float kFacadeLeft = 60;
constexpr float kFacadeTop = 110;
constexpr float kFacadeWidth = 400;
constexpr float kFacadeHeight = 180;
constexpr float kHipY = kFacadeTop + kFacadeHeight;
// How far a walk cycle pushes the foot marker back (left): the body moves
// right by as much.
constexpr float kStride = 60;
constexpr int kChunks = 6;

const Outline kRim { Hex(0x202830), 3 };

std::string Path(const std::string& name)
{
    return std::string(kFolder) + name;
}

// The mansion's front: white walls, a pediment, six columns and windows;
// scorched and cracked at the damage stages.
void DrawFacade(Canvas& canvas, double top, int stage)
{
    canvas.Box(kFacadeLeft, top, kFacadeWidth, kFacadeHeight, 6, { Hex(0xFAF8F0), Hex(0xD8D4C8) }, kRim);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, kFacadeLeft + 80, top);
    cairo_line_to(cr, kCentreX, top - 40);
    cairo_line_to(cr, kFacadeLeft + kFacadeWidth - 80, top);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.94, 0.9);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.13, 0.16, 0.19);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i)
        canvas.Box(kFacadeLeft + 90 + i * 42, top + 10, 16, kFacadeHeight - 20, 3, Solid(Hex(0xE8E4DA)), kRim);
    for (int i = 0; i < 2; ++i) {
        const double x = i == 0 ? kFacadeLeft + 20 : kFacadeLeft + kFacadeWidth - 60;
        canvas.Box(x, top + 30, 40, 50, 2, Solid(Hex(0x5878A0)), kRim);
        canvas.Box(x, top + 100, 40, 50, 2, Solid(Hex(0x5878A0)), kRim);
    }
    if (stage >= 1) {
        Scorch(cr, kFacadeLeft + 120, top + 60, 30);
        Crack(cr, kFacadeLeft + 300, top + 40, 60);
    }
    if (stage >= 2) {
        Scorch(cr, kFacadeLeft + 280, top + 120, 36);
        Scorch(cr, kFacadeLeft + 60, top + 140, 24);
        Crack(cr, kFacadeLeft + 180, top + 150, 70);
    }
}

// A jointed steel leg from the hip down to a foot on the ground line, the
// foot swung sideways by the amount and lifted.
uint16_t LegPicture(AnimBuilder& anim, float hipX, double swing, double lift)
{
    Canvas canvas(kStageWidth / 2, kStageHeight);
    cairo_t* cr = canvas.Context();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double footX = hipX + swing;
    const double footY = kGroundY - 8 - lift;
    for (const auto& [width, colour] : { std::pair { 34.0, 0x202830 }, std::pair { 24.0, 0x8890A0 } }) {
        cairo_set_line_width(cr, width);
        const Rgba c = Hex(colour);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_move_to(cr, hipX, kHipY - 10);
        cairo_line_to(cr, hipX + swing / 2 + 14, (kHipY + footY) / 2);
        cairo_line_to(cr, footX, footY);
        cairo_stroke(cr);
    }
    canvas.Box(footX - 30, footY - 6, 60, 14, 5, Solid(Hex(0x404858)), kRim);
    return anim.AddPicture(canvas);
}

// The body's pieces thrown at its end: "explode" shows them where they sat
// ("chunk0placement" ...), a label of each "chunk<i>" shows one alone
// about the stage's centre.
void AddChunks(AnimBuilder& anim, Vec2 centre, int count, float width, float height, uint32_t colour, float spreadX,
    float spreadY, float top)
{
    std::vector<uint16_t> pieces;
    for (int i = 0; i < count; ++i) {
        Canvas canvas(static_cast<int>(width), static_cast<int>(height));
        canvas.Box(4, 4 + (i % 3) * 3, width - 8 - (i % 2) * 10, height - 12, 6, { Hex(colour), Hex(0xB0ACA0) }, kRim);
        pieces.push_back(anim.AddPicture(canvas));
    }
    const float centreX = centre.x;
    const float centreY = centre.y;
    const int explodeFrame = anim.FrameCount();
    anim.NewFrame();
    for (int i = 0; i < count; ++i) {
        const float x = centreX - spreadX / 2 + spreadX * static_cast<float>(i % 3) / 2.0f;
        const float y = top + spreadY * static_cast<float>(i / 3);
        anim.Place(pieces[static_cast<size_t>(i)], x - width / 2, y - height / 2);
        anim.Marker("chunk" + std::to_string(i) + "placement", x, y);
    }
    anim.Event("explode");
    anim.End();
    anim.Label("explode", explodeFrame, 1);
    for (int i = 0; i < count; ++i) {
        const int first = anim.FrameCount();
        anim.NewFrame();
        anim.Place(pieces[static_cast<size_t>(i)], centreX - width / 2, centreY - height / 2);
        anim.End();
        anim.Label("chunk" + std::to_string(i), first, 1);
    }
}

void WriteBody(Content& content)
{
    AnimBuilder anim(kStageWidth, kStageHeight, kFrameRate);
    const DamageStages stages = AddDamageStages(
        anim, kStageWidth, kStageHeight, [](Canvas& canvas, int stage) { DrawFacade(canvas, kFacadeTop, stage); });
    Canvas window(36, 36);
    window.Disc(18, 18, 16, Solid(Hex(0x304060)), kRim);
    window.Box(16, 3, 4, 30, 1, Solid(Hex(0xE0E8F0)));
    window.Box(3, 16, 30, 4, 1, Solid(Hex(0xE0E8F0)));
    const uint16_t pupil = anim.AddPicture(window);
    Canvas shade(320, 30);
    cairo_t* cr = shade.Context();
    EllipsePath(cr, 160, 15, 150, 0.09);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    const uint16_t shadow = anim.AddPicture(shade);
    const float innerHip = kCentreX - 100;
    const float outerHip = kCentreX + 100;
    const auto frame = [&](uint16_t inner, uint16_t outer, float track, bool end) {
        anim.NewFrame();
        anim.PlaceNamed("shadow", shadow, kCentreX - 160, kGroundY - 15);
        anim.Place(inner, 0, 0);
        anim.Place(outer, 0, 0);
        PlaceDamageStages(anim, stages);
        anim.Marker("innerarm_placement", kFacadeLeft + 10, kFacadeTop + 70);
        anim.Marker("outerarm_placement", kFacadeLeft + kFacadeWidth - 10, kFacadeTop + 70);
        anim.Marker("eagle_placement", kFacadeLeft + kFacadeWidth - 70, kFacadeTop - 10);
        anim.Marker("head_placement", kCentreX, kFacadeTop - 40);
        anim.Marker("launcher_placement", kFacadeLeft + 70, kFacadeTop - 6);
        anim.Marker("groundtrack", kCentreX + track, kGroundY);
        anim.Marker("stomppoint", kCentreX, kGroundY);
        anim.Shape("collision", { { kFacadeLeft, kFacadeTop }, { kFacadeLeft + kFacadeWidth, kFacadeTop },
                                    { kFacadeLeft + kFacadeWidth, kHipY }, { kFacadeLeft, kHipY } });
        for (const auto& [name, hipX] : { std::pair { "collision_inner", innerHip }, std::pair { "collision_outer", outerHip } })
            anim.Shape(name, { { hipX - 24, kHipY }, { hipX + 24, kHipY }, { hipX + 30, kGroundY },
                                 { hipX - 30, kGroundY } });
        // Last: the body draws it turned in place of the record.
        anim.PlaceNamed("pupil", pupil, kCentreX - 18, kFacadeTop + 10);
        if (end)
            anim.End();
    };
    const uint16_t innerStill = LegPicture(anim, innerHip, 0, 0);
    const uint16_t outerStill = LegPicture(anim, outerHip, 0, 0);
    int first = anim.FrameCount();
    frame(innerStill, outerStill, 0, true);
    anim.Label("idle", first, 1);
    // A walk: each foot lifts and lands in turn ("stomp"), the marker
    // pushed back one stride over the cycle.
    constexpr int kWalkFrames = 16;
    first = anim.FrameCount();
    for (int i = 0; i < kWalkFrames; ++i) {
        const double t = static_cast<double>(i) / kWalkFrames;
        const double lift = 30 * std::sin(2 * M_PI * t);
        const double swing = 20 * std::sin(2 * M_PI * t);
        frame(LegPicture(anim, innerHip, swing, lift), LegPicture(anim, outerHip, -swing, lift > 0 ? 0 : -lift),
            -kStride * static_cast<float>(t), i == kWalkFrames - 1);
        if (i == kWalkFrames / 2 || i == kWalkFrames - 1)
            anim.Event("stomp");
    }
    anim.Label("walk", first, kWalkFrames);
    // Longer than its explosions: its end lets the level finish.
    constexpr int kDeathFrames = 135;
    first = anim.FrameCount();
    for (int i = 0; i < kDeathFrames; ++i)
        frame(innerStill, outerStill, 0, i == kDeathFrames - 1);
    anim.Label("death", first, kDeathFrames);
    AddChunks(anim, { kCentreX, kGroundY }, kChunks, 130, 80, 0xF4F2EA, 300, 90, kFacadeTop + 30);
    anim.Write(content.files.Claim(Path("mechforce1_body.m5k")));
}

// The rise: the mansion climbs out of the street (cut at the ground line),
// then the dust settles ("dirt").
void WriteRising(Content& content)
{
    AnimBuilder anim(kStageWidth, kStageHeight, kFrameRate);
    constexpr int kRiseFrames = 30;
    const float depth = kGroundY - kFacadeTop + 40;
    for (int i = 0; i < kRiseFrames; ++i) {
        Canvas canvas(kStageWidth / 2, static_cast<int>(kGroundY));
        DrawFacade(canvas, kFacadeTop + depth * (1.0 - static_cast<double>(i + 1) / kRiseFrames), 0);
        for (int puff = 0; puff < 5; ++puff)
            canvas.Disc(kFacadeLeft + puff * 100, kGroundY - 10, 24 + (i + puff) % 4 * 4, Solid(Hex(0x8A7A60, 0.8)));
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        if (i == kRiseFrames - 1)
            anim.End();
    }
    constexpr int kDirtFrames = 15;
    const int first = anim.FrameCount();
    for (int i = 0; i < kDirtFrames; ++i) {
        Canvas canvas(kStageWidth / 2, 80);
        const double fade = 1.0 - static_cast<double>(i) / kDirtFrames;
        for (int puff = 0; puff < 6; ++puff)
            canvas.Disc(40 + puff * 88, 50 - i, 20 + i, Solid(Hex(0x8A7A60, 0.7 * fade)));
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, kGroundY - 60);
        if (i == kDirtFrames - 1)
            anim.End();
    }
    anim.Label("dirt", first, kDirtFrames);
    anim.Write(content.files.Claim(Path("mechforce1_rising.m5k")));
}

// A gilded eagle on the roof that screeches.
void WriteEagle(Content& content)
{
    AnimBuilder anim(120, 100, kFrameRate);
    const DamageStages stages = AddDamageStages(anim, 120, 100, [](Canvas& canvas, int stage) {
        canvas.Disc(60, 55, 24, { Hex(0xF0C040), Hex(0xA07010) }, kRim);
        canvas.Box(14, 40, 92, 18, 8, { Hex(0xE0B030), Hex(0x906010) }, kRim);
        canvas.Disc(60, 28, 12, Solid(Hex(0xFFFFFF)), kRim);
        if (stage >= 1)
            Scorch(canvas.Context(), 50, 60, 12);
        if (stage >= 2)
            Crack(canvas.Context(), 70, 50, 30);
    });
    const auto sequence = [&](const std::string& label, int frames) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            anim.NewFrame();
            PlaceDamageStages(anim, stages);
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("idle", 1);
    sequence("screech", 10);
    sequence("death", 10);
    AddChunks(anim, { 60, 50 }, 3, 40, 30, 0xF0C040, 60, 30, 40);
    anim.Write(content.files.Claim(Path("mechforce1_eagle.m5k")));
}

// The missile launcher on the roof: a box of tubes that fires ("fire") from
// its "tip".
void WriteLauncher(Content& content)
{
    AnimBuilder anim(100, 80, kFrameRate);
    const auto picture = [&](bool flash) {
        Canvas canvas(100, 80);
        canvas.Box(20, 30, 60, 40, 6, { Hex(0x707880), Hex(0x384048) }, kRim);
        for (int i = 0; i < 3; ++i)
            canvas.Box(26 + i * 18, 14, 12, 20, 2, Solid(Hex(0x202428)), kRim);
        if (flash)
            canvas.Disc(50, 12, 12, Solid(Hex(0xFFD060, 0.9)));
        return anim.AddPicture(canvas);
    };
    const uint16_t still = picture(false);
    const uint16_t flash = picture(true);
    const auto sequence = [&](const std::string& label, int frames, int fireFrame) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            anim.NewFrame();
            anim.Place(i == fireFrame ? flash : still, 0, 0);
            anim.Marker("tip", 50, 10);
            if (i == fireFrame)
                anim.Event("fire");
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("idle", 1, -1);
    sequence("fire", 8, 2);
    anim.Write(content.files.Claim(Path("mechforce1_launcher.m5k")));
}

// The dust of a stomp, the street's debris it throws up, the ground under
// the arena, and its grass tile.
void WriteGround(Content& content)
{
    AnimBuilder dust(240, 120, kFrameRate);
    constexpr int kDustFrames = 12;
    for (int i = 0; i < kDustFrames; ++i) {
        Canvas canvas(240, 120);
        const double fade = 1.0 - static_cast<double>(i) / kDustFrames;
        for (int puff = 0; puff < 5; ++puff)
            canvas.Disc(40 + puff * 40, 90 - i * 2, 16 + i * 2, Solid(Hex(0xA09070, 0.8 * fade)));
        const uint16_t picture = dust.AddPicture(canvas);
        dust.NewFrame();
        dust.Place(picture, -120, -100);
        if (i == kDustFrames - 1)
            dust.End();
    }
    dust.Label("idle", 0, kDustFrames);
    dust.Write(content.files.Claim(Path("whitehouse_groundstomp.m5k")));
    for (int i = 1; i <= 5; ++i) {
        Canvas piece(14 + i * 3, 10 + i * 2);
        piece.Box(1, 1, 12 + i * 3, 8 + i * 2, 3, Solid(Hex(i % 2 ? 0x6A6258 : 0x4A4440)));
        piece.SavePng(content.files.Claim(Path("whitehouse_groundparticle" + std::to_string(i) + ".png")));
    }
    Canvas overlay(600, 40);
    overlay.Box(0, 0, 600, 40, 0, Solid(Hex(0x3A6A30, 0.0)));
    overlay.SavePng(content.files.Claim(Path("ground_overlay.png")));
    Canvas grass(256, 256);
    grass.Box(0, 0, 256, 256, 0, { Hex(0x5AA040), Hex(0x3A7028) });
    for (int i = 0; i < 16; ++i)
        grass.Disc(8 + i * 16, 6, 9, Solid(Hex(0x78C050)));
    grass.SavePng(content.files.Claim(Path("grassbeard.png")));
}

// The salvos' missiles: a rocket in the colour pointing along its heading
// (right at heading 0, so up as launched).
void WriteMissile(Content& content, const std::string& file, uint32_t colour)
{
    constexpr int kWidth = 70;
    constexpr int kHeight = 24;
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    Canvas canvas(kWidth, kHeight);
    canvas.Box(8, 5, 52, 14, 6, { Hex(colour), Hex(0x303840) }, kRim);
    canvas.Disc(60, 12, 7, Solid(Hex(0xF4F4F4)), kRim);
    canvas.Disc(6, 12, 6, Solid(Hex(0xFFB040, 0.9)));
    anim.NewFrame();
    anim.Place(anim.AddPicture(canvas), 0, 0);
    anim.End();
    anim.Label("fly", 0, 1);
    anim.Write(content.files.Claim(Path(file)));
}

// The blue missile's bullseye: blue rings growing in ("appear"), then
// pulsing ("pulse").
void WriteBlueBullseye(Content& content)
{
    constexpr int kSize = 120;
    AnimBuilder anim(kSize, kSize / 2, kFrameRate);
    const auto rings = [&](double grow, double alpha) {
        Canvas canvas(kSize, kSize / 2);
        cairo_t* cr = canvas.Context();
        cairo_save(cr);
        cairo_translate(cr, kSize / 2.0, kSize / 4.0);
        cairo_scale(cr, 1.0, 0.4);
        for (int ring = 3; ring >= 1; --ring) {
            cairo_arc(cr, 0, 0, grow * ring * 18, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, ring % 2 ? 0.2 : 0.9, ring % 2 ? 0.45 : 0.95, 1.0, alpha);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        return anim.AddPicture(canvas);
    };
    const auto sequence = [&](const std::string& label, int frames, auto look) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            const auto [grow, alpha] = look(static_cast<double>(i + 1) / frames);
            anim.NewFrame();
            anim.Place(rings(grow, alpha), 0, 0);
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("appear", 8, [](double t) { return std::pair { t, 0.9 }; });
    sequence("pulse", 16, [](double t) { return std::pair { 1.0, 0.6 + 0.3 * std::cos(2 * M_PI * t) }; });
    anim.Write(content.files.Claim(Path("mechforce_bullseye_blue.m5k")));
}

// ---------------------------------------------------------------------------
// The bell arm, its bell and chain. Both anims have their origin ("center")
// at (0, 0), the arm's shoulder and the bell's middle: the game adds their
// "chainorigin" points to the objects' positions as they are.

constexpr int kBellFrameRate = 30;
// The hook at the arm's tip (its "chainorigin"), in front of the mansion's
// right wing; the bell hangs under it.
const Vec2 kHook { -40, 50 };
// The shoulder's place in the arm's pictures.
const Vec2 kShoulder { 100, 20 };
constexpr float kBellWidth = 90;
constexpr float kBellHeight = 100;
// The bell's loop on top (its "chainorigin"), from its middle.
constexpr float kBellLoopY = -48;
const Vec2 kBellHanging { kHook.x, kHook.y - kBellLoopY };
// Where the throw lands the bell: well in front of the mansion, on the
// street (the arm sits 170 above the ground line).
const Vec2 kBellLanded { -660, 122 };
constexpr int kWiggleFrames = 24;
constexpr int kThrowFrames = 60;
constexpr int kDetachFrame = 2;
constexpr int kLandFrame = 12;
constexpr int kBongFrame = 14;
constexpr int kRecoilFrame = 35;
constexpr int kReturnFrames = 20;
constexpr int kBellPieces = 4;

Vec2 Between(Vec2 from, Vec2 to, float t)
{
    return { from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t };
}

// Where the arm holds the bell in each frame of its throw: a wind-up to the
// upper right, an arc onto the street, a rest there, then a straight haul
// back to the hook.
Vec2 ThrownBell(int frame)
{
    const Vec2 windUp { kHook.x + 30, kHook.y - 80 };
    if (frame <= kDetachFrame)
        return Between(kBellHanging, windUp, static_cast<float>(frame) / kDetachFrame);
    if (frame <= kLandFrame) {
        const float t = static_cast<float>(frame - kDetachFrame) / (kLandFrame - kDetachFrame);
        Vec2 at = Between(windUp, kBellLanded, t);
        at.y -= 160 * std::sin(static_cast<float>(M_PI) * t);
        return at;
    }
    if (frame < kRecoilFrame)
        return kBellLanded;
    const float t = std::min(1.0f, static_cast<float>(frame - kRecoilFrame) / kReturnFrames);
    return Between(kBellLanded, kBellHanging, t);
}

// The arm: a steel beam from the shoulder down to a hook, scorched and
// cracked at the damage stages. Drawn with the shoulder at kShoulder.
void DrawBellArm(Canvas& canvas, int stage)
{
    cairo_t* cr = canvas.Context();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& [width, colour] : { std::pair { 26.0, 0x202830 }, std::pair { 18.0, 0x8890A0 } }) {
        cairo_set_line_width(cr, width);
        const Rgba c = Hex(colour);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_move_to(cr, kShoulder.x, kShoulder.y);
        cairo_line_to(cr, kShoulder.x + kHook.x, kShoulder.y + kHook.y - 12);
        cairo_stroke(cr);
    }
    canvas.Disc(kShoulder.x, kShoulder.y, 16, Solid(Hex(0x404858)), kRim);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 0.13, 0.16, 0.19);
    cairo_arc(cr, kShoulder.x + kHook.x, kShoulder.y + kHook.y - 4, 7, 0, M_PI);
    cairo_stroke(cr);
    if (stage >= 1)
        Scorch(cr, kShoulder.x - 20, kShoulder.y + 25, 12);
    if (stage >= 2)
        Crack(cr, kShoulder.x - 30, kShoulder.y + 15, 30);
}

void WriteBellArm(Content& content)
{
    AnimBuilder anim(140, 100, kBellFrameRate);
    const DamageStages stages = AddDamageStages(anim, 140, 100, DrawBellArm);
    const auto sequence = [&](const std::string& label, int frames, const std::function<Vec2(int)>& bell,
                              bool chained, const std::map<int, std::vector<std::string>>& events) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            anim.NewFrame();
            anim.Marker("center", 0, 0);
            PlaceDamageStages(anim, stages, -kShoulder.x, -kShoulder.y);
            const Vec2 at = bell(i);
            anim.Marker("bell_placement", at.x, at.y);
            // The chain shows only in a throw.
            if (chained)
                anim.Marker("chainorigin", kHook.x, kHook.y);
            if (const auto found = events.find(i); found != events.end()) {
                for (const std::string& event : found->second)
                    anim.Event(event);
            }
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    const auto hanging = [](int) { return kBellHanging; };
    sequence("idle", 1, hanging, false, {});
    sequence("wiggle", kWiggleFrames, [](int i) {
        const float swing = std::sin(4.0f * static_cast<float>(M_PI) * static_cast<float>(i) / kWiggleFrames);
        return Vec2 { kBellHanging.x + 25 * swing, kBellHanging.y - 8 * std::fabs(swing) };
    }, false, {});
    sequence("throw", kThrowFrames, ThrownBell, true,
        { { kDetachFrame, { "detach", "playsound bell_chain" } },
            { kRecoilFrame, { "recoil", "playsound bell_chain" } } });
    sequence("death", 10, hanging, false, {});
    anim.Write(content.files.Claim(Path("bellarm.m5k")));
}

// The bronze bell: a flared body, a rim, a loop on top; scorched and
// cracked at the damage stages. Drawn with its middle at the canvas's.
void DrawBell(Canvas& canvas, int stage)
{
    cairo_t* cr = canvas.Context();
    const double w = kBellWidth;
    const double h = kBellHeight;
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 0.13, 0.16, 0.19);
    cairo_arc(cr, w / 2, 9, 6, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, w / 2 - 24, 16);
    cairo_curve_to(cr, w / 2 - 30, 40, w / 2 - 32, h - 30, 4, h - 14);
    cairo_line_to(cr, w - 4, h - 14);
    cairo_curve_to(cr, w / 2 + 32, h - 30, w / 2 + 30, 40, w / 2 + 24, 16);
    cairo_close_path(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(gold, 0, 0.55, 0.36, 0.08);
    cairo_pattern_add_color_stop_rgb(gold, 0.4, 0.95, 0.75, 0.3);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.5, 0.32, 0.06);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    cairo_set_source_rgb(cr, 0.13, 0.16, 0.19);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    canvas.Box(2, h - 18, w - 4, 10, 4, Solid(Hex(0xB07820)), kRim);
    if (stage >= 1)
        Scorch(cr, w / 2 - 12, h / 2, 14);
    if (stage >= 2)
        Crack(cr, w / 2 - 20, h / 2 - 10, 40);
}

void WriteBell(Content& content)
{
    AnimBuilder anim(static_cast<int>(kBellWidth), static_cast<int>(kBellHeight), kBellFrameRate);
    const DamageStages stages
        = AddDamageStages(anim, static_cast<int>(kBellWidth), static_cast<int>(kBellHeight), DrawBell);
    Canvas tongue(12, 16);
    tongue.Disc(6, 10, 5, Solid(Hex(0x505860)), kRim);
    const uint16_t clapper = anim.AddPicture(tongue);
    const float left = -kBellWidth / 2;
    const float top = -kBellHeight / 2;
    // The clapper is drawn last: the bell's explosions go off where it hangs.
    const Vec2 clapperAt { -6, kBellHeight / 2 - 24 };
    const auto bellFrame = [&]() {
        anim.NewFrame();
        anim.Marker("center", 0, 0);
        PlaceDamageStages(anim, stages, left, top);
        anim.Marker("chainorigin", 0, kBellLoopY);
        anim.Place(clapper, clapperAt.x, clapperAt.y);
    };
    const auto sequence = [&](const std::string& label, int frames, int bongFrame) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            bellFrame();
            if (i == bongFrame) {
                anim.Event("bong");
                anim.Event("playsound bell_bong");
            }
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("idle", 1, -1);
    sequence("wiggle", kWiggleFrames, -1);
    sequence("throw", kThrowFrames, kBongFrame);
    // The pieces: quarters of the bell, each shown alone about (0, 0) by
    // "chunk<i>"; "explode" shows them in place with their markers, given
    // from where the clapper was last drawn.
    std::vector<uint16_t> pieces;
    const float pieceWidth = kBellWidth / 2;
    const float pieceHeight = kBellHeight / 2;
    for (int i = 0; i < kBellPieces; ++i) {
        Canvas whole(static_cast<int>(kBellWidth), static_cast<int>(kBellHeight));
        DrawBell(whole, 2);
        Canvas piece(static_cast<int>(pieceWidth), static_cast<int>(pieceHeight));
        cairo_set_source_surface(piece.Context(), cairo_get_target(whole.Context()), -pieceWidth * (i % 2),
            -pieceHeight * (i / 2));
        cairo_paint(piece.Context());
        pieces.push_back(anim.AddPicture(piece));
    }
    int first = anim.FrameCount();
    for (int frame = 0; frame < 2; ++frame) {
        anim.NewFrame();
        anim.Marker("center", 0, 0);
        anim.Marker("chainorigin", 0, kBellLoopY);
        for (int i = 0; i < kBellPieces; ++i) {
            const float x = left + pieceWidth * static_cast<float>(i % 2);
            const float y = top + pieceHeight * static_cast<float>(i / 2);
            anim.Place(pieces[static_cast<size_t>(i)], x, y);
            anim.Marker("chunk" + std::to_string(i) + "marker", x + pieceWidth / 2 - clapperAt.x,
                y + pieceHeight / 2 - clapperAt.y);
        }
        if (frame == 1)
            anim.End();
    }
    anim.Label("explode", first, 2);
    for (int i = 0; i < kBellPieces; ++i) {
        first = anim.FrameCount();
        anim.NewFrame();
        anim.Marker("center", 0, 0);
        anim.Place(pieces[static_cast<size_t>(i)], -pieceWidth / 2, -pieceHeight / 2);
        anim.End();
        anim.Label("chunk" + std::to_string(i), first, 1);
    }
    anim.Write(content.files.Claim(Path("mechforce1_bell.m5k")));
}

// The chain's two links, a ring seen face on and one seen edge on, each
// twice a link's length wide (the chain reaches the bell where it lands);
// the bell's bong and the chain's rattle.
void WriteChain(Content& content)
{
    Canvas ring(44, 18);
    cairo_t* cr = ring.Context();
    EllipsePath(cr, 22, 9, 19, 0.4);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgb(cr, 0.25, 0.27, 0.3);
    cairo_stroke(cr);
    ring.SavePng(content.files.Claim(Path("link1.png")));
    Canvas edge(44, 10);
    edge.Box(2, 2, 40, 6, 3, Solid(Hex(0x50545C)), { Hex(0x202428), 1.5 });
    edge.SavePng(content.files.Claim(Path("link2.png")));

    Sound bong(2.0, 1);
    for (const auto& [ratio, volume] : { std::pair { 1.0, 0.6 }, std::pair { 2.0, 0.35 }, std::pair { 2.76, 0.25 },
             std::pair { 5.4, 0.12 } })
        bong.AddTone(0, 2.0, 196 * ratio, 196 * ratio, volume, Sound::Wave::Sine, { 0.003, 0.35, 0.2 });
    bong.AddNoise(0, 0.15, 0.3, 1500, { 0.002, 0.03, 0.05 }, 0xBE11);
    bong.Normalise(0.85);
    content.files.WriteText("sounds/bell_bong.wav", bong.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_BELL_BONG", "sounds/bell_bong");
    Sound rattle(0.5, 1);
    for (int i = 0; i < 6; ++i)
        rattle.AddNoise(0.07 * i, 0.06, 0.5, 5000, { 0.002, 0.02, 0.02 }, 0xC4A1 + static_cast<uint32_t>(i));
    rattle.Normalise(0.6);
    content.files.WriteText("sounds/bell_chain.wav", rattle.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_BELL_CHAIN", "sounds/bell_chain");
}

// The bell arm with its bell on a chain, replacing the plain arm picture.
void AddBellArm(Content& content)
{
    WriteBellArm(content);
    WriteBell(content);
    WriteChain(content);
}

void AddTables(Content& content)
{
    for (const char* missile : { "redmissile", "bluemissile" })
        content.parms.AddGroup(missile,
            { { "Melee Damage", "20" }, { "Can drop loot", "false" }, { "Explosion level", "1" },
                { "Explosion scale", "0.7" } });
    content.parms.AddGroup("whitehouse",
        { { "Melee Damage", "20" }, { "Speed", "0.0" }, { "Speed variation", "0.0" }, { "Explosion level", "2" },
            { "Explosion scale", "1.5" }, { "Difficulty", "95" } });
    content.strings.Add("hasarrived", "HAS ARRIVED");
    content.strings.Add("whitehousebossname", "THE WALKING MANSION");
    content.strings.Add("whitehouse_compendium_name", "Walking Mansion");
    content.strings.Add("whitehouse_compendium_desc", "Smash its walls. Mind its stomps and missiles.");
    // The mansion's hit points are its own, hundreds of hearts.
    content.strings.Add("whitehouse_compendium_toughness", " hearts");
    content.strings.Add("progress_mansion_row", "MANSION ROW");
}

// ---------------------------------------------------------------------------
// The gun arm, its mines, the head's grenades, the arena fence and its hopper

constexpr int kArmWidth = 160;
constexpr int kArmHeight = 120;
constexpr int kArmPieces = 5;

// The gun arm: a steel arm from the shoulder (right) to a cannon standing
// up at its left end, the muzzle flashing when it fires; scorched at the
// damage stages.
void DrawArm(Canvas& canvas, int stage, double recoil)
{
    canvas.Box(118, 44, 36, 48, 8, { Hex(0x707888), Hex(0x384050) }, kRim);
    canvas.Box(30, 58, 96, 22, 8, { Hex(0x8890A0), Hex(0x404858) }, kRim);
    canvas.Box(18, 14 + recoil, 26, 70, 5, { Hex(0x505868), Hex(0x202830) }, kRim);
    canvas.Box(14, 10 + recoil, 34, 10, 3, Solid(Hex(0x303840)), kRim);
    if (stage >= 1)
        Scorch(canvas.Context(), 80, 68, 12);
    if (stage >= 2)
        Crack(canvas.Context(), 120, 60, 30);
}

// "idle"; "gun shoot", whose third frame fires ("fire") from the muzzle's
// "tip"; "death"; the five pieces "chunk0" to "chunk4" it breaks into,
// with their "chunk<i>marker" where each sat.
void WriteGunArm(Content& content)
{
    AnimBuilder anim(kArmWidth, kArmHeight, kFrameRate);
    const DamageStages stages
        = AddDamageStages(anim, kArmWidth, kArmHeight, [](Canvas& canvas, int stage) { DrawArm(canvas, stage, 0); });
    Canvas flash(40, 40);
    flash.Disc(20, 20, 18, Solid(Hex(0xFFD060, 0.9)));
    flash.Disc(20, 20, 9, Solid(Hex(0xFFFFF0)));
    const uint16_t muzzle = anim.AddPicture(flash);
    const Vec2 pieceAt[kArmPieces] = { { 31, 30 }, { 31, 70 }, { 60, 69 }, { 100, 69 }, { 136, 68 } };
    const auto frame = [&](bool flashing, bool fires, bool end) {
        anim.NewFrame();
        PlaceDamageStages(anim, stages);
        if (flashing)
            anim.Place(muzzle, 11, -14);
        anim.Marker("tip", 31, 8);
        for (int i = 0; i < kArmPieces; ++i)
            anim.Marker("chunk" + std::to_string(i) + "marker", pieceAt[i].x, pieceAt[i].y);
        anim.Shape("collision", { { 14, 10 }, { 154, 44 }, { 154, 92 }, { 14, 84 } });
        if (fires)
            anim.Event("fire");
        if (end)
            anim.End();
    };
    const auto sequence = [&](const std::string& label, int frames, int fireFrame) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i)
            frame(i >= fireFrame && i < fireFrame + 2, i == fireFrame, i == frames - 1);
        anim.Label(label, first, frames);
    };
    // Two frames: a looping label of one frame would play on into the next.
    sequence("idle", 2, -10);
    sequence("gun shoot", 10, 2);
    sequence("death", 10, -10);
    for (int i = 0; i < kArmPieces; ++i) {
        Canvas canvas(kArmWidth, kArmHeight);
        const double size = i == 0 ? 30 : 26;
        canvas.Box(kArmWidth / 2.0 - size / 2, kArmHeight / 2.0 - size / 2, size, size * (i == 0 ? 1.6 : 0.8), 5,
            { Hex(i % 2 ? 0x8890A0 : 0x505868), Hex(0x303840) }, kRim);
        const uint16_t piece = anim.AddPicture(canvas);
        const int first = anim.FrameCount();
        anim.NewFrame();
        anim.Place(piece, 0, 0);
        anim.End();
        anim.Label("chunk" + std::to_string(i), first, 1);
    }
    anim.Write(content.files.Claim(Path("arm.m5k")));
}

// A picture alone as the label "idle" of an anim of its size.
void WriteStill(Content& content, const std::string& path, const Canvas& canvas, int width, int height)
{
    AnimBuilder anim(width, height, kFrameRate);
    const uint16_t picture = anim.AddPicture(canvas);
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    anim.End();
    anim.Label("idle", 0, 1);
    anim.Write(content.files.Claim(path));
}

// The gun arm's mine, a spiked iron ball with a red light; the head's
// grenade, an olive pineapple with its pin; the grenade's burst, a fireball
// swelling up from its foot and fading; the bounce's boing.
void WriteMinesAndGrenades(Content& content)
{
    Canvas mine(44, 44);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        mine.Disc(22 + 17 * std::cos(a), 22 + 17 * std::sin(a), 4, Solid(Hex(0x303438)), kRim);
    }
    mine.Disc(22, 22, 15, { Hex(0x585C64), Hex(0x202428) }, kRim);
    mine.Disc(22, 22, 5, Solid(Hex(0xF03020)));
    WriteStill(content, Path("mine.m5k"), mine, 44, 44);

    Canvas grenade(26, 34);
    grenade.Box(3, 9, 20, 24, 9, { Hex(0x6A7A3A), Hex(0x3A4A1A) }, kRim);
    grenade.Box(9, 3, 8, 8, 2, Solid(Hex(0x505050)), kRim);
    grenade.Disc(20, 5, 3, Solid(Hex(0xC0C0C0)), kRim);
    WriteStill(content, Path("grenade.m5k"), grenade, 26, 34);

    constexpr int kBurstSize = 120;
    constexpr int kBurstFrames = 14;
    AnimBuilder burst(kBurstSize, kBurstSize, kFrameRate);
    for (int i = 0; i < kBurstFrames; ++i) {
        const double t = static_cast<double>(i + 1) / kBurstFrames;
        Canvas canvas(kBurstSize, kBurstSize);
        const double radius = 14 + 40 * std::sqrt(t);
        const double fade = 1.0 - 0.8 * t;
        canvas.Disc(kBurstSize / 2.0, kBurstSize - radius, radius, Solid(Hex(0xF07020, 0.9 * fade)));
        canvas.Disc(kBurstSize / 2.0, kBurstSize - radius * 0.9, radius * 0.6, Solid(Hex(0xFFE070, fade)));
        const uint16_t picture = burst.AddPicture(canvas);
        burst.NewFrame();
        burst.Place(picture, 0, 0);
        if (i == kBurstFrames - 1)
            burst.End();
    }
    burst.Label("burst", 0, kBurstFrames);
    burst.Write(content.files.Claim("images/explosion/grenade_explosion.m5k"));

    Sound boing(0.2, 1);
    boing.AddTone(0, 0.2, 220, 520, 0.6, Sound::Wave::Sine, { 0.002, 0.05, 0.12 });
    boing.Normalise(0.6);
    content.files.WriteText("sounds/ball_bounce.wav", boing.WavBytes());
}

constexpr int kFenceWidth = 240;
constexpr int kFenceHeight = 140;
constexpr int kFenceBars = 9;
constexpr float kFenceFoot = 100;

// The iron fence: black bars with gilt tips between two rails, each bar
// fallen over by the share and sunk; the rails go once it has fallen.
void DrawFence(Canvas& canvas, double fallen)
{
    cairo_t* cr = canvas.Context();
    if (fallen < 0.3) {
        canvas.Box(8, 30, kFenceWidth - 16, 8, 2, Solid(Hex(0x202428)), kRim);
        canvas.Box(8, kFenceFoot - 22, kFenceWidth - 16, 8, 2, Solid(Hex(0x202428)), kRim);
    }
    for (int i = 0; i < kFenceBars; ++i) {
        const double x = 16 + i * (kFenceWidth - 32.0) / (kFenceBars - 1);
        cairo_save(cr);
        cairo_translate(cr, x, kFenceFoot + 30 * fallen * (i % 3));
        cairo_rotate(cr, (i % 2 ? 1 : -1) * fallen * (1.2 + 0.1 * i));
        canvas.Box(-4, -80, 8, 80, 2, Solid(Hex(0x181C20)), kRim);
        canvas.Disc(0, -84, 6, Solid(Hex(0xE0B030)), kRim);
        cairo_restore(cr);
    }
}

// "mechforce_fence.m5k": "idle", and "break" (its first frame the intact
// fence) with the bars flying apart, "bottomfence" at the foot.
// "mechforce_fence_bottom.m5k": the stone footing, whole ("idle") and
// cracked ("break").
void WriteFence(Content& content)
{
    AnimBuilder fence(kFenceWidth, kFenceHeight, kFrameRate);
    constexpr int kBreakFrames = 12;
    const auto frame = [&](double fallen, bool end) {
        Canvas canvas(kFenceWidth, kFenceHeight);
        DrawFence(canvas, fallen);
        const uint16_t picture = fence.AddPicture(canvas);
        fence.NewFrame();
        fence.Place(picture, 0, 0, 1.0f, static_cast<float>(1.0 - 0.6 * fallen));
        fence.Marker("bottomfence", kFenceWidth / 2.0f, kFenceFoot + 4);
        fence.Shape("collision", { { 8, 10 }, { kFenceWidth - 8.0f, 10 }, { kFenceWidth - 8.0f, kFenceFoot },
                                     { 8, kFenceFoot } });
        if (end)
            fence.End();
    };
    frame(0, false);
    frame(0, true);
    fence.Label("idle", 0, 2);
    for (int i = 0; i < kBreakFrames; ++i)
        frame(static_cast<double>(i) / (kBreakFrames - 1), i == kBreakFrames - 1);
    fence.Label("break", 2, kBreakFrames);
    fence.Write(content.files.Claim(Path("mechforce_fence.m5k")));

    AnimBuilder bottom(kFenceWidth, 30, kFrameRate);
    for (const bool cracked : { false, true }) {
        Canvas canvas(kFenceWidth, 30);
        canvas.Box(4, 4, kFenceWidth - 8, 22, 4, { Hex(0xC8C0B0), Hex(0x908878) }, kRim);
        if (cracked) {
            Crack(canvas.Context(), 60, 14, 40);
            Crack(canvas.Context(), 170, 12, 50);
        }
        const uint16_t picture = bottom.AddPicture(canvas);
        bottom.NewFrame();
        bottom.Place(picture, 0, 0);
        bottom.End();
        bottom.Label(cracked ? "break" : "idle", cracked ? 1 : 0, 1);
    }
    bottom.Write(content.files.Claim(Path("mechforce_fence_bottom.m5k")));
}

// The fence hopper: a man in a dark suit and sunglasses.
void DrawHopper(Canvas& canvas, bool stride)
{
    const Fill suit { Hex(0x30343C), Hex(0x181A20) };
    const double spread = stride ? 10 : 3;
    canvas.Box(22 - spread - 4, 62, 9, 32, 3, suit, kRim);
    canvas.Box(22 + spread - 4, 62, 9, 32, 3, suit, kRim);
    canvas.Box(10, 30, 24, 36, 5, suit, kRim);
    canvas.Box(19, 30, 6, 16, 1, Solid(Hex(0xF4F4F4)));
    canvas.Disc(22, 20, 10, Solid(Hex(0xE8C098)), kRim);
    canvas.Box(14, 16, 16, 5, 2, Solid(Hex(0x101010)));
}

void AddArmAndFenceTables(Content& content)
{
    // The grenade keeps the speed it was made with: 3.0 to 4.2 px a step.
    content.parms.AddGroup("grenade",
        { { "Melee Damage", "20" }, { "Can drop loot", "false" }, { "Speed", "3.6" }, { "Speed variation", "0.6" },
            { "Explosion level", "1" }, { "Explosion scale", "0.6" } });
}

// Everything of the gun arm, the grenades and the arena fence.
void WriteArmAndFence(Content& content)
{
    WriteGunArm(content);
    WriteMinesAndGrenades(content);
    WriteFence(content);
    WriteUniformRunner(content, "images/city/dc/dc_fence_hopper.m5k", 44, 96, DrawHopper);
    AddArmAndFenceTables(content);
}

// The detachable head: a white dome with a red eye, a beam emitter below,
// a grenade launcher folded behind it; the eye, the beam, the launcher and
// the steam of the detach are anims of their own.

constexpr int kHeadSize = 200;
constexpr float kHeadMiddle = kHeadSize / 2.0f;
constexpr int kHeadChunks = 3;
constexpr int kHeadDebris = 3;
constexpr int kBeamWidth = 60;
constexpr int kBeamLength = 300;

// The dome, its base plate, the empty eye socket and the emitter; scorched
// and cracked at the damage stages.
void DrawHead(Canvas& canvas, int stage)
{
    cairo_t* cr = canvas.Context();
    canvas.Box(30, 120, 140, 34, 6, { Hex(0xF4F2EA), Hex(0xB8B4A8) }, kRim);
    cairo_arc(cr, kHeadMiddle, 124, 66, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.97, 0.96, 0.93);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.13, 0.16, 0.19);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    canvas.Disc(kHeadMiddle, 96, 26, Solid(Hex(0x303840)), kRim);
    canvas.Box(kHeadMiddle - 18, 150, 36, 22, 4, { Hex(0x707880), Hex(0x303840) }, kRim);
    if (stage >= 1) {
        Scorch(cr, 62, 108, 16);
        Crack(cr, 128, 80, 30);
    }
    if (stage >= 2) {
        Scorch(cr, 140, 132, 18);
        Crack(cr, 50, 130, 40);
    }
}

// "idle"; "detach" (jets flaring under the plate); "death" (5 s, the
// "explode" of the final blast on its last frame); "explode" with the
// chunks; "particle0"... small white shards for the detach's debris.
void WriteHead(Content& content)
{
    AnimBuilder anim(kHeadSize, kHeadSize, kFrameRate);
    const DamageStages stages = AddDamageStages(anim, kHeadSize, kHeadSize, DrawHead);
    const auto frame = [&](uint16_t jet) {
        anim.NewFrame();
        if (jet != 0)
            anim.Place(jet, 0, 0);
        PlaceDamageStages(anim, stages);
        anim.Marker("eye_placement", kHeadMiddle, 96);
        anim.Marker("beam_placement", kHeadMiddle, 168);
        anim.Marker("grenade_launcher", 46, 86);
    };
    const auto sequence = [&](const std::string& label, int frames, uint16_t jet, const char* lastEvent) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            frame(jet);
            if (i == frames - 1) {
                if (lastEvent)
                    anim.Event(lastEvent);
                anim.End();
            }
        }
        anim.Label(label, first, frames);
    };
    Canvas flame(kHeadSize, kHeadSize);
    for (const double x : { 50.0, 150.0 }) {
        SoftLight(flame.Context(), x, 170, 30, Hex(0xFFB040, 0.9));
        flame.Disc(x, 164, 10, Solid(Hex(0xFFF0C0)));
    }
    const uint16_t jet = anim.AddPicture(flame);
    sequence("idle", 1, 0, nullptr);
    sequence("detach", 20, jet, nullptr);
    sequence("death", 5 * kFrameRate, 0, "explode");
    AddChunks(anim, { kHeadMiddle, kHeadMiddle }, kHeadChunks, 70, 50, 0xF4F2EA, 100, 40, 90);
    for (int i = 0; i < kHeadDebris; ++i) {
        Canvas shard(30, 30);
        shard.Box(4 + i * 2, 6, 20 - i * 3, 16 + i * 2, 3, Solid(Hex(i == 1 ? 0xB8B4A8 : 0xF4F2EA)), kRim);
        const uint16_t piece = anim.AddPicture(shard);
        const int first = anim.FrameCount();
        anim.NewFrame();
        anim.Place(piece, kHeadMiddle - 15, kHeadMiddle - 15);
        anim.End();
        anim.Label("particle" + std::to_string(i), first, 1);
    }
    anim.Write(content.files.Claim(Path("head.m5k")));
}

// The eye: a glowing red lens ("idle" pulsing), flashing white when hit
// ("hit"), cracked at the damage stages.
void WriteEye(Content& content)
{
    constexpr int kSize = 50;
    AnimBuilder anim(kSize, kSize, kFrameRate);
    const auto lens = [&](double glow, bool flash, int stage) {
        Canvas canvas(kSize, kSize);
        SoftLight(canvas.Context(), kSize / 2.0, kSize / 2.0, 24, Hex(flash ? 0xFFFFFF : 0xFF3020, 0.5 + 0.4 * glow));
        canvas.Disc(kSize / 2.0, kSize / 2.0, 15, { Hex(flash ? 0xFFFFFF : 0xFF6040), Hex(flash ? 0xFFE0E0 : 0xA01010) },
            kRim);
        canvas.Disc(kSize / 2.0 - 5, kSize / 2.0 - 5, 4, Solid(Hex(0xFFFFFF, 0.8)));
        if (stage >= 1)
            Crack(canvas.Context(), 14, 20, 16);
        if (stage >= 2)
            Crack(canvas.Context(), 22, 34, 18);
        return anim.AddPicture(canvas);
    };
    const auto sequence = [&](const std::string& label, int frames, bool flash) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            const double glow = 0.5 + 0.5 * std::sin(2 * M_PI * i / frames);
            anim.NewFrame();
            for (int stage = 0; stage < 3; ++stage) {
                anim.GroupStart("damage" + std::to_string(stage));
                anim.Place(lens(glow, flash && i % 2 == 0, stage), 0, 0);
                anim.GroupEnd();
            }
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("idle", 12, false);
    sequence("hit", 6, true);
    anim.Write(content.files.Claim(Path("mechforce1_eye.m5k")));
}

// The beam hangs from its top middle ("center"): "charge" glows at the
// emitter, then "fire" sends a column down (its "collision") that fades;
// the zap sounds as it fires. "idle" shows nothing.
void WriteBeam(Content& content)
{
    AnimBuilder anim(kBeamWidth, kBeamLength, kFrameRate);
    const auto frame = [&](double glow, double column) {
        Canvas canvas(kBeamWidth, kBeamLength);
        if (column > 0) {
            const double half = kBeamWidth / 2.0 * column;
            canvas.Box(kBeamWidth / 2.0 - half, 0, 2 * half, kBeamLength, half, Solid(Hex(0xFF4060, 0.6)));
            canvas.Box(kBeamWidth / 2.0 - half / 2, 0, half, kBeamLength, half / 2, Solid(Hex(0xFFE0F0)));
        }
        if (glow > 0)
            SoftLight(canvas.Context(), kBeamWidth / 2.0, 12, 10 + 18 * glow, Hex(0xFF6080, 0.9));
        anim.NewFrame();
        anim.Place(anim.AddPicture(canvas), 0, 0);
        anim.Marker("center", kBeamWidth / 2.0f, 0);
        if (column > 0)
            anim.Shape("collision", { { kBeamWidth * 0.25f, 0 }, { kBeamWidth * 0.75f, 0 },
                                        { kBeamWidth * 0.75f, kBeamLength }, { kBeamWidth * 0.25f, kBeamLength } });
    };
    frame(0, 0);
    anim.End();
    anim.Label("idle", 0, 1);
    constexpr int kChargeFrames = 18;
    constexpr int kFireFrames = 24;
    const int first = anim.FrameCount();
    for (int i = 0; i < kChargeFrames; ++i)
        frame(static_cast<double>(i + 1) / kChargeFrames * (i % 2 == 0 ? 1.0 : 0.8), 0);
    for (int i = 0; i < kFireFrames; ++i) {
        frame(1.0, i < kFireFrames - 6 ? 1.0 : static_cast<double>(kFireFrames - i) / 7);
        if (i == 0) {
            anim.Event("fire");
            anim.Event("playsound whitehouse_beam");
        }
    }
    anim.End();
    anim.Label("charge", first, kChargeFrames + kFireFrames);
    anim.Write(content.files.Claim(Path("mechforce1_beam.m5k")));

    Sound zap(0.8, 1);
    zap.AddTone(0, 0.8, 1200, 300, 0.5, Sound::Wave::Saw, { 0.005, 0.3, 0.2 });
    zap.AddNoise(0, 0.8, 0.3, 5000, { 0.005, 0.2, 0.2 }, 0x1A5E);
    zap.Normalise(0.8);
    content.files.WriteText("sounds/whitehouse_beam.wav", zap.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_WHITEHOUSE_BEAM", "sounds/whitehouse_beam");
}

// The grenade launcher behind the head: folded down ("idle"), raised
// ("grenade_rise"), firing from its muzzle ("grenade_fire", "fire" on its
// third frame, the grenade leaving at "grenade_placement").
void WriteGrenadeLauncher(Content& content)
{
    constexpr int kSize = 100;
    AnimBuilder anim(kSize, kSize, kFrameRate);
    const auto frame = [&](double raise, bool flash) {
        Canvas canvas(kSize, kSize);
        cairo_t* cr = canvas.Context();
        cairo_save(cr);
        cairo_translate(cr, 60, 70);
        cairo_rotate(cr, raise * M_PI / 3);
        canvas.Box(-50, -10, 60, 20, 6, { Hex(0x606870), Hex(0x303840) }, kRim);
        if (flash)
            canvas.Disc(-56, 0, 12, Solid(Hex(0xFFD060, 0.9)));
        cairo_restore(cr);
        canvas.Disc(60, 70, 14, Solid(Hex(0x404850)), kRim);
        anim.NewFrame();
        anim.Place(anim.AddPicture(canvas), 0, 0);
        const double angle = raise * M_PI / 3;
        anim.Marker("grenade_placement", static_cast<float>(60 - 56 * std::cos(angle)),
            static_cast<float>(70 - 56 * std::sin(angle)));
    };
    frame(0, false);
    anim.End();
    anim.Label("idle", 0, 1);
    constexpr int kRiseFrames = 10;
    int first = anim.FrameCount();
    for (int i = 0; i < kRiseFrames; ++i) {
        frame(static_cast<double>(i + 1) / kRiseFrames, false);
        if (i == kRiseFrames - 1)
            anim.End();
    }
    anim.Label("grenade_rise", first, kRiseFrames);
    constexpr int kFireFrames = 8;
    first = anim.FrameCount();
    for (int i = 0; i < kFireFrames; ++i) {
        frame(1.0, i == 2 || i == 3);
        if (i == 2)
            anim.Event("fire");
        if (i == kFireFrames - 1)
            anim.End();
    }
    anim.Label("grenade_fire", first, kFireFrames);
    anim.Write(content.files.Claim(Path("mechforce1_grenadelauncher.m5k")));
}

// White steam billowing out along the building's top and fading ("go").
void WriteSteam(Content& content)
{
    constexpr int kWidth = 560;
    constexpr int kHeight = 200;
    constexpr int kFrames = 30;
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    for (int i = 0; i < kFrames; ++i) {
        const double t = static_cast<double>(i + 1) / kFrames;
        Canvas canvas(kWidth, kHeight);
        for (int puff = 0; puff < 9; ++puff) {
            const double x = 40 + puff * 60 + (puff % 2 ? 10 : -10) * t;
            canvas.Disc(x, kHeight - 40 - 90 * t * (0.6 + 0.1 * (puff % 4)), 20 + 40 * t,
                Solid(Hex(0xF0F4F8, 0.85 * (1 - t * t))));
        }
        anim.NewFrame();
        anim.Place(anim.AddPicture(canvas), 0, 0);
        if (i == kFrames - 1)
            anim.End();
    }
    anim.Label("go", 0, kFrames);
    anim.Write(content.files.Claim(Path("detach_steam.m5k")));
}

void AddDetachableHead(Content& content)
{
    WriteHead(content);
    WriteEye(content);
    WriteBeam(content);
    WriteGrenadeLauncher(content);
    WriteSteam(content);
}

} // namespace

void AddWhiteHouse(Content& content)
{
    WriteBody(content);
    WriteRising(content);
    WriteEagle(content);
    WriteLauncher(content);
    WriteGround(content);
    WriteMissile(content, "mechforce_missile_red.m5k", 0xD02828);
    WriteMissile(content, "mechforce_missile_blue.m5k", 0x2850D0);
    WriteBlueBullseye(content);
    AddBellArm(content);
    WriteArmAndFence(content);
    AddDetachableHead(content);
    AddTables(content);
    XmlElement& street = AddCityBossStreet(content, "Mansion Row", "progress_mansion_row", "WhiteHouse");
    for (XmlElement& child : street.children) {
        if (child.name == "boss")
            child.Set("bgtilename", Path("grassbeard"));
    }
}

} // namespace SampleContent
