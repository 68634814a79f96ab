#pragma once
// The preview driver's pure checks: the scene budget, where a capture is
// written, and the count behind the idle captures' skirt check. capture()
// applies them to each rendered frame; tests feed them hand-made values.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "render/gpu.hpp"

inline constexpr std::int32_t DRAW_CALL_BUDGET = 35;
inline constexpr std::int32_t TRIANGLE_BUDGET = 22000;

// The most one frame may draw; the driver holds every frame to the game's.
struct SceneBudget {
    std::int32_t draw_calls = DRAW_CALL_BUDGET;
    std::int32_t triangles = TRIANGLE_BUDGET;
};

bool within_budget(const FrameStats& stats, const SceneBudget& budget = {});

// directory / (name + ".png"); nothing when that is not valid UTF-8 or holds a zero byte.
std::optional<std::string> capture_path(std::string_view directory, std::string_view name);

// Only the idle captures, whose names begin with "idle", check the skirt.
bool checks_skirt(std::string_view name);

// Navy and white pixels in the window where RIN's white skirt stands on the
// idle stage: columns 457-506, rows 283-299 from the top of a 640-pixel-wide
// RGBA image.
struct SkirtPixels {
    std::uint32_t navy = 0;
    std::uint32_t white = 0;

    // The skirt shows: at most 44 navy and at least 551 white pixels.
    bool visible() const;
};

inline constexpr std::size_t SKIRT_IMAGE_WIDTH = 640;
inline constexpr std::size_t SKIRT_LAST_ROW = 299;

// rgba holds at least SKIRT_LAST_ROW + 1 rows of SKIRT_IMAGE_WIDTH pixels, 4 bytes each.
SkirtPixels count_skirt_pixels(std::span<const std::uint8_t> rgba);

// "Rin's white skirt lost occlusion in idle-03: 50 navy and 12 white pixels"
std::string skirt_message(std::string_view name, const SkirtPixels& pixels);
