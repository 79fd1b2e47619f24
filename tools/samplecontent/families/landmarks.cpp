#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

// The landmark bosses of the city: the opera house and the statue, their
// anims and parameters, and a short street ending with each.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;
// A landmark's stage is its picture widened for the shake; its position
// (the anim's "center") is the middle of its foot.
constexpr int kStageMargin = 20;
constexpr int kShakeFrames = 8;
constexpr float kShakeOffsets[kShakeFrames] = { 6, -6, 5, -4, 3, -2, 1, 0 };
// The collapse: 2.5 s of the ruin sinking into its rubble under dust.
constexpr int kCollapseFrames = 75;
constexpr double kRuinHeights[] = { 0.85, 0.65, 0.45, 0.3, 0.18 };
constexpr int kDebrisSize = 26;

// How a landmark looks at a damage level (0 to 2) on a canvas of its size.
using DrawLandmark = std::function<void(Canvas&, int level)>;

struct LandmarkLook {
    std::string path;
    int width;
    int height;
    DrawLandmark draw;
    // The outline that collides, in picture space.
    std::vector<Vec2> outline;
    // The colour of its rubble and debris, 0xRRGGBB.
    uint32_t rubble;
};

// Scorch marks and cracks over the picture: more at level 2.
void DrawScars(Canvas& canvas, int level, double x, double y, double width, double height)
{
    if (level == 0)
        return;
    cairo_t* cr = canvas.Context();
    const int scars = level == 1 ? 2 : 5;
    for (int i = 0; i < scars; ++i) {
        const double sx = x + width * (0.15 + 0.7 * i / std::max(1, scars - 1));
        const double sy = y + height * (0.25 + 0.12 * (i % 4));
        Scorch(cr, sx, sy, 14 + 4 * level);
        Crack(cr, sx + 8, sy - 10, 26 + 10 * level);
    }
}

// ---------------------------------------------------------------------------
// The opera house: a stone podium under white shell roofs

constexpr int kOperaWidth = 560;
constexpr int kOperaHeight = 300;

// One shell roof: a curved sail from its foot at x (width w) up to its tip.
void DrawSail(Canvas& canvas, double x, double w, double tipX, double tipY, double foot)
{
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, x, foot);
    cairo_curve_to(cr, x + w * 0.1, foot - (foot - tipY) * 0.6, tipX - w * 0.3, tipY + 10, tipX, tipY);
    cairo_curve_to(cr, tipX + w * 0.05, tipY + (foot - tipY) * 0.5, x + w * 0.9, foot - 20, x + w, foot);
    cairo_close_path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(x, tipY, x + w, foot);
    cairo_pattern_add_color_stop_rgb(shade, 0, 1.0, 1.0, 0.98);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.78, 0.8, 0.82);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, 0.3, 0.32, 0.36);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The tiles' ribs.
    cairo_set_source_rgba(cr, 0.55, 0.58, 0.62, 0.7);
    cairo_set_line_width(cr, 1.5);
    for (int rib = 1; rib < 4; ++rib) {
        cairo_move_to(cr, x + w * rib / 4.0, foot);
        cairo_line_to(cr, tipX, tipY + 6);
        cairo_stroke(cr);
    }
}

void DrawOperaHouse(Canvas& canvas, int level)
{
    const double foot = kOperaHeight - 70;
    DrawSail(canvas, 60, 170, 190, 40, foot);
    DrawSail(canvas, 190, 150, 300, 80, foot);
    DrawSail(canvas, 300, 140, 410, 20, foot);
    DrawSail(canvas, 410, 110, 490, 110, foot);
    canvas.Box(10, foot - 6, kOperaWidth - 20, 76, 6, { Hex(0xD8B890), Hex(0x9A7A56) }, { Hex(0x3A2A1A), 3 });
    for (int step = 0; step < 4; ++step)
        canvas.Box(20 + step * 10, foot + 14 + step * 12, kOperaWidth - 40 - step * 20, 4, 1,
            Solid(Hex(0x7A5A3A)));
    DrawScars(canvas, level, 60, 40, 440, 180);
}

// ---------------------------------------------------------------------------
// The statue: a copper-green figure with a torch on a stone pedestal

constexpr int kStatueWidth = 220;
constexpr int kStatueHeight = 560;
constexpr double kPedestalTop = 360;

