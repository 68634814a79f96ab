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

// Everything the layers and cycles give, before anything is placed. Weights
// run from 0 to 1; the trailing letters are the ones the formulas use.
struct Activity {
    float hand; // I: +1 with the racket arm on the character's +x side, -1 on its -x side

    float follow_through; // h: rises from the contact on through the end of the swing

    // The celebrations; cheering and slumping hold every layer below them down.
    float slump;        // hs
    float arms_up;      // ta: the cheer's raised arms
    float crouch_bumps; // bc: the cheer's three dips
    float hop;          // jump: the cheer's two hops, in metres

    // The activity layers, and what they leave to standing idle.
    float toss;   // u: the serve toss
    float strike; // v
    float ready;  // A
    float run;    // B
    float idle;   // F
    float wiggle; // ww: the cheer's wiggle, -1 to 1

    // The stroke where it meets the ball.
    float overhead;   // high: how far the contact lies above 1.85, at most 0.32
    float impact;     // E: the stroke's contact weight
    float low_stroke; // cT: the share of the impact spent on a low ball
    float lunge;      // G

    // The cycles.
    float stride;    // rho: the run's stride phase, in radians
    float sway;      // the idle weight shift, -1 to 1
    float breath;    // -1 to 1
    float run_sway;  // H: the body swaying with the stride
    float arm_swing; // ae: the arms swinging with the stride
    float arm_drift; // ag: the arms drifting with the breath and the sway

    float shift; // the hips' sideways shift in the ready, strike and idle layers
};

Activity weigh(const Motion& motion, V placement, const Stance& stance, const Reach& reach) {
    Activity a{};
    a.hand = stance.hand < 0.0f ? -1.0f : 1.0f;
    const float swing = stance.swing, cheer = stance.cheer;
    const float windup = smooth(swing / 0.105f);                       // by: the racket drawn back
    const float toss_over = smooth((swing - 0.08f) / 0.17f);           // bw: the swing ends the toss
    const float strike_in = smooth((swing - 0.105f) / 0.145f);         // in
    const float strike_out = smooth((swing - 0.55f) / 0.45f);          // out
    const float contact_fade = 1.0f - smooth((swing - 0.25f) / 0.32f); // fade
    a.follow_through = smooth((swing - 0.25f) / 0.31f);
    a.slump = smooth((stance.slump - 0.03f) / 0.45f);
    a.arms_up = smooth((cheer - 0.045f) / 0.173f) * (1.0f - smooth((cheer - 0.811f) / 0.189f));
    a.crouch_bumps = bump(clamp01(cheer / 0.158f)) + bump(clamp01((cheer - 0.46f) / 0.124f)) +
                     0.61f * bump(clamp01((cheer - 0.841f) / 0.128f));
    a.hop = motion.hop_height *
            (bump(clamp01((cheer - 0.137f) / 0.355f)) + 0.72f * bump(clamp01((cheer - 0.567f) / 0.303f)));

    const float unsuppressed = (1.0f - a.arms_up) * (1.0f - a.slump); // cc
    a.toss = stance.serve * (1.0f - toss_over) * unsuppressed;
    a.strike = unsuppressed * strike_in * (1.0f - strike_out);
    a.ready = unsuppressed * std::max(stance.charge, windup) * (1.0f - strike_in) * (1.0f - a.toss);
    a.run = stance.run * unsuppressed;
    a.idle = std::max(1.0f - a.run - a.ready - a.toss - a.strike - a.arms_up - a.slump, 0.0f);
    a.shift = a.hand * (0.055f * a.ready + (0.046f - 0.124f * a.follow_through) * a.strike - 0.062f * a.idle);
    a.wiggle = std::sin(cheer * FULL_TURN * 2.45f) * a.arms_up;

    const float contact_height = reach ? reach->y - placement.y : IDLE_CONTACT_HEIGHT; // ch
    a.overhead = std::min(std::max(contact_height - 1.85f, 0.0f), 0.32f);
    const float raised = smooth((contact_height - 0.53f) / 0.64f); // k: 0 at the shins, 1 from the chest up
    a.impact = contact_fade * a.strike;
    a.low_stroke = a.impact * (1.0f - raised);
    a.lunge = 0.49f * a.strike + 0.51f * a.low_stroke;

    a.stride = 13.3f * stance.time + motion.phase;
    a.sway = std::sin(motion.phase + 1.96f * stance.time);
    a.breath = std::sin(motion.phase + motion.breathing * stance.time);
    a.run_sway = std::sin(a.stride) * a.run * (1.0f - a.strike);
    a.arm_swing = a.run * a.hand * std::sin(a.stride);
    a.arm_drift = a.breath + 0.5f * a.sway;
    return a;
}

