// The state hash: every field of a match counts, padding never does.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "tennis/game.hpp"
#include "tennis/state_hash.hpp"

namespace {

// A match a few strikes into a rally, so most fields hold something.
Game mid_rally() {
    // The autopilot feeds side 0's controls step by step; a point that ends before the third
    // strike just lets the loop run on into later rallies.
    Game g(113, {2, 3}, 2, 5);
    while (g.phase.kind != Phase::Rally || g.rally < 3) g.tick(STEP, g.autopilot());
    return g;
}

// Each overload must return a value unequal to the old one, or the change would be invisible.
// Adding 0.5 does so only for moderate floats: from 2^24 up it would be rounded away.
void bump(float& v) { v += 0.5f; }
void bump(bool& v) { v = !v; }
// Flipping the lowest bit moves the number by one and cannot overflow: 2 becomes 3, 3 becomes 2.
void bump(std::uint8_t& v) { v ^= 1; }
void bump(std::uint32_t& v) { v ^= 1; }
void bump(Shot& v) { v = v == Shot::Lob ? Shot::Drive : Shot::Lob; }
void bump(Phase::Kind& v) { v = v == Phase::Rally ? Phase::Point : Phase::Rally; }
// This flips presence, not content: a queued shot vanishes, an empty slot gains a lob.
void bump(std::optional<Shot>& v) { v = v ? std::nullopt : std::optional(Shot::Lob); }

struct Change {
    const char* field;
    std::function<void(Game&)> apply;
};
// The argument is pasted as a member path, so nested and indexed fields work, and its text names
// the field in failure messages.
#define FIELD(f) Change{#f, [](Game& g) { bump(g.f); }}

TEST(TennisStateHash, EveryFieldChangesTheHash) {
    const Change changes[] = {
        FIELD(phase.kind), FIELD(phase.winner),
        FIELD(players[0].x), FIELD(players[1].x), FIELD(players[1].z), FIELD(players[1].vx), FIELD(players[1].vz),
        FIELD(players[1].energy), FIELD(players[1].charge), FIELD(players[1].burst), FIELD(players[1].speed),
        FIELD(players[1].power), FIELD(players[1].touch), FIELD(players[1].cooldown),
        FIELD(ball.x), FIELD(ball.y), FIELD(ball.z),
        FIELD(score[0]), FIELD(score[1]), FIELD(goal), FIELD(server), FIELD(turn), FIELD(rally), FIELD(level),
        FIELD(dead), FIELD(dead_at),
        FIELD(last[0].x), FIELD(last[1].x), FIELD(last[1].z), FIELD(last[1].drive), FIELD(last[1].slice),
        FIELD(last[1].lob), FIELD(last[1].dash),
        FIELD(queued), FIELD(aim.x), FIELD(aim.z), FIELD(held), FIELD(clock), FIELD(toss),
        FIELD(flight.from.x), FIELD(flight.from.y), FIELD(flight.from.z), FIELD(flight.to.x), FIELD(flight.to.z),
        FIELD(flight.time), FIELD(flight.height), FIELD(flight.curve), FIELD(flight.kick), FIELD(flight.skid.x),
        FIELD(flight.skid.z), FIELD(flight.reach), FIELD(flight.spot.x), FIELD(flight.spot.z), FIELD(flight.kind),
        FIELD(plan.react), FIELD(plan.lead), FIELD(plan.release), FIELD(plan.stick.x), FIELD(plan.stick.z),
        FIELD(plan.drive), FIELD(plan.slice), FIELD(plan.lob), FIELD(plan.rush),
        FIELD(seed),
    };
    const Game start = mid_rally();
    const std::uint64_t hash = state_hash(start);
    for (const Change& change : changes) {
        // A fresh copy each time keeps the games one field apart, so changes cannot pile up or
        // cancel out.
        Game g = start;
        change.apply(g);
        // If equality cannot see the change, a hash comparison proves nothing, so the test stops
        // here; a hash mismatch below is only recorded and the other fields still run.
        ASSERT_FALSE(g == start) << change.field;
        EXPECT_NE(state_hash(g), hash) << change.field;
    }
}
#undef FIELD

// Fills the bytes between the end of one member and the start of the next.
void scribble(const void* member_end, const void* next) {
    // Both pointers must lie in the same non-const object, with next not before member_end, since
    // a negative length would turn huge as size_t. Without a gap the length is 0 and nothing is
    // written.
    auto* from = static_cast<unsigned char*>(const_cast<void*>(member_end));
    std::memset(from, 0xA5, static_cast<std::size_t>(static_cast<const unsigned char*>(next) - from));
}

TEST(TennisStateHash, PaddingIsNeverRead) {
    const Game g = mid_rally();
    Game scribbled = g;
    scribble(&scribbled.phase.kind + 1, &scribbled.phase.winner);
    scribble(&scribbled.dead + 1, &scribbled.dead_at);
    // Here the gap runs from the last member to the end of Flight, so kind has to stay last; a
    // member placed after it would be overwritten.
    scribble(&scribbled.flight.kind + 1, reinterpret_cast<unsigned char*>(&scribbled.flight) + sizeof(Flight));
    ASSERT_NE(std::memcmp(&g, &scribbled, sizeof(Game)), 0) << "the scribbles reached padding";
    // Equality shows that only padding was hit: a damaged member would fail here rather than pass
    // for a hash fault.
    ASSERT_TRUE(g == scribbled);
    EXPECT_EQ(state_hash(g), state_hash(scribbled));
}

} // namespace
