// The cast without a window: the pose numbers worked by hand from the
// animation formulas, the racket arm's reach, the bent legs' hip points and
// their unbent shoes, skirts and sleeves by outfit, the closed torso bottom,
// skin tones, the heads' faces, blinks and tails, and the meshes' sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "render/gpu.hpp"
#include <raymath.h>
#include "render/cast/body/arms.hpp"
#include "render/cast/body/legs.hpp"
#include "render/cast/body/outfit.hpp"
#include "render/cast/body/racket.hpp"
#include "render/cast/body/sweeps.hpp"
#include "render/cast/body/torso.hpp"
#include "render/cast/head/face.hpp"
#include "render/cast/head/shell.hpp"
#include "render/cast/head/sweeps.hpp"
#include "render/cast/head/tails.hpp"
#include "render/cast/pose.hpp"

namespace {

constexpr float TOLERANCE = 2e-4f;

void expect_near(V actual, V expected, float tolerance = TOLERANCE) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Stance idle(float hand = 1.0f) {
    Stance s;
    s.hand = hand;
    return s;
}

TEST(CastPose, IdleStandsAsWorkedByHand) {
    const PlayerPose p = pose_player(0, {}, idle(), std::nullopt, 0);
    expect_near(p.torso.translation, {-0.062f, 0.85f, 0});
    expect_near(p.torso.rotation, {0, -23, 5});
    EXPECT_EQ(p.legs[0].pose, 3);
    EXPECT_EQ(p.legs[1].pose, 3);
    expect_near(p.legs[0].part.rotation, {3, -25, -6.838f});
    expect_near(p.legs[0].part.scale, {1, 0.974995f, 1});
    expect_near(p.legs[0].part.translation, {-0.246401f, 0.028277f, -0.092375f});
    expect_near(p.legs[1].part.rotation, {-3, 1, 13.162f});
    expect_near(p.legs[1].part.scale, {1, 0.984488f, 1});
    expect_near(p.legs[1].part.translation, {0.242448f, 0.036285f, 0.051889f});
    expect_near(p.head.centre, {-0.1262f, 1.7979f, -0.0071f});
    expect_near(p.head.rotation, {-3, 6, 0});
    EXPECT_EQ(p.head.mood, 0.0f);
    expect_near(p.racket_upper_arm.translation, {0.1111f, 1.282f, 0.0735f});
    expect_near(p.racket_upper_arm.rotation, {0, 16, -62});
    expect_near(p.racket_forearm.translation, {0.236117f, 1.037458f, 0.037637f});
    expect_near(p.racket_forearm.rotation, {0, -65, -12});
    // The racket sits in the hand, at the end of the forearm as drawn.
    expect_near(p.racket.translation, {0.353518f, 0.978411f, 0.289403f});
    expect_near(p.racket.rotation, {-8, 13, 54});
    expect_near(p.free_upper_arm.translation, {-0.30154f, 1.242815f, -0.101679f});
    expect_near(p.free_upper_arm.rotation, {0, 174, -37});
    expect_near(p.free_forearm.translation, {-0.52155f, 1.076112f, -0.124803f});
    expect_near(p.free_forearm.rotation, {0, 318, -18});
}

TEST(CastPose, SwingAtAQuarterStrikesWithoutAReach) {
    Stance s = idle();
    s.swing = 0.25f;
    const PlayerPose p = pose_player(0, {}, s, std::nullopt, 0);
    // v = 1, h = 0, G = 0.49 + 0.51 (1 - S(0.63 / 0.64)) = 0.49037.
    EXPECT_EQ(p.legs[0].pose, 2);
    EXPECT_EQ(p.legs[1].pose, 4);
    expect_near(p.torso.translation, {0.046f, 0.734763f, 0.053f});
    expect_near(p.torso.rotation, {14.004349f, -16.977531f, -15.008698f});
    EXPECT_EQ(p.head.mood, 2.0f);
    expect_near(p.racket_upper_arm.rotation, {0, -16, -21});
    expect_near(p.racket_forearm.rotation, {0, -43, -6});
    expect_near(p.racket.rotation, {-4, -9, 3});
    for (const PartPlacement* part : {&p.racket_upper_arm, &p.racket_forearm, &p.racket}) {
        expect_near(part->scale, {1, 1, 1});
    }
}

TEST(CastPose, LeftHandMirrorsTheIdlePose) {
    const PlayerPose p = pose_player(0, {}, idle(-1), std::nullopt, 0);
    expect_near(p.torso.translation, {0.062f, 0.85f, 0});
    expect_near(p.torso.rotation, {0, 23, -5});
    expect_near(p.racket_upper_arm.translation, {-0.1111f, 1.282f, 0.0735f});
    expect_near(p.racket_upper_arm.rotation, {0, 164, -62});
    expect_near(p.head.centre, {0.1262f, 1.7979f, -0.0071f});
    expect_near(p.free_upper_arm.rotation, {0, 6, -37});
}

TEST(CastPose, CheerAtHalfRaisesBothArms) {
    Stance s = idle();
    s.cheer = 0.5f; // arms fully up: every other layer is suppressed
    s.run = 1.0f;
    s.charge = 1.0f;
    const PlayerPose p = pose_player(0, {}, s, std::nullopt, 0);
    // ww = sin(0.5 x 2 pi x 2.45) = 0.987688; the crouch bump of b2 = 0.04 / 0.124 is 0.874089.
    expect_near(p.torso.translation, {0, 0.756472f, 0});
    expect_near(p.torso.rotation, {0, 8.889195f, 4.938442f});
    expect_near(p.head.rotation, {-5.629553f, 11.85226f, 5.92613f});
    EXPECT_NEAR(p.head.mood, 1.0f, 1e-6f);
    expect_near(p.racket_upper_arm.rotation, {0, -9, 30.827637f});
    expect_near(p.racket_forearm.rotation, {0, -19, 52});
    expect_near(p.racket.rotation, {-6, 7, 48.172363f});
    expect_near(p.free_upper_arm.rotation, {0, 183, 16});
    expect_near(p.free_forearm.rotation, {0, 197, 54.172363f});
}

TEST(CastPose, SlumpWinsOverEverythingAndShakesTheHead) {
    Stance s = idle();
    s.slump = 0.48f;
    s.run = 1.0f;
    s.swing = 0.3f;
    s.serve = 1.0f;
    const PlayerPose p = pose_player(0, {}, s, std::nullopt, 0);
    expect_near(p.torso.translation, {0, 0.786f, 0});
    expect_near(p.torso.rotation, {10, 0, 0});
    expect_near(p.legs[0].part.rotation, {0, -13, -7});
    expect_near(p.legs[1].part.rotation, {0, 13, 7});
    expect_near(p.legs[0].part.scale, {1, 0.912583f, 1});
    expect_near(p.head.rotation, {20, -2.486899f, -9}); // yaw 10 sin(4 pi 0.48)
    EXPECT_NEAR(p.head.mood, -1.0f, 1e-6f);
    expect_near(p.racket_upper_arm.rotation, {0, 17, -71});
    expect_near(p.racket_forearm.rotation, {0, -57, -73});
    expect_near(p.racket.rotation, {19, -52, -24});
    expect_near(p.free_upper_arm.rotation, {0, 215, -75});
    expect_near(p.free_forearm.rotation, {0, 285, -68});
}

void expect_same_pose(const PlayerPose& a, const PlayerPose& b) {
    const auto same = [](const PartPlacement& x, const PartPlacement& y) {
        EXPECT_EQ(x.translation, y.translation);
        EXPECT_EQ(x.rotation, y.rotation);
        EXPECT_EQ(x.scale, y.scale);
    };
    same(a.torso, b.torso);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a.legs[i].pose, b.legs[i].pose);
        same(a.legs[i].part, b.legs[i].part);
    }
    EXPECT_EQ(a.head.centre, b.head.centre);
    EXPECT_EQ(a.head.rotation, b.head.rotation);
    same(a.racket_upper_arm, b.racket_upper_arm);
    same(a.racket_forearm, b.racket_forearm);
    same(a.racket, b.racket);
    same(a.free_upper_arm, b.free_upper_arm);
    same(a.free_forearm, b.free_forearm);
}

