#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

// The tank boss of the city: its body, treads, eye, mallet arm, knife
// block, smoking hat and hatchet, its sounds, parameters and names, and a
// short street that ends with it; the two landmark bosses, the Eiffel
// tower and the imperial palace, each on a short street of its own.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;
constexpr const char* kFolder = "images/bosses/tankboss/";
// Every part's origin is its stage's centre, which the game puts on the
// part's placement. The body's stage: the hull across the middle, the
// cabin on top; its centre is the boss's position, which stands 0.075
// screens (58 px) above the street: the treads' bottom.
constexpr int kBodyWidth = 460;
constexpr int kBodyHeight = 260;
constexpr float kCentreX = kBodyWidth / 2.0f;
constexpr float kCentreY = kBodyHeight / 2.0f;
constexpr float kGroundY = kCentreY + 58;
// The treads: 200 x 70, their centres on the placements.
constexpr int kTreadWidth = 200;
constexpr int kTreadHeight = 70;
const Vec2 kTreadPlaces[2] = { { 130, kGroundY - kTreadHeight / 2.0f }, { 330, kGroundY - kTreadHeight / 2.0f } };
// The arm turns about its shoulder on the hull's front (the left, toward
// the player); the mallet's head lands on the street ahead.
const Vec2 kShoulder { 120, 70 };
constexpr int kArmStage = 460;
constexpr double kArmLength = 200;
// The arm's angles (degrees, screen y down): raised over the hull, wound
// up, and down on the street ahead of the hull.
constexpr double kArmRaised = -60;
constexpr double kArmWound = -85;
constexpr double kArmDown = -203;
const Vec2 kEyePlace { 62, 120 };
const Vec2 kBlockPlace { 330, 20 };
constexpr int kBlockWidth = 170;
constexpr int kBlockHeight = 140;
constexpr int kHatWidth = 110;
constexpr int kHatHeight = 150;
constexpr int kHatchetStage = 90;
constexpr int kChunks = 6;

const Outline kRim { Hex(0x14160F), 4 };

// ---------------------------------------------------------------------------
// Body

// The olive hull with its cabin and rivets, scorched and cracked at the
// damage stages; the wreck once it has blown apart.
uint16_t HullPicture(AnimBuilder& anim, int stage, bool wreck)
{
    Canvas canvas(kBodyWidth, kBodyHeight);
    const Fill steel = wreck ? Fill { Hex(0x3A3630), Hex(0x1E1C18) } : Fill { Hex(0x8A9A52), Hex(0x4A5A2A) };
    canvas.Box(20, 70, kBodyWidth - 40, 110, 26, steel, kRim);
    if (!wreck) {
        canvas.Box(150, 14, 200, 70, 20, { Hex(0x9AAA5E), Hex(0x5A6A34) }, kRim);
        canvas.Box(180, 30, 60, 30, 8, Solid(Hex(0x22303A)), { Hex(0x14160F), 3 });
    }
    for (int i = 0; i < 9; ++i)
        canvas.Disc(50 + i * 45, 90, 5, Solid(Hex(wreck ? 0x5A5048 : 0xE0E0B0)), { Hex(0x14160F), 2 });
    cairo_t* cr = canvas.Context();
    if (stage >= 1 || wreck) {
        Scorch(cr, 200, 130, 28);
        Crack(cr, 380, 110, 50);
    }
    if (stage >= 2 || wreck) {
        Scorch(cr, 320, 60, 30);
        Scorch(cr, 90, 150, 24);
        Crack(cr, 150, 150, 60);
    }
    return anim.AddPicture(canvas);
}

// A piece of the armour that flies off at the death blast.
uint16_t ChunkPicture(AnimBuilder& anim, int i)
{
    Canvas canvas(90, 60);
    canvas.Box(4, 4 + (i % 3) * 4, 82 - (i % 2) * 14, 48, 14, { Hex(0x8A9A52), Hex(0x4A5A2A) }, kRim);
    canvas.Disc(24 + i * 7, 22, 5, Solid(Hex(0xE0E0B0)), { Hex(0x14160F), 2 });
    return anim.AddPicture(canvas);
}

struct BodyPictures {
    uint16_t stages[3];
    uint16_t wreck;
    uint16_t speck;
    uint16_t chunks[kChunks];
};

// Where the armour's pieces sit on the hull.
Vec2 ChunkPlace(int i)
{
    return { 40.0f + static_cast<float>((i % 3) * 130), 40.0f + static_cast<float>((i / 3) * 80) };
}

// The treads' placements, drawn over the hull's lower edge.
void PlaceTreads(AnimBuilder& anim, const BodyPictures& pictures)
{
    anim.PlaceNamed("TREAD_PLACEMENT0", pictures.speck, kTreadPlaces[0].x, kTreadPlaces[0].y);
    anim.PlaceNamed("TREAD_PLACEMENT1", pictures.speck, kTreadPlaces[1].x, kTreadPlaces[1].y);
}

