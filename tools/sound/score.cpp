/*
 * Turns note text into events and pitch names into MIDI numbers. Bad input ends the program
 * through malformed, so callers need no error path.
 */
#include "score.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace sound {

void malformed(std::string_view what, std::string_view token) {
    std::fprintf(stderr, "kelvaro-sound: malformed %.*s \"%.*s\"\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(token.size()), token.data());
    std::exit(1);
}

Line read_line(std::string_view text) {
    Line line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\n", at);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find_first_of(" \t\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(start, end - start);
        at = end;
        if (token == "|") continue;
        if (token == "-") {
            // A hold must follow directly on the last event. In "G4 . -" the event ends at step 1
            // while the line is at step 2, so it is rejected.
            if (line.events.empty() || line.events.back().step + line.events.back().steps != line.steps)
                malformed("hold after a rest or at a line's start", text);
            ++line.events.back().steps;
        } else if (token != ".") {
            // The token is a view into text, so the text has to outlive the Line.
            line.events.push_back({line.steps, 1, token});
        }
        ++line.steps;
    }
    return line;
}

int read_pitch(std::string_view name) {
    static constexpr int LETTERS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') malformed("pitch", name);
    int pitch = LETTERS[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') ++pitch, ++at;
    else if (name[at] == 'b') --pitch, ++at;
    // The length is tested first, so "C#" fails here before name[at] is read past the end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') malformed("pitch", name);
    // C4 gives 0 + 12 * 5 = 60. Accidentals may cross the octave: B#3 is also 60 and Cb4 is 59.
    return pitch + 12 * (name[at] - '0' + 1);
}

} // namespace sound
