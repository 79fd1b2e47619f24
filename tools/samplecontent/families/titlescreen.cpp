#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/buttonanims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

constexpr int kStageWidth = 1366;
constexpr int kStageHeight = 768;
constexpr int kFramesPerSecond = 20;
// The game's name: a picture of its lettering, placed with its top-left at
// (kTitleLeft, kTitleTop) once it has dropped in.
constexpr const char* kTitle = "KRELSTORM";
constexpr double kTitleSize = 150;
constexpr int kTitleWidth = 1200;
constexpr int kTitleHeight = 200;
constexpr int kTitleLeft = (kStageWidth - kTitleWidth) / 2;
constexpr int kTitleTop = 110;
constexpr int kDropFrames = 10;
constexpr int kIdleFrames = 16;
// The screen draws the hat 100 pixels up and left of the "hat" object,
// and the anim's origin (its middle) lies on the middle of the screen.
constexpr double kHatReach = 100;

// The deep sea behind the title: dark water brightening to the surface,
// shafts of light, a sandy floor with rocks and weed.
void DrawSea(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    canvas.FillAll({ Hex(0x1C6A96), Hex(0x04162C) });
    Rays(cr, kStageWidth * 0.5, -120, kStageHeight * 1.1, 9, 0.05, Hex(0xBFE8FF, 0.22));
    cairo_move_to(cr, 0, kStageHeight * 0.86);
    cairo_curve_to(cr, kStageWidth * 0.3, kStageHeight * 0.8, kStageWidth * 0.6, kStageHeight * 0.92,
        kStageWidth, kStageHeight * 0.84);
    cairo_line_to(cr, kStageWidth, kStageHeight);
    cairo_line_to(cr, 0, kStageHeight);
    cairo_close_path(cr);
    cairo_pattern_t* sand = cairo_pattern_create_linear(0, kStageHeight * 0.8, 0, kStageHeight);
    cairo_pattern_add_color_stop_rgb(sand, 0, 0.42, 0.38, 0.26);
    cairo_pattern_add_color_stop_rgb(sand, 1, 0.16, 0.14, 0.10);
    cairo_set_source(cr, sand);
    cairo_fill(cr);
    cairo_pattern_destroy(sand);
    const double rocks[][3] = { { 120, 700, 70 }, { 300, 730, 45 }, { 1150, 690, 85 }, { 1290, 735, 50 } };
    for (const auto& rock : rocks)
        canvas.Disc(rock[0], rock[1], rock[2], { Hex(0x4A5562), Hex(0x1E242C) }, { Hex(0x10151A), 2 });
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    cairo_set_source_rgb(cr, 0.18, 0.55, 0.30);
    for (int blade = 0; blade < 7; ++blade) {
        const double x = 60 + blade * 205;
        cairo_move_to(cr, x, kStageHeight);
        cairo_curve_to(cr, x - 30, kStageHeight - 90, x + 30, kStageHeight - 150, x - 10, kStageHeight - 230);
        cairo_stroke(cr);
    }
}

void DrawTitle(Canvas& canvas)
{
    canvas.Label(kTitle, kTitleWidth / 2.0, kTitleHeight / 2.0, kTitleSize, Typeface::SansBold,
        { Hex(0xD8F4FF), Hex(0x3A9AD0) }, { Hex(0x06203A), 8 });
}