// The hip centre and the torso's rotation.
struct Trunk {
    V root;
    float pitch, yaw, roll;
    float twist;  // df: the torso's turn into the toss, the ready and the stroke
    float bob;    // the hips rising and falling with the breath or the stride
    float crouch; // how far the hips drop
    float lift;   // how far they rise: the cheer's hop, or a jump for a high ball
    // A point of the torso's frame (origin at the hips), in the world.
    V to_world(V v) const { return turn(yaw, roll, pitch, v) + root; }
};

Trunk place_trunk(const Activity& a, const Motion& motion, V placement, const Reach& reach, float yaw) {
    // The hips' offset in the character's frame: to its +x side, and forward.
    float side = -0.036f * a.run_sway + 0.019f * a.sway + a.shift;          // dc
    float forward = 0.048f * a.run + 0.053f * a.strike - 0.027f * a.ready; // dd
    Trunk trunk{};
    trunk.lift = a.impact * a.overhead + a.hop;
    trunk.bob = (1.0f - a.strike) *
                ((1.0f - a.run) * 0.017f * a.breath + (0.087f * std::fabs(std::cos(a.stride)) - 0.063f) * a.run);
    trunk.crouch = 0.112f * a.ready + 0.107f * a.crouch_bumps + 0.064f * a.slump + 0.235f * a.lunge;
    const float hip_height = 0.85f + trunk.bob + trunk.lift - trunk.crouch; // J

    const float cos_yaw = cos_deg(yaw), sin_yaw = sin_deg(yaw);
    const bool reaching = reach && a.impact > 0.0f;
    if (reaching) {
        // Lean toward the ball, in the character's frame.
        const V d = *reach - placement;
        const float ball_side = d.x * cos_yaw - d.z * sin_yaw;    // n
        const float ball_forward = d.z * cos_yaw + d.x * sin_yaw; // m
        // Where the hips would stand for the racket to meet it: U and W.
        const float reach_in = 0.17f * a.low_stroke + 1.12f - 0.42f * smooth((d.y - 1.25f) / 0.88f);
        const float lean_side = std::clamp(a.hand * ball_side - reach_in, -0.74f, 0.36f);
        const float lean_forward = std::clamp(ball_forward - 0.63f, -0.69f, 0.16f);
        side += (a.hand * lean_side - side) * a.impact;
        forward += (lean_forward - forward) * a.impact;
    }
    trunk.root = placement + V{side * cos_yaw + forward * sin_yaw, hip_height, -side * sin_yaw + forward * cos_yaw};

    trunk.pitch = 14 * a.strike + 12 * a.ready + 12 * a.run * (1 - a.strike) + 10 * a.slump - 5 * a.toss +
                  6 * a.low_stroke;
    trunk.twist = a.hand * (21 * a.toss + 31 * a.ready - a.strike * (37 * a.follow_through + 17) - 23 * a.idle);
    trunk.yaw = yaw + 3.5f * a.sway + trunk.twist - 10 * a.run_sway + 9 * a.wiggle + 31 * a.hand * a.low_stroke;
    trunk.roll = 3.5f * a.run_sway + 5 * a.wiggle -
                 a.hand * (12 * a.low_stroke + 8 * a.ready + a.strike * (15 - 26 * a.follow_through) - 5 * a.idle);

    if (reaching) {
        // Step toward a ball the racket shoulder could not reach.
        const V shoulder = trunk.to_world({a.hand * motion.half_shoulder_width, SHOULDER_HEIGHT, 0});
        const float rise = reach->y - shoulder.y;
        const float available = std::sqrt(std::max(REACH_SQUARED - rise * rise, 0.0f));
        const float dx = reach->x - shoulder.x, dz = reach->z - shoulder.z;
        const float distance = std::hypot(dx, dz);
        if (distance > available) {
            const float step = a.impact * (distance - available) / distance;
            trunk.root.x += dx * step;
            trunk.root.z += dz * step;
        }
    }
    return trunk;
}

