/*
 * Picks the game's asset tree and weeds out files that differ from its manifest. find_assets walks
 * the candidate folders in order, takes the first whose manifest parses and carries the wanted
 * version, and runs entry_fault on each listed file that exists. Faulty ones are recorded in the
 * tree's refused list and get a line for the player.
 */
#include "app/assets.hpp"

#include <optional>

#include "app/manifest.hpp"
#include "record/read_file.hpp"

namespace fs = std::filesystem;

namespace {

// The install layout: the binary in <prefix>/bin or <prefix>/libexec, the
// assets in <prefix>/share/kelvaro-tennis/assets.
constexpr const char* INSTALLED_ASSETS = "../share/kelvaro-tennis/assets";

// A manifest that is absent, too large, unparsable or of another version gives the same empty
// result, and the search moves on.
std::optional<Manifest> manifest_in(const fs::path& root, std::string_view version) {
    const std::optional<std::string> text = read_regular_file(root / MANIFEST_FILE, MAX_MANIFEST_BYTES);
    std::optional<Manifest> manifest = text ? parse_manifest(*text) : std::nullopt;
    if (!manifest || manifest->version != version) return std::nullopt;
    return manifest;
}

// What is wrong with the file of an entry, or nothing when it is what the
// entry lists. Sizes are compared before anything is read.
std::optional<std::string> entry_fault(const fs::path& path, const ManifestEntry& entry) {
    // Runs first, so that a pipe or device is turned away before its size is asked for or its
    // bytes are read.
    if (std::optional<std::string> fault = file_fault(path, MAX_ASSET_BYTES)) return fault;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return error.message();
    if (size != entry.size)
        return std::to_string(size) + " bytes, not the " + std::to_string(entry.size) + " its manifest lists";
    const std::optional<FileSum> sum = file_sum(path, entry.size);
    if (!sum) return "it could not be read to its end";
    if (sum->checksum != entry.checksum) return "not the bytes its manifest lists (damaged or replaced)";
    return std::nullopt;
}

std::string joined(const std::vector<fs::path>& paths) {
    std::string text;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Three paths read "a, b or c": at i = 1 a comma goes in, at i = 2, the last, " or ".
        if (i > 0) text += i + 1 == paths.size() ? " or " : ", ";
        text += paths[i].string();
    }
    return text;
}

} // namespace

std::vector<fs::path> asset_candidates(const Whereabouts& where) {
    std::vector<fs::path> candidates = {where.working / "assets"};
    if (!where.program.empty()) {
        candidates.push_back(where.program / "assets");
        // From /usr/bin this gives /usr/share/kelvaro-tennis/assets. The `..` is folded in the
        // text alone, without looking at the disk.
        candidates.push_back((where.program / INSTALLED_ASSETS).lexically_normal());
    }
    return candidates;
}

FoundAssets find_assets(const Whereabouts& where, std::string_view version) {
    const std::vector<fs::path> candidates = asset_candidates(where);
    for (const fs::path& root : candidates) {
        const std::optional<Manifest> manifest = manifest_in(root, version);
        if (!manifest) continue;
        FoundAssets found{AssetTree(root), {}};
        for (const ManifestEntry& entry : manifest->entries) {
            const fs::path path = root / entry.path;
            std::error_code error;
            if (!fs::exists(fs::status(path, error))) continue;  // its loader says so
            const std::optional<std::string> fault = entry_fault(path, entry);
            if (!fault) continue;
            found.tree.refused.push_back(entry.path);
            found.lines.push_back("Refusing the asset " + path.string() + ": " + *fault);
        }
        // The first matching tree is final, even with files refused; later candidates never fill
        // its gaps.
        return found;
    }
    return {AssetTree(), {"No asset tree of Kelvaro Tennis " + std::string(version) + " in " + joined(candidates) +
                          " (none holds its " + MANIFEST_FILE + "); going on without its files"}};
}
