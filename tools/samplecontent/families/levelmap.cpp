#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/imagefonts.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// The ocean sublevel whose passing plants no flag.
constexpr const char* kNoCheckpoint = "Tokyo Bay";

// Map space; on a wide screen only its band from y 96 to 672 shows, and
// the title above and the prompt and the lives below cover its edges: the
// routes keep to the band from y 280 to 540.
constexpr int kMapWidth = 1024;
constexpr int kMapHeight = 768;
constexpr int kTargetSize = 96;

struct Point {
    double x;
    double y;
};

// How a route is drawn: the whole way, the way travelled, and the stops.
struct RouteColours {
    Rgba way;
    Rgba travelled;
    uint32_t passedTop;
    uint32_t passedBottom;
    uint32_t aheadFill;
    uint32_t aheadRim;
};

// One level's map: its chart, and the way its route takes from the first
// stop to the target (its last point), in map space.
struct LevelMapLook {
    const char* level;
    const char* mapAnim;
    const char* pathAnim;
    void (*drawChart)(Canvas&);
    std::vector<Point> way;
    RouteColours colours;
};

constexpr int kFlagWidth = 72;
constexpr int kFlagHeight = 104;
constexpr double kPoleX = 14;
constexpr double kPoleFoot = 100;

// ---------------------------------------------------------------------------
// The charts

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

// A wooden frame round the whole map.
void Frame(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    cairo_rectangle(cr, 6, 6, kMapWidth - 12, kMapHeight - 12);
    cairo_set_source_rgb(cr, 0.36, 0.25, 0.12);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
}

// The sea chart: deep water darkening to the edges, a faint grid, wave
// marks, islands, a compass rose and a frame.
void DrawSeaChart(Canvas& canvas)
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
    Island(canvas, 250, 640, 60);
    Island(canvas, 700, 600, 45);
    Island(canvas, 230, 180, 70);
    Island(canvas, 960, 380, 40);
    CompassRose(canvas, 960, 600, 52);
    Frame(canvas);
}

// The city's streets: avenues down and streets across, each a pale band
// with a dashed middle line.
constexpr double kAvenues[] = { 70, 240, 410, 580, 750, 920 };
constexpr double kStreets[] = { 80, 180, 290, 400, 520, 640, 730 };
constexpr double kStreetWidth = 26;

void StreetBand(cairo_t* cr, double x, double y, double width, double height)
{
    cairo_rectangle(cr, x, y, width, height);
    cairo_set_source_rgb(cr, 0.82, 0.82, 0.8);
    cairo_fill(cr);
}

// A city seen from above: blocks of roofs in muted colours between the
// streets, a park, a river crossing the top and a frame.
void DrawCityChart(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    canvas.FillAll({ Hex(0xD8CCB0), Hex(0xB8AC90) });
    const uint32_t roofs[] = { 0xB86A4A, 0x8A8AA0, 0xC8A060, 0x7A9A8A, 0xA07070, 0x9A9070 };
    for (size_t row = 0; row + 1 < std::size(kStreets); ++row) {
        for (size_t column = 0; column + 1 < std::size(kAvenues); ++column) {
            const double left = kAvenues[column] + kStreetWidth / 2 + 6;
            const double top = kStreets[row] + kStreetWidth / 2 + 6;
            const double width = kAvenues[column + 1] - kAvenues[column] - kStreetWidth - 12;
            const double height = kStreets[row + 1] - kStreets[row] - kStreetWidth - 12;
            if (row == 3 && column == 2) {
                canvas.Box(
                    left, top, width, height, 10, { Hex(0x7AC060), Hex(0x4A8A3A) }, { Hex(0x2A5A20), 2 });
                for (int tree = 0; tree < 5; ++tree)
                    canvas.Disc(left + 20 + tree * (width - 40) / 4, top + height / 2 + (tree % 2 ? 12 : -12),
                        11, Solid(Hex(0x2E7A30)));
                continue;
            }
            // Two buildings a block, in colours that vary from block to block.
            const uint32_t roof = roofs[(row * 5 + column * 3) % std::size(roofs)];
            const double split = width * (0.4 + 0.2 * ((row + column) % 2));
            canvas.Box(left, top, split - 4, height, 4, Solid(Hex(roof)), { Hex(0x3A3028), 2 });
            canvas.Box(left + split + 4, top, width - split - 4, height, 4,
                Solid(Hex(roofs[(row * 5 + column * 3 + 2) % std::size(roofs)])), { Hex(0x3A3028), 2 });
        }
    }
    for (const double x : kAvenues)
        StreetBand(cr, x - kStreetWidth / 2, 0, kStreetWidth, kMapHeight);
    for (const double y : kStreets)
        StreetBand(cr, 0, y - kStreetWidth / 2, kMapWidth, kStreetWidth);
    const double dashes[] = { 10, 10 };
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    for (const double x : kAvenues) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, kMapHeight);
    }
    for (const double y : kStreets) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kMapWidth, y);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The river across the top, under its bridges.
    cairo_move_to(cr, 0, 110);
    cairo_curve_to(cr, 300, 60, 700, 170, kMapWidth, 100);
    cairo_set_source_rgb(cr, 0.3, 0.55, 0.8);
    cairo_set_line_width(cr, 46);
    cairo_stroke(cr);
    CompassRose(canvas, 960, 600, 44);
    Frame(canvas);
}

