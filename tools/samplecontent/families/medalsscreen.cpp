#include "families/families.h"
#include "src/medals.h"
#include "toolkit/buttonanims.h"
#include "toolkit/canvas.h"
#include "toolkit/imagefonts.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace SampleContent {

namespace {

constexpr int kStageWidth = 1366;
constexpr int kStageHeight = 768;
// Three tiles a row and three rows fit the screen: every medal on one page.
constexpr int kTileWidth = 400;
constexpr int kTileHeight = 170;
constexpr int kMedalSize = 120;
constexpr int kPlaceholderSize = 110;

// How a medal of the table looks and what it says, in table order: the
// letter on its face, its ribbon's and centre's colours, its description
// and the shells it pays.
struct MedalLook {
    const char* letter;
    uint32_t ribbon;
    uint32_t centre;
    const char* description;
    int award;
};

const MedalLook kLooks[AppLib::kNumMedals] = {
    { "B", 0xE8B820, 0xD89A10, "Wear five bee limbs at once", 25 },
    { "C", 0xE85A2A, 0xF0E0C0, "Wear five chicken limbs at once", 7 },
    { "S", 0x3A7AC8, 0x7A8A9A, "Wear four sawsharks at once", 30 },
    { "K", 0x8A3AC8, 0xB060E0, "Grow eight limbs", 40 },
    { "R", 0x2AA8C8, 0x40C8E8, "Reveal fifty hidden things", 50 },
    { "P", 0xC8C82A, 0xE8D040, "Hit puffers ten times", 20 },
    { "T", 0x2AA85A, 0x40C870, "Block twenty-five shots with turtle legs", 30 },
    { "H", 0xC82A2A, 0x901818, "Win the game the hard way", 100 },
    { "E", 0x1A4A9A, 0x2A6ADA, "Reach wave fifty of the endless ocean", 80 },
};

// "images/medalsscreen/medal_bg": a deep blue hall with soft lights behind
// the heading and a darker floor band where the shell bank sits.
void WriteBackground(Content& content)
{
    Canvas canvas(kStageWidth, kStageHeight);
    canvas.FillAll({ Hex(0x1C2E5A), Hex(0x0A1024) });
    SoftLight(canvas.Context(), kStageWidth / 2.0, 90, 420, Hex(0x7FA8FF, 0.35));
    canvas.Box(0, kStageHeight - 110, kStageWidth, 110, 0, { Hex(0x0A1024, 0.0), Hex(0x04060E, 0.8) });
    canvas.SavePng(content.files.Claim("images/medalsscreen/medal_bg.png"));
}

// A tile's panel: a rounded plate with a rim, light at its top.
void WriteBacking(Content& content, const char* path, const Fill& body, uint32_t rim)
{
    Canvas canvas(kTileWidth, kTileHeight);
    canvas.Box(3, 3, kTileWidth - 6, kTileHeight - 6, 18, body, { Hex(rim), 3 });
    canvas.SavePng(content.files.Claim(std::string(path) + ".png"));
}

// "images/medalsscreen/empty_medal": the grey ghost of a medal with a
// question mark, for the medals not yet earned.
void WritePlaceholder(Content& content)
{
    Canvas canvas(kPlaceholderSize, kPlaceholderSize);
    const double c = kPlaceholderSize / 2.0;
    canvas.Disc(c, c, c - 6, { Hex(0x5A6478, 0.7), Hex(0x3A4256, 0.7) }, { Hex(0x8A94A8, 0.8), 3 });
    canvas.Label("?", c, c, 54, Typeface::SansBold, Solid(Hex(0xAAB4C8, 0.8)));
    canvas.SavePng(content.files.Claim("images/medalsscreen/empty_medal.png"));
}

// A medal: a ribbon in two colours above a golden disc with a coloured
// centre and the medal's letter.
void WriteMedal(Content& content, const AppLib::MedalInfo& medal, const MedalLook& look)
{
    Canvas canvas(kMedalSize, kMedalSize);
    cairo_t* cr = canvas.Context();
    const double c = kMedalSize / 2.0;
    for (const double side : { -1.0, 1.0 }) {
        cairo_move_to(cr, c + side * 8, 4);
        cairo_line_to(cr, c + side * 30, 4);
        cairo_line_to(cr, c + side * 12, 56);
        cairo_line_to(cr, c - side * 4, 56);
        cairo_close_path(cr);
        const Rgba ribbon = Hex(side < 0 ? look.ribbon : 0xF4F4F4);
        cairo_set_source_rgba(cr, ribbon.r, ribbon.g, ribbon.b, ribbon.a);
        cairo_fill(cr);
    }
    canvas.Disc(c, 74, 40, { Hex(0xFFE27A), Hex(0xC08A20) }, { Hex(0x6A4808), 3 });
    canvas.Disc(c, 74, 28, Solid(Hex(look.centre)), { Hex(0xFFF2B0), 2 });
    canvas.Label(look.letter, c, 74, 30, Typeface::SansBold, Solid(Hex(0xFFFFFF)), { Hex(0x1A1A1A), 2 });
    canvas.SavePng(content.files.Claim(std::string(medal.mImagePath) + ".png"));
}

// "images/ui/shell_currency_symbol": a small golden scallop shell.
void WriteShellIcon(Content& content)
{
    Canvas canvas(30, 26);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 15, 24);
    cairo_curve_to(cr, 1, 18, 1, 3, 15, 3);
    cairo_curve_to(cr, 29, 3, 29, 18, 15, 24);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1.0, 0.82, 0.35);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.5, 0.3, 0.05);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int rib = -2; rib <= 2; ++rib) {
        cairo_move_to(cr, 15, 22);
        cairo_line_to(cr, 15 + rib * 5, 6);
    }
    cairo_stroke(cr);
    canvas.SavePng(content.files.Claim("images/ui/shell_currency_symbol.png"));
}

