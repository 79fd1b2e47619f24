#include "families/families.h"
#include "toolkit/synth.h"

namespace SampleContent {

namespace {

using Wave = Sound::Wave;
using Envelope = Sound::Envelope;

// A short bright tick for buttons: a falling blip over a burst of noise.
void WriteClick(Content& content)
{
    Sound click(0.05, 1);
    click.AddTone(0, 0.05, 1900, 1300, 0.7, Wave::Sine, { 0.001, 0.007, 0.01 });
    click.AddNoise(0, 0.03, 0.35, 6000, { 0.0005, 0.004, 0.01 }, 0xC11C4);
    click.Normalise(0.7);
    content.files.WriteText("sounds/click.wav", click.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_CLICK", "sounds/click");
}

// The animated buttons' sounds: a tiny tick as a button pops up (played
// lower by the game) and a soft knock as one is pressed.
void WriteButtonSounds(Content& content)
{
    Sound tick(0.03, 1);
    tick.AddTone(0, 0.03, 2600, 2200, 0.6, Wave::Sine, { 0.0005, 0.004, 0.008 });
    tick.Normalise(0.5);
    content.files.WriteText("sounds/tinyclick.wav", tick.WavBytes());
    content.manifest.Add(
        "TitleScreen", ResourceManifest::Kind::Sound, "SOUND_TINY_CLICK", "sounds/tinyclick");

    Sound knock(0.09, 1);
    knock.AddTone(0, 0.09, 420, 260, 0.8, Wave::Triangle, { 0.001, 0.02, 0.02 });
    knock.AddNoise(0, 0.02, 0.25, 3000, { 0.0005, 0.004, 0.008 }, 0xB077);
    knock.Normalise(0.7);
    content.files.WriteText("sounds/buttonclick.wav", knock.WavBytes());
    content.manifest.Add(
        "TitleScreen", ResourceManifest::Kind::Sound, "SOUND_BUTTONCLICK", "sounds/buttonclick");
}

// The default song of a level ("music/music"): four bars in A minor at 120
// beats a minute (A minor, F, C, G) that loop seamlessly, with bass,
// pads, an arpeggio, a kick and hi-hats.
void WriteMusic(Content& content)
{
    constexpr double kBeat = 0.5;
    constexpr double kBar = 4 * kBeat;
    // Per bar: the bass note and the chord (MIDI note numbers).
    const int bass[4] = { 45, 41, 48, 43 };
    const int chords[4][3] = { { 57, 60, 64 }, { 53, 57, 60 }, { 60, 64, 67 }, { 55, 59, 62 } };
    Sound music(4 * kBar, 2);
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * kBar;
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int note = bass[bar] + (eighth % 4 == 3 ? 12 : 0);
            music.AddTone(barStart + eighth * kBeat / 2, kBeat / 2, NoteFrequency(note), NoteFrequency(note),
                0.35, Wave::Triangle, { 0.004, 0.18, 0.03 });
        }
        for (int voice = 0; voice < 3; ++voice) {
            const double frequency = NoteFrequency(chords[bar][voice]);
            music.AddTone(
                barStart, kBar, frequency, frequency, 0.07, Wave::Sine, { 0.25, 0, 0.35 }, (voice - 1) * 0.5);
        }
        for (int step = 0; step < 8; ++step) {
            const int note = chords[bar][step % 3] + 12 * (1 + step / 3 % 2);
            music.AddTone(barStart + step * kBeat / 2, kBeat / 2, NoteFrequency(note), NoteFrequency(note),
                0.06, Wave::Square, { 0.003, 0.09, 0.03 }, step % 2 == 0 ? -0.35 : 0.35);
        }
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * kBeat;
            if (beat % 2 == 0)
                music.AddTone(at, 0.25, 120, 45, 0.7, Wave::Sine, { 0.002, 0.07, 0.02 });
            music.AddNoise(at + kBeat / 2, 0.06, 0.18, 8000, { 0.001, 0.015, 0.01 },
                static_cast<uint32_t>(0x4A7 + bar * 4 + beat), 0.2);
        }
    }
    music.Normalise(0.8);
    music.WriteOgg(content.files.Claim("music/music.ogg"), content.scratchFolder);
}

// The award of a won level when no award ball flies in: a bright rising
// arpeggio of C major that rings out over a soft shimmer.
void WriteDnaAward(Content& content)
{
    const int notes[] = { 72, 76, 79, 84 };
    Sound award(1.2, 2);
    for (int i = 0; i < 4; ++i) {
        const double start = i * 0.09;
        const double frequency = NoteFrequency(notes[i]);
        award.AddTone(start, 1.2 - start, frequency, frequency, 0.45, Wave::Sine, { 0.003, 0.25, 0.2 },
            (i - 1.5) * 0.3);
        award.AddTone(start, 0.4, frequency * 2, frequency * 2, 0.12, Wave::Triangle, { 0.002, 0.08, 0.1 });
    }
    award.AddNoise(0.0, 0.5, 0.06, 9000, { 0.002, 0.12, 0.2 }, 0xD7A);
    award.Normalise(0.7);
    content.files.WriteText("sounds/dnaaward.wav", award.WavBytes());
    content.manifest.Add("Game", ResourceManifest::Kind::Sound, "SOUND_DNA_AWARD", "sounds/dnaaward");
}

// The boss's tune ("music/boss"): two bars in D minor at 150 beats a
// minute that loop, a driving bass in eighths under stabbed chords and a
// snare on the off-beats.
void WriteBossMusic(Content& content)
{
    constexpr double kBeat = 0.4;
    constexpr double kBar = 4 * kBeat;
    const int bass[2] = { 38, 34 };
    const int chords[2][3] = { { 62, 65, 69 }, { 58, 62, 65 } };
    Sound music(2 * kBar, 2);
    for (int bar = 0; bar < 2; ++bar) {
        const double barStart = bar * kBar;
        for (int eighth = 0; eighth < 8; ++eighth) {
            const double frequency = NoteFrequency(bass[bar] + (eighth % 2 == 1 ? 12 : 0));
            music.AddTone(barStart + eighth * kBeat / 2, kBeat / 2, frequency, frequency, 0.4, Wave::Saw,
                { 0.003, 0.08, 0.02 });
        }
        for (int stab = 0; stab < 4; ++stab) {
            for (int voice = 0; voice < 3; ++voice) {
                const double frequency = NoteFrequency(chords[bar][voice]);
                music.AddTone(barStart + stab * kBeat, kBeat * 0.4, frequency, frequency, 0.08, Wave::Square,
                    { 0.002, 0.06, 0.02 }, (voice - 1) * 0.4);
            }
            if (stab % 2 == 1)
                music.AddNoise(barStart + stab * kBeat, 0.12, 0.3, 5000, { 0.001, 0.03, 0.02 },
                    static_cast<uint32_t>(0xB055 + bar * 4 + stab));
            else
                music.AddTone(barStart + stab * kBeat, 0.2, 110, 40, 0.7, Wave::Sine, { 0.002, 0.05, 0.02 });
        }
    }
    music.Normalise(0.8);
    music.WriteOgg(content.files.Claim("music/boss.ogg"), content.scratchFolder);
}

} // namespace

void AddSounds(Content& content)
{
    WriteClick(content);
    WriteButtonSounds(content);
    WriteDnaAward(content);
    WriteMusic(content);
    WriteBossMusic(content);
}

} // namespace SampleContent
