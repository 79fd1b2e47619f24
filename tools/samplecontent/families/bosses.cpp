#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <algorithm>
#include <string>

namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;

// The death overlay: a blinding burst that swells and fades.
constexpr int kOverlaySize = 512;
constexpr int kOverlayFrames = 36;
// The frame of its "explode" event, when the death blast goes off.
constexpr int kOverlayExplodeFrame = 8;

// The warning banner covers a 768-pixel-high screen of the given width,
// its centre marker in the middle; the board places the banner there.
constexpr int kBannerWidth = 1024;
constexpr int kBannerHeight = 768;
constexpr int kBannerFrames = 120;
// The heights of its placements (the banner centres them across the
// screen) and the dark backdrop behind the tapes.
constexpr float kWarningY = 140.0f;
constexpr float kLine1Y = 300.0f;
constexpr float kLine2Y = 360.0f;
constexpr float kBossNameY = 430.0f;
constexpr int kBackdropTop = 200;
constexpr int kBackdropWidth = 2400;
constexpr int kBackdropHeight = 340;
constexpr int kBackdropZoom = 4;
// The frames the "warning" word flashes on.
constexpr int kFlashFrames[] = { 12, 42, 72, 102 };

// "images/explosion/mega_explosion_overlay.m5k": one label, "idle", of a
// white-hot burst with an orange rim that grows from a third of its size to
// its full size and fades out; "explode" comes early, while it is brightest.
void WriteMegasplosionOverlay(Content& content)
{
    AnimBuilder anim(kOverlaySize, kOverlaySize, kFrameRate);
    Canvas canvas(kOverlaySize, kOverlaySize);
    const double centre = kOverlaySize / 2.0;
    cairo_t* cr = canvas.Context();
    cairo_pattern_t* glow = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 1.0, 0.95, 1.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 1.0, 0.9, 0.45, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.75, 1.0, 0.45, 0.1, 0.5);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 0.6, 0.1, 0.0, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    const uint16_t burst = anim.AddPicture(canvas);
    for (int frame = 0; frame < kOverlayFrames; ++frame) {
        const float progress = static_cast<float>(frame + 1) / kOverlayFrames;
        const float grown = 0.35f + 0.65f * std::min(1.0f, 2.0f * progress);
        const float fade = progress < 0.4f ? 1.0f : (1.0f - progress) / 0.6f;
        anim.NewFrame();
        anim.Marker("center", centre, centre);
        anim.Place(burst, 0, 0, grown, fade);
        if (frame == kOverlayExplodeFrame)
            anim.Event("explode");
        if (frame == kOverlayFrames - 1)
            anim.End();
    }
    anim.Label("idle", 0, kOverlayFrames);
    anim.Write(content.files.Claim("images/explosion/mega_explosion_overlay.m5k"));
}

// The banner's dark backdrop behind its texts, fading in: a quarter of its
// size, drawn four times larger, wider than the widest screen.
uint16_t AddBackdrop(AnimBuilder& anim)
{
    Canvas canvas(kBackdropWidth / kBackdropZoom, kBackdropHeight / kBackdropZoom);
    canvas.FillAll(Solid(Hex(0x140404, 0.55)));
    return anim.AddPicture(canvas);
}

// The art the banner draws its text pictures in place of: a dot, so the
// anim alone still shows where each text goes.
uint16_t AddPlaceholder(AnimBuilder& anim)
{
    Canvas canvas(4, 4);
    canvas.FillAll(Solid(Hex(0xFFFF00)));
    return anim.AddPicture(canvas);
}

// A text's placement: a group of the name at the middle of the width and
// the height, zoomed, holding the stand-in.
void PlaceText(AnimBuilder& anim, const std::string& name, uint16_t placeholder, float y, float zoom)
{
    const float middle = kBannerWidth / 2.0f;
    anim.GroupStart(name, middle, y, zoom);
    anim.Place(placeholder, middle - 2, y - 2, zoom);
    anim.GroupEnd();
}

// "images/ui/bosswarning.m5k": four seconds at 30 frames a second (the
// banner plays it faster): the warning word slams in from a larger size,
// the boss's name grows in, and the word flashes on four frames; the frames
// carry the placements (named groups) "warning", "line1", "line2" and
// "bossname".
void WriteWarningBanner(Content& content)
{
    AnimBuilder anim(kBannerWidth, kBannerHeight, kFrameRate);
    const uint16_t backdrop = AddBackdrop(anim);
    const uint16_t placeholder = AddPlaceholder(anim);
    const float middle = kBannerWidth / 2.0f;
    for (int frame = 0; frame < kBannerFrames; ++frame) {
        const float slam = std::max(1.0f, 1.8f - 0.1f * static_cast<float>(frame));
        const float grow = std::clamp(static_cast<float>(frame - 4) / 10.0f, 0.05f, 1.0f);
        const float backdropFade = std::min(1.0f, static_cast<float>(frame + 1) / 8.0f);
        anim.NewFrame();
        anim.Marker("center", middle, kBannerHeight / 2.0f);
        // Placed by its top-left corner as if unscaled, it grows about its
        // middle.
        anim.Place(backdrop, middle - kBackdropWidth / (2.0f * kBackdropZoom),
            kBackdropTop + kBackdropHeight * (1.0f - 1.0f / kBackdropZoom) / 2, kBackdropZoom, backdropFade);
        PlaceText(anim, "warning", placeholder, kWarningY, slam);
        PlaceText(anim, "line1", placeholder, kLine1Y, 1.0f);
        PlaceText(anim, "line2", placeholder, kLine2Y, 1.0f);
        PlaceText(anim, "bossname", placeholder, kBossNameY, grow);
        if (std::find(std::begin(kFlashFrames), std::end(kFlashFrames), frame) != std::end(kFlashFrames))
            anim.Event("warningflash");
        if (frame == kBannerFrames - 1)
            anim.End();
    }
    anim.Label("idle", 0, kBannerFrames);
    anim.Write(content.files.Claim("images/ui/bosswarning.m5k"));
}

} // namespace

void AddBosses(Content& content)
{
    WriteMegasplosionOverlay(content);
    WriteWarningBanner(content);
    content.strings.Add("warning", "WARNING!");
    content.strings.Add("bosstapewarning", "DANGER * BOSS APPROACHING * ");
    content.strings.Add("ahugeenemy", "A HUGE ENEMY");
    content.strings.Add("isapproaching", "IS APPROACHING");
    content.strings.Add("crabbossname", "THE GIANT CRAB");
}

} // namespace SampleContent
