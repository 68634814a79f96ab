// kelvaro-sim: plays headless matches of the autopilot (side 0) against the
// computer rival (side 1) at the fixed step and prints JSON lines, one per
// event with --trace and one summary per match. For balancing and for checking
// the simulation from outside the game; it also records a match as a replay
// (--record) and verifies a replay file without a window (--replay).
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "replay_commands.hpp"
#include "tennis/game.hpp"
#include "tennis/random.hpp"

namespace {

using Json = nlohmann::ordered_json;

struct Options {
    std::uint32_t seed = 113;
    unsigned hero = 0;
    unsigned cpu = 1;
    unsigned level = 0;
    std::uint8_t goal = 5;
    std::uint32_t matches = 1;
    std::uint64_t max_steps = 200000;
    bool trace = false;
    std::optional<std::string> record; // write the match's replay here
    std::optional<std::string> replay; // verify this replay instead of playing
    bool help = false;
    bool match_options = false;        // any of the options above --record was given
};

constexpr const char* USAGE =
    "usage: kelvaro-sim [--seed S] [--hero H] [--cpu C] [--level L] [--goal G] [--matches N] [--max-steps M]\n"
    "                   [--trace] [--record FILE]\n"
    "       kelvaro-sim --replay FILE\n"
    "       kelvaro-sim --help";

constexpr const char* HELP =
    "Plays autopilot matches (side 0) against the computer rival (side 1) without a window and prints\n"
    "one JSON line per match, and one per event with --trace.\n"
    "\n"
    "  --seed S        seed of the first match (113); each further match advances it\n"
    "  --hero H        side 0's character, 0-3: RIN, MIO, KAI, SORA (0)\n"
    "  --cpu C         side 1's character (1)\n"
    "  --level L       the rival's level, 0-2: ROOKIE, PRO, ACE (0)\n"
    "  --goal G        points to win (5)\n"
    "  --matches N     matches to play (1)\n"
    "  --max-steps M   steps after which an unfinished match stops (200000); exit status 1\n"
    "  --trace         a line for every event\n"
    "  --record FILE   write the replay of the match played (one match only)\n"
    "  --replay FILE   play the replay FILE again and check it: prints\n"
    "                  \"replay FILE: score A-B, steps N, hash H, ok\" (exit 0), \"diverged at step N\"\n"
    "                  (exit 1), why the file is refused (exit 1), or that it cannot be opened (exit 2)\n"
    "  --help          this text\n";

// Succeeds only if the entire text is a number. from_chars skips no leading spaces, takes no plus
// sign and, for an unsigned T, no minus, so "12x", "" and "-1" all give nullopt.
template <typename T>
std::optional<T> parse_number(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Options> parse_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--help") {
            o.help = true;
            continue;
        }
        if (flag == "--trace") {
            o.trace = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        std::string_view value = argv[++i];
        if (flag == "--record" || flag == "--replay") {
            (flag == "--record" ? o.record : o.replay) = std::string(value);
            continue;
        }
        o.match_options = true;
        bool ok = true;
        auto set = [&](auto& field) {
            using T = std::remove_reference_t<decltype(field)>;
            auto parsed = parse_number<std::uint64_t>(value);
            ok = parsed && *parsed <= std::numeric_limits<T>::max();
            if (ok) field = static_cast<T>(*parsed);
        };
        if (flag == "--seed") set(o.seed);
        else if (flag == "--hero") set(o.hero);
        else if (flag == "--cpu") set(o.cpu);
        else if (flag == "--level") set(o.level);
        else if (flag == "--goal") set(o.goal);
        else if (flag == "--matches") set(o.matches);
        else if (flag == "--max-steps") set(o.max_steps);
        else ok = false;
        if (!ok) return std::nullopt;
    }
    // A replay is checked on its own; a recording holds one match.
    if (o.replay && (o.match_options || o.trace || o.record)) return std::nullopt;
    if (o.record && o.matches != 1) return std::nullopt;
    return o;
}

// The shortest decimal that reads back as the same float, carried as a double
// so the JSON shows 0.14 rather than the float's full binary expansion: the
// fewest significant digits that read back, correctly rounded. Below 10^6 in
// magnitude (every metre and second of a match) that is what std::to_chars
// writes; emscripten's libc++ has no to_chars for floats.
double decimal(float value) {
    char text[32];
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value || digits == 9) return std::strtod(text, nullptr);
    }
}

Json point3(V v) { return Json::array({decimal(v.x), decimal(v.y), decimal(v.z)}); }
Json point2(Flat f) { return Json::array({decimal(f.x), decimal(f.z)}); }

