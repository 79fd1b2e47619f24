#include "families/families.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace SampleContent {

namespace {

constexpr const char* kLevel = "level_ocean";
constexpr const char* kCityLevel = "level_city";
constexpr const char* kFolder = "images/ocean/";

// A soft patch of light as the surface's ripples focus it on the sea floor:
// a ring of bright blobs fading out at the edges, white (the game draws it
// additively, faintly).
void WriteCaustic(Content& content, const std::string& name, int blobs, double turn)
{
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Context();
    for (int i = 0; i < blobs; ++i) {
        const double angle = turn + 2 * M_PI * i / blobs;
        const double x = kSize / 2 + std::cos(angle) * kSize * 0.26;
        const double y = kSize / 2 + std::sin(angle) * kSize * 0.22;
        const double radius = kSize * (0.16 + 0.05 * (i % 2));
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, radius);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(glow, 0.6, 0.85, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(glow, 1, 0.8, 1, 1, 0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    canvas.SavePng(content.files.Claim(kFolder + name + ".png"));
}

// A shaft of light from the surface: widest and brightest at the top,
// fading out downwards and at its sides.
void WriteSunbeam(Content& content)
{
    Canvas canvas(96, 512);
    cairo_t* cr = canvas.Context();
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, 512);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 0.92, 0.8);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0.8, 0.95, 1, 0);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 96, 0);
    cairo_line_to(cr, 64, 512);
    cairo_line_to(cr, 32, 512);
    cairo_close_path(cr);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    canvas.SavePng(content.files.Claim(std::string(kFolder) + "sunbeam.png"));
}

// The sea's hum under everything: a slow swell of low, soft noise.
void WriteAmbience(Content& content)
{
    Sound ambience(3.0, 2);
    ambience.AddNoise(0, 3.0, 0.5, 300, { 0.8, 0, 1.2 }, 0x5EA, -0.3);
    ambience.AddNoise(0.4, 2.6, 0.4, 220, { 0.9, 0, 1.0 }, 0xB0B, 0.3);
    ambience.AddTone(0, 3.0, 55, 50, 0.15, Sound::Wave::Sine, { 1.0, 0, 1.5 });
    ambience.Normalise(0.5);
    content.files.WriteText("sounds/underwater_ambience.wav", ambience.WavBytes());
    content.manifest.Add(
        "Game", ResourceManifest::Kind::Sound, "SOUND_UNDERWATER_AMBIENCE", "sounds/underwater_ambience");
}

// The water's light on an ocean sublevel: the caustic patches on the sea
// floor (the layer sits right after the floor's band, its start layer -1
// puts the upper band of patches just over the floor and the lower over
// the caustics layer itself, both before the world) and the sunbeams.
void AddWaterLight(XmlElement& sublevel)
{
    std::vector<XmlElement> layers;
    std::vector<XmlElement> others;
    for (XmlElement& child : sublevel.children)
        (child.name == "layer" ? layers : others).push_back(std::move(child));
    sublevel.children = std::move(others);
    for (XmlElement& layer : layers) {
        const bool floor = layer.Get("name") == "seabed";
        sublevel.Add(std::move(layer));
        if (!floor)
            continue;
        sublevel.Add(XmlElement("layer"))
            .Set("tag", "caustics")
            .Set("name", "caustics")
            .Set("images", "caustic_a,caustic_b")
            .Set("startlayer", -1)
            .Set("scrollscale", "0.4")
            .Set("frequency", "0.06")
            .Set("alphamin", "0.1")
            .Set("alphamax", "0.16")
            .Set("yoffset", "-40");
    }
    sublevel.Add(XmlElement("sunbeams")).Set("images", "sunbeam");
}

// An ocean sublevel of the ocean mode's variants, with the backdrop of the
// first sublevel of the level.
XmlElement& AddVariantSublevel(XmlElement& level, const XmlElement& pattern, const std::string& name,
    const std::string& progressText, const std::string& game, int waves)
{
    XmlElement sublevel("sublevel");
    sublevel.Set("name", name)
        .Set("game", game)
        .Set("folder", pattern.Get("folder"))
        .Set("waves", waves)
        .Set("waveshard", waves + 1)
        .Set("checkpoint", "yes")
        .Set("music", "music/music")
        .Set("progressbartext", progressText);
    for (const XmlElement& child : pattern.children) {
        if (child.name == "layer" || child.name == "sunbeams")
            sublevel.Add(child);
    }
    return level.Add(std::move(sublevel));
}

// An ocean sublevel of a boss: its waves numbered from 1 whatever came
// before, the award given (an item, or "shells"), the boss coming in at
// the top middle after the last wave, subs and the enemy named (none for an
// empty name) in the waves.
void AddBossSublevel(XmlElement& level, const XmlElement& pattern, const std::string& name,
    const std::string& progressText, int waves, const std::string& boss, const std::string& enemy,
    const std::string& award)
{
    XmlElement& sublevel = AddVariantSublevel(level, pattern, name, progressText, "OceanGame", waves);
    sublevel.Set("fixedstartwave", 1);
    sublevel.Add(XmlElement("award")).Set("name", award);
    sublevel.Add(XmlElement("boss")).Set("name", boss).Set("pos", "512,0");
    sublevel.Add(XmlElement("enemychoices")).Set("baseenemies", "sub");
    if (!enemy.empty())
        sublevel.Add(XmlElement("enemy")).Set("name", enemy);
}

} // namespace

