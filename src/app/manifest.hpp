#pragma once
// The asset manifest: the file the build writes into the asset tree, naming
// the game and the build's version on its first line and then every file of
// the tree on a line of its own, with its checksum, size and path:
//
//   Kelvaro Tennis assets 1.0
//   3c9a1f0e8d7b6a55 40324 fonts/MorvikSans-Bold.ttf
//
// kelvaro-manifest writes it when the assets are generated (cmake/Assets.cmake);
// at start-up the game recognises its own tree by it and checks each file
// against its line (app/assets.hpp). The checksum is XXH3's 64 bits: fast
// enough to read the whole tree at every start.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* MANIFEST_FILE = "manifest.txt";
inline constexpr const char* MANIFEST_HEADING = "Kelvaro Tennis assets ";
// Far above a manifest of the game's few dozen files.
inline constexpr std::size_t MAX_MANIFEST_BYTES = std::size_t{64} << 10;

struct ManifestEntry {
    std::filesystem::path path;  // relative, '/'-separated, never leaving the tree
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;

    friend bool operator==(const ManifestEntry&, const ManifestEntry&) = default;
};

struct Manifest {
    std::string version;  // the build's, as the game binary knows it
    std::vector<ManifestEntry> entries;

    friend bool operator==(const Manifest&, const Manifest&) = default;
};

// The file's text: the heading with the version, then one line per entry in order.
std::string manifest_text(const Manifest& manifest);

// The manifest in a file's text; nothing unless every line is in the form
// above and every path is relative without "." or ".." parts.
std::optional<Manifest> parse_manifest(std::string_view text);

// The size and checksum of a regular file, read to its end in small pieces (so
// a large file costs no memory), or nothing when it is not a regular file,
// holds more than `cap` bytes or cannot be read. Links are followed; opening
// never blocks.
struct FileSum {
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
};
std::optional<FileSum> file_sum(const std::filesystem::path& path, std::uint64_t cap);

// The entry of the file `relative` under `root`, or nothing when file_sum gives none.
std::optional<ManifestEntry> manifest_entry(const std::filesystem::path& root, const std::filesystem::path& relative,
                                            std::uint64_t cap);
