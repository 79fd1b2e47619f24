#include "families/families.h"
#include "toolkit/synth.h"

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// The creature is hurt: a short low grunt falling in pitch over a thud.
void WriteHurt(Content& content)
{
    Sound hurt(0.25, 1);
    hurt.AddTone(0, 0.22, 220, 110, 0.7, Wave::Triangle, { 0.003, 0.08, 0.1 });
    hurt.AddTone(0, 0.12, 440, 200, 0.25, Wave::Sine, { 0.002, 0.04, 0.05 });
    hurt.AddNoise(0, 0.06, 0.3, 1500, { 0.001, 0.02, 0.03 }, 0x4A27);
    hurt.Normalise(0.75);
    content.files.WriteText("sounds/hurt.wav", hurt.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_HURT", "sounds/hurt");
}

} // namespace

void AddPlayerCreature(Content& content)
{
    WriteHurt(content);
}

} // namespace SampleContent
