/*
 * Renders single notes, each into a mono buffer whose length is fixed before any sample is
 * computed. The struck instruments build their tone by adding decaying sine partials, while the
 * string loops filtered noise and the sustained ones run oscillators through a filter. Each
 * instrument then applies its velocity gain to the finished mix and calls fade_tail last, because
 * anything added after the fade could bring back a step at the end. Oscillators, filters and delay
 * lines are locals of one call, so a note leaves nothing behind for the next.
 */
#include "instruments.hpp"

#include <algorithm>
#include <cmath>

#include "dsp.hpp"

namespace sound {

namespace {

// One decaying sine partial added into `out`, rising over `attack` seconds.
void add_partial(Mono& out, double hz, float amplitude, double attack, double ring) {
    // A sine near or above half the sample rate would fold back as a wrong, lower pitch, so the
    // partial is dropped. High notes therefore simply lose their upper partials.
    if (hz >= RATE * 0.45) return;
    Rotor partial(hz, ring);
    // The extra one keeps the divisor below at least 1, even for an attack shorter than a sample.
    // The ramp is 0 at the first sample, so a partial enters without a click.
    const std::size_t rise = static_cast<std::size_t>(samples(attack)) + 1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float ramp = i < rise ? static_cast<float>(i) / static_cast<float>(rise) : 1.0f;
        out[i] += amplitude * ramp * partial.next();
    }
}

// A short burst of band-passed noise: the stick, mallet or finger on the instrument.
void add_knock(Mono& out, double centre_hz, double q, float amplitude, double ring, uint32_t seed) {
    Noise noise(seed);
    Svf filter;
    filter.tune(centre_hz, q);
    // Capping at the buffer's size lets a note shorter than the knock cut it off instead of
    // writing past the end.
    const std::size_t length = std::min(out.size(), static_cast<std::size_t>(samples(ring)));
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / RATE;
        out[i] += amplitude * ring_down(t, ring) * filter.band(noise.next());
    }
}

// A seed from the pitch, so repeated notes of one pitch knock alike and
// different pitches differ.
uint32_t seed_of(double hz) { return static_cast<uint32_t>(hz * 16.0); }

// A gentle fade over the last few milliseconds, so no buffer ends on a step.
void fade_tail(Mono& out, double seconds = 0.006) {
    // Counting back from the end, the last sample is multiplied by 0, the one before it by
    // 1/length, and so on up to almost 1. An empty buffer gives length 0 and skips the loop, so
    // nothing is divided by zero.
    const std::size_t length = std::min(out.size(), static_cast<std::size_t>(samples(seconds)));
    for (std::size_t i = 0; i < length; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
}

} // namespace

Mono marimba(double hz, float velocity) {
    // Ring falls with the square root of pitch: 262 Hz rings 1.5 s and 1048 Hz 0.75 s. The clamp
    // takes over below about 122 Hz and above about 2900 Hz.
    const double ring = std::clamp(1.5 * std::sqrt(262.0 / hz), 0.45, 2.2);
    Mono out(samples(ring), 0.0f);
    add_partial(out, hz, 1.0f, 0.0015, ring);
    // The upper partials grow with velocity and with its square, so hard strokes are brighter as
    // well as louder. At velocity 0.5 their amplitudes are 0.16 and 0.025 against a fundamental of
    // 1.
    add_partial(out, hz * 3.93, 0.32f * velocity, 0.0008, ring * 0.22);
    add_partial(out, hz * 9.24, 0.10f * velocity * velocity, 0.0005, ring * 0.07);
    add_knock(out, std::min(hz * 2.8, 5000.0), 1.2, 0.22f * velocity, 0.012, seed_of(hz));
    scale(out, 0.6f * (0.35f + 0.65f * velocity));
    fade_tail(out);
    return out;
}

