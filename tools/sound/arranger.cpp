#include "arranger.hpp"

#include <algorithm>
#include <cmath>

#include "drums.hpp"
#include "dsp.hpp"
#include "harmony.hpp"
#include "instruments.hpp"
#include "loudness.hpp"
#include "reverb.hpp"
#include "score.hpp"

namespace sound {

namespace {

// A stroke or note ready to render: what, when and how hard.
struct Strike {
    Voice voice;
    double beat;
    double hold;  // seconds
    int pitch;    // MIDI note, or the stroke character for percussion
    float velocity;
};

// The whole song's chords in order; the last leads back to the first.
struct Harmony {
    std::vector<Span> spans;

    // The chord sounding at `beat`.
    std::size_t at(double beat) const {
        for (std::size_t i = spans.size(); i-- > 0;) {
            if (spans[i].beat <= beat + 1e-9) return i;
        }
        return 0;
    }
};

float stroke_velocity(char stroke) {
    if (stroke == 'o') return 0.4f;
    return (stroke >= 'A' && stroke <= 'Z') ? 1.0f : 0.72f;
}

// A bass tone relative to the chord at `index`: the token names the chord tone.
int bass_tone(const Harmony& harmony, std::size_t index, std::string_view token, int floor) {
    const Chord& chord = harmony.spans[index].chord;
    const int root = root_at(chord, floor);
    const auto tone = [&](int fallback, std::initializer_list<int> wanted) {
        for (int interval : wanted) {
            if (std::find(chord.tones.begin(), chord.tones.end(), interval) != chord.tones.end()) return root + interval;
        }
        return root + fallback;
    };
    if (token == "R") return root;
    if (token == "8") return root + 12;
    if (token == "3") return tone(5, {4, 3});
    if (token == "5") {
        // The fifth above or below, whichever keeps the line nearer the middle of its octave.
        const int middle = floor + 6, up = root + 7, down = root - 5;
        return std::abs(up - middle) <= std::abs(down - middle) ? up : down;
    }
    if (token == "7") return tone(12, {10, 11});
    if (token == ">") {
        // One semitone under the next chord's root, or a fifth below when the root stays.
        const Chord& next = harmony.spans[(index + 1) % harmony.spans.size()].chord;
        const int next_root = root_at(next, floor);
        return next_root == root ? root - 5 : next_root - 1;
    }
    return read_pitch(token);
}

class Arrangement {
public:
    explicit Arrangement(const Song& song) : song_(song) {
        double beat = 0.0;
        for (const Section& section : song.sections) {
            std::vector<Span> spans = read_progression(section.chords, song.beats_per_bar, beat);
            if (static_cast<int>(spans.back().beat + spans.back().beats - beat + 0.5) !=
                section.bars * song.beats_per_bar)
                malformed("progression length", section.chords);
            harmony_.spans.insert(harmony_.spans.end(), spans.begin(), spans.end());
            beat += section.bars * song.beats_per_bar;
        }
        beats_ = beat;
        for (std::size_t v = 0; v < VOICE_COUNT; ++v) {
            std::vector<int> previous;
            for (const Span& span : harmony_.spans) {
                previous = voice_chord(span.chord, song.channels[v].floor, previous);
                voicings_[v].push_back(previous);
            }
        }
        double section_beat = 0.0;
        for (const Section& section : song.sections) {
            for (const Layer& layer : section.layers) place(layer, section, section_beat);
            section_beat += section.bars * song.beats_per_bar;
        }
    }

    Stereo render() const;

private:
    void place(const Layer& layer, const Section& section, double section_beat);
    void place_event(const Layer& layer, const Event& event, double beat);
    double seconds(double beat) const;

