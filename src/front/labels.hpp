#pragma once
// The one table of every English / Chinese label the game shows. Every
// visible label must be in this table: Tour::text picks one side of a pair,
// the HUD draws it, and the font build takes its glyph set from LABELS, so a
// label that lives anywhere else would render with missing glyphs.
// To add labels: a single one gets a name in HudLabel and its text in
// HUD_LABELS (the table refuses to build otherwise); a group is declared below
// and added to the join in LABELS.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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
inline constexpr std::array<Label, 5> HOME_ROWS{{
    {"QUICK PLAY", "快速对战"},
    {"ISLAND CUP", "海岛杯"},
    {"HOW TO PLAY", "操作指南"},
    {"OPTIONS", "游戏设置"},
    {"REPLAYS", "比赛回放"},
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

// HUD, set-up screens: playing style and stat names, indexed by character id
// and stat row, and the rows of Rival.
inline constexpr std::array<Label, 4> STYLES{{
    {"ALL-ROUND", "全能型"},
    {"SPEED", "速度型"},
    {"POWER", "力量型"},
    {"CONTROL", "技巧型"},
}};
inline constexpr std::array<Label, 3> STATS{{
    {"SPEED", "速度"},
    {"POWER", "力量"},
    {"TOUCH", "控球"},
}};
inline constexpr std::array<Label, 3> RIVAL_ROWS{{
    {"OPPONENT", "对手"},
    {"LEVEL", "难度"},
    {"POINTS TO WIN", "获胜分数"},
}};

// HUD: the guide's action per key row.
inline constexpr std::array<Label, 6> GUIDE_ROWS{{
    {"Move and aim. Follow the bounce ring.", "移动并瞄准，跟随落点光圈。"},
    {"Serve or drive. Hold early to charge.", "发球或平击。提前按住蓄力。"},
    {"Slice low to change the pace.", "削球压低弧线，打乱节奏。"},
    {"Lob over a rival near the net.", "对手靠近球网时，挑高球越顶。"},
    {"Dash to reach a distant ball.", "冲刺救球，追上远处来球。"},
    {"Pause or resume the match.", "暂停或继续比赛。"},
}};

// HUD: the options rows.
inline constexpr std::array<Label, 3> SETTINGS_ROWS{{
    {"MUSIC", "背景音乐"},
    {"SOUND FX", "音效"},
    {"SHAKE", "震动与镜头"},
}};

// HUD: actions of A, B, X and R in the match's controls strip.
inline constexpr std::array<Label, 4> CONTROLS{{
    {"DRIVE", "平击"},
    {"SLICE", "削球"},
    {"LOB", "挑高"},
    {"DASH", "冲刺"},
}};

// Playback speeds, indexed by Playback::speed.
inline constexpr std::array<Label, 4> SPEED_NAMES{{
    {"0.5×", "0.5×"},
    {"1×", "1×"},
    {"2×", "2×"},
    {"4×", "4×"},
}};

// Names of the single HUD labels; the text of each is in HUD_LABELS. They
// stand grouped by screen, laid out by hand.
// clang-format off
enum class HudLabel : std::uint8_t {
    BACK_QUIT, BACK_HOME, BACK, LANGUAGE_HINT, ARROW_KEYS,
    COMMAND_PLAY, COMMAND_CHOOSE_HERO, COMMAND_START, COMMAND_GOT_IT, COMMAND_TOGGLE, COMMAND_CHOOSE,
    COMMAND_HOME, COMMAND_NEXT, COMMAND_REMATCH,
    LOGO_TOP, LOGO_BOTTOM, BEST_RALLY, CUPS,
    PICK_YOUR_ACE, ROUND, STAGE_WON, CUP_GOAL,
    GUIDE_TIP, FULL_POWER,
    SETTING_OFF, SETTING_ON, PAUSED, QUIT_GAME,
    CHAMPION, VICTORY, SO_CLOSE,
    MATCH_POINT, RALLY, FIRST_TO, SMASH_READY, SERVE, GET_READY, YOUR_POINT, RIVAL_POINT, ORRA_SMASH,
    COMMAND_WATCH, NO_REPLAYS, NO_REPLAYS_HINT, BEST_MARK, REPLAY_DAMAGED, REPLAY_OTHER_VERSION, REPLAY_UNPLAYABLE,
    REPLAY_BADGE, PLAYBACK_PAUSED, COMMAND_PAUSE, COMMAND_RESUME, COMMAND_SPEED, COMMAND_NEXT_POINT,
    PERFECT_CALL, // stays last: it sets HUD_LABEL_COUNT
};
// clang-format on
using enum HudLabel;
inline constexpr std::size_t HUD_LABEL_COUNT = static_cast<std::size_t>(PERFECT_CALL) + 1;

namespace labels_detail {

struct Named {
    HudLabel name;
    Label label;
};

// Lays the single labels out by name; a name left without text, given twice
// or past the count stops the build.
consteval std::array<Label, HUD_LABEL_COUNT> by_name(std::initializer_list<Named> entries) {
    std::array<Label, HUD_LABEL_COUNT> out{};
    std::array<bool, HUD_LABEL_COUNT> given{};
    for (const Named& entry : entries) {
        const auto at = static_cast<std::size_t>(entry.name);
        if (at >= HUD_LABEL_COUNT) throw "a HUD label name lies past PERFECT_CALL";
        if (given[at]) throw "a HUD label is given twice";
        given[at] = true;
        out[at] = entry.label;
    }
    for (bool done : given)
        if (!done) throw "a HUD label name has no text";
    return out;
}

} // namespace labels_detail

// Every single HUD label, indexed by HudLabel.
inline constexpr std::array<Label, HUD_LABEL_COUNT> HUD_LABELS = labels_detail::by_name({
    // The command footer's back words, the language its Select hint switches to
    // (the English side is shown while English is on), the guide's name for the
    // arrow keys when a keyboard player moves with them, and the command words
    // of the menu screens.
    {BACK_QUIT, {"QUIT", "退出"}},
    {BACK_HOME, {"HOME", "主菜单"}},
    {BACK, {"BACK", "返回"}},
    {LANGUAGE_HINT, {"中文", "EN"}},
    {ARROW_KEYS, {"ARROWS", "方向键"}},
    {COMMAND_PLAY, {"PLAY", "确定"}},
    {COMMAND_CHOOSE_HERO, {"CHOOSE", "选定"}},
    {COMMAND_START, {"PLAY", "开赛"}},
    {COMMAND_GOT_IT, {"GOT IT", "知道了"}},
    {COMMAND_TOGGLE, {"TOGGLE", "开关"}},
    {COMMAND_CHOOSE, {"CHOOSE", "确定"}},
    {COMMAND_HOME, {"HOME", "主菜单"}},
    {COMMAND_NEXT, {"NEXT", "下一轮"}},
    {COMMAND_REMATCH, {"REMATCH", "再来一局"}},
    // Home's logo (one line per language side) and career plate.
    {LOGO_TOP, {"KELVARO", "霁羽网球"}},
    {LOGO_BOTTOM, {"TENNIS", "KELVARO TENNIS"}},
    {BEST_RALLY, {"BEST RALLY", "最长回合"}},
    {CUPS, {"CUPS", "奖杯"}},
    // The set-up screens (Pick, Draw, Rival).
    {PICK_YOUR_ACE, {"PICK YOUR ACE", "选择球手"}},
    {ROUND, {"ROUND", "轮次"}},
    {STAGE_WON, {"WON", "胜利"}},
    {CUP_GOAL, {"FIRST TO 5", "先得 5 分获胜"}},
    // The guide's tip and its power hint.
    {GUIDE_TIP, {"Time returns just before contact to earn power.", "球到身边的瞬间挥拍，精准回击能积攒能量。"}},
    {FULL_POWER, {"FULL POWER", "能量全满"}},
    // The options' states, the pause and quit titles.
    {SETTING_OFF, {"OFF", "关"}},
    {SETTING_ON, {"ON", "开"}},
    {PAUSED, {"PAUSED", "暂停比赛"}},
    {QUIT_GAME, {"QUIT GAME?", "退出游戏？"}},
    // The result screen's headline.
    {CHAMPION, {"CHAMPION!", "海岛冠军！"}},
    {VICTORY, {"VICTORY!", "比赛胜利！"}},
    {SO_CLOSE, {"SO CLOSE!", "再来一局！"}},
    // The match overlay's status, prompts, banners and callouts.
    {MATCH_POINT, {"MATCH POINT", "赛点"}},
    {RALLY, {"RALLY", "回合"}},
    {FIRST_TO, {"FIRST TO", "目标分数"}},
    {SMASH_READY, {"SMASH!", "霁羽扣杀"}},
    {SERVE, {"SERVE", "发球"}},
    {GET_READY, {"GET READY", "准备接发"}},
    {YOUR_POINT, {"YOUR POINT!", "我方得分！"}},
    {RIVAL_POINT, {"RIVAL POINT", "对方得分"}},
    {ORRA_SMASH, {"ORRA SMASH!", "霁羽扣杀！"}},
    // The replay list: its command, an empty list, the mark of the replay
    // holding the career's best rally, and why a file cannot be watched.
    {COMMAND_WATCH, {"WATCH", "观看"}},
    {NO_REPLAYS, {"NO REPLAYS YET", "还没有比赛回放"}},
    {NO_REPLAYS_HINT, {"Every match you play is kept here.", "你的每一场比赛都会保存在这里。"}},
    {BEST_MARK, {"BEST", "最佳"}},
    {REPLAY_DAMAGED, {"DAMAGED FILE", "文件已损坏"}},
    {REPLAY_OTHER_VERSION, {"FROM ANOTHER VERSION", "来自其他版本"}},
    {REPLAY_UNPLAYABLE, {"CANNOT BE PLAYED", "无法播放"}},
    // Playback: its badge and its footer's commands.
    {REPLAY_BADGE, {"REPLAY", "回放"}},
    {PLAYBACK_PAUSED, {"PAUSED", "已暂停"}},
    {COMMAND_PAUSE, {"PAUSE", "暂停"}},
    {COMMAND_RESUME, {"PLAY", "播放"}},
    {COMMAND_SPEED, {"SPEED", "速度"}},
    {COMMAND_NEXT_POINT, {"NEXT POINT", "下一分"}},
    {PERFECT_CALL, {"PERFECT!", "精准！"}},
});

// The text of a single HUD label.
constexpr const Label& label(HudLabel name) { return HUD_LABELS[static_cast<std::size_t>(name)]; }

// HUD: the result screen's rows.
inline constexpr std::array<Label, 3> RESULT_ROWS{{
    label(BEST_RALLY),
    {"PERFECT", "精准回击"},
    {"SMASH", "霁羽扣杀"},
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

// clang-format off
// Every label pair of the game, group after group.
inline constexpr auto LABELS = labels_detail::join(
    labels_detail::pairs(NAMES, CN_NAMES),
    LEVEL_NAMES,
    HOME_ROWS,
    PAUSE_ROWS,
    EXIT_ROWS,
    HUD_LABELS,
    STYLES,
    STATS,
    RIVAL_ROWS,
    GUIDE_ROWS,
    SETTINGS_ROWS,
    RESULT_ROWS,
    CONTROLS,
    SPEED_NAMES);
// clang-format on

// The glyph set the game's font must cover: 32-126 plus every non-ASCII
// codepoint of every label, sorted and distinct.
std::vector<char32_t> label_codepoints();
