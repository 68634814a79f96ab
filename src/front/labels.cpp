#include "front/labels.hpp"

#include <algorithm>
#include <string_view>

#include "core/fatal.hpp"
#include "core/utf8.hpp"

namespace {

// The non-ASCII codepoints of one label; a label that is not UTF-8 is a defect of the table.
void add_codepoints(std::string_view text, std::vector<char32_t>& out) {
    const auto decoded = decode_utf8(text);
    if (!decoded) fatal("label is not valid UTF-8");
    for (const char32_t code : *decoded)
        if (code >= 0x80) out.push_back(code);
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
