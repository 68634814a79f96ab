/*
 * Builds a complete WAV image in memory: a 44-byte header, then the samples, with each number
 * written low byte first through put_u16.
 */
#include <algorithm>
#include <cmath>

#include "dsp.hpp"
#include "writers.hpp"

namespace sound {

namespace {

// The array bound admits only four-character tags; the loop drops the terminating zero.
void put_text(Bytes& out, const char (&text)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(text[i]));
}

void put_u16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xff));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

void put_u32(Bytes& out, uint32_t value) {
    put_u16(out, value & 0xffff);
    put_u16(out, value >> 16);
}

} // namespace

Bytes wav_file(const Mono& sound) {
    constexpr uint32_t CHANNELS = 1, BITS = 16, FRAME_BYTES = CHANNELS * BITS / 8;
    const uint32_t data_bytes = static_cast<uint32_t>(sound.size()) * FRAME_BYTES;
    Bytes out;
    out.reserve(44 + data_bytes);
    put_text(out, "RIFF");
    // Counts what follows this field: 36 header bytes plus the data, so 100 samples give 236.
    put_u32(out, 36 + data_bytes);
    put_text(out, "WAVE");
    put_text(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, CHANNELS);
    put_u32(out, RATE);
    put_u32(out, RATE * FRAME_BYTES);
    put_u16(out, FRAME_BYTES);
    put_u16(out, BITS);
    put_text(out, "data");
    put_u32(out, data_bytes);
    for (float sample : sound) {
        // Clamping first keeps 1.5 at 32767 instead of wrapping in the 16-bit cast.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        put_u16(out, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xffff);
    }
    return out;
}

} // namespace sound
