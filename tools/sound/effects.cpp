#include "effects.hpp"

#include <algorithm>
#include <cmath>

#include "drums.hpp"
#include "dsp.hpp"
#include "instruments.hpp"
#include "reverb.hpp"

namespace sound {

namespace {

// A note or stroke placed in a phrase: start time in seconds and its sound.
void place(Mono& phrase, double at, const Mono& sound, float gain = 1.0f) {
    mix(phrase, sound, static_cast<std::size_t>(samples(at)), gain);
}

Mono mono_of(const Stereo& sound) {
    Mono out(sound.frames());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (sound.left[i] + sound.right[i]);
    return out;
}

Mono cut(Mono sound, double seconds) {
    sound.resize(std::min(sound.size(), static_cast<std::size_t>(samples(seconds))));
    return sound;
}

// Lets a ringing phrase die away by `end` seconds over the last `fade` of them.
Mono ending(Mono sound, double end, double fade) {
    const std::size_t stop = std::min(sound.size(), static_cast<std::size_t>(samples(end)));
    const std::size_t from = stop - std::min(stop, static_cast<std::size_t>(samples(fade)));
    for (std::size_t i = from; i < stop; ++i) sound[i] *= static_cast<float>(1.0 - smooth(static_cast<double>(i - from) / (stop - from)));
    sound.resize(stop);
    return sound;
}

// The ball on the strings: a woody resonance at `body_hz` that sags as the
// strings give and a short low thump, driven a little into saturation so the
// hit is dense rather than one sharp spike; then a bright click on top, at
// `click` of the body's level.
Mono racket(double body_hz, double ring, float click, uint32_t seed) {
    Mono out(samples(ring * 3.0 + 0.03), 0.0f);
    Noise noise(seed);
    Svf crack, wood;
    crack.tune(5000.0, 0.7);
    wood.tune(body_hz * 1.45, 4.0);
    Phase body, overtone, thump;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double sag = 1.0 + 0.22 * std::exp(-t / 0.005);
        const float tone = static_cast<float>(std::sin(TAU * body.step(body_hz * sag))) * strike(t, 0.0004, ring);
        const float upper = 0.35f * static_cast<float>(std::sin(TAU * overtone.step(body_hz * 2.31 * sag))) *
                            strike(t, 0.0004, ring * 0.5);
        const float grain = 0.6f * wood.band(noise.next()) * ring_down(t, ring * 0.8);
        const double thump_hz = 210.0 * (1.0 + 0.5 * std::exp(-t / 0.004));
        const float low = 0.7f * static_cast<float>(std::sin(TAU * thump.step(thump_hz))) * strike(t, 0.0008, ring * 1.2);
        out[i] = tone + upper + grain + low;
    }
    const float top = peak(out);
    for (float& sample : out) sample = saturate(2.2f * sample / top);
    for (std::size_t i = 0; i < static_cast<std::size_t>(samples(0.02)); ++i)
        out[i] += click * crack.run(noise.next()).high * ring_down(static_cast<double>(i) / RATE, 0.006);
    return out;
}

// Air moving: noise through a band-pass that sweeps from `from_hz` up to
// `top_hz` at the loudest moment and on to `to_hz`, swelling and fading.
Mono whoosh(double length, double loudest_at, double from_hz, double top_hz, double to_hz, double q, uint32_t seed) {
    Mono out(samples(length), 0.0f);
    Noise noise(seed);
    Svf band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double rising = t < loudest_at;
        const double x = rising ? t / loudest_at : (t - loudest_at) / (length - loudest_at);
        const double hz = rising ? from_hz * std::pow(top_hz / from_hz, smooth(x))
                                 : top_hz * std::pow(to_hz / top_hz, smooth(x));
        band.tune(hz, q);
        const double level = rising ? smooth(x) : 1.0 - smooth(x);
        out[i] = band.band(noise.next()) * static_cast<float>(level);
    }
    return out;
}

// A sine that glides between two pitches under a soft swell.
Mono glide(double from_hz, double to_hz, double length, double attack, bool hollow) {
    Mono out(samples(length), 0.0f);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double hz = from_hz * std::pow(to_hz / from_hz, smooth(t / length));
        const double turns = phase.step(hz);
        const float wave = hollow ? triangle(turns) : static_cast<float>(std::sin(TAU * turns));
        out[i] = wave * swell(t, attack, length * 0.45, length * 0.8);
    }
    return out;
}

