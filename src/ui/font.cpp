#include "ui/font.hpp"

#include <filesystem>

std::string font_path(const char* dir) {
    if (dir == nullptr) return DEFAULT_FONT_PATH;
    std::filesystem::path candidate = std::filesystem::path(dir) / FONT_FILE;
    std::error_code error;
    return std::filesystem::is_regular_file(candidate, error) ? candidate.string() : DEFAULT_FONT_PATH;
}