void DrawStatue(Canvas& canvas, int level)
{
    const Rgba copper = Hex(0x6AB49A);
    const Outline rim { Hex(0x23463A), 3 };
    canvas.Box(20, kPedestalTop, 180, kStatueHeight - kPedestalTop, 4, { Hex(0xC8BCA8), Hex(0x8A7E6A) },
        { Hex(0x3A3428), 3 });
    canvas.Box(10, kPedestalTop - 10, 200, 20, 3, Solid(Hex(0xB0A48E)), { Hex(0x3A3428), 2 });
    cairo_t* cr = canvas.Context();
    // The robe.
    cairo_move_to(cr, 62, kPedestalTop - 10);
    cairo_line_to(cr, 86, 150);
    cairo_line_to(cr, 134, 150);
    cairo_line_to(cr, 158, kPedestalTop - 10);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, copper.r, copper.g, copper.b, 1.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.14, 0.27, 0.23);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The raised arm and the torch's flame.
    canvas.Box(132, 50, 18, 110, 8, Solid(copper), rim);
    canvas.Box(128, 36, 26, 20, 4, Solid(Hex(0x4E9A80)), rim);
    canvas.Disc(141, 24, 14, { Hex(0xFFE070), Hex(0xFF8A20) }, { Hex(0x8A3A10), 2 });
    // The tablet, the head and its crown's rays.
    canvas.Box(66, 190, 30, 44, 3, Solid(Hex(0x5AA48A)), rim);
    canvas.Disc(110, 128, 22, Solid(copper), rim);
    for (int ray = 0; ray < 7; ++ray) {
        const double angle = 3.14159 * (0.1 + ray * 0.8 / 6.0);
        cairo_move_to(cr, 110, 122);
        cairo_line_to(cr, 110 - 40 * std::cos(angle), 122 - 40 * std::sin(angle));
    }
    cairo_set_source_rgb(cr, 0.14, 0.27, 0.23);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    DrawScars(canvas, level, 70, 150, 90, 200);
}

// ---------------------------------------------------------------------------
// The anims

// Its rubble: the lower share of the picture under a jagged heap.
void DrawRuin(Canvas& canvas, const LandmarkLook& look, double share)
{
    const double top = look.height * (1.0 - share);
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, look.width, look.height);
    cairo_clip(cr);
    look.draw(canvas, 2);
    cairo_restore(cr);
    cairo_move_to(cr, -4, top + 40);
    for (int bump = 0; bump <= 14; ++bump)
        cairo_line_to(cr, look.width * bump / 14.0, top - 10 + (bump % 3) * 16);
    cairo_line_to(cr, look.width + 4, top + 40);
    cairo_close_path(cr);
    const Rgba rubble = Hex(look.rubble);
    cairo_set_source_rgb(cr, rubble.r * 0.7, rubble.g * 0.7, rubble.b * 0.7);
    cairo_fill(cr);
}

// The records every standing frame carries: the origin at the foot, the
// outline and two windows people jump from.
void MarkStanding(AnimBuilder& anim, const LandmarkLook& look, float shift)
{
    const float left = kStageMargin + shift;
    anim.Marker("center", look.width / 2.0f + kStageMargin, static_cast<float>(look.height));
    std::vector<Vec2> outline;
    for (const Vec2& point : look.outline)
        outline.push_back({ point.x + left, point.y });
    anim.Shape("collision", outline);
    anim.Marker("jumper0", left + look.width * 0.35f, look.height * 0.7f);
    anim.Marker("jumper1", left + look.width * 0.6f, look.height * 0.75f);
}

// A still frame of the level's picture, ending its one-frame label.
void AddStill(AnimBuilder& anim, const LandmarkLook& look, uint16_t picture, const std::string& label)
{
    anim.NewFrame();
    anim.Place(picture, kStageMargin, 0);
    MarkStanding(anim, look, 0);
    anim.End();
    anim.Label(label, anim.FrameCount() - 1, 1);
}

void AddShake(AnimBuilder& anim, const LandmarkLook& look, uint16_t picture, int level)
{
    const int first = anim.FrameCount();
    for (int frame = 0; frame < kShakeFrames; ++frame) {
        anim.NewFrame();
        anim.Place(picture, kStageMargin + kShakeOffsets[frame], 0);
        MarkStanding(anim, look, kShakeOffsets[frame]);
        if (frame == 2)
            anim.Marker("glass", kStageMargin + look.width * 0.5f, look.height * 0.5f);
        if (frame + 1 == kShakeFrames)
            anim.End();
    }
    anim.Label("damage" + std::to_string(level) + "shake", first, kShakeFrames);
}

void AddCollapse(AnimBuilder& anim, const LandmarkLook& look)
{
    std::vector<uint16_t> ruins;
    for (const double share : kRuinHeights) {
        Canvas canvas(look.width, look.height);
        DrawRuin(canvas, look, share);
        ruins.push_back(anim.AddPicture(canvas));
    }
    Canvas dustCanvas(look.width + 2 * kStageMargin, 140);
    for (int puff = 0; puff < 7; ++puff)
        dustCanvas.Disc(dustCanvas.Width() * (0.12 + puff * 0.125), 80 + (puff % 2) * 12, 40 + (puff % 3) * 8,
            Solid(Hex(0xB8B0A4, 0.55)));
    const uint16_t dust = anim.AddPicture(dustCanvas);
    const int first = anim.FrameCount();
    for (int frame = 0; frame < kCollapseFrames; ++frame) {
        const size_t stage = std::min(ruins.size() - 1, static_cast<size_t>(frame / 8));
        anim.NewFrame();
        anim.Marker("center", look.width / 2.0f + kStageMargin, static_cast<float>(look.height));
        anim.Place(ruins[stage], kStageMargin + static_cast<float>((frame % 4) - 2) * 1.5f, 0);
        const float fade = frame < 45 ? 1.0f : std::max(0.0f, 1.0f - static_cast<float>(frame - 45) / 30.0f);
        anim.Place(dust, 0, static_cast<float>(look.height) - 110, 1.0f, fade);
        if (frame + 1 == kCollapseFrames)
            anim.End();
    }
    anim.Label("collapse", first, kCollapseFrames);
}