// One standing frame: the hull at its damage stages, then the arm, the
// eye, the knife block and the treads.
void BodyFrame(AnimBuilder& anim, const BodyPictures& pictures, float jolt, float sink)
{
    anim.NewFrame();
    for (int stage = 0; stage < 3; ++stage) {
        anim.GroupStart("damage" + std::to_string(stage));
        anim.Place(pictures.stages[stage], jolt, sink);
        anim.GroupEnd();
    }
    anim.PlaceNamed("ARM_PLACEMENT", pictures.speck, kShoulder.x + jolt, kShoulder.y + sink);
    anim.PlaceNamed("EYE_PLACEMENT", pictures.speck, kEyePlace.x + jolt, kEyePlace.y + sink);
    anim.PlaceNamed("KNIFEBLOCK_PLACEMENT", pictures.speck, kBlockPlace.x + jolt, kBlockPlace.y + sink);
    PlaceTreads(anim, pictures);
    anim.Shape("collision",
        { { 20 + jolt, 70 + sink }, { kBodyWidth - 20 + jolt, 70 + sink }, { kBodyWidth - 20 + jolt, 180 + sink },
            { 20 + jolt, 180 + sink } });
}

void BodySequence(AnimBuilder& anim, const BodyPictures& pictures, const std::string& label, int frames,
    float jolt, float sink, int eventFrame = -1, const char* event = nullptr)
{
    const int first = anim.FrameCount();
    for (int i = 0; i < frames; ++i) {
        const double t = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.0;
        const auto wave = static_cast<float>(std::sin(M_PI * t));
        const float shake = label == "death" ? static_cast<float>((i % 3) - 1) * 4.0f : 0.0f;
        BodyFrame(anim, pictures, jolt * wave + shake, sink * static_cast<float>(t));
        if (i == eventFrame && event)
            anim.Event(event);
        if (i == frames - 1)
            anim.End();
    }
    anim.Label(label, first, frames);
}

// "explode": the burnt wreck on its treads, the armour's markers
// "chunk0marker" to "chunk5marker"; then each piece alone about the stage's
// centre under its own label "chunk0" to "chunk5".
void AddWreckAndChunks(AnimBuilder& anim, const BodyPictures& pictures)
{
    const int explodeFrame = anim.FrameCount();
    anim.NewFrame();
    anim.Place(pictures.wreck, 0, 20);
    PlaceTreads(anim, pictures);
    for (int i = 0; i < kChunks; ++i) {
        const Vec2 at = ChunkPlace(i);
        anim.Marker("chunk" + std::to_string(i) + "marker", at.x + 45, at.y + 30);
    }
    anim.End();
    anim.Label("explode", explodeFrame, 1);
    for (int i = 0; i < kChunks; ++i) {
        const int first = anim.FrameCount();
        anim.NewFrame();
        anim.Place(pictures.chunks[i], kCentreX - 45, kCentreY - 30);
        anim.End();
        anim.Label("chunk" + std::to_string(i), first, 1);
    }
}

void WriteBody(Content& content)
{
    AnimBuilder anim(kBodyWidth, kBodyHeight, kFrameRate);
    BodyPictures pictures {};
    for (int stage = 0; stage < 3; ++stage)
        pictures.stages[stage] = HullPicture(anim, stage, false);
    pictures.wreck = HullPicture(anim, 2, true);
    pictures.speck = anim.AddPicture(Canvas(2, 2));
    for (int i = 0; i < kChunks; ++i)
        pictures.chunks[i] = ChunkPicture(anim, i);
    BodySequence(anim, pictures, "IDLE", 2, 0, 0);
    BodySequence(anim, pictures, "SLAM", 6, -10, 0);
    // Three seconds of shaking, then the overlay takes over.
    BodySequence(anim, pictures, "death", 90, 0, 12, 84, "preexplode");
    AddWreckAndChunks(anim, pictures);
    anim.Write(content.files.Claim(std::string(kFolder) + "tankboss_body.m5k"));
}

// ---------------------------------------------------------------------------
// Treads

// A caterpillar track round five wheels whose spokes turn with the phase.
uint16_t TreadPicture(AnimBuilder& anim, double phase)
{
    Canvas canvas(kTreadWidth, kTreadHeight);
    canvas.Box(4, 6, kTreadWidth - 8, kTreadHeight - 10, 30, Solid(Hex(0x2A2A26)), kRim);
    for (int link = 0; link < 16; ++link) {
        const double x = 14 + std::fmod(link * 12 + phase * 12, 172.0);
        canvas.Box(x, 6, 5, 6, 1, Solid(Hex(0x5A5A50)));
        canvas.Box(x, kTreadHeight - 10, 5, 6, 1, Solid(Hex(0x5A5A50)));
    }
    cairo_t* cr = canvas.Context();
    for (int wheel = 0; wheel < 5; ++wheel) {
        const double cx = 30 + wheel * 35;
        const double cy = kTreadHeight / 2.0 + 1;
        canvas.Disc(cx, cy, 16, { Hex(0x8A8A7A), Hex(0x5A5A4E) }, { Hex(0x14160F), 2 });
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.13);
        cairo_set_line_width(cr, 3);
        for (int spoke = 0; spoke < 3; ++spoke) {
            const double a = phase * M_PI / 3 + spoke * M_PI / 3;
            cairo_move_to(cr, cx - 12 * std::cos(a), cy - 12 * std::sin(a));
            cairo_line_to(cr, cx + 12 * std::cos(a), cy + 12 * std::sin(a));
            cairo_stroke(cr);
        }
    }
    return anim.AddPicture(canvas);
}

