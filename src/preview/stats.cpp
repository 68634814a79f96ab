/*
 * Turns a requested frame count into a bounded one, and per-frame timings into printed lines.
 * FrameSeries gathers two samples per frame and the running maxima; lines() passes copies to
 * summarize, which sorts them, so the stored series stay in frame order. above_cap serves both the
 * count and its refusal message, which therefore agree on what is too large.
 */
#include "preview/stats.hpp"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "core/decimal.hpp"
#include "core/utf8.hpp"

namespace {

// Digits after an optional '+', however many.
bool is_number(std::string_view value) {
    if (value.starts_with('+')) value.remove_prefix(1);
    return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool above_cap(std::string_view value) {
    if (!is_number(value)) return false;
    // The text is known to be digits by now, so a failed parse is taken as a number too large for
    // 64 bits.
    const std::optional<std::uint64_t> frames = parse_unsigned<std::uint64_t>(value);
    return !frames || *frames > MAX_BENCH_FRAMES;
}

} // namespace

std::optional<std::size_t> bench_frames(std::string_view value) {
    if (!is_valid_utf8(value)) return std::nullopt;
    if (above_cap(value)) return DEFAULT_BENCH_FRAMES;
    // "0" is raised to 1 frame, while text that does not parse, such as "abc", gives 900.
    return std::max<std::size_t>(parse_unsigned<std::size_t>(value).value_or(DEFAULT_BENCH_FRAMES), 1);
}

std::optional<std::string> bench_frames_refused(std::string_view value) {
    if (!above_cap(value)) return std::nullopt;
    constexpr std::size_t SHOWN = 24;  // digits quoted; a longer number is named by its length
    const std::string number = value.size() <= SHOWN ? std::string(value) : "of " + std::to_string(value.size()) + " digits";
    return "KELVARO_BENCH " + number + " is more than the " + std::to_string(MAX_BENCH_FRAMES) +
           " frames the benchmark measures; measuring " + std::to_string(DEFAULT_BENCH_FRAMES);
}

double elapsed_ms(double t0, double t1) { return t1 > t0 ? (t1 - t0) * 1000.0 : 0.0; }

SeriesStats summarize(std::vector<double> samples) {
    // With no samples, size() - 1 would wrap round and the mean would divide by zero.
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    const std::size_t last = samples.size() - 1;
    // The division rounds the index down, with no interpolation: for 900 samples last is 899, so
    // p50 reads index 449, p95 854 and p99 890.
    const auto at_percent = [&](std::size_t percent) { return samples[last * percent / 100]; };
    const double sum = std::accumulate(samples.begin(), samples.end(), 0.0);
    return {sum / static_cast<double>(samples.size()), at_percent(50), at_percent(95), at_percent(99), samples.back()};
}

std::string series_line(std::size_t frames, std::string_view name, const SeriesStats& stats, std::int32_t draws,
                        std::int32_t triangles) {
    constexpr const char* FORMAT = "%zu %.*s mean=%.3fms p50=%.3f p95=%.3f p99=%.3f max=%.3f draws<=%d tris<=%d\n";
    const auto print = [&](char* out, std::size_t size) {
        return std::snprintf(out, size, FORMAT, frames, static_cast<int>(name.size()), name.data(), stats.mean,
                             stats.p50, stats.p95, stats.p99, stats.max, draws, triangles);
    };
    // The first pass only measures. The second is given one byte more than size() because snprintf
    // ends with a null, which lands on the string's own terminator.
    std::string line(static_cast<std::size_t>(print(nullptr, 0)), '\0');
    print(line.data(), line.size() + 1);
    return line;
}

void FrameSeries::reserve(std::size_t frames) {
    work.reserve(frames);
    frame.reserve(frames);
}

void FrameSeries::add(double work_ms, double frame_ms, std::int32_t frame_draws, std::int32_t frame_triangles) {
    work.push_back(work_ms);
    frame.push_back(frame_ms);
    draws = std::max(draws, frame_draws);
    triangles = std::max(triangles, frame_triangles);
}

std::string FrameSeries::lines() const {
    return series_line(work.size(), "work", summarize(work), draws, triangles) +
           series_line(frame.size(), "frame", summarize(frame), draws, triangles);
}
