#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/buttonanims.h"
#include "toolkit/canvas.h"
#include "toolkit/imagefonts.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// The screen's stage, drawn centred on the screen.
constexpr int kStageWidth = 1366;
constexpr int kStageHeight = 768;
// The spend button's face: wide enough for "SPEND YOUR SHELLS" in the big
// button face (333 pixels) on one line right of the shell.
constexpr int kButtonWidth = 440;
constexpr int kButtonHeight = 84;

// ---------------------------------------------------------------------------
// The background

// The sea floor at dusk: deep water fading to black, pale shafts of light
// from above, a dark ridge of rock with a few bones on it.
void DrawSeaFloor(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    canvas.FillAll({ Hex(0x173A55), Hex(0x02070E) });
    for (int shaft = 0; shaft < 5; ++shaft) {
        const double x = 180 + shaft * 260;
        cairo_move_to(cr, x - 30, 0);
        cairo_line_to(cr, x + 30, 0);
        cairo_line_to(cr, x + 160, kStageHeight * 0.8);
        cairo_line_to(cr, x + 40, kStageHeight * 0.8);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.6, 0.85, 1.0, 0.06);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, kStageHeight);
    cairo_line_to(cr, 0, 640);
    for (int x = 0; x <= kStageWidth; x += 60)
        cairo_line_to(cr, x, 640 - 30 * std::sin(x * 0.011) - 14 * std::sin(x * 0.037));
    cairo_line_to(cr, kStageWidth, kStageHeight);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.05, 0.09, 0.12);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.8, 0.82, 0.76, 0.5);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int bone = 0; bone < 6; ++bone) {
        const double x = 120 + bone * 210;
        const double y = 675 + (bone % 3) * 18;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 34, y - 8 + (bone % 2) * 16);
    }
    cairo_stroke(cr);
}

// The heading, in the language of the object's name.
void DrawHeading(Canvas& canvas, const std::string& text)
{
    canvas.Label(text, canvas.Width() / 2.0, canvas.Height() / 2.0, 96, Typeface::SansBold,
        { Hex(0xE8FFFE), Hex(0x7FC8D0) }, { Hex(0x041018), 6 });
}

// "images/ui/deathscreen.m5k": the sea floor, the group "bgdone" (the
// screen distorts what lies under it), then the headings "en" and "sp"
// swaying gently; "center" in the middle of the stage.
void WriteScreenAnim(Content& content)
{
    constexpr int kFrames = 24;
    AnimBuilder anim(kStageWidth, kStageHeight, 12);
    Canvas floor(kStageWidth, kStageHeight);
    DrawSeaFloor(floor);
    Canvas english(900, 140);
    DrawHeading(english, "GAME OVER");
    Canvas spanish(900, 140);
    DrawHeading(spanish, "FIN DEL JUEGO");
    const uint16_t floorId = anim.AddPicture(floor);
    const uint16_t englishId = anim.AddPicture(english);
    const uint16_t spanishId = anim.AddPicture(spanish);
    for (int i = 0; i < kFrames; ++i) {
        const auto sway = static_cast<float>(6 * std::sin(2 * M_PI * i / kFrames));
        anim.NewFrame();
        anim.Marker("center", kStageWidth / 2.0f, kStageHeight / 2.0f);
        anim.Place(floorId, 0, 0);
        anim.GroupStart("bgdone");
        anim.GroupEnd();
        for (const auto& [name, picture] : { std::pair { "en", englishId }, std::pair { "sp", spanishId } }) {
            anim.GroupStart(name);
            anim.Place(picture, (kStageWidth - 900) / 2.0f, 120 + sway);
            anim.GroupEnd();
        }
    }
    anim.End();
    anim.Label("idle", 0, kFrames);
    anim.Write(content.files.Claim("images/ui/deathscreen.m5k"));
}

// "images/shellshop/shellshop_particles.m5k": pale motes rising through
// the stage, their label "idle" looping; "center" in the middle.
void WriteParticlesAnim(Content& content)
{
    constexpr int kFrames = 30;
    constexpr int kMotes = 28;
    AnimBuilder anim(kStageWidth, kStageHeight, 15);
    Canvas mote(16, 16);
    mote.Disc(8, 8, 6, Solid(Hex(0xD8FFF8, 0.7)));
    const uint16_t moteId = anim.AddPicture(mote);
    for (int i = 0; i < kFrames; ++i) {
        anim.NewFrame();
        anim.Marker("center", kStageWidth / 2.0f, kStageHeight / 2.0f);
        for (int m = 0; m < kMotes; ++m) {
            const double x = 40 + (m * 211) % (kStageWidth - 80);
            const double rise = std::fmod((m * 97) % kStageHeight + i * kStageHeight / double(kFrames), kStageHeight);
            const double opacity = 0.25 + 0.5 * std::sin(M_PI * rise / kStageHeight);
            anim.Place(moteId, static_cast<float>(x + 10 * std::sin(rise * 0.02)),
                static_cast<float>(kStageHeight - rise), 0.6f + (m % 3) * 0.3f, static_cast<float>(opacity));
        }
    }
    anim.End();
    anim.Label("idle", 0, kFrames);
    anim.Write(content.files.Claim("images/shellshop/shellshop_particles.m5k"));
}

