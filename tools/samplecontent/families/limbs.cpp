#include "families/limbdrawing.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// The tentacle: a coral arm with pale suckers along its underside (warmer
// than the violet head, so the two tell apart on the field).
void DrawTentacle(Canvas& canvas, const Pose& /*pose*/, const std::vector<std::pair<double, double>>& line)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 20, 5, { Hex(0xF28CA0), Hex(0x9C3A5A) });
    for (size_t i = 4; i + 3 < line.size(); i += 4) {
        const double t = static_cast<double>(i) / static_cast<double>(line.size() - 1);
        canvas.Disc(line[i].first, line[i].second + (20 - 15 * t) * 0.3, 3.2 - 1.8 * t, Solid(Hex(0xFFE2EA)));
    }
}

// The turtle's leg: a green scaly limb carrying a round brown shell; a
// struck shell rings bright.
void DrawTurtleLeg(Canvas& canvas, const std::vector<std::pair<double, double>>& line, double flash)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 22, 12, { Hex(0x8BC46A), Hex(0x3F7A2E) });
    const auto& [x, y] = line[line.size() * 3 / 5];
    canvas.Disc(x, y, 24, { Hex(0xA0703A), Hex(0x5A3A18) }, { Hex(0x2E1C0A), 3 });
    for (int plate = 0; plate < 6; ++plate) {
        const double angle = plate * M_PI / 3;
        canvas.Disc(x + 13 * std::cos(angle), y + 13 * std::sin(angle), 5, Solid(Hex(0xC8955A, 0.8)));
    }
    canvas.Disc(x, y, 7, Solid(Hex(0xD8A868, 0.9)));
    if (flash > 0)
        canvas.Disc(x, y, 27, Solid(Hex(0xFFFFFF, 0)), { Hex(0xFFF6A0, flash), 4 });
}

// A snake: a banded body ending in a head whose jaw opens by gape (0 shut,
// 1 wide), a hood behind the head for the cobras.
struct SnakeLook {
    uint32_t top;
    uint32_t bottom;
    uint32_t band;
    bool hood;
    bool crown;
};

void DrawSnake(
    Canvas& canvas, const std::vector<std::pair<double, double>>& line, const SnakeLook& look, double gape)
{
    cairo_t* cr = canvas.Context();
    std::vector<std::pair<double, double>> body(line.begin(), line.end() - 4);
    DrawBody(cr, body, 14, 9, { Hex(look.top), Hex(look.bottom) });
    for (size_t i = 3; i + 2 < body.size(); i += 5)
        canvas.Disc(body[i].first, body[i].second, 3.5, Solid(Hex(look.band, 0.85)));
    const auto& [hx, hy] = line[line.size() - 4];
    if (look.hood)
        canvas.Disc(hx - 4, hy, 15, { Hex(look.top), Hex(look.bottom) }, { Hex(0x1E1408), 2 });
    // The jaws: two wedges about the mouth at the tip.
    const auto& [tx, ty] = line.back();
    const double open = 3 + 9 * gape;
    for (const double side : { -1.0, 1.0 }) {
        cairo_move_to(cr, hx - 6, hy + side * 2);
        cairo_line_to(cr, tx + 2, ty + side * open);
        cairo_line_to(cr, hx + 4, hy + side * 9);
        cairo_close_path(cr);
        const Rgba colour = Hex(look.top);
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.1, 0.08, 0.04);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    if (gape > 0.3) {
        cairo_move_to(cr, tx - 2, ty);
        cairo_line_to(cr, tx + 8, ty - 2);
        cairo_line_to(cr, tx + 8, ty + 2);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.85, 0.1, 0.2);
        cairo_fill(cr);
    }
    canvas.Disc(hx, hy - 5, 2.8, Solid(Hex(0xFFE640)), { Hex(0x101010), 1 });
    if (look.crown) {
        for (int spike = 0; spike < 3; ++spike)
            canvas.Disc(hx - 8 + spike * 5, hy - 11, 2.5, Solid(Hex(0xFFD700)));
    }
}

// The porcupine's leg: a brown limb bristling with quills, which stand
// out further as it fires.
void DrawPorcupineLeg(Canvas& canvas, const std::vector<std::pair<double, double>>& line, double bristle)
{
    cairo_t* cr = canvas.Context();
    cairo_set_line_width(cr, 2);
    for (size_t i = 6; i < line.size(); i += 2) {
        const auto& [x, y] = line[i];
        const double length = 10 + 10 * bristle;
        for (const double side : { -1.0, 1.0 }) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 6, y + side * length);
        }
    }
    cairo_set_source_rgb(cr, 0.93, 0.9, 0.82);
    cairo_stroke(cr);
    DrawBody(cr, line, 22, 10, { Hex(0xA1887F), Hex(0x4E342E) });
}

