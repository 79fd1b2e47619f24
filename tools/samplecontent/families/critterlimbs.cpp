// The critter limbs: the chickens that lay eggs (and the splash of a burst
// egg), the bees that send homing bees, the firefly and the penguin with
// their sparkling shots; their sounds, parameters and texts.
#include "families/limbdrawing.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// A beak (or stinger) at the tip of the line, opening by gape (0 shut, 1
// wide), pointing along the line's last stretch.
void DrawBeak(cairo_t* cr, const LimbLine& line, double length, double gape, const Rgba& colour)
{
    const auto& [tx, ty] = line.back();
    const auto& [px, py] = line[line.size() - 3];
    const double angle = std::atan2(ty - py, tx - px);
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, angle);
    for (const double side : { -1.0, 1.0 }) {
        cairo_move_to(cr, -2, side * 1.5);
        cairo_line_to(cr, length, side * (1 + 5 * gape));
        cairo_line_to(cr, -2, side * 6);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.25, 0.15, 0.05);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A chicken: a feathered neck ending in a head with a red comb and a
// beak that opens as it lays; the super chicken is golden and crested.
void DrawChicken(Canvas& canvas, const LimbLine& line, double gape, bool super)
{
    cairo_t* cr = canvas.Context();
    const Fill body = super ? Fill { Hex(0xFFE27A), Hex(0xC78A12) } : Fill { Hex(0xFFFFFF), Hex(0xC9C2B0) };
    DrawBody(cr, line, 22, 14, body);
    for (size_t i = 4; i + 5 < line.size(); i += 4)
        canvas.Disc(line[i].first, line[i].second - 4, 4, Solid(Hex(super ? 0xFFF1B0 : 0xF4EFE4, 0.9)));
    DrawBeak(cr, line, 12, gape, Hex(0xFFA21F));
    const auto& [hx, hy] = line[line.size() - 3];
    for (int lobe = 0; lobe < (super ? 4 : 3); ++lobe)
        canvas.Disc(hx - 8 + lobe * 4, hy - 9, 3.2, Solid(Hex(super ? 0xE0218A : 0xE53935)));
    canvas.Disc(hx, hy + 7, 2.5, Solid(Hex(0xE53935)));
    canvas.Disc(hx + 1, hy - 3, 2.2, Solid(Hex(0x101010)));
}

// A bee: a striped abdomen along the line with wings at its root and a
// stinger at the tip that juts out as it fires; the queen is larger,
// purple-winged and crowned.
void DrawBee(Canvas& canvas, const LimbLine& line, double gape, bool queen)
{
    cairo_t* cr = canvas.Context();
    const auto& [wx, wy] = line[line.size() / 3];
    for (const double side : { -1.0, 1.0 })
        canvas.Disc(wx, wy + side * 14, 10, Solid(Hex(queen ? 0xD1B3FF : 0xDDF3FF, 0.7)), { Hex(0x5A6A7A), 1 });
    DrawBody(cr, line, queen ? 24 : 18, queen ? 16 : 12, { Hex(0xFFD23F), Hex(0xD69A00) });
    for (size_t i = 6; i + 3 < line.size(); i += 5)
        canvas.Disc(line[i].first, line[i].second, queen ? 6 : 4.5, Solid(Hex(0x1A1A1A, 0.85)));
    DrawBeak(cr, line, 6 + 8 * gape, 0, Hex(0x2A2A2A));
    if (queen) {
        const auto& [hx, hy] = line[line.size() - 4];
        for (int spike = 0; spike < 3; ++spike)
            canvas.Disc(hx - 5 + spike * 5, hy - 12, 2.5, Solid(Hex(0xFFD700)));
    }
}

// The firefly: a dark beetle body whose glowing tail swells as it fires.
void DrawFirefly(Canvas& canvas, const LimbLine& line, double gape)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 16, 12, { Hex(0x5B4636), Hex(0x2A1E14) });
    const auto& [tx, ty] = line.back();
    canvas.Disc(tx, ty, 10 + 6 * gape, Solid(Hex(0xFFB020, 0.35 + 0.3 * gape)));
    canvas.Disc(tx, ty, 6, Solid(Hex(0xFFE066)), { Hex(0xFF8010), 1.5 });
}