// The title anim "images/ui/loadscreen.m5k": in "load" the name drops in
// from above as it fades in and lands with the event "sound"; "idle" keeps
// it bobbing. Every frame holds the object "hat" where the holiday hat goes
// on the name's first letter.
void WriteTitleAnim(Content& content)
{
    Canvas sea(kStageWidth, kStageHeight);
    DrawSea(sea);
    Canvas title(kTitleWidth, kTitleHeight);
    DrawTitle(title);
    const double firstLetterLeft
        = kTitleLeft + (kTitleWidth - title.LabelWidth(kTitle, kTitleSize, Typeface::SansBold)) / 2;

    AnimBuilder anim(kStageWidth, kStageHeight, kFramesPerSecond);
    const uint16_t seaPicture = anim.AddPicture(sea);
    const uint16_t titlePicture = anim.AddPicture(title);
    const auto frame = [&](double titleY, float opacity) {
        anim.NewFrame();
        anim.Place(seaPicture, 0, 0);
        anim.Place(titlePicture, kTitleLeft, static_cast<float>(titleY), 1.0f, opacity);
        // The hat, drawn about its centre, sits on the first letter.
        anim.Marker("hat", static_cast<float>(firstLetterLeft + 25 - kStageWidth / 2.0 + kHatReach),
            static_cast<float>(titleY + 20 - kStageHeight / 2.0 + kHatReach));
    };
    for (int i = 0; i < kDropFrames; ++i) {
        const double t = (i + 1.0) / kDropFrames;
        frame(kTitleTop - 160 * (1 - t) * (1 - t), static_cast<float>(t));
    }
    anim.Event("sound");
    anim.End();
    anim.Label("load", 0, kDropFrames);
    for (int i = 0; i < kIdleFrames; ++i)
        frame(kTitleTop + 6 * std::sin(2 * M_PI * i / kIdleFrames), 1.0f);
    anim.Label("idle", kDropFrames, kIdleFrames);
    anim.Write(content.files.Claim("images/ui/loadscreen.m5k"));
}

// A rounded coral button face of the menu, its label left to the game.
void DrawMenuButton(Canvas& canvas, const Fill& body)
{
    const double inset = 4;
    canvas.Box(inset, inset, canvas.Width() - 2 * inset, canvas.Height() - 2 * inset, canvas.Height() / 3.0,
        body, { Hex(0x2A0E06), 4 });
}

// A white rim inside the edge, lit while the keyboard or pad focus shows.
void DrawRim(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    const double inset = 9;
    cairo_rectangle(cr, inset, inset, canvas.Width() - 2 * inset, canvas.Height() - 2 * inset);
    cairo_stroke(cr);
}

// A menu button's anim with the labels "regular" and "highlight".
void WriteMenuButton(Content& content, const std::string& path, int width, int height, const Fill& regular,
    const Fill& highlight)
{
    Canvas regularFace(width, height);
    DrawMenuButton(regularFace, regular);
    Canvas highlightFace(width, height);
    DrawMenuButton(highlightFace, highlight);
    Canvas rim(width, height);
    DrawRim(rim);
    const float margin = static_cast<float>(height) / 8;
    WriteButtonAnim(content.files, path, width, height,
        { margin, margin, static_cast<float>(width) - 2 * margin, static_cast<float>(height) - 2 * margin },
        { { "regular", &regularFace, 1.0f }, { "highlight", &highlightFace, 1.0f } }, rim);
}

// The start button's first look, "images/ui/big_button.m5k", is the lab's
// big button; the layout replaces it at once.
void WriteMenuButtons(Content& content)
{
    // The continue button holds two lines: its big caption, raised above
    // the middle, and under it, at four fifths of the height, the saved
    // run's sublevel in the small menu face. It is tall enough that the
    // two never touch, and wide enough for "START GAME" in the big face
    // (the start button wears it without a saved run; a caption too wide
    // falls back to a small face).
    WriteMenuButton(content, "images/ui/button_startgame.m5k", 540, 180, { Hex(0xF0804A), Hex(0xA8321A) },
        { Hex(0xFFA070), Hex(0xC8482A) });
    // The small button serves the menu's side buttons and the medal tiles'
    // collect buttons alike.
    WriteMenuButton(content, "images/ui/button_loadscreen.m5k", 200, 50, { Hex(0x3C86B8), Hex(0x163E62) },
        { Hex(0x5CA6D8), Hex(0x245C88) });
}

