#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace SampleContent {

namespace {

constexpr int kStageWidth = 1366;
constexpr int kStageHeight = 768;
constexpr int kFramesPerSecond = 30;
constexpr int kFadeInFrames = 15;
constexpr int kHoldFrames = 45;
constexpr int kFadeOutFrames = 15;

// The studio's emblem: a round-topped gate of iron bars overgrown by a
// thorny bramble.
void DrawEmblem(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width();
    const double h = canvas.Height();
    canvas.Disc(w / 2, h / 2, w / 2 - 6, { Hex(0x23384F), Hex(0x0E1A28) }, { Hex(0xC9A45C), 5 });

    // The gate: two posts, an arch and bars.
    const double left = w * 0.27;
    const double right = w * 0.73;
    const double foot = h * 0.80;
    const double spring = h * 0.45;
    const double radius = (right - left) / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 0.79, 0.64, 0.36);
    cairo_set_line_width(cr, 9);
    cairo_move_to(cr, left, foot);
    cairo_line_to(cr, left, spring);
    cairo_arc(cr, w / 2, spring, radius, M_PI, 2 * M_PI);
    cairo_line_to(cr, right, foot);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    for (int i = 1; i < 5; ++i) {
        const double x = left + (right - left) * i / 5;
        const double dx = x - w / 2;
        const double top = spring - std::sqrt(std::max(0.0, radius * radius - dx * dx)) + 6;
        cairo_move_to(cr, x, foot);
        cairo_line_to(cr, x, top);
    }
    cairo_move_to(cr, left, h * 0.62);
    cairo_line_to(cr, right, h * 0.62);
    cairo_stroke(cr);

    // The bramble: a vine winding up the gate, with thorns and leaves.
    cairo_set_source_rgb(cr, 0.33, 0.62, 0.30);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, w * 0.18, foot + 8);
    cairo_curve_to(cr, w * 0.45, h * 0.70, w * 0.20, h * 0.45, w * 0.42, h * 0.36);
    cairo_curve_to(cr, w * 0.62, h * 0.28, w * 0.80, h * 0.50, w * 0.62, h * 0.58);
    cairo_curve_to(cr, w * 0.52, h * 0.62, w * 0.70, h * 0.78, w * 0.84, h * 0.74);
    cairo_stroke(cr);
    const double thorns[][3] = { { 0.27, 0.66, 0.6 }, { 0.33, 0.47, 2.2 }, { 0.50, 0.32, -0.4 },
        { 0.70, 0.42, 1.0 }, { 0.58, 0.66, 3.6 }, { 0.76, 0.75, -1.2 } };
    for (const auto& thorn : thorns) {
        const double x = w * thorn[0];
        const double y = h * thorn[1];
        const double a = thorn[2];
        cairo_move_to(cr, x + 5 * std::cos(a + 1.3), y + 5 * std::sin(a + 1.3));
        cairo_line_to(cr, x + 14 * std::cos(a), y + 14 * std::sin(a));
        cairo_line_to(cr, x + 5 * std::cos(a - 1.3), y + 5 * std::sin(a - 1.3));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    const double leaves[][3] = { { 0.36, 0.58, -0.7 }, { 0.58, 0.30, 0.4 }, { 0.68, 0.62, 2.4 } };
    for (const auto& leaf : leaves) {
        cairo_save(cr);
        cairo_translate(cr, w * leaf[0], h * leaf[1]);
        cairo_rotate(cr, leaf[2]);
        cairo_scale(cr, 1.0, 0.45);
        cairo_arc(cr, 0, 0, 13, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.45, 0.75, 0.38);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.16, 0.36, 0.16);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// Opacity and scale of the logo at a frame: it fades in while it grows to
// full size, holds, and fades out.
void Pose(int frame, float& opacity, float& scale)
{
    if (frame < kFadeInFrames) {
        const float t = static_cast<float>(frame + 1) / kFadeInFrames;
        opacity = t;
        scale = 0.9f + 0.1f * t;
    } else if (frame < kFadeInFrames + kHoldFrames) {
        opacity = 1;
        scale = 1;
    } else {
        const float t = static_cast<float>(frame - kFadeInFrames - kHoldFrames + 1) / kFadeOutFrames;
        opacity = 1 - t;
        scale = 1;
    }
}

} // namespace

void AddLogo(Content& content)
{
    Canvas emblem(300, 300);
    DrawEmblem(emblem);
    Canvas title(720, 110);
    title.Label("BRAMBLEGATE", 360, 50, 84, Typeface::SansBold, { Hex(0xF3D58C), Hex(0xB8873A) },
        { Hex(0x1A1208), 3 });
    Canvas tagline(420, 44);
    tagline.Label("a sea-monster studio", 210, 22, 28, Typeface::Sans, Solid(Hex(0xA8C4DC)));

    AnimBuilder anim(kStageWidth, kStageHeight, kFramesPerSecond);
    const uint16_t emblemId = anim.AddPicture(emblem);
    const uint16_t titleId = anim.AddPicture(title);
    const uint16_t taglineId = anim.AddPicture(tagline);
    const int frames = kFadeInFrames + kHoldFrames + kFadeOutFrames;
    for (int frame = 0; frame < frames; ++frame) {
        float opacity = 0;
        float scale = 1;
        Pose(frame, opacity, scale);
        anim.NewFrame();
        anim.Place(emblemId, (kStageWidth - 300) / 2.0f, 150, scale, opacity);
        anim.Place(titleId, (kStageWidth - 720) / 2.0f, 470, scale, opacity);
        anim.Place(taglineId, (kStageWidth - 420) / 2.0f, 585, 1, opacity);
        // The label plays once and ends here: its listener learns the logo
        // is done.
        if (frame == frames - 1)
            anim.End();
    }
    anim.Label("logo", 0, frames);
    anim.Write(content.files.Claim("images/ui/bramblegate.m5k"));
}

} // namespace SampleContent
