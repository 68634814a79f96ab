#pragma once
// Frame-time statistics and the one line the benchmark prints per series.
// The game's benchmark and the kelvaro-floor program both print through
// here, so their lines always read alike and can be compared.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Frames measured after the warm-up when "KELVARO_BENCH" holds no usable number.
inline constexpr std::size_t DEFAULT_BENCH_FRAMES = 900;
// Frames run first and left out of the statistics (first uploads, target creation).
inline constexpr std::size_t WARM_UP_FRAMES = 120;

// The most frames the benchmark measures: the sample series it keeps grow
// with the count, so no value may ask for more.
inline constexpr std::size_t MAX_BENCH_FRAMES = 1'000'000;

// The measured frame count of a "KELVARO_BENCH" value: an optional '+' and
// digits, at least 1; 900 for an empty value, a lone sign, a number above
// MAX_BENCH_FRAMES (or too large for 64 bits) or anything else; nothing (no
// benchmark) when the value is not valid UTF-8.
std::optional<std::size_t> bench_frames(std::string_view value);

// The one line for standard error when the value is a number above
// MAX_BENCH_FRAMES, which bench_frames refuses; nothing otherwise.
std::optional<std::string> bench_frames_refused(std::string_view value);

// Milliseconds from t0 to t1 (seconds); 0 when the clock went backwards.
double elapsed_ms(double t0, double t1);

struct SeriesStats {
    double mean = 0.0;
    double p50 = 0.0;
    double p95 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};

// Mean and percentiles of the samples (sorted here); all zero for no samples.
SeriesStats summarize(std::vector<double> samples);

// "900 work mean=4.123ms p50=4.011 p95=5.210 p99=6.002 max=7.345 draws<=31 tris<=18214"
// with a line feed.
std::string series_line(std::size_t frames, std::string_view name, const SeriesStats& stats,
                        std::int32_t draws, std::int32_t triangles);

// Both series of one run, "work" first, as printed lines.
struct FrameSeries {
    std::vector<double> work;   // ms from the start of a frame until its drawing is issued
    std::vector<double> frame;  // ms until the frame has been ended
    std::int32_t draws = 0;     // the largest draw-call count seen
    std::int32_t triangles = 0; // the largest triangle count seen

    void reserve(std::size_t frames);
    void add(double work_ms, double frame_ms, std::int32_t frame_draws, std::int32_t frame_triangles);
    std::string lines() const;
};
