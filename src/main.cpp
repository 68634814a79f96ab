// Kelvaro Tennis: configured by environment variables; its arguments only
// open a replay (app/arguments.hpp). The shell runs the game; in preview mode
// it hands the App to the preview driver, with --frames to the clip writer.
#include <cstdio>
#include <span>

#include "app/app.hpp"
#include "preview/clip.hpp"
#include "preview/preview.hpp"

int main(int argc, char** argv) {
    const std::span<const char* const> args(argv, static_cast<std::size_t>(argc));
    const std::optional<Arguments> arguments = parse_arguments(args.empty() ? args : args.subspan(1));
    if (!arguments) {
        std::fprintf(stderr, "%s\n", ARGUMENTS_USAGE);
        return 2;
    }
    return run_game(process_env, process_whereabouts(), *arguments, {run_preview, write_clip});
}
