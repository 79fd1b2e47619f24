#include "families/families.h"
#include "support/swf_writer.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// ---------------------------------------------------------------------------
// The enemy chooser

struct VehicleIcon {
    const char* className;
    uint32_t hull;
    uint32_t shade;
    bool plane;
    bool armoured;
    // 0 (unseen) to 1.
    double opacity;
};

// The classes the sublevels' enemy choices name: the sub, the city's
// plane, and the armoured and cloaked subs a new run's first sublevel
// offers once they are met.
const VehicleIcon kIcons[] = {
    { "sub", 0xF2C94C, 0xB07A1E, false, false, 1.0 },
    { "heavysub", 0x6C8A5C, 0x3C5232, false, true, 1.0 },
    { "cloakedsub", 0x5E7FA8, 0x2E4466, false, false, 0.55 },
    { "plane", 0xC8D2DC, 0x7D8A99, true, false, 1.0 },
};

// A vehicle seen from the side, facing right, on a transparent picture:
// a submarine's hull with its tower and periscope, or a plane's fuselage
// with its wing and tail; armour adds plates and rivets.
void DrawVehicleIcon(Canvas& canvas, const VehicleIcon& icon)
{
    const double w = canvas.Width();
    const double h = canvas.Height();
    cairo_t* cr = canvas.Context();
    cairo_push_group(cr);
    const Outline rim { Hex(0x1C2430), 4 };
    if (icon.plane) {
        cairo_move_to(cr, w * 0.08, h * 0.2);
        cairo_line_to(cr, w * 0.22, h * 0.5);
        cairo_line_to(cr, w * 0.08, h * 0.55);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.3, 0.35, 0.42);
        cairo_fill(cr);
        canvas.Box(w * 0.06, h * 0.4, w * 0.86, h * 0.24, h * 0.12, { Hex(icon.hull), Hex(icon.shade) }, rim);
        cairo_move_to(cr, w * 0.4, h * 0.56);
        cairo_line_to(cr, w * 0.62, h * 0.56);
        cairo_line_to(cr, w * 0.42, h * 0.92);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.45, 0.5, 0.58);
        cairo_fill(cr);
        canvas.Box(w * 0.62, h * 0.34, w * 0.14, h * 0.12, h * 0.06, Solid(Hex(0x9FD8F0)), { Hex(0x1C2430), 2 });
    } else {
        canvas.Box(w * 0.42, h * 0.18, w * 0.18, h * 0.3, h * 0.05, { Hex(icon.hull), Hex(icon.shade) }, rim);
        cairo_set_source_rgb(cr, 0.2, 0.22, 0.25);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, w * 0.52, h * 0.18);
        cairo_line_to(cr, w * 0.52, h * 0.06);
        cairo_line_to(cr, w * 0.6, h * 0.06);
        cairo_stroke(cr);
        canvas.Box(w * 0.04, h * 0.38, w * 0.9, h * 0.4, h * 0.2, { Hex(icon.hull), Hex(icon.shade) }, rim);
        for (int port = 0; port < 3; ++port)
            canvas.Disc(w * (0.3 + port * 0.16), h * 0.56, h * 0.06, Solid(Hex(0xBFE8F5)), { Hex(0x1C2430), 2 });
    }
    if (icon.armoured) {
        cairo_set_source_rgba(cr, 0.12, 0.16, 0.1, 0.8);
        cairo_set_line_width(cr, 3);
        for (int plate = 1; plate < 5; ++plate) {
            cairo_move_to(cr, w * (0.04 + plate * 0.18), h * 0.4);
            cairo_line_to(cr, w * (0.04 + plate * 0.18), h * 0.76);
        }
        cairo_stroke(cr);
        for (int rivet = 0; rivet < 8; ++rivet)
            canvas.Disc(w * (0.1 + rivet * 0.1), h * 0.44, 3, Solid(Hex(0xD0D8C0)));
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, icon.opacity);
}

// "images/items/vehicles/<class>" for every class the choices name, and
// the preview scale the chooser fits it by.
void WriteVehicleIcons(Content& content)
{
    for (const VehicleIcon& icon : kIcons) {
        Canvas picture(240, 120);
        DrawVehicleIcon(picture, icon);
        picture.SavePng(content.files.Claim(std::string("images/items/vehicles/") + icon.className + ".png"));
        content.parms.Add(icon.className, "Preview Scale", "0.9");
    }
}

// The bell when the chooser stops (its tick is the lab's slot machine's).
void WriteChooserSounds(Content& content)
{
    Sound chosen(0.9, 1);
    for (const double frequency : { 784.0, 988.0, 1175.0 })
        chosen.AddTone(0, 0.9, frequency, frequency, 0.5, Wave::Sine, { 0.002, 0.1, 0.7 });
    chosen.Normalise(0.7);
    content.files.WriteText("sounds/enemies_chosen.wav", chosen.WavBytes());
    content.manifest.Add(
        "Game", ResourceManifest::Kind::Sound, "SOUND_ENEMIES_CHOSEN", "sounds/enemies_chosen");
}

// A new run's first sublevel draws its further enemies from the armoured
// and the cloaked subs too, once the player has met them.
void OfferMetSubs(Content& content)
{
    XmlElement* openWater = content.levels.FindSublevel("level_ocean", "Open Water");
    if (!openWater)
        return;
    for (XmlElement& child : openWater->children) {
        if (child.name == "enemychoices")
            child.Set("enemies", "heavysub,cloakedsub");
    }
}

