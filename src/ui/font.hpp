#pragma once
// Where the HUD font is found. Hud's constructor passes the value of
// "MORVIK_FONT_DIR" (null when unset); tests pass their own directories.

#include <string>

inline constexpr const char* FONT_FILE = "MorvikSans-Bold.ttf";
inline constexpr const char* DEFAULT_FONT_PATH = "assets/fonts/MorvikSans-Bold.ttf";

// The font in dir when it names an existing regular file, else the default path.
std::string font_path(const char* dir);