    const Song& song_;
    Harmony harmony_;
    // Per instrument, its voicing of every chord, each led smoothly from the one before.
    std::array<std::vector<std::vector<int>>, VOICE_COUNT> voicings_;
    std::vector<Strike> strikes_;
    double beats_ = 0.0;
};

void Arrangement::place(const Layer& layer, const Section& section, double section_beat) {
    const Line line = read_line(layer.line);
    const double bar = song_.beats_per_bar;
    const double start = section_beat + layer.from_bar * bar;
    const double end = section_beat + (layer.to_bar > 0 ? layer.to_bar : section.bars) * bar;
    const double length = line.steps * layer.step_beats;
    if (line.steps == 0 || start + length > end + 1e-9)
        malformed("layer that does not fit its bars", layer.line);
    for (double repeat = start; repeat + length <= end + 1e-9; repeat += length) {
        for (const Event& event : line.events) place_event(layer, event, repeat + event.step * layer.step_beats);
    }
}

void Arrangement::place_event(const Layer& layer, const Event& event, double beat) {
    const double hold = event.steps * layer.step_beats * 60.0 / song_.bpm;
    const Channel& channel = song_.channels[static_cast<std::size_t>(layer.voice)];
    // Down-beats lean a little harder than the off-beats between them.
    const double in_beat = beat - std::floor(beat);
    const float lean = in_beat < 1e-9 ? 1.0f : (std::abs(in_beat - 0.5) < 1e-9 ? 0.9f : 0.82f);
    switch (layer.play) {
    case Play::Notes:
        strikes_.push_back({layer.voice, beat, hold, read_pitch(event.token), layer.level * lean});
        break;
    case Play::Bassline: {
        const std::size_t index = harmony_.at(beat);
        strikes_.push_back({layer.voice, beat, hold, bass_tone(harmony_, index, event.token, channel.floor),
                            layer.level * lean});
        break;
    }
    case Play::Chords: {
        const std::vector<int>& voicing = voicings_[static_cast<std::size_t>(layer.voice)][harmony_.at(beat)];
        const char kind = event.token[0];
        if (kind >= '0' && kind <= '9') {
            const std::size_t index = static_cast<std::size_t>(kind - '0');
            if (index > voicing.size()) malformed("voicing tone", event.token);
            // One past the top is the lowest tone an octave up, for rolling arpeggios.
            const int pitch = index < voicing.size() ? voicing[index] : voicing[0] + 12;
            strikes_.push_back({layer.voice, beat, hold, pitch, layer.level * lean});
        } else if (kind == 'x' || kind == 'u' || kind == 'a') {
            // A strum reaches the strings one after another, an up-strum from the top.
            const double spread = kind == 'a' ? 0.0 : (kind == 'x' ? 0.012 : 0.009);
            const float touch = kind == 'u' ? 0.78f : 1.0f;
            for (std::size_t k = 0; k < voicing.size(); ++k) {
                const std::size_t string = kind == 'u' ? voicing.size() - 1 - k : k;
                const double delay = spread * static_cast<double>(k) * song_.bpm / 60.0;
                strikes_.push_back(
                    {layer.voice, beat + delay, hold, voicing[string], layer.level * lean * touch});
            }
        } else {
            malformed("chord stroke", event.token);
        }
        break;
    }
    case Play::Hits:
        if (event.token.size() != 1) malformed("stroke", event.token);
        strikes_.push_back({layer.voice, beat, hold, event.token[0], layer.level * stroke_velocity(event.token[0])});
        break;
    }
}

double Arrangement::seconds(double beat) const {
    // Off-beat sixteenths are pushed late within their eighth: the swing.
    const double sixteenths = beat * 4.0;
    const double nearest = std::round(sixteenths);
    double swung = beat;
    if (std::abs(sixteenths - nearest) < 1e-6 && static_cast<long>(nearest) % 2 != 0)
        swung += (song_.swing - 0.5) * 0.5;
    return swung * 60.0 / song_.bpm;
}

Mono sound_of(const Strike& strike, uint32_t seed) {
    const double hz = note_hz(strike.pitch);
    const float v = std::clamp(strike.velocity, 0.0f, 1.0f);
    const char stroke = static_cast<char>(strike.pitch);
    const bool high = stroke == 'H' || stroke == 'h' || stroke == 'o' || stroke == 'S' || stroke == 's';
    switch (strike.voice) {
    case Voice::Marimba: return marimba(hz, v);
    case Voice::Steel: return steel_drum(hz, v, strike.hold);
    case Voice::Bass: return bass(hz, v, strike.hold);
    case Voice::Uke: return pluck(hz, v, strike.hold, seed);
    case Voice::Pad: return pad(hz, v, strike.hold);
    case Voice::Bell: return bell(hz, v);
    case Voice::Kick: return kick(v);
    case Voice::Conga: {
        const Stroke hand = stroke == 'o' ? Stroke::Muted : (stroke == 'S' || stroke == 's' ? Stroke::Slap : Stroke::Open);
        return conga(high ? 262.0 : 175.0, v, hand, seed);
    }
    case Voice::Shaker: return shaker(v, seed);
    case Voice::Clave: return clave(v);
    case Voice::Rim: return rim(v, seed);
    case Voice::Tambourine: return tambourine(v, seed);
    case Voice::Timbale: return timbale(high ? 520.0 : 370.0, v, seed);
    }
    return {};
}

// Runs `process` over the loop twice and keeps the second pass, so filters
// and the room start from the state the loop's end leaves them in.
template <class Process>
void run_looped(Stereo& loop, Process&& process) {
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < loop.frames(); ++i) {
            float l = loop.left[i], r = loop.right[i];
            process(l, r);
            if (pass == 1) loop.left[i] = l, loop.right[i] = r;
        }
    }
}