Mono steel_drum(double hz, float velocity, double hold) {
    const double ring = std::clamp(1.9 * std::sqrt(330.0 / hz), 0.7, 2.4);
    // Only the buffer is shortened by a brief hold; the partials still decay at the rate set by
    // ring. At 330 Hz with a hold of 0.5 s, ring is 1.9 s but 1.4 s are rendered, the last 0.4 s
    // under the release below.
    const double length = std::min(ring, hold + 0.9);
    Mono out(samples(length), 0.0f);
    add_partial(out, hz, 1.0f, 0.003, ring);
    // The octave swells in a little later than the fundamental: the pan's "bloom".
    add_partial(out, hz * 2.004, 0.55f, 0.025, ring * 0.7);
    add_partial(out, hz * 3.0, 0.2f, 0.002, ring * 0.35);
    add_partial(out, hz * 4.1, 0.07f, 0.001, ring * 0.15);
    // The metallic onset: what frequency modulation of the fundamental adds
    // over the first tens of milliseconds.
    Phase carrier, modulator;
    // After 0.1 s the modulation has shrunk by exp(-5), to under 1 % of its start, so the loop can
    // stop there without an audible edge.
    const std::size_t onset = std::min(out.size(), static_cast<std::size_t>(samples(0.1)));
    for (std::size_t i = 0; i < onset; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double fm = std::sin(TAU * modulator.step(hz * 2.0)) * 1.4 * velocity * std::exp(-t / 0.02);
        const double turns = carrier.step(hz);
        // The plain sine is subtracted because add_partial has already put the fundamental in.
        // What remains is only the change the modulation makes, and it goes to zero as fm does.
        out[i] += static_cast<float>((std::sin(TAU * turns + fm) - std::sin(TAU * turns)) * strike(t, 0.003, ring));
    }
    // Let go gently some time after the hold.
    const std::size_t release_at = static_cast<std::size_t>(samples(hold + 0.5));
    // If the ring ends before this point, release_at lies past the buffer and the loop does not
    // run.
    for (std::size_t i = release_at; i < out.size(); ++i)
        out[i] *= ring_down(static_cast<double>(i - release_at) / RATE, 0.4);
    add_knock(out, std::min(hz * 5.0, 7000.0), 2.0, 0.10f * velocity, 0.006, seed_of(hz));
    scale(out, 0.42f * (0.3f + 0.7f * velocity));
    fade_tail(out);
    return out;
}

Mono bass(double hz, float velocity, double hold) {
    const double release = 0.07;
    // The extra 20 ms leave room after the release for fade_tail, which works on the last 6 ms.
    Mono out(samples(hold + release + 0.02), 0.0f);
    Phase body, edge;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The note starts 2 % sharp and settles quickly: after 12 ms the excess is about 0.7 %.
        // Both oscillators take the bent frequency, so they stay in tune with each other.
        const double bend = 1.0 + 0.02 * std::exp(-t / 0.012);
        const double f = hz * bend;
        const double sine = std::sin(TAU * body.step(f));
        // Retuned at each sample so the pluck darkens as it rings: at full velocity the filter
        // starts at 6.1 times the note's frequency and sinks towards 1.6 times. Softer notes start
        // lower.
        filter.tune(hz * (1.6 + 4.5 * velocity * std::exp(-t / 0.09)), 0.8);
        const double pluck = filter.run(saw(edge.step(f), f)).low;
        const float level = static_cast<float>(0.55 + 0.45 * std::exp(-t / 0.18));
        const float envelope = strike(t, 0.004, 30.0) * swell(t, 0.0, hold, release) * level;
        out[i] = saturate(static_cast<float>((0.85 * sine + 0.4 * pluck) * envelope * 1.1));
    }
    // The gain comes after saturate, so turning a note down here does not change how hard the
    // waveform is driven.
    scale(out, 0.5f * (0.4f + 0.6f * velocity));
    fade_tail(out);
    return out;
}