void WriteTreads(Content& content)
{
    AnimBuilder anim(kTreadWidth, kTreadHeight, kFrameRate);
    constexpr int kPhases = 4;
    uint16_t pictures[kPhases];
    for (int phase = 0; phase < kPhases; ++phase)
        pictures[phase] = TreadPicture(anim, phase / static_cast<double>(kPhases));
    const auto sequence = [&](const std::string& label, int step) {
        const int first = anim.FrameCount();
        const int frames = step == 0 ? 1 : kPhases;
        for (int i = 0; i < frames; ++i) {
            anim.NewFrame();
            anim.Place(pictures[((i * step) % kPhases + kPhases) % kPhases], 0, 0);
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("IDLE", 0);
    sequence("DRIVE", 1);
    sequence("reverse drive", -1);
    anim.Write(content.files.Claim(std::string(kFolder) + "tankboss_treads.m5k"));
}

// ---------------------------------------------------------------------------
// Eye

void WriteEye(Content& content)
{
    constexpr int kSize = 76;
    AnimBuilder anim(kSize, kSize, kFrameRate);
    const auto eye = [&](uint32_t white, double lid) {
        Canvas canvas(kSize, kSize);
        canvas.Disc(38, 38, 34, Solid(Hex(0x4A5A2A)), kRim);
        canvas.Disc(38, 38, 26, { Hex(white), Hex(0xC8C0A0) }, { Hex(0x14160F), 2 });
        canvas.Disc(30, 38, 11, Solid(Hex(0xE02818)));
        canvas.Disc(28, 36, 4, Solid(Hex(0xFFFFFF)));
        if (lid > 0)
            canvas.Box(12, 12, 52, 52 * lid, 4, Solid(Hex(0x6A7A3A)), { Hex(0x14160F), 2 });
        return anim.AddPicture(canvas);
    };
    const uint16_t open = eye(0xFFFCE8, 0);
    const uint16_t flash = eye(0xFF8060, 0);
    const auto sequence = [&](const std::string& label, int frames, auto look) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            anim.NewFrame();
            anim.Place(look(i, frames), 0, 0);
            anim.Shape("collision", { { 8, 8 }, { 68, 8 }, { 68, 68 }, { 8, 68 } });
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("idle", 1, [&](int, int) { return open; });
    sequence("hit", 6, [&](int i, int) { return i % 2 == 0 ? flash : open; });
    std::vector<uint16_t> closing;
    for (int i = 0; i < 6; ++i)
        closing.push_back(eye(0xFFFCE8, (i + 1) / 6.0));
    sequence("death", 6, [&](int i, int) { return closing[static_cast<size_t>(i)]; });
    anim.Write(content.files.Claim(std::string(kFolder) + "tankboss_eye.m5k"));
}

// ---------------------------------------------------------------------------
// Mallet arm

// Where the mallet's head is, the angle in degrees (screen y down) from
// the shoulder at the stage's centre.
Vec2 HeadAt(double degrees)
{
    const double a = degrees * M_PI / 180;
    return { static_cast<float>(kArmStage / 2.0 + kArmLength * std::cos(a)),
        static_cast<float>(kArmStage / 2.0 + kArmLength * std::sin(a)) };
}

// The arm from the shoulder to a steel mallet's head, turned to the angle.
uint16_t ArmPicture(AnimBuilder& anim, double degrees)
{
    Canvas canvas(kArmStage, kArmStage);
    cairo_t* cr = canvas.Context();
    const Vec2 head = HeadAt(degrees);
    const double c = kArmStage / 2.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& [width, colour] : { std::pair { 30.0, 0x14160F }, std::pair { 22.0, 0x7A8A46 } }) {
        cairo_set_line_width(cr, width);
        const Rgba rgb = Hex(colour);
        cairo_set_source_rgb(cr, rgb.r, rgb.g, rgb.b);
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, head.x, head.y);
        cairo_stroke(cr);
    }
    canvas.Disc(c, c, 20, Solid(Hex(0xB0B090)), kRim);
    cairo_save(cr);
    cairo_translate(cr, head.x, head.y);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_rectangle(cr, -34, -44, 68, 88);
    cairo_set_source_rgb(cr, 0.55, 0.57, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.06);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    return anim.AddPicture(canvas);
}

