#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

// The hopper boss of the city: a mechanical kangaroo whose body, door, arm
// and front leg are four anims, the small hoppers its door lets out, the
// boomerang its arm throws, their sounds, parameters and names, and a short
// street that ends with it.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;
constexpr const char* kFolder = "images/bosses/hopper/";
// The body's stage, drawn facing right. Its "center" is the point between
// the feet, which the game stands on the street; the outer leg's stage is
// the same, so it lines up with the body.
constexpr int kBodyWidth = 440;
constexpr int kBodyHeight = 380;
constexpr float kFeetX = 220;
constexpr float kFeetY = 370;
// Where the door and the arm are drawn on the body, and the arm's shoulder
// in its own stage.
constexpr float kDoorX = 180;
constexpr float kDoorY = 180;
constexpr int kDoorWidth = 90;
constexpr int kDoorHeight = 80;
constexpr float kArmX = 300;
constexpr float kArmY = 120;
constexpr int kArmWidth = 200;
constexpr int kArmHeight = 200;
constexpr float kShoulderX = 20;
constexpr float kShoulderY = 100;
constexpr float kArmLength = 150;

const Outline kRim { Hex(0x101820), 4 };
const Fill kSteel { Hex(0x3CC8A8), Hex(0x146050) };
const Fill kDarkSteel { Hex(0x2A8070), Hex(0x0C3028) };

// The path of a closed polygon, for Cairo to fill.
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points)
{
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

void FillAndRim(cairo_t* cr, Rgba fill)
{
    cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, kRim.colour.r, kRim.colour.g, kRim.colour.b, kRim.colour.a);
    cairo_set_line_width(cr, kRim.width);
    cairo_stroke(cr);
}

// A label of frames, each drawn by frame(i, last). A label played looping
// has two frames or more: after its wrap the anim passes over its first
// frame's records, its end among them.
void Sequence(AnimBuilder& anim, const std::string& label, int frames, const std::function<void(int, bool)>& frame)
{
    const int first = anim.FrameCount();
    for (int i = 0; i < frames; ++i)
        frame(i, i == frames - 1);
    anim.Label(label, first, frames);
}

// ---------------------------------------------------------------------------
// Body

// Tail, haunch, torso, head and ears; scorched and cracked at the damage
// stages. The door's hollow is dark: the door anim covers it.
uint16_t BodyPicture(AnimBuilder& anim, int stage)
{
    Canvas canvas(kBodyWidth, kBodyHeight);
    cairo_t* cr = canvas.Context();
    Polygon(cr, { { 10, 300 }, { 40, 270 }, { 170, 230 }, { 170, 290 }, { 40, 320 } });
    FillAndRim(cr, Hex(0x2A8070));
    canvas.Disc(160, 280, 72, kDarkSteel, kRim);
    canvas.Box(100, 340, 170, 28, 12, Solid(Hex(0x203038)), kRim);
    canvas.Box(120, 70, 230, 240, 100, kSteel, kRim);
    canvas.Box(kDoorX - 6, kDoorY - 6, kDoorWidth + 12, kDoorHeight + 12, 18, Solid(Hex(0x081014)), kRim);
    canvas.Box(300, 20, 130, 90, 40, kSteel, kRim);
    canvas.Box(310, -10, 26, 60, 12, kDarkSteel, kRim);
    canvas.Box(344, -4, 22, 50, 10, kDarkSteel, kRim);
    canvas.Disc(392, 58, 13, Solid(Hex(0xFF3020)), { Hex(0x400000), 3 });
    SoftLight(cr, 392, 58, 26, Hex(0xFF6040, 0.6));
    for (int i = 0; i < 5; ++i)
        canvas.Disc(150 + i * 40, 90, 5, Solid(Hex(0xD8F8F0)), { Hex(0x101820), 2 });
    if (stage >= 1) {
        Scorch(cr, 170, 130, 28);
        Crack(cr, 300, 200, 55);
    }
    if (stage >= 2) {
        Scorch(cr, 330, 70, 24);
        Scorch(cr, 150, 270, 30);
        Crack(cr, 200, 110, 60);
    }
    return anim.AddPicture(canvas);
}

