/*
 * Encodes float samples pulled from a callback into an Ogg Vorbis stream and writes it to an open
 * FILE. WriteOggVorbis sets up a variable bit rate encoder, puts the three header packets in and
 * flushes them onto pages, then asks the source for at most 1024 frames at a time. Drain turns
 * each finished block into packets and writes every page as it fills. An empty write then marks
 * the end of input, and the rest is drained and flushed. The encoder and stream state are cleared
 * before any return.
 */
#include "tools/samplecontent/vorbis/oggvorbiswriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace {

constexpr long kChunkFrames = 1024;

bool WritePage(std::FILE* file, const ogg_page& page)
{
    // The && stops after a failed header write, so no body is written after it.
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file)
        == static_cast<size_t>(page.header_len)
        && std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file)
        == static_cast<size_t>(page.body_len);
}

// Writes the pages the stream holds; with flush also an unfinished one.
bool WritePages(ogg_stream_state& stream, std::FILE* file, bool flush)
{
    ogg_page page;
    // pageout gives only full pages and leaves the remainder buffered; flush also forces out a
    // partly filled page.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (!WritePage(file, page))
            return false;
    }
    return true;
}

// Moves every finished packet of the encoder into pages and writes them.
bool Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, std::FILE* file)
{
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // The null packet hands the block to bitrate management, and flushpacket then yields the
        // packets.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            if (!WritePages(stream, file, false))
                return false;
        }
    }
    return true;
}

} // namespace

bool WriteOggVorbis(std::FILE* file, const OggVorbisFormat& format, const OggVorbisSource& source)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Nonzero means the encoder rejects this channel count, rate or quality; only info is set up
    // so far, so only it is cleared.
    if (vorbis_encode_init_vbr(&info, format.channels, format.rate, format.quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    for (const std::string& line : format.comments)
        vorbis_comment_add(&comment, line.c_str());

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, format.serialNumber);

    ogg_packet header;
    ogg_packet commentHeader;
    ogg_packet codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing here ends the header pages, so the audio packets start on a page of their own.
    bool ok = WritePages(stream, file, true);

    // ok ends the loop at the first failed write. For example, 2500 frames give chunks of 1024,
    // 1024 and 452. With 0 frames the loop is skipped and only the end marker follows.
    for (long start = 0; ok && start < format.frames; start += kChunkFrames) {
        const long count = std::min(kChunkFrames, format.frames - start);
        // The encoder's buffer holds count frames per channel, and the source fills it in place.
        source(vorbis_analysis_buffer(&dsp, static_cast<int>(count)), start, count);
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        ok = Drain(dsp, block, stream, file);
    }
    // A zero count tells the encoder the input has ended, so it emits its last blocks and marks
    // the end of the stream. This happens even after a failure, so that the state is consistent
    // before it is cleared.
    vorbis_analysis_wrote(&dsp, 0);
    // After a failure, the && skips any further writes.
    ok = ok && Drain(dsp, block, stream, file) && WritePages(stream, file, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return ok;
}
