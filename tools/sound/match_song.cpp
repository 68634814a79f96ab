// The match track: a calmer, steady island groove in D mixolydian at 96 BPM
// that keeps driving under the rally: a marimba riff over D C G, a steel drum
// tune on the second part and a break whose A7 leads home to D. 20 bars, 50 s.

#include "song.hpp"

namespace sound {

namespace {

// Sixteen sixteenths fill one 4/4 bar, and the arranger repeats the line. These patterns are
// string literals, so the views that layers keep of them stay valid for the whole run.
constexpr std::string_view SHAKER = "x o x o X o x o x o x o X o x o";
// Two bars long, unlike the shaker: the second bar ends in two low strokes instead of one, so the
// repeat is less plain.
constexpr std::string_view CONGAS = "o . . . s . . h o . l . h . . . | o . . . s . . h o . l . h . l l";
// The first two beats are rests, so the fill only enters on beat three.
constexpr std::string_view TIMBALE_FILL = ". . . . . . . . H . h h L l L l";

// The steady part of the groove; the ukulele and tambourine join in from `lift` on.
std::vector<Layer> groove(int lift) {
    // A lift of 4 keeps the ukulele and tambourine out of a section's first four bars, and 0 has
    // them in from its start.
    return {
        hits(Voice::Kick, "X . . . x . . . X . . . x . . ."),
        hits(Voice::Shaker, SHAKER),
        hits(Voice::Conga, CONGAS),
        hits(Voice::Rim, ". . . . . . . . x . . . . . . ."),
        bassline("R . . R . R 5 . | R . . R . 8 5 >"),
        chords(Voice::Uke, ". x . x . x . u", 0.7f).bars(lift),
        hits(Voice::Tambourine, ". . . . x . . . . . . . x . . .", 0.6f).bars(lift),
    };
}

} // namespace

Song match_song() {
    // At 96 BPM an eighth lasts 312.5 ms, so a swing of 0.58 puts the off-beat sixteenth about 181
    // ms into it instead of 156.
    Song song{.bpm = 96.0, .swing = 0.58, .beats_per_bar = 4, .seed = 0x3a7cu, .channels = {}, .sections = {},
              .loudness = -21.0};
    auto& ch = song.channels;
    // The values are gain, pan, reverb send and floor, in the order Channel declares them. The
    // floor is a MIDI number, so 50 here is D3.
    ch[static_cast<int>(Voice::Marimba)] = {0.9f, -0.25f, 0.25f, 50};
    ch[static_cast<int>(Voice::Steel)] = {0.95f, 0.2f, 0.35f, 60};
    ch[static_cast<int>(Voice::Bass)] = {1.0f, 0.0f, 0.0f, 36};
    ch[static_cast<int>(Voice::Uke)] = {0.5f, 0.4f, 0.2f, 60};
    ch[static_cast<int>(Voice::Pad)] = {0.28f, 0.0f, 0.6f, 50};
    ch[static_cast<int>(Voice::Bell)] = {0.25f, 0.45f, 0.5f, 72};
    ch[static_cast<int>(Voice::Kick)] = {0.85f, 0.0f, 0.0f, 36};
    ch[static_cast<int>(Voice::Conga)] = {0.75f, -0.45f, 0.12f, 36};
    ch[static_cast<int>(Voice::Shaker)] = {0.85f, 0.5f, 0.1f, 36};
    ch[static_cast<int>(Voice::Clave)] = {0.6f, -0.6f, 0.15f, 36};
    ch[static_cast<int>(Voice::Rim)] = {0.75f, 0.2f, 0.15f, 36};
    ch[static_cast<int>(Voice::Tambourine)] = {0.6f, 0.45f, 0.15f, 36};
    ch[static_cast<int>(Voice::Timbale)] = {0.65f, -0.2f, 0.2f, 36};

    Section riff{"riff", 8, "D | C | G | D | D | C | G | A7", groove(4)};
    // The line has 64 eighths, exactly the section's 8 bars. read_line skips "|" without checking
    // the count, so a step too many or too few in one bar shifts all the notes after it.
    riff.layers.push_back(notes(Voice::Marimba,
        "A4 . D5 . F#5 E5 . D5 | G4 . C5 . E5 D5 . C5 | B4 . D5 . G5 F#5 . D5 | A4 . D5 . F#5 - - . | "
        "A4 . D5 . F#5 E5 . D5 | G4 . C5 . E5 D5 . C5 | B4 . D5 . G5 F#5 . D5 | C#5 . E5 . G5 - E5 C#5"));

    Section tune{"tune", 8, "G | A | F#m7 | Bm7 | G | A | D Bm7 | Em7 A7", groove(0)};
    tune.layers.push_back(notes(Voice::Steel,
        "B4 - - A4 - - G4 - | A4 - - E4 - - C#4 - | C#4 - E4 - F#4 - A4 - | F#4 - - - - . G4 A4 | "
        "B4 - - A4 - - G4 - | C#5 - - B4 - - A4 - | A4 - F#4 - B4 - F#4 - | G4 - E4 - E4 - C#4 -"));
    tune.layers.push_back(chords(Voice::Marimba, "0 . 2 . 1 . 2 .", 0.45f));
    // One strike held for eight eighths, so the pad changes once a bar.
    tune.layers.push_back(chords(Voice::Pad, "a - - - - - - -"));

    // The layers hand over to rebuild the energy: congas play the first two bars only, the kick
    // returns for the last two, and the timbale fill takes the final bar.
    Section brk{"break", 4, "Bm7 | G | Em7 | A7sus4 A7", {
        notes(Voice::Marimba, "D5 - - - C#5 - B4 - | D5 - - - B4 - - - | G4 - - - B4 - D5 - | E5 - - D5 - - C#5 -"),
        chords(Voice::Pad, "a - - - - - - -"),
        bassline("R - - - 5 - - - | R - - - 5 - - - | R - - - 5 - - - | R - - - R - 5 >"),
        hits(Voice::Shaker, SHAKER, 0.8f),
        hits(Voice::Conga, CONGAS, 0.8f).bars(0, 2),
        hits(Voice::Kick, "X . . . . . . . x . . . . . . .").bars(2),
        hits(Voice::Timbale, TIMBALE_FILL).bars(3),
    }};

    // The sections are copied here, so any layer has to be added before this line.
    song.sections = {riff, tune, brk};
    return song;
}

} // namespace sound