// The penguin: a black back over a white belly, an orange beak that gapes
// as it spits ice.
void DrawPenguin(Canvas& canvas, const LimbLine& line, double gape)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 24, 16, { Hex(0x2B2D42), Hex(0x0D0E18) });
    for (size_t i = 3; i + 4 < line.size(); i += 3)
        canvas.Disc(line[i].first, line[i].second + 4, 5.5, Solid(Hex(0xF5F7FF)));
    DrawBeak(cr, line, 11, gape, Hex(0xFF9F1C));
    const auto& [hx, hy] = line[line.size() - 3];
    canvas.Disc(hx, hy - 3, 2.6, Solid(Hex(0xFFFFFF)), { Hex(0x000000), 1 });
}

void WriteLimbs(Content& content)
{
    WriteShooter(
        content, "tentacle_chicken.m5k",
        [](Canvas& canvas, const LimbLine& line, double gape) { DrawChicken(canvas, line, gape, false); }, true);
    WriteShooter(
        content, "tentacle_superchicken_shoot.m5k",
        [](Canvas& canvas, const LimbLine& line, double gape) { DrawChicken(canvas, line, gape, true); }, true);
    WriteShooter(
        content, "bee_shoot.m5k",
        [](Canvas& canvas, const LimbLine& line, double gape) { DrawBee(canvas, line, gape, false); }, true);
    WriteShooter(
        content, "queen_bee_shoot.m5k",
        [](Canvas& canvas, const LimbLine& line, double gape) { DrawBee(canvas, line, gape, true); }, true);
    WriteShooter(content, "firefly_shoot.m5k", DrawFirefly, true);
    WriteShooter(content, "tentacle_penguin.m5k", DrawPenguin, true);
}

// A looping shot of the frames, each drawn by the function of its index on
// a canvas of the size.
void WriteLoopingShot(Content& content, const std::string& file, int width, int height, int frames,
    const std::function<void(Canvas&, int)>& draw, const std::function<void(AnimBuilder&)>& markers = nullptr)
{
    AnimBuilder anim(width, height, kLimbFrameRate);
    for (int i = 0; i < frames; ++i) {
        Canvas canvas(width, height);
        draw(canvas, i);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        if (markers)
            markers(anim);
        if (i + 1 == frames)
            anim.End();
    }
    anim.Label("idle", 0, frames);
    anim.Write(content.files.Claim(kLimbFolder + file));
}

// An egg that wobbles as it flies; a bee beating its wings; a shard of ice
// that glints; a glowing firefly whose "tip", 60 pixels to the right of
// the stage's left edge, is the radius it lights.
void WriteShots(Content& content)
{
    WriteLoopingShot(content, "egg.m5k", 30, 24, 4, [](Canvas& canvas, int frame) {
        cairo_t* cr = canvas.Context();
        cairo_save(cr);
        cairo_translate(cr, 15, 12);
        cairo_rotate(cr, 0.15 * std::sin(frame * M_PI / 2));
        cairo_scale(cr, 1.3, 1.0);
        cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.99, 0.97, 0.9);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.55, 0.5, 0.4);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        canvas.Disc(19, 9, 2.5, Solid(Hex(0xFFFFFF)));
    });
    WriteLoopingShot(content, "bee_bullet.m5k", 30, 26, 2, [](Canvas& canvas, int frame) {
        const double lift = frame == 0 ? 9 : 5;
        canvas.Disc(12, 13 - lift, 6, Solid(Hex(0xE0F4FF, 0.8)), { Hex(0x5A6A7A), 1 });
        canvas.Disc(12, 13 + lift, 6, Solid(Hex(0xE0F4FF, 0.8)), { Hex(0x5A6A7A), 1 });
        canvas.Disc(14, 13, 7, { Hex(0xFFD23F), Hex(0xD69A00) }, { Hex(0x1A1A1A), 1.5 });
        canvas.Disc(11, 13, 2.5, Solid(Hex(0x1A1A1A)));
        canvas.Disc(22, 13, 4, Solid(Hex(0x1A1A1A)));
    });
    WriteLoopingShot(content, "penguin_bullet.m5k", 30, 18, 2, [](Canvas& canvas, int frame) {
        cairo_t* cr = canvas.Context();
        cairo_move_to(cr, 2, 9);
        cairo_line_to(cr, 12, 2);
        cairo_line_to(cr, 28, 9);
        cairo_line_to(cr, 12, 16);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.75, 0.9, 1.0, 0.95);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.35, 0.6, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        canvas.Disc(frame == 0 ? 10 : 18, 7, 2, Solid(Hex(0xFFFFFF)));
    });
    WriteLoopingShot(
        content, "firefly_bullet.m5k", 24, 24, 2,
        [](Canvas& canvas, int frame) {
            canvas.Disc(12, 12, frame == 0 ? 11 : 9, Solid(Hex(0xFF9A1F, 0.45)));
            canvas.Disc(12, 12, 5, Solid(Hex(0xFFF2A0)));
        },
        [](AnimBuilder& anim) { anim.Marker("tip", 60, 12); });
}

