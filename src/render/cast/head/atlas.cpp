/*
 * Reads a character's head picture from disk and makes it a GPU texture, ending the program at the
 * first step that fails. The bytes pass through png_size, the size comparison and raylib's decoder
 * before the texture is made. A fault found on the way comes back as text, which refuse prints
 * beside the path.
 */
#include "render/cast/head/atlas.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

#include "core/fatal.hpp"
#include "record/read_file.hpp"
#include "render/cast/head/layout.hpp"

namespace {

// The signature, then the header chunk's length, its type and the two sizes.
constexpr std::array<unsigned char, 8> PNG_SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<unsigned char, 4> IHDR{'I', 'H', 'D', 'R'};
// Offsets from the start of the file: 8 signature bytes and a 4-byte length put the type at 12,
// the width at 16 and the height at 20, so the sizes end at 24.
constexpr std::size_t IHDR_TYPE = 12;
constexpr std::size_t IHDR_WIDTH = 16;
constexpr std::size_t IHDR_END = 24;

// Big-endian, as PNG stores its integers: bytes 0, 0, 6, 24 give 6 * 256 + 24 = 1560. The caller
// makes sure that at + 3 is inside the span.
std::uint32_t u32(std::span<const unsigned char> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// What is wrong with the atlas file's bytes, or nothing when they decode into `image`.
std::optional<std::string> decode_fault(std::span<const unsigned char> bytes, Image& image) {
    const std::optional<PngSize> size = png_size(bytes);
    if (!size) return "not a PNG image";
    if (size->width != ATLAS_PIXEL_WIDTH || size->height != ATLAS_PIXEL_HEIGHT)
        return "it declares " + std::to_string(size->width) + " x " + std::to_string(size->height) +
               " pixels, not the atlas's " + std::to_string(ATLAS_PIXEL_WIDTH) + " x " + std::to_string(ATLAS_PIXEL_HEIGHT);
    image = LoadImageFromMemory(".png", bytes.data(), static_cast<int>(bytes.size()));
    if (!IsImageValid(image)) return "a PNG image raylib cannot decode";
    return std::nullopt;
}

[[noreturn]] void refuse(const std::filesystem::path& path, const std::string& fault) {
    std::fprintf(stderr, "Unable to load the head atlas %s: %s\n", path.c_str(), fault.c_str());
    fatal("missing head texture");
}

} // namespace

std::optional<PngSize> png_size(std::span<const unsigned char> bytes) {
    // The length test has to come first, since the two comparisons and the reads below index
    // without checks.
    if (bytes.size() < IHDR_END || !std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), bytes.begin()) ||
        !std::equal(IHDR.begin(), IHDR.end(), bytes.begin() + IHDR_TYPE))
        return std::nullopt;
    return PngSize{u32(bytes, IHDR_WIDTH), u32(bytes, IHDR_WIDTH + 4)};
}

GpuTexture load_head_atlas(const AssetTree& assets, unsigned k) {
    const std::optional<std::filesystem::path> path =
        assets.file(std::filesystem::path("heads") / (std::string(HEAD_NAMES[k]) + ".png"));
    if (!path) fatal("missing head texture");
    const std::optional<std::string> bytes = read_regular_file(*path, MAX_ASSET_BYTES);
    if (!bytes) refuse(*path, file_fault(*path, MAX_ASSET_BYTES).value_or("it could not be read"));
    Image image{};
    const auto data = std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
    if (const std::optional<std::string> fault = decode_fault(data, image)) refuse(*path, *fault);
    GpuTexture texture(image);
    // Image has no destructor, so its pixels are freed by hand, after the texture is made from
    // them and before refuse, which does not return.
    UnloadImage(image);
    if (!texture.valid()) refuse(*path, "its texture could not be made");
    return texture;
}
