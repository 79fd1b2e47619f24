#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace SampleContent {

namespace {

// The screen draws the scene with its origin at the screen's centre.
constexpr int kStageWidth = 1366;
constexpr int kStageHeight = 768;
constexpr int kSceneFps = 20;
// The egg rests on its nest below the middle; the buddy takes its place.
constexpr double kEggX = 0;
constexpr double kEggY = 20;
constexpr int kEggSize = 200;
// Frames of the scene: the egg rocks, cracks, hatches at kHatchFrame and the
// shell's pieces fall away until the last frame, where the scene stops.
constexpr int kRockFrames = 24;
constexpr int kCrackFrames = 6;
constexpr int kHatchFrame = kRockFrames + kCrackFrames;
constexpr int kSceneFrames = 60;

// Deep sea blue with a pool of light round the nest, and the nest: a ring
// of sea grass under the egg.
void DrawBackdrop(Canvas& canvas)
{
    canvas.FillAll({ Hex(0x0E3A66), Hex(0x041428) });
    cairo_t* cr = canvas.Context();
    const double cx = kStageWidth / 2.0 + kEggX;
    const double cy = kStageHeight / 2.0 + kEggY;
    SoftLight(cr, cx, cy, 520, Hex(0x3A8AC8, 0.55));
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 95);
    cairo_scale(cr, 1.0, 0.3);
    cairo_arc(cr, 0, 0, 150, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.18, 0.42, 0.22);
    cairo_fill(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 0.3, 0.62, 0.3);
    for (int blade = -6; blade <= 6; ++blade) {
        cairo_move_to(cr, cx + blade * 22, cy + 100);
        cairo_curve_to(cr, cx + blade * 24, cy + 60, cx + blade * 30, cy + 40, cx + blade * 34, cy + 30);
    }
    cairo_stroke(cr);
}

// The egg path, tall and round, about the canvas's centre.
void EggPath(cairo_t* cr, double cx, double cy)
{
    cairo_move_to(cr, cx, cy - 80);
    cairo_curve_to(cr, cx + 62, cy - 80, cx + 70, cy + 20, cx + 60, cy + 50);
    cairo_curve_to(cr, cx + 48, cy + 82, cx - 48, cy + 82, cx - 60, cy + 50);
    cairo_curve_to(cr, cx - 70, cy + 20, cx - 62, cy - 80, cx, cy - 80);
    cairo_close_path(cr);
}

// The speckled egg, tilted by the angle (radians), with cracks when asked.
void DrawEgg(Canvas& canvas, double tilt, bool cracked)
{
    cairo_t* cr = canvas.Context();
    const double c = kEggSize / 2.0;
    cairo_translate(cr, c, c + 60);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, -c, -c - 60);
    EggPath(cr, c, c);
    cairo_pattern_t* shade = cairo_pattern_create_radial(c - 20, c - 30, 10, c, c, 90);
    cairo_pattern_add_color_stop_rgb(shade, 0, 1.0, 0.98, 0.9);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.85, 0.78, 0.6);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgb(cr, 0.45, 0.35, 0.2);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double spots[][3]
        = { { -25, -30, 7 }, { 20, -10, 9 }, { -10, 25, 6 }, { 30, 35, 5 }, { -35, 10, 5 } };
    for (const auto& spot : spots)
        canvas.Disc(c + spot[0], c + spot[1], spot[2], Solid(Hex(0x8AB85A)));
    if (!cracked)
        return;
    cairo_set_source_rgb(cr, 0.3, 0.2, 0.1);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, c - 60, c - 5);
    for (int zig = 1; zig <= 8; ++zig)
        cairo_line_to(cr, c - 60 + zig * 15, c - 5 + (zig % 2 ? -12 : 8));
    cairo_stroke(cr);
}

// One half of the broken shell: the top (a cap with a zigzag edge) or the
// bottom (a cup).
void DrawShellHalf(Canvas& canvas, bool top)
{
    cairo_t* cr = canvas.Context();
    const double c = kEggSize / 2.0;
    cairo_save(cr);
    cairo_rectangle(cr, 0, top ? 0 : c, kEggSize, top ? c : kEggSize - c);
    cairo_clip(cr);
    EggPath(cr, c, c);
    cairo_set_source_rgb(cr, 0.96, 0.92, 0.8);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.45, 0.35, 0.2);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The placeholder the buddy is drawn over: a faint question mark, which the
