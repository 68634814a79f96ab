#pragma once
// Loading a head's painted atlas without trusting the file: its declared size
// is read from the PNG header and must be the atlas layout's before anything
// is decoded, so no file can make the game allocate for a picture larger than
// the atlas. build_head calls load_head_atlas once per character.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/asset_tree.hpp"
#include "render/gpu.hpp"

// The width and height a PNG file declares in its header; nothing when the
// bytes do not begin like a PNG image.
struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
std::optional<PngSize> png_size(std::span<const unsigned char> bytes);

// The tree's heads/<name>.png as a texture. A file that is missing, is not a
// regular file, declares another size than ATLAS_PIXEL_WIDTH x
// ATLAS_PIXEL_HEIGHT or does not decode stops the program with "missing head
// texture", after one line naming the file and what is wrong with it; a file
// the asset check refused stops it at once, the check having named it.
GpuTexture load_head_atlas(const AssetTree& assets, unsigned k);
