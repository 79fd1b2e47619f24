#include "families/families.h"
#include "support/swf_writer.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace SampleContent {

namespace {

constexpr int kStageWidth = 1366;
constexpr int kStageHeight = 768;
constexpr int kFramesPerSecond = 30;
constexpr int kFadeInFrames = 15;
constexpr int kHoldFrames = 45;
constexpr int kFadeOutFrames = 15;

// The logo is one picture: the emblem over the studio's name and tagline,
// each centred, placed on the stage at (kLogoLeft, kLogoTop).
constexpr int kLogoWidth = 720;
constexpr int kLogoHeight = 479;
constexpr int kLogoLeft = (kStageWidth - kLogoWidth) / 2;
constexpr int kLogoTop = 150;
constexpr int kEmblemSize = 300;
constexpr double kTitleCentreY = 370;
constexpr double kTaglineCentreY = 457;

// The studio's emblem, size x size with its top-left corner at the corner
// given: a round-topped gate of iron bars overgrown by a thorny bramble.
void DrawEmblem(Canvas& canvas, double cornerX, double cornerY, double size)
{
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, cornerX, cornerY);
    const double w = size;
    const double h = size;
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
    cairo_restore(cr);
}

void DrawLogo(Canvas& canvas)
{
    const double centreX = canvas.Width() / 2.0;
    DrawEmblem(canvas, centreX - kEmblemSize / 2.0, 0, kEmblemSize);
    canvas.Label("BRAMBLEGATE", centreX, kTitleCentreY, 84, Typeface::SansBold,
        { Hex(0xF3D58C), Hex(0xB8873A) }, { Hex(0x1A1208), 3 });
    canvas.Label("a sea-monster studio", centreX, kTaglineCentreY, 28, Typeface::Sans, Solid(Hex(0xA8C4DC)));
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

// The logo is a movie: the game plays it as one, and bakes it into an
// animation file beside it where it lies on disk.
void AddLogo(Content& content)
{
    Canvas logo(kLogoWidth, kLogoHeight);
    DrawLogo(logo);

    SwfPictureMovie movie;
    movie.width = kStageWidth;
    movie.height = kStageHeight;
    movie.frameRate = kFramesPerSecond;
    movie.centreMarker = true;
    movie.pictures.push_back({ static_cast<uint16_t>(kLogoWidth), static_cast<uint16_t>(kLogoHeight),
        logo.PremultipliedPixels() });
    const int frames = kFadeInFrames + kHoldFrames + kFadeOutFrames;
    for (int frame = 0; frame < frames; ++frame) {
        SwfPictureFrame& shown = movie.frames.emplace_back();
        Pose(frame, shown.alpha, shown.scale);
        shown.picture = 0;
        // Grown about the picture's centre.
        shown.x = kLogoLeft + kLogoWidth * (1 - shown.scale) / 2;
        shown.y = kLogoTop + kLogoHeight * (1 - shown.scale) / 2;
    }
    movie.frames.front().label = "logo";
    // The label plays once and stops here: its listener learns the logo is
    // done.
    movie.frames.back().stop = true;
    content.files.WriteBytes("images/ui/bramblegate.swf", WritePictureMovie(movie));
}

} // namespace SampleContent
