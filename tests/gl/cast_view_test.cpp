// The four characters on a real GL context: each in its poses and each head
// from three sides, rendered close up against a plain sky and saved as
// artifacts; the skin their closed eyes are painted in; what a character
// costs to draw; who owns its GPU resources.

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "gl_window.hpp"
#include "render/cast/cast.hpp"
#include "render/expression.hpp"
#include <rlgl.h>

namespace {

// Renders the four characters off screen and checks the pictures coarsely, by how many pixels
// differ from the sky. The fixture builds two shader programs and four casts once for the suite;
// portrait() and the head test send their draws through picture(), which clears to the sky, runs
// one pass and reads the target back. Two tests outside the fixture build their own casts, to
// check who releases GPU resources and how a missing atlas ends the process.
constexpr Hex SKY = 0x36c4f7;
constexpr const char* NAMES[] = {"rin", "mio", "kai", "sora"};

Camera3D looking_at(Vector3 position, Vector3 target, float fovy) {
    return {position, target, {0, 1, 0}, fovy, CAMERA_PERSPECTIVE};
}

class CastView : public testing::Test {
protected:
    static void SetUpTestSuite() {
        base = new Program(load_program(std::nullopt));
        expression = new Program(load_program(EXPRESSION_FRAGMENT));
        expression->landmarks = rlGetLocationUniform(expression->id, "landmarks");
        expression->pose = rlGetLocationUniform(expression->id, "pose");
        casts = new std::array<Cast, 4>;
        for (unsigned id = 0; id < 4; ++id) (*casts)[id] = build_cast(id, GAME_ASSETS);
    }
    static void TearDownTestSuite() {
        delete casts;
        delete expression;
        delete base;
    }

    // Draws into a width x height picture seen through camera; returns the frame's counts too.
    template <class Draw>
    static Snapshot picture(int width, int height, Camera3D camera, Draw draw, FrameStats* counts = nullptr) {
        RenderTarget target(width, height);
        BeginTextureMode(target.texture);
        // These bytes are SKY, 0x36c4f7, split into channels. figure_pixels() compares exactly, so
        // if the two drifted apart the empty background would count as figure.
        ClearBackground({0x36, 0xc4, 0xf7, 255});
        begin_pass(*base, camera, 0.3f);
        draw();
        if (counts) *counts = frame_stats();
        end_pass();
        EndTextureMode();
        // The target is local to this call, so its pixels are copied out before it returns.
        return Snapshot::of_target(target.texture);
    }

    static Snapshot portrait(unsigned id, const Stance& stance, const Reach& reach, float yaw,
                             FrameStats* counts = nullptr) {
        const Camera3D camera = looking_at({0.7f, 1.4f, 5.6f}, {0, 1.12f, 0}, 30);
        return picture(360, 480, camera, [&] { draw_player((*casts)[id], {}, stance, reach, {*base, *expression}, yaw); },
                       counts);
    }

    static inline Program* base = nullptr;
    static inline Program* expression = nullptr;
    static inline std::array<Cast, 4>* casts = nullptr;
};

struct PoseCase {
    const char* name;
    Stance stance;
    Reach reach;
    float yaw;
};

// Stance is filled by position, and the cases show what the slots drive: the second running, the
// third ready, the fourth how far the swing has gone, the fifth the side (-1 for the backhand),
// the sixth cheering, the seventh slumping, the eighth serving. Keep this order in step with the
// struct, since swapped numbers could still compile and pose the wrong thing.
std::vector<PoseCase> poses() {
    std::vector<PoseCase> cases;
    cases.push_back({"idle", Stance{0.4f, 0, 0, 0, 1, 0, 0, 0}, std::nullopt, -15});
    cases.push_back({"running", Stance{0.52f, 1, 0, 0, 1, 0, 0, 0}, std::nullopt, -60});
    cases.push_back({"ready", Stance{0.5f, 0, 1, 0, 1, 0, 0, 0}, std::nullopt, -15});
    cases.push_back({"serving", Stance{0.5f, 0, 0, 0, 1, 0, 0, 1}, std::nullopt, -15});
    cases.push_back({"swinging", Stance{0.5f, 0, 0, 0.3f, 1, 0, 0, 0}, V{0.95f, 1.05f, 0.55f}, -15});
    cases.push_back({"follow_through", Stance{0.5f, 0, 0, 0.55f, 1, 0, 0, 0}, std::nullopt, -15});
    cases.push_back({"backhand", Stance{0.5f, 0, 0, 0.3f, -1, 0, 0, 0}, V{-1.0f, 0.8f, 0.5f}, -15});
    cases.push_back({"cheering", Stance{0.5f, 0, 0, 0, 1, 0.5f, 0, 0}, std::nullopt, -15});
    cases.push_back({"slumping", Stance{0.5f, 0, 0, 0, 1, 0, 1, 0}, std::nullopt, -15});
    cases.push_back({"from_behind", Stance{0.4f, 0, 0, 0, 1, 0, 0, 0}, std::nullopt, 160});
    return cases;
}

// Pixels that are not the plain sky.
int figure_pixels(const Snapshot& shot) {
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) count += shot.at(x, y) != SKY;
    }
    return count;
}

