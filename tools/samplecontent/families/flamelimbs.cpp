// The flame and bubble limbs: the dragon that breathes fire (its jaw, its
// fire sprite, the spark where the flame strikes and its roar), the
// elephant's trunk with the bubbles it blows and the narwhal whose horn
// stabs; their sounds, parameters and texts.
#include "families/limbdrawing.h"

#include <cmath>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// The angle of the last stretch of the line, in radians (screen y down).
double EndAngle(const LimbLine& line)
{
    const auto& [tx, ty] = line.back();
    const auto& [px, py] = line[line.size() - 3];
    return std::atan2(ty - py, tx - px);
}

// The dragon's head at the tip: the lower jaw swung down by the opening (0
// shut, 1 wide), the upper jaw with its eye and horns; without the snout's
// end, which the group "jawend" draws over the flame.
void DrawDragonHead(Canvas& canvas, const LimbLine& line, double opening)
{
    cairo_t* cr = canvas.Context();
    const auto& [tx, ty] = line.back();
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, EndAngle(line));
    // The lower jaw, hinged behind the tip.
    cairo_save(cr);
    cairo_translate(cr, -14, 2);
    cairo_rotate(cr, 0.55 * opening);
    cairo_move_to(cr, 0, -2);
    cairo_line_to(cr, 22, 0);
    cairo_line_to(cr, 20, 6);
    cairo_line_to(cr, 0, 8);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.55, 0.12, 0.08);
    cairo_fill(cr);
    cairo_restore(cr);
    // The upper jaw and skull.
    cairo_move_to(cr, -18, -10);
    cairo_line_to(cr, 2, -9);
    cairo_line_to(cr, 6, -2);
    cairo_line_to(cr, -18, 4);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.2, 0.55, 0.22);
    cairo_fill(cr);
    for (const double x : { -16.0, -10.0 }) {
        cairo_move_to(cr, x, -9);
        cairo_line_to(cr, x - 6, -17);
        cairo_line_to(cr, x + 3, -9);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.95, 0.88, 0.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    const double angle = EndAngle(line);
    canvas.Disc(tx - 8 * std::cos(angle) + 5 * std::sin(angle), ty - 8 * std::sin(angle) - 5 * std::cos(angle), 2.4,
        Solid(Hex(0xFFD21F)), { Hex(0x101010), 1 });
}

// The snout's end with its teeth and nostril: drawn after the flame.
void DrawDragonSnout(Canvas& canvas, const LimbLine& line)
{
    cairo_t* cr = canvas.Context();
    const auto& [tx, ty] = line.back();
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, EndAngle(line));
    cairo_move_to(cr, 2, -9);
    cairo_line_to(cr, 16, -5);
    cairo_line_to(cr, 16, -1);
    cairo_line_to(cr, 6, -2);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.24, 0.62, 0.26);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.08, 0.25, 0.1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (const double x : { 7.0, 11.0, 15.0 }) {
        cairo_move_to(cr, x - 1.5, -1.5);
        cairo_line_to(cr, x, 2);
        cairo_line_to(cr, x + 1.5, -1.5);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 0.95);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A scaly green neck with a red belly stripe, the head at its tip.
void DrawDragon(Canvas& canvas, const LimbLine& line, double opening)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 24, 16, { Hex(0x3FAF4A), Hex(0x1C6B2A) });
    for (size_t i = 3; i + 4 < line.size(); i += 3)
        canvas.Disc(line[i].first, line[i].second + 5, 3, Solid(Hex(0xC0392B, 0.85)));
    for (size_t i = 2; i + 5 < line.size(); i += 4)
        canvas.Disc(line[i].first, line[i].second - 9, 2.5, Solid(Hex(0xF4D03F)));
    DrawDragonHead(canvas, line, opening);
}

