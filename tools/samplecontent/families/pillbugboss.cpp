#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;
constexpr int kWidth = 360;
constexpr int kHeight = 220;
constexpr int kHatchWidth = 56;
constexpr int kHatchHeight = 30;
// Pictures of the curl from open (0) to a ball (kCurlSteps).
constexpr int kCurlSteps = 4;
constexpr int kMouthFrames = 8;
constexpr int kFireFrame = 4;
constexpr const char* kFolder = "images/bosses/boss1/";

const Outline kRim { Hex(0x14181E), 4 };

// Where a segment of the bug lies at the curl (0 open, 1 a ball): the
// segments fan round the middle and draw in towards it as it curls.
struct Segment {
    double x;
    double y;
};

Segment SegmentAt(int index, double curl)
{
    const double length = kWidth * 0.36 * (1 - curl) + kHeight * 0.12;
    const double angle = (index - 3) * (0.3 + curl * 0.75);
    return { kWidth / 2.0 + std::sin(angle) * length,
        kHeight / 2.0 + (1 - std::cos(angle)) * length * curl + 8 };
}

// The boss facing right: seven armoured steel plates, a red eye and a
// mouth at the head (the right end); damage stages scorch and crack it.
void DrawBoss(Canvas& canvas, double curl, int stage)
{
    for (int segment = 0; segment < 7; ++segment) {
        const Segment at = SegmentAt(segment, curl);
        canvas.Disc(at.x, at.y, kHeight * 0.3, { Hex(0x8C98A8), Hex(0x3C4656) }, kRim);
        canvas.Disc(at.x, at.y - kHeight * 0.12, kHeight * 0.06, Solid(Hex(0xC8D0DA)));
    }
    const Segment head = SegmentAt(6, curl);
    canvas.Disc(head.x + 18, head.y - 12, 12, Solid(Hex(0xFF3A2C)), { Hex(0x14181E), 3 });
    canvas.Box(head.x + 30, head.y + 4, 34, 14, 6, Solid(Hex(0x241A18)), kRim);
    cairo_t* cr = canvas.Context();
    if (stage >= 1) {
        Scorch(cr, kWidth * 0.4, kHeight * 0.45, 24);
        Crack(cr, kWidth * 0.3, kHeight * 0.5, 50);
    }
    if (stage >= 2) {
        Scorch(cr, kWidth * 0.62, kHeight * 0.6, 28);
        Scorch(cr, kWidth * 0.5, kHeight * 0.35, 20);
        Crack(cr, kWidth * 0.55, kHeight * 0.4, 60);
    }
}

// The boss's pictures: by curl step, then by damage stage.
using Looks = std::vector<std::vector<uint16_t>>;

Looks AddLooks(AnimBuilder& anim)
{
    Looks looks;
    for (int step = 0; step <= kCurlSteps; ++step) {
        std::vector<uint16_t> stages;
        for (int stage = 0; stage < 3; ++stage) {
            Canvas canvas(kWidth, kHeight);
            DrawBoss(canvas, static_cast<double>(step) / kCurlSteps, stage);
            stages.push_back(anim.AddPicture(canvas));
        }
        looks.push_back(stages);
    }
    return looks;
}

// A frame of the boss at the curl step: the damage stages as the groups
// "damage0" to "damage2", the hatches' places on its back and head, the
// "collision" outline and the mouth's "tip".
void BossFrame(AnimBuilder& anim, const Looks& looks, int step, bool end)
{
    anim.NewFrame();
    for (int stage = 0; stage < 3; ++stage) {
        anim.GroupStart("damage" + std::to_string(stage));
        anim.Place(looks[static_cast<size_t>(step)][static_cast<size_t>(stage)], 0, 0);
        anim.GroupEnd();
    }
    const double curl = static_cast<double>(step) / kCurlSteps;
    const Segment back = SegmentAt(2, curl);
    const Segment head = SegmentAt(5, curl);
    anim.GroupStart("Mech_hatch_center", static_cast<float>(back.x - 20), static_cast<float>(back.y - kHeight * 0.3));
    anim.GroupEnd();
    anim.GroupStart("head_hatch_center", static_cast<float>(head.x - 20), static_cast<float>(head.y - kHeight * 0.3));
    anim.GroupEnd();
    const float inset = static_cast<float>(kHeight * 0.2 + curl * kWidth * 0.15);
    anim.Shape("collision",
        { { inset, kHeight * 0.3f }, { kWidth - inset, kHeight * 0.3f }, { kWidth - inset, kHeight * 0.85f },
            { inset, kHeight * 0.85f } });
    const Segment mouth = SegmentAt(6, curl);
    anim.Marker("tip", static_cast<float>(mouth.x + 60), static_cast<float>(mouth.y + 10));
    if (end)
        anim.End();
}

