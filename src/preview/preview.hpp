#pragma once
// The preview driver: a non-interactive run of the whole game that writes
// reference captures and measures frame cost. The entry point hands it the
// App in preview mode and shuts down normally when it returns.

#include <optional>
#include <string>

#include "app/options.hpp"
#include "preview/sequence.hpp"

struct App;

struct PreviewOptions {
    std::optional<CaptureOptions> captures; // "KELVARO_CAPTURE" set
    std::optional<std::size_t> bench_frames; // "KELVARO_BENCH" set with a UTF-8 value
    std::optional<std::string> bench_refused; // its line when it asks for too many frames
};

PreviewOptions read_preview_options(const EnvLookup& env);

// The capture sequence, then the benchmark, each only when asked for.
void run_preview(App& app, const EnvLookup& env);
