// Encodes a WAV file of 16-bit samples, as the sample-content generator
// writes them, into an Ogg Vorbis file:
//
//     samplecontent_vorbis <in.wav> <out.ogg>
//
// The stream's serial number and comments are fixed, so the same samples
// always give the same bytes. It links the reference Vorbis encoder and
// nothing of ours: the encoder and the integer decoder the framework links
// export the same symbol names. Exit status 0 on success, 1 on any error
// (with the reason on standard error), 2 for wrong arguments.

#include "tools/samplecontent/vorbis/oggvorbiswriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kSerialNumber = 0x4B53434E;
constexpr float kQuality = 0.4f;

struct Samples {
    int channels = 0;
    long rate = 0;
    std::vector<int16_t> data;
};

uint32_t Little(const std::string& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// Reads the "fmt " and "data" chunks of a PCM WAV file of 16-bit samples.
bool ReadWav(const std::string& path, Samples& samples)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = Little(bytes, at + 4, 4);
        const size_t body = at + 8;
        if (body + size > bytes.size())
            return false;
        if (id == "fmt " && size >= 16) {
            if (Little(bytes, body, 2) != 1 || Little(bytes, body + 14, 2) != 16)
                return false;
            samples.channels = static_cast<int>(Little(bytes, body + 2, 2));
            samples.rate = static_cast<long>(Little(bytes, body + 4, 4));
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            samples.data.resize(size / 2);
            for (size_t i = 0; i < samples.data.size(); ++i)
                samples.data[i] = static_cast<int16_t>(Little(bytes, body + 2 * i, 2));
            return samples.channels >= 1 && samples.channels <= 2 && samples.rate > 0;
        }
        at = body + size + (size & 1);
    }
    return false;
}

bool Encode(const Samples& samples, std::FILE* file)
{
    OggVorbisFormat format;
    format.channels = samples.channels;
    format.rate = samples.rate;
    format.frames = static_cast<long>(samples.data.size()) / samples.channels;
    format.quality = kQuality;
    format.serialNumber = kSerialNumber;
    format.comments = { "TITLE=Krelstorm sample tune" };
    return WriteOggVorbis(file, format, [&](float** buffer, long start, long count) {
        for (long i = 0; i < count; ++i) {
            for (int channel = 0; channel < samples.channels; ++channel)
                buffer[channel][i]
                    = samples.data[static_cast<size_t>((start + i) * samples.channels + channel)] / 32768.0f;
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: samplecontent_vorbis <in.wav> <out.ogg>\n");
        return 2;
    }
    Samples samples;
    if (!ReadWav(argv[1], samples)) {
        std::fprintf(stderr, "samplecontent_vorbis: %s is no WAV file of 16-bit samples\n", argv[1]);
        return 1;
    }
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "samplecontent_vorbis: cannot write %s\n", argv[2]);
        return 1;
    }
    const bool encoded = Encode(samples, file);
    if (std::fclose(file) != 0 || !encoded) {
        std::fprintf(stderr, "samplecontent_vorbis: cannot encode %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