// The armour thrown at the death blast, as the crab's: "explode" shows the
// pieces where they sat, a label of each name shows it alone.
void AddArmourChunks(AnimBuilder& anim)
{
    constexpr int kChunks = 6;
    constexpr int kPieceWidth = 100;
    constexpr int kPieceHeight = 70;
    uint16_t pieces[kChunks];
    for (int i = 0; i < kChunks; ++i) {
        Canvas canvas(kPieceWidth, kPieceHeight);
        canvas.Box(4, 4 + (i % 3) * 4, kPieceWidth - 8 - (i % 2) * 14, kPieceHeight - 14, 18, kSteel, kRim);
        canvas.Disc(26 + i * 7, 24, 5, Solid(Hex(0xD8F8F0)), { Hex(0x101820), 2 });
        pieces[i] = anim.AddPicture(canvas);
    }
    const int explodeFrame = anim.FrameCount();
    anim.NewFrame();
    for (int i = 0; i < kChunks; ++i) {
        const float x = 110.0f + static_cast<float>((i % 3) * 100);
        const float y = 60.0f + static_cast<float>((i / 3) * 130);
        anim.PlaceNamed("chunk" + std::to_string(i), pieces[i], x, y);
    }
    anim.End();
    anim.Label("explode", explodeFrame, 1);
    for (int i = 0; i < kChunks; ++i) {
        const int first = anim.FrameCount();
        anim.NewFrame();
        anim.Place(pieces[i], kFeetX - kPieceWidth / 2.0f, kBodyHeight / 2.0f - kPieceHeight / 2.0f);
        anim.End();
        anim.Label("chunk" + std::to_string(i), first, 1);
    }
}

// The labels: "idle" (breathing), "up" (the crouch, "jump" as it springs),
// "falling", "down" ("smash" as it lands, then it rises), "dying" (sagging
// and shaking), and the armour pieces. The feet stay on "center"; the rest
// moves by the bob.
void WriteBody(Content& content)
{
    AnimBuilder anim(kBodyWidth, kBodyHeight, kFrameRate);
    uint16_t stages[3];
    for (int stage = 0; stage < 3; ++stage)
        stages[stage] = BodyPicture(anim, stage);
    // A clear speck the boss draws its door and arm at.
    const uint16_t speck = anim.AddPicture(Canvas(2, 2));
    const auto frame = [&](float dx, float bob, bool end) {
        anim.NewFrame();
        for (int stage = 0; stage < 3; ++stage) {
            anim.GroupStart("damage" + std::to_string(stage));
            anim.Place(stages[stage], dx, bob);
            anim.GroupEnd();
        }
        anim.PlaceNamed("doorplacement", speck, kDoorX + dx, kDoorY + bob);
        anim.PlaceNamed("armplacement", speck, kArmX + dx, kArmY + bob);
        anim.Marker("door_center", kDoorX + kDoorWidth / 2.0f + dx, kDoorY + kDoorHeight / 2.0f + bob);
        anim.Marker("center", kFeetX, kFeetY);
        anim.Shape("collision",
            { { 120 + dx, 120 + bob }, { 300 + dx, 30 + bob }, { 430 + dx, 40 + bob }, { 420 + dx, 120 + bob },
                { 350 + dx, 300 + bob }, { 270, kFeetY }, { 100, kFeetY }, { 90, 260 + bob } });
        if (end)
            anim.End();
    };
    Sequence(anim, "idle", 16, [&](int i, bool end) { frame(0, 4.0f * std::sin(M_PI * i / 8.0), end); });
    Sequence(anim, "up", 10, [&](int i, bool end) {
        frame(0, 3.0f * static_cast<float>(std::min(i, 7)), end);
        if (i == 7)
            anim.Event("jump");
    });
    Sequence(anim, "falling", 6, [&](int i, bool end) { frame(0, -3.0f * static_cast<float>(i), end); });
    Sequence(anim, "down", 12, [&](int i, bool end) {
        frame(0, 24.0f * static_cast<float>(11 - i) / 11.0f, end);
        if (i == 0)
            anim.Event("smash");
    });
    Sequence(anim, "dying", 40, [&](int i, bool end) {
        frame((i % 2 == 0 ? 4.0f : -4.0f), 30.0f * static_cast<float>(i) / 39.0f, end);
    });
    AddArmourChunks(anim);
    anim.Write(content.files.Claim(std::string(kFolder) + "hopperboss.m5k"));
}

