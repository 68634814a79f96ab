#pragma once
// The synthesizer's building blocks: pitch and level conversions, a seeded
// noise source, envelopes, oscillators and filters. Everything the instruments,
// effects and voices are made of; nothing here knows about files or songs.

#include <cmath>
#include <cstdint>

namespace sound {

constexpr int RATE = 44100;
constexpr double TAU = 6.283185307179586;

// MIDI note number to Hz (A4 = 69 = 440 Hz); fractional notes bend.
double note_hz(double note);
// Decibels to a linear gain.
float db_to_gain(double db);

// Seconds to a whole number of samples.
inline int samples(double seconds) { return static_cast<int>(std::lround(seconds * RATE)); }

// White noise in -1 … 1 from a linear congruential generator: every sound
// seeds its own, so a sound never depends on what was rendered before it.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float next();
    // A uniform number in 0 … 1, for humanising times and levels.
    double uniform();

private:
    uint32_t state_;
};

// Percussive envelope: a linear rise over `attack` seconds, then an exponential
// fall that loses 60 dB every `ring` seconds.
float strike(double t, double attack, double ring);
// Exponential fall alone: 1 at t = 0, 60 dB down at t = ring.
float ring_down(double t, double ring);
// Attack, hold at 1 until `release_at`, then fall 60 dB over `release`.
float swell(double t, double attack, double release_at, double release);
// Smooth 0 → 1 step over 0 … 1 (raised cosine), for sweeps and cross-fades.
double smooth(double x);

// A phase that runs at a changing frequency; sin() of it gives a clean sine.
class Phase {
public:
    // Advances by one sample at `hz` and returns the phase in turns (0 … 1).
    double step(double hz);

private:
    double turns_ = 0.0;
};

// A sine at a fixed frequency that fades by 60 dB every `ring` seconds (or
// never, for ring 0), made by turning a phasor a fixed angle each sample: the
// cheap way to render the many ringing partials of bars and bells.
class Rotor {
public:
    explicit Rotor(double hz, double ring = 0.0);
    float next() {
        const double re = re_ * c_ - im_ * s_;
        im_ = re_ * s_ + im_ * c_;
        re_ = re;
        return static_cast<float>(im_);
    }

private:
    double re_ = 1.0, im_ = 0.0, c_, s_;
};

// Band-limited sawtooth (polyBLEP) at the phase's position, -1 … 1.
float saw(double turns, double hz);
// Triangle from the phase, -1 … 1 (its harmonics fall fast enough not to alias audibly).
float triangle(double turns);

// One-pole low-pass, for gentle darkening and smoothing.
class OnePole {
public:
    explicit OnePole(double cutoff_hz);
    float low(float in);

private:
    float coefficient_;
    float state_ = 0.0f;
};

// State-variable filter (topology-preserving form): its cutoff may move every
// sample without blowing up, which sweeps and formants need.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    void tune(double cutoff_hz, double q);
    Out run(float in);
    // Band-pass with unit gain at the centre.
    float band(float in) { return run(in).band * k_; }

private:
    float g_ = 0.0f, k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float s1_ = 0.0f, s2_ = 0.0f;
};

// Second-order section with the usual cookbook designs, for fixed equalisers.
class Biquad {
public:
    static Biquad high_pass(double hz, double q);
    static Biquad high_shelf(double hz, double q, double gain_db);
    float run(float in);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// Soft saturation that stays near linear below about 0.5.
inline float saturate(float x) { return std::tanh(x); }

} // namespace sound
