/*
 * Makes the shared vehicle animations and sets up the plane, armoured-sub and cloaker enemies.
 * Each Draw function paints a right-facing vehicle scaled to whatever canvas it is given, and the
 * matching Outline function returns its collision polygon as fractions of the same width and
 * height. WriteSimpleVehicle turns a drawing into a single looping frame. WriteArmouredVehicle
 * adds three damage stages, an explode frame with chunk markers, six chunk frames and two debris
 * frames, all in one anim. AddVehicles writes the anims and then adds each class's parameter group
 * and its compendium texts.
 */
#include "families/families.h"
#include "families/vehicleanims.h"
#include "toolkit/anims.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace SampleContent {

namespace {

// Every anim written here, including those that other families build through WriteSimpleVehicle
// and WriteArmouredVehicle, plays at 30 frames per second.
constexpr int kFrameRate = 30;
const Outline kRim { Hex(0x1E2A22), 3 };

// Scorches and cracks across a picture of the size: none at stage 0, a few
// at 1, many at 2.
void Damage(Canvas& canvas, int stage)
{
    // The marks add up: stage 2 keeps the three marks of stage 1 and adds five more on top.
    cairo_t* cr = canvas.Context();
    const double w = canvas.Width();
    const double h = canvas.Height();
    if (stage >= 1) {
        Scorch(cr, w * 0.35, h * 0.6, h * 0.18);
        Scorch(cr, w * 0.7, h * 0.45, h * 0.14);
        Crack(cr, w * 0.22, h * 0.45, w * 0.18);
    }
    if (stage >= 2) {
        Scorch(cr, w * 0.55, h * 0.3, h * 0.2);
        Scorch(cr, w * 0.85, h * 0.6, h * 0.16);
        Scorch(cr, w * 0.15, h * 0.55, h * 0.15);
        Crack(cr, w * 0.58, h * 0.62, w * 0.22);
        Crack(cr, w * 0.42, h * 0.2, w * 0.14);
    }
}

// A plane facing right: fuselage, swept wing, tail fin, cockpit and a
// spinning propeller's disc at the nose.
void DrawPlane(Canvas& canvas, uint32_t body, uint32_t shade)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    const Outline rim { Hex(0x1C2430), 3 };
    // The tail fin and the far wing behind the fuselage.
    cairo_move_to(cr, w * 0.06, h * 0.15);
    cairo_line_to(cr, w * 0.2, h * 0.45);
    cairo_line_to(cr, w * 0.06, h * 0.5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.3, 0.35, 0.42);
    cairo_fill(cr);
    canvas.Box(w * 0.05, h * 0.38, w * 0.86, h * 0.3, h * 0.15, { Hex(body), Hex(shade) }, rim);
    canvas.Box(w * 0.6, h * 0.3, w * 0.16, h * 0.16, h * 0.08, Solid(Hex(0x9FD8F0)), { Hex(0x1C2430), 2 });
    // The near wing is drawn after the fuselage so it sits in front of it.
    cairo_move_to(cr, w * 0.38, h * 0.55);
    cairo_line_to(cr, w * 0.62, h * 0.55);
    cairo_line_to(cr, w * 0.4, h * 0.95);
    cairo_line_to(cr, w * 0.3, h * 0.95);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.36, 0.42, 0.5);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.11, 0.14, 0.19);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The half-transparent disc at x 0.93 lets the hull show through, which makes it read as a
    // spinning propeller.
    canvas.Disc(w * 0.93, h * 0.53, h * 0.2, Solid(Hex(0xDDDDDD, 0.35)), { Hex(0x555555, 0.6), 1 });
}

// The outline of a plane drawn by DrawPlane, clockwise from the tail.
std::vector<Vec2> PlaneOutline(float w, float h)
{
    // All points are fractions of the size, so the same outline serves both the 160×64 city plane
    // and the 210×84 heavy plane.
    return { { w * 0.06f, h * 0.2f }, { w * 0.2f, h * 0.4f }, { w * 0.62f, h * 0.32f },
        { w * 0.93f, h * 0.45f }, { w * 0.93f, h * 0.62f }, { w * 0.6f, h * 0.68f }, { w * 0.4f, h * 0.95f },
        { w * 0.3f, h * 0.95f }, { w * 0.3f, h * 0.68f }, { w * 0.05f, h * 0.6f } };
}

