#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/buttonanims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace SampleContent {

namespace {

constexpr int kFramesPerSecond = 30;

// The scene is laid out for a screen of 1024 x 768, with its origin (the
// "center" marker) at the screen's middle, where the lab stands it: a
// point of that screen lies at anim coordinates (x - 512, y - 384). The
// wall reaches further to either side, for wider screens.
constexpr int kLayoutWidth = 1024;
constexpr int kSceneHeight = 768;
constexpr int kWallMargin = 288;
constexpr int kSceneWidth = kLayoutWidth + 2 * kWallMargin;
constexpr float kLeft = -kLayoutWidth / 2.0f;
constexpr float kTop = -kSceneHeight / 2.0f;

// Where things stand on the screen.
struct ScreenPoint {
    float x;
    float y;
};
// The creature stands 50 pixels below its marker, in front of the tank.
constexpr ScreenPoint kCreatureMarker { 250, 374 };
constexpr ScreenPoint kTankCentre { 250, 400 };
constexpr double kTankRadius = 150;
// The buddy jars on the shelf at the left, growing smaller to the right as
// the lab draws them (0.1 smaller per jar).
constexpr ScreenPoint kJars[] = { { 36, 585 }, { 88, 600 }, { 134, 612 } };
// The shop's panel at the right, into which the lab zooms: wide enough for
// three columns of slots (203 pixels apart), two rows high. Its tall form
// reaches down over the counter: for a third row of slots, and for the
// enemy panel, which lays its boss (150 pixels high) out 470 pixels below
// its top and its Back button 545 below, under its grid of kinds.
constexpr float kPanelX = 400;
constexpr float kPanelY = 70;
constexpr float kPanelWidth = 610;
constexpr float kPanelHeight = 340;
constexpr float kPanelTallHeight = 630;
constexpr ScreenPoint kZoomPivot { 715, 250 };
constexpr float kZoomedIn = 1.05f;
constexpr int kZoomFrames = 12;

// The decorations: their placements and where they stand.
struct DecorationPlace {
    const char* marker;
    ScreenPoint at;
};
constexpr DecorationPlace kDecorations[] = {
    { "selector_glow", { 705, 58 } },
    { "buttons_marker", { 640, 560 } },
    { "cone_marker", { 250, 150 } },
    { "electricity_marker", { 65, 300 } },
    { "light_marker", { 380, 40 } },
    { "pinkball_marker", { 975, 540 } },
};

// ---------------------------------------------------------------------------
// The scene's pictures

// A glass jar standing on the shelf, its bottom at the point.
void DrawJar(cairo_t* cr, double x, double bottom, double scale)
{
    const double width = 64 * scale;
    const double height = 92 * scale;
    cairo_rectangle(cr, x - width / 2, bottom - height, width, height);
    cairo_set_source_rgba(cr, 0.6, 0.9, 0.95, 0.22);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.8, 0.95, 1.0, 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, x - width / 2 - 3, bottom - height - 10 * scale, width + 6, 10 * scale);
    cairo_set_source_rgb(cr, 0.45, 0.5, 0.55);
    cairo_fill(cr);
    // A highlight down the glass.
    cairo_rectangle(
        cr, x - width / 2 + 6 * scale, bottom - height + 8 * scale, 5 * scale, height - 16 * scale);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

// The big tank the creature floats in: glass over water, a metal rim and
// base.
void DrawTank(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    const double x = kTankCentre.x;
    const double y = kTankCentre.y;
    cairo_pattern_t* water = cairo_pattern_create_radial(x - 40, y - 60, 20, x, y, kTankRadius);
    cairo_pattern_add_color_stop_rgba(water, 0, 0.45, 0.85, 0.9, 0.55);
    cairo_pattern_add_color_stop_rgba(water, 1, 0.1, 0.35, 0.45, 0.7);
    cairo_arc(cr, x, y, kTankRadius, 0, 2 * M_PI);
    cairo_set_source(cr, water);
    cairo_fill(cr);
    cairo_pattern_destroy(water);
    cairo_arc(cr, x, y, kTankRadius, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.55, 0.62, 0.66);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_arc(cr, x - 60, y - 70, 70, M_PI * 1.1, M_PI * 1.45);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    canvas.Box(
        x - 85, y + kTankRadius - 20, 170, 60, 10, { Hex(0x5A666E), Hex(0x2E363C) }, { Hex(0x1A2024), 3 });
}

// The wall, the floor, the pipes, the left shelf with its jars, the coil's
// electrodes and the counter at the right.
void DrawWall(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    canvas.FillAll({ Hex(0x15404A), Hex(0x0A1E24) });
    // Laid out on the 1024 pixels in the middle.
    cairo_translate(cr, kWallMargin, 0);
    // Tiles.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_set_line_width(cr, 2);
    for (int x = -kWallMargin; x <= kLayoutWidth + kWallMargin; x += 64) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 620);
    }
    for (int y = 0; y <= 620; y += 64) {
        cairo_move_to(cr, -kWallMargin, y);
        cairo_line_to(cr, kLayoutWidth + kWallMargin, y);
    }
    cairo_stroke(cr);
    // Pipes along the ceiling.
    canvas.Box(-kWallMargin, 18, kSceneWidth, 16, 8, { Hex(0x8A969E), Hex(0x4A565E) });
    canvas.Box(-kWallMargin, 40, kSceneWidth, 10, 5, { Hex(0xB07A3A), Hex(0x6A4418) });
    // The floor.
    canvas.Box(-kWallMargin, 620, kSceneWidth, kSceneHeight - 620, 0, { Hex(0x2A3A40), Hex(0x141C20) });
    // The shelf and its jars.
    canvas.Box(4, 612, 160, 14, 3, { Hex(0x8A6A44), Hex(0x5A4228) }, { Hex(0x2A1E10), 2 });
    for (size_t i = 0; i < 3; ++i)
        DrawJar(cr, kJars[i].x, 612, 0.9 - 0.1 * static_cast<double>(i));
    // The coil's electrodes either side of its spark.
    for (const double x : { 30.0, 100.0 }) {
        canvas.Box(x - 8, 300, 16, 120, 4, { Hex(0x9AA6AE), Hex(0x4A545A) });
        canvas.Disc(x, 300, 14, { Hex(0xD8E4EC), Hex(0x7A868E) });
    }
    // The flask of the pink ball, on the counter.
    canvas.Disc(975, 548, 30, Solid(Hex(0xD8F0F4, 0.25)), { Hex(0xE8F8FF, 0.7), 2 });
    canvas.Box(963, 490, 24, 34, 3, Solid(Hex(0xD8F0F4, 0.25)), { Hex(0xE8F8FF, 0.7), 2 });
    // The counter under the shop's panel, with the console of the buttons.
    canvas.Box(540, 500, 480, 120, 10, { Hex(0x3E4C54), Hex(0x222A30) }, { Hex(0x0E1418), 3 });
    canvas.Box(560, 525, 160, 70, 8, { Hex(0x1C2428), Hex(0x10161A) }, { Hex(0x5A6870), 2 });
    // The warning bulb's socket.
    canvas.Box(368, 52, 24, 20, 3, Solid(Hex(0x4A545A)));
    DrawTank(canvas);
}

