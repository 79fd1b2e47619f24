#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// The crab boss of the city: its body, legs, eye and pupil, beam and
// rocket pod, the crater its stomps leave, its hum, its parameters and
// names, and a short street that ends with it.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;
constexpr const char* kFolder = "images/bosses/crabboss/";
// Every anim's origin is its stage's centre, which the game puts on the
// object's position. The body's stage: the shell fills it, the hips 60
// below its centre and 100 either side, the feet 260 below the centre.
constexpr int kBodyWidth = 360;
constexpr int kBodyHeight = 240;
constexpr float kCentreX = kBodyWidth / 2.0f;
constexpr float kCentreY = kBodyHeight / 2.0f;
constexpr float kFootY = kCentreY + 260;
constexpr float kHipX = 100;
constexpr float kHipY = kCentreY + 60;
// A leg's picture runs from the hip (its (20, 10)) down to the foot
// (20, 200) right of and below the hip; its stage is twice as large so
// that the hip is the stage's centre.
constexpr int kLegWidth = 120;
constexpr int kLegHeight = 220;
constexpr float kLegStageWidth = 2.0f * kLegWidth;
constexpr float kLegStageHeight = 2.0f * kLegHeight;
constexpr float kFootOffsetX = 20;
constexpr float kFootOffsetY = 200;
constexpr int kBeamLength = 760;

const Outline kRim { Hex(0x1A0E08), 4 };

// ---------------------------------------------------------------------------
// Body

// The armoured shell, red steel with rivets, scorched and cracked at the
// damage stages.
uint16_t BodyPicture(AnimBuilder& anim, int stage)
{
    Canvas canvas(kBodyWidth, kBodyHeight);
    canvas.Box(10, 40, kBodyWidth - 20, kBodyHeight - 60, 80, { Hex(0xE0482C), Hex(0x7A1A10) }, kRim);
    canvas.Box(60, 150, kBodyWidth - 120, 40, 14, Solid(Hex(0x5A1A12)), kRim);
    for (int i = 0; i < 7; ++i)
        canvas.Disc(70 + i * 37, 60, 6, Solid(Hex(0xF8C8A0)), { Hex(0x1A0E08), 2 });
    // The claws' stubs either side.
    canvas.Disc(18, 120, 28, { Hex(0xD04028), Hex(0x701810) }, kRim);
    canvas.Disc(kBodyWidth - 18, 120, 28, { Hex(0xD04028), Hex(0x701810) }, kRim);
    cairo_t* cr = canvas.Context();
    if (stage >= 1) {
        Scorch(cr, 110, 130, 26);
        Crack(cr, 250, 90, 50);
    }
    if (stage >= 2) {
        Scorch(cr, 260, 150, 30);
        Scorch(cr, 80, 80, 22);
        Crack(cr, 150, 170, 60);
    }
    return anim.AddPicture(canvas);
}

// A small radar dish that spins on the shell ("pupil").
uint16_t DishPicture(AnimBuilder& anim)
{
    Canvas canvas(30, 30);
    canvas.Disc(15, 15, 13, Solid(Hex(0xB0B8C0)), { Hex(0x202428), 2 });
    canvas.Box(13, 2, 4, 26, 2, Solid(Hex(0x404850)));
    return anim.AddPicture(canvas);
}

