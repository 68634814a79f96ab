// kelvaro-sim from outside: its JSON lines parse, the trace agrees with the
// summaries, seeds advance per match, and the exit status reports unfinished matches.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "tennis/random.hpp"

namespace {

struct SimRun {
    // Stays -1 if the program could not be started or did not exit normally, which no expected
    // status equals.
    int status = -1;
    std::vector<nlohmann::json> lines;
};

// Runs the simulator through the shell with its error output dropped, and parses each line of
// standard output as one JSON value.
SimRun run_sim(const std::string& args) {
    std::string command = std::string(KELVARO_BINARY_DIR "/kelvaro-sim ") + args + " 2>/dev/null";
    SimRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string line;
    // Reading by character sets no limit on line length, and an int keeps EOF distinct from every
    // byte. Text after the last newline is not parsed, so each line must end in one.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        run.lines.push_back(nlohmann::json::parse(line)); // throws, failing the test, on a malformed line
        line.clear();
    }
    int raw = pclose(pipe);
    // pclose returns a wait status; the exit code can be taken from it only after a normal exit,
    // not after a signal.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Trace lines precede the summary of their match, so hits are counted along the way, compared when
// the summary arrives, then reset for the next match.
TEST(TennisSim, TraceAgreesWithTheSummaries) {
    SimRun run = run_sim("--seed 7 --hero 2 --cpu 3 --level 2 --goal 3 --matches 3 --trace");
    ASSERT_EQ(run.status, 0);
    std::vector<nlohmann::json> summaries;
    std::array<int, 2> hits{};
    std::uint32_t seed = 7;
    for (const nlohmann::json& line : run.lines) {
        // Only summaries carry "match"; any other line is treated as a trace step.
        if (!line.contains("match")) {
            ASSERT_TRUE(line.contains("step") && line.contains("ball") && line.contains("score")) << line;
            ASSERT_EQ(line["ball"].size(), 3u);
            if (line["event"] == "Hit") {
                hits[line["side"].get<int>()] += 1;
                // The ball is traced at the point of contact, so the new flight must start exactly
                // there.
                EXPECT_EQ(line["flight"]["from"], line["ball"]);
                EXPECT_EQ(line["flight"]["to"].size(), 2u);
                EXPECT_GE(line["rally"].get<int>(), 1);
            }
            EXPECT_EQ(line.contains("winner"), line["event"] == "Point") << line;
            continue;
        }
        EXPECT_EQ(line["match"], summaries.size() + 1);
        EXPECT_EQ(line["seed"], seed);
        EXPECT_EQ(line["hits"][0], hits[0]);
        EXPECT_EQ(line["hits"][1], hits[1]);
        // The winner is an index into the score. An unfinished match has null here, and get<int>
        // would throw.
        int winner = line["winner"].get<int>();
        EXPECT_EQ(line["score"][winner], 3);
        EXPECT_LE(line["perfect"][0].get<int>(), hits[0]);
        summaries.push_back(line);
        hits = {};
        // Advances the expected seed as the simulator should between matches: the first uses 7
        // itself, the second next_seed(7).
        seed = next_seed(seed);
    }
    EXPECT_EQ(summaries.size(), 3u);
}

TEST(TennisSim, FloatsReadBackExactly) {
    SimRun run = run_sim("--matches 1 --goal 1 --trace");
    ASSERT_EQ(run.status, 0);
    // At least one trace line and the summary, so index 0 below is a trace line.
    ASSERT_GE(run.lines.size(), 2u);
    // The serve's ball rests beside the server: shortest decimals, e.g. 8.01 rather than 8.0100002.
    EXPECT_EQ(run.lines[0]["event"], "Hit");
    // Compared as double: a float widened before printing would read back as 8.0100002 and fail.
    // The next check narrows it to float and demands the identical value.
    EXPECT_EQ(run.lines[0]["ball"][2].get<double>(), 8.01);
    EXPECT_EQ(static_cast<float>(run.lines[0]["ball"][2].get<double>()), 8.45f - 0.44f);
}

TEST(TennisSim, UnfinishedMatchExitsWithOne) {
    SimRun run = run_sim("--matches 2 --max-steps 50");
    EXPECT_EQ(run.status, 1);
    // The second match is still played and reported after the first runs out of steps, and the
    // limit of 50 applies to each match separately.
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_TRUE(run.lines[0]["winner"].is_null());
    EXPECT_EQ(run.lines[1]["steps"], 50);
}

TEST(TennisSim, UnknownOptionsAreRefused) {
    // In turn: an unknown option, a missing value, a value that is no number, and a goal one above
    // the largest 8-bit value. Each must be refused before anything is printed.
    for (const char* args : {"--speed 3", "--seed", "--level x", "--goal 256"}) {
        SimRun run = run_sim(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.lines.empty()) << args;
    }
}

} // namespace