// The shop's panel: a framed dark screen, shown in the lab view.
void DrawPanel(Canvas& canvas)
{
    canvas.Box(4, 4, canvas.Width() - 8, canvas.Height() - 8, 18, { Hex(0x0E2A36, 0.9), Hex(0x061820, 0.9) },
        { Hex(0x7ACCE0), 5 });
    canvas.Label("LAB", canvas.Width() / 2.0, canvas.Height() / 2.0, 64, Typeface::SansBold,
        Solid(Hex(0x7ACCE0, 0.5)));
}

// The points of a rectangle given on the screen, in anim coordinates.
std::vector<Vec2> ScreenRect(float x, float y, float width, float height)
{
    const float left = x + kLeft;
    const float top = y + kTop;
    return { { left, top }, { left + width, top }, { left + width, top + height }, { left, top + height } };
}

// ---------------------------------------------------------------------------
// The scene

// A frame of the scene zoomed by the factor about the pivot: every picture,
// placement and outline moves towards it and grows.
class SceneFrame {
public:
    SceneFrame(AnimBuilder& anim, float zoom)
        : mAnim(anim)
        , mZoom(zoom)
    {
    }

    // Anim coordinates of a screen point, zoomed.
    Vec2 At(ScreenPoint point) const
    {
        return { kZoomPivot.x + kLeft + mZoom * (point.x - kZoomPivot.x),
            kZoomPivot.y + kTop + mZoom * (point.y - kZoomPivot.y) };
    }
    // The picture with its top-left at the screen point (Place scales a
    // picture about its own centre).
    void Picture(uint16_t picture, ScreenPoint topLeft, float width, float height)
    {
        const Vec2 corner = At(topLeft);
        mAnim.Place(picture, corner.x - width * (1 - mZoom) / 2, corner.y - height * (1 - mZoom) / 2, mZoom);
    }
    void Marker(const std::string& name, ScreenPoint point)
    {
        const Vec2 at = At(point);
        mAnim.Marker(name, at.x, at.y, mZoom);
    }
    // A placement the lab may hide: an empty group.
    void Placement(const std::string& name, ScreenPoint point)
    {
        const Vec2 at = At(point);
        mAnim.GroupStart(name, at.x, at.y, mZoom);
        mAnim.GroupEnd();
    }
    void Outline(const std::string& name, float x, float y, float width, float height)
    {
        std::vector<Vec2> points = ScreenRect(x, y, width, height);
        for (Vec2& point : points) {
            const Vec2 zoomed = At({ point.x - kLeft, point.y - kTop });
            point = zoomed;
        }
        mAnim.Shape(name, points);
    }

private:
    AnimBuilder& mAnim;
    float mZoom;
};

