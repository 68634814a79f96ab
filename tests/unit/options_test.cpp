/*
 * Checks how environment variables, command-line arguments and clock readings turn into start-up
 * settings. Most tests put variables in a map, which env_of wraps as the lookup that the reading
 * functions query, so the real environment of the test run plays no part. Unset, empty and
 * malformed values are kept apart throughout, because the settings treat them differently. The
 * mode matters too: a preview, an interactive run and a clip can read the same variables to
 * different results.
 */
#include "app/app.hpp"
#include "app/options.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Vars = std::map<std::string, std::string>;

// The lambda holds its own copy of the map, so the lookup stays valid after a temporary passed to
// it is gone. A missing name gives nullopt and a variable set to nothing gives an empty string.
EnvLookup env_of(const Vars& vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        const auto found = vars.find(name);
        if (found == vars.end()) return std::nullopt;
        return found->second;
    };
}

// Begins with "zh" but ends in a byte that UTF-8 never uses, so a reader that looked only at the
// prefix would wrongly take it for Chinese.
const std::string NOT_UTF8 = "zh\xff";

Options read(const Vars& vars) { return read_options(env_of(vars)); }

} // namespace

TEST(Options, FrameBudget) {
    struct Case {
        std::optional<std::string> value;
        std::optional<std::uint64_t> frames;
    };
    // One leading plus is accepted, but no minus, space or trailing character. The largest 64-bit
    // value is still read; one more gives no budget instead of wrapping to 0.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"0", 0},
        {"3", 3},
        {"+3", 3},
        {"-3", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"3x", std::nullopt},
        {" 3", std::nullopt},
        {"+", std::nullopt},
        {"18446744073709551615", 18446744073709551615ull},
        {"18446744073709551616", std::nullopt},
        {"123456789012345678901", std::nullopt},
        {"3\xff", std::nullopt},
    };
    for (const Case& c : cases) {
        Vars vars;
        // Left out of the map when the case has no value, so that unset is tested apart from
        // empty.
        if (c.value) vars["KELVARO_FRAMES"] = *c.value;
        EXPECT_EQ(frame_budget(env_of(vars)), c.frames) << c.value.value_or("(unset)");
    }
}

TEST(Options, PreviewModeComesFromCaptureOrBenchEvenWhenEmpty) {
    EXPECT_FALSE(read({}).preview);
    EXPECT_TRUE(read({{"KELVARO_CAPTURE", ""}}).preview);
    EXPECT_TRUE(read({{"KELVARO_BENCH", "10"}}).preview);
}

TEST(Options, LanguageDefault) {
    struct Case {
        Vars vars;
        bool cn;
    };
    // A readable MORVIK_LANG decides alone: "z" gives false even with a Chinese LANG. One that is
    // not UTF-8 counts as unset, so LANG is asked next and zh_CN.UTF-8 gives true.
    const Case cases[] = {
        {{}, false},
        {{{"MORVIK_LANG", "zh_CN.UTF-8"}}, true},
        {{{"MORVIK_LANG", "en"}, {"LANG", "zh_CN.UTF-8"}}, false},
        {{{"MORVIK_LANG", "z"}}, false},
        {{{"MORVIK_LANG", "z"}, {"LANG", "zh_CN.UTF-8"}}, false},
        {{{"LANG", "zh_TW.UTF-8"}}, true},
        {{{"LANG", "en_US.UTF-8"}}, false},
        {{{"MORVIK_LANG", NOT_UTF8}, {"LANG", "zh_CN.UTF-8"}}, true},
        {{{"MORVIK_LANG", NOT_UTF8}}, false},
        {{{"LANG", NOT_UTF8}}, false},
        // Preview mode never looks at LANG.
        {{{"KELVARO_BENCH", ""}, {"LANG", "zh_CN.UTF-8"}}, false},
        {{{"KELVARO_BENCH", ""}, {"MORVIK_LANG", "zh"}}, true},
    };
    for (const Case& c : cases) {
        const Options options = read(c.vars);
        EXPECT_EQ(options.cn, c.cn) << ::testing::PrintToString(c.vars);
    }
}

TEST(Options, SwapNeedsExactlyOne) {
    // The value is compared as text, not read as a number: "01" and "1 " both fail.
    for (const auto& [value, swap] : std::map<std::string, bool>{
             {"1", true}, {"yes", false}, {"01", false}, {"", false}, {"1 ", false}}) {
        EXPECT_EQ(read({{"MORVIK_SWAP_AB", value}}).swap_ab, swap) << value;
    }
}

TEST(Options, PreviewOnlyAndInteractiveOnlyVariables) {
    const Vars all = {{"KELVARO_AUDIO", ""}, {"KELVARO_NO_ARENA", ""}, {"MORVIK_SAVE_DIR", "/tmp/s"}};
    const Options interactive = read(all);
    EXPECT_TRUE(interactive.audio);
    // KELVARO_NO_ARENA is set here but has no effect outside preview mode.
    EXPECT_FALSE(interactive.no_arena);
    EXPECT_EQ(interactive.save_dir, "/tmp/s");

    // The same variables plus one, so any difference from the interactive options comes from the
    // mode.
    Vars preview_vars = all;
    preview_vars["KELVARO_CAPTURE"] = "/tmp/shots";
    const Options preview = read(preview_vars);
    EXPECT_TRUE(preview.audio);
    EXPECT_TRUE(preview.no_arena);
    EXPECT_EQ(preview.save_dir, std::nullopt);

    // In a preview, sound has to be asked for: with KELVARO_AUDIO unset there is none.
    EXPECT_FALSE(read({{"KELVARO_BENCH", "5"}}).audio);
}

