#include "ui/font.hpp"

namespace {

bool is_font_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::filesystem::path default_font_path(const FontSearch& search) { return search.assets / "fonts" / FONT_FILE; }

std::optional<std::filesystem::path> find_font(const FontSearch& search) {
    if (search.dir && is_font_file(*search.dir / FONT_FILE)) return *search.dir / FONT_FILE;
    if (is_font_file(default_font_path(search))) return default_font_path(search);
    return std::nullopt;
}

std::string font_not_found(const FontSearch& search) {
    std::string line = "HUD font not found: " + default_font_path(search).string();
    if (search.dir) line += " nor " + (*search.dir / FONT_FILE).string() + " (MORVIK_FONT_DIR)";
    else line += std::string(" (MORVIK_FONT_DIR may name the directory holding ") + FONT_FILE + ")";
    return line + "; drawing with raylib's built-in font, which has no Chinese";
}
