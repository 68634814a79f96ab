#pragma once
// The game's asset tree as start-up found and checked it (app/assets.hpp):
// its folder and the files of it that did not match the tree's manifest. The
// font, the head atlases and the audio set ask it for their files; a refused
// file is one they treat as missing, without a word of their own, since the
// check has already named it.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

struct AssetTree {
    std::filesystem::path root;                  // empty: no tree of the game's was found
    std::vector<std::filesystem::path> refused;  // relative to root

    AssetTree() = default;
    explicit AssetTree(std::filesystem::path tree, std::vector<std::filesystem::path> refusals = {})
        : root(std::move(tree)), refused(std::move(refusals)) {}

    // root / relative, or nothing when there is no tree or the check refused
    // that file. The file itself may still be missing.
    std::optional<std::filesystem::path> file(const std::filesystem::path& relative) const {
        if (root.empty() || std::find(refused.begin(), refused.end(), relative) != refused.end()) return std::nullopt;
        return root / relative;
    }
};