TEST(CastPose, AReachOutsideAStrokeChangesNothing) {
    const V ball{0.9f, 1.2f, 0.6f};
    for (float swing : {0.0f, 0.9f, 1.0f}) { // idle, and after the contact weight has faded out
        Stance s = idle();
        s.swing = swing;
        s.time = 1.7f;
        expect_same_pose(pose_player(2, {1, 0, 3}, s, ball, 30), pose_player(2, {1, 0, 3}, s, std::nullopt, 30));
    }
}

// With the stroke's contact weight at 1 the racket arm reaches the ball: it
// sits at the centre of the strings (0.735 along the racket) as drawn.
TEST(CastPose, AStrokeMeetsTheBallWithTheCentreOfTheStrings) {
    const struct {
        float hand, yaw;
        V placement, ball;
    } cases[] = {
        {1, 0, {0, 0, 0}, {0.9f, 1.1f, 0.5f}},
        {-1, 0, {0, 0, 0}, {-0.8f, 0.9f, 0.6f}},
        {1, 180, {-2, 0, 9}, {-2.9f, 1.3f, 8.4f}},
        {-1, 35, {3, 0, -8}, {2.6f, 1.0f, -7.2f}},
    };
    for (const auto& c : cases) {
        Stance s = idle(c.hand);
        s.swing = 0.25f;
        const PlayerPose p = pose_player(1, c.placement, s, c.ball, c.yaw);
        const Matrix racket = model_matrix(p.racket.translation, p.racket.rotation, p.racket.scale);
        const Vector3 centre = Vector3Transform({0.735f, 0, 0}, racket);
        expect_near({centre.x, centre.y, centre.z}, c.ball, 1e-3f);
        // The forearm starts where the stretched upper arm ends.
        const Matrix upper =
            model_matrix(p.racket_upper_arm.translation, p.racket_upper_arm.rotation, p.racket_upper_arm.scale);
        const Vector3 elbow = Vector3Transform({0.277f, 0, 0}, upper);
        expect_near({elbow.x, elbow.y, elbow.z}, p.racket_forearm.translation, 1e-4f);
    }
}