// One dragon frame: the limb, then the group "jawend" with the snout.
void AddDragonFrame(AnimBuilder& anim, const Pose& pose, double opening)
{
    AddLimbFrame(anim, pose,
        [opening](Canvas& canvas, const Pose&, const LimbLine& line) { DrawDragon(canvas, line, opening); });
    Canvas snout(kLimbWidth, kLimbHeight);
    DrawDragonSnout(snout, CentreLine(pose));
    const uint16_t picture = anim.AddPicture(snout);
    anim.GroupStart("jawend");
    anim.Place(picture, 0, 0);
    anim.GroupEnd();
}

// "tentacle_dragon.m5k": "idle" and "fire" (its "fire" event halfway) with
// the jaw shut, "opening" (played frame by frame as the jaw opens), the
// looping "max fire" with the jaw wide, and "ground".
void WriteDragon(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    const auto label = [&anim](const std::string& name, const std::vector<Pose>& poses,
                           const std::vector<double>& openings, const std::string& event = "") {
        const int first = anim.FrameCount();
        for (size_t i = 0; i < poses.size(); ++i) {
            AddDragonFrame(anim, poses[i], openings[i]);
            if (!event.empty() && i == poses.size() / 2)
                anim.Event(event);
            if (i + 1 == poses.size())
                anim.End();
        }
        anim.Label(name, first, static_cast<int>(poses.size()));
    };
    label("idle", Sway(8, 6), std::vector<double>(8, 0.0));
    label("fire", Sway(8, 4), std::vector<double>(8, 0.0), "fire");
    std::vector<double> opening;
    for (int i = 0; i < 8; ++i)
        opening.push_back(i / 7.0);
    label("opening", std::vector<Pose>(8, Pose { 0, 3, 0 }), opening);
    label("max fire", Sway(6, 3), std::vector<double>(6, 1.0));
    label("ground", Bends(5), std::vector<double>(5, 0.0));
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "tentacle_dragon.m5k"));
}

// "dragon_fire.m5k": a soft ball of flame, white-hot in the middle, that
// flickers over six frames about its centre; "dragon_fire_ricochet.m5k":
// a streak of sparks.
void WriteFire(Content& content)
{
    constexpr int kSize = 96;
    constexpr double kMiddle = kSize / 2.0;
    AnimBuilder fire(kSize, kSize, kLimbFrameRate);
    for (int i = 0; i < 6; ++i) {
        Canvas canvas(kSize, kSize);
        const double flicker = 1.0 + 0.12 * std::sin(i * M_PI / 3);
        canvas.Disc(kMiddle, kMiddle, 44 * flicker, Solid(Hex(0xFF4A00, 0.55)));
        canvas.Disc(kMiddle + 4 * std::cos(i), kMiddle + 4 * std::sin(i), 32 * flicker, Solid(Hex(0xFF9A00, 0.8)));
        canvas.Disc(kMiddle, kMiddle, 18, Solid(Hex(0xFFE680)));
        canvas.Disc(kMiddle, kMiddle, 9, Solid(Hex(0xFFFFF0)));
        const uint16_t picture = fire.AddPicture(canvas);
        fire.NewFrame();
        fire.Place(picture, 0, 0);
        fire.Marker("center", kMiddle, kMiddle);
        if (i == 5)
            fire.End();
    }
    fire.Label("idle", 0, 6);
    fire.Write(content.files.Claim(std::string(kLimbFolder) + "dragon_fire.m5k"));

    constexpr int kStreakWidth = 80;
    constexpr int kStreakHeight = 40;
    AnimBuilder spark(kStreakWidth, kStreakHeight, kLimbFrameRate);
    for (int i = 0; i < 3; ++i) {
        Canvas canvas(kStreakWidth, kStreakHeight);
        for (int dot = 0; dot < 7; ++dot) {
            const double x = 8 + dot * 10 + i * 2;
            canvas.Disc(x, kStreakHeight / 2.0 + ((dot + i) % 3 - 1) * 5, 5 - dot * 0.5,
                Solid(Hex(dot < 3 ? 0xFFF6C0 : 0xFFA020)));
        }
        const uint16_t picture = spark.AddPicture(canvas);
        spark.NewFrame();
        spark.Place(picture, 0, 0);
        spark.Marker("center", 8, kStreakHeight / 2.0);
        if (i == 2)
            spark.End();
    }
    spark.Label("idle", 0, 3);
    spark.Write(content.files.Claim(std::string(kLimbFolder) + "dragon_fire_ricochet.m5k"));
}

