#pragma once

#include "appframework/drivers/windows/soundfile.h"

#include <string>

// Reads a RIFF WAVE file of PCM samples through the file layer. Chunks:
// "fmt " (format tag 1, channels, rate, bits), "data" (the samples; the last
// one read counts), "xor " (a key every later data byte is exclusive-ored
// with), "cue " and "smpl" (the loop start; the last record wins); others
// are skipped. Until a "fmt " chunk is read the format is mono 22050 Hz
// 16-bit. On failure answers false with the message to show in error.
bool ReadWavSound(const std::string& path, DecodedSound& sound, std::string& error);
