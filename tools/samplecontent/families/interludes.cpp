#include "appframework/textutil.h"
#include "families/families.h"
#include "support/swf_writer.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// ---------------------------------------------------------------------------
// The enemy chooser

// The preview scale the chooser fits the pictures of the classes its
// choices name by.
void SetPreviewScales(Content& content)
{
    for (const char* className : { "sub", "heavysub", "cloakedsub", "plane" })
        content.parms.Add(className, "Preview Scale", "0.9");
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

std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start < list.size()) {
        const size_t end = std::min(list.find(',', start), list.size());
        if (end > start)
            names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ",") + name;
    return list;
}

// A sublevel that offers choices offers, besides its own, every kind the
// sublevels of its level have brought up to it.
void OfferTheLevelsKinds(XmlElement& level)
{
    std::vector<std::string> met;
    for (XmlElement& sublevel : level.children) {
        if (sublevel.name != "sublevel")
            continue;
        for (const XmlElement& child : sublevel.children) {
            const std::string kind = StringToLower(child.Get("name"));
            if (child.name == "enemy" && std::find(met.begin(), met.end(), kind) == met.end())
                met.push_back(kind);
        }
        for (XmlElement& choices : sublevel.children) {
            if (choices.name != "enemychoices")
                continue;
            std::vector<std::string> offered = SplitNames(choices.Get("enemies"));
            const std::vector<std::string> base = SplitNames(choices.Get("baseenemies"));
            for (const std::string& kind : met) {
                if (std::find(offered.begin(), offered.end(), kind) == offered.end()
                    && std::find(base.begin(), base.end(), kind) == base.end())
                    offered.push_back(kind);
            }
            choices.Set("enemies", JoinNames(offered));
        }
    }
}

} // namespace

void AddChooserOffers(Content& content)
{
    for (const char* name : { "level_ocean", "level_city" }) {
        XmlElement* level = content.levels.FindLevel(name);
        if (!level)
            throw std::runtime_error(std::string("the chooser's offers need the level ") + name);
        OfferTheLevelsKinds(*level);
    }
}

void AddInterludes(Content& content)
{
    SetPreviewScales(content);
    WriteChooserSounds(content);
    OfferMetSubs(content);
    WriteDeepCutscene(content);
    content.strings.Add("enemychooser1", "YOUR NEXT FOES");
    content.strings.Add("enemychooser2", "The sea sends these against you:");
    content.strings.Add("skip", "SKIP");
}

} // namespace SampleContent
