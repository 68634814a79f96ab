#include "front/labels.hpp"

#include <algorithm>
#include <string_view>

namespace {

// Labels are our own literals, so they are trusted to be valid UTF-8.
void add_codepoints(std::string_view text, std::vector<char32_t>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (code >= 0x80) out.push_back(code);
        i += length;
    }
}

} // namespace

std::vector<char32_t> label_codepoints() {
    std::vector<char32_t> out;
    for (char32_t c = 32; c <= 126; ++c) out.push_back(c);
    for (const Label& label : LABELS) {
        add_codepoints(label.en, out);
        add_codepoints(label.cn, out);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
