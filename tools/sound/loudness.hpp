#pragma once
// Integrated loudness in LUFS the way broadcast meters take it: K-weighted
// (a high shelf for the head, a high-pass for the rumble), 400 ms blocks with
// 75 % overlap, gated at -70 LUFS and 10 LU under the ungated mean. The
// mastering of the songs aims at it; the asset tests report it.

#include "buffer.hpp"

namespace sound {

double integrated_loudness(const Stereo& sound);

} // namespace sound