// An armoured submarine facing right: a deep hull with plates and rivets, a
// squat tower and a shrouded propeller.
void DrawHeavySub(Canvas& canvas)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    // The tower is drawn before the hull so the hull covers its lower edge.
    canvas.Box(w * 0.36, h * 0.06, w * 0.2, h * 0.3, 6, { Hex(0x5E7A52), Hex(0x3F5637) }, kRim);
    canvas.Box(w * 0.04, h * 0.28, w * 0.92, h * 0.6, h * 0.28, { Hex(0x6C8A5C), Hex(0x34482D) }, kRim);
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgba(cr, 0.12, 0.16, 0.1, 0.8);
    cairo_set_line_width(cr, 2);
    for (const double x : { 0.3, 0.5, 0.7 }) {
        cairo_move_to(cr, w * x, h * 0.32);
        cairo_line_to(cr, w * x, h * 0.84);
    }
    cairo_stroke(cr);
    // Rivets at 0.14, 0.22 and so on up to 0.86, ten in all.
    for (double x = 0.14; x < 0.9; x += 0.08)
        canvas.Disc(w * x, h * 0.4, 2.2, Solid(Hex(0xB9C7A8)));
    canvas.Box(w * 0.0, h * 0.44, w * 0.07, h * 0.28, 4, Solid(Hex(0x2B3A25)), { Hex(0x1E2A22), 2 });
}

std::vector<Vec2> HeavySubOutline(float w, float h)
{
    // Follows the tower's notch from 0.36 to 0.56 of the width, the same span as the tower box in
    // DrawHeavySub.
    return { { w * 0.04f, h * 0.58f }, { w * 0.12f, h * 0.3f }, { w * 0.36f, h * 0.28f },
        { w * 0.36f, h * 0.06f }, { w * 0.56f, h * 0.06f }, { w * 0.56f, h * 0.28f }, { w * 0.88f, h * 0.3f },
        { w * 0.96f, h * 0.58f }, { w * 0.88f, h * 0.86f }, { w * 0.12f, h * 0.86f } };
}

// The mass cloaker: a violet submarine carrying a great emitter dish whose
// rings shimmer.
void DrawCloaker(Canvas& canvas)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    const Outline rim { Hex(0x2A1838), 3 };
    canvas.Box(w * 0.06, h * 0.42, w * 0.88, h * 0.44, h * 0.22, { Hex(0x9A6BC8), Hex(0x5A3A80) }, rim);
    canvas.Box(w * 0.44, h * 0.3, w * 0.12, h * 0.16, 3, Solid(Hex(0x6C4A94)), rim);
    canvas.Disc(w * 0.5, h * 0.22, h * 0.18, { Hex(0xC9E8FF), Hex(0x7FA8D8) }, rim);
    cairo_t* cr = canvas.Context();
    cairo_set_line_width(cr, 2);
    // Three arcs over the upper half of the dish, at radii h·0.18 plus 5, 10 and 15. Each arc is
    // fainter than the last, with alpha 0.68, 0.46 and 0.24.
    for (int ring = 1; ring <= 3; ++ring) {
        cairo_set_source_rgba(cr, 0.55, 0.95, 1.0, 0.9 - ring * 0.22);
        cairo_arc(cr, w * 0.5, h * 0.22, h * 0.18 + ring * 5, M_PI * 1.05, M_PI * 1.95);
        cairo_stroke(cr);
    }
    for (const double x : { 0.22, 0.34, 0.66, 0.78 })
        canvas.Disc(w * x, h * 0.62, 5, Solid(Hex(0x7FF0E8)), { Hex(0x2A1838), 2 });
}

std::vector<Vec2> CloakerOutline(float w, float h)
{
    return { { w * 0.06f, h * 0.64f }, { w * 0.15f, h * 0.42f }, { w * 0.38f, h * 0.42f },
        { w * 0.4f, h * 0.04f }, { w * 0.6f, h * 0.04f }, { w * 0.62f, h * 0.42f }, { w * 0.85f, h * 0.42f },
        { w * 0.94f, h * 0.64f }, { w * 0.85f, h * 0.86f }, { w * 0.15f, h * 0.86f } };
}

// What a vehicle's debris shows: a dark puff and a torn plate of its hull.
void DrawPuff(Canvas& canvas)
{
    Scorch(canvas.Context(), canvas.Width() / 2.0, canvas.Height() / 2.0, 14);
    canvas.Disc(canvas.Width() / 2.0 + 4, canvas.Height() / 2.0 - 3, 9, Solid(Hex(0x5E5A54, 0.7)));
}

