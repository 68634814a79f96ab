// The preview modes of the real game binary: the whole capture sequence with
// idle and pose captures, with and without the audio set, checked image by
// image against its result line; the benchmark's lines; the floor program.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <raylib.h>
#include "run_game.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

// Kept as text because it goes into the environment and is later compared with the count the
// benchmark line prints, so it has to be spelled the way the game prints it, with plain digits.
const char* const BENCH_FRAMES = "30";
const char* const FLOOR = KELVARO_BINARY_DIR "/kelvaro-floor";

// Filled by position from groups 1 to 5 of CAPTURE_LINE, so the order of the members has to follow
// the order of the groups.
struct ResultLine {
    std::string name;
    int width = 0;
    int height = 0;
    int draws = 0;
    int triangles = 0;
};

// A final newline adds no empty entry, but a blank line in the middle is kept and then fails the
// patterns below.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// "home 1024x768 draws/triangles (20, 5000)" gives home, 1024, 768, 20 and 5000. The name may hold
// no dot or slash, as the test appends ".png" to it.
const std::regex CAPTURE_LINE(R"(^([a-z0-9-]+) (\d+)x(\d+) draws/triangles \((\d+), (\d+)\)$)");
// Group 1 is the frame count, 2 the kind, 3 the draws and 4 the triangles. The times are matched
// but not captured; a group added among them would shift the indices the tests use.
const std::regex BENCH_LINE(
    R"(^(\d+) (work|frame) mean=\d+\.\d{3}ms p50=\d+\.\d{3} p95=\d+\.\d{3} p99=\d+\.\d{3} max=\d+\.\d{3} draws<=(\d+) tris<=(\d+)$)");

std::vector<std::string> names_of(const std::vector<ResultLine>& results) {
    std::vector<std::string> names;
    for (const ResultLine& result : results) names.push_back(result.name);
    return names;
}

// Both ends are included: "idle-", 0, 23, padded, gives idle-00 to idle-23. The padding suits
// numbers of at most two digits.
std::vector<std::string> numbered(const std::string& stem, int first, int last, bool padded = false) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(stem + (padded && i < 10 ? "0" : "") + std::to_string(i));
    return names;
}

// The moments of the scripted match: each once, the counted ones numbered from 1 without gaps.
void expect_match_moments(std::vector<std::string> moments) {
    ASSERT_FALSE(moments.empty());
    const auto rally = std::find(moments.begin(), moments.end(), "rally");
    ASSERT_NE(rally, moments.end());
    EXPECT_EQ(std::vector<std::string>(rally, std::min(rally + 3, moments.end())),
              (std::vector<std::string>{"rally", "wide", "small"}));
    // The results screen is optional, but only as the last moment; anywhere else it stays in the
    // list and breaks the count of five at the end.
    if (moments.back() == "results") moments.pop_back();
    int exchanges = 0, impacts = 0;
    std::multiset<std::string> once;
    // A counted name is accepted only when it carries the next number. After exchange1 and
    // exchange2, an exchange4 or a second exchange2 falls into `once` and makes that set too
    // large.
    for (const std::string& name : moments) {
        if (name == "exchange" + std::to_string(exchanges + 1)) ++exchanges;
        else if (name == "impact" + std::to_string(impacts + 1)) ++impacts;
        else once.insert(name);
    }
    EXPECT_LE(exchanges, 12);
    EXPECT_GE(impacts, 1);
    // The multiset keeps duplicates, so a second "cut" counts 2 and fails here.
    for (const char* name : {"rally", "wide", "small", "cut", "smash"}) EXPECT_EQ(once.count(name), 1u) << name;
    // "point" may be missing, so it is taken out before the count; what remains must be just the
    // five names checked above.
    once.erase("point");
    EXPECT_EQ(once.size(), 5u) << "unexpected captures in the scripted match";
}

class Preview : public TempDirTest, public ::testing::WithParamInterface<bool> {};

