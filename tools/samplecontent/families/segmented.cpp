#include "families/families.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The segmented enemies of the sea: the centipede sub, whose parts swim as
// a chain, and the L-sub, a head, body and tail that follow its path.
namespace SampleContent {

namespace {

constexpr int kFrameRate = 30;

// The outline of a round body in the middle of a picture, reaching the
// share of its width and height from the middle.
std::vector<Vec2> RoundOutline(float w, float h, double share)
{
    std::vector<Vec2> points;
    constexpr int kCorners = 10;
    for (int i = 0; i < kCorners; ++i) {
        const double angle = 2 * M_PI * i / kCorners;
        points.push_back({ static_cast<float>(w * (0.5 + share * std::cos(angle))),
            static_cast<float>(h * (0.5 + share * std::sin(angle))) });
    }
    return points;
}

// ---------------------------------------------------------------------------
// The centipede sub

constexpr int kPartSize = 80;

// Legs along both sides, swinging with the frame.
void Legs(cairo_t* cr, double w, double h, int frame)
{
    cairo_set_source_rgb(cr, 0.18, 0.12, 0.1);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double swing = (frame % 2 == 0 ? 1 : -1) * w * 0.05;
    for (const double x : { 0.38, 0.5, 0.62 }) {
        cairo_move_to(cr, w * x, h * 0.35);
        cairo_line_to(cr, w * x + swing, h * 0.12);
        cairo_move_to(cr, w * x, h * 0.65);
        cairo_line_to(cr, w * x - swing, h * 0.88);
    }
    cairo_stroke(cr);
}

// One armoured part seen from above, facing right: a banded shell with a
// porthole; the lead's front plates stand open over glowing jaws, by the
// amount (0 shut to 1 open).
void DrawCentipedePart(Canvas& canvas, int frame, double open)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    Legs(cr, w, h, frame);
    const Outline rim { Hex(0x2A1608), 3 };
    canvas.Disc(w * 0.5, h * 0.5, w * 0.28, { Hex(0xE0782A), Hex(0x8A3A10) }, rim);
    cairo_set_source_rgba(cr, 0.25, 0.1, 0.04, 0.8);
    cairo_set_line_width(cr, 3);
    for (const double x : { 0.42, 0.54 }) {
        cairo_move_to(cr, w * x, h * 0.26);
        cairo_curve_to(cr, w * (x + 0.04), h * 0.42, w * (x + 0.04), h * 0.58, w * x, h * 0.74);
    }
    cairo_stroke(cr);
    canvas.Disc(w * 0.46, h * 0.5, w * 0.07, Solid(Hex(0x9FE0FF)), { Hex(0x2A1608), 2 });
    if (open <= 0)
        return;
    // The jaws: two plates parted by the amount, a glow between them.
    canvas.Disc(w * 0.78, h * 0.5, w * 0.09 * open, Solid(Hex(0xFFE060, 0.9)));
    for (const int side : { -1, 1 }) {
        cairo_move_to(cr, w * 0.68, h * 0.5);
        cairo_line_to(cr, w * 0.94, h * (0.5 + side * 0.2 * open));
        cairo_line_to(cr, w * 0.74, h * (0.5 + side * 0.26));
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.35, 0.16, 0.06);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.1, 0.05, 0.02);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    canvas.Disc(w * 0.64, h * 0.4, w * 0.045, Solid(Hex(0xFF3020)));
    canvas.Disc(w * 0.64, h * 0.6, w * 0.045, Solid(Hex(0xFF3020)));
}

// "idle" (a follower, looping), "open" (a lead, looping), "opening" (the
// jaws parting, once), each frame with the outline "collision"; then the
// debris "particle0".
void WriteCentipede(Content& content)
{
    AnimBuilder anim(kPartSize, kPartSize, kFrameRate);
    // The shell and the legs; the gap a follower keeps is this radius.
    const std::vector<Vec2> outline = RoundOutline(kPartSize, kPartSize, 0.34);
    int first = 0;
    const auto sequence = [&](const std::string& label, int frames, auto openness) {
        for (int frame = 0; frame < frames; ++frame) {
            Canvas canvas(kPartSize, kPartSize);
            DrawCentipedePart(canvas, frame / 3, openness(frame));
            const uint16_t picture = anim.AddPicture(canvas);
            anim.NewFrame();
            anim.Place(picture, 0, 0);
            anim.Shape("collision", outline);
            if (frame == frames - 1)
                anim.End();
        }
        anim.Label(label, first, frames);
        first += frames;
    };
    sequence("idle", 6, [](int) { return 0.0; });
    sequence("open", 6, [](int) { return 1.0; });
    sequence("opening", 9, [](int frame) { return (frame + 1) / 9.0; });

    Canvas debris(24, 24);
    Scorch(debris.Context(), 12, 12, 10);
    const uint16_t puff = anim.AddPicture(debris);
    anim.NewFrame();
    anim.Place(puff, (kPartSize - 24) / 2.0f, (kPartSize - 24) / 2.0f);
    anim.End();
    anim.Label("particle0", first, 1);
    anim.Write(content.files.Claim("images/vehicles/centipedesub.m5k"));
}

// ---------------------------------------------------------------------------
// The L-sub

constexpr int kLSubWidth = 48;
constexpr int kLSubHeight = 40;

enum class LSubPiece { Head, Segment, Tail };