// Eight body parts and the head's shell, plus the tail of RIN and MIO.
TEST_F(CastView, EveryCharacterInEveryPose) {
    for (unsigned id = 0; id < 4; ++id) {
        for (const PoseCase& c : poses()) {
            FrameStats counts;
            Snapshot shot = portrait(id, c.stance, c.reach, c.yaw, &counts);
            const std::string name = std::string(NAMES[id]) + "_" + c.name;
            shot.save("cast_" + name);
            EXPECT_EQ(counts.draw_calls, id < 2 ? 10 : 9) << name;
            // The picture has 360 x 480 = 172800 pixels, so the figure must cover more than about
            // 11.6 percent of it.
            EXPECT_GT(figure_pixels(shot), 20000) << name; // a whole figure, not a stray part
            RecordProperty(name + "_triangles", counts.triangles);
        }
    }
}

TEST_F(CastView, EveryHeadFromTheFrontTheSideAndTheBack) {
    const struct {
        const char* name;
        // Each eye is 3.6 units out and 0.1 above the point looked at (0.25 against 0.15). The
        // camera moves around the head, with +z as its front.
        Vector3 eye;
    } views[] = {{"front", {0, 0.25f, 3.6f}}, {"side", {3.6f, 0.25f, 0}}, {"back", {0, 0.25f, -3.6f}}};
    for (unsigned id = 0; id < 4; ++id) {
        for (const auto& view : views) {
            const Camera3D camera = looking_at(view.eye, {0, 0.15f, 0}, 30);
            Snapshot shot = picture(320, 320, camera, [&] {
                draw_head((*casts)[id].head, {}, {}, {*base, *expression}, 0.0f, 2.0f);
            });
            shot.save(std::string("head_") + NAMES[id] + "_" + view.name);
            EXPECT_GT(figure_pixels(shot), 8000) << NAMES[id] << " " << view.name;
        }
    }
}

// Within 3 of each channel.
bool near(Hex a, Hex b) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 3) return false;
    }
    return true;
}

// The skin the expression stage paints over closed eyes and a cleared mouth
// is KAI's warm tan on KAI and the fair skin on the others: where the happy
// face changes the painted one, the new pixels are that skin, never the other.
TEST_F(CastView, ClosedEyesArePaintedInTheCharactersOwnSkin) {
    constexpr Hex FAIR = 0xffe6d6; // (1, 0.90, 0.84)
    constexpr Hex TAN = 0xf9a478;  // (0.975, 0.645, 0.47)
    const Camera3D camera = looking_at({0, 0.25f, 3.6f}, {0, 0.15f, 0}, 30);
    for (unsigned id = 0; id < 4; ++id) {
        // At 2 s every character's eyes are open between blinks.
        const auto face = [&](float mood) {
            const Programs programs{*base, *expression};
            return picture(320, 320, camera, [&] { draw_head((*casts)[id].head, {}, {}, programs, mood, 2.0f); });
        };
        const Snapshot painted = face(0.0f), happy = face(1.0f);
        if (id == 2) happy.save("head_kai_happy");
        int tan = 0, fair = 0;
        for (int y = 0; y < happy.height(); ++y) {
            for (int x = 0; x < happy.width(); ++x) {
                if (happy.at(x, y) == painted.at(x, y)) continue;
                tan += near(happy.at(x, y), TAN);
                fair += near(happy.at(x, y), FAIR);
            }
        }
        const bool warm = id == 2;
        EXPECT_GT(warm ? tan : fair, 600) << NAMES[id]; // most of what the happy face repaints
        EXPECT_EQ(warm ? fair : tan, 0) << NAMES[id];
    }
}

TEST(CastOwners, ACastReleasesItsAtlasAndMeshesOnceWhenItsLastOwnerGoes) {
    Cast first = build_cast(0, GAME_ASSETS);
    const unsigned atlas = first.head.texture.texture.id;
    const unsigned shell = first.head.shell.vertex_buffer, tail = first.head.tail.vertex_buffer;
    const unsigned racket = first.racket.vertex_buffer, leg = first.legs[6].vertex_buffer;
    ASSERT_TRUE(glIsTexture(atlas) && glIsBuffer(shell) && glIsBuffer(tail) && glIsBuffer(racket) && glIsBuffer(leg));
    {
        Cast second = std::move(first);
        EXPECT_EQ(first.head.texture.texture.id, 0u);
        EXPECT_EQ(first.racket.vertex_buffer, 0u);
        first = Cast(); // releasing a moved-from cast touches nothing
        EXPECT_TRUE(glIsTexture(atlas));
        EXPECT_TRUE(glIsBuffer(leg));
    }
    EXPECT_FALSE(glIsTexture(atlas));
    for (unsigned buffer : {shell, tail, racket, leg}) EXPECT_FALSE(glIsBuffer(buffer));
}

TEST(CastDeathTest, AMissingAtlasStopsTheGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the child opens its own window
    EXPECT_EXIT(build_cast(1, AssetTree("/nonexistent")), testing::ExitedWithCode(1), "missing head texture");
}

} // namespace
