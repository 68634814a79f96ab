// The title track: a sunny calypso in G major at 120 BPM with a steel drum
// lead, rolling marimba, off-beat ukulele and hand percussion. Intro, verse,
// chorus and a quiet bridge whose D7 turns back into the intro: 24 bars, 48 s.

#include "song.hpp"

namespace sound {

namespace {

// The groove shared by the verse and the chorus.
std::vector<Layer> groove() {
    return {
        hits(Voice::Kick, "X . . . x . . . X . . . x . . ."),
        hits(Voice::Shaker, "x o X o x o X o x o X o x o X o"),
        hits(Voice::Conga, "o . . . s . . . o . l . h . h . | o . . . s . . . o . . . h . h h"),
        hits(Voice::Clave, "x . . x . . x . . . x . x . . ."),
        hits(Voice::Rim, ". . . . x . . . . . . . x . . o"),
        bassline("R . . R . . 5 >"),
        chords(Voice::Uke, ". x . u . x . u", 0.8f),
    };
}

}  // namespace

Song title_song() {
    Song song{.bpm = 120.0, .swing = 0.56, .beats_per_bar = 4, .seed = 0x71e5u, .channels = {}, .sections = {},
              .loudness = -20.0};
    auto& ch = song.channels;
    ch[static_cast<int>(Voice::Marimba)] = {0.9f, -0.3f, 0.25f, 64};
    ch[static_cast<int>(Voice::Steel)] = {1.0f, 0.15f, 0.35f, 60};
    ch[static_cast<int>(Voice::Bass)] = {1.0f, 0.0f, 0.0f, 36};
    ch[static_cast<int>(Voice::Uke)] = {0.5f, 0.35f, 0.2f, 57};
    ch[static_cast<int>(Voice::Pad)] = {0.3f, 0.0f, 0.6f, 52};
    ch[static_cast<int>(Voice::Bell)] = {0.3f, 0.45f, 0.5f, 72};
    ch[static_cast<int>(Voice::Kick)] = {0.9f, 0.0f, 0.0f, 36};
    ch[static_cast<int>(Voice::Conga)] = {0.8f, -0.45f, 0.12f, 36};
    ch[static_cast<int>(Voice::Shaker)] = {0.7f, 0.5f, 0.1f, 36};
    ch[static_cast<int>(Voice::Clave)] = {0.55f, -0.6f, 0.15f, 36};
    ch[static_cast<int>(Voice::Rim)] = {0.6f, 0.2f, 0.15f, 36};
    ch[static_cast<int>(Voice::Tambourine)] = {0.5f, 0.45f, 0.15f, 36};
    ch[static_cast<int>(Voice::Timbale)] = {0.7f, -0.2f, 0.2f, 36};

    Section intro{"intro", 4, "G | C | G | D7", {
        chords(Voice::Marimba, "0 2 1 2 3 2 1 2 0 2 1 2 3 2 1 2", 0.6f, SIXTEENTH),
        bassline("R . . R . . 5 . | R . . R . . 5 >").bars(1),
        hits(Voice::Shaker, "x o X o x o X o x o X o x o X o"),
        hits(Voice::Kick, "X . . . . . . . x . . . . . . .").bars(2),
        hits(Voice::Conga, "o . . . s . . . o . l . h . h .").bars(2),
        hits(Voice::Timbale, ". . . . . . . . H . h h L l L l").bars(3),
    }};

    Section verse{"verse", 8, "G | Em7 | Am7 | D7 | G | Em7 | C D7 | G", groove()};
    verse.layers.push_back(notes(Voice::Steel,
        "B4 . D5 . G5 - E5 D5 | E5 - - D5 - - B4 - | C5 . E5 . A5 - G5 E5 | F#5 - - E5 - D5 - . | "
        "B4 . D5 . G5 - E5 D5 | E5 - - G5 - - B5 - | E5 - G5 - F#5 - A5 - | G5 - - - D5 - B4 -"));
    verse.layers.push_back(chords(Voice::Marimba, "0 . 2 . 1 . 2 .", 0.45f));

    Section chorus{"chorus", 8, "C | D | Bm7 | Em7 | C | D | Am7 | D7", groove()};
    chorus.layers.push_back(notes(Voice::Steel,
        "G5 . E5 . G5 A5 - G5 | F#5 . D5 . F#5 A5 - F#5 | D5 - - F#5 - - A5 - | G5 - - - - . E5 F#5 | "
        "G5 . E5 . G5 A5 - G5 | A5 . F#5 . A5 B5 - A5 | C6 - - B5 - - A5 - | F#5 - - E5 - - D5 -"));
    chorus.layers.push_back(chords(Voice::Marimba, "0 2 1 2 3 2 1 2 0 2 1 2 3 2 1 2", 0.5f, SIXTEENTH));
    chorus.layers.push_back(chords(Voice::Pad, "a - - - - - - -"));
    chorus.layers.push_back(hits(Voice::Tambourine, ". . . . x . . o . . . . x . . o"));
    chorus.layers.push_back(notes(Voice::Bell, "G6 . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . ."));

    Section bridge{"bridge", 4, "Em7 | Cmaj7 | Am7 | D7sus4 D7", {
        notes(Voice::Steel, "B4 - - - - - D5 - | E5 - - - - - D5 - | C5 - - - - - B4 - | A4 - - - . . . .", 0.8f),
        chords(Voice::Pad, "a - - - - - - -"),
        chords(Voice::Marimba, "0 . 1 . 2 . 1 .", 0.4f),
        bassline("R - - - 5 - - - | R - - - 5 - - - | R - - - 5 - - - | R - - - R - 5 >"),
        hits(Voice::Shaker, "x o X o x o X o x o X o x o X o", 0.8f),
        hits(Voice::Conga, "o . . . s . . . o . l . h . h .", 0.8f).bars(0, 3),
        hits(Voice::Timbale, "L . . . . . . . H . h h L l L l").bars(3),
    }};

    song.sections = {intro, verse, chorus, bridge};
    return song;
}

}  // namespace sound
