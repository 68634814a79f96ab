// The generated sound assets, read back the way the game reads them (raylib's
// WAV and Ogg loaders): lengths, formats, headroom, seamless music loops,
// effects above the music, the browser page's lighter set true to the game's,
// and a synthesizer that repeats itself to the byte.
// scripts/review-sheets draws their spectrograms for the eye.

#include <gtest/gtest.h>
#include <raylib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "loudness.hpp"
#include "support/temp_dir.hpp"

namespace {

const std::filesystem::path AUDIO = std::filesystem::path(KELVARO_SOURCE_DIR) / "assets/audio";
const std::filesystem::path PAGE_AUDIO = std::filesystem::path(KELVARO_SOURCE_DIR) / "page-assets/audio";

const char* const EFFECTS[] = {
    "move.wav",  "accept.wav", "back.wav", "hit.wav",   "perfect.wav",     "super.wav",
    "slice.wav", "lob.wav",    "bounce.wav", "dash.wav", "miss.wav",       "point.wav",
    "win.wav",   "lose.wav",   "voice_coral.wav", "voice_gold.wav", "voice_violet.wav", "voice_blue.wav",
};
const char* const TRACKS[] = {"title.ogg", "match.ogg"};

// The page's name of an effect: its Ogg Vorbis.
std::string page_effect(const char* wav) { return std::filesystem::path(wav).replace_extension(".ogg").string(); }

// The loudest the Audio set ever plays music, before any duck.
constexpr double MUSIC_LEVEL = 0.78;
// -1 dBFS.
constexpr double CEILING = 0.891;

struct Decoded {
    int rate = 0, bits = 0, channels = 0;
    std::vector<std::vector<float>> channel;  // one buffer per channel