TEST(CastBody, LegPosesHaveTheirHipPoints) {
    const V hips[LEG_POSES] = {{0, 0.752f, 0.2579f},     {0, 0.7986f, 0.1796f}, {0, 0.8317f, 0.0928f},
                               {0, 0.85f, 0},            {0, 0.7938f, -0.1112f}, {0, 0.6948f, -0.1969f},
                               {0, 0.5646f, -0.2443f}};
    for (int k = 0; k < LEG_POSES; ++k) expect_near(leg_hip(k), hips[k], 1e-4f);
    EXPECT_FLOAT_EQ(leg_hip(3).y, 0.85f); // pose 3 is the straight leg
    EXPECT_FLOAT_EQ(leg_hip(3).z, 0.0f);
}

TEST(CastBody, SkinIsLitFromTheFrontAndTheSunnySide) {
    EXPECT_EQ(skin_tone(0xffdcc4, 0), 0xfddbc9u);                  // k = 0.996
    EXPECT_EQ(skin_tone(0xffdcc4, 0.5f * 3.1415927f), 0xdbbdaeu);  // k = 0.862
    EXPECT_EQ(skin_tone(0xffdcc4, 1.5f * 3.1415927f), 0xffe1cfu);  // k = 1.026, red limited to 255
}

bool same_geometry(const Geometry& a, const Geometry& b) {
    const auto same_bits = [](const Vertex& x, const Vertex& y) { return std::memcmp(&x, &y, sizeof(Vertex)) == 0; };
    return a.indices == b.indices && std::ranges::equal(a.vertices, b.vertices, same_bits);
}