// The tentacle: a looping "idle" and the "ground" frames, the first for
// the limb pointing down-right (its tip bent up along the ground).
void WriteTentacle(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    const auto tentacle = [](size_t) -> LimbDrawing { return DrawTentacle; };
    AddLimbLabel(anim, "idle", Sway(10, 10), tentacle);
    AddLimbLabel(anim, "ground", Bends(5), tentacle);
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "tentacle_regular.m5k"));
}

// The turtle leg: a slow "idle" paddle and the "hit" it plays once for
// each block, its shell ringing and fading.
void WriteTurtleLeg(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    AddLimbLabel(anim, "idle", Sway(8, 5), [](size_t) -> LimbDrawing {
        return [](Canvas& canvas, const Pose&, const auto& line) { DrawTurtleLeg(canvas, line, 0); };
    });
    const std::vector<Pose> recoil
        = { { 0, 2, -0.08 }, { 0, 2, -0.05 }, { 0, 2, -0.03 }, { 0, 3, -0.01 }, { 0, 4, 0 }, { 0, 5, 0 } };
    AddLimbLabel(anim, "hit", recoil, [](size_t frame) -> LimbDrawing {
        const double flash = 1.0 - static_cast<double>(frame) / 6;
        return [flash](Canvas& canvas, const Pose&, const auto& line) { DrawTurtleLeg(canvas, line, flash); };
    });
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "tentacle_turtle.m5k"));
}

void WriteSnakes(Content& content)
{
    const std::pair<const char*, SnakeLook> snakes[] = {
        { "snake_shoot.m5k", { 0x7BC95A, 0x2F6B22, 0xE0D040, false, false } },
        { "cobra_shoot.m5k", { 0xD2B06A, 0x7A5A22, 0x3A2A10, true, false } },
        { "king cobra_shoot.m5k", { 0x4A4A4A, 0x161616, 0xF0D040, true, true } },
        { "supersnake.m5k", { 0xB266E0, 0x4A1A7A, 0xFFD54A, true, true } },
    };
    for (const auto& [file, look] : snakes) {
        const SnakeLook kind = look;
        WriteShooter(content, file,
            [kind](Canvas& canvas, const auto& line, double gape) { DrawSnake(canvas, line, kind, gape); });
    }
    WriteShooter(content, "tentacle_porcupine_shoot.m5k", DrawPorcupineLeg);
}

// The venom shot (a green drop that wobbles) and the quill (a pale spine
// pointing right, the way it flies).
void WriteShots(Content& content)
{
    AnimBuilder venom(28, 20, kLimbFrameRate);
    for (int i = 0; i < 4; ++i) {
        Canvas canvas(28, 20);
        cairo_t* cr = canvas.Context();
        cairo_save(cr);
        cairo_translate(cr, 14, 10);
        cairo_scale(cr, 1.0 + 0.12 * std::sin(i * M_PI / 2), 1.0 - 0.12 * std::sin(i * M_PI / 2));
        cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.45, 0.95, 0.2, 0.95);
        cairo_fill(cr);
        canvas.Disc(16, 8, 2, Solid(Hex(0xF0FFE0, 0.9)));
        const uint16_t picture = venom.AddPicture(canvas);
        venom.NewFrame();
        venom.Place(picture, 0, 0);
        if (i == 3)
            venom.End();
    }
    venom.Label("idle", 0, 4);
    venom.Write(content.files.Claim(std::string(kLimbFolder) + "venom.m5k"));

    AnimBuilder quill(34, 8, kLimbFrameRate);
    Canvas canvas(34, 8);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, 1, 2.5);
    cairo_line_to(cr, 33, 4);
    cairo_line_to(cr, 1, 5.5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.92, 0.84);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.3, 0.22, 0.16);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const uint16_t picture = quill.AddPicture(canvas);
    quill.NewFrame();
    quill.Place(picture, 0, 0);
    quill.End();
    quill.Label("idle", 0, 1);
    quill.Write(content.files.Claim(std::string(kLimbFolder) + "quill.m5k"));
}

// The droplet a venom shot leaves behind: a small bright green blot.
void WriteVenomBit(Content& content)
{
    constexpr int kSize = 12;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    cairo_pattern_t* blot
        = cairo_pattern_create_radial(kSize / 2.0, kSize / 2.0, 0, kSize / 2.0, kSize / 2.0, 6);
    cairo_pattern_add_color_stop_rgba(blot, 0.0, 0.7, 1.0, 0.4, 1.0);
    cairo_pattern_add_color_stop_rgba(blot, 0.7, 0.35, 0.85, 0.15, 0.8);
    cairo_pattern_add_color_stop_rgba(blot, 1.0, 0.3, 0.8, 0.1, 0.0);
    cairo_set_source(cr, blot);
    cairo_paint(cr);
    cairo_pattern_destroy(blot);
    canvas.SavePng(content.files.Claim("images/krel/legs/venombit.png"));
    content.manifest.Add(
        "Game", ResourceManifest::Kind::Image, "IMAGE_VENOM_BIT", "images/krel/legs/venombit");
}

