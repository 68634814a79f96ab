// kelvaro-glyphs OUT: writes the glyph set of the HUD font to OUT, one decimal
// codepoint per line, from the game's label table. The font rule in
// cmake/Assets.cmake feeds it to subset_font.py, so the font holds exactly these.

#include <cstdio>

#include "front/labels.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvaro-glyphs OUT\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    for (char32_t codepoint : label_codepoints()) std::fprintf(out, "%u\n", static_cast<unsigned>(codepoint));
    return std::fclose(out) == 0 ? 0 : 1;
}