// Where the crater goes: the head's landing point less the offset the game
// adds to "smashpos" (0.02 screen widths across, -0.03 heights down, on
// 1024 x 768), in the arm's stage.
Vec2 SmashPos()
{
    const Vec2 landing = HeadAt(kArmDown);
    return { landing.x - 20, landing.y + 40 + 23 };
}

void ArmFrame(AnimBuilder& anim, uint16_t picture, double degrees)
{
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    const Vec2 head = HeadAt(degrees);
    anim.Shape("collision",
        { { head.x - 44, head.y - 44 }, { head.x + 44, head.y - 44 }, { head.x + 44, head.y + 44 },
            { head.x - 44, head.y + 44 } });
    const Vec2 smash = SmashPos();
    anim.Marker("smashpos", smash.x, smash.y);
}

// The labels of the arm's slam cycle, its head turning between the angles
// (degrees): raised up over the hull, wound up higher, swung down on the
// street ahead (the "smash" as it lands), and lifted again; it drags
// along the street while it lies there.
void WriteArm(Content& content)
{
    AnimBuilder anim(kArmStage, kArmStage, kFrameRate);
    const auto sequence = [&](const std::string& label, int frames, double from, double to, int smashFrame) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            double t = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.0;
            // A slam lands on its smash frame and rests there.
            if (smashFrame > 0)
                t = std::min(1.0, static_cast<double>(i) / smashFrame);
            const double degrees = from + (to - from) * t;
            ArmFrame(anim, ArmPicture(anim, degrees), degrees);
            if (i == smashFrame)
                anim.Event("smash");
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("RAISED IDLE", 1, kArmRaised, kArmRaised, -1);
    sequence("RISE UP", 8, kArmRaised, kArmWound, -1);
    sequence("SLAM IDLE", 1, kArmWound, kArmWound, -1);
    sequence("SLAM", 10, kArmWound, kArmDown, 5);
    sequence("RISE FROM SLAM", 12, kArmDown, kArmRaised, -1);
    sequence("IDLE DRAG", 1, kArmDown, kArmDown, -1);
    sequence("DRIVE DRAG", 2, kArmDown, kArmDown + 3, -1);
    sequence("death", 8, kArmRaised, -150, -1);
    anim.Write(content.files.Claim(std::string(kFolder) + "tankboss_arm.m5k"));
}

// ---------------------------------------------------------------------------
// Knife block, hat and hatchet

// A cleaver: a broad steel blade on a dark handle, edge down, drawn with
// its handle's end at (x, y), pointing up.
void DrawCleaver(cairo_t* cr, double x, double y, double scale)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, -5, 0, 10, 30);
    cairo_set_source_rgb(cr, 0.25, 0.14, 0.08);
    cairo_fill(cr);
    cairo_rectangle(cr, -14, -40, 38, 42);
    cairo_set_source_rgb(cr, 0.82, 0.84, 0.88);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 14, -30, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Where the three cleavers stand in the block, their handles' tops.
Vec2 FirePos(int i)
{
    return { 84.0f + static_cast<float>(i) * 26.0f, 40.0f };
}

// The wooden block with the cleavers still in it (one bit each), lifted
// by the amount.
uint16_t BlockPicture(AnimBuilder& anim, int inBlock, double lift)
{
    Canvas canvas(kBlockWidth, kBlockHeight);
    cairo_t* cr = canvas.Context();
    for (int i = 0; i < 3; ++i) {
        if (inBlock & (1 << i)) {
            const Vec2 at = FirePos(i);
            DrawCleaver(cr, at.x, at.y + 16 - lift, 0.7);
        }
    }
    canvas.Box(20, 56, kBlockWidth - 40, kBlockHeight - 60, 10, { Hex(0xB07840), Hex(0x6A4220) }, kRim);
    for (int i = 0; i < 3; ++i)
        canvas.Box(78 + i * 26, 58, 12, 6, 2, Solid(Hex(0x2A180C)));
    return anim.AddPicture(canvas);
}

void BlockFrame(AnimBuilder& anim, uint16_t picture, float jolt)
{
    anim.NewFrame();
    anim.Place(picture, 0, jolt);
    for (int i = 0; i < 3; ++i) {
        const Vec2 at = FirePos(i);
        anim.Marker("firepos" + std::to_string(i), at.x, at.y);
    }
    anim.Marker("hat_placement", 42, -5 + jolt);
}