// The shell's pieces thrown at the death blast: "explode" shows them where
// they sat on the shell ("chunk0" to "chunk5"), and a label of each name
// shows that piece alone about the stage's centre, turning as it flies.
void AddArmourChunks(AnimBuilder& anim)
{
    constexpr int kChunks = 6;
    constexpr int kPieceWidth = 90;
    constexpr int kPieceHeight = 60;
    uint16_t pieces[kChunks];
    for (int i = 0; i < kChunks; ++i) {
        Canvas canvas(kPieceWidth, kPieceHeight);
        canvas.Box(4, 4 + (i % 3) * 4, kPieceWidth - 8 - (i % 2) * 12, kPieceHeight - 12, 16,
            { Hex(0xE0482C), Hex(0x7A1A10) }, kRim);
        canvas.Disc(24 + i * 6, 22, 5, Solid(Hex(0xF8C8A0)), { Hex(0x1A0E08), 2 });
        pieces[i] = anim.AddPicture(canvas);
    }
    const int explodeFrame = anim.FrameCount();
    anim.NewFrame();
    for (int i = 0; i < kChunks; ++i) {
        const float x = 20.0f + static_cast<float>((i % 3) * 110);
        const float y = 40.0f + static_cast<float>((i / 3) * 90);
        anim.PlaceNamed("chunk" + std::to_string(i), pieces[i], x, y);
    }
    anim.End();
    anim.Label("explode", explodeFrame, 1);
    for (int i = 0; i < kChunks; ++i) {
        const int first = anim.FrameCount();
        anim.NewFrame();
        anim.Place(pieces[i], kCentreX - kPieceWidth / 2.0f, kCentreY - kPieceHeight / 2.0f);
        anim.End();
        anim.Label("chunk" + std::to_string(i), first, 1);
    }
}

void WriteBody(Content& content)
{
    AnimBuilder anim(kBodyWidth, kBodyHeight, kFrameRate);
    uint16_t stages[3];
    for (int stage = 0; stage < 3; ++stage)
        stages[stage] = BodyPicture(anim, stage);
    const uint16_t dish = DishPicture(anim);
    const uint16_t speck = anim.AddPicture(Canvas(2, 2));
    const auto frame = [&](float bob, bool end) {
        anim.NewFrame();
        for (int stage = 0; stage < 3; ++stage) {
            anim.GroupStart("damage" + std::to_string(stage));
            anim.Place(stages[stage], 0, bob);
            anim.GroupEnd();
        }
        anim.Marker("leftleg", kCentreX - kHipX, kHipY);
        anim.Marker("rightleg", kCentreX + kHipX, kHipY);
        anim.Marker("eye_placement", kCentreX, 90 + bob);
        // A clear speck the boss draws its pod at.
        anim.PlaceNamed("rockets_placement", speck, kCentreX - 70, 10 + bob);
        anim.Marker("beam_placement", kCentreX - 15, 90 + bob);
        anim.Marker("ground", kCentreX, kFootY);
        anim.Marker("center", kCentreX, kCentreY);
        anim.Shape("collision",
            { { 10, 60 + bob }, { kCentreX, 30 + bob }, { kBodyWidth - 10.0f, 60 + bob },
                { kBodyWidth - 10.0f, 200 + bob }, { 10, 200 + bob } });
        // Last: the boss draws it turned in place of the record, and a
        // record passed over passes over the records after it.
        anim.PlaceNamed("pupil", dish, kCentreX + 60, 46 + bob);
        if (end)
            anim.End();
    };
    const auto sequence = [&](const std::string& label, int frames, float lift) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i)
            frame(lift * std::sin(M_PI * i / frames), i == frames - 1);
        anim.Label(label, first, frames);
    };
    sequence("idle", 12, 3);
    sequence("legup", 6, -8);
    sequence("stomp", 6, 6);
    sequence("death", 12, 20);
    AddArmourChunks(anim);
    anim.Write(content.files.Claim(std::string(kFolder) + "crabbody.m5k"));
}

// ---------------------------------------------------------------------------
// Legs

// A jointed leg from the hip (the picture's (20, 10)) down to a pointed
// foot, the foot swung by the amount.
uint16_t LegPicture(AnimBuilder& anim, double swing, double lift)
{
    Canvas canvas(kLegWidth, kLegHeight);
    cairo_t* cr = canvas.Context();
    const double kneeX = 70 + swing * 0.4;
    const double kneeY = 80 - lift * 0.5;
    const double footX = 20 + kFootOffsetX + swing;
    const double footY = 10 + kFootOffsetY - lift;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& [width, colour] : { std::pair { 30.0, 0x1A0E08 }, std::pair { 22.0, 0xC83C24 } }) {
        cairo_set_line_width(cr, width);
        const Rgba c = Hex(colour);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_move_to(cr, 20, 10);
        cairo_line_to(cr, kneeX, kneeY);
        cairo_line_to(cr, footX, footY);
        cairo_stroke(cr);
    }
    canvas.Disc(kneeX, kneeY, 12, Solid(Hex(0xF8C8A0)), { Hex(0x1A0E08), 2 });
    return anim.AddPicture(canvas);
}

