/*
 * Builds all of the centipede boss's content into the shared Content: one segment anim, parameter
 * groups and compendium strings. WriteAnim feeds a single AnimBuilder through six labelled
 * sequences in a fixed order, so each label covers the consecutive frames added since the one
 * before. Each frame's picture comes from SegmentPicture, which layers legs, an optional sting,
 * the plates and optional jaws on a fresh square canvas. AddCentipedeBoss runs the anim,
 * parameters and texts in turn, and they share nothing but the Content passed in.
 */
#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

// The centipede boss: one anim for every segment of its chain, its
// parameters and its compendium names.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;
// Side of each square segment canvas and of the anim's stage; every drawing coordinate is a
// fraction of it.
constexpr int kSegmentSize = 120;

// What a segment shows.
enum class Look {
    // Armoured keeps the plates shut, Hittable opens them fully, Head parts them by the open
    // amount and adds jaws, Tail keeps them shut and adds the sting.
    Armoured,
    Hittable,
    Head,
    Tail,
};

// Six legs a side, swinging with the frame.
void DrawLegs(cairo_t* cr, double size, int frame)
{
    cairo_set_source_rgb(cr, 0.12, 0.1, 0.14);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The sign flips with frame parity; at size 120 the leg tips lean 7.2 px one way on even
    // frames and 7.2 px the other way on odd ones.
    const double swing = (frame % 2 == 0 ? 1 : -1) * size * 0.06;
    for (const double x : { 0.34, 0.5, 0.66 }) {
        cairo_move_to(cr, size * x, size * 0.3);
        cairo_line_to(cr, size * x + swing, size * 0.06);
        cairo_move_to(cr, size * x, size * 0.7);
        cairo_line_to(cr, size * x - swing, size * 0.94);
    }
    // All six legs are built into one path and stroked at once.
    cairo_stroke(cr);
}

// The armour plates: dark violet steel with rivets, parted by the amount
// (0 shut, 1 open) over a glowing red core that can be hurt.
void DrawPlates(Canvas& canvas, double open)
{
    const double size = canvas.Width();
    const Outline rim { Hex(0x140A1E), 4 };
    // The core is painted before the plates, so shut plates cover it and only parting them shows
    // it.
    canvas.Disc(size * 0.5, size * 0.5, size * 0.24, { Hex(0xFF6A4A), Hex(0xB01E10) }, rim);
    canvas.Disc(size * 0.5, size * 0.5, size * 0.1, Solid(Hex(0xFFE27A)));
    // At size 120, open 1 moves each plate a further 19.2 px from the middle; open 0 leaves them
    // touching over the core.
    const double gap = size * 0.16 * open;
    for (const int side : { -1, 1 }) {
        const double y = size * 0.5 + side * (size * 0.13 + gap);
        canvas.Box(size * 0.2, y - size * 0.14, size * 0.6, size * 0.28, size * 0.12,
            { Hex(0x7A5AA8), Hex(0x3A2260) }, rim);
        for (const double x : { 0.32, 0.5, 0.68 })
            canvas.Disc(size * x, y, size * 0.025, Solid(Hex(0xC8B8E8)));
    }
}

// The head's jaws and eyes, facing right (heading 0).
void DrawJaws(Canvas& canvas)
{
    const double size = canvas.Width();
    cairo_t* cr = canvas.Context();
    for (const int side : { -1, 1 }) {
        cairo_move_to(cr, size * 0.7, size * (0.5 + side * 0.12));
        cairo_curve_to(cr, size * 0.9, size * (0.5 + side * 0.2), size * 0.98, size * (0.5 + side * 0.08),
            size * 0.88, size * 0.5);
        cairo_set_source_rgb(cr, 0.86, 0.8, 0.62);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.1, 0.06, 0.12);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        canvas.Disc(size * 0.64, size * (0.5 + side * 0.14), size * 0.05, Solid(Hex(0x7CFF5A)), { Hex(0x0A1A06), 2 });
    }
}

// The tail's sting, pointing back (left).
void DrawSting(Canvas& canvas, double open)
{
    const double size = canvas.Width();
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, size * 0.28, size * 0.42);
    // The tip moves left as open grows: at 0.2 of the size when shut, 0.04 when fully open.
    cairo_line_to(cr, size * (0.2 - 0.16 * open), size * 0.5);
    cairo_line_to(cr, size * 0.28, size * 0.58);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.75, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.06, 0.12);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

