#include "voices.hpp"

#include <algorithm>
#include <cmath>

#include "dsp.hpp"
#include "effects.hpp"

namespace sound {

namespace {

// The first three resonances of a vowel, for an adult male voice; other
// voices scale them.
struct Vowel {
    double f1, f2, f3;
};
constexpr Vowel EE{270.0, 2290.0, 3010.0};  // the glide of "y"
constexpr Vowel AH{730.0, 1090.0, 2440.0};  // "yah"
constexpr Vowel UH{640.0, 1190.0, 2390.0};  // "hup"

struct Bark {
    double pitch_start, pitch_top, pitch_end;  // Hz: the contour over the voiced part
    double formants;                           // resonance scale: 1 man, ~1.17 woman, ~1.3 small and bright
    Vowel onset, vowel;                        // glide from onset to vowel over the first `glide` seconds
    double glide;
    double breath;      // seconds of "h" before the voice starts
    double voiced;      // seconds of voice
    bool closes;        // ends on a "p": the lips close and then release a puff
    double airy;        // breath mixed into the voice, 0 … 1
    double tilt;        // how fast the source's harmonics fall (higher is darker)
    double rough;       // 0 … 1 of gruff unevenness
    uint32_t seed;
};

Vowel blend(const Vowel& a, const Vowel& b, double x) {
    return {a.f1 + (b.f1 - a.f1) * x, a.f2 + (b.f2 - a.f2) * x, a.f3 + (b.f3 - a.f3) * x};
}

// Four parallel resonances over one source.
class Tract {
public:
    float run(float in, const Vowel& v, double scale) {
        const double hz[4] = {v.f1 * scale, v.f2 * scale, v.f3 * scale, 3500.0 * scale};
        const double q[4] = {6.0, 10.0, 14.0, 14.0};
        const float gain[4] = {1.0f, 0.55f, 0.28f, 0.12f};
        float out = 0.0f;
        for (int k = 0; k < 4; ++k) {
            filters_[k].tune(hz[k], q[k]);
            out += gain[k] * filters_[k].band(in);
        }
        return out;
    }

private:
    Svf filters_[4];
};

Mono voice(const Bark& b) {
    const double close = 0.03;  // the lips closing, or the voice trailing off
    const double end = b.breath + b.voiced;
    const double length = end + (b.closes ? 0.09 : 0.12);
    Mono out(samples(length), 0.0f);
    Noise noise(b.seed), wobble(b.seed + 1u);
    Tract voiced_tract, breath_tract;
    OnePole drift(18.0);  // slow random wander of pitch and level for the rough voices
    OnePole puff(1800.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double v = std::clamp((t - b.breath) / b.voiced, 0.0, 1.0);  // progress through the voice
        // Contour: up to the top at a third of the way, then down to the end.
        const double contour = v < 0.33 ? b.pitch_start + (b.pitch_top - b.pitch_start) * smooth(v / 0.33)
                                        : b.pitch_top + (b.pitch_end - b.pitch_top) * smooth((v - 0.33) / 0.67);
        const double wander = drift.low(wobble.next()) * b.rough * 0.6;
        const double hz = contour * (1.0 + 0.012 * std::sin(TAU * 5.8 * t) + wander);
        phase += hz / RATE;
        phase -= std::floor(phase);
        // Harmonic source with a spectral tilt: a soft glottal buzz.
        double source = 0.0;
        for (int k = 1; k * hz < 5500.0; ++k) source += std::sin(TAU * k * phase) / std::pow(k, b.tilt);
        // A gruff voice beats against its own half-pitch.
        source *= 1.0 + b.rough * 0.35 * std::sin(TAU * phase * 0.5);

        Vowel shape = blend(b.onset, b.vowel, smooth((t - b.breath) / b.glide));
        double voice_level = smooth((t - b.breath) / 0.025);
        if (t > end - close) {
            const double x = (t - (end - close)) / close;
            voice_level *= b.closes ? 1.0 - smooth(x) : std::exp(-3.0 * x);
            // Closing lips pull the resonances down.
            if (b.closes) shape = blend(shape, Vowel{250.0, 800.0, 2200.0}, smooth(x));
        }
        const double breath_level =
            t < b.breath ? smooth(t / 0.015) : b.airy + (1.0 - b.airy) * std::exp(-(t - b.breath) / 0.02);
        const double breath_fade = t > end ? std::exp(-(t - end) / 0.015) : 1.0;
        const float air = breath_tract.run(noise.next(), shape, b.formants) * 2.2f;
        float sample = voiced_tract.run(static_cast<float>(source * voice_level * 0.3), shape, b.formants);
        sample += air * static_cast<float>(breath_level * breath_fade * 0.5);
        // The "p": a small puff of air when the lips part again.
        if (b.closes && t > end + 0.035 && t < end + 0.06)
            sample += 0.3f * puff.low(noise.next()) * static_cast<float>(std::exp(-(t - end - 0.035) / 0.006));
        out[i] = sample;
    }
    return out;
}

} // namespace

Mono rin_bark() {
    return finished(voice({300.0, 395.0, 280.0, 1.18, EE, AH, 0.06, 0.0, 0.27, false, 0.08, 1.15, 0.0, 41u}), -2.0);
}

Mono mio_bark() {
    return finished(voice({440.0, 540.0, 500.0, 1.3, UH, UH, 0.02, 0.035, 0.15, true, 0.12, 1.25, 0.0, 42u}), -2.0);
}

Mono kai_bark() {
    return finished(voice({120.0, 152.0, 105.0, 0.92, UH, UH, 0.02, 0.05, 0.21, true, 0.06, 1.5, 0.5, 43u}), -2.0);
}

Mono sora_bark() {
    return finished(voice({205.0, 245.0, 165.0, 1.04, EE, AH, 0.07, 0.03, 0.25, false, 0.25, 1.35, 0.1, 44u}), -2.0);
}

} // namespace sound
