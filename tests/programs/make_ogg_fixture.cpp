// Writes an Ogg Vorbis file of a 440 Hz tone for the sound tests:
//
//     make_ogg_fixture <path> <channels> <rate> <frames> [loops-comment]
//
// With a fifth argument the stream carries the comment "loops=<value>". It
// links the reference Vorbis encoder, which cannot share a process with the
// integer decoder the program plays with (both export the same symbols).

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool WritePage(std::FILE* file, const ogg_page& page)
{
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file)
        == static_cast<size_t>(page.header_len)
        && std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file)
        == static_cast<size_t>(page.body_len);
}

// Moves every finished packet of the encoder into pages and writes them.
bool Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::FILE* file)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) {
                if (!WritePage(file, page))
                    return false;
            }
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: make_ogg_fixture <path> <channels> <rate> <frames> [loops]\n");
        return 2;
    }
    const int channels = std::atoi(argv[2]);
    const long rate = std::atol(argv[3]);
    const long frames = std::atol(argv[4]);
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0)
        return 1;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "make_ogg_fixture");
    if (argc > 5)
        vorbis_comment_add(&comment, (std::string("loops=") + argv[5]).c_str());

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    bool ok = true;
    while (ok && ogg_stream_flush(&stream, &page))
        ok = WritePage(file, page);

    const long chunk = 1024;
    for (long start = 0; ok && start < frames; start += chunk) {
        const long count = std::min(chunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (long i = 0; i < count; ++i) {
            const double phase
                = 2.0 * M_PI * 440.0 * static_cast<double>(start + i) / static_cast<double>(rate);
            for (int channel = 0; channel < channels; ++channel)
                buffer[channel][i] = static_cast<float>(0.5 * std::sin(phase));
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        ok = Drain(dsp, block, stream, file);
    }
    vorbis_analysis_wrote(&dsp, 0);
    ok = ok && Drain(dsp, block, stream, file);
    while (ok && ogg_stream_flush(&stream, &page))
        ok = WritePage(file, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0 && ok ? 0 : 1;
}
