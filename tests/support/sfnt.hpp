#pragma once
// Fonts taken apart into their tables and put back together with every
// table's checksum right, so a test can damage what lies behind the table
// directory the way a careful attacker would: the font check's directory
// test then passes, and only its deeper checks can refuse the font.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

struct SfntTable {
    std::string tag;  // four characters
    Bytes data;
};

struct Sfnt {
    std::uint32_t version = 0;
    std::vector<SfntTable> tables;

    SfntTable& table(const std::string& tag) {
        for (SfntTable& t : tables)
            if (t.tag == tag) return t;
        throw std::runtime_error("no table " + tag);
    }
};

inline constexpr std::uint32_t SFNT_OTTO = 0x4F54544F;
inline constexpr std::uint32_t SFNT_TRUETYPE = 0x00010000;

inline std::uint32_t get16(const Bytes& b, std::size_t at) { return (std::uint32_t{b.at(at)} << 8) | b.at(at + 1); }
inline std::uint32_t get32(const Bytes& b, std::size_t at) { return (get16(b, at) << 16) | get16(b, at + 2); }
inline void put16(Bytes& b, std::size_t at, std::uint32_t value) {
    b.at(at) = static_cast<unsigned char>(value >> 8);
    b.at(at + 1) = static_cast<unsigned char>(value);
}
inline void put32(Bytes& b, std::size_t at, std::uint32_t value) {
    put16(b, at, value >> 16);
    put16(b, at + 2, value);
}

// The tables of a font file in directory order.
inline Sfnt sfnt_tables(const Bytes& font) {
    Sfnt sfnt{get32(font, 0), {}};
    for (std::size_t i = 0; i < get16(font, 4); ++i) {
        const std::size_t record = 12 + 16 * i;
        const std::size_t offset = get32(font, record + 8), length = get32(font, record + 12);
        sfnt.tables.push_back({std::string(font.begin() + record, font.begin() + record + 4),
                               Bytes(font.begin() + offset, font.begin() + offset + length)});
    }
    return sfnt;
}

// A font file of the tables in order, each padded to four bytes, with their
// checksums (head's adjustment field counted as zero, as the format says).
inline Bytes sfnt_bytes(const Sfnt& sfnt) {
    Bytes out(12 + 16 * sfnt.tables.size(), 0);
    put32(out, 0, sfnt.version);
    put16(out, 4, static_cast<std::uint32_t>(sfnt.tables.size()));
    for (std::size_t i = 0; i < sfnt.tables.size(); ++i) {
        const SfntTable& table = sfnt.tables[i];
        const std::size_t record = 12 + 16 * i;
        std::copy(table.tag.begin(), table.tag.end(), out.begin() + record);
        std::uint32_t sum = 0;
        for (std::size_t k = 0; k < table.data.size(); ++k)
            if (table.tag != "head" || k < 8 || k >= 12) sum += std::uint32_t{table.data[k]} << (24 - 8 * (k % 4));
        put32(out, record + 4, sum);
        put32(out, record + 8, static_cast<std::uint32_t>(out.size()));
        put32(out, record + 12, static_cast<std::uint32_t>(table.data.size()));
        out.insert(out.end(), table.data.begin(), table.data.end());
        out.resize((out.size() + 3) / 4 * 4, 0);
    }
    return out;
}
