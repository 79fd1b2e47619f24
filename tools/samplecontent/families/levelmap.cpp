#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/imagefonts.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

constexpr const char* kLevel = "level_ocean";
constexpr const char* kMapAnim = "images/maps/ocean_map.m5k";
constexpr const char* kPathAnim = "images/maps/ocean_path.m5k";
// The sublevel whose passing plants no flag.
constexpr const char* kNoCheckpoint = "Tokyo Bay";

// Map space; on a wide screen only its band from y 128 to 640 shows.
constexpr int kMapWidth = 1024;
constexpr int kMapHeight = 768;
// Where the route and the target lie on the chart.
constexpr double kPathX = 64;
constexpr double kPathY = 48;
constexpr int kTargetSize = 96;
constexpr double kTargetX = 836;
constexpr double kTargetY = 140;
// The route's stops in the route's own space, one a sublevel in play
// order; the route runs from the lower left towards the target.
struct Stop {
    double x;
    double y;
};
const Stop kStops[] = { { 96, 530 }, { 300, 440 }, { 480, 320 }, { 640, 250 }, { 740, 200 }, { 660, 130 },
    { 760, 90 }, { 900, 60 }, { 940, 150 } };

constexpr int kFlagWidth = 72;
constexpr int kFlagHeight = 104;
constexpr double kPoleX = 14;
constexpr double kPoleFoot = 100;

// ---------------------------------------------------------------------------
// The chart

// A sandy island of the radius with a green middle.
void Island(Canvas& canvas, double x, double y, double radius)
{
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 0.7);
    canvas.Disc(0, 0, radius + 10, Solid(Hex(0x7FC4D8, 0.45)));
    canvas.Disc(0, 0, radius, { Hex(0xF0DCA0), Hex(0xD4B46C) }, { Hex(0x8A6A30), 2 });
    canvas.Disc(-radius * 0.1, -radius * 0.15, radius * 0.6, { Hex(0x5CB04C), Hex(0x2E7A30) });
    cairo_restore(cr);
}

// A compass rose: four long and four short points round a ring.
void CompassRose(Canvas& canvas, double x, double y, double size)
{
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    for (int point = 0; point < 8; ++point) {
        const double length = point % 2 == 0 ? size : size * 0.55;
        cairo_save(cr);
        cairo_rotate(cr, point * M_PI / 4);
        cairo_move_to(cr, 0, -length);
        cairo_line_to(cr, size * 0.14, 0);
        cairo_line_to(cr, -size * 0.14, 0);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.98, 0.93, 0.78, point == 0 ? 1.0 : 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    canvas.Disc(0, 0, size * 0.22, Solid(Hex(0x000000, 0)), { Hex(0xFAEEC8), 2 });
    canvas.Label("N", 0, -size - 14, 18, Typeface::SansBold, Solid(Hex(0xFAEEC8)));
    cairo_restore(cr);
}

// The sea chart: deep water darkening to the edges, a faint grid, wave
// marks, islands, a compass rose and a frame.
void DrawChart(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    canvas.FillAll({ Hex(0x2A78A8), Hex(0x10385E) });
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_set_line_width(cr, 1);
    for (int x = 64; x < kMapWidth; x += 128) {
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, kMapHeight);
    }
    for (int y = 64; y < kMapHeight; y += 128) {
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, kMapWidth, y + 0.5);
    }
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.25);
    cairo_set_line_width(cr, 2);
    for (int mark = 0; mark < 40; ++mark) {
        const double x = 40 + (mark * 173) % 950;
        const double y = 30 + (mark * 97) % 700;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 8, y - 6, x + 16, y + 6, x + 24, y);
    }
    cairo_stroke(cr);
    Island(canvas, 250, 660, 60);
    Island(canvas, 600, 560, 45);
    Island(canvas, 200, 260, 70);
    Island(canvas, 900, 420, 55);
    CompassRose(canvas, 960, 590, 52);
    cairo_rectangle(cr, 6, 6, kMapWidth - 12, kMapHeight - 12);
    cairo_set_source_rgb(cr, 0.36, 0.25, 0.12);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
}

// The level's map: the chart, with the placements of the target's corner
// and of the route.
void WriteMapAnim(Content& content)
{
    AnimBuilder anim(kMapWidth, kMapHeight, 12);
    Canvas chart(kMapWidth, kMapHeight);
    DrawChart(chart);
    const uint16_t chartId = anim.AddPicture(chart);
    for (int i = 0; i < 2; ++i) {
        anim.NewFrame();
        anim.Place(chartId, 0, 0);
        anim.Marker("target_placement", static_cast<float>(kTargetX), static_cast<float>(kTargetY));
        anim.Marker("path_placement", static_cast<float>(kPathX), static_cast<float>(kPathY));
    }
    anim.End();
    anim.Write(content.files.Claim(kMapAnim));
}

// ---------------------------------------------------------------------------
// The route

