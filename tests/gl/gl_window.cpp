// The window environment registers itself at load time, so a GL test binary
// only lists this file among its sources.

#include "gl_window.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

namespace {

// Opens the hidden window that the GL tests of a binary share, and turns GPU pictures into
// Snapshots that tests can probe and save. The environment opens the window before the first test
// and closes it after the last. A Snapshot owns its Image until it is moved from or destroyed.
class GlWindow : public testing::Environment {
public:
    void SetUp() override {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT, "Kelvaro Tennis GL tests");
        ASSERT_TRUE(IsWindowReady()) << "no display: run under xvfb-run";
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed, so there may be no window to close.
        if (IsWindowReady()) CloseWindow();
    }
};

[[maybe_unused]] testing::Environment* const window = testing::AddGlobalTestEnvironment(new GlWindow);

} // namespace

Snapshot Snapshot::of_target(const RenderTexture2D& target) {
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image); // render textures are stored bottom-up
    return Snapshot(image);
}

Snapshot Snapshot::of_screen() { return Snapshot(LoadImageFromScreen()); }

// Leaves other with null data, which its destructor skips, so the pixels are unloaded once.
Snapshot::Snapshot(Snapshot&& other) noexcept : image_(std::exchange(other.image_, Image{})) {}

Snapshot::~Snapshot() {
    if (image_.data != nullptr) UnloadImage(image_);
}

Hex Snapshot::at(int x, int y) const {
    Color c = GetImageColor(image_, x, y);
    // Red 0x36, green 0xc4 and blue 0xf7 give 0x36c4f7; alpha is dropped.
    return (Hex{c.r} << 16) | (Hex{c.g} << 8) | Hex{c.b};
}

std::string Snapshot::save(std::string_view name) const {
    const std::filesystem::path dir = std::filesystem::path(KELVARO_BINARY_DIR) / "artifacts";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (std::string(name) + ".png")).string();
    ExportImage(image_, path.c_str());
    return path;
}