// A picture of the panel, framed, of the height.
uint16_t AddPanelPicture(AnimBuilder& anim, float height)
{
    Canvas panel(static_cast<int>(kPanelWidth), static_cast<int>(height));
    DrawPanel(panel);
    return anim.AddPicture(panel);
}

// "images/lab/lab.m5k": the first sequence (two frames, looping) shows the
// lab view; "zoomin" zooms towards the shop's panel and "zoomout" back.
// Placements: "krel" (the creature), "legpanel" (three of them, the
// panel's pictures), the six decorations', "glass1" to "glass3" (the
// jars); outlines "panel_6", "panel_9" and "panel_enemies" (the panels'
// rectangles).
void WriteScene(Content& content)
{
    AnimBuilder anim(kSceneWidth, kSceneHeight, kFramesPerSecond);
    Canvas wall(kSceneWidth, kSceneHeight);
    DrawWall(wall);
    const uint16_t wallPicture = anim.AddPicture(wall);
    const uint16_t panelPicture = AddPanelPicture(anim, kPanelHeight);
    const uint16_t tallPanelPicture = AddPanelPicture(anim, kPanelTallHeight);

    // One form of the panel: a "legpanel" placement (the lab hides it while
    // the panel of its state is hidden) holding the outline and then, when
    // given, the picture of the outline's rectangle. The lab shows the
    // outline of its state's panel and hides the others, and a hidden
    // outline passes over the rest of its placement: the player sees the
    // picture of the shown outline alone.
    const auto addPanel = [&](SceneFrame& frame, const char* outline, float height, const uint16_t* picture) {
        anim.GroupStart("legpanel");
        frame.Outline(outline, kPanelX, kPanelY, kPanelWidth, height);
        if (picture)
            frame.Picture(*picture, { kPanelX, kPanelY }, kPanelWidth, height);
        anim.GroupEnd();
    };
    // The lab view's frames show the short picture alone: the lab plays
    // them before it first lays its panels out, when no outline is hidden
    // and every picture would show. The zoom's frames, where the shop and
    // the enemy panel open, show each outline's.
    const auto addFrame = [&](float zoom, bool last, bool tallPictures) {
        anim.NewFrame();
        anim.Marker("center", 0, 0);
        SceneFrame frame(anim, zoom);
        frame.Picture(wallPicture, { -kWallMargin, 0 }, kSceneWidth, kSceneHeight);
        addPanel(frame, "panel_6", kPanelHeight, &panelPicture);
        for (const DecorationPlace& decoration : kDecorations)
            frame.Marker(decoration.marker, decoration.at);
        // The tall form stands in front of the counter and its decorations.
        // The enemy panel shows it by "panel_enemies" when it holds a boss,
        // by "panel_9" when not.
        const uint16_t* tall = tallPictures ? &tallPanelPicture : nullptr;
        addPanel(frame, "panel_9", kPanelTallHeight, tall);
        addPanel(frame, "panel_enemies", kPanelTallHeight, tall);
        for (size_t i = 0; i < 3; ++i)
            frame.Marker("glass" + std::to_string(i + 1), { kJars[i].x, kJars[i].y - 40 });
        frame.Placement("krel", kCreatureMarker);
        if (last)
            anim.End();
    };
    addFrame(1.0f, false, false);
    addFrame(1.0f, true, false);
    for (const auto& [label, from, to] :
        { std::tuple { "zoomin", 1.0f, kZoomedIn }, std::tuple { "zoomout", kZoomedIn, 1.0f } }) {
        const int first = anim.FrameCount();
        for (int i = 1; i <= kZoomFrames; ++i) {
            const float t = static_cast<float>(i) / kZoomFrames;
            addFrame(from + (to - from) * t * t * (3 - 2 * t), i == kZoomFrames, true);
        }
        anim.Label(label, first, kZoomFrames);
    }
    anim.Write(content.files.Claim("images/lab/lab.m5k"));
}

