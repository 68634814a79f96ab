#pragma once
// The game's own asset tree, found from where the game was started and
// checked file by file against the manifest the build wrote into it
// (app/manifest.hpp). run_game calls find_assets once at start-up, writes its
// lines to standard error and hands the tree to the HUD font, the head
// atlases and the audio set. A folder that merely holds fonts/ or heads/ is
// not taken for the game's: only its manifest makes a tree the game's.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.hpp"
#include "core/asset_tree.hpp"

// Where the game looks, in order: assets/ in the working directory; assets/
// beside the binary (the build tree links the source tree's there); and
// share/kelvaro-tennis/assets of the install prefix above the binary.
std::vector<std::filesystem::path> asset_candidates(const Whereabouts& where);

struct FoundAssets {
    AssetTree tree;
    // One line for each file refused, or one saying that no tree was found.
    std::vector<std::string> lines;
};

// The first candidate whose manifest is this game's at `version`, with every
// file of it that is there but not what its manifest lists refused (a
// directory, pipe or device in its place, another size, other bytes). A
// missing file is left to its loader, which says so as it would anyway. With
// no such tree, an empty one: every file counts as refused.
FoundAssets find_assets(const Whereabouts& where, std::string_view version);