// screen never lets the scene draw.
void DrawPlaceholder(Canvas& canvas)
{
    canvas.Label(
        "?", canvas.Width() / 2.0, canvas.Height() / 2.0, 40, Typeface::SansBold, Solid(Hex(0xFFFFFF, 0.4)));
}

// "images/awardscreen/buddy screen.m5k": the egg rocks on its nest, cracks,
// and at the event "hatch" breaks apart, its top flying off; from then on
// the placeholder "buddy_placement" stands where the egg was (in a group of
// its own, so that leaving it out leaves the rest of the frame). The scene
// plays once and stops on its last frame, the buddy still in place.
void WriteScene(Content& content)
{
    AnimBuilder anim(kStageWidth, kStageHeight, kSceneFps);
    Canvas backdrop(kStageWidth, kStageHeight);
    DrawBackdrop(backdrop);
    const uint16_t backdropId = anim.AddPicture(backdrop);
    const double tilts[] = { -0.12, 0.0, 0.12, 0.0 };
    uint16_t eggs[4];
    for (int i = 0; i < 4; ++i) {
        Canvas egg(kEggSize, kEggSize);
        DrawEgg(egg, tilts[i], false);
        eggs[i] = anim.AddPicture(egg);
    }
    Canvas crackedEgg(kEggSize, kEggSize);
    DrawEgg(crackedEgg, 0.0, true);
    const uint16_t cracked = anim.AddPicture(crackedEgg);
    Canvas topHalf(kEggSize, kEggSize);
    DrawShellHalf(topHalf, true);
    const uint16_t top = anim.AddPicture(topHalf);
    Canvas bottomHalf(kEggSize, kEggSize);
    DrawShellHalf(bottomHalf, false);
    const uint16_t bottom = anim.AddPicture(bottomHalf);
    Canvas placeholder(48, 48);
    DrawPlaceholder(placeholder);
    const uint16_t placeholderId = anim.AddPicture(placeholder);

    const auto eggX = static_cast<float>(kEggX - kEggSize / 2.0);
    const auto eggY = static_cast<float>(kEggY - kEggSize / 2.0);
    for (int frame = 0; frame < kSceneFrames; ++frame) {
        anim.NewFrame();
        anim.Place(backdropId, -kStageWidth / 2.0f, -kStageHeight / 2.0f);
        if (frame < kRockFrames) {
            anim.Place(eggs[(frame / 3) % 4], eggX, eggY);
        } else if (frame < kHatchFrame) {
            anim.Place(cracked, eggX + static_cast<float>(frame % 2 ? 3 : -3), eggY);
        } else {
            const int since = frame - kHatchFrame;
            if (since == 0)
                anim.Event("hatch");
            // The cup stays under the buddy and fades; the cap flies up.
            const float fade = std::max(0.0f, 1.0f - since / 20.0f);
            if (fade > 0) {
                anim.Place(bottom, eggX, eggY + since * 2.0f, 1.0f, fade);
                anim.Place(top, eggX + since * 6.0f, eggY - since * 14.0f, 1.0f, fade);
            }
            anim.GroupStart("");
            anim.PlaceNamed(
                "buddy_placement", placeholderId, static_cast<float>(kEggX), static_cast<float>(kEggY));
            anim.GroupEnd();
        }
        if (frame == kSceneFrames - 1)
            anim.End();
    }
    anim.Write(content.files.Claim("images/awardscreen/buddy screen.m5k"));
}

// "images/awardscreen/buddy_selector_glow.m5k": golden rays round the
// origin that pulse as they loop (the screen turns them).
void WriteGlow(Content& content)
{
    constexpr int kSize = 360;
    constexpr int kFrames = 16;
    AnimBuilder anim(kSize, kSize, 16);
    Canvas rays(kSize, kSize);
    cairo_t* cr = rays.Context();
    const double c = kSize / 2.0;
    Rays(cr, c, c, c, 12, 0.1, Hex(0xFFEB8C, 0.8));
    SoftLight(cr, c, c, c * 0.5, Hex(0xFFF0B0, 0.9));
    const uint16_t picture = anim.AddPicture(rays);
    for (int frame = 0; frame < kFrames; ++frame) {
        const double pulse = 0.5 + 0.5 * std::sin(2 * M_PI * frame / kFrames);
        anim.NewFrame();
        anim.Place(picture, -kSize / 2.0f, -kSize / 2.0f, static_cast<float>(0.9 + 0.1 * pulse),
            static_cast<float>(0.75 + 0.25 * pulse));
        if (frame == kFrames - 1)
            anim.End();
    }
    anim.Write(content.files.Claim("images/awardscreen/buddy_selector_glow.m5k"));
}