TEST(CastBody, EveryPartIsTheSameEveryTimeItIsBuilt) {
    for (unsigned id = 0; id < CAST_COUNT; ++id) {
        EXPECT_TRUE(same_geometry(torso_geometry(id), torso_geometry(id))) << id;
        EXPECT_TRUE(same_geometry(leg_geometry(id, 1), leg_geometry(id, 1))) << id;
        EXPECT_TRUE(same_geometry(upper_arm_geometry(id), upper_arm_geometry(id))) << id;
        EXPECT_TRUE(same_geometry(forearm_geometry(id), forearm_geometry(id))) << id;
        EXPECT_TRUE(same_geometry(racket_geometry(id), racket_geometry(id))) << id;
        EXPECT_TRUE(same_geometry(shell_geometry(id), shell_geometry(id))) << id;
        EXPECT_TRUE(same_geometry(tail_geometry(id), tail_geometry(id))) << id;
    }
}

V position(const Geometry& g, std::uint16_t index) {
    const float* p = g.vertices[index].position;
    return {p[0], p[1], p[2]};
}

// RIN and MIO wear a pleated skirt, which hangs below the torso's own bottom
// (-0.106) down to its hem, and bare arms; KAI and SORA short sleeves, which
// stand out from the arm, and no skirt.
TEST(CastBody, SkirtOnlyForRinAndMioSleevesOnlyForKaiAndSora) {
    const struct {
        unsigned id;
        bool skirt;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        float lowest = 1;
        for (const Vertex& v : torso_geometry(c.id).vertices) lowest = std::min(lowest, v.position[1]);
        EXPECT_FLOAT_EQ(lowest, c.skirt ? -0.205f : -0.106f) << c.id;

        float widest = 0; // from the arm's axis
        for (const Vertex& v : upper_arm_geometry(c.id).vertices) {
            widest = std::max(widest, std::hypot(v.position[1], v.position[2]));
        }
        if (c.skirt) {
            EXPECT_LT(widest, 0.0875f) << c.id; // the bare arm's thickest ring
        } else {
            EXPECT_NEAR(widest, 0.1085f, 1e-4f) << c.id; // the sleeve
        }
    }
}

// The torso's bottom ring is a point: its lowest band closes on it as a fan
// of one triangle per segment, and every point of the ring above belongs to
// exactly two of them, so no gap is left. (The segment that ends a full turn
// round lands within float rounding of where the first began.)
TEST(CastBody, TorsoBottomIsClosedByAFanOfTriangles) {
    const V bottom{0, -0.106f, 0};
    const auto same = [](V a, V b) {
        return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < 1e-6f;
    };
    for (unsigned id = 0; id < CAST_COUNT; ++id) {
        const Geometry torso = torso_geometry(id);
        int fan = 0;
        std::vector<std::pair<V, int>> rim; // each rim point and how many fan triangles use it
        for (std::size_t t = 0; t < torso.indices.size(); t += 3) {
            const V corners[3] = {position(torso, torso.indices[t]), position(torso, torso.indices[t + 1]),
                                  position(torso, torso.indices[t + 2])};
            if (std::ranges::count(corners, bottom) == 0) continue;
            ++fan;
            for (V corner : corners) {
                if (corner == bottom) continue;
                EXPECT_FLOAT_EQ(corner.y, -0.078f) << id; // the ring above
                auto found = std::ranges::find_if(rim, [&](const auto& seen) { return same(seen.first, corner); });
                if (found == rim.end()) {
                    rim.push_back({corner, 1});
                } else {
                    ++found->second;
                }
            }
        }
        EXPECT_EQ(fan, 14) << id;
        EXPECT_EQ(rim.size(), 14u) << id;
        for (const auto& [point, uses] : rim) EXPECT_EQ(uses, 2) << id << " at " << point.x << ", " << point.z;
    }
}