// The route as sublevel `reached` (from 0) sees it: the whole way dashed
// and faint, the way travelled bright, the stops passed filled, the
// current one ringed (wider when pulsing), those ahead hollow.
void DrawRoute(Canvas& canvas, int stops, int reached, bool pulse)
{
    cairo_t* cr = canvas.Context();
    const double dashes[] = { 14, 10 };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, kStops[0].x, kStops[0].y);
    for (int i = 1; i < stops; ++i)
        cairo_line_to(cr, kStops[i].x, kStops[i].y);
    cairo_line_to(cr, kTargetX + kTargetSize / 2.0 - kPathX, kTargetY + kTargetSize / 2.0 - kPathY);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
    if (reached > 0) {
        cairo_set_line_width(cr, 7);
        cairo_move_to(cr, kStops[0].x, kStops[0].y);
        for (int i = 1; i <= reached; ++i)
            cairo_line_to(cr, kStops[i].x, kStops[i].y);
        cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < stops; ++i) {
        const Stop& stop = kStops[i];
        if (i < reached) {
            canvas.Disc(stop.x, stop.y, 12, { Hex(0xFFE070), Hex(0xD89A20) }, { Hex(0x5A3A08), 2 });
        } else if (i == reached) {
            canvas.Disc(stop.x, stop.y, pulse ? 24 : 20, Solid(Hex(0xFFFFFF, 0.25)), { Hex(0xFFF4C0), 3 });
            canvas.Disc(stop.x, stop.y, 10, Solid(Hex(0xFFE070)), { Hex(0x5A3A08), 2 });
        } else {
            canvas.Disc(stop.x, stop.y, 11, Solid(Hex(0x10385E, 0.6)), { Hex(0xE8F4FF), 3 });
        }
    }
}

// The route: for each sublevel n a label "path<n + 1>" of two frames (the
// current stop pulsing), every frame with the stops' markers "node0" on.
void WriteRouteAnim(Content& content, int stops)
{
    AnimBuilder anim(kMapWidth, kMapHeight, 3);
    for (int reached = 0; reached < stops; ++reached) {
        const int first = anim.FrameCount();
        for (int frame = 0; frame < 2; ++frame) {
            Canvas route(kMapWidth, kMapHeight);
            DrawRoute(route, stops, reached, frame == 1);
            const uint16_t picture = anim.AddPicture(route);
            anim.NewFrame();
            anim.Place(picture, 0, 0);
            for (int i = 0; i < stops; ++i)
                anim.Marker("node" + std::to_string(i), static_cast<float>(kStops[i].x),
                    static_cast<float>(kStops[i].y));
        }
        anim.End();
        anim.Label("path" + std::to_string(reached + 1), first, 2);
    }
    anim.Write(content.files.Claim(kPathAnim));
}

// ---------------------------------------------------------------------------
// The target and the flags

// A red and white bullseye.
void DrawTarget(Canvas& canvas)
{
    const double c = kTargetSize / 2.0;
    canvas.Disc(c, c, c - 4, Solid(Hex(0xE8403A)), { Hex(0x4A0808), 3 });
    canvas.Disc(c, c, c * 0.66, Solid(Hex(0xFFF4E8)));
    canvas.Disc(c, c, c * 0.4, Solid(Hex(0xE8403A)));
    canvas.Disc(c, c, c * 0.15, Solid(Hex(0xFFF4E8)));
}

// The target, pulsing in a loop.
void WriteTargetAnim(Content& content)
{
    constexpr int kFrames = 8;
    AnimBuilder anim(kTargetSize, kTargetSize, 10);
    Canvas target(kTargetSize, kTargetSize);
    DrawTarget(target);
    const uint16_t picture = anim.AddPicture(target);
    for (int i = 0; i < kFrames; ++i) {
        anim.NewFrame();
        anim.Place(picture, 0, 0, static_cast<float>(0.9 + 0.1 * std::sin(2 * M_PI * i / kFrames)));
    }
    anim.End();
    anim.Write(content.files.Claim("images/maps/target.m5k"));
}

// A pole with a red and yellow pennant whose top is `height` above the
// pole's foot, its tail swinging by the wave (-1 to 1).
void DrawFlag(Canvas& canvas, double height, double wave)
{
    cairo_t* cr = canvas.Context();
    canvas.Box(kPoleX - 3, 6, 6, kPoleFoot - 6, 2, { Hex(0xE8E0D0), Hex(0x8A8070) }, { Hex(0x3A3020), 1 });
    canvas.Disc(kPoleX, 6, 5, Solid(Hex(0xFFE070)), { Hex(0x5A3A08), 1 });
    const double top = kPoleFoot - height;
    cairo_move_to(cr, kPoleX + 2, top);
    cairo_curve_to(cr, kPoleX + 20, top - 6 * wave, kPoleX + 40, top + 6 * wave, kFlagWidth - 4, top + 16 + 4 * wave);
    cairo_curve_to(cr, kPoleX + 40, top + 28 + 6 * wave, kPoleX + 20, top + 34 - 6 * wave, kPoleX + 2, top + 34);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.9, 0.18, 0.16);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.3, 0.03, 0.02);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    canvas.Disc(kPoleX + 22, top + 17, 7, Solid(Hex(0xFFE070)));
}