// The legs' labels: "idle", "walk" (the foot pushed back along the street:
// its "groundtrack" moves left), "raise" and "opposite raise", "stomp" and
// "opposite stomp" ("prestomp" on the first frame, "stomp" as the foot
// lands), "death". The "stomppoint" is where the foot lands in the body's
// space, less the crater's offset: the game adds it to the body's place.
void WriteLeg(Content& content, const std::string& file, float hipX)
{
    AnimBuilder anim(static_cast<int>(kLegStageWidth), static_cast<int>(kLegStageHeight), kFrameRate);
    const float hipStageX = kLegStageWidth / 2.0f;
    const float hipStageY = kLegStageHeight / 2.0f;
    // Where the foot lands in the body's space, less the crater's offset
    // (the right leg's crater is moved a further 140).
    const float craterShift = hipX > kCentreX ? 140.0f : 0.0f;
    const Vec2 stompPoint { hipX + kFootOffsetX + 70 - craterShift, kFootY - 60 };
    const auto frame = [&](double swing, double lift, bool end) {
        const uint16_t picture = LegPicture(anim, swing, lift);
        anim.NewFrame();
        anim.Place(picture, hipStageX - 20, hipStageY - 10);
        const auto foot = static_cast<float>(kFootOffsetX + swing);
        anim.Marker("groundtrack", hipStageX + foot, hipStageY + kFootOffsetY);
        anim.Marker("stomppoint", stompPoint.x, stompPoint.y);
        anim.Shape("collision", { { hipStageX - 20, hipStageY - 10 }, { hipStageX + 50, hipStageY + 60 },
                                    { hipStageX + foot + 10, hipStageY + kFootOffsetY },
                                    { hipStageX + foot - 10, hipStageY + kFootOffsetY }, { hipStageX + 10, hipStageY + 60 } });
        if (end)
            anim.End();
    };
    const auto sequence = [&](const std::string& label, int frames, auto shape, const char* firstEvent,
                              int landFrame, const char* landEvent) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            const auto [swing, lift] = shape(static_cast<double>(i) / frames);
            frame(swing, lift, i == frames - 1);
            if (i == 0 && firstEvent)
                anim.Event(firstEvent);
            if (i == landFrame && landEvent)
                anim.Event(landEvent);
        }
        anim.Label(label, first, frames);
    };
    const auto still = [](double) { return std::pair { 0.0, 0.0 }; };
    const auto step = [](double t) { return std::pair { 30.0 - 60.0 * t, 0.0 }; };
    const auto raise = [](double t) { return std::pair { 0.0, 50.0 * std::sin(M_PI * t) }; };
    const auto stomp = [](double t) { return std::pair { 0.0, t < 0.5 ? 60.0 * t * 2 : 0.0 }; };
    sequence("idle", 1, still, nullptr, -1, nullptr);
    sequence("walk", 12, step, nullptr, -1, nullptr);
    sequence("raise", 8, raise, nullptr, -1, nullptr);
    sequence("opposite raise", 8, raise, nullptr, -1, nullptr);
    sequence("stomp", 10, stomp, "prestomp", 5, "stomp");
    sequence("opposite stomp", 10, stomp, "prestomp", 5, "stomp");
    sequence("death", 8, raise, nullptr, -1, nullptr);
    anim.Write(content.files.Claim(std::string(kFolder) + file));
}

// ---------------------------------------------------------------------------
// Eye, pupil, beam and pod

