#pragma once
// Every file the synthesizer makes, by the name it is loaded under, with the
// renderer that encodes it: the game's set (assets/audio/<name>) and the
// browser page's, the same sounds made lighter for the download: the effects
// as Ogg Vorbis rather than WAV, the music at a lower bit rate.

#include <string>
#include <vector>

#include "writers.hpp"

namespace sound {

struct Asset {
    std::string file;
    Bytes (*render)();
};

const std::vector<Asset>& catalogue();
const std::vector<Asset>& page_catalogue();

} // namespace sound
