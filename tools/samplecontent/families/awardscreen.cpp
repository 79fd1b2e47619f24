#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/imagefonts.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

constexpr int kStageWidth = 1366;
constexpr int kStageHeight = 768;
// Where the award ball stands: the middle, a little above the centre.
constexpr double kBallX = 683;
constexpr double kBallY = 300;
// The done button's place (the screen puts it 40 pixels in from the
// bottom-right corner; the dialog's button is 150 x 56).
constexpr double kButtonX = kStageWidth - 150 - 40;
constexpr double kButtonY = kStageHeight - 56 - 40;
constexpr int kPresentSize = 240;

// The backdrop: deep violet darkening to the edges.
void DrawBackdrop(Canvas& canvas)
{
    canvas.FillAll({ Hex(0x2A1450), Hex(0x0C0620) });
    SoftLight(canvas.Context(), kBallX, kBallY + 60, 700, Hex(0x5A2C8C, 0.7));
}

// Golden rays around the ball's place, under a warm glow.
void DrawGlow(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    const double cx = canvas.Width() / 2.0;
    const double cy = canvas.Height() / 2.0;
    Rays(cr, cx, cy, cx, 16, 0.07, Hex(0xFFE680, 0.55));
    SoftLight(cr, cx, cy, cx * 0.6, Hex(0xFFE9A0, 0.8));
}

// A band of light along the helix's axis, under the ball's back layer.
void DrawPlacement(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, canvas.Width() / 2.0, canvas.Height() / 2.0);
    cairo_scale(cr, canvas.Width() / 2.0, canvas.Height() / 2.0);
    SoftLight(cr, 0, 0, 1, Hex(0x8AE0FF, 0.45));
    cairo_restore(cr);
}

// A bright ring framing the award's icon.
void DrawFrame(Canvas& canvas)
{
    canvas.Disc(canvas.Width() / 2.0, canvas.Height() / 2.0, canvas.Width() / 2.0 - 6,
        Solid(Hex(0x000000, 0)), { Hex(0xFFF2C0, 0.9), 5 });
}

// A dark plate behind the done button.
void DrawButtonPlate(Canvas& canvas)
{
    canvas.Box(2, 2, canvas.Width() - 4, canvas.Height() - 4, 18,
        { Hex(0x1A0C34, 0.85), Hex(0x0A0418, 0.85) }, { Hex(0xB89CE8), 2 });
}

// The stamp on an award the player already owns.
void DrawOwnedStamp(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    cairo_translate(cr, canvas.Width() / 2.0, canvas.Height() / 2.0);
    cairo_rotate(cr, -0.25);
    cairo_translate(cr, -canvas.Width() / 2.0, -canvas.Height() / 2.0);
    canvas.Box(
        10, 20, canvas.Width() - 20, canvas.Height() - 40, 8, Solid(Hex(0x000000, 0)), { Hex(0xE83A3A), 4 });
    canvas.Label(
        "OWNED", canvas.Width() / 2.0, canvas.Height() / 2.0, 30, Typeface::SansBold, Solid(Hex(0xE83A3A)));
}

// The award screen's animation: the backdrop; the group "glow" (the rays,
// pulsing); the group "placement", after which the ball's back layer is
// drawn; the group "award", after which its front; the group "button"
// behind the done button; the group "alreadyowned", a stamp. Groups, for
// the screen to hide them. The label "fadeout" loops its pulse.
void WriteScreenAnim(Content& content)
{
    constexpr int kFrames = 24;
    AnimBuilder anim(kStageWidth, kStageHeight, 12);
    Canvas backdrop(kStageWidth, kStageHeight);
    DrawBackdrop(backdrop);
    Canvas glow(460, 460);
    DrawGlow(glow);
    Canvas placement(1100, 160);
    DrawPlacement(placement);
    Canvas frame(170, 170);
    DrawFrame(frame);
    Canvas plate(174, 76);
    DrawButtonPlate(plate);
    Canvas stamp(200, 110);
    DrawOwnedStamp(stamp);
    const uint16_t backdropId = anim.AddPicture(backdrop);
    const uint16_t glowId = anim.AddPicture(glow);
    const uint16_t placementId = anim.AddPicture(placement);
    const uint16_t frameId = anim.AddPicture(frame);
    const uint16_t plateId = anim.AddPicture(plate);
    const uint16_t stampId = anim.AddPicture(stamp);
    for (int i = 0; i < kFrames; ++i) {
        const double pulse = 0.5 + 0.5 * std::sin(2 * M_PI * i / kFrames);
        anim.NewFrame();
        anim.Place(backdropId, 0, 0);
        anim.GroupStart("glow");
        anim.Place(glowId, static_cast<float>(kBallX - 230), static_cast<float>(kBallY - 230),
            static_cast<float>(0.92 + 0.1 * pulse), static_cast<float>(0.7 + 0.3 * pulse));
        anim.GroupEnd();
        anim.GroupStart("placement");
        anim.Place(placementId, static_cast<float>(kBallX - 550), static_cast<float>(kBallY - 80));
        anim.GroupEnd();
        anim.GroupStart("award");
        anim.Place(frameId, static_cast<float>(kBallX - 85), static_cast<float>(kBallY - 85),
            static_cast<float>(1.0 + 0.04 * pulse));
        anim.GroupEnd();
        anim.GroupStart("button");
        anim.Place(plateId, static_cast<float>(kButtonX - 12), static_cast<float>(kButtonY - 10));
        anim.GroupEnd();
        anim.GroupStart("alreadyowned");
        anim.Place(stampId, static_cast<float>(kBallX + 90), static_cast<float>(kBallY - 150));
        anim.GroupEnd();
        if (i == kFrames - 1)
            anim.End();
    }
    anim.Label("fadeout", 0, kFrames);
    anim.Write(content.files.Claim("images/awardscreen/awardscreen.m5k"));
}