void AddDebris(AnimBuilder& anim, const LandmarkLook& look)
{
    const uint32_t colours[] = { look.rubble, 0x8A8278, 0xE8E4DA };
    for (int particle = 0; particle < 3; ++particle) {
        Canvas canvas(kDebrisSize, kDebrisSize);
        cairo_t* cr = canvas.Context();
        cairo_move_to(cr, 4, 8);
        cairo_line_to(cr, 18 + particle, 3);
        cairo_line_to(cr, 23, 17 - particle);
        cairo_line_to(cr, 7, 22);
        cairo_close_path(cr);
        const Rgba colour = Hex(colours[particle]);
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_fill(cr);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, (look.width - kDebrisSize) / 2.0f + kStageMargin, look.height / 2.0f);
        anim.End();
        anim.Label("particle" + std::to_string(particle), anim.FrameCount() - 1, 1);
    }
}

// A landmark's anim: the still labels given (one a damage level, from 0),
// the shakes of the levels given, "collapse" and three kinds of debris.
void WriteLandmark(Content& content, const LandmarkLook& look, const std::vector<std::string>& stills,
    const std::vector<int>& shakeLevels)
{
    AnimBuilder anim(look.width + 2 * kStageMargin, look.height, kFrameRate);
    uint16_t pictures[3];
    for (int level = 0; level < 3; ++level) {
        Canvas canvas(look.width, look.height);
        look.draw(canvas, level);
        pictures[level] = anim.AddPicture(canvas);
    }
    for (size_t level = 0; level < stills.size(); ++level)
        AddStill(anim, look, pictures[level], stills[level]);
    for (const int level : shakeLevels)
        AddShake(anim, look, pictures[level], level);
    AddCollapse(anim, look);
    AddDebris(anim, look);
    anim.Write(content.files.Claim(look.path));
}

// ---------------------------------------------------------------------------
// The streets

// Landmarks stand up to about fifty strikes of a tentacle and launch
// planes once hit.
void AddParameters(Content& content)
{
    for (const char* group : { "operahouse", "statueofliberty" }) {
        content.parms.AddGroup(group,
            { { "Hit points", "1600" }, { "Explosion scale", "2.0" },
                { "Can drop loot", "true" }, { "sorting", "90" } });
    }
}

void AddTexts(Content& content)
{
    content.strings.Add("operahouse_compendium_name", "The Opera House");
    content.strings.Add("operahouse_compendium_desc", "Sings planes at you once it is hurt.");
    content.strings.Add("statueofliberty_compendium_name", "The Statue");
    content.strings.Add("statueofliberty_compendium_desc", "Its torch calls planes down on you.");
    for (const char* landmark : { "operahouse", "statueofliberty" })
        AddToughnessText(content, landmark);
    content.strings.Add("progress_opera_quay", "OPERA QUAY");
    content.strings.Add("progress_liberty_pier", "LIBERTY PIER");
}

} // namespace

void AddLandmarks(Content& content)
{
    WriteLandmark(content,
        { "images/bosses/sydney_collapse.m5k", kOperaWidth, kOperaHeight, DrawOperaHouse,
            { { 60, 230 }, { 190, 40 }, { 300, 20 }, { 500, 110 }, { 550, 230 }, { 550, 300 }, { 10, 300 } },
            0xD8B890 },
        { "first" }, { 1, 2 });
    // The credits' battle shakes the statue at all three levels.
    WriteLandmark(content,
        { "images/bosses/statue.m5k", kStatueWidth, kStatueHeight, DrawStatue,
            { { 86, 150 }, { 132, 20 }, { 156, 20 }, { 158, 350 }, { 210, 350 }, { 210, 560 }, { 10, 560 },
                { 10, 350 }, { 62, 350 } },
            0x8A7E6A },
        { "damage0", "damage1", "damage2" }, { 0, 1, 2 });
    AddParameters(content);
    AddTexts(content);
    AddCityBossStreet(content, "Opera Quay", "progress_opera_quay", "OperaHouse");
    AddCityBossStreet(content, "Liberty Pier", "progress_liberty_pier", "StatueOfLiberty");
}

} // namespace SampleContent