// "IDLE" full; "SLAM" jolting; "launch1" to "launch3" lift one cleaver and
// "fire" it; "launch4" lifts all three.
void WriteKnifeBlock(Content& content)
{
    AnimBuilder anim(kBlockWidth, kBlockHeight, kFrameRate);
    const uint16_t full = BlockPicture(anim, 7, 0);
    const auto sequence = [&](const std::string& label, const std::vector<std::pair<uint16_t, float>>& frames,
                              int fireFrame) {
        const int first = anim.FrameCount();
        for (size_t i = 0; i < frames.size(); ++i) {
            BlockFrame(anim, frames[i].first, frames[i].second);
            if (static_cast<int>(i) == fireFrame)
                anim.Event("fire");
            if (i + 1 == frames.size())
                anim.End();
        }
        anim.Label(label, first, static_cast<int>(frames.size()));
    };
    sequence("IDLE", { { full, 0.0f } }, -1);
    sequence("SLAM", { { full, 6.0f }, { full, -4.0f }, { full, 3.0f }, { full, 0.0f } }, -1);
    for (int launch = 1; launch <= 4; ++launch) {
        const int thrown = launch == 4 ? 7 : 1 << (launch - 1);
        const int left = 7 & ~thrown;
        sequence("launch" + std::to_string(launch),
            { { BlockPicture(anim, 7, 0), 0.0f }, { BlockPicture(anim, 7, 12), 2.0f }, { BlockPicture(anim, 7, 26), 0.0f },
                { BlockPicture(anim, left, 0), 0.0f }, { BlockPicture(anim, left, 0), 0.0f },
                { BlockPicture(anim, 7, 0), 0.0f } },
            2);
    }
    anim.Write(content.files.Claim(std::string(kFolder) + "tankboss_knifeblock.m5k"));
}

