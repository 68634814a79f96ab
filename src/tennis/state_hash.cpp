// Each record is taken apart with a structured binding, which names every data
// member and compiles only when it names them all: a field added to Game,
// Player, Flight, Plan, Controls, Phase, V or Flat stops the build here until
// it is hashed too.
#include "tennis/state_hash.hpp"

#include <array>
#include <optional>

#include "core/bits.hpp"

namespace {

struct Hasher {
    std::uint64_t value = 0xCBF29CE484222325u;

    void byte(std::uint8_t b) { value = (value ^ b) * 0x100000001B3u; }
    void word(std::uint32_t w) {
        for (int shift = 0; shift < 32; shift += 8) byte(static_cast<std::uint8_t>(w >> shift));
    }

    // One overload per field type, exact matches only: a field of a new type
    // fails to compile rather than being converted.
    void add(bool b) { byte(b ? 1 : 0); }
    void add(std::uint8_t v) { byte(v); }
    void add(std::uint32_t v) { word(v); }
    void add(float f) { word(float_bits(f)); }
    void add(Shot s) { byte(static_cast<std::uint8_t>(s)); }
    void add(Phase::Kind k) { byte(static_cast<std::uint8_t>(k)); }
    void add(const std::optional<Shot>& s) { byte(s ? static_cast<std::uint8_t>(*s) : 255); }
    template <typename T, std::size_t N>
    void add(const std::array<T, N>& items) {
        for (const T& item : items) add(item);
    }
    template <typename... T>
    void all(const T&... fields) {
        (add(fields), ...);
    }

    void add(const V& v) {
        const auto& [x, y, z] = v;
        all(x, y, z);
    }
    void add(const Flat& f) {
        const auto& [x, z] = f;
        all(x, z);
    }
    void add(const Phase& p) {
        const auto& [kind, winner] = p;
        all(kind, winner);
    }
    void add(const Controls& c) {
        const auto& [x, z, drive, slice, lob, dash] = c;
        all(x, z, drive, slice, lob, dash);
    }
    void add(const Player& p) {
        const auto& [x, z, vx, vz, energy, charge, burst, speed, power, touch, cooldown] = p;
        all(x, z, vx, vz, energy, charge, burst, speed, power, touch, cooldown);
    }
    void add(const Flight& f) {
        const auto& [from, to, time, height, curve, kick, skid, reach, spot, kind] = f;
        all(from, to, time, height, curve, kick, skid, reach, spot, kind);
    }
    void add(const Plan& p) {
        const auto& [react, lead, release, stick, drive, slice, lob, rush] = p;
        all(react, lead, release, stick, drive, slice, lob, rush);
    }
};

} // namespace

std::uint64_t state_hash(const Game& game) {
    Hasher h;
    const auto& [phase, players, ball, score, goal, server, turn, rally, level, dead, dead_at, last, queued, aim,
                 held, clock, toss, flight, plan, seed] = game;
    h.all(phase, players, ball, score, goal, server, turn, rally, level, dead, dead_at, last, queued, aim, held,
          clock, toss, flight, plan, seed);
    return h.value;
}
