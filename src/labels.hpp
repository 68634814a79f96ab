#pragma once
// The one table of every English / Chinese label the game shows. Every
// visible label must be in this table: Tour::text picks one side of a pair,
// the HUD draws it, and the font build takes its glyph set from LABELS, so a
// label that lives anywhere else would render with missing glyphs.
// To add labels: declare a group below and add it to the join in LABELS.

#include <array>
#include <cstddef>
#include <vector>

// One visible label: the English text and its Simplified Chinese twin (UTF-8).
struct Label {
    const char* en;
    const char* cn;
};

// Character names, indexed by character id 0-3.
inline constexpr std::array<const char*, 4> NAMES{"RIN", "MIO", "KAI", "SORA"};
inline constexpr std::array<const char*, 4> CN_NAMES{"凛", "美绪", "凯", "空"};

// Difficulty names, indexed by level 0-2.
inline constexpr std::array<Label, 3> LEVEL_NAMES{{
    {"ROOKIE", "新秀"},
    {"PRO", "高手"},
    {"ACE", "王牌"},
}};

// Menu rows, indexed by Tour::row on their screen.
inline constexpr std::array<Label, 4> HOME_ROWS{{
    {"QUICK PLAY", "快速对战"},
    {"ISLAND CUP", "海岛杯"},
    {"HOW TO PLAY", "操作指南"},
    {"OPTIONS", "游戏设置"},
}};
inline constexpr std::array<Label, 3> PAUSE_ROWS{{
    {"RESUME", "继续比赛"},
    {"RESTART", "重新开始"},
    {"MAIN MENU", "返回主菜单"},
}};
inline constexpr std::array<Label, 2> EXIT_ROWS{{
    {"STAY", "继续游戏"},
    {"QUIT", "退出"},
}};

namespace labels_detail {

template <std::size_t N>
constexpr std::array<Label, N> pairs(const std::array<const char*, N>& en,
                                     const std::array<const char*, N>& cn) {
    std::array<Label, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = {en[i], cn[i]};
    return out;
}

template <std::size_t... N>
constexpr auto join(const std::array<Label, N>&... groups) {
    std::array<Label, (N + ...)> out{};
    std::size_t at = 0;
    ([&] {
        for (const Label& label : groups) out[at++] = label;
    }(), ...);
    return out;
}

} // namespace labels_detail

// Every label pair of the game, group after group.
inline constexpr auto LABELS = labels_detail::join(
    labels_detail::pairs(NAMES, CN_NAMES),
    LEVEL_NAMES,
    HOME_ROWS,
    PAUSE_ROWS,
    EXIT_ROWS);

// The glyph set the game's font must cover: 32-126 plus every non-ASCII
// codepoint of every label, sorted and distinct.
std::vector<char32_t> label_codepoints();
