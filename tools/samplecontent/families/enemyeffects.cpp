#include "families/families.h"
#include "toolkit/canvas.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// A soft round blot of the colour, fading to nothing at its rim.
void WriteBlot(
    Content& content, const std::string& path, int size, double r, double g, double b, double alpha)
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Context();
    const double centre = size / 2.0;
    cairo_pattern_t* blot = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    cairo_pattern_add_color_stop_rgba(blot, 0.0, r, g, b, alpha);
    cairo_pattern_add_color_stop_rgba(blot, 0.6, r, g, b, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(blot, 1.0, r, g, b, 0.0);
    cairo_set_source(cr, blot);
    cairo_paint(cr);
    cairo_pattern_destroy(blot);
    canvas.SavePng(content.files.Claim(path + ".png"));
}

// The debris a death scatters (white: the specks tint it dark) and the puff
// of a smoke trail.
void WriteImages(Content& content)
{
    WriteBlot(content, "images/explosion/speck", 12, 1.0, 1.0, 1.0, 1.0);
    content.manifest.Add("Game", ResourceManifest::Kind::Image, "IMAGE_SPECK", "images/explosion/speck");
    WriteBlot(content, "images/explosion/rocket_smoke1", 48, 0.55, 0.53, 0.5, 0.75);
    content.manifest.Add(
        "basegame", ResourceManifest::Kind::Image, "IMAGE_ROCKET_SMOKE1", "images/explosion/rocket_smoke1");
}

void AddSoundFile(Content& content, Sound& sound, const std::string& id, const std::string& path)
{
    sound.Normalise(0.8);
    content.files.WriteText(path + ".wav", sound.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, id, path);
}

// A boom: a falling low tone under a burst of dark noise; the small one is
// shorter and brighter.
Sound Explosion(double seconds, double pitch, uint32_t seed)
{
    Sound boom(seconds, 1);
    boom.AddTone(0, seconds, 110 * pitch, 35 * pitch, 0.8, Wave::Sine, { 0.002, seconds / 4, 0.05 });
    boom.AddNoise(0, seconds, 0.9, 900 * pitch, { 0.001, seconds / 5, 0.05 }, seed);
    boom.AddNoise(0, seconds / 3, 0.4, 4000, { 0.001, seconds / 12, 0.02 }, seed + 1);
    return boom;
}

// The sounds of enemies: hit, freeze, decloak, the three explosions and a
// boss's death blast.
void WriteSounds(Content& content)
{
    Sound hit(0.18, 1);
    hit.AddTone(0, 0.18, 320, 140, 0.7, Wave::Square, { 0.001, 0.04, 0.03 });
    hit.AddNoise(0, 0.08, 0.5, 3000, { 0.001, 0.02, 0.02 }, 0x417);
    AddSoundFile(content, hit, "SOUND_GET_HIT", "sounds/gethit");

    Sound freeze(0.6, 1);
    for (int i = 0; i < 4; ++i) {
        const double start = i * 0.07;
        freeze.AddTone(start, 0.6 - start, NoteFrequency(88 + i * 3), NoteFrequency(88 + i * 3), 0.25,
            Wave::Sine, { 0.002, 0.12, 0.05 });
    }
    freeze.AddNoise(0, 0.5, 0.2, 9000, { 0.01, 0.15, 0.1 }, 0xF2EE2E);
    AddSoundFile(content, freeze, "SOUND_FREEZE", "sounds/freeze");

    Sound decloak(0.45, 1);
    decloak.AddTone(0, 0.45, 300, 1400, 0.5, Wave::Triangle, { 0.05, 0, 0.1 });
    decloak.AddTone(0, 0.45, 450, 2100, 0.2, Wave::Sine, { 0.05, 0, 0.1 });
    AddSoundFile(content, decloak, "SOUND_DECLOAK", "sounds/decloak");

    Sound explosion = Explosion(0.9, 1.0, 0xB00);
    AddSoundFile(content, explosion, "SOUND_EXPLOSION", "sounds/explosion");
    Sound explosion2 = Explosion(1.0, 0.85, 0xB01);
    AddSoundFile(content, explosion2, "SOUND_EXPLOSION2", "sounds/explosion2");
    Sound small = Explosion(0.35, 1.6, 0xB02);
    AddSoundFile(content, small, "SOUND_EXPLOSION_SMALL", "sounds/explosion_small");
    // A boss's death blast: long and deep.
    Sound big = Explosion(2.2, 0.6, 0xB03);
    AddSoundFile(content, big, "SOUND_EXPLOSION_BIG1", "sounds/explosion_big1");
}

// The explosion sounds' pitch range, the submarine's values, and the texts
// of the compendium's speed classes and of the submarine's toughness.
void AddTables(Content& content)
{
    content.parms.Add("Game", "Explosion min pitch", "-1.5");
    content.parms.Add("Game", "Explosion max pitch", "1.5");

    const std::pair<const char*, const char*> sub[] = {
        { "Hit points", "20" },
        { "Melee Damage", "10" },
        { "Speed", "0.6" },
        { "Speed variation", "0.05" },
        { "Can drop loot", "true" },
        { "Explosion level", "1" },
        { "Explosion scale", "0.55" },
        { "Difficulty", "20" },
    };
    for (const auto& [name, value] : sub)
        content.parms.Add("sub", name, value);

    content.strings.Add("speed_veryslow", "Very slow");
    content.strings.Add("speed_slow", "Slow");
    content.strings.Add("speed_normal", "Normal");
    content.strings.Add("speed_slightlyfast", "Slightly fast");
    content.strings.Add("speed_fast", "Fast");
    content.strings.Add("speed_veryfast", "Very fast");
    AddToughnessText(content, "sub");
}

} // namespace

void AddEnemyEffects(Content& content)
{
    WriteImages(content);
    WriteSounds(content);
    AddTables(content);
}

} // namespace SampleContent
