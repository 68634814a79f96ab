/*
 * Supplies the per-sample arithmetic for rendering at RATE. The envelopes and waveforms are plain
 * functions of time or phase, while the noise, phase, rotor and filter classes carry state from
 * one sample to the next. Each signal therefore needs its own instance, advanced once per sample
 * and in order.
 */
#include "dsp.hpp"

#include <algorithm>

namespace sound {

double note_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

float db_to_gain(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

float Noise::next() { return static_cast<float>(uniform() * 2.0 - 1.0); }

double Noise::uniform() {
    // Unsigned overflow wraps modulo 2^32, which the generator relies on. The low bits of such a
    // generator repeat quickly, so the top 24 are used; dividing by 2^24 keeps the result below 1.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 16777216.0;
}

// ln(1000): 60 dB expressed as a natural-log decay.
constexpr double SIXTY_DB = 6.907755278982137;

float ring_down(double t, double ring) {
    if (t < 0.0) return 0.0f;
    // ring must not be zero. With ring 0.5, t = 0.25 gives 30 dB down, about 0.032.
    return static_cast<float>(std::exp(-SIXTY_DB * t / ring));
}

float strike(double t, double attack, double ring) {
    if (t < 0.0) return 0.0f;
    // An attack of 0 never reaches this division.
    if (t < attack) return static_cast<float>(t / attack);
    return ring_down(t - attack, ring);
}

float swell(double t, double attack, double release_at, double release) {
    if (t < 0.0) return 0.0f;
    const double rise = attack > 0.0 ? std::min(t / attack, 1.0) : 1.0;
    if (t < release_at) return static_cast<float>(rise);
    // The rise keeps counting here, so a release that starts during the attack does not jump in
    // level.
    return static_cast<float>(rise) * ring_down(t - release_at, release);
}

double smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(x * TAU * 0.5);
}

double Phase::step(double hz) {
    turns_ += hz / RATE;
    // Wrapping keeps the phase small, so long sounds lose no precision.
    turns_ -= std::floor(turns_);
    return turns_;
}

Rotor::Rotor(double hz, double ring) {
    // The loss per sample: multiplied over ring * RATE samples it comes to 0.001, or 60 dB.
    // Folding it into the rotation makes the fade cost nothing extra in next().
    const double fall = ring > 0.0 ? std::exp(-SIXTY_DB / (ring * RATE)) : 1.0;
    c_ = fall * std::cos(TAU * hz / RATE);
    s_ = fall * std::sin(TAU * hz / RATE);
}

// The polynomial correction that rounds off the saw's jump over one sample.
static double blep(double t, double dt) {
    // Just after the wrap the correction starts at -1, and just before it reaches +1, so saw()
    // passes through 0 on both sides of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

float saw(double turns, double hz) {
    const double dt = hz / RATE;
    return static_cast<float>(2.0 * turns - 1.0 - blep(turns, dt));
}

float triangle(double turns) { return static_cast<float>(4.0 * std::abs(turns - 0.5) - 1.0); }

OnePole::OnePole(double cutoff_hz)
    : coefficient_(static_cast<float>(1.0 - std::exp(-TAU * cutoff_hz / RATE))) {}

float OnePole::low(float in) {
    state_ += coefficient_ * (in - state_);
    return state_;
}

void Svf::tune(double cutoff_hz, double q) {
    // The tangent below runs to infinity at half the sample rate, so the cutoff stops at 19845 Hz.
    // The filter memory is left alone, which lets tune() be called between samples.
    cutoff_hz = std::clamp(cutoff_hz, 10.0, RATE * 0.45);
    g_ = static_cast<float>(std::tan(TAU * 0.5 * cutoff_hz / RATE));
    k_ = static_cast<float>(1.0 / q);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

Svf::Out Svf::run(float in) {
    const float v3 = in - s2_;
    const float v1 = a1_ * s1_ + a2_ * v3;
    const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
    s1_ = 2.0f * v1 - s1_;
    s2_ = 2.0f * v2 - s2_;
    // The high output is the remainder, so low + k * band + high equals the input.
    return {v2, v1, in - k_ * v1 - v2};
}

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::high_pass(double hz, double q) {
    const double w = TAU * hz / RATE, alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::high_shelf(double hz, double q, double gain_db) {
    // Divides by 40, not 20, because a is the square root of the shelf's gain; 0 dB gives a = 1
    // and an unchanged signal.
    const double a = std::pow(10.0, gain_db / 40.0), w = TAU * hz / RATE;
    const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w), r = 2.0 * std::sqrt(a) * alpha;
    return {a * ((a + 1) + (a - 1) * c + r), -2 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - r),
            (a + 1) - (a - 1) * c + r,       2 * ((a - 1) - (a + 1) * c),      (a + 1) - (a - 1) * c - r};
}

float Biquad::run(float in) {
    const double out = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must move first, or both delays would hold the same sample.
    x2_ = x1_;
    x1_ = in;
    y2_ = y1_;
    y1_ = out;
    return static_cast<float>(out);
}

} // namespace sound
