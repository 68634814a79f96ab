#pragma once
// Reading the songs' note data. A line is a row of steps separated by spaces:
// a token starts an event, "-" holds the event before it one more step, "."
// is a step of rest and "|" only marks bars for the reader's eye. So
// "G4 - B4 . | D5 - - -" is G4 for two steps, B4 for one, a rest, then D5 for four.

#include <string_view>
#include <vector>

namespace sound {

struct Event {
    int step;                // first step, counted from the line's start
    int steps;               // how many steps it lasts, holds included
    std::string_view token;  // what starts it: a pitch, a chord tone or a stroke
};

struct Line {
    std::vector<Event> events;
    int steps = 0;  // the line's whole length, rests included
};

Line read_line(std::string_view text);

// "C4" is MIDI 60; sharps "#" and flats "b" follow the letter: "F#5", "Bb3".
int read_pitch(std::string_view name);

// Stops the tool with a message: note data is part of the program, so a
// malformed token is a defect to fix, not input to tolerate.
[[noreturn]] void malformed(std::string_view what, std::string_view token);

} // namespace sound