// A gift box in red with a golden ribbon; lid lifted by the pixels.
void DrawPresent(Canvas& canvas, double lidLift, double glow)
{
    cairo_t* cr = canvas.Context();
    const double c = kPresentSize / 2.0;
    if (glow > 0)
        SoftLight(cr, c, c, c, Hex(0xFFF4C0, glow));
    canvas.Box(c - 70, c - 30, 140, 110, 6, { Hex(0xE8403A), Hex(0x9A1A1A) }, { Hex(0x4A0808), 3 });
    canvas.Box(c - 12, c - 30, 24, 110, 0, { Hex(0xFFE070), Hex(0xD8A020) });
    const double lidY = c - 52 - lidLift;
    canvas.Box(c - 80, lidY, 160, 26, 5, { Hex(0xF25A50), Hex(0xB02420) }, { Hex(0x4A0808), 3 });
    canvas.Box(c - 12, lidY, 24, 26, 0, { Hex(0xFFE070), Hex(0xD8A020) });
    // The bow on the lid.
    canvas.Disc(c - 18, lidY - 8, 14, { Hex(0xFFE070), Hex(0xD8A020) }, { Hex(0x8A6010), 2 });
    canvas.Disc(c + 18, lidY - 8, 14, { Hex(0xFFE070), Hex(0xD8A020) }, { Hex(0x8A6010), 2 });
    canvas.Disc(c, lidY - 4, 8, Solid(Hex(0xFFF0A0)), { Hex(0x8A6010), 2 });
}

// The present: frame 0 the wrapped box; then its lid lifts as light spills
// out, the event "poof" bursts it, and the light fades to nothing.
void WritePresentAnim(Content& content)
{
    AnimBuilder anim(kPresentSize, kPresentSize, 20);
    const double lifts[] = { 0, 4, 10, 18, 28, 40 };
    const int opening = static_cast<int>(std::size(lifts));
    for (int i = 0; i < opening; ++i) {
        Canvas box(kPresentSize, kPresentSize);
        DrawPresent(box, lifts[i], 0.12 * i);
        const uint16_t picture = anim.AddPicture(box);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
    }
    anim.Event("poof");
    for (int i = 0; i < 4; ++i) {
        Canvas light(kPresentSize, kPresentSize);
        SoftLight(light.Context(), kPresentSize / 2.0, kPresentSize / 2.0, kPresentSize / 2.0,
            Hex(0xFFF8D8, 0.9 - 0.22 * i));
        const uint16_t picture = anim.AddPicture(light);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
    }
    anim.End();
    anim.Label("open", 0, anim.FrameCount());
    anim.Write(content.files.Claim("images/awardscreen/award_present.m5k"));
}

// The heart award's icon.
void WriteHeartIcon(Content& content)
{
    Canvas icon(96, 96);
    cairo_t* cr = icon.Context();
    cairo_move_to(cr, 48, 84);
    cairo_curve_to(cr, 8, 56, 6, 20, 28, 16);
    cairo_curve_to(cr, 40, 14, 46, 24, 48, 30);
    cairo_curve_to(cr, 50, 24, 56, 14, 68, 16);
    cairo_curve_to(cr, 90, 20, 88, 56, 48, 84);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.9, 0.15, 0.25);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.4, 0.02, 0.08);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    icon.Disc(32, 30, 6, Solid(Hex(0xFFFFFF, 0.6)));
    icon.SavePng(content.files.Claim("images/awardscreen/awards/award_heart.png"));
}

