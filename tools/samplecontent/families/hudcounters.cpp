#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/imagefonts.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr int kFramesPerSecond = 30;

// The labels every counter anim has, with the openness of each frame (0
// closed, 1 wide open); "open idle" loops with a glint that comes and goes.
struct CounterFrames {
    const char* label;
    std::vector<double> openness;
    std::vector<double> glint;
};

const std::vector<CounterFrames>& CounterLabels()
{
    static const std::vector<CounterFrames> labels = {
        { "idle", { 0 }, { 0 } },
        { "open", { 0.25, 0.55, 0.85, 1.1, 1.0 }, { 0, 0, 0, 0, 0 } },
        { "open idle", { 1, 1, 1, 1, 1, 1 }, { 0, 0.4, 1, 0.4, 0, 0 } },
        { "close", { 0.7, 0.35, 0 }, { 0, 0, 0 } },
    };
    return labels;
}

// A four-pointed sparkle at the point, of the size and opacity.
void Sparkle(cairo_t* cr, double x, double y, double size, double opacity)
{
    if (opacity <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_move_to(cr, 0, -size);
    cairo_line_to(cr, size * 0.2, -size * 0.2);
    cairo_line_to(cr, size, 0);
    cairo_line_to(cr, size * 0.2, size * 0.2);
    cairo_line_to(cr, 0, size);
    cairo_line_to(cr, -size * 0.2, size * 0.2);
    cairo_line_to(cr, -size, 0);
    cairo_line_to(cr, -size * 0.2, -size * 0.2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 0.85, opacity);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------
// The money chest

constexpr int kChestWidth = 80;
constexpr int kChestHeight = 72;

// A wooden chest with gold bands; its lid swings up with the openness and
// shows the coins inside.
void DrawChest(Canvas& canvas, double openness, double glint)
{
    cairo_t* cr = canvas.Context();
    const double left = 8;
    const double width = kChestWidth - 16;
    const double bodyTop = 36;
    if (openness > 0) {
        // The coins heaped inside, seen over the front.
        for (int coin = 0; coin < 5; ++coin)
            canvas.Disc(left + 10 + coin * 11, bodyTop - 2 - (coin % 2) * 4, 7,
                { Hex(0xFFE36A), Hex(0xD49A1A) }, { Hex(0x7A4E08), 1.5 });
    }
    canvas.Box(left, bodyTop, width, kChestHeight - bodyTop - 4, 4, { Hex(0xA0622A), Hex(0x6A3A14) },
        { Hex(0x3A1E08), 2.5 });
    canvas.Box(left + width / 2 - 6, bodyTop + 4, 12, 14, 2, { Hex(0xFFD84A), Hex(0xC08A18) },
        { Hex(0x5A3A08), 1.5 });
    // The lid turns about its back edge; at 0 it lies on the body.
    cairo_save(cr);
    cairo_translate(cr, left, bodyTop);
    cairo_rotate(cr, -openness * 1.1);
    canvas.Box(0, -16, width, 16, 6, { Hex(0xB8763A), Hex(0x7A4820) }, { Hex(0x3A1E08), 2.5 });
    canvas.Box(width / 2 - 8, -16, 16, 16, 1, { Hex(0xFFD84A), Hex(0xC08A18) });
    cairo_restore(cr);
    Sparkle(cr, left + width * 0.7, bodyTop - 10, 9, glint);
}

// "images/ui/moneychest.m5k": the chest drawn at its point by its
// "center" marker, the bottom middle of the body, so the money printed
// to its right lines up with it.
void WriteChest(Content& content)
{
    AnimBuilder anim(kChestWidth, kChestHeight, kFramesPerSecond);
    for (const CounterFrames& label : CounterLabels()) {
        const int first = anim.FrameCount();
        for (size_t i = 0; i < label.openness.size(); ++i) {
            Canvas canvas(kChestWidth, kChestHeight);
            DrawChest(canvas, std::min(1.0, label.openness[i]), label.glint[i]);
            const uint16_t picture = anim.AddPicture(canvas);
            anim.NewFrame();
            anim.Marker("center", kChestWidth / 2.0f, 20);
            anim.Place(picture, 0, 0, static_cast<float>(0.9 + 0.1 * std::max(1.0, label.openness[i])));
            if (i + 1 == label.openness.size())
                anim.End();
        }
        anim.Label(label.label, first, static_cast<int>(label.openness.size()));
    }
    anim.Write(content.files.Claim("images/ui/moneychest.m5k"));
}

// ---------------------------------------------------------------------------
// The shell bank

constexpr int kShellSize = 48;
// The bank's frames have their origin ("center" at 0, 0) where the board
// places it; its "shell" object is above and left of that point, for the
// count is printed 62 pixels right of and 50 below it.
constexpr float kShellX = -70;
constexpr float kShellY = -80;
constexpr float kPanelX = -64;
constexpr float kPanelY = -46;
constexpr int kPanelWidth = 176;
constexpr int kPanelHeight = 56;

// A scallop shell whose upper half lifts with the openness and shows a
// pearl.
void DrawShell(Canvas& canvas, double openness, double glint)
{
    cairo_t* cr = canvas.Context();
    const double centre = kShellSize / 2.0;
    const double hinge = kShellSize - 8;
    if (openness > 0.2)
        canvas.Disc(centre, hinge - 12, 6, { Hex(0xFFFFFF), Hex(0xC8D4E8) }, { Hex(0x7A8AA8), 1 });
    // The lower valve.
    canvas.Box(6, hinge - 6, kShellSize - 12, 10, 5, { Hex(0xF8C8A8), Hex(0xD88A68) }, { Hex(0x6A3020), 2 });
    // The upper valve: a fan, lifted and tilted back as it opens.
    cairo_save(cr);
    cairo_translate(cr, centre, hinge - 4);
    cairo_scale(cr, 1.0, 1.0 - 0.45 * openness);
    cairo_translate(cr, 0, -openness * 8);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, centre - 4, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_pattern_t* fan = cairo_pattern_create_linear(0, -centre, 0, 0);
    cairo_pattern_add_color_stop_rgb(fan, 0, 1.0, 0.86, 0.74);
    cairo_pattern_add_color_stop_rgb(fan, 1, 0.9, 0.55, 0.42);
    cairo_set_source(cr, fan);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fan);
    cairo_set_source_rgb(cr, 0.42, 0.19, 0.12);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int rib = 1; rib < 6; ++rib) {
        const double angle = M_PI + rib * M_PI / 6;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, (centre - 6) * std::cos(angle), (centre - 6) * std::sin(angle));
    }
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    Sparkle(cr, centre + 6, hinge - 16, 8, glint);
}

