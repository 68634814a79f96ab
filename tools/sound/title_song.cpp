// The title track: a sunny calypso in G major at 120 BPM with a steel drum
// lead, rolling marimba, off-beat ukulele and hand percussion. Intro, verse,
// chorus and a bridge that builds back into the intro: 24 bars, 48 s.

#include "song.hpp"

namespace sound {

namespace {

// The accents fall on every third sixteenth from the first, six of them in the bar, and so pull
// against the four beats.
constexpr std::string_view SHAKER = "x o X o x o X o x o X o x o X o";
// Two bars that differ only towards their ends, where the second one closes on two high strokes in
// a row.
constexpr std::string_view CONGAS = "o . . . s . . . o . l . h . h . | o . . . s . . . o . . . h . h h";
// Shares its first eight steps with CONGAS, so the fill grows out of the groove and only the
// second half of the bar changes.
constexpr std::string_view CONGA_FILL = "o . . . s . . . h h l . h h l l";
constexpr std::string_view TIMBALE_FILL = ". . . . . . . . H . h h L l L l";
// One bar of sixteenths that must be played with a SIXTEENTH step. At the default eighth of
// chords() it would stretch over two bars.
constexpr std::string_view ROLL = "0 2 1 2 3 2 1 2 0 2 1 2 3 2 1 2";  // marimba sixteenths over the chord

// The band's groove under the verse and chorus, with a conga fill in the last bar.
std::vector<Layer> groove(int bars) {
    // The two conga layers must not overlap. With 8 bars, CONGAS covers bars 0 to 6 and the fill
    // bar 7, since the end bar is exclusive. The bass line's last step leads into the root of the
    // next bar's chord.
    return {
        hits(Voice::Kick, "X . . . x . . . X . . . x . . ."),
        hits(Voice::Shaker, SHAKER),
        hits(Voice::Conga, CONGAS).bars(0, bars - 1),
        hits(Voice::Conga, CONGA_FILL).bars(bars - 1),
        hits(Voice::Clave, "x . . x . . x . . . x . x . . ."),
        hits(Voice::Rim, ". . . . x . . . . . . . x . . o"),
        bassline("R . . R . . 5 >"),
        chords(Voice::Uke, ". x . u . x . u", 0.8f),
    };
}

} // namespace

Song title_song() {
    // At 120 BPM an eighth lasts 250 ms, so a swing of 0.56 places the off-beat sixteenth at 140
    // ms instead of 125.
    Song song{.bpm = 120.0, .swing = 0.56, .beats_per_bar = 4, .seed = 0x71e5u, .channels = {}, .sections = {},
              .loudness = -20.0};
    auto& ch = song.channels;
    ch[static_cast<int>(Voice::Marimba)] = {0.75f, -0.3f, 0.25f, 55};
    // The lead has the highest gain in the mix and sits close to the centre, while the small
    // percussion is panned wider to stay clear of it.
    ch[static_cast<int>(Voice::Steel)] = {1.2f, 0.15f, 0.35f, 60};
    ch[static_cast<int>(Voice::Bass)] = {1.0f, 0.0f, 0.0f, 36};
    ch[static_cast<int>(Voice::Uke)] = {0.55f, 0.35f, 0.2f, 60};
    ch[static_cast<int>(Voice::Pad)] = {0.3f, 0.0f, 0.6f, 52};
    ch[static_cast<int>(Voice::Bell)] = {0.35f, 0.45f, 0.5f, 72};
    ch[static_cast<int>(Voice::Kick)] = {0.9f, 0.0f, 0.0f, 36};
    ch[static_cast<int>(Voice::Conga)] = {0.8f, -0.45f, 0.12f, 36};
    ch[static_cast<int>(Voice::Shaker)] = {0.8f, 0.5f, 0.1f, 36};
    ch[static_cast<int>(Voice::Clave)] = {0.7f, -0.6f, 0.15f, 36};
    ch[static_cast<int>(Voice::Rim)] = {0.8f, 0.2f, 0.15f, 36};
    ch[static_cast<int>(Voice::Tambourine)] = {0.7f, 0.45f, 0.15f, 36};
    ch[static_cast<int>(Voice::Timbale)] = {0.7f, -0.2f, 0.2f, 36};

    // The band enters in steps: the clave joins at bar 2, and in bar 3 the congas give way to the
    // timbale fill. The steel's G4 A4 on the last two eighths runs up to the B4 that opens the
    // verse.
    Section intro{"intro", 4, "G | C | G | D7", {
        chords(Voice::Marimba, ROLL, 0.6f, SIXTEENTH),
        bassline("R . . R . . 5 . | R . . R . . 5 >"),
        hits(Voice::Shaker, SHAKER),
        hits(Voice::Kick, "X . . . . . . . x . . . . . . ."),
        hits(Voice::Conga, CONGAS).bars(0, 3),
        hits(Voice::Clave, "x . . x . . x . . . x . x . . .").bars(2),
        hits(Voice::Timbale, TIMBALE_FILL).bars(3),
        notes(Voice::Steel, ". . . . . . G4 A4", 0.8f).bars(3),  // the pick-up into the tune
    }};

    Section verse{"verse", 8, "G | Em7 | Am7 | D7 | G | Em7 | C D7 | G", groove(8)};
    // The closing B4 and D5 are a pick-up that climbs the G chord to the chorus's first G5.
    verse.layers.push_back(notes(Voice::Steel,
        "B4 . D5 . G5 - E5 D5 | E5 - - D5 - - B4 - | C5 . E5 . A5 - G5 E5 | F#5 - - E5 - D5 - . | "
        "B4 . D5 . G5 - E5 D5 | E5 - - G5 - - B5 - | E5 - G5 - F#5 - A5 - | G5 - - - B4 - D5 -"));
    verse.layers.push_back(chords(Voice::Marimba, "0 . 2 . 1 . 2 .", 0.5f));
    // Waiting until bar 4 gives the second half of the verse a lift without changing the groove.
    verse.layers.push_back(hits(Voice::Tambourine, ". . . . x . . . . . . . x . . .", 0.7f).bars(4));

    Section chorus{"chorus", 8, "C | D | Bm7 | Em7 | C | D | Am7 | D7", groove(8)};
    chorus.layers.push_back(notes(Voice::Steel,
        "G5 . E5 . G5 A5 - G5 | F#5 . D5 . F#5 A5 - F#5 | D5 - - F#5 - - A5 - | G5 - - - - . E5 F#5 | "
        "G5 . E5 . G5 A5 - G5 | A5 . F#5 . A5 B5 - A5 | C6 - - B5 - - A5 - | F#5 - - E5 - - D5 -"));
    // The roll stops after bar 3 because the marimba takes up the tune from bar 4. Change the two
    // ranges together, or the parts will overlap or leave a gap.
    chorus.layers.push_back(chords(Voice::Marimba, ROLL, 0.5f, SIXTEENTH).bars(0, 4));
    // The second half doubles the tune an octave down for the climb to the top C.
    chorus.layers.push_back(notes(Voice::Marimba,
        "G4 . E4 . G4 A4 - G4 | A4 . F#4 . A4 B4 - A4 | C5 - - B4 - - A4 - | F#4 - - E4 - - D4 -", 0.7f).bars(4));
    chorus.layers.push_back(chords(Voice::Pad, "a - - - - - - -"));
    chorus.layers.push_back(hits(Voice::Tambourine, ". . . . x . . o . . . . x . . o"));
    // The rests count towards the line's length. At four bars long it repeats once in this
    // section, so the bell sounds at bars 0 and 4 and not in each bar.
    chorus.layers.push_back(notes(Voice::Bell, "G6 . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . ."));

    // Starts without drums and adds them back: congas for bars 1 and 2, the kick from bar 2, the
    // timbale fill in bar 3. The steel rests for the last two beats, just where the fill comes in.
    Section bridge{"bridge", 4, "Em7 | Cmaj7 | Am7 | D7sus4 D7", {
        notes(Voice::Steel, "B4 - - - - - D5 - | E5 - - - - - D5 - | C5 - - - - - B4 - | A4 - - - . . . .", 0.8f),
        chords(Voice::Pad, "a - - - - - - -"),
        chords(Voice::Marimba, "0 . 1 . 2 . 1 .", 0.45f),
        bassline("R - - - 5 - - - | R - - - 5 - - - | R . . R . . 5 . | R . . R . R 5 >"),
        hits(Voice::Shaker, SHAKER, 0.8f),
        hits(Voice::Conga, CONGAS, 0.8f).bars(1, 3),
        hits(Voice::Kick, "X . . . x . . . X . . . x . . .").bars(2),
        hits(Voice::Timbale, TIMBALE_FILL).bars(3),
    }};

    // This is the playing order, and since the song loops, the bridge's D7 also has to lead into
    // the intro's G.
    song.sections = {intro, verse, chorus, bridge};
    return song;
}

} // namespace sound