void WriteEye(Content& content)
{
    AnimBuilder anim(64, 64, kFrameRate);
    Canvas open(64, 64);
    open.Disc(32, 32, 28, { Hex(0xFFF8E0), Hex(0xD8C8A0) }, kRim);
    open.Disc(32, 32, 16, Solid(Hex(0x40C8FF)));
    const uint16_t eye = anim.AddPicture(open);
    Canvas flash(64, 64);
    flash.Disc(32, 32, 28, Solid(Hex(0xFF6040)), kRim);
    const uint16_t hit = anim.AddPicture(flash);
    Canvas cross(64, 64);
    Crack(cross.Context(), 32, 32, 50);
    Scorch(cross.Context(), 32, 32, 24);
    const uint16_t dead = anim.AddPicture(cross);
    const auto sequence = [&](const std::string& label, int frames, bool flashes) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            anim.NewFrame();
            anim.Place(flashes && i % 2 == 0 ? hit : eye, 0, 0);
            anim.GroupStart("dead");
            anim.Place(dead, 0, 0);
            anim.GroupEnd();
            anim.Shape("collision", { { 4, 4 }, { 60, 4 }, { 60, 60 }, { 4, 60 } });
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("idle", 1, false);
    sequence("hit", 6, true);
    sequence("death", 8, true);
    anim.Write(content.files.Claim(std::string(kFolder) + "crabeye.m5k"));

    Canvas pupil(20, 20);
    pupil.Disc(10, 10, 9, Solid(Hex(0x101018)));
    pupil.Disc(7, 7, 3, Solid(Hex(0xFFFFFF)));
    pupil.SavePng(content.files.Claim(std::string(kFolder) + "crabpupil.png"));
}

// The beam leaves the eye to the left: a glow charging at the eye, then a
// ray growing, holding and shrinking.
void WriteBeam(Content& content)
{
    AnimBuilder anim(kBeamLength, 60, kFrameRate);
    const auto ray = [&](double length, double glow) {
        Canvas canvas(kBeamLength, 60);
        if (length > 0)
            canvas.Box(kBeamLength - length, 18, length, 24, 12, { Hex(0xFFE0FF), Hex(0xFF40C0) });
        if (glow > 0)
            canvas.Disc(kBeamLength - 20, 30, 8 + 14 * glow, Solid(Hex(0xFF80E0, 0.9)));
        return anim.AddPicture(canvas);
    };
    const auto sequence = [&](const std::string& label, int frames, auto shape) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            const auto [length, glow] = shape(static_cast<double>(i + 1) / frames);
            const uint16_t picture = ray(length, glow);
            anim.NewFrame();
            anim.Place(picture, -kBeamLength, -30);
            if (length > 0)
                anim.Shape("collision", { { static_cast<float>(-length), -12 }, { 0, -12 }, { 0, 12 },
                                            { static_cast<float>(-length), 12 } });
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    const double full = kBeamLength;
    sequence("idle", 1, [](double) { return std::pair { 0.0, 0.0 }; });
    sequence("charge", 6, [](double t) { return std::pair { 0.0, 0.5 + 0.5 * std::sin(2 * M_PI * t) }; });
    sequence("fire", 6, [full](double t) { return std::pair { full * t, 1.0 }; });
    sequence("fire idle", 20, [full](double) { return std::pair { full, 1.0 }; });
    sequence("shrink", 6, [full](double t) { return std::pair { full * (1 - t) + 1, 1.0 - t }; });
    anim.Write(content.files.Claim(std::string(kFolder) + "crabbeam.m5k"));
}

// The pod on the shell's top: a box of two tubes whose lids open ("arm"),
// the rockets leaving at "launch", then reloading.
void WriteRockets(Content& content)
{
    WriteMissilePod(content, std::string(kFolder) + "crab_rockets.m5k", 120, 80, { 40, 10 }, { 80, 10 },
        [](Canvas& canvas, double open, bool loaded) {
            canvas.Box(10, 30, 100, 46, 8, { Hex(0x6A7480), Hex(0x343A42) }, kRim);
            for (const double x : { 40.0, 80.0 }) {
                canvas.Box(x - 14, 10, 28, 30, 4, Solid(Hex(0x20242A)), kRim);
                if (loaded)
                    canvas.Disc(x, 24, 9, Solid(Hex(0xE8E0D0)));
                canvas.Box(x - 14, 10 - 14 * open, 28, 6, 2, Solid(Hex(0xA0A8B0)), { Hex(0x1A0E08), 2 });
            }
        });
}

// ---------------------------------------------------------------------------
// Crater, hum, tables and the street