// ---------------------------------------------------------------------------
// Door, arm and outer leg

// The belly hatch sliding down open ("up") and up closed ("down").
void WriteDoor(Content& content)
{
    AnimBuilder anim(kDoorWidth, kDoorHeight, kFrameRate);
    constexpr int kFrames = 8;
    uint16_t pictures[kFrames + 1];
    for (int i = 0; i <= kFrames; ++i) {
        Canvas canvas(kDoorWidth, kDoorHeight);
        const double open = static_cast<double>(i) / kFrames;
        const double height = (kDoorHeight - 4) * (1.0 - 0.85 * open);
        canvas.Box(2, kDoorHeight - 2 - height, kDoorWidth - 4, height, 12, { Hex(0xF0C040), Hex(0xA07010) }, kRim);
        canvas.Box(14, kDoorHeight - 2 - height + 8, kDoorWidth - 28, 6, 3, Solid(Hex(0x202020)));
        pictures[i] = anim.AddPicture(canvas);
    }
    const auto slide = [&](const std::string& label, bool opening) {
        Sequence(anim, label, kFrames + 1, [&](int i, bool end) {
            anim.NewFrame();
            anim.Place(pictures[opening ? i : kFrames - i], 0, 0);
            if (end)
                anim.End();
        });
    };
    slide("up", true);
    slide("down", false);
    anim.Write(content.files.Claim(std::string(kFolder) + "hopperboss_door.m5k"));
}

// The arm turned about its shoulder by the angle (radians, down positive),
// with its "tip" at the claw.
void ArmFrame(AnimBuilder& anim, double angle, bool destroyed, bool end)
{
    Canvas canvas(kArmWidth, kArmHeight);
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, kShoulderX, kShoulderY);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, -14, kArmLength - 20, 28);
    FillAndRim(cr, destroyed ? Hex(0x404848) : Hex(0x2A8070));
    Polygon(cr, { { kArmLength - 30, -22 }, { kArmLength + 6, -6 }, { kArmLength + 6, 6 }, { kArmLength - 30, 22 } });
    FillAndRim(cr, Hex(0xF0C040));
    cairo_restore(cr);
    canvas.Disc(kShoulderX, kShoulderY, 18, kDarkSteel, kRim);
    if (destroyed)
        Scorch(cr, kShoulderX + 40, kShoulderY + 10, 20);
    anim.NewFrame();
    anim.Place(anim.AddPicture(canvas), 0, 0);
    anim.Marker("tip", static_cast<float>(kShoulderX + kArmLength * std::cos(angle)),
        static_cast<float>(kShoulderY + kArmLength * std::sin(angle)));
    if (end)
        anim.End();
}

// "idle", "up" (a swing at each jump), "throw" (wound back, "fire" as it
// whips forward), "down", "destroyed" (drooping, burnt).
void WriteArm(Content& content)
{
    AnimBuilder anim(kArmWidth, kArmHeight, kFrameRate);
    Sequence(anim, "idle", 2, [&](int, bool end) { ArmFrame(anim, 0.3, false, end); });
    Sequence(anim, "up", 8, [&](int i, bool end) { ArmFrame(anim, 0.3 - 0.8 * std::sin(M_PI * i / 7.0), false, end); });
    Sequence(anim, "throw", 10, [&](int i, bool end) {
        ArmFrame(anim, i < 5 ? 0.3 - 0.3 * i : -1.2 + 0.4 * (i - 5), false, end);
        if (i == 6)
            anim.Event("fire");
    });
    Sequence(anim, "down", 4, [&](int i, bool end) { ArmFrame(anim, 0.6 - 0.1 * i, false, end); });
    Sequence(anim, "destroyed", 12, [&](int i, bool end) { ArmFrame(anim, 0.3 + 0.1 * i, true, end); });
    anim.Write(content.files.Claim(std::string(kFolder) + "hopperboss_arm.m5k"));
}