// raylib reports every image it loads at its default log level.
class QuietImages : public ::testing::Environment {
    void SetUp() override { SetTraceLogLevel(LOG_WARNING); }
};
// The initialiser registers the environment before main runs, so no main of its own is needed.
// GoogleTest owns the object and deletes it.
const auto* const quiet = ::testing::AddGlobalTestEnvironment(new QuietImages);

TEST_P(Preview, CapturesEveryScreenThenTimesTheMatch) {
    GameOptions options{.vars = {{"KELVARO_CAPTURE", (dir / "shots").string()},
                                 {"KELVARO_LITE", ""},
                                 {"KELVARO_POSES", "1"},
                                 {"KELVARO_BENCH", BENCH_FRAMES}},
                        .unset = {"KELVARO_AUDIO", "KELVARO_NO_ARENA", "MORVIK_LANG"}};
    // The name is also in `unset`, but that only drops inherited entries; `vars` are appended
    // afterwards, so the variable reaches the game, set but empty.
    if (GetParam()) options.vars["KELVARO_AUDIO"] = "";
    const GameRun run = run_game_binary(options);
    ASSERT_EQ(run.status, 0) << run.errors;

    std::vector<std::string> lines = lines_of(run.output);
    // The two benchmark lines are cut off the end by iterator, which needs at least two lines to
    // exist.
    ASSERT_GE(lines.size(), 2u) << run.output;
    const std::vector<std::string> bench(lines.end() - 2, lines.end());
    lines.resize(lines.size() - 2);

    std::vector<ResultLine> results;
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, CAPTURE_LINE)) << line;
        results.push_back({m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])});
    }

    // Every line names an opaque image of its size, within the scene budget.
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir / "shots")) files.insert(entry.path().filename().string());
    // With the lookup of each name below, equal counts make lines and files match one to one: a
    // stray file or a name printed twice fails here.
    EXPECT_EQ(files.size(), results.size());
    for (const ResultLine& result : results) {
        SCOPED_TRACE(result.name);
        EXPECT_TRUE(files.contains(result.name + ".png"));
        EXPECT_LE(result.draws, 35);
        EXPECT_LE(result.triangles, 22000);
        EXPECT_GT(result.triangles, 0);
        // An image that fails to load has size zero, so the size checks report it.
        Image image = LoadImage((dir / "shots" / (result.name + ".png")).c_str());
        EXPECT_EQ(image.width, result.width);
        EXPECT_EQ(image.height, result.height);
        Color* pixels = LoadImageColors(image);
        const long translucent = std::count_if(pixels, pixels + image.width * image.height, [](Color c) { return c.a != 255; });
        EXPECT_EQ(translucent, 0);
        // The colours are a separate copy made by raylib, so they are released apart from the
        // image. The checks above don't return on failure, so both releases are reached.
        UnloadImageColors(pixels);
        UnloadImage(image);
    }

    // The staged captures in order and at their sizes, the match's moments between them.
    const std::vector<std::string> names = names_of(results);
    std::vector<std::string> opening = numbered("idle-", 0, 23, true);
    for (const char* name : {"home", "guide", "settings", "select", "rival", "cup"}) opening.push_back(name);
    for (const std::string& name : numbered("hero", 0, 3)) opening.push_back(name);
    opening.push_back("serve");
    std::vector<std::string> closing; // the poses, then the replay screens
    for (int i = 0; i < 4; ++i)
        for (const std::string& name : numbered("pose-" + std::to_string(i) + "-", 0, 3)) closing.push_back(name);
    closing.push_back("replays");
    closing.push_back("watch");
    // The opening has 24 + 6 + 4 + 1 = 35 names and the closing 16 + 2 = 18, so at least 54 are
    // needed. This also keeps the iterator ranges below inside the list.
    ASSERT_GT(names.size(), opening.size() + closing.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + opening.size()), opening);
    EXPECT_EQ(std::vector<std::string>(names.end() - closing.size(), names.end()), closing);
    expect_match_moments({names.begin() + opening.size(), names.end() - closing.size()});
    for (const ResultLine& result : results) {
        const bool small = result.name.starts_with("idle") || result.name.starts_with("hero") ||
                           result.name.starts_with("pose") || result.name == "serve" || result.name == "small";
        const bool wide = result.name == "wide";
        // So pose-2-1 is 640x480, wide 1280x720 and home 1024x768.
        EXPECT_EQ(result.width, small ? 640 : wide ? 1280 : 1024) << result.name;
        EXPECT_EQ(result.height, small ? 480 : wide ? 720 : 768) << result.name;
    }

    // The benchmark's two lines, work first, within the budget.
    std::smatch work, frame;
    // The matches point into the strings of `bench`, which must outlive them.
    ASSERT_TRUE(std::regex_match(bench[0], work, BENCH_LINE)) << bench[0];
    ASSERT_TRUE(std::regex_match(bench[1], frame, BENCH_LINE)) << bench[1];
    EXPECT_EQ(work[1], BENCH_FRAMES);
    EXPECT_EQ(work[2], "work");
    EXPECT_EQ(frame[2], "frame");
    EXPECT_LE(std::stoi(work[3]), 35);
    EXPECT_LE(std::stoi(work[4]), 22000);
}

