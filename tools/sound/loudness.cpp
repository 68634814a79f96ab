/*
 * Weights both channels, collects the power of overlapping blocks once, and averages that list
 * twice, the second time with a gate derived from the first result.
 */
#include "loudness.hpp"

#include <cmath>
#include <vector>

#include "dsp.hpp"

namespace sound {

namespace {

Mono k_weighted(const Mono& channel) {
    Biquad shelf = Biquad::high_shelf(1681.97, 0.7072, 4.0);
    Biquad rumble = Biquad::high_pass(38.13, 0.5003);
    Mono out(channel.size());
    for (std::size_t i = 0; i < channel.size(); ++i) out[i] = rumble.run(shelf.run(channel[i]));
    return out;
}

// The floor keeps silence away from log10(0): a mean square of 0 reads about -200.7, and 1.0 reads
// -0.691.
double to_lufs(double mean_square) { return -0.691 + 10.0 * std::log10(std::max(mean_square, 1e-20)); }

} // namespace

double integrated_loudness(const Stereo& sound) {
    const Mono left = k_weighted(sound.left), right = k_weighted(sound.right);
    const std::size_t block = static_cast<std::size_t>(samples(0.4)), hop = block / 4;
    std::vector<double> blocks;
    // Only whole blocks count, so a sound under 0.4 s yields none and reads as silence. Both
    // channels must have equal length, since the left one sets the bounds.
    for (std::size_t start = 0; start + block <= left.size(); start += hop) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + block; ++i)
            sum += static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    const auto gated_mean = [&](double gate) {
        double sum = 0.0;
        int count = 0;
        for (double power : blocks) {
            if (to_lufs(power) > gate) sum += power, ++count;
        }
        // With no block above the gate the mean is 0, not a division by zero.
        return count == 0 ? 0.0 : sum / count;
    };
    const double ungated = gated_mean(-70.0);
    return to_lufs(gated_mean(to_lufs(ungated) - 10.0));
}

} // namespace sound