// A grey wrinkled trunk ending in a pink nostril.
void DrawTrunk(Canvas& canvas, const LimbLine& line)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 26, 14, { Hex(0xA7A9AC), Hex(0x6D6F73) });
    cairo_set_source_rgba(cr, 0.3, 0.3, 0.32, 0.7);
    cairo_set_line_width(cr, 1.2);
    for (size_t i = 4; i + 2 < line.size(); i += 3) {
        cairo_move_to(cr, line[i].first - 1, line[i].second - 8);
        cairo_line_to(cr, line[i].first + 1, line[i].second + 8);
    }
    cairo_stroke(cr);
    const auto& [tx, ty] = line.back();
    canvas.Disc(tx, ty, 7, Solid(Hex(0xE8A0A8)), { Hex(0x6D6F73), 1.5 });
    canvas.Disc(tx + 1, ty, 3, Solid(Hex(0x5A2A30)));
}

// "tentacle_elephant_shoot.m5k": a looping "idle" sway and "ground";
// "bubbleprojectile.m5k": a clear bubble with a glint.
void WriteElephant(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    const auto trunk = [](size_t) -> LimbDrawing {
        return [](Canvas& canvas, const Pose&, const LimbLine& line) { DrawTrunk(canvas, line); };
    };
    AddLimbLabel(anim, "idle", Sway(8, 7), trunk);
    AddLimbLabel(anim, "ground", Bends(5), trunk);
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "tentacle_elephant_shoot.m5k"));

    constexpr int kBubble = 40;
    AnimBuilder bubble(kBubble, kBubble, kLimbFrameRate);
    Canvas canvas(kBubble, kBubble);
    canvas.Disc(kBubble / 2.0, kBubble / 2.0, 17, Solid(Hex(0xBFEFFF, 0.3)), { Hex(0xE8FAFF, 0.95), 2.5 });
    canvas.Disc(kBubble / 2.0 - 6, kBubble / 2.0 - 6, 4, Solid(Hex(0xFFFFFF, 0.9)));
    const uint16_t picture = bubble.AddPicture(canvas);
    bubble.NewFrame();
    bubble.Place(picture, 0, 0);
    bubble.Marker("center", kBubble / 2.0, kBubble / 2.0);
    bubble.End();
    bubble.Label("idle", 0, 1);
    bubble.Write(content.files.Claim(std::string(kLimbFolder) + "bubbleprojectile.m5k"));
}

// How far the narwhal's horn reaches past the tip of its body.
constexpr double kHornLength = 18;

// A mottled blue-grey narwhal body with a spiral horn beyond the tip,
// its tip.
void DrawNarwhal(Canvas& canvas, const LimbLine& line)
{
    cairo_t* cr = canvas.Context();
    DrawBody(cr, line, 30, 22, { Hex(0x9FB4C7), Hex(0x4F6478) });
    for (size_t i = 5; i + 3 < line.size(); i += 4)
        canvas.Disc(line[i].first, line[i].second - 3, 3, Solid(Hex(0x3C4E60, 0.6)));
    const auto& [tx, ty] = line.back();
    const double angle = EndAngle(line);
    cairo_save(cr);
    cairo_translate(cr, tx, ty);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -3);
    cairo_line_to(cr, kHornLength, 0);
    cairo_line_to(cr, 0, 3);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.96, 0.93, 0.82);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.6, 0.55, 0.45);
    cairo_set_line_width(cr, 0.8);
    for (double x = 2; x < kHornLength - 2; x += 3) {
        cairo_move_to(cr, x, -2.5 * (1 - x / kHornLength));
        cairo_line_to(cr, x + 1.5, 2.5 * (1 - x / kHornLength));
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    canvas.Disc(tx - 10 * std::cos(angle), ty - 10 * std::sin(angle) - 4, 2, Solid(Hex(0x101820)));
}

