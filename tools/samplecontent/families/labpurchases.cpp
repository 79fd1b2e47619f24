#include "families/families.h"
#include "toolkit/synth.h"

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

void WriteSound(Content& content, Sound& sound, const char* path, const char* id)
{
    sound.Normalise(0.7);
    content.files.WriteText(std::string(path) + ".wav", sound.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, id ? id : path, path);
}

// The lab's purchase sounds: a rising chime for every purchase, a wet
// stretch as one of the first limbs grows, a snap as a limb attaches, and
// a fanfare for the eleventh limb.
void WriteSounds(Content& content)
{
    Sound upgrade(0.45, 1);
    const int notes[] = { 72, 76, 79, 84 };
    for (int step = 0; step < 4; ++step) {
        const double frequency = NoteFrequency(notes[step]);
        upgrade.AddTone(step * 0.07, 0.2, frequency, frequency, 0.4, Wave::Sine, { 0.002, 0.05, 0.12 });
    }
    WriteSound(content, upgrade, "sounds/upgrade", "SOUND_UPGRADE");

    Sound grow(0.6, 1);
    grow.AddTone(0, 0.6, 90, 260, 0.6, Wave::Triangle, { 0.03, 0.3, 0.2 });
    grow.AddNoise(0, 0.5, 0.2, 1200, { 0.05, 0.2, 0.2 }, 0x6E0);
    WriteSound(content, grow, "sounds/leg_grow", "SOUND_LEG_GROW");

    Sound attach(0.2, 1);
    attach.AddNoise(0, 0.05, 0.6, 5000, { 0.0005, 0.01, 0.02 }, 0xA77);
    attach.AddTone(0, 0.2, 300, 120, 0.6, Wave::Sine, { 0.001, 0.06, 0.08 });
    WriteSound(content, attach, "sounds/arm_attach", nullptr);

    Sound eleven(1.0, 1);
    for (int step = 0; step < 3; ++step) {
        const double frequency = NoteFrequency(60 + 7 * step);
        eleven.AddTone(step * 0.25, 0.5, frequency, frequency, 0.35, Wave::Square, { 0.005, 0.2, 0.2 });
    }
    WriteSound(content, eleven, "sounds/goesto11", nullptr);
}

} // namespace

void AddLabPurchases(Content& content)
{
    WriteSounds(content);
    content.strings.Add("storelegplacement", "Choose where the new limb grows");
    content.strings.Add("storefirstlimb", "Grow a third limb to go on: ADD A LIMB");
}

} // namespace SampleContent