void DrawPlate(Canvas& canvas, uint32_t colour)
{
    cairo_t* cr = canvas.Context();
    const double x = canvas.Width() / 2.0;
    const double y = canvas.Height() / 2.0;
    cairo_move_to(cr, x - 10, y - 4);
    cairo_line_to(cr, x + 7, y - 9);
    cairo_line_to(cr, x + 11, y + 4);
    cairo_line_to(cr, x - 3, y + 9);
    cairo_close_path(cr);
    // Only the colour's r, g and b are used, so the plate is always opaque.
    const Rgba fill = Hex(colour);
    cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void DrawCityPlane(Canvas& canvas)
{
    DrawPlane(canvas, 0xC8D2DC, 0x7D8A99);
}

void DrawHeavyPlane(Canvas& canvas)
{
    DrawPlane(canvas, 0x7C8A5E, 0x46523A);
}

void WriteAnims(Content& content)
{
    // Each outline is built at the same size as its anim, because the fractions are multiplied by
    // these width and height values.
    WriteSimpleVehicle(
        content, "images/vehicles/city_plane.m5k", 160, 64, DrawCityPlane, PlaneOutline(160, 64));
    WriteSimpleVehicle(
        content, "images/vehicles/masscloaker.m5k", 180, 90, DrawCloaker, CloakerOutline(180, 90));
    WriteArmouredVehicle(content,
        { "images/vehicles/vehicle_heavysub.m5k", 210, 84, DrawHeavySub, HeavySubOutline(210, 84),
            0x6C8A5C });
    WriteArmouredVehicle(content,
        { "images/vehicles/city_heavyplane.m5k", 210, 84, DrawHeavyPlane, PlaneOutline(210, 84), 0x7C8A5E });
}

void AddParameters(Content& content)
{
    content.parms.AddGroup("heavysub",
        { { "Hit points", "100" }, { "Melee Damage", "20" }, { "Speed", "0.35" },
            { "Speed variation", "0.05" }, { "Can drop loot", "true" }, { "Explosion level", "2" },
            { "Explosion scale", "0.8" }, { "Difficulty", "55" }, { "min first wave", "2" },
            { "appearance weight", "3" }, { "max formation", "2" }, { "sorting", "20" } });
    content.parms.AddGroup("cloakedsub",
        { { "Hit points", "20" }, { "Melee Damage", "10" }, { "Speed", "0.55" }, { "Speed variation", "0.05" },
            { "Decloak dist", "160.0" }, { "Can drop loot", "true" }, { "Explosion level", "1" },
            { "Explosion scale", "0.55" }, { "Difficulty", "25" }, { "min first wave", "3" },
            { "appearance weight", "3" }, { "max formation", "3" }, { "sorting", "30" } });
    content.parms.AddGroup("cloakedheavysub",
        { { "Hit points", "100" }, { "Melee Damage", "20" }, { "Speed", "0.3" },
            { "Speed variation", "0.04" }, { "Decloak dist", "180.0" }, { "Can drop loot", "true" },
            { "Explosion level", "2" }, { "Explosion scale", "0.8" }, { "Difficulty", "60" },
            { "min first wave", "5" }, { "appearance weight", "2" }, { "max formation", "1" },
            { "sorting", "40" } });
    content.parms.AddGroup("cloaker",
        { { "Hit points", "60" }, { "Melee Damage", "20" }, { "Speed", "0.45" },
            { "Speed variation", "0.05" }, { "Decloak dist", "125.0" }, { "Can drop loot", "true" },
            { "Explosion level", "1" }, { "Explosion scale", "0.7" }, { "Difficulty", "55" },
            { "min first wave", "4" }, { "appearance weight", "2" }, { "max formation", "1" },
            { "sorting", "50" } });
}

void AddTexts(Content& content)
{
    const std::pair<const char*, const char*> names[] = {
        { "plane", "Bomber" },
        { "heavysub", "Armoured Sub" },
        { "heavyplane", "Armoured Bomber" },
        { "cloakedsub", "Cloaked Sub" },
        { "cloakedplane", "Stealth Bomber" },
        { "cloakedheavysub", "Cloaked Armoured Sub" },
        { "cloakedheavyplane", "Stealth Armoured Bomber" },
        { "cloaker", "Mass Cloaker" },
    };
    // Every class gets a compendium name, including plane variants that have no parameter group in
    // this file.
    for (const auto& [group, name] : names)
        content.strings.Add(std::string(group) + "_compendium_name", name);
    const std::pair<const char*, const char*> descriptions[] = {
        { "heavysub", "Slow and armoured. Comes apart in pieces." },
        { "cloakedsub", "Hard to see until you come close or strike it." },
        { "cloakedheavysub", "Armoured, and hard to see until you come close." },
        { "cloaker", "Hides every enemy near it. Destroy it to reveal them all." },
    };
    // Only these four classes get a description and a toughness text.
    for (const auto& [group, text] : descriptions) {
        content.strings.Add(std::string(group) + "_compendium_desc", text);
        AddToughnessText(content, group);
    }
}

} // namespace