// A top hat with an exhaust pipe through it; its "smoke" group puffs grey
// clouds out of the pipe.
void WriteHat(Content& content)
{
    AnimBuilder anim(kHatWidth, kHatHeight, kFrameRate);
    Canvas hat(kHatWidth, kHatHeight);
    hat.Box(20, 70, 70, 60, 6, { Hex(0x30302C), Hex(0x101010) }, kRim);
    hat.Box(8, 122, 94, 14, 6, Solid(Hex(0x202020)), kRim);
    hat.Box(20, 104, 70, 10, 0, Solid(Hex(0xA02020)));
    hat.Box(62, 48, 16, 30, 3, Solid(Hex(0x8A8A80)), { Hex(0x14160F), 3 });
    const uint16_t body = anim.AddPicture(hat);
    std::vector<uint16_t> puffs;
    for (int size = 0; size < 4; ++size) {
        Canvas puff(60, 60);
        puff.Disc(30, 30, 8 + size * 6, Solid(Hex(0x9A9A94, 0.75)));
        puff.Disc(24, 26, 4 + size * 3, Solid(Hex(0xC8C8C0, 0.8)));
        puffs.push_back(anim.AddPicture(puff));
    }
    const auto sequence = [&](const std::string& label, int frames, int biggest) {
        const int first = anim.FrameCount();
        for (int i = 0; i < frames; ++i) {
            anim.NewFrame();
            anim.GroupStart("smoke");
            const int size = std::min(biggest, i * biggest / std::max(1, frames - 1));
            anim.Place(puffs[static_cast<size_t>(size)], 40 + i * 1.5f, 10 - i * 3.0f);
            anim.GroupEnd();
            anim.Place(body, 0, 0);
            if (i == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("exhaust", 8, 1);
    sequence("slam exhaust", 10, 3);
    anim.Write(content.files.Claim(std::string(kFolder) + "tankboss_hat.m5k"));
}

// The thrown cleaver ("fly", turned by the game) and stuck in the street
// ("ground", a second and more).
void WriteHatchet(Content& content)
{
    AnimBuilder anim(kHatchetStage, kHatchetStage, kFrameRate);
    Canvas flying(kHatchetStage, kHatchetStage);
    DrawCleaver(flying.Context(), kHatchetStage / 2.0 - 5, kHatchetStage / 2.0 + 12, 1.0);
    const uint16_t fly = anim.AddPicture(flying);
    Canvas stuck(kHatchetStage, kHatchetStage);
    cairo_t* cr = stuck.Context();
    cairo_save(cr);
    cairo_translate(cr, kHatchetStage / 2.0, kHatchetStage / 2.0);
    cairo_rotate(cr, M_PI);
    DrawCleaver(cr, 5, -10, 1.0);
    cairo_restore(cr);
    stuck.Box(10, kHatchetStage / 2.0 + 18, kHatchetStage - 20, 8, 3, Solid(Hex(0x3A3632, 0.8)));
    const uint16_t ground = anim.AddPicture(stuck);
    anim.NewFrame();
    anim.Place(fly, 0, 0);
    anim.End();
    anim.Label("fly", 0, 1);
    const int first = anim.FrameCount();
    for (int i = 0; i < 40; ++i) {
        anim.NewFrame();
        anim.Place(ground, 0, 0);
        if (i == 39)
            anim.End();
    }
    anim.Label("ground", first, 40);
    anim.Write(content.files.Claim(std::string(kFolder) + "tankboss_hatchet.m5k"));
}

// ---------------------------------------------------------------------------
// Sounds, tables and the street

void WriteSound(Content& content, Sound& sound, const std::string& id, const std::string& path)
{
    sound.Normalise(0.7);
    content.files.WriteText(path + ".wav", sound.WavBytes());
    if (!id.empty())
        content.manifest.Add("Game", ResourceManifest::Kind::Sound, id, path);
}

// The arm's hydraulic whine, the cleaver's whoosh and the first smash's
// wet crunch (played by its path).
void WriteSounds(Content& content)
{
    Sound arm(0.6, 1);
    arm.AddTone(0, 0.6, 180, 420, 0.5, Sound::Wave::Square, { 0.02, 0.4, 0.1 });
    arm.AddNoise(0, 0.6, 0.2, 2000, { 0.02, 0.4, 0.1 }, 0xA23);
    WriteSound(content, arm, "SOUND_MECHANICAL_ARM", "sounds/mechanical_arm");
    Sound cleaver(0.4, 1);
    cleaver.AddNoise(0, 0.4, 0.6, 5000, { 0.01, 0.1, 0.25 }, 0xC1E);
    cleaver.AddTone(0, 0.3, 900, 1500, 0.3, Sound::Wave::Sine, { 0.01, 0.1, 0.15 });
    WriteSound(content, cleaver, "SOUND_CLEAVER_LAUNCH", "sounds/cleaver_launch");
    Sound meat(0.7, 1);
    meat.AddNoise(0, 0.5, 0.8, 900, { 0.002, 0.1, 0.3 }, 0xF5E);
    meat.AddTone(0, 0.4, 120, 50, 0.7, Sound::Wave::Sine, { 0.002, 0.1, 0.2 });
    WriteSound(content, meat, "", "sounds/freshmeat");
}

// A fair fight: about forty strikes on the eye; a slam or a cleaver costs
// a heart.
void AddTables(Content& content)
{
    content.parms.AddGroup("tankboss",
        { { "Hit points", "1200" }, { "Melee Damage", "20" }, { "Shot damage", "20" }, { "Shot speed", "9.0" },
            { "Speed", "0.0" }, { "Speed variation", "0.0" }, { "Explosion level", "2" }, { "Explosion scale", "1.5" },
            { "Difficulty", "65" } });
    for (const char* group : { "eye", "mallet", "knifeblock", "hat", "hatchet" })
        content.parms.AddGroup(group, { { "Hit points", "1" } });
    content.strings.Add("tankbossname", "THE BUTCHER TANK");
    content.strings.Add("tankboss_compendium_name", "Butcher Tank");
    content.strings.Add("tankboss_compendium_desc", "Hit its eye. Keep clear of the mallet and the cleavers.");
    AddToughnessText(content, "tankboss");
    content.strings.Add("progress_tank_boulevard", "TANK BOULEVARD");
}

// ---------------------------------------------------------------------------
// Landmarks

constexpr const char* kCityFolder = "images/city/downtown/";
constexpr int kLandmarkWidth = 400;
constexpr int kLandmarkHeight = 640;
constexpr int kCollapseFrames = 195;
constexpr double kCrumbleShares[] = { 1.0, 0.8, 0.6, 0.42, 0.26, 0.14 };
// The street's tile: as the city's crossing, an anim as high as the screen
// whose pavement lies at the street's height.
constexpr int kTileWidth = 400;
constexpr int kTileTop = 560;
constexpr int kTileHeight = 208;

// The Eiffel tower's lattice of iron, its base at the canvas's bottom
// middle, drawn to a share of its height.
void DrawTower(Canvas& canvas, double share)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h);
    cairo_scale(cr, 1.0, share);
    cairo_set_source_rgb(cr, 0.45, 0.32, 0.22);
    cairo_set_line_width(cr, 10);
    // Two legs curving in to the top, an arch between them.
    for (const double side : { -1.0, 1.0 }) {
        cairo_move_to(cr, side * 140, 0);
        cairo_curve_to(cr, side * 90, -200, side * 35, -380, side * 8, -600);
        cairo_stroke(cr);
        cairo_move_to(cr, side * 100, 0);
        cairo_curve_to(cr, side * 66, -200, side * 22, -380, side * 4, -600);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 4);
    for (int rung = 0; rung < 14; ++rung) {
        const double y = -30.0 - rung * 40;
        const double half = 125 * std::pow(1.0 - (rung * 40 + 30) / 620.0, 1.6) + 8;
        cairo_move_to(cr, -half, y);
        cairo_line_to(cr, half, y - 40);
        cairo_move_to(cr, half, y);
        cairo_line_to(cr, -half, y - 40);
        cairo_stroke(cr);
    }
    cairo_arc(cr, 0, 0, 75, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    for (const auto& [y, half] : { std::pair { -150.0, 92.0 }, std::pair { -330.0, 48.0 } }) {
        cairo_rectangle(cr, -half, y - 12, 2 * half, 16);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, -600);
    cairo_line_to(cr, 0, -636);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The imperial palace: a white hall under two sweeping green roofs.
void DrawPalace(Canvas& canvas, double share)
{
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h);
    cairo_scale(cr, 1.0, share);
    const auto roof = [cr](double y, double half, double height) {
        cairo_move_to(cr, -half - 30, y);
        cairo_curve_to(cr, -half * 0.5, y - height * 0.4, -half * 0.3, y - height, 0, y - height);
        cairo_curve_to(cr, half * 0.3, y - height, half * 0.5, y - height * 0.4, half + 30, y);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.2, 0.5, 0.4);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.08, 0.15, 0.12);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    };
    cairo_rectangle(cr, -160, -160, 320, 160);
    cairo_set_source_rgb(cr, 0.93, 0.9, 0.84);
    cairo_fill(cr);
    for (int column = 0; column < 7; ++column) {
        cairo_rectangle(cr, -150 + column * 48, -150, 14, 150);
        cairo_set_source_rgb(cr, 0.55, 0.16, 0.12);
        cairo_fill(cr);
    }
    roof(-150, 170, 90);
    cairo_rectangle(cr, -90, -300, 180, 70);
    cairo_set_source_rgb(cr, 0.93, 0.9, 0.84);
    cairo_fill(cr);
    roof(-290, 110, 80);
    cairo_restore(cr);
}