Mono pluck(double hz, float velocity, double hold, uint32_t seed) {
    const double mute = 0.06;
    // The buffer stops growing at 1.28 s. For longer holds the mute point below falls outside it,
    // and fade_tail alone ends the note.
    Mono out(samples(std::min(hold, 1.2) + mute + 0.02), 0.0f);
    const double period = static_cast<double>(RATE) / hz - 0.5;  // the loop's average adds half a sample
    // The line must be longer than the period so that reads land on old samples, never on the slot
    // about to be written. At 44100 samples a second and 441 Hz, period is 99.5 and size 102, so
    // the read falls midway between the slots written 100 and 99 steps ago.
    const std::size_t size = static_cast<std::size_t>(period) + 3;
    Mono line(size, 0.0f);
    Noise noise(seed);
    // The starting noise is the string's whole energy, and its low-pass runs from 1500 at velocity
    // 0 to 5500 at 1, so harder plucks start brighter.
    OnePole tone(1500.0 + 4000.0 * velocity);
    for (std::size_t i = 0; i < size; ++i) line[i] = tone.low(noise.next());
    const std::size_t hold_samples = static_cast<std::size_t>(samples(hold));
    std::size_t write = 0;
    float previous = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Read `period` samples back with linear interpolation.
        const double back = period;
        const double position = static_cast<double>(write) + size - back;
        const std::size_t whole = static_cast<std::size_t>(position);
        const double fraction = position - whole;
        const float a = line[whole % size], b = line[(whole + 1) % size];
        const float delayed = static_cast<float>(a + (b - a) * fraction);
        const float damping = i < hold_samples ? 0.996f : 0.93f;
        // Averaging neighbouring samples wears off the highs on each trip round the loop, and
        // damping sets the loss per trip. A higher note makes more trips a second and so dies
        // sooner. After the hold, 0.93 per trip silences the string within a fraction of a second.
        const float next = 0.5f * (delayed + previous) * damping;
        previous = delayed;
        out[i] = next;
        line[write] = next;
        write = (write + 1) % size;
    }
    scale(out, 0.8f * (0.3f + 0.7f * velocity));
    fade_tail(out);
    return out;
}

Mono pad(double hz, float velocity, double hold) {
    // Short notes spend at most half their hold rising: a hold of 0.4 s gets a 0.2 s attack.
    const double attack = std::min(0.35, hold * 0.5), release = 0.6;
    Mono out(samples(hold + release), 0.0f);
    Phase voices[3];
    // The outer voices sit about 8 cents either side of the note. At 220 Hz each is about 1 Hz
    // away from the middle one, which gives a slow beating.
    const double detune[3] = {1.0, 1.0046, 0.9958};
    Svf filter;
    filter.tune(std::min(hz * 4.0, 2400.0), 0.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        float sum = 0.0f;
        for (int v = 0; v < 3; ++v) sum += saw(voices[v].step(hz * detune[v]), hz * detune[v]);
        out[i] = filter.run(sum / 3.0f).low * swell(t, attack, hold, release);
    }
    scale(out, 0.5f * velocity);
    fade_tail(out);
    return out;
}

Mono bell(double hz, float velocity) {
    // The same square-root rule as the other struck instruments: 1000 Hz rings 0.9 s and 4000 Hz
    // 0.45 s.
    const double ring = std::clamp(0.9 * std::sqrt(1000.0 / hz), 0.25, 1.4);
    Mono out(samples(ring), 0.0f);
    add_partial(out, hz, 1.0f, 0.001, ring);
    add_partial(out, hz * 2.76, 0.35f, 0.001, ring * 0.4);
    add_partial(out, hz * 5.40, 0.15f, 0.001, ring * 0.2);
    scale(out, 0.5f * velocity);
    fade_tail(out);
    return out;
}

Mono brass(double hz, float velocity, double hold) {
    const double release = 0.12;
    Mono out(samples(hold + release), 0.0f);
    Phase a, b, vibrato;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Vibrato grows in on held notes.
        const double wobble = 1.0 + 0.004 * std::min(t / 0.4, 1.0) * std::sin(TAU * vibrato.step(5.5));
        const double f = hz * wobble;
        // The second saw is 0.3 % sharp, which thickens the tone. Both follow the vibrato, so the
        // gap between them stays in proportion.
        const float tone = 0.5f * (saw(a.step(f), f) + saw(b.step(f * 1.003), f * 1.003));
        // Two exponentials shape the filter: one opens it over about 30 ms, the other lets it sink
        // a little. At full velocity it goes from 1.5 times the note's frequency to about 5.7
        // times at 0.1 s, then settles at 4.5 times.
        filter.tune(hz * (1.5 + 5.0 * velocity * (1.0 - std::exp(-t / 0.03)) * (0.6 + 0.4 * std::exp(-t / 0.25))), 0.9);
        out[i] = filter.run(tone).low * swell(t, 0.02, hold, release);
    }
    scale(out, 0.55f * velocity);
    fade_tail(out);
    return out;
}

} // namespace sound
