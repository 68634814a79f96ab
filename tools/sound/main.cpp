// kelvaro-sound [--page] OUT_DIR [FILE…]: synthesizes the game's sound effects
// and music into OUT_DIR (all of them, or just the named files); with --page,
// the browser page's lighter set instead. Run at build time by the rules in
// cmake/Assets.cmake; the same program always writes the same bytes, and a
// file that would not change is left alone.

#include <atomic>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "catalogue.hpp"

int main(int argc, char** argv) {
    const bool page = argc > 1 && std::string_view(argv[1]) == "--page";
    const int first = page ? 2 : 1;  // OUT_DIR's place
    if (argc <= first) {
        std::fprintf(stderr, "usage: kelvaro-sound [--page] OUT_DIR [FILE...]\n");
        return 2;
    }
    const std::string dir = argv[first];
    const std::vector<sound::Asset>& assets = page ? sound::page_catalogue() : sound::catalogue();
    const bool all = argc == first + 1;
    std::vector<const sound::Asset*> wanted;
    for (const sound::Asset& asset : assets) {
        bool named = all;
        for (int i = first + 1; i < argc; ++i) named = named || asset.file == std::string_view(argv[i]);
        if (named) wanted.push_back(&asset);
    }
    if (wanted.size() != (all ? assets.size() : static_cast<std::size_t>(argc - first - 1))) {
        std::fprintf(stderr, "kelvaro-sound: unknown file name among the arguments\n");
        return 2;
    }
    // A few workers share the list from its end, so the two songs, which
    // take most of the time and come last, start first.
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> failed = false;
    const auto work = [&] {
        for (std::size_t i = next++; i < wanted.size(); i = next++) {
            const sound::Asset& asset = *wanted[wanted.size() - 1 - i];
            if (!sound::write_asset(dir + "/" + asset.file, asset.render())) failed = true;
        }
    };
    std::vector<std::thread> workers;
    for (int k = 0; k < 3; ++k) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
    return failed ? 1 : 0;
}