const char* shot_name(Shot shot) {
    switch (shot) {
    case Shot::Drive: return "Drive";
    case Shot::Slice: return "Slice";
    case Shot::Lob: return "Lob";
    case Shot::Super: return "Super";
    case Shot::Serve: return "Serve";
    }
    return "?";
}

const char* event_name(Event::Kind kind) {
    switch (kind) {
    case Event::Hit: return "Hit";
    case Event::Bounce: return "Bounce";
    case Event::Point: return "Point";
    case Event::Dash: return "Dash";
    case Event::Miss: return "Miss";
    }
    return "?";
}

// Call this straight after the tick that returned `e`: ball, flight, score and rally come from the
// game, so they show the state after that step. Keys print in the order they are added here.
Json event_line(std::uint64_t step, const Event& e, const Game& g) {
    Json line{{"step", step}, {"event", event_name(e.kind)}};
    // For a point, `side` is the side that won it, so it goes out under another key; a bounce
    // prints no side.
    if (e.kind == Event::Point) line["winner"] = e.side;
    else if (e.kind != Event::Bounce) line["side"] = e.side;
    if (e.kind == Event::Hit) {
        line["shot"] = shot_name(e.shot);
        line["perfect"] = e.perfect;
    }
    line["ball"] = point3(g.ball);
    if (e.kind == Event::Hit) {
        const Flight& f = g.flight;
        line["flight"] = Json{{"from", point3(f.from)},       {"to", point2(f.to)},
                              {"time", decimal(f.time)},      {"height", decimal(f.height)},
                              {"curve", decimal(f.curve)},    {"kick", decimal(f.kick)},
                              {"skid", point2(f.skid)},       {"reach", decimal(f.reach)},
                              {"spot", point2(f.spot)}};
    }
    line["score"] = Json::array({g.score[0], g.score[1]});
    if (e.kind == Event::Hit) line["rally"] = g.rally;
    return line;
}

// The replay settings of a match kelvaro-sim plays: a quick match, side 0 on
// the autopilot standing in for a human player.
Settings settings_of(std::uint32_t seed, const Options& o) {
    Settings s;
    s.seed = seed;
    s.sides = {static_cast<std::uint8_t>(o.hero % 4), static_cast<std::uint8_t>(o.cpu % 4)};
    s.level = static_cast<std::uint8_t>(std::min(o.level, 2u));
    s.goal = std::max<std::uint8_t>(o.goal, 1);
    return s;
}

// Plays one match; prints its trace if asked and its summary; records it when
// given a recorder; true when it ended.
bool play(std::uint32_t index, std::uint32_t seed, const Options& o, Recorder* recorder) {
    Game g = new_game(settings_of(seed, o));
    std::uint64_t steps = 0;
    std::uint32_t longest = 0;
    std::array<std::uint32_t, 2> hits{}, perfect{}, supers{};
    while (g.phase.kind != Phase::Won && steps < o.max_steps) {
        std::optional<Event> e = g.tick(STEP, g.autopilot());
        ++steps;
        if (recorder) recorder->step(g);
        longest = std::max(longest, g.rally);
        if (!e) continue;
        if (e->kind == Event::Hit) {
            hits[e->side] += 1;
            perfect[e->side] += e->perfect;
            supers[e->side] += e->shot == Shot::Super;
        }
        if (o.trace) std::cout << event_line(steps, *e, g).dump() << '\n';
    }
    bool ended = g.phase.kind == Phase::Won;
    Json summary{{"match", index}, {"seed", seed}};
    summary["winner"] = ended ? Json(g.phase.winner) : Json(nullptr);
    summary["score"] = Json::array({g.score[0], g.score[1]});
    summary["steps"] = steps;
    summary["longest"] = longest;
    summary["hits"] = hits;
    summary["perfect"] = perfect;
    summary["supers"] = supers;
    std::cout << summary.dump() << '\n';
    return ended;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = parse_options(argc, argv);
    if (!options) {
        std::cerr << USAGE << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << USAGE << "\n\n" << HELP;
        return 0;
    }
    if (options->replay) return replay_command(*options->replay);
    if (options->record) {
        Recorder recorder(settings_of(options->seed, *options));
        const bool ended = play(1, options->seed, *options, &recorder);
        std::cout.flush();
        if (!write_recording(recorder, *options->record)) return 2;
        return ended ? 0 : 1;
    }
    std::ios::sync_with_stdio(false);
    bool all_ended = true;
    std::uint32_t seed = options->seed;
    for (std::uint32_t i = 1; i <= options->matches; ++i) {
        all_ended = play(i, seed, *options, nullptr) && all_ended;
        seed = next_seed(seed);
    }
    std::cout.flush();
    return all_ended ? 0 : 1;
}
