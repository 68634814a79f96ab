// Procedural animation. Activity layers (run, ready, serve toss, strike,
// cheer, slump) get weights from the stance; the root and torso follow them,
// the legs pick and stretch a bent mesh each, the head rides the neck, and
// both arms are posed by forward kinematics through the layer tables. While a
// stroke meets the ball the body leans and the racket arm reaches for it.

#include "render/cast/pose.hpp"

#include <algorithm>
#include <cmath>

#include "render/cast/body/legs.hpp"
#include "core/fatal.hpp"
#include "core/units.hpp"

namespace {

constexpr float HIP_HALF_SPACING = 0.114f;
constexpr float SHOULDER_HEIGHT = 0.414f;
constexpr float UPPER_ARM = 0.277f;
constexpr float FOREARM = 0.284f;
constexpr float REACH_SQUARED = 2.1403692f; // the reach radius from the shoulder, squared
constexpr float IDLE_CONTACT_HEIGHT = 1.16f;

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
float smooth(float x) {
    x = clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}
float lerp(float a, float b, float k) { return a + (b - a) * k; }
float bump(float x) { return 4.0f * x * (1.0f - x); }
float sin_deg(float degrees) { return std::sin(degrees * DEGREES_TO_RADIANS); }
float cos_deg(float degrees) { return std::cos(degrees * DEGREES_TO_RADIANS); }
float atan2_deg(float y, float x) { return std::atan2(y, x) * RADIANS_TO_DEGREES; }

float length(V v) { return std::sqrt(dot(v, v)); }

V turn_x(V v, float degrees) {
    const float c = cos_deg(degrees), s = sin_deg(degrees);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
V turn_y(V v, float degrees) {
    const float c = cos_deg(degrees), s = sin_deg(degrees);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
V turn_z(V v, float degrees) {
    const float c = cos_deg(degrees), s = sin_deg(degrees);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// About x by pitch, then z by roll, then y by yaw: the order of draw_mesh.
V turn(float yaw, float roll, float pitch, V v) { return turn_y(turn_z(turn_x(v, pitch), roll), yaw); }

// The signed difference of two angles, in [-180, 180).
float shortest(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

// Everything the layers and cycles give, before anything is placed.
struct Activity {
    float I;                 // +1: the racket arm on the local +x side
    float h, fade;           // follow-through and contact fade of the swing
    float hs, ta, bc, jump;  // slump, arms up, crouch bumps and hop of a cheer
    float u, v, A, B, F, ww; // serve toss, strike, ready, run, idle, wiggle
    float high, E, cT, G;    // contact height above 1.85, contact weight, low-ball stroke, lunge
    float rho, sway, breath, H, ae, ag;
    float shift; // the hips' sideways shift in the ready, strike and idle layers
};

Activity weigh(const Motion& m, V placement, const Stance& st, const Reach& reach) {
    Activity a{};
    a.I = st.hand < 0.0f ? -1.0f : 1.0f;
    const float s = st.swing, q = st.cheer;
    const float by = smooth(s / 0.105f), bw = smooth((s - 0.08f) / 0.17f);
    const float in = smooth((s - 0.105f) / 0.145f), out = smooth((s - 0.55f) / 0.45f);
    a.h = smooth((s - 0.25f) / 0.31f);
    a.fade = 1.0f - smooth((s - 0.25f) / 0.32f);
    a.hs = smooth((st.slump - 0.03f) / 0.45f);
    a.ta = smooth((q - 0.045f) / 0.173f) * (1.0f - smooth((q - 0.811f) / 0.189f));
    a.bc = bump(clamp01(q / 0.158f)) + bump(clamp01((q - 0.46f) / 0.124f)) +
           0.61f * bump(clamp01((q - 0.841f) / 0.128f));
    a.jump = m.jump * (bump(clamp01((q - 0.137f) / 0.355f)) + 0.72f * bump(clamp01((q - 0.567f) / 0.303f)));

    const float cc = (1.0f - a.ta) * (1.0f - a.hs); // cheering and slumping suppress everything else
    a.u = st.serve * (1.0f - bw) * cc;
    a.v = cc * in * (1.0f - out);
    a.A = cc * std::max(st.charge, by) * (1.0f - in) * (1.0f - a.u);
    a.B = st.run * cc;
    a.F = std::max(1.0f - a.B - a.A - a.u - a.v - a.ta - a.hs, 0.0f);
    a.shift = a.I * (0.055f * a.A + (0.046f - 0.124f * a.h) * a.v - 0.062f * a.F);
    a.ww = std::sin(q * FULL_TURN * 2.45f) * a.ta;

    const float ch = reach ? reach->y - placement.y : IDLE_CONTACT_HEIGHT;
    a.high = std::min(std::max(ch - 1.85f, 0.0f), 0.32f);
    const float k = smooth((ch - 0.53f) / 0.64f);
    a.E = a.fade * a.v;
    a.cT = a.E * (1.0f - k);
    a.G = 0.49f * a.v + 0.51f * a.cT;

    a.rho = 13.3f * st.time + m.phase;
    a.sway = std::sin(m.phase + 1.96f * st.time);
    a.breath = std::sin(m.phase + m.breathing * st.time);
    a.H = std::sin(a.rho) * a.B * (1.0f - a.v);
    a.ae = a.B * a.I * std::sin(a.rho);
    a.ag = a.breath + 0.5f * a.sway;
    return a;
}

// The hip centre and the torso's rotation.
struct Trunk {
    V root;
    float pitch, yaw, roll;
    float twist;
    float bob, crouch, lift;
    // A point of the torso's frame (origin at the hips), in the world.
    V to_world(V v) const { return turn(yaw, roll, pitch, v) + root; }
};

Trunk place_trunk(const Activity& a, const Motion& m, V placement, const Reach& reach, float Y) {
    const float I = a.I, v = a.v, A = a.A, B = a.B, F = a.F;
    float dc = -0.036f * a.H + 0.019f * a.sway + a.shift;
    float dd = 0.048f * B + 0.053f * v - 0.027f * A;
    Trunk t{};
    t.lift = a.E * a.high + a.jump;
    t.bob = (1.0f - v) * ((1.0f - B) * 0.017f * a.breath + (0.087f * std::fabs(std::cos(a.rho)) - 0.063f) * B);
    t.crouch = 0.112f * A + 0.107f * a.bc + 0.064f * a.hs + 0.235f * a.G;
    const float J = 0.85f + t.bob + t.lift - t.crouch;

    const float cy = cos_deg(Y), sy = sin_deg(Y);
    const bool reaching = reach && a.E > 0.0f;
    if (reaching) {
        // Lean toward the ball, in the character's frame.
        const V d = *reach - placement;
        const float n = d.x * cy - d.z * sy, f = d.z * cy + d.x * sy;
        const float U = std::clamp(I * n - (0.17f * a.cT + 1.12f - 0.42f * smooth((d.y - 1.25f) / 0.88f)), -0.74f, 0.36f);
        const float W = std::clamp(f - 0.63f, -0.69f, 0.16f);
        dc += (I * U - dc) * a.E;
        dd += (W - dd) * a.E;
    }
    t.root = placement + V{dc * cy + dd * sy, J, -dc * sy + dd * cy};

    t.pitch = 14 * v + 12 * A + 12 * B * (1 - v) + 10 * a.hs - 5 * a.u + 6 * a.cT;
    t.twist = I * (21 * a.u + 31 * A - v * (37 * a.h + 17) - 23 * F);
    t.yaw = Y + 3.5f * a.sway + t.twist - 10 * a.H + 9 * a.ww + 31 * I * a.cT;
    t.roll = 3.5f * a.H + 5 * a.ww - I * (12 * a.cT + 8 * A + v * (15 - 26 * a.h) - 5 * F);

    if (reaching) {
        // Step toward a ball the racket shoulder could not reach.
        const V shoulder = t.to_world({I * m.shoulder_width, SHOULDER_HEIGHT, 0});
        const float up = reach->y - shoulder.y;
        const float available = std::sqrt(std::max(REACH_SQUARED - up * up, 0.0f));
        const float dx = reach->x - shoulder.x, dz = reach->z - shoulder.z;
        const float d = std::hypot(dx, dz);
        if (d > available) {
            const float k = a.E * (d - available) / d;
            t.root.x += dx * k;
            t.root.z += dz * k;
        }
    }
    return t;
}

std::array<LegPlacement, 2> place_legs(const Activity& a, const Trunk& t, float Y) {
    const float I = a.I, A = a.A, B = a.B, F = a.F, G = a.G;
    const float hip_yaw = Y + t.twist / 4;
    const V side{HIP_HALF_SPACING * cos_deg(hip_yaw), 0, -HIP_HALF_SPACING * sin_deg(hip_yaw)};
    const float hh = 0.85f + t.bob - t.crouch; // hip height without the hop

    struct Leg {
        V hip;
        float index, z, pitch, yaw, roll, stride;
    };
    const float zA = 1.55f * t.lift, zB = 0.45f * t.lift;
    const Leg legs[2] = {
        {t.root - side, -3 * I * G, zA, 24 * a.H + (I > 0 ? 26 * G : 0) + 57 * zA - I * (7 * A - 3 * F),
         Y + (1 - G) * (-(8 * A + 13) - 12 * I * F) + G * (I > 0 ? 78.0f : -36.0f),
         -(3 * F + 8 * A + 7 + 4 * B + 21 * zA) - 1.8f * a.sway - 51 * a.shift, std::max(-std::cos(a.rho), 0.0f)},
        {t.root + side, 3 * I * G, zB, (I < 0 ? 26 * G : 0) - 24 * a.H + 57 * zB + I * (7 * A - 3 * F),
         Y + (1 - G) * (8 * A + 13 - 12 * I * F) + G * (I > 0 ? 36.0f : -78.0f),
         (8 * A + 7 + 4 * B) + 21 * zB + 3 * F - 1.8f * a.sway - 51 * a.shift, std::max(std::cos(a.rho), 0.0f)},
    };
    std::array<LegPlacement, 2> placed;
    for (int i = 0; i < 2; ++i) {
        const Leg& leg = legs[i];
        const int pose = static_cast<int>(std::round(leg.index)) + 3;
        const V hip_point = leg_hip(pose);
        const float p = leg.pitch, o = leg.roll;
        const float ground = hh - (1 - a.v) * 0.152f * B * leg.stride - 0.24f * leg.z -
                             (0.132f * std::fabs(sin_deg(o)) + std::fabs(sin_deg(p)) * (p > 0 ? 0.24f : 0.119f));
        const float L = (sin_deg(p) * hip_point.z + ground / cos_deg(o)) / cos_deg(p);
        placed[i] = {pose,
                     {leg.hip - turn(leg.yaw, o, p, {0, L, hip_point.z}), {p, leg.yaw, o}, {1, L / hip_point.y, 1}}};
    }
    return placed;
}

HeadPlacement place_head(const Activity& a, const Trunk& t, const Stance& st, float Y) {
    const float I = a.I, v = a.v, hs = a.hs;
    const float neck_length = 0.559f - 0.046f * hs - 0.042f * v;
    const V neck = t.to_world({0, neck_length, 0.01f});
    const float hp = 2 * a.cT + 8 * v + 5 * a.bc + 23 * hs - 15 * a.u + 3 * a.B + 2 * a.breath - 3 - 7 * a.ta;
    const float hy = Y + 5 * a.sway - 4 * a.H + 12 * a.ww + 10 * hs * std::sin(2 * FULL_TURN * st.slump) +
                     I * (6 * a.F + 12 * a.A - 8 * a.u + v * (11 - 25 * a.h));
    const float hr = -9 * hs + 6 * a.ww - 3 * a.sway + 3 * a.H - I * (2 * a.cT + 8 * v + 6 * a.A);
    // The head turns a little more than the neck carrying it.
    const V centre = neck + turn(t.yaw + 0.56f * (hy - t.yaw), t.roll + 0.56f * (hr - t.roll),
                                 t.pitch + 0.56f * (hp - t.pitch), {0, 0.391f, 0.016f});
    return {centre, {hp, hy, hr}, v <= 0.36f ? a.ta - hs : 2.0f};
}

// Arm angles in the arm's mirrored frame, racket arm: upper yaw and roll,
// forearm yaw and roll, racket pitch, yaw and roll; free arm: the first four.
using RacketAngles = std::array<float, 7>;
using FreeAngles = std::array<float, 4>;

template <std::size_t N>
std::array<float, N> blend(std::array<float, N> angles, const std::array<std::array<float, N>, 6>& layers,
                           const std::array<float, 6>& weights) {
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        for (std::size_t n = 0; n < N; ++n) angles[n] = lerp(angles[n], layers[layer][n], weights[layer]);
    }
    return angles;
}

// The apex of a triangle over the base from the origin along unit `axis` of
// length `base`, with sides `near` (from the origin) and `far`, on the pole's side.
V apex(V axis, float base, float near, float far, V pole) {
    V across = pole - axis * dot(pole, axis);
    if (length(across) < 0.001f) across = {axis.z, 0, -axis.x};
    const float along = (base * base + near * near - far * far) / (2 * base);
    const float height = std::sqrt(std::max(near * near - along * along, 0.0f));
    return axis * along + across * (height / length(across));
}

struct Aim {
    RacketAngles angles;
    float stretch;
};

// The racket arm's angles that put the strings on the ball, in the mirrored
// body frame with the shoulder at the origin.
Aim aim_at(V ball, V shoulder, float Y, float I) {
    const V d = ball - shoulder;
    const float cy = cos_deg(Y), sy = sin_deg(Y);
    V target{I * (d.x * cy - d.z * sy), d.y, d.z * cy + d.x * sy};
    float dist = length(target);
    if (dist < 0.001f) {
        target = {0.001f, 0, 0};
        dist = 0.001f;
    }
    const V toward = target * (1.0f / std::max(dist, 0.0001f));
    const float lr = std::max(std::clamp(dist + 0.119f, 0.536f, 0.735f), dist - 0.543f); // wrist to ball
    const float lw = std::max(std::clamp(0.043f + dist - lr, 0.526f, 0.55f), lr - dist + 0.0001f); // shoulder to wrist
    const float sk = std::max(lw / 0.553f, 1.0f);

    const float g = smooth((target.y - 0.09f) / 0.35f);
    const V wrist = apex(toward, dist, lw, lr, {0.22f + 0.59f * g, -0.45f + 0.54f * g, 1 - 0.18f * g});
    const float reach = length(wrist);
    const V elbow = apex(wrist * (1.0f / reach), reach, UPPER_ARM * sk, FOREARM * sk, {1, -0.68f, -0.41f});

    const auto yaw = [](V s) { return atan2_deg(-s.z, s.x); };
    const auto roll = [](V s) { return atan2_deg(s.y, std::hypot(s.x, s.z)); };
    const V forearm = wrist - elbow, racket = target - wrist;
    const float ky = yaw(racket), kz = roll(racket);
    float kx = atan2_deg(-sin_deg(ky) * sin_deg(kz), cos_deg(ky));
    kx = std::fmod(kx + 90.0f, 180.0f);
    if (kx < 0.0f) kx += 180.0f;
    return {{yaw(elbow), roll(elbow), yaw(forearm), roll(forearm), kx - 90.0f, ky, kz}, sk};
}

struct Arms {
    PartPlacement racket_upper_arm, racket_forearm, racket, free_upper_arm, free_forearm;
};

Arms place_arms(const Activity& a, const Trunk& t, const Motion& m, const Reach& reach, float Y) {
    const float I = a.I, h = a.h, ae = a.ae, ag = a.ag, ww = a.ww;
    const std::array<float, 6> weights{a.B, a.A, a.u, a.v, a.ta, a.hs}; // run, ready, serve, strike, cheer, slump

    RacketAngles r = blend<7>({16, -62, -65, -12 + 5 * ag, -8, 13, 54 + 4 * ag},
                              {{
                                  {12 + 46 * ae, -46, -45 + 57 * ae, -19, -14, -9 + 28 * ae, 22 + 5 * ag},
                                  {54, -23, 15, -10, -32, 67, 27},
                                  {48, -2, 38, 51, 8, 25, 74 + 4 * ag},
                                  {-16 - 78 * h, -21 + 25 * h, -43 - 79 * h, -6 + 40 * h, -4 + 28 * h, -9 - 140 * h,
                                   3 + 33 * h},
                                  {-9, 17 + 14 * ww, -19, 52, -6, 7, 62 - 14 * ww},
                                  {17, -71, -57, -73, 19, -52, -24},
                              }},
                              weights);
    const FreeAngles f = blend<4>({6, -37, -138, -18 - 3 * ag},
                                  {{
                                      {12 - 59 * ae, -43, -101 - 60 * ae, -8 - 5 * ag},
                                      {-54, -24, -98, 6},
                                      {-24, -31, -48, 6},
                                      {4 + 52 * h, 1 - 17 * h, -14 + 29 * h, 11 - 20 * h},
                                      {-3, 16, -17, 68 - 14 * ww},
                                      {-35, -75, -105, -68},
                                  }},
                                  weights);

    const V shoulder = t.to_world({I * m.shoulder_width, SHOULDER_HEIGHT, 0});
    const V free_shoulder = t.to_world({-I * m.shoulder_width, SHOULDER_HEIGHT, 0});
    float stretch = 1.0f;
    if (reach && a.E > 0.0f) {
        const Aim aim = aim_at(*reach, shoulder, Y, I);
        for (std::size_t n = 0; n < r.size(); ++n) r[n] += a.E * shortest(aim.angles[n] - r[n]);
        stretch = 1.0f + a.E * (aim.stretch - 1.0f);
    }

    // Both arms share one table: yaws are measured in a frame mirrored to the arm's side.
    const auto racket_yaw = [&](float angle) { return I > 0 ? Y + angle : Y + 180 - angle; };
    const auto free_yaw = [&](float angle) { return I < 0 ? Y + angle : Y + 180 - angle; };
    const V elbow = shoulder + turn(racket_yaw(r[0]), r[1], 0, {UPPER_ARM * stretch, 0, 0});
    const V wrist = elbow + turn(racket_yaw(r[2]), r[3], 0, {FOREARM * stretch, 0, 0});
    const V free_elbow = free_shoulder + turn(free_yaw(f[0]), f[1], 0, {UPPER_ARM, 0, 0});
    return {
        {shoulder, {0, racket_yaw(r[0]), r[1]}, {stretch, 1, 1}},
        {elbow, {0, racket_yaw(r[2]), r[3]}, {stretch, 1, 1}},
        {wrist, {r[4], racket_yaw(r[5]), r[6]}, {1, 1, 1}},
        {free_shoulder, {0, free_yaw(f[0]), f[1]}, {1, 1, 1}},
        {free_elbow, {0, free_yaw(f[2]), f[3]}, {1, 1, 1}},
    };
}

const Motion& motion(unsigned id) {
    if (id >= MOTIONS.size()) fatal("character id out of range");
    return MOTIONS[id];
}

} // namespace

PlayerPose pose_player(unsigned id, V placement, const Stance& stance, const Reach& reach, float yaw) {
    const Motion& m = motion(id);
    const Activity a = weigh(m, placement, stance, reach);
    const Trunk t = place_trunk(a, m, placement, reach, yaw);
    const Arms arms = place_arms(a, t, m, reach, yaw);
    return {
        {t.root, {t.pitch, t.yaw, t.roll}, {1, 1, 1}},
        place_legs(a, t, yaw),
        place_head(a, t, stance, yaw),
        arms.racket_upper_arm,
        arms.racket_forearm,
        arms.racket,
        arms.free_upper_arm,
        arms.free_forearm,
    };
}
