#pragma once
// The file formats the game reads: 16-bit PCM WAV for the effects and Ogg
// Vorbis (libvorbisenc) for the music and for the browser page's effects,
// encoded into memory; and the write that puts them in place.

#include <cstdint>
#include <string>
#include <vector>

#include "buffer.hpp"

namespace sound {

using Bytes = std::vector<uint8_t>;

// RIFF/WAVE, format 1 (PCM), 16 bits, one channel, 44100 Hz; samples are
// rounded and clamped to the 16-bit range.
Bytes wav_file(const Mono& sound);

// Ogg Vorbis, 44100 Hz, two channels or one, at the given VBR quality
// (-0.1 … 1). The stream's serial number is fixed, so the same sound gives
// the same bytes.
Bytes ogg_file(const Stereo& sound, float quality);
Bytes ogg_file(const Mono& sound, float quality);

// Puts `bytes` in place at `path` atomically (core's write_atomically, through
// a temporary name of this process's own), leaving an identical file untouched.
// Returns false (with a message on standard error) when it cannot.
bool write_asset(const std::string& path, const Bytes& bytes);

} // namespace sound