const std::vector<LevelMapLook>& Looks()
{
    static const std::vector<LevelMapLook> looks = {
        { "level_ocean", "images/maps/ocean_map.m5k", "images/maps/ocean_path.m5k", DrawSeaChart,
            { { 100, 520 }, { 330, 500 }, { 560, 525 }, { 800, 500 }, { 905, 440 }, { 820, 395 },
                { 580, 405 }, { 340, 380 }, { 120, 350 }, { 150, 295 }, { 400, 285 }, { 640, 300 },
                { 900, 290 } },
            { Hex(0xFFFFFF, 0.35), Hex(0xFFD84C), 0xFFE070, 0xD89A20, 0x10385E, 0xE8F4FF } },
        // Along the streets.
        { "level_city", "images/maps/city_map.m5k", "images/maps/city_path.m5k", DrawCityChart,
            { { 70, 520 }, { 410, 520 }, { 410, 400 }, { 750, 400 }, { 750, 520 }, { 920, 520 }, { 920, 290 },
                { 580, 290 }, { 240, 290 }, { 240, 400 }, { 70, 400 }, { 70, 290 } },
            { Hex(0x3A3050, 0.45), Hex(0xE8402A), 0xFF8A5A, 0xC83A1A, 0xF8F0E0, 0x3A3050 } },
    };
    return looks;
}

// ---------------------------------------------------------------------------
// The maps and their routes

Point Target(const LevelMapLook& look)
{
    return look.way.back();
}

// The level's map: the chart, with the placements of the target's corner
// and of the route (which is drawn in map space).
void WriteMapAnim(Content& content, const LevelMapLook& look)
{
    AnimBuilder anim(kMapWidth, kMapHeight, 12);
    Canvas chart(kMapWidth, kMapHeight);
    look.drawChart(chart);
    const uint16_t chartId = anim.AddPicture(chart);
    const Point target = Target(look);
    for (int i = 0; i < 2; ++i) {
        anim.NewFrame();
        anim.Place(chartId, 0, 0);
        anim.Marker("target_placement", static_cast<float>(target.x - kTargetSize / 2.0),
            static_cast<float>(target.y - kTargetSize / 2.0));
        anim.Marker("path_placement", 0, 0);
    }
    anim.End();
    anim.Write(content.files.Claim(look.mapAnim));
}

// The distance along the way to each of its points, from its start.
std::vector<double> WayLengths(const std::vector<Point>& way)
{
    std::vector<double> lengths = { 0 };
    for (size_t i = 1; i < way.size(); ++i)
        lengths.push_back(lengths.back() + std::hypot(way[i].x - way[i - 1].x, way[i].y - way[i - 1].y));
    return lengths;
}

// The way's points from its start up to the distance along it, the last
// one at that distance.
std::vector<Point> WayUpTo(const std::vector<Point>& way, double along)
{
    const std::vector<double> lengths = WayLengths(way);
    std::vector<Point> points = { way[0] };
    for (size_t i = 1; i < way.size(); ++i) {
        if (lengths[i] >= along) {
            const double share = (along - lengths[i - 1]) / (lengths[i] - lengths[i - 1]);
            points.push_back({ way[i - 1].x + share * (way[i].x - way[i - 1].x),
                way[i - 1].y + share * (way[i].y - way[i - 1].y) });
            return points;
        }
        points.push_back(way[i]);
    }
    return points;
}

// How far along its way a route of the count puts each stop: evenly
// spaced, the first at the start, the last one step short of the target.
double StopDistance(const LevelMapLook& look, int stop, int count)
{
    return WayLengths(look.way).back() * stop / count;
}

std::vector<Point> Stops(const LevelMapLook& look, int count)
{
    std::vector<Point> stops;
    for (int stop = 0; stop < count; ++stop)
        stops.push_back(WayUpTo(look.way, StopDistance(look, stop, count)).back());
    return stops;
}

void Polyline(cairo_t* cr, const std::vector<Point>& points)
{
    cairo_move_to(cr, points[0].x, points[0].y);
    for (const Point& point : points)
        cairo_line_to(cr, point.x, point.y);
}

