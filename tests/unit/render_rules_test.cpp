// The scene's pure rules, no window needed: shader version lines, the model
// matrix order, picture sizes, camera choice and values for staged Tours,
// character stances, shot tints and the scene's own meshes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "render/gpu.hpp"
#include <raymath.h>
#include <rlgl.h>
#include "render/scene.hpp"
#include "render/scene_meshes.hpp"
#include "render/scene_rules.hpp"

namespace {

// The 16:9 shape at which the cameras below show their unwidened vertical field.
constexpr float WIDE = 1280.0f / 720.0f;

// Bridges raylib's vector and the game's own V, comparing each component within the same
// tolerance.
void expect_near(Vector3 actual, V expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Sets the screen directly, without playing through the screens before it; the tests then fill in
// just the fields their rule reads.
Tour staged(Screen screen) {
    Tour tour(Record{}, 7);
    tour.screen = screen;
    return tour;
}

// A running super-shot hit-stop of the player: halfway through, so p = 0.5.
Tour staged_cut() {
    Tour tour = staged(Screen::Match);
    tour.fx.shot = Shot::Super;
    tour.fx.last = 0;
    tour.fx.stop = CUT_TIME / 2;
    // One entry for each side; the sign tells on which side of the body the racket is. The cut
    // test flips the first entry to mirror the camera.
    tour.fx.hands = {1.0f, 1.0f};
    tour.fx.contact = {2.0f, 1.1f, 7.5f};
    tour.game.players[0].x = 1.0f;
    tour.game.players[0].z = 8.0f;
    return tour;
}

// The desktop contexts share one version line, even the one for OpenGL 2.1, and each ES context
// gets its own.
TEST(ShaderText, VersionLineFollowsTheContext) {
    const struct {
        int version;
        const char* line;
    } cases[] = {
        {RL_OPENGL_33, "#version 330\n"},
        {RL_OPENGL_43, "#version 330\n"},
        {RL_OPENGL_21, "#version 330\n"},
        {RL_OPENGL_ES_30, "#version 300 es\n"},
        {RL_OPENGL_ES_20, "#version 100\n"},
    };
    for (const auto& c : cases) {
        const std::string text = vertex_text(c.version);
        // The newline is part of the comparison. Were there none, npos + 1 would wrap to 0, the
        // substring would be empty and the check would fail.
        EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.line);
        EXPECT_NE(text.find("uniform highp mat4 mvp;"), std::string::npos);
    }
}

// Turns do not commute, so two rows fix their order. For (1,0,0) with y and z at 90, z first gives
// (0,1,0), which y leaves alone; y first would give (0,0,-1). The last row goes (1,0,0), scaled
// (2,0,0), turned (-2,0,0), moved (-1,2,3).
TEST(ModelMatrix, ScalesThenTurnsXThenZThenYThenMoves) {
    const struct {
        V point, translation, rotation, scale, expected;
    } cases[] = {
        {{1, 0, 0}, {}, {0, 90, 0}, {1, 1, 1}, {0, 0, -1}},
        {{1, 0, 0}, {}, {0, 0, 90}, {1, 1, 1}, {0, 1, 0}},
        {{1, 0, 0}, {}, {0, 90, 90}, {1, 1, 1}, {0, 1, 0}},  // z before y
        {{0, 1, 0}, {}, {90, 0, 90}, {1, 1, 1}, {0, 0, 1}},  // x before z
        {{1, 1, 0}, {0, 0, 5}, {}, {2, 3, 1}, {2, 3, 5}},    // scale before the move
        {{1, 0, 0}, {1, 2, 3}, {0, 180, 0}, {2, 1, 1}, {-1, 2, 3}},
    };
    for (const auto& c : cases) {
        expect_near(Vector3Transform({c.point.x, c.point.y, c.point.z}, model_matrix(c.translation, c.rotation, c.scale)),
                    c.expected);
    }
}

// A match gets about 150,000 pixels and a menu about 307,000, so 640x480 passes whole in a menu
// but shrinks in a match. Smaller windows are not enlarged. 20000x1 is within both budgets, yet
// its width is held to 4096, and there the aspect is given up.
TEST(TargetSize, KeepsThePixelBudgetAtTheWindowAspect) {
    const struct {
        int width, height;
        bool match;
        TargetSize expected;
    } cases[] = {
        {1280, 720, true, {516, 290}},  {1280, 720, false, {738, 415}}, {640, 480, true, {448, 336}},
        {640, 480, false, {640, 480}},  {1, 1, true, {1, 1}},           {1, 1, false, {1, 1}},
        {4325, 865, true, {865, 173}},  {500, 100, true, {500, 100}},   {500, 100, false, {500, 100}},
        {20000, 1, true, {4096, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(target_size(c.width, c.height, c.match), c.expected)
            << c.width << "x" << c.height << (c.match ? " match" : " menu");
    }
}

TEST(SceneCamera, MenuStageFramesTheCharacter) {
    Tour tour = staged(Screen::Home);
    Camera3D home = scene_camera(tour, WIDE);
    // At time 0 the sideways sway is zero, so the camera stands exactly on the centre line.
    expect_near(home.position, {0, 1.67f, 10.01f});
    expect_near(home.target, {0, 1.09f, 4.0f});
    EXPECT_NEAR(home.fovy, 35.0f, 1e-4f);
    EXPECT_EQ(near_plane(tour), 3.0f);

    tour.screen = Screen::Guide;
    // The sideways offset expected below, 0.07373, is 0.09 times this sine. The guide's camera
    // also stands further back than the home screen's, at 11.31 instead of 10.01.
    tour.time = 2.0f; // the stage camera sways: sin(0.96) = 0.8192
    expect_near(scene_camera(tour, WIDE).position, {0.07373f, 1.72734f, 11.31f});
    // A square window widens the vertical field so the horizontal coverage stays.
    EXPECT_NEAR(scene_camera(tour, 1.0f).fovy, 44.8853f, 1e-3f);
}

TEST(SceneCamera, MatchViewDriftsTowardThePlayerAndShakesUnlessCalm) {
    // The pause screen uses the match view, so the court stays framed as it was during play.
    Tour tour = staged(Screen::Pause);
    tour.game.players[0].x = 2.0f;
    Camera3D still = scene_camera(tour, WIDE);
    // The camera follows the player's x at a rate of 0.13, so x = 2 gives 0.26; its target follows
    // at about half that.
    expect_near(still.position, {0.26f, 12.6f, 20.2f});
    expect_near(still.target, {0.1352f, 0, 0.85f});
    EXPECT_NEAR(still.fovy, 40.0f, 1e-4f);
    EXPECT_EQ(near_plane(tour), 7.0f);

    // At the same rate x = 30 would move the camera by 3.9; the drift stops at 0.8.
    tour.game.players[0].x = 30.0f;
    EXPECT_NEAR(scene_camera(tour, WIDE).position.x, 0.8f, 1e-6f);

    tour.fx.flash = 0.5f;
    // The angles below are in radians and grow with time: 221 is 170 x 1.3 and 178.1 is 137 x 1.3.
    // Their sine and cosine are about 0.886 and -0.565, which moves the camera from 0.8 to 0.83987
    // and from 12.6 to 12.57883.
    tour.time = 1.3f;
    Camera3D shaken = scene_camera(tour, WIDE);
    // Shake 0.5^2 = 0.25: the field narrows by 0.4 degrees; the camera is
    // 0.045 sin(221) to the side and 0.0375 cos(178.1) up.
    EXPECT_NEAR(shaken.fovy, 39.6f, 1e-4f);
    expect_near(shaken.position, {0.83987f, 12.57883f, 20.2f});

    // Calm removes the shake and the narrowing although the flash is still set, but keeps the
    // drift of 0.8.
    tour.record.calm = true;
    Camera3D calm = scene_camera(tour, WIDE);
    EXPECT_NEAR(calm.fovy, 40.0f, 1e-4f);
    expect_near(calm.position, {0.8f, 12.6f, 20.2f});
}

TEST(SceneCamera, SuperShotCutStandsBetweenPlayerAndNet) {
    Tour tour = staged_cut();
    Camera3D cut = scene_camera(tour, WIDE);
    // The player is at z = 8 and the camera at 4.08, looking back at them. The up vector leans by
    // 0.17 towards the racket's side, which tilts the picture.
    expect_near(cut.position, {2.125f, 0.85f, 4.08f});
    expect_near(cut.target, {1.012f, 1.14f, 8.0f});
    expect_near(cut.up, {0.17f, 1, 0});
    EXPECT_NEAR(cut.fovy, 42.0f, 1e-4f);
    // The camera is only about 3.9 from the player here, so the match view's near plane of 7 would
    // clip the player away.
    EXPECT_EQ(near_plane(tour), 0.75f);

    // A high contact on the backhand side lifts the camera and mirrors it.
    tour.fx.hands = {-1.0f, 1.0f};
    // Raising the contact by 1 lifts the camera by 0.5 and its target by 0.225, and widens the
    // field from 42 to 42.75 degrees.
    tour.fx.contact.y = 2.1f;
    Camera3D high = scene_camera(tour, WIDE);
    // The hand moves the camera 0.895 to either side of x = 1.23, not of the player's own x = 1,
    // so the two positions are 2.125 and 0.335.
    expect_near(high.position, {0.335f, 1.35f, 4.08f});
    expect_near(high.target, {0.988f, 1.365f, 8.0f});
    expect_near(high.up, {-0.17f, 1, 0});
    EXPECT_NEAR(high.fovy, 42.75f, 1e-4f);
    // 21.375 is half of the 42.75 degrees. In a square window the tangent of the half angle, not
    // the angle itself, is multiplied by 1.26.
    EXPECT_NEAR(scene_camera(tour, 1.0f).fovy, 2.0f * std::atan(1.26f * std::tan(21.375f * DEG2RAD)) * RAD2DEG, 1e-4f);

    // The hit-stop is still running, so these values show that calm alone brings back the match
    // camera and its near plane.
    tour.record.calm = true; // reduced motion never cuts
    EXPECT_EQ(near_plane(tour), 7.0f);
    EXPECT_NEAR(scene_camera(tour, WIDE).position.y, 12.6f, 1e-6f);
}

TEST(StageRules, ShowsTheRightCharacterInTheRightMood) {
    Tour tour = staged(Screen::Rival);
    tour.hero = 2;
    tour.cpu = 3;
    tour.round = 1;
    // The rival screen shows the opponent, the draw screen one derived from hero and round, and
    // the settings screen the hero.
    EXPECT_EQ(stage_character(tour), 3u);
    tour.screen = Screen::Draw;
    EXPECT_EQ(stage_character(tour), 0u); // (2 + 1 + 1) mod 4
    tour.screen = Screen::Settings;
    EXPECT_EQ(stage_character(tour), 2u);
    // The order of the fields is time, running speed, charge, swing, hand, cheer, slump and
    // serving. Off the court the hand stays at -1.
    EXPECT_EQ(stage_stance(tour), (Stance{0, 0, 0, 0, -1, 0, 0, 0}));

    tour.time = 3.0f;
    tour.screen = Screen::Pick;
    // On the pick screen the cheer rises with the time spent there, 0.43 after half a second, and
    // is held at 1.
    tour.elapsed = 0.5f;
    EXPECT_EQ(stage_stance(tour), (Stance{3, 0, 0, 0, -1, 0.43f, 0, 0}));
    tour.elapsed = 2.0f;
    EXPECT_EQ(stage_stance(tour).cheer, 1.0f);

    tour.screen = Screen::Result;
    tour.game.phase = Phase::won(0);
    EXPECT_NEAR(stage_stance(tour).cheer, 0.44f, 1e-5f); // jumps with period 1 / 0.72 s
    // One whole period later the jump must be at the same height. The tolerance is wider because
    // the sum and the product round in float.
    tour.elapsed = 2.0f + 1.0f / 0.72f;
    EXPECT_NEAR(stage_stance(tour).cheer, 0.44f, 1e-4f);
    // Side 1 won, so the hero on stage slumps fully and does not cheer.
    tour.game.phase = Phase::won(1);
    EXPECT_EQ(stage_stance(tour), (Stance{3, 0, 0, 0, -1, 0, 1, 0}));

    EXPECT_EQ(stage_x(WIDE), 1.26f);
    EXPECT_EQ(stage_x(4.0f / 3.0f), 1.075f);
    EXPECT_EQ(stage_yaw(0.0f), -10.0f);
}

TEST(MatchRules, StancesReachAndYawFollowTheMatch) {
    Tour tour = staged(Screen::Match);
    Game& game = tour.game;
    game.players[0] = Player{};
    // A speed of 3 along x and 4 along z is 5 in total; the stance takes it as a share of 6.3,
    // about 0.79.
    game.players[0].vx = 3.0f;
    game.players[0].vz = 4.0f;
    game.players[0].charge = 0.6f;
    game.players[1] = Player{};
    game.players[1].x = 1.0f;
    tour.time = 2.5f;
    tour.fx.swings = {0.25f, 0.0f};
    tour.fx.hands = {1.0f, -1.0f};
    tour.fx.point = 0.4f;

    game.phase = Phase::serve();
    // Only the serving side gets the last field of the stance, so side 1 has it below and side 0
    // does not.
    game.server = 1;
    EXPECT_EQ(match_stance(tour, 0), (Stance{2.5f, 5.0f / 6.3f, 0.6f, 0.25f, 1, 0, 0, 0}));
    EXPECT_EQ(match_stance(tour, 1), (Stance{2.5f, 0, 0, 0, -1, 0, 0, 1}));

    // Side 1 takes the point: the loser slumps and the winner cheers by the time since the point,
    // up to 1, so 3.0 still gives 1.
    game.phase = Phase::point(1);
    EXPECT_EQ(match_stance(tour, 0).slump, 0.4f);
    EXPECT_EQ(match_stance(tour, 1).cheer, 0.4f);
    tour.fx.point = 3.0f;
    EXPECT_EQ(match_stance(tour, 1).cheer, 1.0f);

    // Only the side that hit last reaches for the contact point, and only briefly: at age 0.1 it
    // still does, at 0.16 no longer.
    tour.fx.last = 1;
    tour.fx.age = 0.1f;
    tour.fx.contact = {1, 2, 3};
    EXPECT_EQ(match_reach(tour, 1), Reach(V{1, 2, 3}));
    EXPECT_EQ(match_reach(tour, 0), std::nullopt);
    tour.fx.age = 0.16f;
    EXPECT_EQ(match_reach(tour, 1), std::nullopt);

    // The turn is 4.2 degrees for each unit the ball is to the side, at most 39. Side 0 at x = 0
    // gets 5 x 4.2 = 21, side 1 at x = 1 gets 4 x 4.2 = 16.8. Side 0 faces the other way, so its
    // turn is subtracted from 180. Once a point or match is over, both stand at yaw 0 wherever the
    // ball is.
    const struct {
        Phase phase;
        float ball_x;
        float near_yaw, far_yaw;
    } yaws[] = {
        {Phase::rally(), 5.0f, 180.0f - 21.0f, 16.8f},
        {Phase::serve(), 20.0f, 180.0f - 39.0f, 39.0f},
        {Phase::rally(), -20.0f, 180.0f + 39.0f, -39.0f},
        {Phase::point(0), 5.0f, 0.0f, 0.0f},
        {Phase::won(1), 5.0f, 0.0f, 0.0f},
    };
    for (const auto& c : yaws) {
        game.phase = c.phase;
        game.ball.x = c.ball_x;
        EXPECT_NEAR(match_yaw(game, 0), c.near_yaw, 1e-4f);
        EXPECT_NEAR(match_yaw(game, 1), c.far_yaw, 1e-4f);
    }
}

TEST(ShotColor, TintsEachKind) {
    const struct {
        Shot shot;
        Color expected;
    } cases[] = {
        {Shot::Slice, {0x49, 0xfa, 0xff, 255}}, {Shot::Lob, {0xfa, 0x80, 0xff, 255}},
        {Shot::Super, {0xff, 0x70, 0x36, 255}}, {Shot::Drive, {0xf9, 0xff, 0x59, 255}},
        {Shot::Serve, {0xf9, 0xff, 0x59, 255}},
    };
    for (const auto& c : cases) {
        Color got = shot_color(c.shot);
        // raylib's Color is a plain C struct without an equality operator, so the channels are
        // compared as arrays.
        EXPECT_EQ((std::array{got.r, got.g, got.b, got.a}), (std::array{c.expected.r, c.expected.g, c.expected.b, c.expected.a}));
    }
}

// The ball's globe, and the seam laid 2 mm over it as one band of quads that
// goes once round the ball without a gap, the same width all the way, and
// wanders up and down to 0.73 rad of latitude.
TEST(SceneMeshes, BallSeamIsOneClosedBandJustAboveTheSurface) {
    const Geometry ball = ball_geometry();
    const auto point = [&](std::uint16_t index) {
        const float* p = ball.vertices[index].position;
        return V{p[0], p[1], p[2]};
    };
    // Seam and globe share one index list and are told apart by vertex colour alone, so the two
    // colours must differ.
    const auto is_seam = [&](std::uint16_t index) {
        const std::uint8_t* c = ball.vertices[index].colour;
        return ((Hex{c[0]} << 16) | (Hex{c[1]} << 8) | c[2]) == SEAM_COLOUR;
    };
    const auto radius = [](V p) { return std::sqrt(dot(p, p)); };
    // Measured as an angle at the ball's centre, so the seam's width does not depend on how far it
    // lies above the globe.
    const auto angle = [&](V a, V b) { return std::acos(dot(a, b) / (radius(a) * radius(b))); };

    int globe_triangles = 0;
    std::vector<std::array<V, 4>> seam; // each flat quad's two triangles come in a row: (0 1 2) (0 2 3)
    for (std::size_t t = 0; t < ball.indices.size(); t += 3) {
        const std::uint16_t* corner = &ball.indices[t];
        if (!is_seam(corner[0])) {
            ++globe_triangles;
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(radius(point(corner[k])), 0.16f, 1e-5f);
            continue;
        }
        // Must come before the reads below, which look up to five indices ahead of t.
        ASSERT_LT(t + 5, ball.indices.size());
        // Both triangles of a quad share corners 0 and 2, so only the last index brings a new
        // corner.
        ASSERT_EQ(ball.indices[t + 3], corner[0]);
        ASSERT_EQ(ball.indices[t + 4], corner[2]);
        seam.push_back({point(corner[0]), point(corner[1]), point(corner[2]), point(ball.indices[t + 5])});
        // Skips the quad's second triangle; together with the loop's own step a quad takes six
        // indices.
        t += 3;
    }
    EXPECT_EQ(globe_triangles, 2 * 16 * 8);
    // Stops the test here, because with no quads the loop below would pass without checking
    // anything.
    ASSERT_EQ(seam.size(), 48u);

    float north = 0, south = 0;
    for (std::size_t i = 0; i < seam.size(); ++i) {
        const std::array<V, 4>& quad = seam[i];
        for (V corner : quad) EXPECT_NEAR(radius(corner), 0.162f, 1e-5f) << i;
        // Across the band: 2 x 0.062 rad at both ends of every quad.
        EXPECT_NEAR(angle(quad[0], quad[1]), 0.124f, 1e-4f) << i;
        // Corners 0 and 1 form the starting edge and 3 and 2 the ending one. At radius 0.162 the
        // 0.124 rad are about 0.02 across.
        EXPECT_NEAR(angle(quad[3], quad[2]), 0.124f, 1e-4f) << i;
        // Each quad starts exactly where the one before it ends, and the last closes the ring.
        const std::array<V, 4>& next = seam[(i + 1) % seam.size()];
        // Neighbours inside the band must match to the bit, or hairline gaps could show. Only the
        // join of last to first may differ by rounding.
        const float tolerance = i + 1 < seam.size() ? 0.0f : 1e-5f;
        for (auto [end, start] : {std::pair{quad[3], next[0]}, std::pair{quad[2], next[1]}}) {
            EXPECT_NEAR(end.x, start.x, tolerance) << i;
            EXPECT_NEAR(end.y, start.y, tolerance) << i;
            EXPECT_NEAR(end.z, start.z, tolerance) << i;
        }
        // The midpoint of a straight edge lies slightly below the surface, so the latitude divides
        // by its own radius, not by 0.162.
        const V middle = (quad[0] + quad[1]) * 0.5f;
        const float latitude = std::asin(middle.y / radius(middle));
        north = std::max(north, latitude);
        south = std::min(south, latitude);
    }
    // Only the 48 edges are sampled, so the highest one may lie a little short of the true peak.
    EXPECT_NEAR(north, 0.73f, 0.01f);
    EXPECT_NEAR(south, -0.73f, 0.01f);
}

TEST(SceneMeshes, DiscsAreFlatBetweenTheirRadii) {
    const struct {
        float inner;
        Hex colour;
    } cases[] = {{0.0f, SHADOW_COLOUR}, {0.87f, RING_COLOUR}};
    for (const auto& c : cases) {
        Geometry disc = disc_geometry(c.inner, c.colour);
        // Disc and ring have the same triangle count, although the disc's inner radius is 0.
        EXPECT_EQ(disc.indices.size() / 3, 64u);
        for (const Vertex& v : disc.vertices) {
            EXPECT_EQ(v.position[1], 0.0f);
            const float r = std::hypot(v.position[0], v.position[2]);
            // The outer radius is 1, and no vertex lies between the two circles.
            EXPECT_TRUE(std::fabs(r - c.inner) < 1e-5f || std::fabs(r - 1.0f) < 1e-5f) << r;
            EXPECT_EQ((Hex{v.colour[0]} << 16) | (Hex{v.colour[1]} << 8) | v.colour[2], c.colour);
        }
    }
}

} // namespace
