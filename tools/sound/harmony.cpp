/*
 * Parses chord text into pitch classes and timed spans, and turns chords into MIDI notes.
 * Progressions are cut into bars and then symbols, each read by read_chord; bad text goes to
 * malformed(), which the code relies on not to return. Voicing is a separate step that takes the
 * previous notes from the caller, so chords must be voiced in playing order for smooth movement.
 */
#include "harmony.hpp"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "score.hpp"

namespace sound {

Chord read_chord(std::string_view symbol) {
    static constexpr int LETTERS[] = {9, 11, 0, 2, 4, 5, 7};
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G') malformed("chord", symbol);
    Chord chord;
    chord.root = LETTERS[symbol[0] - 'A'];
    std::string_view rest = symbol.substr(1);
    // A flat adds 11 rather than subtracting 1, so the root never goes negative: Bb is 11 + 11 =
    // 22, which wraps to 10.
    if (!rest.empty() && rest[0] == '#') chord.root += 1, rest.remove_prefix(1);
    else if (!rest.empty() && rest[0] == 'b') chord.root += 11, rest.remove_prefix(1);
    chord.root %= 12;
    struct Quality {
        std::string_view name;
        std::vector<int> tones;
    };
    static const Quality QUALITIES[] = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},     {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},    {"6", {0, 4, 7, 9}},       {"sus4", {0, 5, 7}},      {"7sus4", {0, 5, 7, 10}},
        {"add9", {0, 2, 4, 7}},   {"m9", {0, 2, 3, 7, 10}},
    };
    for (const Quality& quality : QUALITIES) {
        // The whole suffix must match, so the table's order does not matter; an empty suffix is a
        // major triad.
        if (quality.name == rest) {
            chord.tones = quality.tones;
            return chord;
        }
    }
    malformed("chord", symbol);
}

std::vector<Span> read_progression(std::string_view text, int beats_per_bar, double first_beat) {
    std::vector<Span> spans;
    double bar = first_beat;
    while (true) {
        const std::size_t end = text.find('|');
        const std::string_view bar_text = text.substr(0, end);
        std::vector<std::string_view> symbols;
        std::size_t at = 0;
        while (at < bar_text.size()) {
            const std::size_t start = bar_text.find_first_not_of(' ', at);
            if (start == std::string_view::npos) break;
            // The last symbol has no space after it, so npos is clamped to the end of the bar.
            const std::size_t stop = std::min(bar_text.find(' ', start), bar_text.size());
            symbols.push_back(bar_text.substr(start, stop - start));
            at = stop;
        }
        // Also rejects a trailing "|", and keeps the division below from dividing by zero.
        if (symbols.empty()) malformed("bar of chords", text);
        const double share = static_cast<double>(beats_per_bar) / static_cast<double>(symbols.size());
        for (std::size_t i = 0; i < symbols.size(); ++i)
            spans.push_back({read_chord(symbols[i]), bar + share * static_cast<double>(i), share});
        bar += beats_per_bar;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return spans;
}

// The remainder of a negative number is negative in C++, hence the second wrap: root 0 over floor
// 40 gives -4, then 8, so note 48.
int root_at(const Chord& chord, int floor) { return floor + ((chord.root - floor) % 12 + 12) % 12; }

std::vector<int> voice_chord(const Chord& chord, int floor, const std::vector<int>& previous) {
    std::vector<int> best;
    int best_cost = 0;
    for (std::size_t lowest = 0; lowest < chord.tones.size(); ++lowest) {
        // Close position from the chosen lowest tone upwards.
        std::vector<int> notes;
        int note = floor + ((chord.root + chord.tones[lowest] - floor) % 12 + 12) % 12;
        for (std::size_t k = 0; k < chord.tones.size(); ++k) {
            const int pitch_class = (chord.root + chord.tones[(lowest + k) % chord.tones.size()]) % 12;
            while (note % 12 != pitch_class) ++note;
            notes.push_back(note);
            // Stepping past the note just taken keeps the voicing strictly ascending.
            ++note;
        }
        int cost = 0;
        if (previous.size() == notes.size()) {
            // Sums the movement of each voice: from 60 64 67 to F major over floor 60, the choice
            // 60 65 69 costs 3 and 65 69 72 costs 15.
            for (std::size_t k = 0; k < notes.size(); ++k) cost += std::abs(notes[k] - previous[k]);
        } else {
            // Without matching voices, average pitch is compared instead. C major over floor 60
            // with no previous chord aims at 67 and picks 64 67 72.
            const int middle = previous.empty() ? floor + 7
                                                : std::accumulate(previous.begin(), previous.end(), 0) /
                                                      static_cast<int>(previous.size());
            const int mean = std::accumulate(notes.begin(), notes.end(), 0) / static_cast<int>(notes.size());
            cost = std::abs(mean - middle) * static_cast<int>(notes.size());
        }
        // On a tie the earlier inversion stays.
        if (best.empty() || cost < best_cost) best = notes, best_cost = cost;
    }
    return best;
}

} // namespace sound