// The checkpoint flag, standing on its "center" at the pole's foot: "rise"
// hoists the pennant, "wave" flutters it at the top.
void WriteFlagAnim(Content& content)
{
    AnimBuilder anim(kFlagWidth, kFlagHeight, 12);
    constexpr int kRiseFrames = 8;
    for (int i = 0; i < kRiseFrames; ++i) {
        Canvas flag(kFlagWidth, kFlagHeight);
        DrawFlag(flag, 36 + (kPoleFoot - 46) * (i + 1) / kRiseFrames, 0.3);
        const uint16_t picture = anim.AddPicture(flag);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        anim.Marker("center", static_cast<float>(kPoleX), static_cast<float>(kPoleFoot));
    }
    anim.End();
    anim.Label("rise", 0, kRiseFrames);
    constexpr int kWaveFrames = 6;
    for (int i = 0; i < kWaveFrames; ++i) {
        Canvas flag(kFlagWidth, kFlagHeight);
        DrawFlag(flag, kPoleFoot - 10, std::sin(2 * M_PI * i / kWaveFrames));
        const uint16_t picture = anim.AddPicture(flag);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        anim.Marker("center", static_cast<float>(kPoleX), static_cast<float>(kPoleFoot));
    }
    anim.End();
    anim.Label("wave", kRiseFrames, kWaveFrames);
    anim.Write(content.files.Claim("images/maps/checkpoint_flag.m5k"));
}

// ---------------------------------------------------------------------------
// Music, font and texts

// "music/levelmap_music": four bars of a swaying tune in D minor at 96
// beats a minute that loop, over a plucked bass.
void WriteMusic(Content& content)
{
    constexpr double kBeat = 60.0 / 96;
    const int melody[12] = { 62, 65, 69, 67, 65, 64, 62, 64, 65, 69, 67, 62 };
    const int bass[4] = { 38, 41, 43, 38 };
    Sound music(12 * kBeat, 2);
    for (int step = 0; step < 12; ++step) {
        const double frequency = NoteFrequency(melody[step]);
        music.AddTone(step * kBeat, kBeat * 0.95, frequency, frequency, 0.3, Wave::Triangle,
            { 0.01, 0.6, 0.05 }, 0.15);
    }
    for (int bar = 0; bar < 4; ++bar) {
        const double frequency = NoteFrequency(bass[bar]);
        music.AddTone(bar * 3 * kBeat, 3 * kBeat, frequency, frequency, 0.45, Wave::Sine,
            { 0.005, 0.5, 0.1 }, -0.2);
    }
    music.Normalise(0.7);
    music.WriteOgg(content.files.Claim("music/levelmap_music.ogg"), content.scratchFolder);
}

void WriteFont(Content& content)
{
    ImageFontStyle style;
    style.typeface = Typeface::SansBold;
    style.pixelSize = 38;
    style.footShade = Hex(0xFFE0A0);
    style.outlineWidth = 3;
    style.outlineColour = Hex(0x08182A);
    WriteImageFont(content.files, content.typefaces, "fonts/buttonbig.txt", style);
    content.manifest.Add("Game", ResourceManifest::Kind::Font, "FONT_BUTTON_BIG", "fonts/buttonbig.txt");
}

// The ocean level gets its map and route; the sublevel named has no
// checkpoint.
void GiveLevelItsMap(Content& content)
{
    XmlElement* level = content.levels.FindLevel(kLevel);
    if (!level)
        throw std::runtime_error("the level map family needs the ocean level");
    level->Set("mapanim", kMapAnim).Set("mappathanim", kPathAnim);
    int sublevels = 0;
    for (XmlElement& sublevel : level->children) {
        if (sublevel.name != "sublevel")
            continue;
        ++sublevels;
        if (sublevel.Get("name") == kNoCheckpoint)
            sublevel.Set("checkpoint", "no");
    }
    if (sublevels > static_cast<int>(std::size(kStops)))
        throw std::runtime_error("the ocean route has fewer stops than the level has sublevels");
    WriteRouteAnim(content, sublevels);
}

} // namespace

void AddLevelMap(Content& content)
{
    GiveLevelItsMap(content);
    WriteMapAnim(content);
    WriteTargetAnim(content);
    WriteFlagAnim(content);
    WriteMusic(content);
    WriteFont(content);
    content.strings.Add("mission", "MISSION");
    content.strings.Add("clicktocontinue", "CLICK OR PRESS ANY KEY TO CONTINUE");
    content.strings.Add("clicktocontinuejoy", "PRESS ANY BUTTON TO CONTINUE");
}

} // namespace SampleContent