// ---------------------------------------------------------------------------
// The spend button

// A rounded plate of deep coral with a shell on its left: dark enough on
// every look for the white label to stand out.
void DrawSpendBody(Canvas& canvas, uint32_t top, uint32_t bottom, uint32_t rim)
{
    canvas.Box(3, 3, kButtonWidth - 6, kButtonHeight - 6, 20, { Hex(top), Hex(bottom) }, { Hex(rim), 3 });
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, 40, kButtonHeight / 2.0);
    for (int rib = -3; rib <= 3; ++rib) {
        cairo_move_to(cr, 0, 16);
        cairo_line_to(cr, rib * 7.0, -18);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// "images/ui/tryagain.m5k": "regular", "highlight" and "pressed"; the label
// right of the shell. The button centres its label's line a line below the
// area's top, so the area starts near the plate's top edge for the
// capitals to sit in the plate's middle.
void WriteSpendButton(Content& content)
{
    Canvas regular(kButtonWidth, kButtonHeight);
    DrawSpendBody(regular, 0xA83450, 0x6A1428, 0x3A0812);
    Canvas highlight(kButtonWidth, kButtonHeight);
    DrawSpendBody(highlight, 0xC84868, 0x8A2040, 0xFFFFFF);
    Canvas pressed(kButtonWidth, kButtonHeight);
    DrawSpendBody(pressed, 0x6A1428, 0x6A1428, 0x3A0812);
    Canvas rim(kButtonWidth, kButtonHeight);
    DrawButtonRim(rim);
    WriteButtonAnim(content.files, "images/ui/tryagain.m5k", kButtonWidth, kButtonHeight,
        { 72, 4, kButtonWidth - 86.0f, kButtonHeight - 20.0f },
        { { "regular", &regular, 1.0f }, { "highlight", &highlight, 1.0f }, { "pressed", &pressed, 0.94f } },
        rim);
}

// ---------------------------------------------------------------------------
// Music, font and texts

// "music/funeral": a slow dirge in A minor at 54 beats a minute over a low
// drone, four bars that loop.
void WriteMusic(Content& content)
{
    constexpr double kBeat = 60.0 / 54;
    const int melody[8] = { 69, 67, 65, 64, 65, 64, 62, 64 };
    Sound music(16 * kBeat, 2);
    for (int step = 0; step < 8; ++step) {
        const double frequency = NoteFrequency(melody[step]);
        music.AddTone(step * 2 * kBeat, 2 * kBeat * 0.95, frequency, frequency, 0.3, Wave::Sine,
            { 0.2, 0.7, 0.4 }, 0.1);
    }
    for (const int note : { 45, 52 }) {
        const double frequency = NoteFrequency(note);
        music.AddTone(0, 16 * kBeat, frequency, frequency, 0.2, Wave::Triangle, { 1.0, 0.8, 1.0 }, -0.2);
    }
    music.Normalise(0.6);
    music.WriteOgg(content.files.Claim("music/funeral.ogg"), content.scratchFolder);
}

void WriteFont(Content& content)
{
    ImageFontStyle style;
    style.typeface = Typeface::SansBold;
    style.pixelSize = 28;
    style.outlineWidth = 2;
    style.outlineColour = Hex(0x041018);
    WriteImageFont(content.files, content.typefaces, "fonts/menusemismall.txt", style);
    content.manifest.Add("Game", ResourceManifest::Kind::Font, "FONT_MENU_SEMISMALL", "fonts/menusemismall.txt");
}

} // namespace

void AddDeathScreen(Content& content)
{
    WriteScreenAnim(content);
    WriteParticlesAnim(content);
    WriteSpendButton(content);
    WriteMusic(content);
    WriteFont(content);
    content.strings.Add("gameoverlevel", "You made it to %s");
    content.strings.Add("getfurther", "Grow stronger and get further!");
    content.strings.Add("gameoverendless", "You made it to wave %d");
    content.strings.Add("gameoverendlesshighest", "Your best ever: wave %d");
    content.strings.Add("spendyourshells", "SPEND YOUR SHELLS");
}

} // namespace SampleContent