// A shell struck: a hollow knock with a metallic ring; four hisses of a
// spitting snake; two whooshes of quills let fly.
void WriteSounds(Content& content)
{
    Sound blocked(0.3, 1);
    blocked.AddTone(0, 0.3, 520, 480, 0.5, Wave::Triangle, { 0.001, 0.05, 0.05 });
    blocked.AddTone(0, 0.25, 1560, 1500, 0.2, Wave::Sine, { 0.001, 0.06, 0.05 });
    blocked.AddNoise(0, 0.04, 0.4, 2500, { 0.0005, 0.01, 0.02 }, 0xB10C);
    AddLimbSound(content, blocked, "SOUND_BLOCKED", "sounds/blocked");

    const char* const venomIds[] = { "SOUND_VENOM", "SOUND_VENOM2", "SOUND_VENOM3", "SOUND_VENOM4" };
    for (int i = 0; i < 4; ++i) {
        const double seconds = 0.22 + 0.04 * i;
        Sound hiss(seconds, 1);
        hiss.AddNoise(0, seconds, 0.8, 7000 + 800 * i, { 0.01, seconds / 2, 0.05 }, 0x5A7E + i);
        hiss.AddTone(0, 0.06, 900 + 60 * i, 300, 0.25, Wave::Saw, { 0.001, 0.02, 0.02 });
        AddLimbSound(content, hiss, venomIds[i], "sounds/venom" + std::to_string(i + 1));
    }

    for (int i = 0; i < 2; ++i) {
        Sound whoosh(0.2, 1);
        whoosh.AddNoise(0, 0.2, 0.7, 3500 + 1500 * i, { 0.02, 0.06, 0.06 }, 0x9111 + i);
        whoosh.AddTone(0, 0.03, 2200 - 300 * i, 1600, 0.3, Wave::Square, { 0.001, 0.01, 0.01 });
        AddLimbSound(
            content, whoosh, "SOUND_QUILL" + std::to_string(i + 1), "sounds/quill" + std::to_string(i + 1));
    }
}

// Each kind's own defaults; the tentacle's melee rate gives it a damage per
// second, the porcupine's attack rate its pace.
void AddParameters(Content& content)
{
    content.parms.AddGroup("tentacle", { { "Melee damage", "10" }, { "Melee rate", "0.5" } });
    content.parms.AddGroup(
        "turtleleg", { { "Melee damage", "0" }, { "Melee rate", "0.15" }, { "Attack Rate", "0.0" } });
    const std::pair<const char*, const char*> snakes[] = { { "snakeleg", "0.2" }, { "cobraleg", "0.4" },
        { "kingcobraleg", "0.25" }, { "supersnake", "0.15" } };
    for (const auto& [group, rate] : snakes) {
        content.parms.AddGroup(group,
            { { "Attack Rate", rate }, { "Shot speed", "6.0" }, { "Shot damage", "20" }, { "Shot life", "0.4" },
                { "Roll scale factor", "0.6" } });
    }
    content.parms.Add("cobraleg", "Roll scale head", "0.75");
    // What the lab asks for each kind.
    const std::pair<const char*, const char*> prices[] = { { "turtleleg", "150" }, { "snakeleg", "200" },
        { "cobraleg", "250" }, { "kingcobraleg", "400" }, { "supersnake", "600" }, { "porcupineleg", "300" } };
    for (const auto& [group, price] : prices)
        content.parms.Add(group, "Price", price);
    content.parms.AddGroup("porcupineleg",
        { { "Attack Rate", "1.0" }, { "Shot speed", "9.0" }, { "Shot damage", "20" },
            { "Shot life", "0.75" } });
}

// The names and descriptions the store and the item tables show.
void AddTexts(Content& content)
{
    AddLimbTexts(content, {
        { "tentacle", "Tentacle", "Strikes everything it touches." },
        { "turtleleg", "Turtle Leg", "Its shell stops enemy shots." },
        { "snakeleg", "Snake", "Spits venom." },
        { "cobraleg", "Cobra", "Spits venom, slowly." },
        { "kingcobraleg", "King Cobra", "Spits venom often." },
        { "supersnake", "Super Snake", "Spits venom very often." },
        { "porcupineleg", "Porcupine Leg", "Fires fans of three quills." },
    });
}

} // namespace

void AddLimbs(Content& content)
{
    WriteTentacle(content);
    WriteTurtleLeg(content);
    WriteSnakes(content);
    WriteShots(content);
    WriteVenomBit(content);
    WriteSounds(content);
    AddParameters(content);
    AddTexts(content);
    content.store.AddStatistic("stat_medal_turtleblocks");
}

} // namespace SampleContent