// One piece seen from the side, facing right, in lime armour: the head
// with a blinking lamp and a hatch, a ribbed body segment, or the
// tail with its fins.
void DrawLSubPiece(Canvas& canvas, LSubPiece piece, int frame)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    const Outline rim { Hex(0x1C2A08), 3 };
    const Fill hull { Hex(0xB8F040), Hex(0x5A8A10) };
    switch (piece) {
    case LSubPiece::Head:
        canvas.Box(w * 0.04, h * 0.16, w * 0.9, h * 0.68, h * 0.34, hull, rim);
        canvas.Disc(w * 0.74, h * 0.42, h * 0.12, Solid(Hex(frame % 2 == 0 ? 0xFFF27A : 0xFFC830)), { Hex(0x1C2A08), 2 });
        canvas.Box(w * 0.2, h * 0.02, w * 0.22, h * 0.2, 3, hull, rim);
        break;
    case LSubPiece::Segment:
        canvas.Box(w * 0.04, h * 0.18, w * 0.92, h * 0.64, 6, hull, rim);
        cairo_set_source_rgba(cr, 0.15, 0.25, 0.05, 0.8);
        cairo_set_line_width(cr, 3);
        for (const double x : { 0.34, 0.66 }) {
            cairo_move_to(cr, w * x, h * 0.2);
            cairo_line_to(cr, w * x, h * 0.8);
        }
        cairo_stroke(cr);
        break;
    case LSubPiece::Tail: {
        const double beat = (frame % 2 == 0 ? 1 : -1) * h * 0.06;
        cairo_move_to(cr, w * 0.3, h * 0.5);
        cairo_line_to(cr, w * 0.02, h * 0.08 + beat);
        cairo_line_to(cr, w * 0.02, h * 0.92 + beat);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.4, 0.56, 0.1);
        cairo_fill(cr);
        canvas.Box(w * 0.16, h * 0.24, w * 0.8, h * 0.52, h * 0.26, hull, rim);
        break;
    }
    }
}

// "idle" (the invisible leader), "head", "segment" and "tail", each two
// looping frames with the outline "collision".
void WriteLSub(Content& content)
{
    AnimBuilder anim(kLSubWidth, kLSubHeight, kFrameRate);
    const std::vector<Vec2> outline = RoundOutline(kLSubWidth, kLSubHeight, 0.42);
    const std::pair<const char*, LSubPiece> labels[]
        = { { "idle", LSubPiece::Head }, { "head", LSubPiece::Head }, { "segment", LSubPiece::Segment },
              { "tail", LSubPiece::Tail } };
    constexpr int kFrames = 2;
    for (size_t label = 0; label < std::size(labels); ++label) {
        for (int frame = 0; frame < kFrames; ++frame) {
            Canvas canvas(kLSubWidth, kLSubHeight);
            DrawLSubPiece(canvas, labels[label].second, frame);
            const uint16_t picture = anim.AddPicture(canvas);
            anim.NewFrame();
            anim.Place(picture, 0, 0);
            anim.Shape("collision", outline);
            if (frame == kFrames - 1)
                anim.End();
        }
        anim.Label(labels[label].first, static_cast<int>(label) * kFrames, kFrames);
    }
    anim.Write(content.files.Claim("images/vehicles/lsub.m5k"));
}

// ---------------------------------------------------------------------------
// Tables

void AddParameters(Content& content)
{
    // The sub's speed is its lead part's; its own hit points play no part.
    content.parms.AddGroup("centipedesub",
        { { "Min Parts", "4" }, { "Max Parts", "7" }, { "Melee Damage", "10" }, { "Speed", "0.8" },
            { "Speed variation", "0.05" }, { "Difficulty", "60" }, { "min first wave", "2" },
            { "appearance weight", "2" }, { "max formation", "1" }, { "sorting", "80" } });
    content.parms.AddGroup("centipedepart",
        { { "Hit points", "20" }, { "Melee Damage", "10" }, { "Can drop loot", "true" },
            { "Explosion level", "1" }, { "Explosion scale", "0.5" } });
    content.parms.AddGroup("lsub",
        { { "Hit points", "20" }, { "Melee Damage", "10" }, { "Speed", "2.0" }, { "Speed variation", "0.1" },
            { "Can drop loot", "true" }, { "Explosion level", "1" }, { "Explosion scale", "0.5" },
            { "Difficulty", "35" }, { "min first wave", "2" }, { "appearance weight", "2" },
            { "max formation", "1" }, { "sorting", "81" } });
}

void AddTexts(Content& content)
{
    const std::pair<const char*, const char*> names[] = {
        { "centipedesub", "Centipede Sub" },
        { "lsub", "L-Sub" },
        { "lplane", "L-Plane" },
    };
    for (const auto& [group, name] : names)
        content.strings.Add(std::string(group) + "_compendium_name", name);
    const std::pair<const char*, const char*> descriptions[] = {
        { "centipedesub", "A chain of parts. Break one and the chain splits in two." },
        { "lsub", "Turns a corner around you every time it passes you." },
    };
    for (const auto& [group, text] : descriptions)
        content.strings.Add(std::string(group) + "_compendium_desc", text);
    AddToughnessText(content, "lsub");
    // The centipede's card shows a part's hit points: one heart.
    content.strings.Add("centipedesub_compendium_toughness", " heart a part");
}

} // namespace

void AddSegmented(Content& content)
{
    WriteCentipede(content);
    WriteLSub(content);
    AddParameters(content);
    AddTexts(content);
    // Tokyo Bay's waves bring both (the sublevels before it keep their
    // waves as they were).
    content.levels.AddEnemies("level_ocean", "Tokyo Bay", { "CentipedeSub", "LSub" });
}

} // namespace SampleContent