// The front leg on the body's stage: thigh and long foot, lifted by the
// amount. Labels as the body's: "idle", "up", "down", "falling", "dying".
void WriteLeg(Content& content)
{
    AnimBuilder anim(kBodyWidth, kBodyHeight, kFrameRate);
    const auto frame = [&](double bob, double stretch, bool end) {
        Canvas canvas(kBodyWidth, kBodyHeight);
        canvas.Disc(265, 270 + bob, 58, kSteel, kRim);
        canvas.Box(240, 300 + bob * 0.5, 40, 50 + stretch, 14, kDarkSteel, kRim);
        canvas.Box(230, 344 + stretch * 0.3, 130, 24, 12, Solid(Hex(0x203038)), kRim);
        anim.NewFrame();
        anim.Place(anim.AddPicture(canvas), 0, 0);
        anim.Marker("center", kFeetX, kFeetY);
        if (end)
            anim.End();
    };
    Sequence(anim, "idle", 2, [&](int, bool end) { frame(0, 0, end); });
    Sequence(anim, "up", 10, [&](int i, bool end) { frame(3.0 * std::min(i, 7), 0, end); });
    Sequence(anim, "falling", 6, [&](int i, bool end) { frame(-2.0 * i, 3.0 * i, end); });
    Sequence(anim, "down", 12, [&](int i, bool end) { frame(24.0 * (11 - i) / 11.0, 0, end); });
    Sequence(anim, "dying", 40, [&](int i, bool end) { frame(30.0 * i / 39.0, 0, end); });
    anim.Write(content.files.Claim(std::string(kFolder) + "hopperboss_leg.m5k"));
}

// ---------------------------------------------------------------------------
// Mini hopper and boomerang

// A small hopper standing on its "center" (its feet): "idle", "up" (the
// crouch, "jump" as it springs), "down", "falling".
void WriteMiniHopper(Content& content)
{
    constexpr int kWidth = 90;
    constexpr int kHeight = 84;
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    const auto frame = [&](double squash, bool end) {
        Canvas canvas(kWidth, kHeight);
        const double top = 10 + squash;
        canvas.Box(6, top + 30, 36, 12, 6, Solid(Hex(0x2A8070)), { Hex(0x101820), 2 });
        canvas.Box(20, top, 50, kHeight - 18 - top, 22, kSteel, { Hex(0x101820), 3 });
        canvas.Box(48, top - 8, 34, 26, 10, kSteel, { Hex(0x101820), 3 });
        canvas.Disc(72, top + 4, 5, Solid(Hex(0xFF3020)));
        canvas.Box(24, kHeight - 14, 52, 12, 6, Solid(Hex(0x203038)), { Hex(0x101820), 2 });
        anim.NewFrame();
        anim.Place(anim.AddPicture(canvas), 0, 0);
        anim.Marker("center", kWidth / 2.0f, kHeight - 2.0f);
        if (end)
            anim.End();
    };
    Sequence(anim, "idle", 8, [&](int i, bool end) { frame(i < 4 ? 0.0 : 1.0, end); });
    Sequence(anim, "up", 6, [&](int i, bool end) {
        frame(3.0 * std::min(i, 4), end);
        if (i == 4)
            anim.Event("jump");
    });
    Sequence(anim, "down", 6, [&](int i, bool end) { frame(2.0 * (5 - i), end); });
    Sequence(anim, "falling", 3, [&](int, bool end) { frame(-4.0, end); });
    anim.Write(content.files.Claim(std::string(kFolder) + "minihopper.m5k"));
}

