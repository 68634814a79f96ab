// kelvaro-manifest: writes the asset tree's manifest (app/manifest.hpp) for
// the files named, each relative to the tree, under the build's version. Run
// by the asset rules in cmake/Assets.cmake once every asset is generated. A
// file is read from the tree's folder, or after `--from DIR` from DIR: the
// browser page packs one tree from two folders (assets/ with its audio/ taken
// from page-assets/), and its manifest lists what it packs. The manifest is
// replaced whole (core's write_atomically), and only when its text changes
// (else only its time is renewed, for the build's bookkeeping), since every
// build tree writes the same source-tree file and its tests may be reading it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "app/manifest.hpp"
#include "core/atomic_write.hpp"
#include "record/read_file.hpp"

namespace fs = std::filesystem;

namespace {

std::string current_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kelvaro-manifest ASSET_DIR VERSION FILE... [--from DIR FILE...]\n");
        return 2;
    }
    const fs::path root = argv[1];
    fs::path from = root;
    Manifest manifest{argv[2], {}};
    for (int i = 3; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--from" && i + 1 < argc) {
            from = argv[++i];
            continue;
        }
        const std::optional<ManifestEntry> entry = manifest_entry(from, argv[i], MAX_ASSET_BYTES);
        if (!entry) {
            std::fprintf(stderr, "kelvaro-manifest: %s: not a readable file\n", (from / argv[i]).c_str());
            return 1;
        }
        manifest.entries.push_back(*entry);
    }
    const std::string text = manifest_text(manifest);
    if (!parse_manifest(text)) {
        std::fprintf(stderr, "kelvaro-manifest: the version or a path cannot be written in a manifest\n");
        return 1;
    }
    const fs::path path = root / MANIFEST_FILE;
    if (current_text(path) == text) {
        std::error_code error;
        fs::last_write_time(path, fs::file_time_type::clock::now(), error);
        return 0;
    }
    if (!write_atomically(path, std::as_bytes(std::span(text)), private_temporary(path))) {
        std::fprintf(stderr, "kelvaro-manifest: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
