#include "catalogue.hpp"

#include "arranger.hpp"
#include "effects.hpp"
#include "song.hpp"
#include "voices.hpp"

namespace sound {

namespace {

template <Mono (*effect)()>
Bytes wav() {
    return wav_file(effect());
}

template <Song (*song)()>
Bytes ogg() {
    // Quality 0.4 is about 128 kbit/s: clean for marimba and steel drum.
    return ogg_file(render_song(song()), 0.4f);
}

} // namespace

const std::vector<Asset>& catalogue() {
    static const std::vector<Asset> assets = {
        {"move.wav", wav<move_blip>},
        {"accept.wav", wav<accept_blip>},
        {"back.wav", wav<back_blip>},
        {"hit.wav", wav<racket_hit>},
        {"perfect.wav", wav<perfect_hit>},
        {"super.wav", wav<super_hit>},
        {"slice.wav", wav<slice_hit>},
        {"lob.wav", wav<lob_hit>},
        {"bounce.wav", wav<court_bounce>},
        {"dash.wav", wav<dash_swish>},
        {"miss.wav", wav<miss_whiff>},
        {"point.wav", wav<point_jingle>},
        {"win.wav", wav<win_fanfare>},
        {"lose.wav", wav<lose_phrase>},
        {"voice_coral.wav", wav<rin_bark>},
        {"voice_gold.wav", wav<mio_bark>},
        {"voice_violet.wav", wav<kai_bark>},
        {"voice_blue.wav", wav<sora_bark>},
        {"title.ogg", ogg<title_song>},
        {"match.ogg", ogg<match_song>},
    };
    return assets;
}

} // namespace sound