    double seconds() const { return channel.empty() ? 0.0 : static_cast<double>(channel[0].size()) / rate; }
};

Decoded decode(const std::filesystem::path& path) {
    SetTraceLogLevel(LOG_WARNING);
    Wave wave = LoadWave(path.c_str());
    Decoded out{static_cast<int>(wave.sampleRate), static_cast<int>(wave.sampleSize), static_cast<int>(wave.channels), {}};
    if (wave.frameCount > 0) {
        float* samples = LoadWaveSamples(wave);
        out.channel.assign(wave.channels, std::vector<float>(wave.frameCount));
        for (unsigned i = 0; i < wave.frameCount; ++i)
            for (unsigned c = 0; c < wave.channels; ++c) out.channel[c][i] = samples[i * wave.channels + c];
        UnloadWaveSamples(samples);
    }
    UnloadWave(wave);
    return out;
}

float peak_of(const Decoded& sound) {
    float top = 0.0f;
    for (const auto& channel : sound.channel)
        for (float s : channel) top = std::max(top, std::abs(s));
    return top;
}

double rms_of(const Decoded& sound, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (const auto& channel : sound.channel)
        for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(channel[i]) * channel[i];
    return std::sqrt(sum / static_cast<double>((to - from) * sound.channel.size()));
}

// The RMS of the loudest 50 ms stretch: how loud an effect is heard at its height.
double loudest_window(const Decoded& sound) {
    const std::size_t window = static_cast<std::size_t>(sound.rate / 20), length = sound.channel[0].size();
    double top = rms_of(sound, 0, std::min(window, length));
    for (std::size_t at = 0; at + window <= length; at += window / 4) top = std::max(top, rms_of(sound, at, at + window));
    return top;
}

double db(double gain) { return 20.0 * std::log10(std::max(gain, 1e-9)); }

TEST(SoundAssets, EveryEffectIsAShortMono16BitPcmWav) {
    for (const char* name : EFFECTS) {
        SCOPED_TRACE(name);
        const Decoded sound = decode(AUDIO / name);
        EXPECT_EQ(sound.rate, 44100);
        EXPECT_EQ(sound.bits, 16);
        ASSERT_EQ(sound.channels, 1);
        EXPECT_GE(sound.seconds(), 0.03);
        EXPECT_LE(sound.seconds(), 3.0);
        // A plain 44-byte RIFF header and the samples, nothing else.
        EXPECT_EQ(std::filesystem::file_size(AUDIO / name), 44 + 2 * sound.channel[0].size());
    }
}

TEST(SoundAssets, NothingClips) {
    for (const char* name : EFFECTS) EXPECT_LT(peak_of(decode(AUDIO / name)), CEILING) << name;
    for (const std::filesystem::path& set : {AUDIO, PAGE_AUDIO})
        for (const char* name : TRACKS) EXPECT_LT(peak_of(decode(set / name)), CEILING) << set / name;
}

TEST(SoundAssets, TracksAreStereoLoopsOfFortyToSixtySecondsWithoutASeam) {
    for (const std::filesystem::path& track_file : {AUDIO / TRACKS[0], AUDIO / TRACKS[1], PAGE_AUDIO / TRACKS[0],
                                                    PAGE_AUDIO / TRACKS[1]}) {
        SCOPED_TRACE(track_file.string());
        const Decoded track = decode(track_file);
        EXPECT_EQ(track.rate, 44100);
        ASSERT_EQ(track.channels, 2);
        EXPECT_GE(track.seconds(), 40.0);
        EXPECT_LE(track.seconds(), 60.0);
        // Across the seam the wave moves no more than it does between
        // neighbouring samples on either side of it.
        const std::size_t n = track.channel[0].size(), near = 441;
        for (const auto& channel : track.channel) {
            float local = 0.0f;
            for (std::size_t i = 1; i < near; ++i) {
                local = std::max(local, std::abs(channel[i] - channel[i - 1]));
                local = std::max(local, std::abs(channel[n - i] - channel[n - i - 1]));
            }
            EXPECT_LE(std::abs(channel[0] - channel[n - 1]), local);
        }
        // And the level carries on: the start holds the end's ringing tails.
        const std::size_t quarter = static_cast<std::size_t>(track.rate / 4);
        const double ratio = rms_of(track, 0, quarter) / rms_of(track, n - quarter, n);
        EXPECT_GT(ratio, 0.5);
        EXPECT_LT(ratio, 2.0);
    }
}

TEST(SoundAssets, EffectsSitAboveTheMusic) {
    double loudest_music = 0.0;
    for (const char* name : TRACKS) {
        const Decoded track = decode(AUDIO / name);
        const double rms = rms_of(track, 0, track.channel[0].size());
        sound::Stereo stereo(track.channel[0].size());
        stereo.left = track.channel[0];
        stereo.right = track.channel[1];
        std::printf("%s: %.1f s, RMS %.1f dBFS, %.1f LUFS, peak %.1f dBFS\n", name, track.seconds(), db(rms),
                    sound::integrated_loudness(stereo), db(peak_of(track)));
        // Mastered well under the effects, yet not lost.
        EXPECT_LT(sound::integrated_loudness(stereo), -18.0) << name;
        EXPECT_GT(sound::integrated_loudness(stereo), -26.0) << name;
        loudest_music = std::max(loudest_music, rms * MUSIC_LEVEL);
    }
    for (const char* name : EFFECTS) {
        const Decoded effect = decode(AUDIO / name);
        const double height = loudest_window(effect);
        std::printf("%-17s %.2f s, loudest 50 ms %.1f dBFS, peak %.1f dBFS\n", name, effect.seconds(), db(height),
                    db(peak_of(effect)));
        // Every effect stands at least 6 dB over the music at its loudest.
        EXPECT_GT(db(height), db(loudest_music) + 6.0) << name;
    }
}

TEST(SoundAssets, ThePagesEffectsAreTheGamesAsMonoOggVorbisAtAFifthOfTheWeight) {
    std::uintmax_t game_bytes = 0, page_bytes = 0;
    for (const char* name : EFFECTS) {
        SCOPED_TRACE(name);
        const Decoded wav = decode(AUDIO / name), ogg = decode(PAGE_AUDIO / page_effect(name));
        EXPECT_EQ(ogg.rate, 44100);
        ASSERT_EQ(ogg.channels, 1);
        // The encoder's exact length: not a sample lost or padded on.
        EXPECT_EQ(ogg.channel[0].size(), wav.channel[0].size());
        EXPECT_NEAR(db(loudest_window(ogg)), db(loudest_window(wav)), 0.5);
        // Lossy coding moves single samples by most of a dB, past the -1 dBFS
        // ceiling of the mastering at times, but never to full scale.
        EXPECT_LT(peak_of(ogg), 1.0f);
        game_bytes += std::filesystem::file_size(AUDIO / name);
        page_bytes += std::filesystem::file_size(PAGE_AUDIO / page_effect(name));
    }
    EXPECT_LT(page_bytes * 5, game_bytes);
}

TEST(SoundAssets, ThePagesTracksAreTheGamesLighter) {
    for (const char* name : TRACKS) {
        SCOPED_TRACE(name);
        const Decoded game = decode(AUDIO / name), page = decode(PAGE_AUDIO / name);
        EXPECT_EQ(page.channel[0].size(), game.channel[0].size());
        const std::size_t n = game.channel[0].size();
        EXPECT_NEAR(db(rms_of(page, 0, n)), db(rms_of(game, 0, n)), 0.5);
        EXPECT_LT(std::filesystem::file_size(PAGE_AUDIO / name), std::filesystem::file_size(AUDIO / name) * 4 / 5);
    }
}

using SoundSynthesizer = TempDirTest;

TEST_F(SoundSynthesizer, WritesTheSameBytesEveryRun) {
    std::vector<std::string> names(std::begin(EFFECTS), std::end(EFFECTS));
    names.insert(names.end(), std::begin(TRACKS), std::end(TRACKS));
    std::vector<std::string> page_names;
    for (const char* name : EFFECTS) page_names.push_back(page_effect(name));
    page_names.insert(page_names.end(), std::begin(TRACKS), std::end(TRACKS));
    const struct {
        const char* name;
        const char* option;
        std::filesystem::path built;  // where the build put this set
        const std::vector<std::string>& files;
    } sets[] = {{"game", "", AUDIO, names}, {"page", "--page ", PAGE_AUDIO, page_names}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.name);
        const std::filesystem::path first = dir / set.name / "first", second = dir / set.name / "second";
        for (const std::filesystem::path& out : {first, second}) {
            std::filesystem::create_directories(out);
            const std::string command =
                std::string("'") + KELVARO_SOUND_TOOL + "' " + set.option + "'" + out.string() + "'";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        for (const std::string& name : set.files) {
            const std::string bytes = read_file(first / name);
            EXPECT_GT(bytes.size(), 44u) << name;
            EXPECT_EQ(bytes, read_file(second / name)) << name;
            // And what the build put in place is what the tool makes.
            EXPECT_EQ(bytes, read_file(set.built / name)) << name;
        }
        EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(first), {})),
                  set.files.size()) << "the set holds these files and no others";
    }
}

} // namespace
