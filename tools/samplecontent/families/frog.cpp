// The frog limb: a green limb ending in a frog's head whose mouth opens as
// it shoots its tongue ("images/krel/legs/tentacle_frog.m5k"), the pink
// tongue strip IMAGE_FROGTONGUE, the croak and the tongue's slurp, its
// parameters, texts and the statistic of its kills.
#include "families/limbdrawing.h"

#include <cmath>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// How far before the tip the mouth (and the tongue's root) sits.
constexpr size_t kMouthBack = 2;

// The frog: a green body with darker spots, a wide head at the tip with
// two bulging eyes, and a mouth that opens by gape (0 shut, 1 wide) to
// show the pink inside.
void DrawFrog(Canvas& canvas, const LimbLine& line, double gape)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 22, 18, { Hex(0x7BD45A), Hex(0x2E7D32) });
    for (size_t i = 5; i + 6 < line.size(); i += 5)
        canvas.Disc(line[i].first, line[i].second - 3, 3.5, Solid(Hex(0x1B5E20, 0.8)));
    const auto& [hx, hy] = line[line.size() - 1 - kMouthBack];
    const auto& [tx, ty] = line.back();
    const double angle = std::atan2(ty - hy, tx - hx);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, 1.0, 0.8);
    cairo_arc(cr, 4, 0, 14, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.42, 0.8, 0.3);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The open mouth: a pink wedge toward the tip.
    if (gape > 0) {
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_rotate(cr, angle);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 17, -9 * gape);
        cairo_line_to(cr, 17, 9 * gape);
        cairo_close_path(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.85, 0.25, 0.45);
        cairo_fill(cr);
    }
    for (const double side : { -1.0, 1.0 }) {
        const double ex = hx - 2 * std::cos(angle) + side * 9 * std::sin(angle);
        const double ey = hy - 2 * std::sin(angle) - side * 9 * std::cos(angle);
        canvas.Disc(ex, ey, 5, Solid(Hex(0xF9E547)), { Hex(0x1B5E20), 1.2 });
        canvas.Disc(ex, ey, 2.2, Solid(Hex(0x101010)));
    }
}

// The tongue leaves the mouth, a little before the tip.
void MarkTongueStart(AnimBuilder& anim, const LimbLine& line)
{
    const auto& [x, y] = line[line.size() - 1 - kMouthBack];
    anim.Marker("tonguestart", static_cast<float>(x), static_cast<float>(y));
}

// The labels of one attack: "fire" opens the mouth toward its "fire"
// event, "shoot" holds it wide while the tongue is out, "close" shuts it;
// then the looping "idle" sway and the "ground" bends.
void WriteFrog(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    const auto drawn = [](double gape) -> LimbDrawing {
        return [gape](Canvas& canvas, const Pose&, const LimbLine& line) { DrawFrog(canvas, line, gape); };
    };
    AddLimbLabel(
        anim, "idle", Sway(8, 6), [&](size_t) { return drawn(0); }, "", 0, MarkTongueStart);
    const double open[] = { 0.1, 0.3, 0.6, 1.0, 1.0, 1.0, 0.6, 0.3 };
    std::vector<Pose> strike;
    for (int i = 0; i < 8; ++i)
        strike.push_back({ 0, 4, -0.04 * open[i] });
    AddLimbLabel(
        anim, "fire", strike, [&](size_t frame) { return drawn(open[frame]); }, "fire", 3, MarkTongueStart);
    AddLimbLabel(
        anim, "shoot", std::vector<Pose>(2, Pose { 0, 3, -0.04 }), [&](size_t) { return drawn(1.0); }, "", 0,
        MarkTongueStart);
    const double closing[] = { 0.8, 0.5, 0.2, 0.0 };
    AddLimbLabel(
        anim, "close", std::vector<Pose>(4, Pose { 0, 4, 0 }),
        [&](size_t frame) { return drawn(closing[frame]); }, "", 0, MarkTongueStart);
    AddLimbLabel(
        anim, "ground", Bends(5), [&](size_t) { return drawn(0); }, "", 0, MarkTongueStart);
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "tentacle_frog.m5k"));
}

// IMAGE_FROGTONGUE: a pink strip 16 pixels high, lighter along its middle,
// drawn along the tongue from its root (left) to its tip (right).
void WriteTongue(Content& content)
{
    constexpr int kWidth = 64;
    constexpr int kHeight = 16;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Context();
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(pattern, 0, 0.75, 0.15, 0.35);
    cairo_pattern_add_color_stop_rgb(pattern, 0.5, 1.0, 0.55, 0.7);
    cairo_pattern_add_color_stop_rgb(pattern, 1, 0.75, 0.15, 0.35);
    cairo_rectangle(cr, 0, 2, kWidth, kHeight - 4);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    canvas.SavePng(content.files.Claim("images/krel/legs/frogtongue.png"));
    content.manifest.Add(
        "Game", ResourceManifest::Kind::Image, "IMAGE_FROGTONGUE", "images/krel/legs/frogtongue");
}

// A low croak, and the tongue's quick wet slurp heard by its path alone.
void WriteSounds(Content& content)
{
    Sound croak(0.4, 1);
    croak.AddTone(0, 0.18, 140, 110, 0.7, Wave::Square, { 0.01, 0.05, 0.05 });
    croak.AddTone(0.2, 0.2, 130, 95, 0.7, Wave::Square, { 0.01, 0.05, 0.06 });
    AddLimbSound(content, croak, "SOUND_CROAK", "sounds/croak");
    Sound slurp(0.2, 1);
    slurp.AddTone(0, 0.2, 300, 1400, 0.4, Wave::Sine, { 0.003, 0.05, 0.05 });
    slurp.AddNoise(0, 0.12, 0.35, 3000, { 0.002, 0.04, 0.04 }, 0xF506);
    slurp.Normalise(0.75);
    content.files.WriteText("sounds/frog_tongue.wav", slurp.WavBytes());
}

void AddParameters(Content& content)
{
    content.parms.AddGroup("frogleg",
        { { "Attack Rate", "1.8" }, { "Tongue speed", "6.0" }, { "Tongue max segments", "14.0" },
            { "Price", "600" } });
    content.store.AddStatistic("stat_frogkills");
    AddLimbTexts(
        content, { { "frogleg", "Frog", "Catches an enemy on its tongue and swings it at the others." } });
}

} // namespace

void AddFrogLimb(Content& content)
{
    WriteFrog(content);
    WriteTongue(content);
    WriteSounds(content);
    AddParameters(content);
}

} // namespace SampleContent