// The route as sublevel `reached` (from 0) sees it: the whole way dashed
// and faint, the way travelled bright, the stops passed filled, the
// current one ringed (wider when pulsing), those ahead hollow.
void DrawRoute(
    Canvas& canvas, const LevelMapLook& look, const std::vector<Point>& stops, int reached, bool pulse)
{
    cairo_t* cr = canvas.Context();
    const RouteColours& colours = look.colours;
    const double dashes[] = { 14, 10 };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 5);
    Polyline(cr, look.way);
    cairo_set_source_rgba(cr, colours.way.r, colours.way.g, colours.way.b, colours.way.a);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    if (reached > 0) {
        cairo_set_line_width(cr, 7);
        Polyline(cr, WayUpTo(look.way, StopDistance(look, reached, static_cast<int>(stops.size()))));
        cairo_set_source_rgba(
            cr, colours.travelled.r, colours.travelled.g, colours.travelled.b, colours.travelled.a);
        cairo_stroke(cr);
    }
    for (int i = 0; i < static_cast<int>(stops.size()); ++i) {
        const Point& stop = stops[static_cast<size_t>(i)];
        if (i < reached) {
            canvas.Disc(stop.x, stop.y, 12, { Hex(colours.passedTop), Hex(colours.passedBottom) },
                { Hex(0x3A2A08), 2 });
        } else if (i == reached) {
            canvas.Disc(
                stop.x, stop.y, pulse ? 24 : 20, Solid(Hex(0xFFFFFF, 0.25)), { Hex(colours.passedTop), 3 });
            canvas.Disc(stop.x, stop.y, 10, Solid(Hex(colours.passedTop)), { Hex(0x3A2A08), 2 });
        } else {
            canvas.Disc(stop.x, stop.y, 11, Solid(Hex(colours.aheadFill, 0.6)), { Hex(colours.aheadRim), 3 });
        }
    }
}
// The route: for each sublevel n a label "path<n + 1>" of two frames (the
// current stop pulsing), every frame with the stops' markers "node0" on.
void WriteRouteAnim(Content& content, const LevelMapLook& look, int sublevels)
{
    const std::vector<Point> stops = Stops(look, sublevels);
    AnimBuilder anim(kMapWidth, kMapHeight, 3);
    for (int reached = 0; reached < sublevels; ++reached) {
        const int first = anim.FrameCount();
        for (int frame = 0; frame < 2; ++frame) {
            Canvas route(kMapWidth, kMapHeight);
            DrawRoute(route, look, stops, reached, frame == 1);
            const uint16_t picture = anim.AddPicture(route);
            anim.NewFrame();
            anim.Place(picture, 0, 0);
            for (size_t i = 0; i < stops.size(); ++i)
                anim.Marker("node" + std::to_string(i), static_cast<float>(stops[i].x),
                    static_cast<float>(stops[i].y));
        }
        anim.End();
        anim.Label("path" + std::to_string(reached + 1), first, 2);
    }
    anim.Write(content.files.Claim(look.pathAnim));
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

// Each level of a look gets its map; the ocean sublevel named has no
// checkpoint.
void GiveLevelsTheirMaps(Content& content)
{
    for (const LevelMapLook& look : Looks()) {
        XmlElement* level = content.levels.FindLevel(look.level);
        if (!level)
            throw std::runtime_error(std::string("the level map family needs the level ") + look.level);
        level->Set("mapanim", look.mapAnim).Set("mappathanim", look.pathAnim);
        WriteMapAnim(content, look);
    }
    if (XmlElement* tokyo = content.levels.FindSublevel("level_ocean", kNoCheckpoint))
        tokyo->Set("checkpoint", "no");
}

int SublevelCount(XmlElement& level)
{
    return static_cast<int>(std::count_if(level.children.begin(), level.children.end(),
        [](const XmlElement& child) { return child.name == "sublevel"; }));
}

} // namespace

void AddLevelMap(Content& content)
{
    GiveLevelsTheirMaps(content);
    WriteTargetAnim(content);
    WriteFlagAnim(content);
    WriteMusic(content);
    WriteFont(content);
    content.strings.Add("mission", "MISSION");
    content.strings.Add("clicktocontinue", "CLICK OR PRESS ANY KEY TO CONTINUE");
    content.strings.Add("clicktocontinuejoy", "PRESS ANY BUTTON TO CONTINUE");
}

void AddLevelMapRoutes(Content& content)
{
    for (const LevelMapLook& look : Looks()) {
        XmlElement* level = content.levels.FindLevel(look.level);
        if (!level)
            throw std::runtime_error(std::string("the level map routes need the level ") + look.level);
        WriteRouteAnim(content, look, SublevelCount(*level));
    }
}

} // namespace SampleContent