// A bent leg is the straight leg with its sock, skin and shorts bent and its
// shoe left as it is: the mesh's last triangles, the shoe's, are the straight
// leg's to the bit, and every triangle before them has moved.
TEST(CastBody, ABentLegKeepsItsShoe) {
    for (unsigned id = 0; id < CAST_COUNT; ++id) {
        const Geometry straight = leg_geometry(id, 3);
        std::size_t shoe = 0;
        for (int pose = 0; pose < LEG_POSES; ++pose) {
            if (pose == 3) continue;
            const Geometry bent = leg_geometry(id, pose);
            ASSERT_EQ(bent.indices.size(), straight.indices.size()) << id << " pose " << pose;
            const auto kept = [&](std::size_t index) {
                return position(bent, bent.indices[index]) == position(straight, straight.indices[index]);
            };
            // The shoe: the run of unmoved triangles at the end of the mesh.
            std::size_t first = straight.indices.size();
            while (first >= 3 && kept(first - 3) && kept(first - 2) && kept(first - 1)) first -= 3;
            for (std::size_t i = first; i < straight.indices.size(); ++i) {
                EXPECT_LE(position(straight, straight.indices[i]).y, 0.2f) << id << " pose " << pose;
            }
            for (std::size_t t = 0; t < first; t += 3) {
                EXPECT_FALSE(kept(t) && kept(t + 1) && kept(t + 2)) << id << " pose " << pose << " triangle " << t / 3;
            }
            if (shoe == 0) shoe = straight.indices.size() - first;
            EXPECT_EQ(straight.indices.size() - first, shoe) << id << " pose " << pose;
        }
        // At least the shoe's body of revolution, its pull tab and its laces.
        EXPECT_GE(shoe / 3, 12u * 8 + 12 + 12 * 2) << id;
    }
}

// Face for a time at which character k's eyes are open.
constexpr float OPEN_EYES = 1.5f;

TEST(HeadFace, ExpressionTableBoundaries) {
    const struct {
        float e;
        std::array<float, 4> pose;
        bool painted;
    } cases[] = {
        {1.31f, {0, 1.0f, 0, 0}, true},    // wide open smile
        {1.3f, {1, 0.75f, 1, 0}, true},    // happy closed eyes, not the wide smile
        {0.34f, {1, 0.75f, 1, 0}, true},
        {0.33f, {0, 0, 0, 0}, false},      // the painted face, between blinks on the base program
        {-0.3f, {0, 0, 0, 0}, false},
        {-0.31f, {0, -1, 0, 0}, true},     // frown
    };
    for (const auto& c : cases) {
        const Face face = choose_face(0, c.e, OPEN_EYES);
        EXPECT_EQ(face.pose, c.pose) << c.e;
        EXPECT_EQ(face.painted, c.painted) << c.e;
    }
}

TEST(HeadFace, EachCharacterBlinksEvery369SecondsAThirdOfASecondApart) {
    // Character k's eyes are fully shut at time 3.33 - 0.33 k (+ 3.69 n).
    for (unsigned k = 0; k < 4; ++k) {
        const float shut = 3.33f - 0.33f * static_cast<float>(k);
        const struct {
            float after, b;
        } rows[] = {{0, 1}, {-0.03f, 1}, {0.03f, 1}, {0.05f, 0.7f}, {-0.08f, 0.19f}, {0.1f, 0}, {0.19f, 0}};
        for (const auto& row : rows) {
            for (float period : {0.0f, 3.69f, -3.69f}) {
                EXPECT_NEAR(blink(k, shut + row.after + period), row.b, 2e-3f) << k << " " << row.after << " " << period;
            }
        }
        const Face shut_face = choose_face(k, 0, shut);
        EXPECT_EQ(shut_face.pose[0], 1.0f);
        EXPECT_TRUE(shut_face.painted);
        EXPECT_FALSE(choose_face(k, 0, shut + 0.19f).painted); // c = 0.3: the base program draws the head
        EXPECT_EQ(choose_face(k, -1, shut + 0.05f).pose[1], -1.0f);
        EXPECT_NEAR(choose_face(k, -1, shut + 0.05f).pose[0], 0.7f, 2e-3f); // a frowning face still blinks
    }
}

TEST(HeadFace, KaiAlwaysPaintsInWarmSkin) {
    for (float e : {2.0f, 1.0f, 0.0f, -1.0f}) {
        for (unsigned k = 0; k < 4; ++k) EXPECT_EQ(choose_face(k, e, 3.33f).pose[3], k == 2 ? 1.0f : 0.0f);
    }
}

