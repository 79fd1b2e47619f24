#include "families/families.h"
#include "families/limbdrawing.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr const char* kFolder = "images/bosses/krelboss/";
constexpr int kHeadSize = 128;
constexpr double kHeadRadius = 52;
constexpr int kHeadFrameRate = 30;
constexpr int kIdleFrames = 6;
constexpr int kRoarFrames = 24;

// The robot's head: a riveted steel copy of the creature's round head with
// two glowing red eyes and a grille of a mouth, opened by mouth (0 shut).
// Damage stages 1 and 2 scorch and crack it.
void DrawRobotHead(Canvas& canvas, int stage, double mouth)
{
    const double centre = kHeadSize / 2.0;
    canvas.Disc(centre, centre, kHeadRadius, { Hex(0x9AA6B8), Hex(0x3C4454) }, { Hex(0x12161E), 4 });
    canvas.Disc(centre, centre, kHeadRadius - 14, Solid(Hex(0x7C889C, 0.6)));
    for (int i = 0; i < 8; ++i) {
        const double angle = 2 * M_PI * i / 8;
        canvas.Disc(centre + (kHeadRadius - 7) * std::cos(angle),
            centre + (kHeadRadius - 7) * std::sin(angle), 3, Solid(Hex(0x2A303A)));
    }
    for (const double x : { centre + 10, centre + 30 }) {
        canvas.Disc(x, centre - 14, 11, Solid(Hex(0x1A0A0A)), { Hex(0x12161E), 2 });
        canvas.Disc(x + 3, centre - 14, 6, Solid(Hex(0xFF2A1E)));
    }
    canvas.Box(
        centre + 8, centre + 10 - mouth / 2, 32, 10 + mouth, 3, Solid(Hex(0x1A1E26)), { Hex(0x12161E), 2 });
    cairo_t* cr = canvas.Context();
    if (stage >= 1) {
        Scorch(cr, centre - 24, centre + 10, 16);
        Crack(cr, centre - 10, centre - 30, 26);
    }
    if (stage >= 2) {
        Scorch(cr, centre + 20, centre + 30, 18);
        Crack(cr, centre - 30, centre + 20, 34);
        canvas.Disc(centre - 16, centre - 10, 7, Solid(Hex(0x140C08)));
    }
}

std::vector<Vec2> HeadOutline()
{
    const double centre = kHeadSize / 2.0;
    std::vector<Vec2> points;
    for (int i = 0; i < 12; ++i) {
        const double angle = 2 * M_PI * i / 12;
        points.push_back({ static_cast<float>(centre + (kHeadRadius - 2) * std::cos(angle)),
            static_cast<float>(centre + (kHeadRadius - 2) * std::sin(angle)) });
    }
    return points;
}

// The pictures of the three damage stages with the mouth opened so far.
DamageStages AddStagePictures(AnimBuilder& anim, double mouth)
{
    return AddDamageStages(anim, kHeadSize, kHeadSize,
        [mouth](Canvas& canvas, int stage) { DrawRobotHead(canvas, stage, mouth); });
}

// One frame of the head: the damage stages and the "collision" outline;
// end closes a label.
void HeadFrame(AnimBuilder& anim, const DamageStages& pictures, bool end)
{
    anim.NewFrame();
    PlaceDamageStages(anim, pictures);
    anim.Shape("collision", HeadOutline());
    if (end)
        anim.End();
}

// "krelboss_head.m5k": a still "idle" that loops, and "roar" played once,
// the grille opening wide and closing again over 0.8 s.
void WriteHeadAnim(Content& content)
{
    AnimBuilder anim(kHeadSize, kHeadSize, kHeadFrameRate);
    const DamageStages shut = AddStagePictures(anim, 0);
    for (int i = 0; i < kIdleFrames; ++i)
        HeadFrame(anim, shut, i == kIdleFrames - 1);
    anim.Label("idle", 0, kIdleFrames);
    const DamageStages half = AddStagePictures(anim, 8);
    const DamageStages wide = AddStagePictures(anim, 18);
    const int first = anim.FrameCount();
    for (int i = 0; i < kRoarFrames; ++i) {
        const bool opened = i > 3 && i < kRoarFrames - 4;
        HeadFrame(anim, opened ? wide : half, i == kRoarFrames - 1);
    }
    anim.Label("roar", first, kRoarFrames);
    anim.Write(content.files.Claim(std::string(kFolder) + "krelboss_head.m5k"));
}

