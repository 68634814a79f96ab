#pragma once
// The game's own font with its CFF table taken apart far enough for a test to
// damage it: the INDEXes and the Top DICT's 32-bit offsets, found afresh in
// the font at hand (the build makes the font, so no position is fixed).
// Damaged fonts are put back together by support/sfnt.hpp with their
// checksums right.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/sfnt.hpp"
#include "support/temp_dir.hpp"

inline constexpr const char* GAME_FONT = KELVARO_SOURCE_DIR "/assets/fonts/MorvikSans-Bold.ttf";

inline Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Top DICT operators.
inline const Bytes CHARSTRINGS{17}, FD_ARRAY{12, 36}, FD_SELECT{12, 37}, PRIVATE{18};

// Where the CFF structures of a font lie: the objects of an INDEX, the INDEX's end.
struct CffIndex {
    std::vector<std::pair<std::size_t, std::size_t>> objects;  // offset, length
    std::size_t end = 0;
};

inline CffIndex cff_index(const Bytes& cff, std::size_t at) {
    CffIndex index;
    const std::size_t count = get16(cff, at);
    if (count == 0) return {{}, at + 2};
    const std::size_t size = cff.at(at + 2);
    auto offset = [&](std::size_t i) {
        std::size_t value = 0;
        for (std::size_t k = 0; k < size; ++k) value = (value << 8) | cff.at(at + 3 + i * size + k);
        return value;
    };
    const std::size_t data = at + 2 + (count + 1) * size;
    for (std::size_t i = 0; i < count; ++i) index.objects.push_back({data + offset(i), offset(i + 1) - offset(i)});
    index.end = data + offset(count);
    return index;
}

// The five bytes of a 32-bit DICT operand (29, then the value) just before
// the operator `op` inside [from, from + length): where its value starts.
inline std::size_t operand_before(const Bytes& cff, std::size_t from, std::size_t length, const Bytes& op) {
    for (std::size_t at = from; at + 5 + op.size() <= from + length; ++at)
        if (cff[at] == 29 && std::equal(op.begin(), op.end(), cff.begin() + at + 5)) return at + 1;
    throw std::runtime_error("no such operand");
}

// The game's font with its CFF table taken apart far enough to damage it;
// every position is found afresh in the font at hand.
struct GameCff {
    Sfnt font;

    explicit GameCff(Sfnt taken) : font(std::move(taken)) {}
    GameCff() : font(sfnt_tables(bytes_of(read_file(GAME_FONT)))) {}

    Bytes& cff() { return font.table("CFF ").data; }
    std::size_t top_at() { return cff_index(cff(), cff().at(2)).end; }  // after the header and the Name INDEX
    CffIndex top() { return cff_index(cff(), top_at()); }
    CffIndex global_subrs() { return cff_index(cff(), cff_index(cff(), top().end).end); }
    std::size_t top_operand(const Bytes& op) {
        const auto [at, length] = top().objects.at(0);
        return operand_before(cff(), at, length, op);
    }
    std::uint32_t top_value(const Bytes& op) { return get32(cff(), top_operand(op)); }
    CffIndex charstrings() { return cff_index(cff(), top_value({17})); }
    CffIndex font_dicts() { return cff_index(cff(), top_value({12, 36})); }
    // The Subrs INDEX of font DICT `fd`: its Private DICT (a one-byte size, a
    // 32-bit offset) ends with a one-byte Subrs offset and operator 19.
    std::size_t subrs_at(std::size_t fd) {
        const auto [at, length] = font_dicts().objects.at(fd);
        const std::size_t offset_at = operand_before(cff(), at, length, {18});
        const std::size_t private_dict = get32(cff(), offset_at), size = cff().at(offset_at - 2) - 139u;
        if (cff().at(private_dict + size - 1) != 19) throw std::runtime_error("no Subrs at the Private DICT's end");
        return private_dict + cff().at(private_dict + size - 2) - 139u;
    }
};

// The game's font with its CharStrings 100 MiB away and every checksum
// right: what crashed raylib's reader before the font check followed CFF offsets.
inline Bytes charstrings_far_away() {
    GameCff game;
    put32(game.cff(), game.top_operand(CHARSTRINGS), 100u << 20);
    return sfnt_bytes(game.font);
}
