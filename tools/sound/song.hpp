#pragma once
// A song as note data: tempo and swing, a mixer channel per instrument, and
// sections of bars with a chord progression and layers of lines (score.hpp).
// The songs (title_song.cpp, match_song.cpp) are written in these terms and
// the arranger renders them into a seamless loop.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sound {

enum class Voice { Marimba, Steel, Bass, Uke, Pad, Bell, Kick, Conga, Shaker, Clave, Rim, Tambourine, Timbale };
constexpr std::size_t VOICE_COUNT = 13;

// How a layer's tokens are read.
enum class Play {
    Notes,     // pitches: "G4", "F#5"
    Bassline,  // tones of the sounding chord: R 3 5 (above or below) 7 8 (root an octave up), > (a step into the next root)
    Chords,    // the sounding chord: x strums down, u strums up, a strikes all at once, 0 … 4 one voicing tone
    Hits,      // strokes: X accent, x normal, o ghost; hand drums and timbales take H/h high, L/l low, S/s slap
};

constexpr double EIGHTH = 0.5;
constexpr double SIXTEENTH = 0.25;

struct Layer {
    Voice voice;
    Play play;
    std::string_view line;
    double step_beats;
    float level = 1.0f;
    int from_bar = 0;  // the line repeats from this bar of its section …
    int to_bar = 0;    // … up to this bar (exclusive; 0 is the section's end)

    // The same layer confined to bars [from, to) of its section.
    Layer bars(int from, int to = 0) const {
        Layer copy = *this;
        copy.from_bar = from;
        copy.to_bar = to;
        return copy;
    }
};

inline Layer notes(Voice voice, std::string_view line, float level = 1.0f, double step = EIGHTH) {
    return {voice, Play::Notes, line, step, level};
}
inline Layer bassline(std::string_view line, float level = 1.0f, double step = EIGHTH) {
    return {Voice::Bass, Play::Bassline, line, step, level};
}
inline Layer chords(Voice voice, std::string_view line, float level = 1.0f, double step = EIGHTH) {
    return {voice, Play::Chords, line, step, level};
}
inline Layer hits(Voice voice, std::string_view line, float level = 1.0f, double step = SIXTEENTH) {
    return {voice, Play::Hits, line, step, level};
}

struct Section {
    std::string_view name;
    int bars;
    std::string_view chords;  // one chord group per bar (harmony.hpp)
    std::vector<Layer> layers;
};

// One mixer channel: level, stereo position (-1 … 1), reverb send and the
// lowest note for chord voicings and bass roots.
struct Channel {
    float gain = 1.0f;
    float pan = 0.0f;
    float reverb = 0.0f;
    int floor = 48;
};

struct Song {
    double bpm;
    double swing;  // where off-beat sixteenths fall within their eighth: 0.5 straight, 0.58 lilting
    int beats_per_bar;
    uint32_t seed;  // for the small human variations in time and touch
    std::array<Channel, VOICE_COUNT> channels;
    std::vector<Section> sections;
    double loudness;  // integrated loudness to master to, LUFS
};

Song title_song();
Song match_song();

} // namespace sound