// The narwhal's anim: a looping "idle" sway and a looping "fire" lunge whose
// middle frames carry the horn's collision shape and the two points of
// "bubbles" along the body, from which bubbles stream.
void WriteNarwhal(Content& content)
{
    AnimBuilder anim(kLimbWidth, kLimbHeight, kLimbFrameRate);
    const auto narwhal = [](size_t) -> LimbDrawing {
        return [](Canvas& canvas, const Pose&, const LimbLine& line) { DrawNarwhal(canvas, line); };
    };
    AddLimbLabel(anim, "idle", Sway(8, 6), narwhal);
    const int first = anim.FrameCount();
    constexpr int kFireFrames = 8;
    for (int i = 0; i < kFireFrames; ++i) {
        const Pose pose { 0, 2, 0 };
        const LimbLine line = CentreLine(pose);
        AddLimbFrame(anim, pose, narwhal(0));
        const bool stab = i >= 3 && i <= 5;
        if (stab) {
            const auto& [tx, ty] = line.back();
            const float x = static_cast<float>(tx);
            const float y = static_cast<float>(ty);
            anim.Shape("collision", { { x - 30, y - 10 }, { x + 20, y - 6 }, { x + 20, y + 6 }, { x - 30, y + 10 } });
            anim.Shape("bubbles", { { 40, static_cast<float>(kLimbRootY) }, { x - 10, y } });
        }
        if (i + 1 == kFireFrames)
            anim.End();
    }
    anim.Label("fire", first, kFireFrames);
    // Lower case on disk: the game asks for "Narwhal.m5k", and the file
    // layer matches names in any case.
    anim.Write(content.files.Claim(std::string(kLimbFolder) + "narwhal.m5k"));
}

// The dragon's roaring flame (a loop of low rumbling noise) and the
// narwhal's stab (a whoosh and a clack).
void WriteSounds(Content& content)
{
    Sound roar(1.0, 1);
    roar.AddNoise(0, 1.0, 0.8, 700, { 0.0, 0.0, 0.0 }, 0xF1A3E);
    roar.AddNoise(0, 1.0, 0.3, 2500, { 0.0, 0.0, 0.0 }, 0xF1A3F);
    roar.AddTone(0, 1.0, 70, 70, 0.3, Wave::Saw, { 0.0, 0.0, 0.0 });
    AddPathSound(content, roar, "sounds/dragon_fire_loop");

    Sound stab(0.3, 1);
    stab.AddNoise(0, 0.2, 0.6, 3000, { 0.01, 0.05, 0.1 }, 0x5AB);
    stab.AddTone(0.12, 0.1, 900, 400, 0.5, Wave::Square, { 0.001, 0.02, 0.05 });
    AddPathSound(content, stab, "sounds/narwhal_shoot");
}

void AddParameters(Content& content)
{
    content.parms.AddGroup("dragonleg",
        { { "Melee damage", "20" }, { "Melee rate", "0.5" }, { "Max flame dist", "300.0" },
            { "Max flame time", "3.0" }, { "Price", "600" } });
    content.parms.AddGroup("elephantleg", { { "Bubble force", "1.0" }, { "Price", "400" } });
    content.parms.AddGroup("narwhal",
        { { "Melee damage", "160" }, { "Melee rate", "1.3333" }, { "Attack Rate", "1.0" }, { "Price", "700" } });
}

void AddTexts(Content& content)
{
    AddLimbTexts(content, {
        { "dragonleg", "Dragon", "Breathes fire while it holds still." },
        { "elephantleg", "Elephant", "Blows bubbles that push enemies away." },
        { "narwhal", "Narwhal", "Stabs with its horn." },
    });
}

} // namespace

void AddFlameAndBubbleLimbs(Content& content)
{
    WriteDragon(content);
    WriteFire(content);
    WriteElephant(content);
    WriteNarwhal(content);
    WriteSounds(content);
    AddParameters(content);
    AddTexts(content);
}

} // namespace SampleContent