// ---------------------------------------------------------------------------
// The decorations and the arrow

// A decoration's anim: frames drawn by the painter with the phase t from 0
// to 1, centred on its placement, the last one ending it. Each plays once
// when the lab's decoration timer picks it and rests on its last frame.
void WriteDecoration(Content& content, const std::string& path, int width, int height, int frames,
    const std::function<void(Canvas&, double)>& paint)
{
    AnimBuilder anim(width, height, kFramesPerSecond);
    for (int i = 0; i < frames; ++i) {
        Canvas canvas(width, height);
        paint(canvas, static_cast<double>(i) / (frames - 1));
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, -width / 2.0f, -height / 2.0f);
        if (i == frames - 1)
            anim.End();
    }
    anim.Write(content.files.Claim(path));
}

// Rises from the rest level to 1 and back by the end.
double Pulse(double t)
{
    return std::sin(t * M_PI);
}

void WriteDecorations(Content& content)
{
    WriteDecoration(content, "images/lab/selector_glow.m5k", 320, 40, 16, [](Canvas& canvas, double t) {
        canvas.Box(10, 12, 300, 16, 8, Solid(Hex(0x7AF0FF, 0.35 + 0.6 * Pulse(t))));
    });
    WriteDecoration(content, "images/lab/buttons.m5k", 150, 60, 12, [](Canvas& canvas, double t) {
        const int lit = static_cast<int>(t * 7.99);
        for (int i = 0; i < 8; ++i) {
            const uint32_t colour = i == lit ? 0xFFE45A : (i % 3 == 0 ? 0x3AA85A : 0x4A2A2A);
            canvas.Disc(18 + (i % 4) * 38, 16 + (i / 4) * 28, 10, Solid(Hex(colour)), { Hex(0x0A0A0A), 1.5 });
        }
    });
    WriteDecoration(content, "images/lab/cone.m5k", 220, 180, 10, [](Canvas& canvas, double t) {
        cairo_t* cr = canvas.Context();
        cairo_move_to(cr, 95, 0);
        cairo_line_to(cr, 125, 0);
        cairo_line_to(cr, 220, 180);
        cairo_line_to(cr, 0, 180);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.12 + 0.12 * Pulse(t));
        cairo_fill(cr);
        canvas.Box(90, 0, 40, 12, 4, Solid(Hex(0x8A969E)));
    });
    WriteDecoration(content, "images/lab/electricity.m5k", 100, 60, 10, [](Canvas& canvas, double t) {
        if (t <= 0 || t >= 1)
            return;
        cairo_t* cr = canvas.Context();
        cairo_move_to(cr, 15, 30);
        for (int i = 1; i < 7; ++i)
            cairo_line_to(cr, 15 + i * 10, 30 + ((i + static_cast<int>(t * 9)) % 2 == 0 ? -12 : 12));
        cairo_line_to(cr, 85, 30);
        cairo_set_source_rgba(cr, 0.75, 0.9, 1, 0.95);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    WriteDecoration(content, "images/lab/light.m5k", 60, 60, 12, [](Canvas& canvas, double t) {
        canvas.Disc(30, 30, 14 + 12 * Pulse(t), Solid(Hex(0xFF5A3A, 0.25 + 0.5 * Pulse(t))));
        canvas.Disc(30, 30, 10, { Hex(0xFF9A7A), Hex(0xC02A1A) });
    });
    WriteDecoration(content, "images/lab/pinkball.m5k", 50, 80, 16, [](Canvas& canvas, double t) {
        canvas.Disc(25, 55 - 30 * Pulse(t), 14, { Hex(0xFFA8E0), Hex(0xD8409A) }, { Hex(0x6A104A), 1.5 });
    });
}

// "images/ui/bouncing_arrow.m5k": an arrow pointing right that bounces
// along itself, looping; the lab turns it to point at its target.
void WriteArrow(Content& content)
{
    constexpr int kWidth = 80;
    constexpr int kHeight = 48;
    AnimBuilder anim(kWidth, kHeight, kFramesPerSecond);
    Canvas canvas(kWidth - 16, kHeight);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 2, 16);
    cairo_line_to(cr, 36, 16);
    cairo_line_to(cr, 36, 4);
    cairo_line_to(cr, 62, 24);
    cairo_line_to(cr, 36, 44);
    cairo_line_to(cr, 36, 32);
    cairo_line_to(cr, 2, 32);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 0.85, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.4, 0.2, 0);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    const uint16_t picture = anim.AddPicture(canvas);
    constexpr int kFrames = 12;
    for (int i = 0; i < kFrames; ++i) {
        anim.NewFrame();
        anim.Place(picture, static_cast<float>(8 + 8 * std::sin(i * 2 * M_PI / kFrames)), 0);
        if (i == kFrames - 1)
            anim.End();
    }
    anim.Write(content.files.Claim("images/ui/bouncing_arrow.m5k"));
}

