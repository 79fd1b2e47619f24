#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace SampleContent {

namespace {

constexpr int kStageWidth = 1366;
constexpr int kStageHeight = 768;
// The bag's pictures are drawn about the bag object's position.
constexpr int kBagSize = 240;
// Where the shells leave the bag: its mouth, above the middle.
constexpr float kMouthY = -78;

// The screen's animation "images/awardscreen/awardscreen_shells.m5k":
// the sea-green backdrop, a soft band of light in the group "separator"
// (after which the screen draws its grid of embossed shells and the bank),
// and a dark frame round the edges over them. Its label "fadeout" loops
// the band's pulse.
void WriteScreenAnim(Content& content)
{
    constexpr int kFrames = 24;
    AnimBuilder anim(kStageWidth, kStageHeight, 12);
    Canvas backdrop(kStageWidth, kStageHeight);
    backdrop.FillAll({ Hex(0x0F5C5A), Hex(0x06232E) });
    Canvas band(kStageWidth, 300);
    SoftLight(band.Context(), kStageWidth / 2.0, 150, 620, Hex(0x8AF0D8, 0.35));
    Canvas frame(kStageWidth, kStageHeight);
    cairo_t* cr = frame.Context();
    cairo_pattern_t* vignette = cairo_pattern_create_radial(
        kStageWidth / 2.0, kStageHeight / 2.0, 300, kStageWidth / 2.0, kStageHeight / 2.0, 820);
    cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(vignette, 1, 0.0, 0.05, 0.08, 0.6);
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
    const uint16_t backdropId = anim.AddPicture(backdrop);
    const uint16_t bandId = anim.AddPicture(band);
    const uint16_t frameId = anim.AddPicture(frame);
    for (int i = 0; i < kFrames; ++i) {
        const double pulse = 0.5 + 0.5 * std::sin(2 * M_PI * i / kFrames);
        anim.NewFrame();
        anim.Place(backdropId, 0, 0);
        anim.GroupStart("separator");
        anim.Place(bandId, 0, 150, 1.0f, static_cast<float>(0.6 + 0.4 * pulse));
        anim.GroupEnd();
        anim.Place(frameId, 0, 0);
        if (i == kFrames - 1)
            anim.End();
    }
    anim.Label("fadeout", 0, kFrames);
    anim.Write(content.files.Claim("images/awardscreen/awardscreen_shells.m5k"));
}

// The inside of the bag's open mouth, drawn behind the rising shells.
void DrawBagBack(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    const double c = kBagSize / 2.0;
    cairo_save(cr);
    cairo_translate(cr, c, c + kMouthY);
    cairo_scale(cr, 1.0, 0.35);
    cairo_arc(cr, 0, 0, 62, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.22, 0.12, 0.05);
    cairo_fill(cr);
}

// The bag itself: a round sack of sailcloth tied under its flared mouth,
// with a shell sewn on its front; it covers the shells still inside.
void DrawBagFront(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    const double c = kBagSize / 2.0;
    cairo_move_to(cr, c - 64, c + kMouthY + 6);
    cairo_curve_to(cr, c - 40, c - 40, c - 110, c - 10, c - 96, c + 50);
    cairo_curve_to(cr, c - 86, c + 112, c + 86, c + 112, c + 96, c + 50);
    cairo_curve_to(cr, c + 110, c - 10, c + 40, c - 40, c + 64, c + kMouthY + 6);
    cairo_curve_to(cr, c + 30, c + kMouthY + 24, c - 30, c + kMouthY + 24, c - 64, c + kMouthY + 6);
    cairo_close_path(cr);
    cairo_pattern_t* cloth = cairo_pattern_create_linear(0, c - 60, 0, c + 110);
    cairo_pattern_add_color_stop_rgb(cloth, 0, 0.86, 0.7, 0.45);
    cairo_pattern_add_color_stop_rgb(cloth, 1, 0.55, 0.38, 0.18);
    cairo_set_source(cr, cloth);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(cloth);
    cairo_set_source_rgb(cr, 0.3, 0.18, 0.06);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The cord round its neck.
    cairo_move_to(cr, c - 52, c - 36);
    cairo_curve_to(cr, c - 20, c - 26, c + 20, c - 26, c + 52, c - 36);
    cairo_set_source_rgb(cr, 0.75, 0.15, 0.12);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // The shell sewn on the front.
    cairo_move_to(cr, c, c + 70);
    cairo_curve_to(cr, c - 44, c + 50, c - 40, c + 2, c, c + 2);
    cairo_curve_to(cr, c + 40, c + 2, c + 44, c + 50, c, c + 70);
    cairo_set_source_rgb(cr, 1.0, 0.86, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.55, 0.32, 0.08);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int rib = -2; rib <= 2; ++rib) {
        cairo_move_to(cr, c, c + 68);
        cairo_line_to(cr, c + rib * 13, c + 10);
    }
    cairo_stroke(cr);
}

