#pragma once
// Chords for the songs: reading chord symbols and progressions, and voicing
// each chord close to the one before it so the accompaniment moves smoothly.

#include <string_view>
#include <vector>

namespace sound {

struct Chord {
    int root = 0;            // pitch class, C = 0
    std::vector<int> tones;  // semitones above the root, ascending, the root (0) first
};

// "G", "Em", "D7", "Cmaj7", "F#m7", "Bb6", "Asus4", "D7sus4", "Cadd9".
Chord read_chord(std::string_view symbol);

struct Span {
    Chord chord;
    double beat;   // where it starts
    double beats;  // how long it lasts
};

// Bars separated by "|", the chords of one bar sharing it equally:
// "G | Em7 | C D7" is four beats of G, four of Em7, two of C and two of D7.
std::vector<Span> read_progression(std::string_view text, int beats_per_bar, double first_beat);

// The chord's tones as MIDI notes in close position with the lowest at or
// above `floor`, choosing the inversion that moves least from `previous`
// (or the one nearest the middle of the range when there is none).
std::vector<int> voice_chord(const Chord& chord, int floor, const std::vector<int>& previous);

// The chord's root as a MIDI note in [floor, floor + 12).
int root_at(const Chord& chord, int floor);

} // namespace sound
