// kelvaro-sim's replay commands from outside: a recorded match replays to
// the same score and steps; every unfit file gets one line and its exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "replay/encode.hpp"
#include "replay/file.hpp"
#include "replay_matches.hpp"
#include "support/temp_dir.hpp"

namespace {

// Runs the kelvaro-sim program as a child process and judges it by its exit status and printed
// lines. The tests go through sim, which hands a command to the shell and collects the result in a
// SimRun. Replay files come from the program's own --record or from record_autopilot and encode,
// some then spoiled, and live in the fixture's temporary directory.
struct SimRun {
    int status = -1;
    std::vector<std::string> lines; // standard output and standard error
};

SimRun sim(const std::string& args) {
    const std::string command = std::string(KELVARO_BINARY_DIR "/kelvaro-sim ") + args + " 2>&1";
    SimRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string line;
    // c is an int because EOF must stay distinct from every byte value.
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') line += static_cast<char>(c);
        else run.lines.push_back(std::exchange(line, {}));
    }
    const int raw = pclose(pipe);
    // pclose gives a wait status, and WEXITSTATUS has a meaning only after a normal exit; any
    // other end is reported as -1, as is a failed popen.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

class ReplaySim : public TempDirTest {};

TEST_F(ReplaySim, RecordedMatchReplaysToTheSameScoreAndSteps) {
    const std::string file = (dir / "match.kreplay").string();
    const SimRun recorded = sim("--seed 21 --hero 1 --cpu 2 --level 1 --goal 3 --record " + file);
    ASSERT_EQ(recorded.status, 0);
    // Standard error is merged in, so a single line also means nothing was printed there.
    ASSERT_EQ(recorded.lines.size(), 1u);
    const nlohmann::json summary = nlohmann::json::parse(recorded.lines[0]);

    const SimRun replayed = sim("--replay " + file);
    EXPECT_EQ(replayed.status, 0);
    ASSERT_EQ(replayed.lines.size(), 1u);
    std::smatch m;
    // regex_match must cover the whole line; the groups are the path, both scores and the steps,
    // while the hash is checked only for its form.
    ASSERT_TRUE(std::regex_match(replayed.lines[0], m,
                                 std::regex("replay (.*): score (\\d+)-(\\d+), steps (\\d+), hash [0-9a-f]{16}, ok")))
        << replayed.lines[0];
    EXPECT_EQ(m[1], file);
    EXPECT_EQ(std::stoi(m[2]), summary["score"][0]);
    EXPECT_EQ(std::stoi(m[3]), summary["score"][1]);
    EXPECT_EQ(std::stoi(m[4]), summary["steps"]);
}

TEST_F(ReplaySim, UnfitFilesGetOneLineAndTheirStatus) {
    const Replay replay = record_autopilot(quick_match(5, 0, 1, 0, 1)).replay;
    const std::vector<std::uint8_t> bytes = encode(replay);
    Replay wrong = replay;
    // The changed hash is encoded anew, so the file itself still reads and the mismatch shows only
    // at the last step.
    wrong.ending.hash ^= 1;
    ASSERT_EQ(write_replay_file(dir / "diverged.kreplay", encode(wrong)), std::nullopt);
    ASSERT_EQ(write_replay_file(dir / "cut.kreplay", std::span(bytes).first(100)), std::nullopt);
    write_file(dir / "notes.txt", "not a replay\n");
    // One byte over the limit, the smallest size that must be refused as too large.
    write_file(dir / "huge.kreplay", std::string(MAX_REPLAY_BYTES + 1, 'K'));
    std::filesystem::create_directory(dir / "folder");

    // Status 1 is for a file whose contents or size do not fit, 2 for a path that cannot be opened
    // as a regular file.
    const struct {
        std::string file;
        int status;
        std::string says;
    } cases[] = {
        {"diverged.kreplay", 1, "diverged at step " + std::to_string(replay.ending.steps)},
        {"cut.kreplay", 1, "truncated: 100 of " + std::to_string(bytes.size()) + " bytes"},
        {"notes.txt", 1, "not a replay file"},
        {"huge.kreplay", 1, "larger than any replay (over " + std::to_string(MAX_REPLAY_BYTES) + " bytes)"},
        {"missing.kreplay", 2, "cannot open: No such file or directory"},
        {"folder", 2, "cannot open: not a regular file"},
    };
    for (const auto& c : cases) {
        const std::string path = (dir / c.file).string();
        const SimRun run = sim("--replay " + path);
        EXPECT_EQ(run.status, c.status) << c.file;
        // Comparing whole vectors also fails on an extra line.
        EXPECT_EQ(run.lines, std::vector<std::string>{"replay " + path + ": " + c.says}) << c.file;
    }
}

TEST_F(ReplaySim, HelpListsTheOptionsAndMixedOptionsAreRefused) {
    const SimRun help = sim("--help");
    EXPECT_EQ(help.status, 0);
    std::string text;
    for (const std::string& line : help.lines) text += line + '\n';
    for (const char* option : {"--seed", "--max-steps", "--trace", "--record FILE", "--replay FILE", "--help"})
        EXPECT_NE(text.find(option), std::string::npos) << option;

    const std::string file = (dir / "x.kreplay").string();
    // The last element is spelled as a std::string because the braced list needs one type
    // throughout.
    for (const std::string& args : {"--replay " + file + " --seed 3", "--trace --replay " + file,
                                    "--record " + file + " --matches 2", std::string("--replay")}) {
        const SimRun run = sim(args);
        EXPECT_EQ(run.status, 2) << args;
        ASSERT_FALSE(run.lines.empty()) << args;
        // A missing file gives status 2 as well, so the usage line is what shows that the options
        // were refused.
        EXPECT_TRUE(run.lines[0].starts_with("usage: kelvaro-sim")) << args;
    }
    // The refused --record run must not have created its file.
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