// The burst egg: a splat of yolk and white that spreads and fades in eight
// frames, played once about its "center"; then the debris it throws, bits
// of shell ("particle0") and drops of yolk ("particle1").
void WriteEggsplosion(Content& content)
{
    constexpr int kSize = 150;
    constexpr double kMiddle = kSize / 2.0;
    constexpr int kSplatFrames = 8;
    AnimBuilder anim(kSize, kSize, kLimbFrameRate);
    for (int i = 0; i < kSplatFrames; ++i) {
        const double t = static_cast<double>(i) / (kSplatFrames - 1);
        Canvas canvas(kSize, kSize);
        const double fade = 1.0 - 0.8 * t;
        for (int blob = 0; blob < 8; ++blob) {
            const double angle = blob * M_PI / 4 + 0.3;
            const double reach = (20 + 40 * t) * (blob % 2 == 0 ? 1.0 : 0.75);
            canvas.Disc(kMiddle + std::cos(angle) * reach, kMiddle + std::sin(angle) * reach, 9 + 6 * t,
                Solid(Hex(0xFFFDF2, fade)));
        }
        canvas.Disc(kMiddle, kMiddle, 22 + 20 * t, Solid(Hex(0xFFFDF2, fade)));
        canvas.Disc(kMiddle, kMiddle, 12 + 6 * t, { Hex(0xFFD54A, fade), Hex(0xF4A300, fade) });
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        anim.Marker("center", kMiddle, kMiddle);
        if (i + 1 == kSplatFrames)
            anim.End();
    }
    anim.Label("splat", 0, kSplatFrames);
    const std::function<void(Canvas&, int)> debris[] = {
        [](Canvas& canvas, int frame) {
            cairo_t* cr = canvas.Context();
            cairo_move_to(cr, kMiddle - 7, kMiddle - 3 + frame);
            cairo_line_to(cr, kMiddle + 6, kMiddle - 5);
            cairo_line_to(cr, kMiddle + 3, kMiddle + 5 - frame);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, 0.98, 0.96, 0.88);
            cairo_fill(cr);
        },
        [](Canvas& canvas, int frame) {
            canvas.Disc(kMiddle, kMiddle, 4 + frame, Solid(Hex(0xFFC83A)));
        },
    };
    for (int kind = 0; kind < 2; ++kind) {
        const int first = anim.FrameCount();
        for (int frame = 0; frame < 2; ++frame) {
            Canvas canvas(kSize, kSize);
            debris[kind](canvas, frame);
            const uint16_t picture = anim.AddPicture(canvas);
            anim.NewFrame();
            anim.Place(picture, 0, 0);
            anim.Marker("center", kMiddle, kMiddle);
            if (frame == 1)
                anim.End();
        }
        anim.Label("particle" + std::to_string(kind), first, 2);
    }
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "eggsplosion.m5k"));
}