// ---------------------------------------------------------------------------
// The lab's buttons

// A rounded button body in the colours of the look; dark looks greyer.
void DrawButtonBody(Canvas& canvas, const Fill& body, const Rgba& rim)
{
    canvas.Box(3, 3, canvas.Width() - 6, canvas.Height() - 6, 16, body, { rim, 3 });
}

// A lab button's anim of the size in the colours (regular, highlight,
// pressed, dark), its label in the area, and on every look what the face
// draws, when given.
void WriteLabButton(Content& content, const std::string& path, int width, int height, uint32_t top,
    uint32_t bottom, const ButtonTextArea& area, const std::function<void(Canvas&)>& face = nullptr)
{
    Canvas regular(width, height);
    DrawButtonBody(regular, { Hex(top), Hex(bottom) }, Hex(0x10202A));
    Canvas highlight(width, height);
    DrawButtonBody(highlight, { Hex(top), Hex(top) }, Hex(0xFFFFFF));
    Canvas pressed(width, height);
    DrawButtonBody(pressed, { Hex(bottom), Hex(bottom) }, Hex(0x10202A));
    Canvas dark(width, height);
    DrawButtonBody(dark, { Hex(0x6A7278), Hex(0x40484E) }, Hex(0x20282E));
    if (face) {
        for (Canvas* look : { &regular, &highlight, &pressed, &dark })
            face(*look);
    }
    Canvas rim(width, height);
    DrawButtonRim(rim);
    WriteButtonAnim(content.files, path, width, height, area,
        { { "regular", &regular, 1.0f }, { "highlight", &highlight, 1.0f }, { "pressed", &pressed, 0.94f },
            { "dark", &dark, 1.0f } },
        rim);
}