// One frame of the bag: its origin ("center") in its middle, where the
// screen places it; its back, the object "shellpos" at the mouth, the group
// "shellpos" (the rising shells are drawn after it), then its front,
// squashed by the scale.
void WriteBagFrame(AnimBuilder& anim, uint16_t back, uint16_t front, float scale)
{
    const float corner = -kBagSize / 2.0f;
    anim.NewFrame();
    anim.Marker("center", 0, 0);
    anim.Place(back, corner, corner, scale);
    anim.Marker("shellpos", 0, kMouthY * scale);
    anim.GroupStart("shellpos");
    anim.GroupEnd();
    anim.Place(front, corner, corner, scale);
}

// "images/awardscreen/award_shellbag.m5k": "idle" sways gently as it loops;
// "pop" squashes the bag and throws out a shell at its event "pop".
void WriteBag(Content& content)
{
    AnimBuilder anim(kBagSize, kBagSize, 20);
    Canvas backCanvas(kBagSize, kBagSize);
    DrawBagBack(backCanvas);
    Canvas frontCanvas(kBagSize, kBagSize);
    DrawBagFront(frontCanvas);
    const uint16_t back = anim.AddPicture(backCanvas);
    const uint16_t front = anim.AddPicture(frontCanvas);
    constexpr int kIdleFrames = 20;
    for (int i = 0; i < kIdleFrames; ++i) {
        WriteBagFrame(
            anim, back, front, static_cast<float>(1.0 + 0.02 * std::sin(2 * M_PI * i / kIdleFrames)));
        if (i == kIdleFrames - 1)
            anim.End();
    }
    anim.Label("idle", 0, kIdleFrames);
    const float squash[] = { 0.94f, 0.9f, 1.08f, 1.04f };
    for (int i = 0; i < 4; ++i) {
        WriteBagFrame(anim, back, front, squash[i]);
        if (i == 2)
            anim.Event("pop");
        if (i == 3)
            anim.End();
    }
    anim.Label("pop", kIdleFrames, 4);
    anim.Write(content.files.Claim("images/awardscreen/award_shellbag.m5k"));
}

// "images/awardscreen/award_shellbag_glow.m5k": a warm light behind the bag
// (its origin in its middle) that breathes as it loops.
void WriteBagGlow(Content& content)
{
    constexpr int kSize = 440;
    constexpr int kFrames = 20;
    AnimBuilder anim(kSize, kSize, 10);
    Canvas glow(kSize, kSize);
    SoftLight(glow.Context(), kSize / 2.0, kSize / 2.0, kSize / 2.0, Hex(0xFFE9A0, 0.75));
    const uint16_t picture = anim.AddPicture(glow);
    for (int i = 0; i < kFrames; ++i) {
        const double breath = 0.5 + 0.5 * std::sin(2 * M_PI * i / kFrames);
        anim.NewFrame();
        anim.Marker("center", 0, 0);
        anim.Place(picture, -kSize / 2.0f, -kSize / 2.0f, static_cast<float>(0.9 + 0.1 * breath),
            static_cast<float>(0.7 + 0.3 * breath));
        if (i == kFrames - 1)
            anim.End();
    }
    anim.Write(content.files.Claim("images/awardscreen/award_shellbag_glow.m5k"));
}

// "images/awardscreen/shell_embossed": a shell pressed into pale stone, the
// tile of the grid the screen scrolls (drawn faintly and additively).
void WriteEmbossedShell(Content& content)
{
    Canvas tile(56, 56);
    cairo_t* cr = tile.Context();
    for (const auto& [offset, shade] : { std::pair { 1.5, 0.25 }, std::pair { -1.5, 0.7 } }) {
        cairo_save(cr);
        cairo_translate(cr, offset, offset);
        cairo_move_to(cr, 28, 50);
        cairo_curve_to(cr, 2, 38, 4, 6, 28, 6);
        cairo_curve_to(cr, 52, 6, 54, 38, 28, 50);
        cairo_close_path(cr);
        for (int rib = -2; rib <= 2; ++rib) {
            cairo_move_to(cr, 28, 48);
            cairo_line_to(cr, 28 + rib * 9, 10);
        }
        cairo_set_source_rgba(cr, shade, shade, shade, 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    tile.SavePng(content.files.Claim("images/awardscreen/shell_embossed.png"));
}

// "SOUND_POOF2": a soft puff of air as a shell pops out.
void WritePoof(Content& content)
{
    Sound poof(0.25, 1);
    poof.AddNoise(0, 0.25, 0.8, 900, { 0.004, 0.05, 0.08 }, 0x9F2);
    poof.AddTone(0, 0.12, 320, 160, 0.3, Sound::Wave::Sine, { 0.002, 0.04, 0.03 });
    poof.Normalise(0.7);
    content.files.WriteText("sounds/poof2.wav", poof.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_POOF2", "sounds/poof2");
}

} // namespace

void AddShellAward(Content& content)
{
    WriteScreenAnim(content);
    WriteBag(content);
    WriteBagGlow(content);
    WriteEmbossedShell(content);
    WritePoof(content);
    content.strings.Add("yougotshells", "YOU GOT SHELLS!");
    content.strings.Add("saveupshells", "Save them up for the shell shop's upgrades");
}

} // namespace SampleContent
