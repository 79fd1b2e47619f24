#include "families/families.h"
#include "toolkit/buttonanims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace SampleContent {

namespace {

constexpr int kPauseButtonSize = 64;

// A round button with two upright bars, in the colours of the state.
void DrawPauseButton(Canvas& canvas, const Fill& body, const Rgba& bars)
{
    const double centre = kPauseButtonSize / 2.0;
    canvas.Disc(centre, centre, centre - 3, body, { Hex(0x0B2A44), 3 });
    canvas.Box(centre - 13, centre - 14, 9, 28, 2, Solid(bars));
    canvas.Box(centre + 4, centre - 14, 9, 28, 2, Solid(bars));
}

// A ring just inside the button's rim, white so that the colour it is
// drawn in shows.
void DrawFocusRing(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    const double centre = kPauseButtonSize / 2.0;
    for (int step = 0; step < 3; ++step) {
        cairo_arc(cr, centre, centre, centre - 4 - step * 2.5, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9 - step * 0.3);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// The playing field's pause button, an animated button's anim: the labels
// "regular" (played looped), "highlight", "pressed" and "dark".
void WritePauseButton(Content& content)
{
    constexpr int kSize = kPauseButtonSize;
    Canvas regular(kSize, kSize);
    DrawPauseButton(regular, { Hex(0x3C8CC8), Hex(0x1E5A8C) }, Hex(0xF4F8FC));
    Canvas highlight(kSize, kSize);
    DrawPauseButton(highlight, { Hex(0x5AAAE6), Hex(0x2C73AA) }, Hex(0xFFFFFF));
    Canvas pressed(kSize, kSize);
    DrawPauseButton(pressed, { Hex(0x2C73AA), Hex(0x174670) }, Hex(0xDCE6F0));
    Canvas dark(kSize, kSize);
    DrawPauseButton(dark, { Hex(0x5A6470), Hex(0x3A424C) }, Hex(0x9AA2AA));
    Canvas ring(kSize, kSize);
    DrawFocusRing(ring);
    WriteButtonAnim(content.files, "images/ui/button_pause.m5k", kSize, kSize, { 8, 8, kSize - 16, kSize - 16 },
        { { "regular", &regular, 1.0f }, { "highlight", &highlight, 1.0f }, { "pressed", &pressed, 0.92f },
            { "dark", &dark, 1.0f } },
        ring);
}

// A soft round glow of the colour, fading to nothing at its rim.
void WriteGlow(Content& content, const std::string& path, int size, const Rgba& core, const Rgba& rim)
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Context();
    const double centre = size / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, core.r, core.g, core.b, core.a);
    cairo_pattern_add_color_stop_rgba(glow, 0.5, rim.r, rim.g, rim.b, rim.a);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, rim.r, rim.g, rim.b, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    canvas.SavePng(content.files.Claim(path + ".png"));
}

// A thin bright ring.
void WriteRing(Content& content, const std::string& path, int size)
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Context();
    const double centre = size / 2.0;
    cairo_arc(cr, centre, centre, centre - 6, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1.0, 0.92, 0.7, 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    canvas.SavePng(content.files.Claim(path + ".png"));
}

// A puff of smoke, its lobes placed by the number.
void WriteCloud(Content& content, const std::string& path, int number)
{
    constexpr int kSize = 96;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    for (int lobe = 0; lobe < 5; ++lobe) {
        const double angle = (lobe * 2 + number) * M_PI / 5;
        const double x = kSize / 2.0 + std::cos(angle) * 16;
        const double y = kSize / 2.0 + std::sin(angle) * 12;
        cairo_pattern_t* puff = cairo_pattern_create_radial(x, y, 0, x, y, 26);
        cairo_pattern_add_color_stop_rgba(puff, 0.0, 0.42, 0.4, 0.38, 0.7);
        cairo_pattern_add_color_stop_rgba(puff, 1.0, 0.3, 0.28, 0.27, 0.0);
        cairo_set_source(cr, puff);
        cairo_arc(cr, x, y, 26, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(puff);
    }
    canvas.SavePng(content.files.Claim(path + ".png"));
}

// The explosions' pictures, loaded as one folder while a playing field
// lives: the flash, the shock ring, a spark and five smoke clouds.
void WriteExplosionImages(Content& content)
{
    const std::string folder = "images/explosion/";
    WriteGlow(content, folder + "explode01", 128, Hex(0xFFFBE8), Hex(0xFF9A2E, 0.8));
    WriteRing(content, folder + "explode_ring", 128);
    WriteGlow(content, folder + "explode_particle", 24, Hex(0xFFFFFF), Hex(0xFFC040, 0.9));
    content.manifest.Add("basegame", ResourceManifest::Kind::Image, "IMAGE_EXPLODE01", folder + "explode01");
    content.manifest.Add(
        "basegame", ResourceManifest::Kind::Image, "IMAGE_EXPLODE_RING", folder + "explode_ring");
    content.manifest.Add(
        "basegame", ResourceManifest::Kind::Image, "IMAGE_EXPLODE_PARTICLE", folder + "explode_particle");
    for (int number = 1; number <= 5; ++number) {
        const std::string name = "explode_cloud0" + std::to_string(number);
        WriteCloud(content, folder + name, number);
        content.manifest.Add("basegame", ResourceManifest::Kind::Image,
            "IMAGE_EXPLODE_CLOUD0" + std::to_string(number), folder + name);
    }
}

// The red edge the screen flashes when the player's head is hit: clear in
// the middle, red towards the edges.
void WriteHitOverlay(Content& content)
{
    constexpr int kWidth = 512;
    constexpr int kHeight = 384;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, kWidth / 2.0, kHeight / 2.0);
    cairo_scale(cr, kWidth / 2.0, kHeight / 2.0);
    cairo_pattern_t* edge = cairo_pattern_create_radial(0, 0, 0.55, 0, 0, 1.45);
    cairo_pattern_add_color_stop_rgba(edge, 0.0, 0.85, 0.05, 0.05, 0.0);
    cairo_pattern_add_color_stop_rgba(edge, 1.0, 0.85, 0.05, 0.05, 0.85);
    cairo_set_source(cr, edge);
    cairo_paint(cr);
    cairo_pattern_destroy(edge);
    cairo_restore(cr);
    canvas.SavePng(content.files.Claim("images/ui/gethitoverlay.png"));
}

// The playing field's parameters, at the values the board starts from.
void AddBoardParameters(Content& content)
{
    const std::pair<const char*, const char*> parameters[] = {
        { "Subs to spawn base", "5" },
        { "spawn mult per wave", "2" },
        { "Parallax speed", "3.0" },
        { "Allow left scroll", "false" },
        { "Time for instant buddy attack", "0.05" },
        { "Time for charged buddy attack", "0.2" },
        { "Formation size", "10" },
        { "Coin chance mult", "1.0" },
        { "Boss planes with loot", "20" },
        { "Building planes with loot", "0" },
        { "Buildings climbable", "false" },
        { "Game speed", "1" },
    };
    for (const auto& [name, value] : parameters)
        content.parms.Add("Game", name, value);
}

} // namespace

void AddPlayingField(Content& content)
{
    WritePauseButton(content);
    WriteExplosionImages(content);
    WriteHitOverlay(content);
    AddBoardParameters(content);
}

} // namespace SampleContent
