#pragma once
// Where the HUD font is found. App hands Hud's constructor the directory named
// by "MORVIK_FONT_DIR" (when set) and the asset tree found at start-up; tests
// pass their own directories.

#include <filesystem>
#include <optional>
#include <string>

#include "core/asset_tree.hpp"

inline constexpr const char* FONT_FILE = "MorvikSans-Bold.ttf";

struct FontSearch {
    std::optional<std::filesystem::path> dir;  // MORVIK_FONT_DIR, looked at first
    AssetTree assets;                          // the asset tree: its fonts/ comes next
};

// The font in the asset tree, where it is looked for unless MORVIK_FONT_DIR
// holds it; nothing when there is no tree or the tree's check refused it.
std::optional<std::filesystem::path> tree_font(const FontSearch& search);

// The first of the two places that holds the font as a regular file; nothing
// when neither does.
std::optional<std::filesystem::path> find_font(const FontSearch& search);

// The one line for standard error when find_font finds nothing: the paths
// tried and the variable that points the game at the font. Nothing when the
// tree had no font to offer, which the asset check has already said.
std::optional<std::string> font_not_found(const FontSearch& search);
