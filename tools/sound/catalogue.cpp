#include "catalogue.hpp"

#include <string_view>

#include "arranger.hpp"
#include "effects.hpp"
#include "song.hpp"
#include "voices.hpp"

namespace sound {

namespace {

// Quality 0.4 is about 128 kbit/s: clean for marimba and steel drum.
constexpr float MUSIC_QUALITY = 0.4f;
// The page's: about 96 kbit/s for the music, which is most of the page's
// weight, and the game's music quality for the effects, whose files are
// mostly the encoder's fixed headers at any quality.
constexpr float PAGE_MUSIC_QUALITY = 0.2f;
constexpr float PAGE_EFFECT_QUALITY = 0.4f;

// Taking the effect as a template argument makes each instantiation a plain function without
// parameters, which is what Asset::render can point to; a capturing lambda could not be stored
// there.
template <Mono (*effect)()>
Bytes wav() {
    return wav_file(effect());
}

template <Mono (*effect)()>
Bytes page_effect() {
    return ogg_file(effect(), PAGE_EFFECT_QUALITY);
}

// The quality by reference: clang 14, which scripts/check's clang-tidy runs,
// takes no float template arguments.
template <Song (*song)(), const float& quality>
Bytes ogg() {
    return ogg_file(render_song(song()), quality);
}

// One sound: its name without the extension, and how the game's set and
// the page's encode it.
struct Entry {
    std::string_view name;
    std::string_view game_extension;
    Bytes (*game)();
    std::string_view page_extension;
    Bytes (*page)();
};

template <Mono (*effect)()>
constexpr Entry effect_entry(std::string_view name) {
    return {name, ".wav", wav<effect>, ".ogg", page_effect<effect>};
}

template <Song (*song)()>
constexpr Entry music_entry(std::string_view name) {
    return {name, ".ogg", ogg<song, MUSIC_QUALITY>, ".ogg", ogg<song, PAGE_MUSIC_QUALITY>};
}

constexpr Entry SOUNDS[] = {
    effect_entry<move_blip>("move"),
    effect_entry<accept_blip>("accept"),
    effect_entry<back_blip>("back"),
    effect_entry<racket_hit>("hit"),
    effect_entry<perfect_hit>("perfect"),
    effect_entry<super_hit>("super"),
    effect_entry<slice_hit>("slice"),
    effect_entry<lob_hit>("lob"),
    effect_entry<court_bounce>("bounce"),
    effect_entry<dash_swish>("dash"),
    effect_entry<miss_whiff>("miss"),
    effect_entry<point_jingle>("point"),
    effect_entry<win_fanfare>("win"),
    effect_entry<lose_phrase>("lose"),
    effect_entry<rin_bark>("voice_coral"),
    effect_entry<mio_bark>("voice_gold"),
    effect_entry<kai_bark>("voice_violet"),
    effect_entry<sora_bark>("voice_blue"),
    music_entry<title_song>("title"),
    music_entry<match_song>("match"),
};

std::vector<Asset> assets(std::string_view Entry::*extension, Bytes (*Entry::*render)()) {
    std::vector<Asset> out;
    for (const Entry& entry : SOUNDS) out.push_back({std::string(entry.name) + std::string(entry.*extension), entry.*render});
    return out;
}

} // namespace

const std::vector<Asset>& catalogue() {
    static const std::vector<Asset> game = assets(&Entry::game_extension, &Entry::game);
    return game;
}

const std::vector<Asset>& page_catalogue() {
    static const std::vector<Asset> page = assets(&Entry::page_extension, &Entry::page);
    return page;
}

} // namespace sound