// The enemy preview button shows no label of its own: its face is a
// periscope's round view of a submarine with the word "ENEMIES" under it.
void DrawEnemyPreviewFace(Canvas& canvas)
{
    const double w = canvas.Width();
    canvas.Disc(w / 2, 32, 24, { Hex(0x9FD8F0), Hex(0x3C7487) }, { Hex(0x10202A), 3 });
    canvas.Box(w / 2 - 15, 30, 30, 10, 5, Solid(Hex(0x3A4A3A)), { Hex(0x10202A), 1.5 });
    canvas.Box(w / 2 - 3, 23, 7, 8, 2, Solid(Hex(0x3A4A3A)));
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgba(cr, 0.06, 0.12, 0.16, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, w / 2 - 24, 32);
    cairo_line_to(cr, w / 2 + 24, 32);
    cairo_move_to(cr, w / 2, 8);
    cairo_line_to(cr, w / 2, 56);
    cairo_stroke(cr);
    canvas.Label("ENEMIES", w / 2, 68, 15, Typeface::SansBold, Solid(Hex(0xFFF4E0)), { Hex(0x3A0A0A), 2 });
}

// "images/ui/button_refresh": two arrows chasing round a circle.
void WriteRefreshIcon(Content& content)
{
    constexpr int kSize = 64;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    cairo_set_line_width(cr, 7);
    cairo_set_source_rgb(cr, 0.95, 0.98, 1.0);
    for (const double start : { 0.2, M_PI + 0.2 }) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, kSize / 2.0, kSize / 2.0, 20, start, start + M_PI - 0.7);
        cairo_stroke(cr);
        const double tip = start + M_PI - 0.7;
        const double x = kSize / 2.0 + 20 * std::cos(tip);
        const double y = kSize / 2.0 + 20 * std::sin(tip);
        cairo_move_to(cr, x + 10 * std::cos(tip - 0.6), y + 10 * std::sin(tip - 0.6));
        cairo_line_to(cr, x + 9 * std::cos(tip + M_PI / 2), y + 9 * std::sin(tip + M_PI / 2));
        cairo_line_to(cr, x - 10 * std::cos(tip - 0.6 + M_PI / 2), y - 10 * std::sin(tip - 0.6 + M_PI / 2));
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    canvas.SavePng(content.files.Claim("images/ui/button_refresh.png"));
}

// The helmet repair's picture on its slot (the lab shows an offer's picture
// at half size): a shell cap with a white plaster crossed over it.
void WriteHelmetRepairIcon(Content& content)
{
    constexpr int kSize = 64;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 8, 46);
    cairo_curve_to(cr, 8, 18, 56, 18, 56, 46);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.89, 0.7, 0.42);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.29, 0.18, 0.06);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (const double turn : { M_PI / 4, -M_PI / 4 }) {
        cairo_save(cr);
        cairo_translate(cr, kSize / 2.0, 34);
        cairo_rotate(cr, turn);
        cairo_rectangle(cr, -20, -5, 40, 10);
        cairo_set_source_rgb(cr, 0.98, 0.96, 0.92);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.45, 0.4, 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    canvas.SavePng(content.files.Claim("images/awardscreen/awards_halfsize/award_helmetrepair.png"));
}

// ---------------------------------------------------------------------------
// Sound and music