// The mode buttons' pictures: an empty ring, and the ring with its pearl.
void WriteRadioPictures(Content& content)
{
    constexpr int kSize = 28;
    for (const bool on : { false, true }) {
        Canvas canvas(kSize, kSize);
        canvas.Disc(kSize / 2.0, kSize / 2.0, kSize / 2.0 - 2, { Hex(0x163E62), Hex(0x0A1E32) },
            { Hex(0xD8F0FF), 2.5 });
        if (on)
            canvas.Disc(kSize / 2.0, kSize / 2.0, 7, { Hex(0xFFFFFF), Hex(0xBFD8EC) });
        canvas.SavePng(
            content.files.Claim(on ? "images/ui/radio_button_on.png" : "images/ui/radio_button_off.png"));
    }
}

// The creature's roar as the name lands: a low falling growl over rumbling
// noise.
void WriteRoar(Content& content)
{
    Sound roar(1.1, 1);
    roar.AddTone(0, 1.1, 140, 55, 0.6, Wave::Saw, { 0.03, 0.4, 0.3 });
    roar.AddTone(0, 1.0, 210, 80, 0.25, Wave::Square, { 0.05, 0.3, 0.3 });
    roar.AddNoise(0, 1.1, 0.5, 900, { 0.02, 0.35, 0.3 }, 0x7A11);
    roar.Normalise(0.8);
    content.files.WriteText("sounds/krelstorm.wav", roar.WavBytes());
    content.manifest.Add("TitleScreen", ResourceManifest::Kind::Sound, "SOUND_KRELSTORM", "sounds/krelstorm");
}

// The title song ("music/titlescreen"): four slow bars in D minor (D minor,
// B flat, F, A) that loop, with a deep pulse and a bell-like melody.
void WriteMusic(Content& content)
{
    constexpr double kBeat = 60.0 / 84;
    constexpr double kBar = 4 * kBeat;
    const int bass[4] = { 38, 34, 41, 33 };
    const int chords[4][3] = { { 62, 65, 69 }, { 58, 62, 65 }, { 60, 65, 69 }, { 61, 64, 69 } };
    const int melody[8] = { 74, 77, 76, 72, 74, 69, 73, 76 };
    Sound music(4 * kBar, 2);
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * kBar;
        for (int beat = 0; beat < 4; ++beat) {
            const double frequency = NoteFrequency(bass[bar]);
            music.AddTone(barStart + beat * kBeat, kBeat, frequency, frequency, 0.35, Wave::Triangle,
                { 0.01, 0.3, 0.05 });
        }
        for (int voice = 0; voice < 3; ++voice) {
            const double frequency = NoteFrequency(chords[bar][voice]);
            music.AddTone(
                barStart, kBar, frequency, frequency, 0.06, Wave::Sine, { 0.4, 0, 0.5 }, (voice - 1) * 0.6);
        }
        for (int half = 0; half < 2; ++half) {
            const double frequency = NoteFrequency(melody[bar * 2 + half]);
            music.AddTone(barStart + half * 2 * kBeat, 2 * kBeat, frequency, frequency, 0.12, Wave::Sine,
                { 0.005, 0.4, 0.2 }, half == 0 ? -0.3 : 0.3);
        }
    }
    music.Normalise(0.75);
    music.WriteOgg(content.files.Claim("music/titlescreen.ogg"), content.scratchFolder);
}

} // namespace

void AddTitleScreen(Content& content)
{
    WriteTitleAnim(content);
    WriteMenuButtons(content);
    WriteRadioPictures(content);
    WriteRoar(content);
    WriteMusic(content);
    content.strings.Add("startgame", "START GAME");
    content.strings.Add("newgame", "NEW GAME");
    content.strings.Add("continuegame", "CONTINUE");
    content.strings.Add("options", "OPTIONS");
    content.strings.Add("quit", "QUIT");
    content.strings.Add("compendium", "COMPENDIUM");
    content.strings.Add("medals", "MEDALS");
    content.strings.Add("normalmode", "NORMAL");
    content.strings.Add("hardmode", "HARD");
    content.strings.Add("endlessmode", "ENDLESS");
    content.strings.Add("confirmnewgame", "Start over? The saved run is lost.");
    content.strings.Add("bonuslevelname", "BONUS LEVEL");
}

} // namespace SampleContent
