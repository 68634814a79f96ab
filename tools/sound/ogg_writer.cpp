#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dsp.hpp"
#include "writers.hpp"

namespace sound {

namespace {

constexpr int SERIAL = 0x4b454c56;  // fixed, so encoding is repeatable
constexpr std::size_t CHUNK = 1024;  // frames handed to the encoder at a time

// The page only points into memory owned by the stream, so its bytes are copied out before the
// next page is requested.
void append(Bytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// libvorbis and libogg keep their state in C structures that need clearing
// in reverse order of set-up; this holds them for one encoding.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;

    Encoder(int channels, float quality) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, channels, RATE, quality) != 0) {
            std::fprintf(stderr, "kelvaro-sound: the Vorbis encoder refused quality %.2f\n", quality);
            std::exit(1);
        }
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "TITLE", "Kelvaro Tennis");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, SERIAL);
    }
    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Moves every finished packet into the stream and every full page into `out`.
    void drain(Bytes& out) {
        // One write may complete several blocks or none, hence the loops. Packets come out through
        // the bitrate manager, which is why vorbis_analysis gets no packet to fill.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) append(out, page);
            }
        }
    }
};

// The channels' samples, all of one length, as one Ogg Vorbis stream.
Bytes encode(const std::vector<const Mono*>& channels, float quality) {
    Encoder encoder(static_cast<int>(channels.size()), quality);
    Bytes out;
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&encoder.stream, &identification);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&encoder.stream, &page) != 0) append(out, page);

    const std::size_t frames = channels.front()->size();
    for (std::size_t start = 0; start < frames; start += CHUNK) {
        const std::size_t count = std::min(CHUNK, frames - start);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
        for (std::size_t c = 0; c < channels.size(); ++c)
            std::copy_n(channels[c]->begin() + static_cast<std::ptrdiff_t>(start), count, buffer[c]);
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        encoder.drain(out);
    }
    vorbis_analysis_wrote(&encoder.dsp, 0);  // end of stream
    encoder.drain(out);
    while (ogg_stream_flush(&encoder.stream, &page) != 0) append(out, page);
    return out;
}

} // namespace

Bytes ogg_file(const Stereo& sound, float quality) { return encode({&sound.left, &sound.right}, quality); }

Bytes ogg_file(const Mono& sound, float quality) { return encode({&sound}, quality); }

} // namespace sound