TEST(HeadFace, RinsPonytailFlipsOnlyWhenSheBeamsWithHerHeadTilted) {
    const struct {
        unsigned k;
        float roll, e;
        float scale_x;
    } cases[] = {
        {0, 5, 1.31f, -0.963f}, {0, 5, 1.3f, 0.963f}, {0, 0, 2, 0.963f}, {0, -5, 2, 0.963f}, {1, 5, 2, 0.963f},
    };
    for (const auto& c : cases) {
        const TailPlacement tail = place_tail(c.k, {0, 0, c.roll}, c.e, 0.0f);
        EXPECT_EQ(tail.scale.x, c.scale_x) << c.k << " " << c.roll << " " << c.e;
        EXPECT_EQ(tail.scale.y, 0.963f);
    }
    // The sway at t = 0 is (0, 4, 4) degrees on top of the head's rotation.
    EXPECT_EQ(place_tail(1, {1, 2, 3}, 0, 0).rotation, (V{1, 6, 7}));
}

TEST(HeadShapes, AtlasPositionsBecomeRoundedUnitCoordinates) {
    EXPECT_EQ(atlas_texcoord(0, 0), 0u);
    EXPECT_EQ(atlas_texcoord(780, 390), 0xffffffffu);
    EXPECT_EQ(atlas_texcoord(-5, 400), 0xffff0000u); // negative becomes 0, beyond the atlas 65535
    EXPECT_EQ(atlas_texcoord(390, 195), (32768u << 16) | 32768u); // 32767.5 rounds away from zero
}

TEST(HeadShapes, CornerCuttingDoublesThePointsAndKeepsTheEnds) {
    const StrandPoint path[] = {{0, 0, 0, 1, 0, 0, 0}, {4, 8, 0, 3, 40, 0, 0}, {4, 0, 0, 1, 0, 0, 0}};
    const std::vector<StrandPoint> cut = cut_corners(path);
    ASSERT_EQ(cut.size(), 6u);
    const float xs[] = {0, 1, 3, 4, 4, 4}, ys[] = {0, 2, 6, 6, 2, 0}, rs[] = {1, 1.5f, 2.5f, 2.5f, 1.5f, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cut[i].x, xs[i]) << i;
        EXPECT_EQ(cut[i].y, ys[i]) << i;
        EXPECT_EQ(cut[i].r, rs[i]) << i;
    }
}

TEST(HeadShapes, ShellAndTailsHaveTheirQuadCounts) {
    // Shell 36 segments x 15 row pairs; two locks of 8 x 6; six spikes of 6 x 4;
    // RIN's brim 22 steps of four quads. Two triangles per quad.
    const int sides = 2 * 8 * 6 + 6 * 6 * 4;
    EXPECT_EQ(shell_geometry(0).indices.size() / 3, 2u * (36 * 15 + sides + 22 * 4));
    for (unsigned k = 1; k < 4; ++k) EXPECT_EQ(shell_geometry(k).indices.size() / 3, 2u * (36 * 15 + sides)) << k;
    // RIN: three strands of 22 smoothed points and a curl of 12, ten sides each, and a knot of 10 x 3.
    EXPECT_EQ(tail_geometry(0).indices.size() / 3, 2u * (3 * 21 * 10 + 11 * 10 + 10 * 3));
    // MIO: four bunches of 8 x 10 and four lobes of 8 x 4.
    EXPECT_EQ(tail_geometry(1).indices.size() / 3, 2u * (4 * 8 * 10 + 4 * 8 * 4));
    EXPECT_FALSE(has_tail(2));
    EXPECT_FALSE(has_tail(3));
}

// How far the shell's vertices at height y lie from the row's centre (0, y, z0); -1 when there are none.
float widest(const Geometry& g, float y, float z0) {
    float r = -1;
    for (const Vertex& v : g.vertices) {
        if (v.position[1] == y) r = std::max(r, std::hypot(v.position[0], v.position[2] - z0));
    }
    return r;
}

TEST(HeadShapes, CrownAndChinAreTinyRingsSoTheyCloseWithoutAHole) {
    for (unsigned k = 0; k < 4; ++k) {
        const Geometry shell = shell_geometry(k);
        const float crown = widest(shell, 0.515f, -0.041f), chin = widest(shell, -0.404f, 0.23f);
        EXPECT_GT(crown, 0.0f);
        EXPECT_LE(crown, 0.0011f);
        EXPECT_GT(chin, 0.0f);
        EXPECT_LE(chin, 0.0011f);
    }
}

} // namespace
