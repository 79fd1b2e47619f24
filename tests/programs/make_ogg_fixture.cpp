// Writes an Ogg Vorbis file of a 440 Hz tone for the sound tests:
//
//     make_ogg_fixture <path> <channels> <rate> <frames> [loops-comment]
//
// With a fifth argument the stream carries the comment "loops=<value>". It
// links the reference Vorbis encoder, which cannot share a process with the
// integer decoder the program plays with (both export the same symbols).

#include "tools/samplecontent/vorbis/oggvorbiswriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: make_ogg_fixture <path> <channels> <rate> <frames> [loops]\n");
        return 2;
    }
    OggVorbisFormat format;
    format.channels = std::atoi(argv[2]);
    format.rate = std::atol(argv[3]);
    format.frames = std::atol(argv[4]);
    format.serialNumber = 1234;
    format.comments = { "ENCODER=make_ogg_fixture" };
    if (argc > 5)
        format.comments.push_back(std::string("loops=") + argv[5]);
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;

    const bool ok = WriteOggVorbis(file, format, [&](float** buffer, long start, long count) {
        for (long i = 0; i < count; ++i) {
            const double phase
                = 2.0 * M_PI * 440.0 * static_cast<double>(start + i) / static_cast<double>(format.rate);
            for (int channel = 0; channel < format.channels; ++channel)
                buffer[channel][i] = static_cast<float>(0.5 * std::sin(phase));
        }
    });
    return std::fclose(file) == 0 && ok ? 0 : 1;
}
