#pragma once
// The court's outline in metres, shared by the rules and the painted court:
// the net is the plane z = 0, the player's half is z > 0.

// Sidelines at x = +-HALF_WIDTH, baselines at z = +-BASELINE, service lines at z = +-SERVICE_LINE.
inline constexpr float HALF_WIDTH = 5.0f;
inline constexpr float BASELINE = 9.0f;
inline constexpr float SERVICE_LINE = 4.85f;

// Every flight is at least this high where it crosses the net plane z = 0.
inline constexpr float NET_CLEAR = 1.26f;
// Landing area of every shot, inside the lines: |x| up to LAND_X, depth LAND_NEAR ... LAND_FAR.
inline constexpr float LAND_X = 4.68f;
inline constexpr float LAND_NEAR = 2.45f;
inline constexpr float LAND_FAR = 8.35f;