Stereo Arrangement::render() const {
    const std::size_t frames = static_cast<std::size_t>(std::lround(beats_ * 60.0 / song_.bpm * RATE));
    Stereo dry(frames), send(frames);
    Noise human(song_.seed);
    uint32_t seed = song_.seed;
    for (const Strike& strike : strikes_) {
        const Channel& channel = song_.channels[static_cast<std::size_t>(strike.voice)];
        // A few milliseconds and a few per cent of human unevenness; the kick keeps the clock.
        const double drift = strike.voice == Voice::Kick ? 0.0 : (human.uniform() - 0.5) * 0.006;
        Strike played = strike;
        played.velocity *= static_cast<float>(0.94 + 0.08 * human.uniform());
        const Mono sound = sound_of(played, ++seed);
        const double at = std::max(0.0, seconds(strike.beat) + drift);
        const std::size_t start = static_cast<std::size_t>(std::lround(at * RATE));
        mix_looped(dry, sound, start, channel.gain, channel.pan);
        if (channel.reverb > 0.0f) mix_looped(send, sound, start, channel.gain * channel.reverb, channel.pan);
    }
    Reverb room(0.62f, 0.55f);
    run_looped(send, [&](float& l, float& r) { room.run(0.5f * (l + r), l, r); });
    Stereo mix(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        mix.left[i] = dry.left[i] + send.left[i];
        mix.right[i] = dry.right[i] + send.right[i];
    }
    // Clear the sub-sonic rumble the bass and kick leave.
    Biquad rumble_l = Biquad::high_pass(28.0, 0.7), rumble_r = Biquad::high_pass(28.0, 0.7);
    run_looped(mix, [&](float& l, float& r) {
        l = rumble_l.run(l);
        r = rumble_r.run(r);
    });
    // Master to the song's loudness, never past -3 dBFS before encoding.
    const double lufs = integrated_loudness(mix);
    const float to_loudness = db_to_gain(song_.loudness - lufs);
    const float ceiling = db_to_gain(-3.0) / std::max(peak(mix), 1e-6f);
    scale(mix, std::min(to_loudness, ceiling));
    return mix;
}

} // namespace

Stereo render_song(const Song& song) { return Arrangement(song).render(); }

} // namespace sound
