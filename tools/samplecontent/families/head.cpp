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

constexpr int kHeadSize = 128;
constexpr double kHeadRadius = 52;
// Where the helmet sits: on the crown, above the eyes.
constexpr float kShellX = kHeadSize / 2.0f - 6;
constexpr float kShellY = kHeadSize / 2.0f - 40;

// The creature's head seen from the side: a round purple body with two
// eyes looking right; a mouth of the radius opens below them when it roars
// or talks (none at 0).
void DrawHead(Canvas& canvas, double mouth = 0)
{
    const double centre = kHeadSize / 2.0;
    canvas.Disc(centre, centre, kHeadRadius, { Hex(0xB565D8), Hex(0x6A2C8C) }, { Hex(0x2E0F3E), 3 });
    for (const double x : { centre + 10, centre + 30 }) {
        canvas.Disc(x, centre - 14, 11, Solid(Hex(0xFFFFFF)), { Hex(0x2E0F3E), 2 });
        canvas.Disc(x + 4, centre - 14, 5, Solid(Hex(0x101018)));
    }
    if (mouth > 0) {
        canvas.Disc(centre + 24, centre + 18, mouth, Solid(Hex(0x2A0A1C)), { Hex(0x2E0F3E), 2 });
        canvas.Disc(centre + 24, centre + 18 + mouth * 0.45, mouth * 0.5, Solid(Hex(0xD8405A)));
    }
}

// The webbing between the limbs: a faint membrane just larger than the
// head, below it; purple on land, a wider sea-green fan under water.
void DrawWebbing(Canvas& canvas, uint32_t colour, double spread)
{
    const double centre = kHeadSize / 2.0;
    canvas.Disc(centre, centre + 6, kHeadRadius + spread, Solid(Hex(colour, 0.45)));
}

// The sheen over the head: a dry highlight on land, wet glints under water.
void DrawCityOverlay(Canvas& canvas)
{
    const double centre = kHeadSize / 2.0;
    canvas.Disc(centre - 20, centre - 26, 12, Solid(Hex(0xFFFFFF, 0.3)));
}

void DrawOceanOverlay(Canvas& canvas)
{
    const double centre = kHeadSize / 2.0;
    canvas.Disc(centre - 22, centre - 24, 9, Solid(Hex(0xCFF6FF, 0.45)));
    canvas.Disc(centre - 8, centre - 34, 5, Solid(Hex(0xCFF6FF, 0.45)));
    canvas.Disc(centre - 30, centre - 8, 4, Solid(Hex(0xCFF6FF, 0.45)));
}

// The head's rim as a polygon of the corners, just inside the drawn one.
std::vector<Vec2> HeadOutline(int corners)
{
    const double centre = kHeadSize / 2.0;
    std::vector<Vec2> points;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * M_PI * i / corners;
        points.push_back({ static_cast<float>(std::round(centre + (kHeadRadius - 2) * std::cos(angle))),
            static_cast<float>(std::round(centre + (kHeadRadius - 2) * std::sin(angle))) });
    }
    return points;
}

// One picture in a named group of the frame.
void PlaceInGroup(AnimBuilder& anim, const char* group, uint16_t picture)
{
    anim.GroupStart(group);
    anim.Place(picture, 0, 0);
    anim.GroupEnd();
}

// The pictures of one frame of the head anim.
struct HeadLook {
    uint16_t head;
    uint16_t cityWebbing;
    uint16_t oceanWebbing;
    uint16_t cityOverlay;
    uint16_t oceanOverlay;
};

// One frame of the head anim showing the head picture; end closes a label.
void WriteHeadFrame(AnimBuilder& anim, const HeadLook& look, uint16_t head, bool end)
{
    anim.NewFrame();
    PlaceInGroup(anim, "webbing_city", look.cityWebbing);
    PlaceInGroup(anim, "webbing_ocean3and4", look.oceanWebbing);
    anim.Place(head, 0, 0);
    PlaceInGroup(anim, "overlay_city", look.cityOverlay);
    PlaceInGroup(anim, "overlay_ocean3and4", look.oceanOverlay);
    anim.Shape("collision", HeadOutline(12));
    // The front of the head, between the eyes and the rim.
    anim.Marker("tip", kHeadSize / 2.0f + kHeadRadius, kHeadSize / 2.0f);
    anim.Marker("SNAILSHELL", kShellX, kShellY);
    if (end)
        anim.End();
}

uint16_t AddHeadPicture(AnimBuilder& anim, double mouth)
{
    Canvas head(kHeadSize, kHeadSize);
    DrawHead(head, mouth);
    return anim.AddPicture(head);
}

uint16_t AddPicture(AnimBuilder& anim, void (*draw)(Canvas&))
{
    Canvas canvas(kHeadSize, kHeadSize);
    draw(canvas);
    return anim.AddPicture(canvas);
}