// A drum-like drop in pitch: the heart of the bounce and the super shot's boom.
Mono thud(double from_hz, double to_hz, double fall, double ring, double drive) {
    Mono out(samples(ring), 0.0f);
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double hz = to_hz + (from_hz - to_hz) * std::exp(-t / fall);
        const double sine = std::sin(TAU * phase.step(hz)) * strike(t, 0.0015, ring);
        out[i] = saturate(static_cast<float>(sine * drive)) / static_cast<float>(std::tanh(drive));
    }
    return out;
}

} // namespace

Mono finished(Mono sound, double peak_db) {
    const float top = peak(sound);
    if (top <= 0.0f) return sound;
    // Drop the end that lies more than 56 dB under the peak.
    std::size_t end = sound.size();
    while (end > 0 && std::abs(sound[end - 1]) < top * 0.0016f) --end;
    sound.resize(end);
    const std::size_t fade = std::min(sound.size(), static_cast<std::size_t>(samples(0.004)));
    for (std::size_t i = 0; i < fade; ++i) sound[sound.size() - 1 - i] *= static_cast<float>(i) / fade;
    scale(sound, db_to_gain(peak_db) / top);
    return sound;
}

Mono move_blip() {
    Mono out = cut(marimba(note_hz(91), 0.55f), 0.07);  // G6
    return finished(out, -9.0);
}

Mono accept_blip() {
    Mono out;
    place(out, 0.0, cut(marimba(note_hz(86), 0.8f), 0.12));  // D6
    place(out, 0.055, cut(marimba(note_hz(91), 0.9f), 0.22));  // G6
    place(out, 0.055, bell(note_hz(103), 0.5f), 0.25f);  // G7 glint
    return finished(out, -4.5);
}

Mono back_blip() {
    Mono out;
    place(out, 0.0, cut(marimba(note_hz(86), 0.6f), 0.1));  // D6
    place(out, 0.06, cut(marimba(note_hz(79), 0.6f), 0.18));  // G5
    return finished(out, -7.0);
}

Mono racket_hit() { return finished(racket(820.0, 0.07, 0.45f, 11u), -1.5); }

Mono perfect_hit() {
    Mono out = racket(900.0, 0.07, 0.6f, 12u);
    const int sparkle[] = {86, 91, 95, 98};  // D6 G6 B6 D7: a quick rising glitter
    for (int k = 0; k < 4; ++k) place(out, 0.02 + 0.028 * k, bell(note_hz(sparkle[k]), 0.9f - 0.1f * k), 0.55f);
    place(out, 0.0, whoosh(0.35, 0.03, 9000.0, 9000.0, 6000.0, 1.0, 13u), 0.12f);
    return finished(mono_of(with_room(out, 0.15f, 0.3)), -1.5);
}

Mono super_hit() {
    Mono out = thud(150.0, 47.0, 0.06, 0.9, 2.0);
    place(out, 0.0, racket(760.0, 0.08, 0.6f, 14u), 0.8f);
    place(out, 0.02, whoosh(0.75, 0.16, 300.0, 3600.0, 700.0, 1.4, 15u), 0.7f);
    Mono rumble(samples(0.6), 0.0f);
    Noise noise(16u);
    OnePole dark(180.0);
    for (std::size_t i = 0; i < rumble.size(); ++i)
        rumble[i] = dark.low(noise.next()) * ring_down(static_cast<double>(i) / RATE, 0.55) * 3.0f;
    place(out, 0.0, rumble, 0.5f);
    return finished(mono_of(with_room(out, 0.1f, 0.35)), -1.2);
}

Mono slice_hit() {
    Mono out = racket(1020.0, 0.05, 0.4f, 17u);
    place(out, 0.0, whoosh(0.17, 0.02, 5200.0, 5200.0, 1500.0, 1.8, 18u), 0.5f);
    return finished(out, -2.5);
}

Mono lob_hit() {
    Mono out = racket(610.0, 0.08, 0.2f, 19u);
    place(out, 0.02, glide(700.0, 1500.0, 0.3, 0.07, false), 0.16f);
    return finished(out, -3.0);
}

Mono court_bounce() {
    Mono out = thud(210.0, 118.0, 0.012, 0.09, 1.6);
    Noise noise(20u);
    OnePole felt(900.0);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += 0.4f * felt.low(noise.next()) * ring_down(static_cast<double>(i) / RATE, 0.02);
    return finished(out, -7.0);
}

