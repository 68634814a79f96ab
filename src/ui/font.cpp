/*
 * Looks for the HUD font in the named directory, then in the asset tree, and words the message for
 * when neither has it. Both find_font and font_not_found build on tree_font, so the path reported
 * is the path tried.
 */
#include "ui/font.hpp"

namespace {

bool is_font_file(const std::filesystem::path& path) {
    // With an error code, a path that cannot be examined counts as no font instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

std::optional<std::filesystem::path> tree_font(const FontSearch& search) {
    return search.assets.file(std::filesystem::path("fonts") / FONT_FILE);
}

std::optional<std::filesystem::path> find_font(const FontSearch& search) {
    if (search.dir && is_font_file(*search.dir / FONT_FILE)) return *search.dir / FONT_FILE;
    const std::optional<std::filesystem::path> shipped = tree_font(search);
    if (shipped && is_font_file(*shipped)) return shipped;
    return std::nullopt;
}

std::optional<std::string> font_not_found(const FontSearch& search) {
    const std::optional<std::filesystem::path> shipped = tree_font(search);
    if (!shipped) return std::nullopt;
    std::string line = "HUD font not found: " + shipped->string();
    if (search.dir) line += " nor " + (*search.dir / FONT_FILE).string() + " (MORVIK_FONT_DIR)";
    else line += std::string(" (MORVIK_FONT_DIR may name the directory holding ") + FONT_FILE + ")";
    return line + "; drawing with raylib's built-in font, which has no Chinese";
}
