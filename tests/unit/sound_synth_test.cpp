// The synthesizer's small parts checked by hand: reading note lines, pitches
// and chord progressions, voice leading, looping mixes and the WAV layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buffer.hpp"
#include "harmony.hpp"
#include "score.hpp"
#include "writers.hpp"

namespace {

TEST(SoundScore, ALineHoldsRestsAndMarksBars) {
    const sound::Line line = sound::read_line("G4 - B4 . | D5 - - -");
    EXPECT_EQ(line.steps, 8);
    ASSERT_EQ(line.events.size(), 3u);
    const struct {
        int step, steps;
        std::string token;
    } expected[] = {{0, 2, "G4"}, {2, 1, "B4"}, {4, 4, "D5"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(line.events[i].step, expected[i].step);
        EXPECT_EQ(line.events[i].steps, expected[i].steps);
        EXPECT_EQ(line.events[i].token, expected[i].token);
    }
}

TEST(SoundScore, PitchNamesAreMidiNotes) {
    const struct {
        const char* name;
        int note;
    } rows[] = {{"C4", 60}, {"A4", 69}, {"F#5", 78}, {"Bb3", 58}, {"C#4", 61}, {"G2", 43}, {"C0", 12}};
    for (const auto& row : rows) EXPECT_EQ(sound::read_pitch(row.name), row.note) << row.name;
}

TEST(SoundHarmony, ABarOfTwoChordsSharesItsBeats) {
    const std::vector<sound::Span> spans = sound::read_progression("G | Em7 | C D7", 4, 8.0);
    ASSERT_EQ(spans.size(), 4u);
    const struct {
        int root;
        std::vector<int> tones;
        double beat, beats;
    } expected[] = {
        {7, {0, 4, 7}, 8.0, 4.0}, {4, {0, 3, 7, 10}, 12.0, 4.0}, {0, {0, 4, 7}, 16.0, 2.0}, {2, {0, 4, 7, 10}, 18.0, 2.0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(spans[i].chord.root, expected[i].root);
        EXPECT_EQ(spans[i].chord.tones, expected[i].tones);
        EXPECT_DOUBLE_EQ(spans[i].beat, expected[i].beat);
        EXPECT_DOUBLE_EQ(spans[i].beats, expected[i].beats);
    }
}

TEST(SoundHarmony, ChordsAreVoicedCloseToTheOneBefore) {
    // G alone sits around the middle of its octave: B3 D4 G4 (mean on D4).
    const std::vector<int> g = sound::voice_chord(sound::read_chord("G"), 55, {});
    EXPECT_EQ(g, (std::vector<int>{59, 62, 67}));
    // C after it keeps the common G and moves the others a step: C4 E4 G4.
    EXPECT_EQ(sound::voice_chord(sound::read_chord("C"), 55, g), (std::vector<int>{60, 64, 67}));
    // Bass roots stay within their octave from the floor.
    EXPECT_EQ(sound::root_at(sound::read_chord("G"), 36), 43);
    EXPECT_EQ(sound::root_at(sound::read_chord("C"), 36), 36);
    EXPECT_EQ(sound::root_at(sound::read_chord("Bm7"), 36), 47);
}

TEST(SoundBuffer, ALoopedMixWrapsPastTheEnd) {
    sound::Stereo loop(5);
    sound::mix_looped(loop, {1.0f, 2.0f, 3.0f}, 4, 0.5f, 0.0f);
    // Centre pan at constant power gives each side the plain gain.
    const std::vector<float> expected = {1.0f, 1.5f, 0.0f, 0.0f, 0.5f};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(loop.left[i], expected[i], 1e-6f) << i;
        EXPECT_NEAR(loop.right[i], expected[i], 1e-6f) << i;
    }
}

TEST(SoundWriters, AWavIsARiffHeaderAndLittleEndianSamples) {
    const sound::Bytes bytes = sound::wav_file({0.5f, -1.0f, 2.0f});
    const std::vector<uint8_t> expected = {
        'R', 'I', 'F', 'F', 42, 0, 0, 0, 'W', 'A', 'V', 'E',        // 36 + 6 data bytes
        'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,                // PCM, mono
        0x44, 0xac, 0, 0, 0x88, 0x58, 0x01, 0, 2, 0, 16, 0,         // 44100 Hz, 88200 bytes/s, 2-byte frames, 16 bits
        'd', 'a', 't', 'a', 6, 0, 0, 0,
        0x00, 0x40, 0x01, 0x80, 0xff, 0x7f,                         // 16384, -32767, and 2.0 clamped to 32767
    };
    EXPECT_EQ(bytes, expected);
}

} // namespace