Mono dash_swish() {
    Mono out = whoosh(0.3, 0.09, 600.0, 2700.0, 1300.0, 1.3, 21u);
    Mono scuff(samples(0.05), 0.0f);
    Noise noise(22u);
    Svf grit;
    grit.tune(380.0, 1.2);
    for (std::size_t i = 0; i < scuff.size(); ++i)
        scuff[i] = grit.band(noise.next()) * ring_down(static_cast<double>(i) / RATE, 0.04);
    place(out, 0.0, scuff, 0.6f);
    return finished(out, -6.0);
}

Mono miss_whiff() {
    Mono out = whoosh(0.22, 0.07, 400.0, 1800.0, 700.0, 1.1, 23u);
    place(out, 0.14, glide(494.0, 392.0, 0.2, 0.01, true), 0.45f);  // B4 sagging to G4
    place(out, 0.34, glide(370.0, 294.0, 0.3, 0.01, true), 0.45f);  // F#4 sagging to D4
    return finished(out, -5.0);
}

Mono point_jingle() {
    Mono out;
    const int notes[] = {79, 83, 86, 91};  // G5 B5 D6 G6
    for (int k = 0; k < 4; ++k) place(out, 0.07 * k, steel_drum(note_hz(notes[k]), 0.9f, k == 3 ? 0.5 : 0.1));
    place(out, 0.21, bell(note_hz(103), 0.7f), 0.3f);
    place(out, 0.0, shaker(1.0f, 24u), 0.5f);
    place(out, 0.21, tambourine(1.0f, 25u), 0.5f);
    return finished(mono_of(with_room(out, 0.12f, 0.4)), -2.0);
}

Mono win_fanfare() {
    Mono out;
    // The call: a rising triad, a held fifth, then the landing on a full C major.
    const struct {
        double at, hold;
        int pitch;
    } lead[] = {{0.0, 0.1, 67}, {0.12, 0.1, 72}, {0.24, 0.1, 76}, {0.36, 0.3, 79}, {0.7, 0.12, 76}, {0.84, 1.0, 79}};
    for (const auto& note : lead) place(out, note.at, brass(note_hz(note.pitch), 0.95f, note.hold));
    place(out, 0.36, brass(note_hz(64), 0.7f, 0.3), 0.6f);  // E4 under the held G5
    for (int pitch : {60, 64, 72}) place(out, 0.84, brass(note_hz(pitch), 0.75f, 1.0), 0.55f);
    place(out, 0.84, bass(note_hz(48), 1.0f, 1.0), 0.9f);  // C3
    // Steel drums roll the chord while it is held.
    const int roll[] = {84, 88, 91, 88};  // C6 E6 G6 E6
    for (int k = 0; k < 16; ++k)
        place(out, 0.84 + 0.065 * k, steel_drum(note_hz(roll[k % 4]), 0.8f - 0.035f * k, 0.08), 0.35f);
    place(out, 0.36, timbale(370.0, 1.0f, 26u), 0.9f);
    for (int k = 0; k < 3; ++k) place(out, 0.72 + 0.04 * k, timbale(520.0, 0.6f + 0.15f * k, 27u + k), 0.8f);
    place(out, 0.84, timbale(520.0, 1.0f, 30u));
    place(out, 0.84, tambourine(1.0f, 31u), 0.8f);
    place(out, 1.1, tambourine(0.8f, 32u), 0.6f);
    return finished(ending(mono_of(with_room(out, 0.14f, 0.5)), 2.6, 0.5), -1.5);
}

Mono lose_phrase() {
    Mono out;
    // A gentle falling line, E D C, that settles on A over a soft F major seventh.
    const struct {
        double at;
        int pitch;
    } line[] = {{0.0, 76}, {0.32, 74}, {0.64, 72}, {1.0, 69}};
    for (const auto& note : line) place(out, note.at, marimba(note_hz(note.pitch), 0.7f));
    for (int k = 0; k < 8; ++k) place(out, 1.1 + 0.11 * k, marimba(note_hz(69), 0.45f - 0.04f * k), 0.6f);
    for (int pitch : {53, 57, 60, 64}) place(out, 0.55, pad(note_hz(pitch), 0.5f, 1.0), 0.5f);
    return finished(ending(mono_of(with_room(out, 0.12f, 0.5)), 2.6, 0.6), -4.0);
}

} // namespace sound