// The blade (its first frame) and "explode", a flash that swells and fades.
void WriteBoomerang(Content& content)
{
    constexpr int kSize = 90;
    AnimBuilder anim(kSize, kSize, kFrameRate);
    Canvas blade(kSize, kSize);
    cairo_t* cr = blade.Context();
    Polygon(cr, { { 45, 40 }, { 84, 16 }, { 70, 34 }, { 48, 52 }, { 20, 84 }, { 30, 60 } });
    FillAndRim(cr, Hex(0xE8E8F0));
    blade.Disc(45, 45, 7, Solid(Hex(0xF0C040)), { Hex(0x101820), 2 });
    const uint16_t still = anim.AddPicture(blade);
    Sequence(anim, "idle", 2, [&](int, bool end) {
        anim.NewFrame();
        anim.Place(still, 0, 0);
        if (end)
            anim.End();
    });
    Sequence(anim, "explode", 10, [&](int i, bool end) {
        Canvas flash(kSize, kSize);
        SoftLight(flash.Context(), 45, 45, 12 + 3.3 * i, Hex(0xFFB040, 1.0 - 0.09 * i));
        anim.NewFrame();
        anim.Place(anim.AddPicture(flash), 0, 0);
        if (end)
            anim.End();
    });
    anim.Write(content.files.Claim(std::string(kFolder) + "hopperboss_boomarang.m5k"));
}

// ---------------------------------------------------------------------------
// Sounds, tables and the street

// The spring of a leap, and the blade's whirr that loops seamlessly.
void WriteSounds(Content& content)
{
    Sound jump(0.5, 1);
    jump.AddTone(0, 0.45, 90, 420, 0.6, Sound::Wave::Saw, { 0.005, 0.12, 0.05 });
    jump.AddNoise(0, 0.2, 0.3, 1500, { 0.002, 0.05, 0.05 }, 115);
    jump.Normalise(0.7);
    content.files.WriteText("sounds/kongaroo_jump.wav", jump.WavBytes());
    Sound whirr(1.0, 1);
    for (int i = 0; i < 10; ++i)
        whirr.AddNoise(0.1 * i, 0.1, 0.5, 2500, { 0.02, 0, 0.06 }, 116 + static_cast<uint32_t>(i));
    whirr.AddTone(0, 1.0, 220, 220, 0.15, Sound::Wave::Triangle, { 0.0, 0.0, 0.0 });
    whirr.Normalise(0.5);
    content.files.WriteText("sounds/boomerang_loop.wav", whirr.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_BOOMERANG_LOOP", "sounds/boomerang_loop");
}

// A fair fight: about sixty strikes; a landing, a boomerang or a mini
// hopper costs half a heart or more.
void AddTables(Content& content)
{
    content.parms.AddGroup("hopperboss",
        { { "Hit points", "1500" }, { "Melee Damage", "20" }, { "Shot damage", "20" }, { "Shot speed", "7.0" },
            { "Speed", "0.0" }, { "Speed variation", "0.0" }, { "Explosion level", "2" }, { "Explosion scale", "1.5" },
            { "Difficulty", "90" } });
    content.parms.AddGroup("minihopper",
        { { "Hit points", "60" }, { "Melee Damage", "10" }, { "Speed", "0.0" }, { "Speed variation", "0.0" },
            { "Difficulty", "10" } });
    content.parms.AddGroup("boomerang", { { "Melee Damage", "20" } });
    content.strings.Add("hopperbossname", "THE HOPPER");
    content.strings.Add("hopperboss_compendium_name", "Mecha Hopper");
    content.strings.Add("hopperboss_compendium_desc", "It leaps and smashes. Knock its boomerangs back at it.");
    AddToughnessText(content, "hopperboss");
    content.strings.Add("minihopper_compendium_name", "Mini Hopper");
    content.strings.Add("minihopper_compendium_desc", "Hops after you from the hopper's belly.");
    content.strings.Add("progress_hopper_heights", "HOPPER HEIGHTS");
}

} // namespace

void AddHopperBoss(Content& content)
{
    WriteBody(content);
    WriteDoor(content);
    WriteArm(content);
    WriteLeg(content);
    WriteMiniHopper(content);
    WriteBoomerang(content);
    WriteSounds(content);
    AddTables(content);
    AddCityBossStreet(content, "Hopper Heights", "progress_hopper_heights", "HopperBoss");
}

} // namespace SampleContent