// ---------------------------------------------------------------------------
// The Deep's cutscene

constexpr int kCutsceneWidth = 1024;
constexpr int kCutsceneHeight = 768;
constexpr int kCutsceneFrameRate = 30;
constexpr int kCutsceneFrames = 120;

// The trench below the open water: light fading into black, rock walls
// closing in, and the creature sinking down the middle.
void DrawTrench(Canvas& canvas)
{
    cairo_t* cr = canvas.Context();
    canvas.FillAll({ Hex(0x1D5C80), Hex(0x020509) });
    for (const int side : { -1, 1 }) {
        const double edge = side < 0 ? 0 : kCutsceneWidth;
        cairo_move_to(cr, edge, 0);
        for (int y = 0; y <= kCutsceneHeight; y += 48) {
            const double inset = 150 + 120.0 * y / kCutsceneHeight + 26 * std::sin(y * 0.05 + side);
            cairo_line_to(cr, edge - side * inset, y);
        }
        cairo_line_to(cr, edge, kCutsceneHeight);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.04, 0.07, 0.1);
        cairo_fill(cr);
    }
    canvas.Label("THE DEEP", kCutsceneWidth / 2.0, 140, 72, Typeface::SansBold,
        { Hex(0xCFF4FF), Hex(0x5FA8C8) }, { Hex(0x02101A), 4 });
    canvas.Label("Down where the armoured subs wait...", kCutsceneWidth / 2.0, 220, 30, Typeface::Sans,
        Solid(Hex(0x9CC4DA)));
}

void DrawSinkingCreature(Canvas& canvas)
{
    const double centre = canvas.Width() / 2.0;
    cairo_t* cr = canvas.Context();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, 0.42, 0.17, 0.55);
    cairo_set_line_width(cr, 12);
    for (int limb = 0; limb < 6; ++limb) {
        const double x = centre - 50 + limb * 20;
        cairo_move_to(cr, x, 80);
        cairo_curve_to(cr, x - 20, 120, x + 20, 150, x, 190);
    }
    cairo_stroke(cr);
    canvas.Disc(centre, 70, 56, { Hex(0xB565D8), Hex(0x6A2C8C) }, { Hex(0x2E0F3E), 3 });
    for (const double x : { centre - 18, centre + 18 }) {
        canvas.Disc(x, 62, 12, Solid(Hex(0xFFFFFF)), { Hex(0x2E0F3E), 2 });
        canvas.Disc(x, 66, 6, Solid(Hex(0x101018)));
    }
}

// "images/cutscenes/cutscene1.swf": four seconds in which the creature
// sinks into the trench, fading in and out; its stage is narrower than a
// wide screen, which the game fills with black bars.
void WriteDeepCutscene(Content& content)
{
    Canvas trench(kCutsceneWidth, kCutsceneHeight);
    DrawTrench(trench);
    Canvas creature(200, 200);
    DrawSinkingCreature(creature);

    SwfPictureMovie movie;
    movie.width = kCutsceneWidth;
    movie.height = kCutsceneHeight;
    movie.frameRate = kCutsceneFrameRate;
    movie.centreMarker = true;
    // The trench and the creature are one picture per frame: the creature
    // is drawn into a copy of the trench at its depth for that frame.
    constexpr int kPoses = 8;
    for (int pose = 0; pose < kPoses; ++pose) {
        Canvas frame(kCutsceneWidth, kCutsceneHeight);
        cairo_t* cr = frame.Context();
        cairo_set_source_surface(cr, cairo_get_target(trench.Context()), 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(
            cr, cairo_get_target(creature.Context()), (kCutsceneWidth - 200) / 2.0, 280 + pose * 40.0);
        cairo_paint(cr);
        movie.pictures.push_back({ static_cast<uint16_t>(kCutsceneWidth), static_cast<uint16_t>(kCutsceneHeight),
            frame.PremultipliedPixels() });
    }
    for (int i = 0; i < kCutsceneFrames; ++i) {
        SwfPictureFrame& frame = movie.frames.emplace_back();
        frame.picture = i * kPoses / kCutsceneFrames;
        const int fromEnd = kCutsceneFrames - 1 - i;
        frame.alpha = static_cast<float>(std::min({ 1.0, (i + 1) / 15.0, (fromEnd + 1) / 15.0 }));
    }
    // Played once: it stops on its last frame, and the cutscene ends.
    movie.frames.back().stop = true;
    content.files.WriteBytes("images/cutscenes/cutscene1.swf", WritePictureMovie(movie));
    if (XmlElement* deep = content.levels.FindSublevel("level_ocean", "The Deep"))
        deep->Set("cutscene", "images/cutscenes/cutscene1.swf");
}

} // namespace

void AddInterludes(Content& content)
{
    WriteVehicleIcons(content);
    WriteChooserSounds(content);
    OfferMetSubs(content);
    WriteDeepCutscene(content);
    content.strings.Add("enemychooser1", "YOUR NEXT FOES");
    content.strings.Add("enemychooser2", "The sea sends these against you:");
    content.strings.Add("skip", "SKIP");
}

} // namespace SampleContent
