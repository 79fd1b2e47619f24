#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace SampleContent {

namespace {

constexpr int kSize = 240;
constexpr int kFrames = 16;
constexpr int kArms = 4;

// One frame of the whirlpool: a dark eye under swirling arms of foam, each
// arm a spiral from the rim into the eye, turned by the frame's share of
// the gap between two arms so that the loop runs on without a jump.
void PaintSwirl(Canvas& canvas, double turn)
{
    cairo_t* cr = canvas.Context();
    const double centre = kSize / 2.0;
    cairo_pattern_t* water = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    cairo_pattern_add_color_stop_rgba(water, 0, 0.02, 0.08, 0.2, 0.95);
    cairo_pattern_add_color_stop_rgba(water, 0.5, 0.1, 0.35, 0.6, 0.7);
    cairo_pattern_add_color_stop_rgba(water, 1, 0.3, 0.6, 0.85, 0);
    cairo_set_source(cr, water);
    cairo_arc(cr, centre, centre, centre, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(water);

    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < kArms; ++arm) {
        const double start = turn + 2 * M_PI * arm / kArms;
        for (int step = 0; step <= 40; ++step) {
            const double t = step / 40.0;
            const double radius = (1 - t) * centre * 0.92 + t * 8;
            const double angle = start + t * 2.6 * M_PI;
            const double x = centre + std::cos(angle) * radius;
            const double y = centre + std::sin(angle) * radius;
            if (step == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_set_source_rgba(cr, 0.85, 0.97, 1, 0.8);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    canvas.Disc(centre, centre, 14, Solid(Hex(0x020A18)));
}

// "images/ocean/whirlpool.m5k": the swirl turning, one loop of frames.
void WriteWhirlpoolAnim(Content& content)
{
    AnimBuilder anim(kSize, kSize, 24);
    for (int frame = 0; frame < kFrames; ++frame) {
        Canvas canvas(kSize, kSize);
        PaintSwirl(canvas, -2 * M_PI / kArms * frame / kFrames);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        if (frame == kFrames - 1)
            anim.End();
    }
    anim.Write(content.files.Claim("images/ocean/whirlpool.m5k"));
}

// "sounds/whirlpool_warp": a long rushing swirl that rises as the head is
// drawn in.
void WriteWarpSound(Content& content)
{
    Sound warp(1.6, 2);
    warp.AddNoise(0, 1.6, 0.6, 900, { 0.2, 0.6, 0.6 }, 0x3A1, -0.4);
    warp.AddNoise(0.1, 1.5, 0.5, 1400, { 0.3, 0.5, 0.5 }, 0x7C2, 0.4);
    warp.AddTone(0, 1.6, 110, 660, 0.35, Sound::Wave::Sine, { 0.1, 0.8, 0.6 });
    warp.Normalise(0.7);
    const std::string path = "sounds/whirlpool_warp";
    content.files.WriteText(path + ".wav", warp.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, path, path);
}

} // namespace

void AddWhirlpool(Content& content)
{
    WriteWhirlpoolAnim(content);
    WriteWarpSound(content);
    content.strings.Add("warpdesc", "SWIM INTO THE WHIRLPOOL TO WARP AHEAD WITH A CASH BONUS!");

    // Open Water offers the bought whirlpool on The Deep, leading on to the
    // shooter school.
    XmlElement* openWater = content.levels.FindSublevel("level_ocean", "Open Water");
    if (!openWater)
        throw std::runtime_error("the whirlpool family needs the ocean level");
    openWater->Set("startscript",
        "set whirlpoolallowed 1;set whirlpoollevel 1-2;set whirlpoolwarp 1-4;set whirlpoolcash 101");

    // Every game type's profile can buy it in the shell shop.
    for (const char* type : { "normal", "hard", "endless", "adventure" }) {
        XmlElement& group = content.levels.ScriptGroup(type);
        group.Set("init", group.Get("init") + ";set whirlpoolunlocked 1");
    }
}

} // namespace SampleContent
