#pragma once

#include "appframework/drivers/windows/soundfile.h"

#include <string>

// Decodes a whole Ogg Vorbis file, read through the file layer, into 16-bit
// PCM with the stream's channels and rate. A comment "loops=<seconds>" (the
// last one wins) sets the loop start. False for a missing file, a stream the
// decoder refuses, or one that decodes short; nothing is reported.
bool ReadOggSound(const std::string& path, DecodedSound& sound);
