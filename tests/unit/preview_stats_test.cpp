// The benchmark's pure parts: the frame count from "KELVARO_BENCH", the clock
// difference, the statistics and the printed line.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "preview/stats.hpp"

namespace {

// An empty optional means that no benchmark runs at all, which differs from falling back to 900
// frames.
struct FramesRow {
    const char* value;
    std::optional<std::size_t> frames;
};

// Zero is raised to 1, so a benchmark that runs measures at least one frame. One leading plus and
// leading zeros are accepted; a blank, a second plus, a minus or a trailing letter gives 900.
TEST(BenchFrames, ReadsDigitsWithAnOptionalPlusAndFallsBackTo900) {
    const FramesRow rows[] = {
        {"0", 1},         {"1", 1},       {"20", 20},   {"+20", 20},  {"", 900},     {"+", 900},
        {"abc", 900},     {"-5", 900},    {"20x", 900}, {" 20", 900}, {"++20", 900}, {"00042", 42},
        {"1000000", 1000000},             {"+1000000", 1000000},             // the most measured
        {"1000001", 900},                 {"100000000000", 900},             // more: refused
        {"18446744073709551615", 900},    {"18446744073709551616", 900},     // up to and past 64 bits
        {"99999999999999999999999", 900},
        {"\xff", std::nullopt},           // not UTF-8: no benchmark
        {"+\xc3", std::nullopt},
    };
    // The quotes keep an empty value or one with a leading blank readable in a failure.
    for (const FramesRow& row : rows) EXPECT_EQ(bench_frames(row.value), row.frames) << '"' << row.value << '"';
}

// A refusal says what was asked and what is measured instead; a number within
// the limit, or anything that is no number, is not refused.
TEST(BenchFrames, ANumberAboveTheLimitIsRefusedInOneLine) {
    EXPECT_EQ(bench_frames_refused("1000001"),
              "KELVARO_BENCH 1000001 is more than the 1000000 frames the benchmark measures; measuring 900");
    // The sign is repeated as it was typed. This number is 2^64, which 64-bit arithmetic would
    // wrap to 0 and so take for a small count.
    EXPECT_EQ(bench_frames_refused("+18446744073709551616"),
              "KELVARO_BENCH +18446744073709551616 is more than the 1000000 frames the benchmark measures; measuring 900");
    // A very long value is described by its digit count, which keeps the refusal to one short
    // line.
    EXPECT_EQ(bench_frames_refused(std::string(4000, '9')),
              "KELVARO_BENCH of 4000 digits is more than the 1000000 frames the benchmark measures; measuring 900");
    // "1e9" contains a letter, so it counts as no number: bench_frames falls back without a
    // refusal to print.
    for (const char* kept : {"1000000", "0", "", "+", "abc", "-5", "1e9"}) EXPECT_EQ(bench_frames_refused(kept), std::nullopt) << kept;
}

TEST(BenchClock, MillisecondsAndZeroWhenTheClockWentBackwards) {
    // The arguments are seconds and the result is milliseconds. The tolerance is needed because
    // 10.0025 has no exact binary form.
    EXPECT_NEAR(elapsed_ms(10.0, 10.0025), 2.5, 1e-9);
    EXPECT_EQ(elapsed_ms(10.0, 10.0), 0.0);
    EXPECT_EQ(elapsed_ms(10.0, 9.5), 0.0);
}

struct StatsRow {
    std::vector<double> samples;
    SeriesStats expected;
};

// The index is p x (n - 1), floored. With 2 samples even p99 gives 0.99, hence index 0 and the
// smaller sample, while max still takes the larger.
TEST(BenchStats, MeanAndPercentilesPickSortedSamplesByFlooredIndex) {
    std::vector<double> hundred;
    // Filled downwards so that the result depends on sorting: sorted index 94 then holds 95.
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    const StatsRow rows[] = {
        {{7.5}, {7.5, 7.5, 7.5, 7.5, 7.5}},
        // indices of 5 samples: p50 2, p95 3 (3.8 floored), p99 3, max 4
        {{5, 1, 4, 2, 3}, {3, 3, 4, 4, 5}},
        {{2, 1}, {1.5, 1, 1, 1, 2}},
        // indices of 100 samples: 49, 94, 98
        {hundred, {50.5, 50, 95, 99, 100}},
    };
    for (const StatsRow& row : rows) {
        const SeriesStats stats = summarize(row.samples);
        // The mean is computed and may round; the other figures are samples picked unchanged, so
        // they are compared exactly.
        EXPECT_DOUBLE_EQ(stats.mean, row.expected.mean);
        EXPECT_EQ(stats.p50, row.expected.p50);
        EXPECT_EQ(stats.p95, row.expected.p95);
        EXPECT_EQ(stats.p99, row.expected.p99);
        EXPECT_EQ(stats.max, row.expected.max);
    }
}

TEST(BenchLine, PrintsThreeDecimalTimesAndPlainCounts) {
    EXPECT_EQ(series_line(900, "work", {4.123, 4.011, 5.21, 6.002, 7.345}, 31, 18214),
              "900 work mean=4.123ms p50=4.011 p95=5.210 p99=6.002 max=7.345 draws<=31 tris<=18214\n");
    // 0.0004 rounds down to 0.000 and 0.0005 up to 0.001, while a million is written out without
    // an exponent.
    EXPECT_EQ(series_line(1, "frame", {0.0004, 0.0005, 12345.6789, 1e6, 2.0}, 0, 0),
              "1 frame mean=0.000ms p50=0.001 p95=12345.679 p99=1000000.000 max=2.000 draws<=0 tris<=0\n");
}

TEST(BenchSeries, PrintsWorkThenFrameWithTheLargestCountsOfAnyFrame) {
    FrameSeries series;
    // The arguments are work time, frame time, draws and triangles. With three samples p95 and p99
    // floor 1.9 and 1.98 to index 1, the middle one. The bounds 9 and 900 come from different
    // frames and appear on both lines.
    series.add(1.0, 2.0, 9, 100);
    series.add(3.0, 4.0, 4, 900);
    series.add(2.0, 6.0, 7, 50);
    EXPECT_EQ(series.lines(),
              "3 work mean=2.000ms p50=2.000 p95=2.000 p99=2.000 max=3.000 draws<=9 tris<=900\n"
              "3 frame mean=4.000ms p50=4.000 p95=4.000 p99=4.000 max=6.000 draws<=9 tris<=900\n");
}

} // namespace
