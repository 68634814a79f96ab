// kelvaro-heads: paints the four head atlases (rin.png, mio.png, kai.png,
// sora.png) into the directory it is given. Run by the asset rule in
// cmake/Assets.cmake; the same program always writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>

#include <raylib.h>

#include "canvas.hpp"
#include "characters.hpp"  // and the atlas layout: HEAD_NAMES, ATLAS_PIXEL_WIDTH, ATLAS_PIXEL_HEIGHT
#include "core/atomic_write.hpp"

namespace {

// Encoded in memory and put in place atomically, so a reader never sees half a file.
bool write_png(const Canvas& canvas, const std::filesystem::path& path) {
    std::vector<std::uint8_t> pixels = canvas.bytes();
    const Image image{pixels.data(), canvas.width(), canvas.height(), 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8};
    int size = 0;
    const std::unique_ptr<unsigned char, decltype(&MemFree)> png(ExportImageToMemory(image, ".png", &size), &MemFree);
    if (png == nullptr || size <= 0) return false;
    const std::span<const std::byte> bytes = std::as_bytes(std::span(png.get(), static_cast<std::size_t>(size)));
    return write_atomically(path, bytes, private_temporary(path));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvaro-heads OUTPUT_DIR\n");
        return 2;
    }
    SetTraceLogLevel(LOG_WARNING);
    std::filesystem::path directory = argv[1];
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    for (int character = 0; character < int(HEAD_NAMES.size()); ++character) {
        Canvas canvas(ATLAS_PIXEL_WIDTH, ATLAS_PIXEL_HEIGHT);
        paint_head(canvas, character);
        std::filesystem::path path = directory / (std::string(HEAD_NAMES[character]) + ".png");
        if (!write_png(canvas, path)) {
            std::fprintf(stderr, "Unable to write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