// Writing a replay's frames is no preview, whatever the variables say: the
// career is read for its language, and no sound is made.
TEST(Options, AClipIgnoresThePreviewVariablesAndHasNoSound) {
    // The final true marks a clip. Without it KELVARO_CAPTURE would select preview mode, which
    // drops the save directory, as the test before shows.
    const Options clip = read_options(env_of({{"KELVARO_CAPTURE", "/tmp/shots"},
                                              {"KELVARO_AUDIO", ""},
                                              {"MORVIK_SAVE_DIR", "/tmp/s"},
                                              {"MORVIK_LANG", "zh"}}),
                                      true);
    EXPECT_FALSE(clip.preview);
    EXPECT_FALSE(clip.audio);
    EXPECT_EQ(clip.save_dir, "/tmp/s");
    EXPECT_TRUE(clip.cn);
}

TEST(Arguments, OnlyAReplayAndItsFramesDirectory) {
    struct Case {
        std::vector<const char*> args;
        std::optional<Arguments> parsed;
    };
    // The two options may come in either order, but --frames needs --replay, and a repeated option
    // is refused instead of the last one winning.
    const Case cases[] = {
        {{}, Arguments{}},
        {{"--replay", "a.kreplay"}, Arguments{"a.kreplay", std::nullopt}},
        {{"--replay", "a.kreplay", "--frames", "out"}, Arguments{"a.kreplay", "out"}},
        {{"--frames", "out", "--replay", "a.kreplay"}, Arguments{"a.kreplay", "out"}},
        {{"--frames", "out"}, std::nullopt}, // frames of nothing
        {{"--replay"}, std::nullopt},        // no file
        {{"--replay", "a.kreplay", "--replay", "b.kreplay"}, std::nullopt},
        {{"a.kreplay"}, std::nullopt}, // a file alone
        {{"--replay", "a.kreplay", "--help"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Arguments> parsed = parse_arguments(c.args);
        // Must be an ASSERT: past it both results are present or both are empty, so the one test
        // of parsed below covers both dereferences.
        ASSERT_EQ(parsed.has_value(), c.parsed.has_value()) << c.args.size();
        if (!parsed) continue;
        EXPECT_EQ(parsed->replay, c.parsed->replay);
        EXPECT_EQ(parsed->frames, c.parsed->frames);
    }
}

TEST(Options, FontDirectoryAndMappingDocumentAreReadInEitherMode) {
    EXPECT_EQ(read({}).font_dir, std::nullopt);
    EXPECT_EQ(read({{"MORVIK_FONT_DIR", "/opt/fonts"}}).font_dir, "/opt/fonts");
    EXPECT_EQ(read({{"KELVARO_BENCH", "5"}, {"MORVIK_FONT_DIR", "fonts"}}).font_dir, "fonts");
    EXPECT_EQ(read({}).input_config, std::nullopt);
    EXPECT_EQ(read({{"MORVIK_INPUT_CONFIG", "/home/me/pad.json"}}).input_config, "/home/me/pad.json");
    // An empty path is handed on as an empty string, not turned into "unset".
    EXPECT_EQ(read({{"KELVARO_CAPTURE", "/tmp/c"}, {"MORVIK_INPUT_CONFIG", ""}}).input_config, "");
}

TEST(Options, ClockSeedIsMillisecondsWrappedTo32Bits) {
    using namespace std::chrono;
    const auto at = [](milliseconds ms) { return system_clock::time_point(duration_cast<system_clock::duration>(ms)); };
    EXPECT_EQ(clock_seed(at(milliseconds(1234))), 1234u);
    // 4294967296 is 2 to the 32nd, so only the 5 remains.
    EXPECT_EQ(clock_seed(at(milliseconds(4294967296ll + 5))), 5u);
    // 1999 microseconds are cut to 1 millisecond, not rounded to 2.
    EXPECT_EQ(clock_seed(system_clock::time_point(microseconds(1999))), 1u);
    // A clock before the epoch gives 0, not the wrapped 4294967286.
    EXPECT_EQ(clock_seed(at(milliseconds(-10))), 0u);
}

TEST(FrameTime, ClampsToZeroAndSeventyFiveMilliseconds) {
    EXPECT_FLOAT_EQ(clamp_frame_time(10.5, 10.0), 0.075f);
    EXPECT_FLOAT_EQ(clamp_frame_time(10.0, 10.5), 0.0f);
    // The subtraction must be done in double and narrowed afterwards. Done in float, the rounding
    // of 1.016 would push the difference beyond what EXPECT_FLOAT_EQ tolerates.
    EXPECT_FLOAT_EQ(clamp_frame_time(1.016, 1.0), static_cast<float>(1.016 - 1.0));
}
