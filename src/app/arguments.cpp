/*
 * Reads the command line as pairs of option and value, and gives up on the whole line at the first
 * misfit.
 */
#include "app/arguments.hpp"

#include <string_view>

std::optional<Arguments> parse_arguments(std::span<const char* const> args) {
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string_view option = args[i];
        std::optional<std::filesystem::path>* value = option == "--replay"   ? &parsed.replay
                                                      : option == "--frames" ? &parsed.frames
                                                                             : nullptr;
        // For `--replay a --frames`, the second pass has i = 2 of 3 arguments, so no value is
        // left.
        if (value == nullptr || value->has_value() || i + 1 == args.size()) return std::nullopt;
        *value = args[i + 1];
    }
    if (parsed.frames && !parsed.replay) return std::nullopt;
    return parsed;
}