uint16_t SegmentPicture(AnimBuilder& anim, Look look, int frame, double open)
{
    Canvas canvas(kSegmentSize, kSegmentSize);
    DrawLegs(canvas.Context(), kSegmentSize, frame);
    if (look == Look::Tail)
        DrawSting(canvas, open);
    // Hittable is always fully open, Head follows the open amount, and Armoured and Tail stay
    // shut.
    DrawPlates(canvas, look == Look::Hittable ? 1.0 : look == Look::Head ? open : 0.0);
    if (look == Look::Head)
        DrawJaws(canvas);
    return anim.AddPicture(canvas);
}

// The labels, each frame with the round "collision" outline: "armored",
// "hittable", "open" (a head), "tail idle" looping; "opening" and "tail
// opening" played once.
void WriteAnim(Content& content)
{
    AnimBuilder anim(kSegmentSize, kSegmentSize, kFrameRate);
    std::vector<Vec2> outline;
    for (int i = 0; i < 12; ++i) {
        // Twelve points on a circle of radius 43.2 px around the stage's centre (60, 60).
        const double angle = 2 * M_PI * i / 12;
        outline.push_back({ static_cast<float>(kSegmentSize * (0.5 + 0.36 * std::cos(angle))),
            static_cast<float>(kSegmentSize * (0.5 + 0.36 * std::sin(angle))) });
    }
    const auto sequence = [&](const std::string& label, Look look, int frames, bool opens) {
        // Frames are appended, so the label starts at the current count.
        const int first = anim.FrameCount();
        for (int frame = 0; frame < frames; ++frame) {
            // Opening sequences ramp up to fully open; the 12-frame "opening" gives 1/12 on its
            // first frame and 1 on its last. All other sequences hold 1.
            const double open = opens ? (frame + 1.0) / frames : 1.0;
            // Halving the frame makes the legs switch pose every two frames.
            const uint16_t picture = SegmentPicture(anim, look, frame / 2, open);
            anim.NewFrame();
            anim.Place(picture, 0, 0);
            anim.Shape("collision", outline);
            // Only each sequence's last frame ends it.
            if (frame == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
    };
    sequence("armored", Look::Armoured, 4, false);
    sequence("hittable", Look::Hittable, 4, false);
    sequence("open", Look::Head, 4, false);
    sequence("opening", Look::Head, 12, true);
    sequence("tail idle", Look::Tail, 4, false);
    sequence("tail opening", Look::Tail, 8, true);
    anim.Write(content.files.Claim("images/bosses/centipedeboss/centipedeboss.m5k"));
}

// Each segment takes about four strikes of a tentacle; its bite costs the
// head a heart.
void AddParameters(Content& content)
{
    for (const char* group : { "centipedeboss", "cloakedcentipedeboss" }) {
        content.parms.AddGroup(group,
            { { "Hit points", "60" }, { "Difficulty", "70" }, { "min first wave", "6" }, { "appearance weight", "1" },
                { "max formation", "1" }, { "sorting", "82" } });
    }
    content.parms.AddGroup("centipedebosspart",
        { { "Melee Damage", "20" }, { "Decloak dist", "160.0" }, { "Can drop loot", "true" },
            { "Explosion level", "1" }, { "Explosion scale", "0.6" } });
}

void AddTexts(Content& content)
{
    content.strings.Add("centipedeboss_compendium_name", "Giant Centipede");
    content.strings.Add("centipedeboss_compendium_desc", "Armoured all over. Break the glowing segments to split it.");
    content.strings.Add("centipedeboss_compendium_toughness", " hearts a segment");
    content.strings.Add("cloakedcentipedeboss_compendium_name", "Phantom Centipede");
    content.strings.Add("cloakedcentipedeboss_compendium_desc", "A giant centipede whose soft spots hide from sight.");
    content.strings.Add("cloakedcentipedeboss_compendium_toughness", " hearts a segment");
}

} // namespace

void AddCentipedeBoss(Content& content)
{
    WriteAnim(content);
    AddParameters(content);
    AddTexts(content);
}

} // namespace SampleContent
