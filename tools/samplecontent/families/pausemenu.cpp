/*
 * Makes the pause menu's content: button animations in three looks with their rims, a check-box
 * button, sound and music buttons, the volume slider's pictures, two bold fonts, the menu texts
 * and a set of statistics. WriteButton draws a plate for each look and lets a face callback add
 * the same picture to every look. It then hands the looks, a rim and an optional mark canvas to
 * WriteButtonAnim. Texts are added only where their key is still free, and statistics are picked
 * from AppLib::gStatNames by name prefix.
 */
#include "families/families.h"
#include "src/statsscreen.h"
#include "toolkit/buttonanims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <functional>
#include <string>

namespace SampleContent {

namespace {

constexpr int kCheckWidth = 240;
constexpr int kCheckHeight = 44;
constexpr int kVolumeSize = 64;

// A rounded plate in two colours: the regular, lighter highlighted and
// darker pressed looks of a menu button.
void Plate(Canvas& canvas, uint32_t top, uint32_t bottom, uint32_t rim)
{
    // The plate is inset 3 px on every side, leaving the 3 px rim room inside the canvas.
    canvas.Box(3, 3, canvas.Width() - 6, canvas.Height() - 6, 12, { Hex(top), Hex(bottom) }, { Hex(rim), 3 });
}

void WriteButton(Content& content, const char* path, int width, int height, const ButtonTextArea& area,
    const ButtonMark& mark, const std::function<void(Canvas&)>& face)
{
    Canvas regular(width, height);
    Plate(regular, 0x4C7CB8, 0x23488A, 0x10202A);
    Canvas highlight(width, height);
    Plate(highlight, 0x7CA8E8, 0x4C7CB8, 0xFFFFFF);
    Canvas pressed(width, height);
    // The pressed look uses one flat colour where the others blend two, and it is passed 0.94
    // where they pass 1.0.
    Plate(pressed, 0x23488A, 0x23488A, 0x10202A);
    // The face is drawn over each plate in turn, so all three looks carry the same picture.
    for (Canvas* look : { &regular, &highlight, &pressed })
        face(*look);
    Canvas rim(width, height);
    DrawButtonRim(rim);
    WriteButtonAnim(content.files, path, width, height, area,
        { { "regular", &regular, 1.0f }, { "highlight", &highlight, 1.0f }, { "pressed", &pressed, 0.94f } }, rim,
        mark);
}

// The check box at the left of a check button.
void DrawBox(Canvas& canvas)
{
    // The box spans x = 10 to 38 and y = 8 to 36, which is where the 28 px checkmark canvas is
    // placed (at 10, 8).
    canvas.Box(10, 8, kCheckHeight - 16, kCheckHeight - 16, 4, Solid(Hex(0xF0F4FA)), { Hex(0x10202A), 2 });
}

// A speaker, with waves for sound or a note for music.
void DrawSpeaker(Canvas& canvas, bool music)
{
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.95, 0.97, 1.0);
    // The music face draws a note: a head disc, a stem and a flag. The sound face below draws a
    // speaker cone and one arc of sound spanning ±0.7 rad from the cone's tip.
    if (music) {
        canvas.Disc(26, 44, 8, Solid(Hex(0xF2F6FF)));
        cairo_rectangle(cr, 31, 16, 4, 28);
        cairo_fill(cr);
        cairo_rectangle(cr, 31, 16, 16, 5);
        cairo_fill(cr);
        return;
    }
    cairo_move_to(cr, 14, 26);
    cairo_line_to(cr, 24, 26);
    cairo_line_to(cr, 36, 14);
    cairo_line_to(cr, 36, 50);
    cairo_line_to(cr, 24, 38);
    cairo_line_to(cr, 14, 38);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, 36, 32, 12, -0.7, 0.7);
    cairo_stroke(cr);
}