// "SOUND_LAB": two seconds of the lab's hum that loop seamlessly: a low
// drone under bubbles rising in the tanks.
void WriteLabSound(Content& content)
{
    constexpr double kLength = 2.0;
    Sound hum(kLength, 1);
    hum.AddTone(0, kLength, 55, 55, 0.25, Sound::Wave::Sine, { 0, 0, 0 });
    hum.AddTone(0, kLength, 110, 110, 0.08, Sound::Wave::Triangle, { 0, 0, 0 });
    for (int bubble = 0; bubble < 9; ++bubble) {
        const double start = 0.05 + bubble * 0.21;
        const double pitch = 500 + (bubble * 137) % 400;
        hum.AddTone(start, 0.06, pitch, pitch * 1.8, 0.12, Sound::Wave::Sine, { 0.002, 0.02, 0.01 });
    }
    hum.Normalise(0.5);
    content.files.WriteText("sounds/lab.wav", hum.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_LAB", "sounds/lab");
}

// "music/lab": four calm bars in D minor at 90 beats a minute that loop:
// soft pads and a slow arpeggio over a walking bass.
void WriteLabMusic(Content& content)
{
    constexpr double kBeat = 60.0 / 90.0;
    constexpr double kBar = 4 * kBeat;
    const int bass[4] = { 38, 46, 41, 45 };
    const int chords[4][3] = { { 62, 65, 69 }, { 58, 62, 65 }, { 60, 65, 69 }, { 61, 64, 69 } };
    Sound music(4 * kBar, 2);
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * kBar;
        for (int beat = 0; beat < 4; ++beat) {
            const double frequency = NoteFrequency(bass[bar] + (beat == 2 ? 7 : 0));
            music.AddTone(barStart + beat * kBeat, kBeat, frequency, frequency, 0.3, Sound::Wave::Triangle,
                { 0.01, 0.4, 0.05 });
        }
        for (int voice = 0; voice < 3; ++voice) {
            const double frequency = NoteFrequency(chords[bar][voice]);
            music.AddTone(barStart, kBar, frequency, frequency, 0.06, Sound::Wave::Sine, { 0.4, 0, 0.4 },
                (voice - 1) * 0.5);
        }
        for (int step = 0; step < 8; ++step) {
            const int note = chords[bar][step % 3] + 12;
            music.AddTone(barStart + step * kBeat / 2, kBeat / 2, NoteFrequency(note), NoteFrequency(note), 0.05,
                Sound::Wave::Sine, { 0.005, 0.2, 0.05 }, step % 2 == 0 ? -0.3 : 0.3);
        }
    }
    music.Normalise(0.7);
    music.WriteOgg(content.files.Claim("music/lab.ogg"), content.scratchFolder);
}

// ---------------------------------------------------------------------------
// Texts and prices

void AddTexts(Content& content)
{
    // "done" is the award screen family's.
    content.strings.Add("extralife", "Extra Life");
    content.strings.Add("refresh", "Refresh");
    content.strings.Add("storerefreshbtn", "Roll a fresh offer of lab items.");
    content.strings.Add("helmetrepair", "Repair");
    content.strings.Add("storehelmetrepairbtn", "Mend your helmet to full strength.");
}

void AddPrices(Content& content)
{
    // The price of the creature's third limb onwards.
    const int legPrices[] = { 100, 200, 350, 500, 700, 950, 1250, 1600 };
    for (int i = 0; i < 8; ++i)
        content.parms.Add("Store", "Add leg " + std::to_string(i + 3) + " price", std::to_string(legPrices[i]));
    for (int buddy = 1; buddy <= 4; ++buddy)
        content.parms.Add("Store", "Buddy " + std::to_string(buddy) + " price", std::to_string(300 * buddy));
}

} // namespace

void AddLab(Content& content)
{
    WriteScene(content);
    WriteDecorations(content);
    WriteArrow(content);
    // The add-a-limb button, its caption over the limb's picture as on the
    // slots: the picture sits a little below the middle, where a caption
    // lower down would run across it.
    WriteLabButton(
        content, "images/ui/big_button.m5k", 150, 120, 0xF0B040, 0xB06A10, NameOverPicture(150, 120));
    WriteLabButton(content, "images/lab/button_enemypreview.m5k", 120, 80, 0xD05A5A, 0x8A2A2A,
        NameOverPicture(120, 80), DrawEnemyPreviewFace);
    // The slots, an item's name over its picture: the limbs' and (bigger)
    // the helmet's and the buddy's.
    WriteLabButton(
        content, "images/lab/button_bigger.m5k", 190, 120, 0x4AA8D8, 0x1E6A9A, NameOverPicture(190, 120));
    WriteLabButton(
        content, "images/lab/button_selector.m5k", 170, 120, 0x5AC88A, 0x1E7A4A, NameOverPicture(170, 120));
    WriteRefreshIcon(content);
    WriteHelmetRepairIcon(content);
    WriteLabSound(content);
    WriteLabMusic(content);
    AddTexts(content);
    AddPrices(content);
}

} // namespace SampleContent