struct LandmarkLook {
    // The anim's file (content paths are lower case).
    const char* file;
    void (*draw)(Canvas& canvas, double share);
    // The "center" marker less the foot's middle: where the block puts the
    // landmark's position relative to its foot.
    Vec2 centreShift;
};

// A landmark's picture at a damage level, standing to a share of its
// height, with dust at its foot as it falls.
uint16_t LandmarkPicture(AnimBuilder& anim, const LandmarkLook& look, int level, double share)
{
    Canvas canvas(kLandmarkWidth, kLandmarkHeight);
    look.draw(canvas, share);
    cairo_t* cr = canvas.Context();
    if (level >= 1) {
        Scorch(cr, 160, kLandmarkHeight - 200 * share, 30);
        Crack(cr, 240, kLandmarkHeight - 120 * share, 50);
    }
    if (level >= 2)
        Scorch(cr, 220, kLandmarkHeight - 320 * share, 26);
    if (share < 1.0) {
        for (int puff = 0; puff < 6; ++puff)
            canvas.Disc(60 + puff * 56, kLandmarkHeight - 20 - (puff % 2) * 16, 46, Solid(Hex(0xB8B0A4, 0.6)));
    }
    return anim.AddPicture(canvas);
}

// The records of every frame: the centre, the outline, the window a
// person may jump from.
void MarkLandmark(AnimBuilder& anim, const LandmarkLook& look, double share)
{
    const float foot = kLandmarkHeight;
    anim.Marker("center", kLandmarkWidth / 2.0f + look.centreShift.x, foot + look.centreShift.y);
    const auto top = static_cast<float>(foot - 600 * share);
    anim.Shape("collision", { { 60, foot }, { 170, top }, { 230, top }, { 340, foot } });
    anim.Marker("jumper0", kLandmarkWidth / 2.0f, foot - 140);
}

// A landmark's anim as a building's: at rest, the three shakes shedding
// glass, a 6.5 s collapse and three kinds of debris.
void WriteLandmark(Content& content, const LandmarkLook& look)
{
    AnimBuilder anim(kLandmarkWidth, kLandmarkHeight, kFrameRate);
    uint16_t standing[3];
    for (int level = 0; level < 3; ++level)
        standing[level] = LandmarkPicture(anim, look, level, 1.0);
    anim.NewFrame();
    anim.Place(standing[0], 0, 0);
    MarkLandmark(anim, look, 1.0);
    anim.End();
    anim.Label("idle", 0, 1);
    constexpr float kShakes[] = { 5, -5, 4, -3, 2, 0 };
    for (int level = 0; level < 3; ++level) {
        const int first = anim.FrameCount();
        for (size_t i = 0; i < std::size(kShakes); ++i) {
            anim.NewFrame();
            anim.Place(standing[level], kShakes[i], 0);
            MarkLandmark(anim, look, 1.0);
            if (i == 1)
                anim.Marker("glass", kLandmarkWidth / 2.0f, kLandmarkHeight - 200);
            if (i + 1 == std::size(kShakes))
                anim.End();
        }
        anim.Label("damage" + std::to_string(level) + "shake", first, static_cast<int>(std::size(kShakes)));
    }
    std::vector<uint16_t> crumbling;
    for (const double share : kCrumbleShares)
        crumbling.push_back(LandmarkPicture(anim, look, 2, share));
    const int first = anim.FrameCount();
    for (int frame = 0; frame < kCollapseFrames; ++frame) {
        const size_t stage = std::min(crumbling.size() - 1, static_cast<size_t>(frame / 10));
        anim.NewFrame();
        anim.Place(crumbling[stage], static_cast<float>((frame % 4) - 2) * (stage + 1 < crumbling.size() ? 2.0f : 0.0f), 0);
        MarkLandmark(anim, look, kCrumbleShares[stage]);
        if (frame + 1 == kCollapseFrames)
            anim.End();
    }
    anim.Label("collapse", first, kCollapseFrames);
    for (int particle = 0; particle < 3; ++particle) {
        Canvas piece(26, 26);
        piece.Box(3, 5, 20, 16, 3, Solid(Hex(particle == 1 ? 0x8A8278 : 0x6A4A32)), { Hex(0x14160F), 2 });
        const uint16_t picture = anim.AddPicture(piece);
        anim.NewFrame();
        anim.Place(picture, kLandmarkWidth / 2.0f - 13, kLandmarkHeight / 2.0f);
        anim.End();
        anim.Label("particle" + std::to_string(particle), anim.FrameCount() - 1, 1);
    }
    anim.Write(content.files.Claim(look.file));
}

