#include "families/families.h"
#include "toolkit/canvas.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr double kTwoPi = 2 * M_PI;
constexpr const char* kOceanLevel = "level_ocean";
// The vent's mouth in its rock picture.
constexpr int kVentWidth = 640;
constexpr int kVentHeight = 150;
constexpr int kMouthX = kVentWidth / 2;
constexpr int kMouthY = 56;

// A soft white dot, tinted by whoever draws it.
void WriteSpeck(Content& content)
{
    constexpr int kSize = 8;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    const double centre = kSize / 2.0;
    cairo_pattern_t* dot = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    cairo_pattern_add_color_stop_rgba(dot, 0.0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(dot, 0.5, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(dot, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, dot);
    cairo_paint(cr);
    cairo_pattern_destroy(dot);
    canvas.SavePng(content.files.Claim("images/ocean/whitespeckparticle.png"));
}

// The glow laid over a vent's mouth: a flat ellipse, white-hot in the
// middle, orange to its rim. The lava hole centres it on the mouth.
void WriteVentOverlay(Content& content)
{
    constexpr int kWidth = 100;
    constexpr int kHeight = 50;
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.Context();
    cairo_save(cr);
    cairo_translate(cr, kWidth / 2.0, kHeight / 2.0);
    cairo_scale(cr, 1.0, 0.4);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, kWidth / 2.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 0.97, 0.75, 1.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.3, 1.0, 0.75, 0.2, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.7, 0.9, 0.3, 0.05, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 0.5, 0.05, 0.0, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 0, 0, kWidth / 2.0, 0, kTwoPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
    canvas.SavePng(content.files.Claim("images/ocean/tokyo/tokyo_ocean5_overlay.png"));
}

// A dark mound of cooled lava with glowing cracks, its open mouth at the
// top middle, on a clear picture as wide as the spacing between vents.
void WriteVentRock(Content& content)
{
    Canvas canvas(kVentWidth, kVentHeight);
    cairo_t* cr = canvas.Context();
    cairo_move_to(cr, kMouthX - 190, kVentHeight);
    cairo_curve_to(cr, kMouthX - 120, kVentHeight - 40, kMouthX - 60, kMouthY + 10, kMouthX - 22, kMouthY);
    cairo_line_to(cr, kMouthX + 22, kMouthY);
    cairo_curve_to(
        cr, kMouthX + 60, kMouthY + 10, kMouthX + 120, kVentHeight - 40, kMouthX + 190, kVentHeight);
    cairo_close_path(cr);
    cairo_pattern_t* rock = cairo_pattern_create_linear(0, kMouthY, 0, kVentHeight);
    cairo_pattern_add_color_stop_rgb(rock, 0.0, 0.28, 0.16, 0.12);
    cairo_pattern_add_color_stop_rgb(rock, 1.0, 0.1, 0.07, 0.08);
    cairo_set_source(cr, rock);
    cairo_fill(cr);
    cairo_pattern_destroy(rock);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1.0, 0.45, 0.1, 0.85);
    for (const double side : { -1.0, 1.0 }) {
        cairo_move_to(cr, kMouthX + side * 10, kMouthY + 4);
        cairo_curve_to(cr, kMouthX + side * 30, kMouthY + 30, kMouthX + side * 20, kMouthY + 50,
            kMouthX + side * 55, kVentHeight - 10);
        cairo_stroke(cr);
    }
    canvas.SavePng(content.files.Claim("images/ocean/lavavent.png"));
}

XmlElement& FindOceanSublevel(Content& content, const std::string& name)
{
    XmlElement* sublevel = content.levels.FindSublevel(kOceanLevel, name);
    if (!sublevel)
        throw std::runtime_error("the endless family needs the ocean sublevel " + name);
    return *sublevel;
}

// Tokyo Bay's sea floor has a row of lava vents, drawn with the sea floor
// behind the playing field.
void AddLavaVents(XmlElement& tokyo)
{
    XmlElement vents("layer");
    vents.Set("tag", "parallax")
        .Set("name", "lavavents")
        .Set("images", "lavavent")
        .Set("y", 568 - kVentHeight + 30)
        .Set("scrollscale", "0.4")
        .Set("object", "LavaHole:" + std::to_string(kMouthX) + "," + std::to_string(kMouthY));
    std::vector<XmlElement>& children = tokyo.children;
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (it->name == "layer" && it->Get("name") == "krel") {
            children.insert(it, std::move(vents));
            return;
        }
    }
    throw std::runtime_error("the endless family needs Tokyo Bay's creature layer");
}

// The endless mode borrows the first ocean sublevel of a level that does
// not list exactly one base enemy: The Deep lists one, so Tokyo Bay, with
// two, is the ocean level's background.
void SetBaseEnemies(Content& content)
{
    FindOceanSublevel(content, "The Deep").Add(XmlElement("enemychoices")).Set("baseenemies", "sub");
    for (XmlElement& child : FindOceanSublevel(content, "Tokyo Bay").children) {
        if (child.name == "enemychoices")
            child.Set("baseenemies", "sub,heavysub");
    }
    for (XmlElement& child : FindOceanSublevel(content, "Shooter School").children) {
        if (child.name == "enemychoices")
            child.Set("baseenemies", "sub,shootersub");
    }
}

} // namespace

void AddEndless(Content& content)
{
    WriteSpeck(content);
    WriteVentOverlay(content);
    WriteVentRock(content);
    WriteNormalMap(content, "images/shaders/heat_distortion_column", 64, 2, 0.12);
    SetBaseEnemies(content);
    AddLavaVents(FindOceanSublevel(content, "Tokyo Bay"));

    // Every endless run draws its background anew; one run in two hides an
    // extra life; mega enemies join from wave 10, giga enemies from 20.
    XmlElement& scripts = content.levels.ScriptGroup("endless");
    scripts.Set(
        "init", scripts.Get("init") + ";set extralifeodds 50;set endlessmegawave 10;set endlessgigawave 20");
    scripts.Set("newgame", scripts.Get("newgame") + ";set picknewbg 1");
    content.strings.Add("wavenum", "WAVE %d");
}

} // namespace SampleContent
