/*
 * Builds each stroke by summing decaying sine modes and bursts of filtered noise into a zeroed
 * buffer, then scaling it by a fixed level times velocity. The two helpers add to what is already
 * there, so layers can be stacked in any order. Each buffer outlasts its longest attack and ring,
 * so the tails have fallen 60 dB before they are cut.
 */
#include "drums.hpp"

#include <cmath>

#include "dsp.hpp"

namespace sound {

namespace {

// Membrane or shell mode: a sine whose pitch sags a little from the strike.
void add_mode(Mono& out, double hz, double sag, double sag_time, float amplitude, double ring) {
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The strike starts at hz * (1 + sag) and settles towards hz: the kick begins near 151 Hz
        // and sinks to 52.
        const double f = hz * (1.0 + sag * std::exp(-t / sag_time));
        out[i] += amplitude * strike(t, 0.0007, ring) * static_cast<float>(std::sin(TAU * phase.step(f)));
    }
}

// Band-passed noise with a percussive envelope.
void add_noise(Mono& out, double centre_hz, double q, float amplitude, double attack, double ring, uint32_t seed) {
    Noise noise(seed);
    Svf filter;
    // Tuned once, since the centre stays put; the filter state then carries over from sample to
    // sample.
    filter.tune(centre_hz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        out[i] += amplitude * strike(t, attack, ring) * filter.band(noise.next());
    }
}

} // namespace

Mono kick(float velocity) {
    Mono out(samples(0.38), 0.0f);
    add_mode(out, 52.0, 1.9, 0.03, 1.0f, 0.36);
    add_noise(out, 1800.0, 0.8, 0.12f, 0.0003, 0.008, 7u);
    // Saturating before the velocity is applied keeps the tone the same at every velocity; only
    // the level changes.
    for (float& sample : out) sample = saturate(sample * 1.3f);
    scale(out, 0.6f * velocity);
    return out;
}

Mono conga(double hz, float velocity, Stroke stroke, uint32_t seed) {
    const bool slap = stroke == Stroke::Slap;
    // An open stroke rings shorter on a higher drum: 0.32 s at 220 Hz, about 0.23 s at 440 Hz.
    const double ring = slap ? 0.12 : (stroke == Stroke::Muted ? 0.05 : 0.32 * std::sqrt(220.0 / hz));
    Mono out(samples(ring + 0.01), 0.0f);
    add_mode(out, hz, 0.06, 0.02, 1.0f, ring);
    add_mode(out, hz * 1.59, 0.05, 0.02, slap ? 0.5f : 0.25f, ring * 0.4);
    add_noise(out, slap ? 2600.0 : 1200.0, slap ? 1.3 : 0.9, slap ? 0.6f : 0.18f, 0.0004, slap ? 0.03 : 0.012, seed);
    scale(out, 0.75f * velocity);
    return out;
}

Mono shaker(float velocity, uint32_t seed) {
    Mono out(samples(0.09), 0.0f);
    Noise noise(seed);
    Svf filter;
    filter.tune(7800.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Beads hit the shell in a quick swell rather than all at once.
        const float envelope = strike(t, 0.012, 0.06);
        // Takes the high-pass output, which add_noise cannot give, so the loop is written out
        // here.
        out[i] = filter.run(noise.next()).high * envelope;
    }
    scale(out, 0.5f * velocity);
    return out;
}

Mono clave(float velocity) {
    Mono out(samples(0.12), 0.0f);
    // With a sag of 0 the pitch is fixed, but sag_time must still be non-zero or the first sample
    // would be 0 / 0.
    add_mode(out, 2480.0, 0.0, 1.0, 1.0f, 0.09);
    add_mode(out, 2480.0 * 2.68, 0.0, 1.0, 0.2f, 0.03);
    scale(out, 0.6f * velocity);
    return out;
}

Mono rim(float velocity, uint32_t seed) {
    Mono out(samples(0.1), 0.0f);
    add_mode(out, 470.0, 0.1, 0.01, 0.6f, 0.05);
    add_noise(out, 2100.0, 1.5, 1.3f, 0.0003, 0.035, seed);
    scale(out, 1.1f * velocity);
    return out;
}

Mono tambourine(float velocity, uint32_t seed) {
    Mono out(samples(0.22), 0.0f);
    add_noise(out, 8200.0, 3.0, 1.0f, 0.002, 0.2, seed);
    // Offset seeds give the three bands different noise, so they do not move in step.
    add_noise(out, 10400.0, 4.0, 0.7f, 0.002, 0.14, seed + 1u);
    add_noise(out, 6100.0, 3.0, 0.5f, 0.001, 0.09, seed + 2u);
    scale(out, 1.0f * velocity);
    return out;
}

Mono timbale(double hz, float velocity, uint32_t seed) {
    Mono out(samples(0.55), 0.0f);
    add_mode(out, hz, 0.03, 0.01, 1.0f, 0.5);
    add_mode(out, hz * 1.51, 0.0, 1.0, 0.45f, 0.35);
    add_mode(out, hz * 2.33, 0.0, 1.0, 0.25f, 0.2);
    add_noise(out, 3500.0, 1.0, 0.6f, 0.0003, 0.02, seed);
    scale(out, 0.3f * velocity);
    return out;
}

} // namespace sound
