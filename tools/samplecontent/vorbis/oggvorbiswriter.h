#pragma once

// Encodes samples into an Ogg Vorbis stream with the reference encoder. Only
// programs of their own link it: the reference encoder and the integer
// decoder the framework links export the same symbol names.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct OggVorbisFormat {
    int channels = 1;
    long rate = 44100;
    long frames = 0;
    // Variable bit rate quality, -0.1 to 1.
    float quality = 0.4f;
    int serialNumber = 0;
    // "NAME=value" lines of the comment header.
    std::vector<std::string> comments;
};

// Fills buffer[channel][0 .. count) with the frames from start on, as
// floats in [-1, 1].
using OggVorbisSource = std::function<void(float** buffer, long start, long count)>;

// Writes the whole stream to the file; false when the encoder refused the
// format or a write failed. The file is left open.
bool WriteOggVorbis(std::FILE* file, const OggVorbisFormat& format, const OggVorbisSource& source);