std::array<LegPlacement, 2> place_legs(const Activity& a, const Trunk& trunk, float yaw) {
    const float hip_yaw = yaw + trunk.twist / 4;
    const V side{HIP_HALF_SPACING * cos_deg(hip_yaw), 0, -HIP_HALF_SPACING * sin_deg(hip_yaw)};
    const float hip_height = 0.85f + trunk.bob - trunk.crouch; // hh: without the lift

    struct Leg {
        V hip;
        float pose_offset; // from the straight pose 3, before rounding
        float lift;        // z: this leg's share of the hips' lift
        float pitch, yaw, roll;
        float stride; // how far the stride raises its foot
    };
    const float hand = a.hand, lunge = a.lunge;
    const float lift_a = 1.55f * trunk.lift, lift_b = 0.45f * trunk.lift;
    // Leg A on the character's -x side, leg B on its +x side.
    const Leg legs[2] = {
        {trunk.root - side, -3 * hand * lunge, lift_a,
         24 * a.run_sway + (hand > 0 ? 26 * lunge : 0) + 57 * lift_a - hand * (7 * a.ready - 3 * a.idle),
         yaw + (1 - lunge) * (-(8 * a.ready + 13) - 12 * hand * a.idle) + lunge * (hand > 0 ? 78.0f : -36.0f),
         -(3 * a.idle + 8 * a.ready + 7 + 4 * a.run + 21 * lift_a) - 1.8f * a.sway - 51 * a.shift,
         std::max(-std::cos(a.stride), 0.0f)},
        {trunk.root + side, 3 * hand * lunge, lift_b,
         (hand < 0 ? 26 * lunge : 0) - 24 * a.run_sway + 57 * lift_b + hand * (7 * a.ready - 3 * a.idle),
         yaw + (1 - lunge) * (8 * a.ready + 13 - 12 * hand * a.idle) + lunge * (hand > 0 ? 36.0f : -78.0f),
         (8 * a.ready + 7 + 4 * a.run) + 21 * lift_b + 3 * a.idle - 1.8f * a.sway - 51 * a.shift,
         std::max(std::cos(a.stride), 0.0f)},
    };
    std::array<LegPlacement, 2> placed;
    for (int i = 0; i < 2; ++i) {
        const Leg& leg = legs[i];
        const int pose = static_cast<int>(std::round(leg.pose_offset)) + 3;
        const V hip_point = leg_hip(pose);
        const float pitch = leg.pitch, roll = leg.roll;
        // The height the leg must span, from the hip down to where its sole goes.
        const float drop = hip_height - (1 - a.strike) * 0.152f * a.run * leg.stride - 0.24f * leg.lift -
                           (0.132f * std::fabs(sin_deg(roll)) +
                            std::fabs(sin_deg(pitch)) * (pitch > 0 ? 0.24f : 0.119f));
        // The leg's length along its own axis once it is turned: L.
        const float length = (sin_deg(pitch) * hip_point.z + drop / cos_deg(roll)) / cos_deg(pitch);
        placed[i] = {pose,
                     {leg.hip - turn(leg.yaw, roll, pitch, {0, length, hip_point.z}), {pitch, leg.yaw, roll},
                      {1, length / hip_point.y, 1}}};
    }
    return placed;
}