// A steel limb along the line: a tapered grey arm banded like a hose.
void DrawSteelArm(cairo_t* cr, const LimbLine& line, double tipWidth)
{
    DrawBody(cr, line, 18, tipWidth, { Hex(0xA8B2C2), Hex(0x3A4250) });
    cairo_set_source_rgba(cr, 0.1, 0.12, 0.16, 0.8);
    cairo_set_line_width(cr, 2);
    for (size_t i = 2; i + 1 < line.size(); i += 3) {
        cairo_arc(cr, line[i].first, line[i].second, 5, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
}

// The heading of the line's last stretch.
double EndAngle(const LimbLine& line)
{
    const auto& [x0, y0] = line[line.size() - 2];
    const auto& [x1, y1] = line.back();
    return std::atan2(y1 - y0, x1 - x0);
}

// A gun at the end of the arm, its muzzle glowing with charge (0 to 1);
// spawner is a wide launch tube with a hatch.
void DrawGunArm(Canvas& canvas, const LimbLine& line, double charge, bool spawner)
{
    cairo_t* cr = canvas.Context();
    DrawSteelArm(cr, line, 10);
    const auto [x, y] = line.back();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, EndAngle(line));
    const double width = spawner ? 24 : 16;
    canvas.Box(
        -14, -width / 2, 22, width, 4, Solid(Hex(spawner ? 0x5C6A3C : 0x4A5262)), { Hex(0x12161E), 2 });
    cairo_restore(cr);
    canvas.Disc(x, y, 4 + 5 * charge, Solid(Hex(spawner ? 0xB6FF4A : 0xFF6A2A, 0.4 + 0.6 * charge)));
}

// A rotary saw blade at the end of the arm, its teeth turned by phase.
void DrawSawArm(Canvas& canvas, const LimbLine& line, double phase)
{
    cairo_t* cr = canvas.Context();
    DrawSteelArm(cr, line, 8);
    const auto [x, y] = line.back();
    canvas.Disc(x - 6, y, 15, { Hex(0xE6ECF4), Hex(0x7C8898) }, { Hex(0x12161E), 2 });
    cairo_set_source_rgb(cr, 0.1, 0.12, 0.16);
    for (int i = 0; i < 8; ++i) {
        const double angle = phase * M_PI / 4 + 2 * M_PI * i / 8;
        cairo_move_to(cr, x - 6 + 15 * std::cos(angle), y + 15 * std::sin(angle));
        cairo_line_to(cr, x - 6 + 20 * std::cos(angle + 0.2), y + 20 * std::sin(angle + 0.2));
        cairo_line_to(cr, x - 6 + 15 * std::cos(angle + 0.4), y + 15 * std::sin(angle + 0.4));
    }
    cairo_fill(cr);
    canvas.Disc(x - 6, y, 4, Solid(Hex(0x2A303A)));
}

// "robotentacle.m5k": the steel tentacle's looping "idle" sway.
void WriteTentacle(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    AddLimbLabel(anim, "idle", Sway(8, 6),
        Opened(std::vector<double>(8, 0.0),
            [](Canvas& canvas, const LimbLine& line, double) { DrawSteelArm(canvas.Context(), line, 4); }));
    anim.Write(content.files.Claim(std::string(kFolder) + "robotentacle.m5k"));
}

// A gun arm: "idle" (looping), "load" (the muzzle charging), "pause"
// (held charged, looping) and "fire" (its event "fire" on the third
// frame as the charge leaves).
void WriteGunArm(Content& content, const std::string& file, bool spawner)
{
    const auto draw = [spawner](Canvas& canvas, const LimbLine& line, double charge) {
        DrawGunArm(canvas, line, charge, spawner);
    };
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    AddLimbLabel(anim, "idle", Sway(8, 3), Opened(std::vector<double>(8, 0.0), draw));
    AddLimbLabel(anim, "load", Still(8, 3), Opened({ 0.1, 0.2, 0.3, 0.45, 0.6, 0.75, 0.9, 1.0 }, draw));
    AddLimbLabel(anim, "pause", Still(4, 3), Opened({ 1.0, 0.9, 1.0, 0.9 }, draw));
    AddLimbLabel(anim, "fire", Still(6, 3), Opened({ 1.0, 1.0, 0.4, 0.2, 0.1, 0.0 }, draw), "fire", 2);
    anim.Write(content.files.Claim(std::string(kFolder) + file));
}

// "krelboss_saw.m5k": the saw's "fire", its blade spinning, looping.
void WriteSaw(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    AddLimbLabel(anim, "fire", Still(4, 3), Opened({ 0.0, 0.25, 0.5, 0.75 }, DrawSawArm));
    anim.Write(content.files.Claim(std::string(kFolder) + "krelboss_saw.m5k"));
}

// The chainsaw idling between its cuts: a low buzzing engine. Its cutting
// loop, SOUND_CHAINSAW_LOOP, is the sawshark limb's.
void WriteSawIdleSound(Content& content)
{
    constexpr double kSeconds = 1.0;
    const Sound::Envelope steady { 0.0, 0.0, 0.0 };
    Sound idling(kSeconds, 1);
    idling.AddTone(0, kSeconds, 60, 60, 0.5, Sound::Wave::Square, steady);
    idling.AddNoise(0, kSeconds, 0.2, 900, steady, 0x5A12);
    AddLimbSound(content, idling, "SOUND_CHAINSAW_IDLE_LOOP", "sounds/chainsaw_idle_loop");
}

// A fair fight: the robot takes about thirty strikes of a limb over its
// three phases; each leg's touch or shot costs the head a heart.
void AddParameters(Content& content)
{
    content.parms.AddGroup("robokrelboss",
        { { "Hit points", "600" }, { "Speed variation", "0.5" }, { "Explosion level", "2" },
            { "Explosion scale", "1.5" }, { "Difficulty", "90" } });
    content.parms.AddGroup("robotentacle", { { "Melee damage", "20" }, { "Melee rate", "1.0" } });
    content.parms.AddGroup(
        "roboshooterleg", { { "Shot speed", "3.5" }, { "Shot damage", "20" }, { "Shot life", "4.0" } });
    content.parms.AddGroup(
        "robospawnerleg", { { "Shot speed", "3.0" }, { "Shot damage", "20" }, { "Shot life", "4.0" } });
    content.parms.AddGroup("robochainsawleg", { { "Melee damage", "20" }, { "Melee rate", "0.5" } });
    // The spawner legs' little robots: a spawner sub's spawn, a touch
    // costing half a heart.
    content.parms.AddGroup("robokrelspawn",
        { { "Hit points", "10" }, { "Melee Damage", "10" }, { "Speed", "1.2" }, { "Can drop loot", "false" },
            { "Explosion level", "1" }, { "Explosion scale", "0.3" }, { "Difficulty", "10" } });
}

void AddTexts(Content& content)
{
    content.strings.Add("robokrelboss_compendium_name", "Robo-Krel");
    content.strings.Add("robokrelboss_compendium_desc", "A steel copy of you: it circles, shoots, and saws.");
    AddToughnessText(content, "robokrelboss");
    content.strings.Add("robokrelspawn_compendium_name", "Robo-Spawn");
    content.strings.Add("robokrelspawn_compendium_desc", "Launched cloaked from the robot's spawner legs.");
    AddToughnessText(content, "robokrelspawn");
}

} // namespace

void AddRoboKrelBoss(Content& content)
{
    WriteHeadAnim(content);
    WriteTentacle(content);
    WriteGunArm(content, "krelboss_shooter.m5k", false);
    WriteGunArm(content, "krelboss_spawner.m5k", true);
    WriteSaw(content);
    WriteSawIdleSound(content);
    AddParameters(content);
    AddTexts(content);
}

} // namespace SampleContent
