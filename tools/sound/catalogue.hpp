#pragma once
// Every file the synthesizer makes, by the name the game loads it under
// (assets/audio/<name>), with the renderer that encodes it.

#include <string_view>
#include <vector>

#include "writers.hpp"

namespace sound {

struct Asset {
    std::string_view file;
    Bytes (*render)();
};

const std::vector<Asset>& catalogue();

} // namespace sound