void WriteButtons(Content& content)
{
    // Wide enough for "BACK TO GAME" in the huge face (a caption too wide
    // falls back to a small face).
    WriteButton(content, "images/ui/button_backtogame.m5k", 420, 70, { 10, 8, 400, 54 }, {}, [](Canvas&) {});

    Canvas check(kCheckHeight - 16, kCheckHeight - 16);
    cairo_t* cr = check.Context();
    cairo_set_source_rgb(cr, 0.1, 0.6, 0.2);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 4, 14);
    cairo_line_to(cr, 11, 22);
    cairo_line_to(cr, 24, 4);
    cairo_stroke(cr);
    // The caption area starts at x = 44, right of the box, and is 240 − 44 − 8 = 188 wide and 36
    // high.
    WriteButton(content, "images/ui/button_check_small.m5k", kCheckWidth, kCheckHeight,
        { kCheckHeight, 4, kCheckWidth - kCheckHeight - 8.0f, kCheckHeight - 8.0f }, { "checkmark", &check, 10, 8 },
        DrawBox);

    // One cross canvas is the "no" mark of both the sound and the music button. It is stroked
    // corner to corner, 12 px in from each edge.
    Canvas no(kVolumeSize, kVolumeSize);
    cairo_t* cross = no.Context();
    cairo_set_source_rgb(cross, 0.9, 0.15, 0.1);
    cairo_set_line_width(cross, 6);
    cairo_move_to(cross, 12, 12);
    cairo_line_to(cross, kVolumeSize - 12, kVolumeSize - 12);
    cairo_stroke(cross);
    for (const bool music : { false, true }) {
        // These buttons show no caption, so their text area is all zero.
        WriteButton(content, music ? "images/ui/button_music.m5k" : "images/ui/button_sound.m5k", kVolumeSize,
            kVolumeSize, { 0, 0, 0, 0 }, { "no", &no, 0, 0 }, [music](Canvas& canvas) { DrawSpeaker(canvas, music); });
    }
}

// The volume sliders' track, drawn as a box over the slider, and its thumb.
void WriteSlider(Content& content)
{
    Canvas track(60, 24);
    // The track's bar is 12 px high and sits in the middle of the 24 px picture, with 2 px to
    // spare at each side.
    track.Box(2, 6, 56, 12, 6, { Hex(0x10202A), Hex(0x2A3A4A) }, { Hex(0x8AB0E8), 2 });
    track.SavePng(content.files.Claim("images/ui/slider_bg.png"));
    content.manifest.Add("TitleScreen", ResourceManifest::Kind::Image, "IMAGE_SLIDER_BG", "images/ui/slider_bg");
    Canvas thumb(16, 40);
    thumb.Box(2, 2, 12, 36, 5, { Hex(0xFFE27A), Hex(0xC89A2A) }, { Hex(0x3A2A0A), 2 });
    thumb.SavePng(content.files.Claim("images/ui/slider_thumb.png"));
    content.manifest.Add("TitleScreen", ResourceManifest::Kind::Image, "IMAGE_SLIDER_THUMB", "images/ui/slider_thumb");
}

void WriteFonts(Content& content)
{
    AddBoldFont(content, "TitleScreen", "FONT_MENU_HUGE", "fonts/menuhuge.txt", 40, 0xDCE6F0, 2);
    AddBoldFont(content, "TitleScreen", "FONT_BUTTON_LAB_TINY", "fonts/buttonlabtiny.txt", 13, 0xDCE6F0, 0);
}

void AddTexts(Content& content)
{
    const std::pair<const char*, const char*> texts[] = { { "backtogame", "BACK TO GAME" }, { "ok", "OK" },
        { "fullscreen", "FULLSCREEN" }, { "swapbuttons", "SWAP MOUSE BUTTONS" }, { "viewcompendium", "COMPENDIUM" },
        { "advanced", "ADVANCED" }, { "viewstats", "STATISTICS" }, { "tuning", "TUNING" } };
    for (const auto& [key, text] : texts) {
        // A key that another family has already set keeps its own text.
        if (!content.strings.Has(key))
            content.strings.Add(key, text);
    }
}

// The statistics the view lists and no other family declares.
void AddStatistics(Content& content)
{
    // gStatNames ends with a null pointer, which stops the loop.
    for (const char* const* name = AppLib::gStatNames; *name; ++name) {
        const std::string key = *name;
        // rfind at position 0 can only match at the start, so these are prefix tests.
        // "stat_spawned_x" would be added, but a name that merely contains the prefix further in
        // would not.
        if (key.rfind("stat_damagedby_", 0) == 0 || key.rfind("stat_spawned_", 0) == 0
            || key.rfind("stat_shellshop_", 0) == 0)
            content.store.AddStatistic(key);
    }
}

} // namespace

void AddPauseMenu(Content& content)
{
    WriteButtons(content);
    WriteSlider(content);
    WriteFonts(content);
    AddTexts(content);
    AddStatistics(content);
}

} // namespace SampleContent