// Clucks and a squawk, a wet splat, two buzzes, the firefly's chirp and
// the penguin's two icy spits.
void WriteSounds(Content& content)
{
    Sound bakaw(0.45, 1);
    bakaw.AddTone(0, 0.12, 700, 1100, 0.6, Wave::Saw, { 0.005, 0.05, 0.03 });
    bakaw.AddTone(0.15, 0.3, 1200, 500, 0.7, Wave::Saw, { 0.01, 0.12, 0.08 });
    AddLimbSound(content, bakaw, "SOUND_BAKAW", "sounds/bakaw");
    for (int i = 0; i < 2; ++i) {
        Sound bok(0.16, 1);
        bok.AddTone(0, 0.16, 520 + 90 * i, 380 + 60 * i, 0.7, Wave::Square, { 0.003, 0.04, 0.04 });
        bok.AddNoise(0, 0.05, 0.2, 2000, { 0.001, 0.02, 0.02 }, 0xB0C + i);
        AddLimbSound(content, bok, "SOUND_BOK" + std::to_string(i + 1), "sounds/bok" + std::to_string(i + 1));
    }
    Sound splat(0.3, 1);
    splat.AddNoise(0, 0.3, 0.9, 900, { 0.002, 0.06, 0.08 }, 0x5B1A7);
    splat.AddTone(0, 0.08, 240, 90, 0.4, Wave::Sine, { 0.001, 0.03, 0.03 });
    AddLimbSound(content, splat, "SOUND_SPLAT1", "sounds/splat1");
    for (int i = 0; i < 2; ++i) {
        Sound buzz(0.35, 1);
        buzz.AddTone(0, 0.35, 210 + 40 * i, 230 + 40 * i, 0.5, Wave::Saw, { 0.02, 0, 0.08 });
        buzz.AddTone(0, 0.35, 420 + 80 * i, 460 + 80 * i, 0.2, Wave::Square, { 0.02, 0, 0.08 });
        AddLimbSound(content, buzz, "SOUND_BEE" + std::to_string(i + 1), "sounds/bee" + std::to_string(i + 1));
    }
    Sound chirp(0.2, 1);
    chirp.AddTone(0, 0.2, 1800, 2600, 0.5, Wave::Sine, { 0.005, 0.06, 0.05 });
    chirp.AddTone(0, 0.2, 3600, 5200, 0.15, Wave::Sine, { 0.005, 0.05, 0.05 });
    AddPathSound(content, chirp, "sounds/firefly_shoot");
    for (int i = 0; i < 2; ++i) {
        Sound spit(0.22, 1);
        spit.AddNoise(0, 0.22, 0.6, 6000 + 2000 * i, { 0.002, 0.06, 0.05 }, 0x1CE + i);
        spit.AddTone(0, 0.2, 2400 + 500 * i, 3200 + 500 * i, 0.25, Wave::Triangle, { 0.002, 0.05, 0.05 });
        AddPathSound(content, spit, i == 0 ? "sounds/penguin_shoot" : "sounds/penguin_shoot2");
    }
}

// Each kind's own defaults and what the lab asks for it.
void AddParameters(Content& content)
{
    const struct {
        const char* group;
        const char* rate;
        const char* price;
    } kinds[] = {
        { "chickenleg", "0.4", "350" },
        { "superchickenleg", "0.25", "700" },
        { "beeleg", "0.4", "300" },
        { "queenbeeleg", "0.25", "650" },
        { "fireflyleg", "0.2", "350" },
        { "penguinleg", "0.2", "450" },
    };
    for (const auto& kind : kinds) {
        content.parms.AddGroup(kind.group,
            { { "Attack Rate", kind.rate }, { "Shot speed", "6.0" }, { "Shot damage", "20" }, { "Shot life", "0.4" },
                { "Price", kind.price } });
    }
    for (const char* snake : { "fireflyleg", "penguinleg" }) {
        content.parms.Add(snake, "Roll scale factor", "0.6");
        content.parms.Add(snake, "Roll scale head", "0.75");
    }
}

// The names and descriptions the store and the item tables show.
void AddTexts(Content& content)
{
    AddLimbTexts(content, {
        { "chickenleg", "Chicken", "Lays eggs that burst on enemies." },
        { "superchickenleg", "Super Chicken", "Lays two eggs at a time." },
        { "beeleg", "Bee", "Sends bees that home in on enemies." },
        { "queenbeeleg", "Queen Bee", "Sends two homing bees at a time." },
        { "fireflyleg", "Firefly", "Its glowing shots reveal cloaked enemies." },
        { "penguinleg", "Penguin", "Spits ice that freezes enemies." },
    });
}

} // namespace

void AddCritterLimbs(Content& content)
{
    WriteLimbs(content);
    WriteShots(content);
    WriteEggsplosion(content);
    WriteSounds(content);
    AddParameters(content);
    AddTexts(content);
}

} // namespace SampleContent
