/*
 * Decodes an Ogg Vorbis file through Tremor, which pulls bytes from a SoundFile by the read, seek
 * and tell callbacks. ReadOggSound sizes the output from the stream's total frames, fills it with
 * Decode, and then reads the loop start from the Vorbis comments. VorbisStream runs ov_clear on
 * every exit.
 */
#include "appframework/drivers/windows/oggsound.h"

#include "appframework/numparse.h"

#include <tremor/ivorbisfile.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The largest decoded sound accepted: about 25 minutes of 44.1 kHz stereo.
// A stream claiming more is taken as corrupt rather than allocated.
constexpr uint64_t kMaxDecodedBytes = uint64_t(256) << 20;

size_t ReadCallback(void* destination, size_t size, size_t count, void* source)
{
    // A zero item size would divide by zero below. The answer counts whole items, so with size 2
    // and 7 bytes read it is 3.
    if (size == 0)
        return 0;
    const uint64_t wanted = static_cast<uint64_t>(size) * count;
    const uint32_t bytes = static_cast<uint32_t>(std::min<uint64_t>(wanted, UINT32_MAX));
    return static_cast<SoundFile*>(source)->Read(destination, bytes) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int origin)
{
    SoundFile& file = *static_cast<SoundFile*>(source);
    // The decoder's relative origins become an absolute offset, which SoundFile::Seek refuses
    // outside 0..Size, giving -1.
    int64_t target = offset;
    if (origin == SEEK_CUR)
        target += file.Tell();
    else if (origin == SEEK_END)
        target += file.Size();
    return file.Seek(target) ? 0 : -1;
}

long TellCallback(void* source)
{
    return static_cast<long>(static_cast<SoundFile*>(source)->Tell());
}

// Clears the decoder's stream however the decode ends. The file itself is
// closed by its owner, not by the decoder.
class VorbisStream {
public:
    explicit VorbisStream(SoundFile& file)
    {
        const ov_callbacks callbacks { ReadCallback, SeekCallback, nullptr, TellCallback };
        mOpen = ov_open_callbacks(&file, &mFile, nullptr, 0, callbacks) == 0;
    }
    ~VorbisStream()
    {
        if (mOpen)
            ov_clear(&mFile);
    }
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    bool IsOpen() const { return mOpen; }
    OggVorbis_File* Get() { return &mFile; }

private:
    OggVorbis_File mFile {};
    bool mOpen = false;
};

bool Decode(OggVorbis_File* stream, std::vector<uint8_t>& data)
{
    size_t filled = 0;
    int section = 0;
    while (filled < data.size()) {
        const size_t wanted = std::min<size_t>(data.size() - filled, INT_MAX);
        const long got = ov_read(
            stream, reinterpret_cast<char*>(data.data() + filled), static_cast<int>(wanted), &section);
        // 0 is the end of the stream and a negative value an error. Either one stops the loop, and
        // the result is false unless every byte was filled.
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
    }
    return filled == data.size();
}

// The byte offset of the last "loops=<seconds>" comment; 0 without one.
uint64_t LoopStartFromComments(OggVorbis_File* stream, uint32_t bytesPerSecond)
{
    static const char kKey[] = "loops=";
    const size_t keyLength = sizeof(kKey) - 1;
    const vorbis_comment* comments = ov_comment(stream, -1);
    uint64_t loopStart = 0;
    for (int i = 0; comments && i < comments->comments; ++i) {
        const std::string text(comments->user_comments[i], static_cast<size_t>(comments->comment_lengths[i]));
        if (text.compare(0, keyLength, kKey) != 0)
            continue;
        // Seconds times bytes per second: loops=1.5 in 44.1 kHz 16-bit stereo gives 1.5 × 176400 =
        // 264600 bytes.
        const double bytes = LeadingDouble(text.substr(keyLength)) * bytesPerSecond;
        // A later entry that is not finite, not positive or too large resets the start to 0 rather
        // than keeping an earlier one.
        loopStart = std::isfinite(bytes) && bytes > 0.0 && bytes < 1e18 ? static_cast<uint64_t>(bytes) : 0;
    }
    return loopStart;
}

} // namespace

bool ReadOggSound(const std::string& path, DecodedSound& sound)
{
    SoundFile file(path);
    if (!file.IsOpen())
        return false;
    VorbisStream stream(file);
    if (!stream.IsOpen())
        return false;

    const vorbis_info* info = ov_info(stream.Get(), -1);
    if (!info)
        return false;
    Platform::PcmFormat format;
    format.channels = info->channels;
    format.rate = static_cast<int>(info->rate);
    // Tremor's ov_read writes 16-bit samples, so the output is 16-bit whatever the stream held.
    format.bits = 16;
    const ogg_int64_t frames = ov_pcm_total(stream.Get(), -1);
    // ov_pcm_total gives a negative error code when it cannot count, so such streams are refused
    // along with empty ones.
    if (!format.IsValid() || frames <= 0)
        return false;
    const uint64_t bytes = static_cast<uint64_t>(frames) * static_cast<uint64_t>(format.BlockAlign());
    // The size is checked before allocating, so a corrupt frame count cannot allocate gigabytes;
    // this also keeps the 32-bit cast below in range.
    if (bytes > kMaxDecodedBytes)
        return false;

    sound.format = format;
    sound.data.assign(bytes, 0);
    if (!Decode(stream.Get(), sound.data))
        return false;
    const uint32_t bytesPerSecond = static_cast<uint32_t>(format.BlockAlign() * format.rate);
    sound.loopStart = ValidLoopStart(LoopStartFromComments(stream.Get(), bytesPerSecond),
        static_cast<uint32_t>(bytes), format.BlockAlign());
    return true;
}
