#pragma once
// Shared by every GL test binary: one hidden 1280x720 raylib window for the
// whole binary (a GoogleTest environment), and read-back of render targets or
// the framebuffer into images saved as PNG artifacts in the build tree.

#include <string>
#include <string_view>

#include <raylib.h>
#include "core/asset_tree.hpp"
#include "core/values.hpp"

inline constexpr int GL_WINDOW_WIDTH = 1280;
inline constexpr int GL_WINDOW_HEIGHT = 720;
// The game's asset tree with the characters' head atlases, generated into the
// source tree by the build.
inline const AssetTree GAME_ASSETS{KELVARO_SOURCE_DIR "/assets"};

// An image read back from the GPU, upright, unloaded on destruction.
class Snapshot {
public:
    static Snapshot of_target(const RenderTexture2D& target);
    static Snapshot of_screen();
    // Takes ownership of an upright image.
    static Snapshot adopt(Image image) { return Snapshot(image); }

    Snapshot(Snapshot&& other) noexcept;
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    Snapshot& operator=(Snapshot&&) = delete;
    ~Snapshot();

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // The pixel as 0xRRGGBB, (0, 0) at the top left.
    Hex at(int x, int y) const;
    // Writes KELVARO_BINARY_DIR/artifacts/<name>.png and returns that path.
    std::string save(std::string_view name) const;

private:
    explicit Snapshot(Image image) : image_(image) {}
    Image image_{};
};
