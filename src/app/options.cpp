/*
 * Turns environment variables, the process's paths and the clock into plain start-up values. Text
 * that is compared or parsed here goes through text_value; presence flags, directories and the
 * input mapping take the raw lookup.
 */
#include "app/options.hpp"

#include "core/decimal.hpp"
#include "core/utf8.hpp"

#include <cstdlib>

namespace {

// The value of a variable whose text matters: not valid UTF-8 counts as absent.
std::optional<std::string> text_value(const EnvLookup& env, const char* name) {
    auto value = env(name);
    if (value && !is_valid_utf8(*value)) return std::nullopt;
    return value;
}

bool starts_with_zh(const std::optional<std::string>& value) {
    return value && value->starts_with("zh");
}

} // namespace

std::optional<std::string> process_env(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

Whereabouts process_whereabouts() {
    std::error_code error;  // either unknown: an empty path
    std::filesystem::path working = std::filesystem::current_path(error);
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    return {std::move(working), std::move(program)};
}

Options read_options(const EnvLookup& env, bool clip) {
    Options options;
    // Presence is enough, so KELVARO_BENCH=0 also turns the preview on; clip keeps it off whatever
    // is set.
    options.preview = !clip && (env("KELVARO_CAPTURE") || env("KELVARO_BENCH"));
    options.swap_ab = text_value(env, "MORVIK_SWAP_AB") == "1";
    const auto lang = text_value(env, "MORVIK_LANG");
    if (options.preview) {
        options.cn = starts_with_zh(lang);
        options.audio = env("KELVARO_AUDIO").has_value();
        options.no_arena = env("KELVARO_NO_ARENA").has_value();
    } else {
        // LANG counts only when MORVIK_LANG is absent or not valid UTF-8: MORVIK_LANG=en with
        // LANG=zh_CN leaves cn false. The preview branch does not consult LANG.
        options.cn = starts_with_zh(lang ? lang : text_value(env, "LANG"));
        options.save_dir = env("MORVIK_SAVE_DIR");
        options.audio = !clip;
    }
    options.font_dir = env("MORVIK_FONT_DIR");
    options.input_config = env("MORVIK_INPUT_CONFIG");
    return options;
}

std::optional<std::uint64_t> frame_budget(const EnvLookup& env) {
    const auto value = text_value(env, "KELVARO_FRAMES");
    if (!value) return std::nullopt;
    return parse_unsigned<std::uint64_t>(*value);
}

std::uint32_t clock_seed(std::chrono::system_clock::time_point now) {
    const auto since_epoch = now.time_since_epoch();
    if (since_epoch.count() < 0) return 0;
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
    // Keeps the low 32 bits, so 4294967301 ms gives 5 and seeds come round again after about 49.7
    // days.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(millis));
}
