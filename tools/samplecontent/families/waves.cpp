#include "families/families.h"
#include "toolkit/synth.h"

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// The alarm of a huge, double or nuclear wave: three rising siren sweeps
// over a low rumble.
void WriteWaveAlarm(Content& content)
{
    constexpr double kSweep = 0.45;
    Sound alarm(3 * kSweep + 0.3, 1);
    for (int i = 0; i < 3; ++i)
        alarm.AddTone(i * kSweep, kSweep, 420, 880, 0.45, Wave::Saw, { 0.01, 0.05, 0.08 });
    alarm.AddTone(0, 3 * kSweep + 0.3, 70, 55, 0.5, Wave::Sine, { 0.05, 0.2, 0.3 });
    alarm.AddNoise(0, 3 * kSweep, 0.15, 500, { 0.05, 0.2, 0.2 }, 0x4A7E);
    alarm.Normalise(0.8);
    content.files.WriteText("sounds/hugewave.wav", alarm.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_HUGEWAVE", "sounds/hugewave");
}

// How the submarine takes part in the waves: from the first wave on, at a
// middle weight, in formations of up to six.
void AddSubInWaves(Content& content)
{
    const std::pair<const char*, const char*> sub[] = {
        { "min first wave", "0" },
        { "max first wave", "2" },
        { "appearance weight", "10" },
        { "max formation", "6" },
        { "use scaled weight", "false" },
    };
    for (const auto& [name, value] : sub)
        content.parms.Add("sub", name, value);
}

} // namespace

void AddWaves(Content& content)
{
    // Formations come from the first sublevel on.
    content.parms.AddText("Game", "Min formation sublevel", "1-1");
    AddSubInWaves(content);

    // The large submarines of the ocean game; no sublevel asks for one yet.
    content.levels.AddTable(XmlElement("gigaenemies").Set("oceangame", "gigasub"));
    content.levels.AddTable(XmlElement("megaenemies").Set("oceangame", "megasub"));

    // The wave banners use "FONT_MEGA", which the dialogs family declares.
    content.strings.Add("hugewave", "HUGE WAVE!");
    content.strings.Add("doublewave", "DOUBLE WAVE!");
    content.strings.Add("nuclearwave", "NUCLEAR WAVE!");
    WriteWaveAlarm(content);
}

} // namespace SampleContent