// The buddy award's icon, "award_egg": a speckled egg, a little wider at
// the bottom, with a shine on its upper left.
void WriteEggIcon(Content& content)
{
    Canvas icon(96, 96);
    cairo_t* cr = icon.Context();
    cairo_move_to(cr, 48, 8);
    cairo_curve_to(cr, 70, 8, 82, 48, 80, 62);
    cairo_curve_to(cr, 78, 80, 64, 90, 48, 90);
    cairo_curve_to(cr, 32, 90, 18, 80, 16, 62);
    cairo_curve_to(cr, 14, 48, 26, 8, 48, 8);
    cairo_close_path(cr);
    cairo_pattern_t* shell = cairo_pattern_create_linear(0, 8, 0, 90);
    cairo_pattern_add_color_stop_rgb(shell, 0, 1.0, 0.96, 0.85);
    cairo_pattern_add_color_stop_rgb(shell, 1, 0.91, 0.78, 0.53);
    cairo_set_source(cr, shell);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shell);
    cairo_set_source_rgb(cr, 0.45, 0.3, 0.1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double spots[][3] = { { 56, 30, 4 }, { 36, 48, 5 }, { 62, 58, 6 }, { 44, 72, 4 }, { 28, 66, 3 } };
    for (const auto& spot : spots)
        icon.Disc(spot[0], spot[1], spot[2], Solid(Hex(0x9A6A3A, 0.8)));
    icon.Disc(36, 28, 6, Solid(Hex(0xFFFFFF, 0.7)));
    icon.SavePng(content.files.Claim("images/awardscreen/awards/award_egg.png"));
}

// The present's rattle: quick knocks of noise over a low wobble.
void WriteShakeSound(Content& content)
{
    Sound rattle(0.7, 1);
    for (int knock = 0; knock < 10; ++knock) {
        rattle.AddNoise(
            knock * 0.07, 0.04, 0.6, 2500, { 0.001, 0.02, 0.015 }, static_cast<uint32_t>(0x5A4E + knock));
        rattle.AddTone(knock * 0.07, 0.05, 180, 140, 0.4, Wave::Triangle, { 0.001, 0.03, 0.01 });
    }
    rattle.Normalise(0.7);
    content.files.WriteText("sounds/presentshake.wav", rattle.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_PRESENT_SHAKE", "sounds/presentshake");
}

// The award music ("music/awardscreen"): two bars of a bright fanfare in C
// major at 132 beats a minute that loop.
void WriteMusic(Content& content)
{
    constexpr double kBeat = 60.0 / 132;
    const int melody[16] = { 72, 76, 79, 84, 79, 76, 79, 84, 77, 81, 84, 89, 84, 79, 76, 72 };
    const int bass[2] = { 48, 53 };
    Sound music(8 * kBeat, 2);
    for (int step = 0; step < 16; ++step) {
        const double frequency = NoteFrequency(melody[step]);
        music.AddTone(step * kBeat / 2, kBeat / 2, frequency, frequency, 0.25, Wave::Square,
            { 0.003, 0.12, 0.03 }, 0.2);
    }
    for (int bar = 0; bar < 2; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            const double frequency = NoteFrequency(bass[bar]);
            music.AddTone((bar * 4 + beat) * kBeat, kBeat, frequency, frequency, 0.45, Wave::Triangle,
                { 0.004, 0.3, 0.05 }, -0.2);
        }
    }
    music.Normalise(0.8);
    music.WriteOgg(content.files.Claim("music/awardscreen.ogg"), content.scratchFolder);
}

void WriteFonts(Content& content)
{
    const struct {
        const char* id;
        const char* descriptor;
        int size;
        uint32_t foot;
        int outline;
    } fonts[] = {
        { "FONT_AWARDSCREEN_BIG", "fonts/awardbig.txt", 34, 0xFFE8A8, 2 },
        { "FONT_AWARDSCREEN_HUGE", "fonts/awardhuge.txt", 56, 0xFFD27A, 3 },
    };
    for (const auto& font : fonts) {
        ImageFontStyle style;
        style.typeface = Typeface::SansBold;
        style.pixelSize = font.size;
        style.footShade = Hex(font.foot);
        style.outlineWidth = font.outline;
        style.outlineColour = Hex(0x1A0A30);
        WriteImageFont(content.files, content.typefaces, font.descriptor, style);
        content.manifest.Add("Game", ResourceManifest::Kind::Font, font.id, font.descriptor);
    }
}

} // namespace

void AddAwardScreen(Content& content)
{
    WriteScreenAnim(content);
    WritePresentAnim(content);
    WriteHeartIcon(content);
    WriteEggIcon(content);
    WriteShakeSound(content);
    WriteMusic(content);
    WriteFonts(content);
    content.strings.Add("newdna", "NEW DNA!");
    content.strings.Add("owneddna", "DNA YOU ALREADY HAVE");
    content.strings.Add("dna", "DNA");
    content.strings.Add("done", "DONE");
    content.strings.Add("uptoxlimbs", "Grow up to %d limbs");
    content.strings.Add("uptoxhearts", "Up to %d hearts");
    content.strings.Add("heart", "Heart");
}

} // namespace SampleContent