// The crater: a dark scorched hollow held for 20 s (a slow anim the
// particle shows once). Its debris pictures are the missiles' family's.
void WriteCrater(Content& content)
{
    constexpr int kCraterFrames = 40;
    AnimBuilder anim(200, 60, 2);
    Canvas hollow(200, 60);
    cairo_t* cr = hollow.Context();
    EllipsePath(cr, 100, 30, 90, 0.25);
    cairo_set_source_rgba(cr, 0.12, 0.1, 0.09, 0.9);
    cairo_fill(cr);
    Crack(cr, 60, 30, 40);
    Crack(cr, 140, 30, 40);
    const uint16_t picture = anim.AddPicture(hollow);
    for (int i = 0; i < kCraterFrames; ++i) {
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        if (i == kCraterFrames - 1)
            anim.End();
    }
    anim.Label("idle", 0, kCraterFrames);
    anim.Write(content.files.Claim("images/bosses/tankboss/tankboss_crater.m5k"));
}

// A low machine hum that loops seamlessly: a whole number of periods.
void WriteHum(Content& content)
{
    Sound hum(2.0, 1);
    hum.AddTone(0, 2.0, 55, 55, 0.5, Sound::Wave::Sine, { 0.0, 2.0, 0.0 });
    hum.AddTone(0, 2.0, 110, 110, 0.2, Sound::Wave::Triangle, { 0.0, 2.0, 0.0 });
    hum.Normalise(0.6);
    content.files.WriteText("sounds/mech_hum1.wav", hum.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_MECH_HUM1", "sounds/mech_hum1");
}

// A fair fight: about fifty strikes on the eye; rockets and stomps cost a
// heart.
void AddTables(Content& content)
{
    content.parms.AddGroup("crabboss",
        { { "Hit points", "1200" }, { "Melee Damage", "20" }, { "Shot damage", "20" }, { "Speed", "0.0" },
            { "Speed variation", "0.0" }, { "Explosion level", "2" }, { "Explosion scale", "1.5" },
            { "Difficulty", "90" } });
    content.strings.Add("crabboss_compendium_name", "Mecha Crab");
    content.strings.Add("crabboss_compendium_desc", "Hit its eye. Mind the stomps, the beam and the rockets.");
    AddToughnessText(content, "crabboss");
    content.strings.Add("progress_crab_alley", "CRAB ALLEY");
}

} // namespace

void WriteMissilePod(Content& content, const std::string& path, int width, int height, Vec2 missile1, Vec2 missile2,
    const std::function<void(Canvas&, double open, bool loaded)>& draw)
{
    constexpr int kPodFrameRate = 30;
    AnimBuilder anim(width, height, kPodFrameRate);
    const auto sequence = [&](const std::string& label, int frames, auto look, int eventFrame) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            const auto [open, loaded] = look(static_cast<double>(i + 1) / frames);
            Canvas canvas(width, height);
            draw(canvas, open, loaded);
            const uint16_t picture = anim.AddPicture(canvas);
            anim.NewFrame();
            anim.Place(picture, 0, 0);
            anim.Marker("missile1", missile1.x, missile1.y);
            anim.Marker("missile2", missile2.x, missile2.y);
            if (i == eventFrame)
                anim.Event("launch");
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("idle", 1, [](double) { return std::pair { 0.0, false }; }, -1);
    sequence("arm", 8, [](double t) { return std::pair { t, true }; }, -1);
    sequence("armed idle", 1, [](double) { return std::pair { 1.0, true }; }, -1);
    sequence("launch", 6, [](double t) { return std::pair { 1.0, t < 0.5 }; }, 2);
    sequence("reload", 8, [](double t) { return std::pair { 1.0, t > 0.5 }; }, -1);
    anim.Write(content.files.Claim(path));
}

void AddCrabBoss(Content& content)
{
    WriteBody(content);
    WriteLeg(content, "crableftleg.m5k", kCentreX - kHipX);
    WriteLeg(content, "crabrightleg.m5k", kCentreX + kHipX);
    WriteEye(content);
    WriteBeam(content);
    WriteRockets(content);
    WriteCrater(content);
    WriteHum(content);
    AddTables(content);
    AddCityBossStreet(content, "Crab Alley", "progress_crab_alley", "CrabBoss");
}

} // namespace SampleContent
