// Flight shaping: per-kind duration and bulge, the net-height lift, the skid
// after the bounce, and where and when the receiver should meet the ball.
#include "tennis/flight.hpp"

#include <algorithm>
#include <cmath>

namespace {

struct KindShape {
    float time;
    float height;
    float curve;
    float kick;
    float keep; // share of the horizontal speed kept through the bounce
};

float sign(float value) { return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f; }

// 23 m/s^2 bulge of a free parabola of duration t: 23 t^2 / 8.
float free_bulge(float t) { return 23.0f * t * t / 8.0f; }

float quick_time(float d, float rate, float v) { return std::max((d + 1.45f) / (rate * v), 0.43f); }

KindShape shape(Shot kind, float d, float v, float lift, float to_x) {
    switch (kind) {
    case Shot::Drive: {
        float t = quick_time(d, 19.6f, v);
        return {t, std::max(free_bulge(t), lift), 0.0f, 6.0f, 0.76f};
    }
    case Shot::Serve: {
        float t = quick_time(d, 18.8f, v);
        return {t, std::max(free_bulge(t), lift), 0.0f, 6.3f, 0.76f};
    }
    case Shot::Super: {
        float t = quick_time(d, 27.0f, v);
        return {t, std::max(free_bulge(t), lift), 0.0f, 5.0f, 0.84f};
    }
    case Shot::Slice: {
        float t = quick_time(d, 15.8f, v);
        return {t, std::max(std::min(2.2f * t * t, 1.35f), lift), -0.58f * sign(to_x), 4.1f, 0.85f};
    }
    case Shot::Lob:
        break;
    }
    // Lobs have no minimum flight time.
    float t = (0.64f + 0.045f * d) / std::sqrt(v);
    return {t, std::max(3.8f + 0.05f * d, lift), 0.0f, 8.0f, 0.54f};
}

// The receiver meets the ball early when it stands well inside the court
// with the ball landing behind it at a playable height; otherwise just after
// the bounce.
float reach_time(const Flight& f, Flat receiver) {
    float own = std::fabs(receiver.z);
    float depth = std::fabs(f.to.z);
    if (own < 6.8f && depth > own + 0.6f) {
        float passed = (1.0f - (depth - own + 0.55f) / (std::fabs(f.from.z) + depth)) * f.time;
        float y = ball_at(f, passed).y;
        if (y >= 0.45f && y <= 2.2f) return passed;
    }
    return f.time + std::clamp((8.5f - depth) / std::fabs(f.skid.z), 0.0f, 0.135f);
}

} // namespace

Flight build_flight(V from, Flat to, float v, Shot kind, Flat receiver) {
    float dx = to.x - from.x;
    float dz = to.z - from.z;
    float d = std::sqrt(dz * dz + (0.55f * dx) * (0.55f * dx));
    float n = -from.z / dz;
    float lift = (NET_CLEAR - from.y * (1.0f - n) - BALL_REST * n) / (4.0f * n * (1.0f - n));
    KindShape s = shape(kind, d, v, lift, to.x);

    Flight f;
    f.from = from;
    f.to = to;
    f.time = s.time;
    f.height = s.height;
    f.curve = s.curve;
    f.kick = s.kick;
    f.skid = {(dx - 4.0f * s.curve) * s.keep / s.time, dz * s.keep / s.time};
    f.kind = kind;
    f.reach = reach_time(f, receiver);
    V c = ball_at(f, f.reach);
    f.spot = {c.x - std::clamp(c.x, -0.76f, 0.76f), std::clamp(c.z + 0.45f * sign(c.z), -8.95f, 8.95f)};
    return f;
}

V ball_at(const Flight& f, float t) {
    if (t < f.time) {
        float u = t / f.time;
        float bulge = 4.0f * u * (1.0f - u);
        return {f.from.x * (1.0f - u) + f.to.x * u + bulge * f.curve,
                f.from.y * (1.0f - u) + BALL_REST * u + bulge * f.height,
                f.from.z * (1.0f - u) + f.to.z * u};
    }
    float k = t - f.time;
    return {f.to.x + f.skid.x * k, BALL_REST + std::max(k * (f.kick - 11.5f * k), 0.0f), f.to.z + f.skid.z * k};
}