INSTANTIATE_TEST_SUITE_P(Audio, Preview, ::testing::Bool(),
                         [](const auto& row) { return row.param ? "WithAudio" : "Silent"; });

using PreviewRun = TempDirTest;

TEST_F(PreviewRun, BenchmarkAlonePrintsWorkThenFrame) {
    // The sign shows that the count is read as a number: "+5" comes back as "5". Unsetting the
    // capture variable leaves only the two benchmark lines.
    const GameRun run = run_game_binary({.vars = {{"KELVARO_BENCH", "+5"}}, .unset = {"KELVARO_CAPTURE"}});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> lines = lines_of(run.output);
    ASSERT_EQ(lines.size(), 2u) << run.output;
    EXPECT_TRUE(lines[0].starts_with("5 work mean=")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("5 frame mean=")) << lines[1];
}

TEST_F(PreviewRun, AnUncreatableDirectoryStopsTheRunWithTheReason) {
    // A regular file in the parent's place makes creating the directory fail whatever the user's
    // permissions are.
    write_file(dir / "file", "");
    const struct {
        std::string directory;
        std::string says;
    } cases[] = {
        {(dir / "file" / "shots").string(), "Unable to create capture directory " + (dir / "file" / "shots").string() + ": Not a directory"},
        {"", "Unable to create capture directory: KELVARO_CAPTURE is empty"},
    };
    for (const auto& c : cases) {
        const GameRun run = run_game_binary({.vars = {{"KELVARO_CAPTURE", c.directory}}});
        EXPECT_EQ(run.status, 1) << c.says;
        EXPECT_TRUE(run.output.empty()) << run.output;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    }
}

TEST_F(PreviewRun, TheFloorPrintsTheBenchmarksLinesForEmptyFrames) {
    const GameRun run = run_game_binary({.program = FLOOR, .vars = {{"KELVARO_BENCH", "20"}}});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> lines = lines_of(run.output);
    ASSERT_EQ(lines.size(), 2u) << run.output;
    std::smatch work, frame;
    ASSERT_TRUE(std::regex_match(lines[0], work, BENCH_LINE)) << lines[0];
    ASSERT_TRUE(std::regex_match(lines[1], frame, BENCH_LINE)) << lines[1];
    EXPECT_EQ(work[1], "20");
    EXPECT_EQ(work[2], "work");
    EXPECT_EQ(frame[2], "frame");
    // Empty frames draw nothing, so both figures must be exactly zero, compared as text.
    EXPECT_EQ(frame[3], "0");
    EXPECT_EQ(frame[4], "0");

    // Without a frame count it is a bare window: one frame and no lines.
    const GameRun bare = run_game_binary({.program = FLOOR, .unset = {"KELVARO_BENCH"}});
    // The variable is unset explicitly, since one inherited from the test's environment would
    // bring the lines back.
    EXPECT_EQ(bare.status, 0) << bare.errors;
    EXPECT_TRUE(bare.output.empty()) << bare.output;
}

} // namespace
