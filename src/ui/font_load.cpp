/*
 * Reads the file once into memory, checks those bytes and passes the same bytes to raylib, so the
 * data parsed is the data checked. Each failure leaves through refuse, which still returns a
 * usable font.
 */
#include "ui/font_load.hpp"

#include <cstdio>
#include <optional>

#include "record/read_file.hpp"
#include "ui/font_check.hpp"

namespace {

Font refuse(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "Unable to load the HUD font %s: %s\n", path.c_str(), reason.c_str());
    return GetFontDefault();
}

} // namespace

Font load_font_file(const std::string& path, int pixels, std::span<const int> glyphs) {
    const std::optional<std::string> bytes = read_regular_file(path, MAX_FONT_BYTES);
    // The reason is looked up after the read has failed, so a general one stands in when
    // file_fault returns none.
    if (!bytes) return refuse(path, file_fault(path, MAX_FONT_BYTES).value_or("it could not be read"));
    const std::span<const unsigned char> data(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
    if (std::optional<std::string> fault = font_fault(data, glyphs)) return refuse(path, *fault);
    return LoadFontFromMemory(".ttf", data.data(), static_cast<int>(data.size()), pixels, glyphs.data(),
                              static_cast<int>(glyphs.size()));
}