HeadPlacement place_head(const Activity& a, const Trunk& trunk, const Stance& stance, float yaw) {
    const float neck_length = 0.559f - 0.046f * a.slump - 0.042f * a.strike;
    const V neck = trunk.to_world({0, neck_length, 0.01f});
    const float pitch = 2 * a.low_stroke + 8 * a.strike + 5 * a.crouch_bumps + 23 * a.slump - 15 * a.toss +
                        3 * a.run + 2 * a.breath - 3 - 7 * a.arms_up;
    // The head shakes while slumping.
    const float head_yaw = yaw + 5 * a.sway - 4 * a.run_sway + 12 * a.wiggle +
                           10 * a.slump * std::sin(2 * FULL_TURN * stance.slump) +
                           a.hand * (6 * a.idle + 12 * a.ready - 8 * a.toss + a.strike * (11 - 25 * a.follow_through));
    const float roll = -9 * a.slump + 6 * a.wiggle - 3 * a.sway + 3 * a.run_sway -
                       a.hand * (2 * a.low_stroke + 8 * a.strike + 6 * a.ready);
    // The head turns a little more than the neck carrying it.
    const V centre = neck + turn(trunk.yaw + 0.56f * (head_yaw - trunk.yaw),
                                 trunk.roll + 0.56f * (roll - trunk.roll),
                                 trunk.pitch + 0.56f * (pitch - trunk.pitch), {0, 0.391f, 0.016f});
    return {centre, {pitch, head_yaw, roll}, a.strike <= 0.36f ? a.arms_up - a.slump : 2.0f};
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
Aim aim_at(V ball, V shoulder, float yaw, float hand) {
    const V d = ball - shoulder;
    const float cos_yaw = cos_deg(yaw), sin_yaw = sin_deg(yaw);
    V target{hand * (d.x * cos_yaw - d.z * sin_yaw), d.y, d.z * cos_yaw + d.x * sin_yaw};
    float dist = length(target);
    if (dist < 0.001f) {
        target = {0.001f, 0, 0};
        dist = 0.001f;
    }
    const V toward = target * (1.0f / std::max(dist, 0.0001f));
    const float wrist_to_ball = std::max(std::clamp(dist + 0.119f, 0.536f, 0.735f), dist - 0.543f); // lr
    const float shoulder_to_wrist =
        std::max(std::clamp(0.043f + dist - wrist_to_ball, 0.526f, 0.55f), wrist_to_ball - dist + 0.0001f); // lw
    const float stretch = std::max(shoulder_to_wrist / 0.553f, 1.0f); // sk

    // The wrist bends up and out for a high ball, down and forward for a low one.
    const float raised = smooth((target.y - 0.09f) / 0.35f); // g
    const V wrist = apex(toward, dist, shoulder_to_wrist, wrist_to_ball,
                         {0.22f + 0.59f * raised, -0.45f + 0.54f * raised, 1 - 0.18f * raised});
    const float reach = length(wrist);
    const V elbow =
        apex(wrist * (1.0f / reach), reach, UPPER_ARM * stretch, FOREARM * stretch, {1, -0.68f, -0.41f});

    const auto yaw_of = [](V s) { return atan2_deg(-s.z, s.x); };
    const auto roll_of = [](V s) { return atan2_deg(s.y, std::hypot(s.x, s.z)); };
    const V forearm = wrist - elbow, racket = target - wrist;
    const float racket_yaw = yaw_of(racket), racket_roll = roll_of(racket);
    float racket_pitch = atan2_deg(-sin_deg(racket_yaw) * sin_deg(racket_roll), cos_deg(racket_yaw));
    racket_pitch = std::fmod(racket_pitch + 90.0f, 180.0f);
    if (racket_pitch < 0.0f) racket_pitch += 180.0f;
    return {{yaw_of(elbow), roll_of(elbow), yaw_of(forearm), roll_of(forearm), racket_pitch - 90.0f, racket_yaw,
             racket_roll},
            stretch};
}

struct Arms {
    PartPlacement racket_upper_arm, racket_forearm, racket, free_upper_arm, free_forearm;
};

Arms place_arms(const Activity& a, const Trunk& trunk, const Motion& motion, const Reach& reach, float yaw) {
    // Short names for the table: each row is one layer's targets.
    const float follow = a.follow_through, swing = a.arm_swing, drift = a.arm_drift, wiggle = a.wiggle;
    const std::array<float, 6> weights{a.run, a.ready, a.toss, a.strike, a.arms_up, a.slump};

    RacketAngles racket_arm =
        blend<7>({16, -62, -65, -12 + 5 * drift, -8, 13, 54 + 4 * drift},
                 {{
                     {12 + 46 * swing, -46, -45 + 57 * swing, -19, -14, -9 + 28 * swing, 22 + 5 * drift}, // run
                     {54, -23, 15, -10, -32, 67, 27},                                                 // ready
                     {48, -2, 38, 51, 8, 25, 74 + 4 * drift},                                         // toss
                     {-16 - 78 * follow, -21 + 25 * follow, -43 - 79 * follow, -6 + 40 * follow, -4 + 28 * follow,
                      -9 - 140 * follow, 3 + 33 * follow},                                            // strike
                     {-9, 17 + 14 * wiggle, -19, 52, -6, 7, 62 - 14 * wiggle},                        // cheer
                     {17, -71, -57, -73, 19, -52, -24},                                               // slump
                 }},
                 weights);
    const FreeAngles free_arm = blend<4>({6, -37, -138, -18 - 3 * drift},
                                         {{
                                             {12 - 59 * swing, -43, -101 - 60 * swing, -8 - 5 * drift},
                                             {-54, -24, -98, 6},
                                             {-24, -31, -48, 6},
                                             {4 + 52 * follow, 1 - 17 * follow, -14 + 29 * follow, 11 - 20 * follow},
                                             {-3, 16, -17, 68 - 14 * wiggle},
                                             {-35, -75, -105, -68},
                                         }},
                                         weights);

    const float hand = a.hand;
    const V shoulder = trunk.to_world({hand * motion.half_shoulder_width, SHOULDER_HEIGHT, 0});
    const V free_shoulder = trunk.to_world({-hand * motion.half_shoulder_width, SHOULDER_HEIGHT, 0});
    float stretch = 1.0f;
    if (reach && a.impact > 0.0f) {
        const Aim aim = aim_at(*reach, shoulder, yaw, hand);
        for (std::size_t n = 0; n < racket_arm.size(); ++n) {
            racket_arm[n] += a.impact * shortest(aim.angles[n] - racket_arm[n]);
        }
        stretch = 1.0f + a.impact * (aim.stretch - 1.0f);
    }

    // Both arms share one table: yaws are measured in a frame mirrored to the arm's side.
    const auto racket_yaw = [&](float angle) { return hand > 0 ? yaw + angle : yaw + 180 - angle; };
    const auto free_yaw = [&](float angle) { return hand < 0 ? yaw + angle : yaw + 180 - angle; };
    const V elbow = shoulder + turn(racket_yaw(racket_arm[0]), racket_arm[1], 0, {UPPER_ARM * stretch, 0, 0});
    const V wrist = elbow + turn(racket_yaw(racket_arm[2]), racket_arm[3], 0, {FOREARM * stretch, 0, 0});
    const V free_elbow = free_shoulder + turn(free_yaw(free_arm[0]), free_arm[1], 0, {UPPER_ARM, 0, 0});
    return {
        {shoulder, {0, racket_yaw(racket_arm[0]), racket_arm[1]}, {stretch, 1, 1}},
        {elbow, {0, racket_yaw(racket_arm[2]), racket_arm[3]}, {stretch, 1, 1}},
        {wrist, {racket_arm[4], racket_yaw(racket_arm[5]), racket_arm[6]}, {1, 1, 1}},
        {free_shoulder, {0, free_yaw(free_arm[0]), free_arm[1]}, {1, 1, 1}},
        {free_elbow, {0, free_yaw(free_arm[2]), free_arm[3]}, {1, 1, 1}},
    };
}

const Motion& motion_of(unsigned id) {
    if (id >= MOTIONS.size()) fatal("character id out of range");
    return MOTIONS[id];
}

} // namespace

PlayerPose pose_player(unsigned id, V placement, const Stance& stance, const Reach& reach, float yaw) {
    const Motion& motion = motion_of(id);
    const Activity activity = weigh(motion, placement, stance, reach);
    const Trunk trunk = place_trunk(activity, motion, placement, reach, yaw);
    const Arms arms = place_arms(activity, trunk, motion, reach, yaw);
    return {
        {trunk.root, {trunk.pitch, trunk.yaw, trunk.roll}, {1, 1, 1}},
        place_legs(activity, trunk, yaw),
        place_head(activity, trunk, stance, yaw),
        arms.racket_upper_arm,
        arms.racket_forearm,
        arms.racket,
        arms.free_upper_arm,
        arms.free_forearm,
    };
}
