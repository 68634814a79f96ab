/*
 * Environment values become options in one pass; the captures and then the benchmark run from
 * them, so a benchmark asked for together with captures starts from the state they left in the
 * App.
 */
#include "preview/preview.hpp"

#include "app/app.hpp"
#include "preview/bench.hpp"

#include <cstdio>

PreviewOptions read_preview_options(const EnvLookup& env) {
    PreviewOptions options;
    if (const auto directory = env("KELVARO_CAPTURE")) {
        options.captures = CaptureOptions{*directory, env("KELVARO_LITE").has_value(), env("KELVARO_POSES").has_value()};
    }
    if (const auto frames = env("KELVARO_BENCH")) {
        // "2000000" fills both fields: 900 frames and the line saying so.
        options.bench_frames = bench_frames(*frames);
        options.bench_refused = bench_frames_refused(*frames);
    }
    return options;
}

void run_preview(App& app, const EnvLookup& env) {
    const PreviewOptions options = read_preview_options(env);
    if (options.captures) run_captures(app, *options.captures);
    if (options.bench_refused) std::fprintf(stderr, "%s\n", options.bench_refused->c_str());
    if (options.bench_frames) run_benchmark(app, *options.bench_frames);
}