// The puffer as the buddy screen shows it: a round spiny fish, looking
// right.
void DrawPuffer(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    const double c = canvas.Width() / 2.0;
    cairo_set_source_rgb(cr, 0.55, 0.42, 0.12);
    cairo_set_line_width(cr, 6);
    for (int spine = 0; spine < 18; ++spine) {
        const double angle = 2 * M_PI * spine / 18;
        cairo_move_to(cr, c + std::cos(angle) * 50, c + std::sin(angle) * 50);
        cairo_line_to(cr, c + std::cos(angle) * 72, c + std::sin(angle) * 72);
    }
    cairo_stroke(cr);
    // The tail fin behind it.
    cairo_move_to(cr, c - 50, c);
    cairo_line_to(cr, c - 80, c - 22);
    cairo_line_to(cr, c - 80, c + 22);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.85, 0.6, 0.17);
    cairo_fill(cr);
    canvas.Disc(c, c, 54, { Hex(0xF7D96B), Hex(0xD99A2B) }, { Hex(0x7A5210), 3 });
    canvas.Disc(c + 22, c - 14, 12, Solid(Hex(0xFFFFFF)), { Hex(0x7A5210), 2 });
    canvas.Disc(c + 26, c - 14, 6, Solid(Hex(0x1A1A1A)));
    canvas.Disc(c + 44, c + 12, 6, Solid(Hex(0x8A3A1A)));
}

// "images/awardscreen/buddyaward_pufferbuddy.m5k": the puffer about the origin,
// puffing up and down as it loops.
void WritePuffer(Content& content)
{
    constexpr int kSize = 180;
    constexpr int kFrames = 20;
    AnimBuilder anim(kSize, kSize, 20);
    Canvas puffer(kSize, kSize);
    DrawPuffer(puffer);
    const uint16_t picture = anim.AddPicture(puffer);
    for (int frame = 0; frame < kFrames; ++frame) {
        const double puff = 0.5 + 0.5 * std::sin(2 * M_PI * frame / kFrames);
        anim.NewFrame();
        anim.Place(picture, -kSize / 2.0f, -kSize / 2.0f, static_cast<float>(0.92 + 0.12 * puff));
        if (frame == kFrames - 1)
            anim.End();
    }
    anim.Write(content.files.Claim("images/awardscreen/buddyaward_pufferbuddy.m5k"));
}

// The award screen's name and description of the buddy.
void AddBuddyTexts(Content& content, const std::string& buddy, const std::string& name, const std::string& headline,
    const std::string& description)
{
    content.strings.Add("buddyscreen" + buddy + "name", name);
    // The screen reads a backslash and a letter: backslash-b puts the line
    // in the huge font, backslash-n ends it.
    content.strings.Add("buddyscreen" + buddy + "desc", "\\b" + headline + "\\n" + description);
}

} // namespace

void AddBuddyAwardPicture(Content& content, const std::string& buddy, const Canvas& picture, const std::string& name,
    const std::string& headline, const std::string& description)
{
    constexpr int kFrames = 20;
    AnimBuilder anim(picture.Width(), picture.Height(), 20);
    const uint16_t id = anim.AddPicture(picture);
    for (int frame = 0; frame < kFrames; ++frame) {
        const double bob = 6.0 * std::sin(2 * M_PI * frame / kFrames);
        anim.NewFrame();
        anim.Place(id, -picture.Width() / 2.0f, static_cast<float>(-picture.Height() / 2.0 + bob));
        if (frame == kFrames - 1)
            anim.End();
    }
    anim.Write(content.files.Claim("images/awardscreen/buddyaward_" + buddy + ".m5k"));
    AddBuddyTexts(content, buddy, name, headline, description);
}

void AddBuddyAward(Content& content)
{
    WriteScene(content);
    WriteGlow(content);
    WritePuffer(content);
    content.strings.Add("youhavefound", "YOU HAVE FOUND A NEW BUDDY!");
    AddBuddyTexts(content, "pufferbuddy", "PUFFER", "A SPINY FRIEND", "He puffs up when enemies come near.");
}

} // namespace SampleContent
