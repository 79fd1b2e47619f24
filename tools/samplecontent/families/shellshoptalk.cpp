#include "families/families.h"
#include "toolkit/canvas.h"
#include "toolkit/imagefonts.h"
#include "toolkit/synth.h"

#include <cairo.h>

#include <string>

namespace SampleContent {

namespace {

using Wave = Sound::Wave;

// Mudgill's voice: five short burbles of a deep, wobbling catfish voice,
// each a different run of syllables.
void WriteSpeechSounds(Content& content)
{
    const int syllables[5][4] = {
        { 45, 48, 43, 41 },
        { 41, 45, 48, 50 },
        { 48, 43, 45, 40 },
        { 43, 43, 47, 45 },
        { 50, 45, 41, 38 },
    };
    for (int line = 0; line < 5; ++line) {
        Sound speech(0.9, 1);
        for (int step = 0; step < 4; ++step) {
            const double frequency = NoteFrequency(syllables[line][step]);
            speech.AddTone(step * 0.2, 0.17, frequency * 1.06, frequency, 0.5, Wave::Square, { 0.01, 0.08, 0.05 });
            speech.AddNoise(step * 0.2, 0.05, 0.15, 900, { 0.002, 0.02, 0.03 }, 0x5EE + line * 7 + step);
        }
        speech.Normalise(0.6);
        const std::string path = "sounds/mudgillspeech" + std::to_string(line + 1);
        content.files.WriteText(path + ".wav", speech.WavBytes());
        content.manifest.Add("Game", ResourceManifest::Kind::Sound, path, path);
    }
}

// The speech bubble: a white rounded box drawn as a nine-patch (its
// corners in the outer thirds) and the tail under it, pointing down and
// left towards the speaker; the shell counter's wooden backing.
void WritePictures(Content& content)
{
    Canvas box(96, 96);
    box.Box(3, 3, 90, 90, 28, Solid(Hex(0xFFFFFF)), { Hex(0x20303A), 4 });
    box.SavePng(content.files.Claim("images/ui/rounded_rect.png"));
    content.manifest.Add("Game", ResourceManifest::Kind::Image, "IMAGE_ROUNDED_RECT", "images/ui/rounded_rect");

    Canvas tail(48, 56);
    {
        cairo_t* cr = tail.Context();
        cairo_move_to(cr, 4, 0);
        cairo_line_to(cr, 40, 0);
        cairo_line_to(cr, 10, 52);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0x20 / 255.0, 0x30 / 255.0, 0x3A / 255.0);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // The box's own edge where the tail joins it stays white.
        cairo_rectangle(cr, 6, 0, 32, 6);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    }
    tail.SavePng(content.files.Claim("images/ui/speech_tail.png"));
    content.manifest.Add("Game", ResourceManifest::Kind::Image, "IMAGE_SPEECH_TAIL", "images/ui/speech_tail");

    Canvas backing(200, 76);
    backing.Box(2, 2, 196, 72, 20, { Hex(0x9A6B3C), Hex(0x5E3C1C) }, { Hex(0x2E1A0A), 3 });
    backing.SavePng(content.files.Claim("images/ui/shellbacking.png"));
}

void WriteSpeechFont(Content& content)
{
    ImageFontStyle style;
    style.typeface = Typeface::SansBold;
    style.pixelSize = 24;
    style.footShade = Hex(0xFFFFFF);
    // The shop sets the speech 25 pixels tighter than the font's own
    // lines: the face keeps that much room of its own between them.
    style.lineSpacingOffset = 25;
    constexpr const char* kDescriptor = "fonts/speech.txt";
    WriteImageFont(content.files, content.typefaces, kDescriptor, style);
    content.manifest.Add("Game", ResourceManifest::Kind::Font, "FONT_SPEECH", kDescriptor);
}

void AddTexts(Content& content)
{
    const std::pair<const char*, const char*> texts[] = {
        { "mudgillwelcome0", "Welcome to my shell shop! Shells buy things that last for ever." },
        { "mudgillwelcome1", "Back again? Spend those shells, friend!" },
        { "mudgillslap0", "Wake up! These shells won't spend themselves." },
        { "mudgillslap1", "Ahem! I haven't got all day." },
        { "heartspeech0", "You are my best customer! Have a heart on the house." },
        { "heartspeech1", "Such loyalty deserves a reward: one more heart!" },
        { "nextheart", "Buy %d more for a free \\<heart>" },
        { "nexthearts", "Buy %d more for a free \\<heart>" },
    };
    for (const auto& [key, text] : texts)
        content.strings.Add(key, text);
}

} // namespace

void AddShellShopTalk(Content& content)
{
    WriteSpeechSounds(content);
    WritePictures(content);
    WriteSpeechFont(content);
    AddTexts(content);
}

} // namespace SampleContent