// Frames of the curl steps in order, the last one ending the label.
int AddCurlFrames(AnimBuilder& anim, const Looks& looks, const std::vector<int>& steps, const std::string& label)
{
    const int first = anim.FrameCount();
    for (size_t i = 0; i < steps.size(); ++i)
        BossFrame(anim, looks, steps[i], i + 1 == steps.size());
    anim.Label(label, first, static_cast<int>(steps.size()));
    return first;
}

// The boss's labels: "swim" looping; "ball" rolling up to "balldone" and
// "ball idle"; "ballreverse" unrolling to "ballreversedone"; "mouthshoot"
// with its "fire"; "shock" and "death".
void WriteBossAnim(Content& content)
{
    AnimBuilder anim(kWidth, kHeight, kFrameRate);
    const Looks looks = AddLooks(anim);
    AddCurlFrames(anim, looks, { 0, 0, 1, 1 }, "swim");
    const int ball = AddCurlFrames(anim, looks, { 1, 2, 3, 4, 4 }, "ball");
    anim.Label("balldone", ball + kCurlSteps, 1);
    AddCurlFrames(anim, looks, { 4, 4 }, "ball idle");
    const int reverse = AddCurlFrames(anim, looks, { 3, 2, 1, 0, 0 }, "ballreverse");
    anim.Label("ballreversedone", reverse + kCurlSteps, 1);
    const int mouth = anim.FrameCount();
    for (int i = 0; i < kMouthFrames; ++i) {
        BossFrame(anim, looks, 0, false);
        if (i == kFireFrame)
            anim.Event("fire");
        if (i + 1 == kMouthFrames)
            anim.End();
    }
    anim.Label("mouthshoot", mouth, kMouthFrames);
    AddCurlFrames(anim, looks, { 1, 0 }, "shock");
    AddCurlFrames(anim, looks, { 2 }, "death");
    anim.Write(content.files.Claim(std::string(kFolder) + "boss1.m5k"));
}

// A hatch lid, hinged at its left end, lifted by the share (0 shut, 1 open).
void DrawHatch(Canvas& canvas, double open, uint32_t colour)
{
    canvas.Box(4, kHatchHeight - 12, kHatchWidth - 8, 10, 3, Solid(Hex(0x101418)), { Hex(0x14181E), 2 });
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, 6, kHatchHeight - 12);
    cairo_rotate(cr, -open * 1.1);
    canvas.Box(0, -6, kHatchWidth - 12, 10, 3, { Hex(colour), Hex(0x2C3440) }, { Hex(0x14181E), 2 });
    cairo_restore(cr);
}

// "open" lifting the lid and "close" lowering it, each once.
void WriteHatchAnim(Content& content, const std::string& file, uint32_t colour)
{
    AnimBuilder anim(kHatchWidth, kHatchHeight, kFrameRate);
    std::vector<uint16_t> lids;
    for (int step = 0; step <= 3; ++step) {
        Canvas canvas(kHatchWidth, kHatchHeight);
        DrawHatch(canvas, step / 3.0, colour);
        lids.push_back(anim.AddPicture(canvas));
    }
    const auto frames = [&](const std::vector<int>& steps, const std::string& label) {
        const int first = anim.FrameCount();
        for (size_t i = 0; i < steps.size(); ++i) {
            anim.NewFrame();
            anim.Place(lids[static_cast<size_t>(steps[i])], 0, 0);
            if (i + 1 == steps.size())
                anim.End();
        }
        anim.Label(label, first, static_cast<int>(steps.size()));
    };
    frames({ 0 }, "idle");
    frames({ 1, 2, 3 }, "open");
    frames({ 2, 1, 0 }, "close");
    anim.Write(content.files.Claim(std::string(kFolder) + file));
}

// A long fight: about 3500 points of strikes, shots costing a heart.
void AddParameters(Content& content)
{
    content.parms.AddGroup("pillbugboss",
        { { "Hit points", "3500" }, { "Melee Damage", "20" }, { "Speed", "3.0" }, { "Speed variation", "0.5" },
            { "Shot damage", "20" }, { "Can drop loot", "true" }, { "Explosion level", "2" },
            { "Explosion scale", "1.5" }, { "Difficulty", "65" }, { "sorting", "90" } });
}

void AddTexts(Content& content)
{
    content.strings.Add("giganticenemy", "A GIGANTIC ENEMY APPROACHES!");
    content.strings.Add("pillbugboss_compendium_name", "Mech Pillbug King");
    content.strings.Add("pillbugboss_compendium_desc", "Rolls into a ball; shock it open with its own jellies.");
    AddToughnessText(content, "pillbugboss");
}

} // namespace

void AddPillbugBoss(Content& content)
{
    WriteBossAnim(content);
    WriteHatchAnim(content, "boss1_mech_hatch.m5k", 0x7C8AA0);
    WriteHatchAnim(content, "boss1_head_hatch.m5k", 0xA07C70);
    AddParameters(content);
    AddTexts(content);
}

} // namespace SampleContent
