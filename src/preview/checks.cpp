/*
 * Holds the decisions a capture depends on, apart from any rendering: they work on plain counts,
 * names and bytes. The skirt check runs in three steps, from choosing captures by name through
 * counting pixels in a fixed window to comparing the counts with two limits.
 */
#include "preview/checks.hpp"

#include <filesystem>

#include "core/fatal.hpp"
#include "core/utf8.hpp"

namespace {

constexpr std::size_t FIRST_COLUMN = 457;
constexpr std::size_t LAST_COLUMN = 506;
constexpr std::size_t FIRST_ROW = 283;
constexpr std::uint32_t MOST_NAVY = 44;
// The window is 50 columns by 17 rows, 850 pixels, so at least 551 of them must be white.
constexpr std::uint32_t LEAST_WHITE = 551;

bool navy(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return b > 61 && g < 116 && r < 52; }
bool white(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return r > 180 && g > 180 && b > 180; }

} // namespace

bool within_budget(const FrameStats& stats, const SceneBudget& budget) {
    return stats.draw_calls <= budget.draw_calls && stats.triangles <= budget.triangles;
}

std::optional<std::string> capture_path(std::string_view directory, std::string_view name) {
    std::string path = (std::filesystem::path(directory) / (std::string(name) + ".png")).string();
    // A zero byte would end the name early once the path is passed on as a C string.
    if (!is_valid_utf8(path) || path.find('\0') != std::string::npos) return std::nullopt;
    return path;
}

bool checks_skirt(std::string_view name) { return name.starts_with("idle"); }

bool SkirtPixels::visible() const { return navy <= MOST_NAVY && white >= LEAST_WHITE; }

SkirtPixels count_skirt_pixels(std::span<const std::uint8_t> rgba) {
    // That is 300 * 640 * 4 = 768000 bytes. Only the total is tested; the caller must supply rows
    // 640 pixels wide.
    if (rgba.size() < (SKIRT_LAST_ROW + 1) * SKIRT_IMAGE_WIDTH * 4) fatal("skirt check needs a 640 x 300 image");
    SkirtPixels pixels;
    for (std::size_t row = FIRST_ROW; row <= SKIRT_LAST_ROW; ++row) {
        for (std::size_t column = FIRST_COLUMN; column <= LAST_COLUMN; ++column) {
            // The first pixel, row 283 and column 457, starts at byte (283 * 640 + 457) * 4 =
            // 726308.
            const std::uint8_t* p = &rgba[(row * SKIRT_IMAGE_WIDTH + column) * 4];
            if (navy(p[0], p[1], p[2])) ++pixels.navy;
            else if (white(p[0], p[1], p[2])) ++pixels.white;
        }
    }
    return pixels;
}

std::string skirt_message(std::string_view name, const SkirtPixels& pixels) {
    return "Rin's white skirt lost occlusion in " + std::string(name) + ": " + std::to_string(pixels.navy) +
           " navy and " + std::to_string(pixels.white) + " white pixels";
}