void WriteSimpleVehicle(Content& content, const std::string& path, int width, int height,
    void (*draw)(Canvas&), const std::vector<Vec2>& outline)
{
    // Exactly one frame, so the "swim" label covering frame 0 for one frame loops that still
    // picture.
    AnimBuilder anim(width, height, kFrameRate);
    Canvas canvas(width, height);
    draw(canvas);
    const uint16_t picture = anim.AddPicture(canvas);
    anim.NewFrame();
    anim.Place(picture, 0, 0);
    anim.Shape("collision", outline);
    // The nose, since the vehicle faces right: the right edge at half the height, for example
    // (160, 32) for the city plane.
    anim.Marker("tip", static_cast<float>(width), height / 2.0f);
    anim.End();
    anim.Label("swim", 0, 1);
    anim.Write(content.files.Claim(path));
}

void WriteArmouredVehicle(Content& content, const ArmouredVehicle& vehicle)
{
    const int w = vehicle.width;
    const int h = vehicle.height;
    AnimBuilder anim(w, h, kFrameRate);
    // The label's first frame is the stage number, which matches only because these are the first
    // three frames added: "damage0" is frame 0 and "damage2" is frame 2.
    for (int stage = 0; stage < 3; ++stage) {
        Canvas canvas(w, h);
        vehicle.draw(canvas);
        Damage(canvas, stage);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, 0, 0);
        anim.Shape("collision", vehicle.outline);
        anim.Marker("tip", static_cast<float>(w), h / 2.0f);
        anim.End();
        anim.Label("damage" + std::to_string(stage), stage, 1);
    }

    // Integer division: a 170-wide hull gives 56-pixel columns, and an 84-high one gives 42-pixel
    // rows.
    const int pieceWidth = w / 3;
    const int pieceHeight = h / 2;
    // Pieces 0 to 2 form the top row and pieces 3 to 5 the bottom row. For a 210×84 hull, piece 4
    // has its corner at (70, 42) and its marker at (105, 63).
    const auto pieceCorner
        = [&](int piece) { return std::make_pair((piece % 3) * pieceWidth, (piece / 3) * pieceHeight); };
    anim.NewFrame();
    for (int piece = 0; piece < 6; ++piece) {
        const auto [x, y] = pieceCorner(piece);
        anim.Marker(
            "chunk" + std::to_string(piece) + "marker", x + pieceWidth / 2.0f, y + pieceHeight / 2.0f);
    }
    anim.End();
    // The explode frame is frame 3, the one just added, so its first frame is found as
    // FrameCount() − 1.
    anim.Label("explode", anim.FrameCount() - 1, 1);

    for (int piece = 0; piece < 6; ++piece) {
        const auto [x, y] = pieceCorner(piece);
        Canvas canvas(pieceWidth, pieceHeight);
        // Moves the origin to minus the piece's corner before drawing, so the region at that
        // corner lands inside the small canvas. The matrix is then reset.
        cairo_translate(canvas.Context(), -x, -y);
        vehicle.draw(canvas);
        cairo_identity_matrix(canvas.Context());
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        // Centres the piece on the anim's middle, for example at (70, 21) for a 70×42 piece in a
        // 210×84 anim. The explode frame's marker holds where the piece sat on the hull.
        anim.Place(picture, (w - pieceWidth) / 2.0f, (h - pieceHeight) / 2.0f);
        anim.End();
        anim.Label("chunk" + std::to_string(piece), anim.FrameCount() - 1, 1);
    }

    for (int particle = 0; particle < 2; ++particle) {
        constexpr int kSize = 32;
        Canvas canvas(kSize, kSize);
        // Particle 0 is always the dark puff and particle 1 is a plate in the vehicle's hull
        // colour.
        if (particle == 0)
            DrawPuff(canvas);
        else
            DrawPlate(canvas, vehicle.plateColour);
        const uint16_t picture = anim.AddPicture(canvas);
        anim.NewFrame();
        anim.Place(picture, (w - kSize) / 2.0f, (h - kSize) / 2.0f);
        anim.End();
        anim.Label("particle" + std::to_string(particle), anim.FrameCount() - 1, 1);
    }
    // Frames come out in this order: damage0 to damage2 (frames 0 to 2), explode (3), chunk0 to
    // chunk5 (4 to 9), then particle0 and particle1 (10 and 11).
    anim.Write(content.files.Claim(vehicle.path));
}

void AddVehicles(Content& content)
{
    WriteAnims(content);
    AddParameters(content);
    AddTexts(content);
}

} // namespace SampleContent