// A rim just inside a button's edge, white so that the colour it is drawn
// in shows.
void DrawRim(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 6, 6, canvas.Width() - 12, canvas.Height() - 12);
    cairo_stroke(cr);
}

// A rounded button's anim of the size in the colours, its label left to
// the game: "regular", "highlight" (lighter) and "pressed" (darker).
void WriteButton(Content& content, const char* path, int width, int height, uint32_t top, uint32_t bottom,
    uint32_t light)
{
    Canvas regular(width, height);
    regular.Box(3, 3, width - 6, height - 6, 12, { Hex(top), Hex(bottom) }, { Hex(0x10202A), 3 });
    Canvas highlight(width, height);
    highlight.Box(3, 3, width - 6, height - 6, 12, { Hex(light), Hex(top) }, { Hex(0xFFFFFF), 3 });
    Canvas pressed(width, height);
    pressed.Box(3, 3, width - 6, height - 6, 12, { Hex(bottom), Hex(bottom) }, { Hex(0x10202A), 3 });
    Canvas rim(width, height);
    DrawRim(rim);
    WriteButtonAnim(content.files, path, width, height,
        { 8, 6, static_cast<float>(width - 16), static_cast<float>(height - 12) },
        { { "regular", &regular, 1.0f }, { "highlight", &highlight, 1.0f }, { "pressed", &pressed, 0.94f } },
        rim);
}

// "music/medalsscreen": a stately march in F major at 100 beats a minute,
// four bars that loop.
void WriteMusic(Content& content)
{
    constexpr double kBeat = 60.0 / 100;
    const int melody[16] = { 65, 69, 72, 77, 76, 72, 74, 72, 70, 74, 77, 74, 72, 69, 67, 65 };
    const int bass[4] = { 41, 46, 48, 41 };
    Sound music(16 * kBeat, 2);
    for (int step = 0; step < 16; ++step) {
        const double frequency = NoteFrequency(melody[step]);
        music.AddTone(step * kBeat, kBeat, frequency, frequency, 0.22, Sound::Wave::Triangle,
            { 0.01, 0.3, 0.08 }, 0.15);
    }
    for (int bar = 0; bar < 4; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            const double frequency = NoteFrequency(bass[bar] + (beat % 2 == 1 ? 7 : 0));
            music.AddTone((bar * 4 + beat) * kBeat, kBeat, frequency, frequency, 0.35, Sound::Wave::Sine,
                { 0.005, 0.3, 0.05 }, -0.15);
        }
    }
    music.Normalise(0.7);
    music.WriteOgg(content.files.Claim("music/medalsscreen.ogg"), content.scratchFolder);
}

// The heading's face.
void WriteHugeFont(Content& content)
{
    ImageFontStyle style;
    style.typeface = Typeface::SansBold;
    style.pixelSize = 64;
    style.footShade = Hex(0xFFD27A);
    style.outlineWidth = 3;
    style.outlineColour = Hex(0x14203A);
    WriteImageFont(content.files, content.typefaces, "fonts/buttonlabhuge.txt", style);
    content.manifest.Add("TitleScreen", ResourceManifest::Kind::Font, "FONT_BUTTON_LAB_HUGE", "fonts/buttonlabhuge.txt");
}

// Every medal's name, description and award; one pays under ten shells,
// so that collecting it sends no shell flying. The heading "medals" is the
// title menu's.
void AddTexts(Content& content)
{
    content.strings.Add("collect", "COLLECT");
    content.strings.Add("prev_page", "PREV");
    content.strings.Add("next_page", "NEXT");
    for (int i = 0; i < AppLib::kNumMedals; ++i) {
        const std::string key = AppLib::GetMedalInfo(i)->mName;
        content.strings.Add(key + "_name", MedalTitles().at(key));
        content.strings.Add(key + "_desc", kLooks[i].description);
        content.strings.Add(key + "_award", std::to_string(kLooks[i].award));
    }
}

} // namespace

void AddMedalsScreen(Content& content)
{
    WriteBackground(content);
    WriteBacking(content, "images/medalsscreen/medal_backing", { Hex(0x2C4A7E), Hex(0x16284A) }, 0x8AB0E8);
    WriteBacking(
        content, "images/medalsscreen/medal_backing_collected", { Hex(0x7A5A1E), Hex(0x3E2C0A) }, 0xFFD27A);
    WritePlaceholder(content);
    for (int i = 0; i < AppLib::kNumMedals; ++i)
        WriteMedal(content, *AppLib::GetMedalInfo(i), kLooks[i]);
    WriteShellIcon(content);
    // The collect button shares "images/ui/button_loadscreen.m5k" with the
    // title menu, which writes it.
    // As wide as the pause menu's column: its volume sliders take the room
    // right of the sound and music buttons.
    WriteButton(content, "images/ui/button_option.m5k", 240, 50, 0x4C7CB8, 0x23488A, 0x7CA8E8);
    WriteMusic(content);
    WriteHugeFont(content);
    AddTexts(content);
}

} // namespace SampleContent