// "images/krel/head/head.m5k": the head over its webbing (the limbs' back
// parts are drawn right after a group named "web..."), the land and the
// ocean looks as groups the head shows and hides, the "collision"
// outline, the "tip" marker and the helmet's place "SNAILSHELL". Besides
// "idle" it has the hurt voices: the roars "roar1" (0.3 s) and "roar2"
// (0.4 s), and the alternative voices "ok", "what" and "yeah" (0.2 s each);
// the head is immune while one plays.
void WriteHeadAnim(Content& content)
{
    AnimBuilder anim(kHeadSize, kHeadSize, 30);
    HeadLook look {};
    look.head = AddHeadPicture(anim, 0);
    look.cityWebbing = AddPicture(anim, [](Canvas& canvas) { DrawWebbing(canvas, 0x7A3FA0, 8); });
    look.oceanWebbing = AddPicture(anim, [](Canvas& canvas) { DrawWebbing(canvas, 0x2E9E8C, 14); });
    look.cityOverlay = AddPicture(anim, DrawCityOverlay);
    look.oceanOverlay = AddPicture(anim, DrawOceanOverlay);
    const uint16_t roarWide = AddHeadPicture(anim, 15);
    const uint16_t roarHalf = AddHeadPicture(anim, 10);
    const uint16_t talking = AddHeadPicture(anim, 6);

    // The head loops its "idle" label: two frames, for a label of one runs
    // on into the next (the roar) before its end takes it back.
    WriteHeadFrame(anim, look, look.head, false);
    WriteHeadFrame(anim, look, look.head, true);
    anim.Label("idle", 0, 2);
    int frame = 2;
    const auto voice = [&](const char* label, int frames, uint16_t open, uint16_t half) {
        for (int i = 0; i < frames; ++i)
            WriteHeadFrame(anim, look, i % 4 < 2 ? open : half, i == frames - 1);
        anim.Label(label, frame, frames);
        frame += frames;
    };
    voice("roar1", 9, roarWide, roarHalf);
    voice("roar2", 12, roarHalf, roarWide);
    for (const char* label : { "ok", "what", "yeah" })
        voice(label, 6, talking, look.head);
    anim.Write(content.files.Claim("images/krel/head/head.m5k"));
}

// A slime blob's shape: overlapping discs in white (the trail tints them),
// soft at the rim.
void DrawBlob(Canvas& canvas, const std::vector<std::vector<double>>& discs)
{
    for (const std::vector<double>& disc : discs)
        canvas.Disc(disc[0], disc[1], disc[2], Solid(Hex(0xFFFFFF, 0.9)));
}

// "images/city/common/trail_blobs.m5k": three blob shapes, the labels "0",
// "1" and "2", one frame each.
void WriteTrailBlobs(Content& content)
{
    constexpr int kBlobWidth = 40;
    constexpr int kBlobHeight = 16;
    const std::vector<std::vector<std::vector<double>>> shapes = {
        { { 20, 8, 7 }, { 12, 9, 5 }, { 28, 8, 5 } },
        { { 16, 8, 7 }, { 25, 9, 6 }, { 33, 10, 3 } },
        { { 20, 9, 6 }, { 10, 8, 4 }, { 30, 7, 4 }, { 24, 11, 4 } },
    };
    AnimBuilder anim(kBlobWidth, kBlobHeight, 30);
    for (size_t i = 0; i < shapes.size(); ++i) {
        Canvas canvas(kBlobWidth, kBlobHeight);
        DrawBlob(canvas, shapes[i]);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        anim.End();
        anim.Label(std::to_string(i), static_cast<int>(i), 1);
    }
    anim.Write(content.files.Claim("images/city/common/trail_blobs.m5k"));
}

// "images/city/common/asphalt_particle0" and "1": two grey chips of road.
void WriteAsphaltParticles(Content& content)
{
    const uint32_t greys[] = { 0x4A4A4E, 0x6B6A66 };
    for (int i = 0; i < 2; ++i) {
        Canvas canvas(10, 8);
        cairo_t* cr = canvas.Context();
        cairo_set_source_rgb(cr, ((greys[i] >> 16) & 0xFF) / 255.0, ((greys[i] >> 8) & 0xFF) / 255.0,
            (greys[i] & 0xFF) / 255.0);
        cairo_move_to(cr, 1, 5);
        cairo_line_to(cr, 4, 1);
        cairo_line_to(cr, 9, 2);
        cairo_line_to(cr, 8, 7);
        cairo_line_to(cr, 3, 7);
        cairo_close_path(cr);
        cairo_fill(cr);
        canvas.SavePng(
            content.files.Claim("images/city/common/asphalt_particle" + std::to_string(i) + ".png"));
    }
}

// "SOUND_ROLLING": the head rolling over the road, a low gritty rumble that
// loops while a direction is held.
void WriteRollingSound(Content& content)
{
    constexpr double kSeconds = 1.0;
    Sound rolling(kSeconds, 1);
    const Sound::Envelope steady { 0.0, 0.0, 0.0 };
    rolling.AddNoise(0, kSeconds, 0.6, 300, steady, 0x5107);
    rolling.AddNoise(0, kSeconds, 0.15, 2500, steady, 0x2A11);
    rolling.AddTone(0, kSeconds, 55, 55, 0.25, Sound::Wave::Triangle, steady);
    rolling.Normalise(0.6);
    content.files.WriteText("sounds/rolling.wav", rolling.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_ROLLING", "sounds/rolling");
}

} // namespace

void AddHead(Content& content)
{
    WriteHeadAnim(content);
    WriteTrailBlobs(content);
    WriteAsphaltParticles(content);
    WriteRollingSound(content);
    // The head's rolling and the ring's place below it.
    content.parms.Add("Game", "Krel roll speed", "0.023");
    content.parms.Add("Game", "Krel speed", "2.3");
    content.parms.Add("Game", "Krel leg center Y", "0");
    content.parms.Add("Game", "Krel draw arms", "true");
}

} // namespace SampleContent