void AddOcean(Content& content)
{
    WriteCaustic(content, "caustic_a", 5, 0.0);
    WriteCaustic(content, "caustic_b", 7, 0.4);
    WriteSunbeam(content);
    WriteAmbience(content);

    XmlElement* level = content.levels.FindLevel(kLevel);
    if (!level)
        throw std::runtime_error("the ocean family needs the ocean level");
    // Every sublevel of the level is played under water, its last wave
    // bringing the award carrier.
    for (XmlElement& sublevel : level->children) {
        sublevel.Set("game", "OceanGame");
        AddWaterLight(sublevel);
    }
    const XmlElement pattern = level->children.front();

    // The Tokyo waters award a buddy the player does not have yet (named by
    // its class, as items go), so the carrier brings the DNA.
    XmlElement& tokyo
        = AddVariantSublevel(*level, pattern, "Tokyo Bay", "progress_tokyo_bay", "TokyoOceanGame", 3);
    tokyo.Add(XmlElement("award")).Set("name", "PufferBuddy");
    tokyo.Add(XmlElement("boss")).Set("name", "Sub").Set("pos", "820,400");
    tokyo.Add(XmlElement("enemychoices")).Set("baseenemies", "sub");
    tokyo.Add(XmlElement("enemy")).Set("name", "HeavySub");

    // The shooter school: the shooter submarine is met here, and with it
    // the prompt about enemy shots. Its award is shells.
    XmlElement& school = AddVariantSublevel(
        *level, pattern, "Shooter School", "progress_shooter_school", "ShooterTutorialGame", 3);
    school.Add(XmlElement("award")).Set("name", "shells");
    school.Add(XmlElement("boss")).Set("name", "Sub").Set("pos", "820,400");
    school.Add(XmlElement("enemychoices")).Set("baseenemies", "sub");
    school.Add(XmlElement("enemy")).Set("name", "shootersub");

    // The game's last sublevel, after the city, is played back under water
    // against the phantom centipede, and wins the game: its award is "WIN",
    // whose script opens the hard and endless games on the title screen.
    XmlElement* city = content.levels.FindLevel(kCityLevel);
    if (!city)
        throw std::runtime_error("the ocean family needs the city level");
    XmlElement& last
        = AddVariantSublevel(*city, pattern, "The Last Stand", "progress_last_stand", "OceanGame", 2);
    last.Add(XmlElement("award")).Set("name", "WIN").Set("script", "set hardmodeunlocked 1");
    last.Add(XmlElement("boss")).Set("name", "CloakedCentipedeBoss").Set("pos", "512,0");
    last.Add(XmlElement("enemychoices")).Set("baseenemies", "sub");
    last.Add(XmlElement("enemy")).Set("name", "HeavySub");
    // The boss sublevels: the sunken fleet (the shooter mini-boss sinks
    // in), the robot reef (the robot creature boss), the centipede's deep
    // (the giant centipede winds in), the pillbug's lair (the pillbug boss
    // descends) and the spawner's shoals (the spawner mini-boss sinks in).
    // Each but the last awards a limb the lab cannot offer before.
    AddBossSublevel(*level, pattern, "Sunken Fleet", "progress_sunken_fleet", 2, "ShooterMiniBoss", "shootersub",
        "chickenleg");
    AddBossSublevel(*level, pattern, "Robot Reef", "progress_robot_reef", 2, "RoboKrelBoss", "", "frogleg");
    AddBossSublevel(
        *level, pattern, "Centipede Deep", "progress_centipede_deep", 2, "CentipedeBoss", "HeavySub", "beeleg");
    AddBossSublevel(*level, pattern, "Pillbug Lair", "progress_pillbug_lair", 1, "PillbugBoss", "sub", "penguinleg");
    AddBossSublevel(
        *level, pattern, "Spawner Shoals", "progress_spawner_shoals", 2, "SpawnerMiniBoss", "sub", "shells");

    content.strings.Add("progress_tokyo_bay", "TOKYO BAY");
    content.strings.Add("progress_last_stand", "THE LAST STAND");
    content.strings.Add("progress_shooter_school", "SHOOTER SCHOOL");
    content.strings.Add("progress_sunken_fleet", "THE SUNKEN FLEET");
    content.strings.Add("progress_robot_reef", "ROBOT REEF");
    content.strings.Add("progress_centipede_deep", "CENTIPEDE DEEP");
    content.strings.Add("progress_pillbug_lair", "THE PILLBUG LAIR");
    content.strings.Add("progress_spawner_shoals", "SPAWNER SHOALS");
    content.strings.Add("shottutorial", "ROLL INTO INCOMING FIRE!");
}

} // namespace SampleContent