// A landmark's square: light paving stones where the street would be.
void WritePlazaTile(Content& content, const std::string& name, uint32_t stone)
{
    Canvas canvas(kTileWidth, kTileHeight);
    canvas.Box(0, 0, kTileWidth, kTileHeight, 0, { Hex(stone), Hex(0x8A8478) });
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgba(cr, 0.3, 0.28, 0.25, 0.6);
    cairo_set_line_width(cr, 2);
    for (int row = 0; row < 8; ++row) {
        cairo_move_to(cr, 0, row * 26);
        cairo_line_to(cr, kTileWidth, row * 26);
        for (int x = (row % 2) * 25; x < kTileWidth; x += 50) {
            cairo_move_to(cr, x, row * 26);
            cairo_line_to(cr, x, row * 26 + 26);
        }
    }
    cairo_stroke(cr);
    AnimBuilder anim(kTileWidth, kTileTop + kTileHeight, kFrameRate);
    const uint16_t picture = anim.AddPicture(canvas);
    anim.NewFrame();
    anim.Place(picture, 0, kTileTop);
    anim.End();
    anim.Label("idle", 0, 1);
    anim.Write(content.files.Claim(std::string(kCityFolder) + name));
}

// A short street that ends at the landmark standing on its own square.
void AddLandmarkStreet(Content& content, const std::string& name, const std::string& progress,
    const std::string& bossClass, const std::string& tile)
{
    XmlElement& street = AddCityBossStreet(content, name, progress, bossClass);
    for (XmlElement& child : street.children) {
        if (child.name == "boss")
            child.Set("bgtile", tile);
    }
}

void AddEiffelAndPalace(Content& content)
{
    // The tower stands at its block's corner (the block's x, the top of
    // the screen): its centre lies 200 left of and 585 above its foot.
    WriteLandmark(content, { "images/bosses/eiffel.m5k", DrawTower, { -200, -585 } });
    // The palace stands at the city's building offset, 30 further right.
    WriteLandmark(content, { "images/bosses/imperialpalace.m5k", DrawPalace, { 0, 0 } });
    WritePlazaTile(content, "eiffel_square.m5k", 0xD8CCB0);
    WritePlazaTile(content, "palace_square.m5k", 0xC8C4BC);
    // Hit a few times they go down: the planes they launch are the fight.
    content.parms.AddGroup("eiffel", { { "Hit points", "600" }, { "Explosion level", "2" } });
    content.parms.AddGroup("imperialpalace", { { "Hit points", "600" }, { "Explosion level", "2" } });
    content.strings.Add("eiffel_compendium_name", "Eiffel Tower");
    content.strings.Add("imperialpalace_compendium_name", "Imperial Palace");
    for (const char* landmark : { "eiffel", "imperialpalace" }) {
        content.strings.Add(std::string(landmark) + "_compendium_desc",
            "Once struck it launches planes at you. Bring it down to end the level.");
        AddToughnessText(content, landmark);
    }
    content.strings.Add("progress_eiffel_square", "EIFFEL SQUARE");
    content.strings.Add("progress_palace_square", "PALACE SQUARE");
    AddLandmarkStreet(content, "Eiffel Square", "progress_eiffel_square", "Eiffel", "eiffel_square.m5k");
    AddLandmarkStreet(content, "Palace Square", "progress_palace_square", "ImperialPalace", "palace_square.m5k");
}

} // namespace

void AddTankBoss(Content& content)
{
    WriteBody(content);
    WriteTreads(content);
    WriteEye(content);
    WriteArm(content);
    WriteKnifeBlock(content);
    WriteHat(content);
    WriteHatchet(content);
    WriteSounds(content);
    AddTables(content);
    AddCityBossStreet(content, "Tank Boulevard", "progress_tank_boulevard", "TankBoss");
    AddEiffelAndPalace(content);
}

} // namespace SampleContent