// The dark strip behind the shell and its count.
void DrawPanel(Canvas& canvas)
{
    canvas.Box(1, 1, kPanelWidth - 2, kPanelHeight - 2, 14, { Hex(0x123A5C, 0.75), Hex(0x08203A, 0.75) },
        { Hex(0x9ACBEA, 0.8), 2 });
}

// "images/ui/shellbank.m5k".
void WriteShellBank(Content& content)
{
    AnimBuilder anim(kPanelWidth, kPanelHeight, kFramesPerSecond);
    Canvas panelCanvas(kPanelWidth, kPanelHeight);
    DrawPanel(panelCanvas);
    const uint16_t panel = anim.AddPicture(panelCanvas);
    for (const CounterFrames& label : CounterLabels()) {
        const int first = anim.FrameCount();
        for (size_t i = 0; i < label.openness.size(); ++i) {
            Canvas canvas(kShellSize, kShellSize);
            DrawShell(canvas, std::min(1.0, label.openness[i]), label.glint[i]);
            const uint16_t picture = anim.AddPicture(canvas);
            anim.NewFrame();
            anim.Marker("center", 0, 0);
            anim.Place(panel, kPanelX, kPanelY);
            anim.Place(
                picture, kShellX + 12, kShellY + 36, static_cast<float>(std::max(1.0, label.openness[i])));
            anim.Marker("shell", kShellX, kShellY);
            if (i + 1 == label.openness.size())
                anim.End();
        }
        anim.Label(label.label, first, static_cast<int>(label.openness.size()));
    }
    anim.Write(content.files.Claim("images/ui/shellbank.m5k"));
}

// ---------------------------------------------------------------------------
// The lives counter

constexpr int kIconWidth = 52;
constexpr int kIconHeight = 60;

// "images/ui/progressbar_krelhead": the creature's head, small, for the
// lives counter (its "x" and number are printed to its right).
void WriteLivesIcon(Content& content)
{
    Canvas canvas(kIconWidth, kIconHeight);
    const double centreX = kIconWidth / 2.0;
    const double centreY = kIconHeight / 2.0 + 4;
    canvas.Disc(centreX, centreY, 23, { Hex(0xB565D8), Hex(0x6A2C8C) }, { Hex(0x2E0F3E), 2.5 });
    for (const double x : { centreX - 8, centreX + 8 }) {
        canvas.Disc(x, centreY - 6, 6, Solid(Hex(0xFFFFFF)), { Hex(0x2E0F3E), 1.5 });
        canvas.Disc(x + 2, centreY - 6, 2.5, Solid(Hex(0x101018)));
    }
    canvas.SavePng(content.files.Claim("images/ui/progressbar_krelhead.png"));
}

} // namespace

void AddHudCounters(Content& content)
{
    WriteChest(content);
    WriteShellBank(content);
    WriteLivesIcon(content);
}

} // namespace SampleContent
