// The arena rendered for real from the match camera, the menu camera and the
// reversed close-up: exact flat court colour, draw calls, and PNG artifacts.

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <optional>

#include "render/arena/arena.hpp"
#include "gl_window.hpp"

namespace {

constexpr Color CLEAR{54, 196, 247, 255};
constexpr float DEG = 0.017453292f;

// Takes half the vertical angle and returns the whole one, in degrees. A view narrower than
// base_aspect gets a larger angle so that its horizontal extent is kept; a wider one is unchanged.
// With base 1.26 and half angle 20, aspect 1.78 gives 40 and aspect 0.63 gives about 72.
float widened_fovy(float base_aspect, float aspect, float half_degrees) {
    return 2.0f * std::atan(std::fmax(base_aspect / aspect, 1.0f) * std::tan(half_degrees * DEG)) / DEG;
}

Camera3D camera(Vector3 position, Vector3 target, Vector3 up, float fovy) {
    return {position, target, up, fovy, CAMERA_PERSPECTIVE};
}

struct View {
    const char* name;
    int width, height;
    Camera3D camera;
    float near;
    bool reversed, sky;
    V offset;
};

// The match camera at rest, the menu stage camera, and the close-up of a player at (0, 3)
// near the net, which pulls the turned arena 2.7 toward the net.
View match_view() {
    return {"arena_match", 516, 290, camera({0, 12.6f, 20.2f}, {0, 0, 0.85f}, {0, 1, 0}, widened_fovy(1.26f, 516.0f / 290, 20)),
            7.0f, false, false, {}};
}
View menu_view() {
    return {"arena_menu", 738, 415, camera({0, 1.67f, 10.01f}, {0, 1.09f, 4.0f}, {0, 1, 0}, widened_fovy(1.31f, 738.0f / 415, 17.5f)),
            3.0f, false, true, {}};
}
View close_up_view() {
    // The camera stands at z -1.03 and looks toward the player at z 3. The offset, 3 - 5.7, is the
    // pull of -2.7.
    return {"arena_close_up", 516, 290,
            camera({0.96f, 0.85f, 3 - 4.03f}, {0.652f, 1.14f, 3}, {0.17f, 1, 0}, widened_fovy(1.26f, 516.0f / 290, 21)), 0.75f,
            true, true, {0, 0, 3 - 5.7f}};
}

class ArenaView : public testing::Test {
protected:
    // The program and arena are built once and shared by the suite's tests, which only draw them.
    static void SetUpTestSuite() {
        base = new Program(load_program(std::nullopt));
        arena.emplace(build_arena());
    }
    static void TearDownTestSuite() {
        // Destroying the arena deletes GL buffers, so it happens here while the context is still
        // current, not during static destruction.
        arena.reset();
        delete base;
    }

    // Draws one view off screen, hands back the counters through `stats` and saves the picture
    // under the view's name.
    static Snapshot render(const View& view, FrameStats* stats) {
        RenderTexture2D target = LoadRenderTexture(view.width, view.height);
        BeginTextureMode(target);
        ClearBackground(CLEAR);
        // The sky goes in before the pass so that the arena is drawn over it.
        if (view.sky) DrawRectangleGradientV(0, 0, view.width, view.height, {8, 121, 236, 255}, {178, 255, 255, 255});
        begin_pass(*base, view.camera, view.near);
        draw_arena(*arena, view.reversed, view.offset, 0.0f);
        *stats = frame_stats();
        end_pass();
        EndTextureMode();
        // The pixels live in the target, so they are copied out before it is unloaded.
        Snapshot shot = Snapshot::of_target(target);
        UnloadRenderTexture(target);
        shot.save(view.name);
        return shot;
    }

    // Projects the point with the view's own camera and truncates to a pixel. The point must lie
    // inside the picture with nothing in front of it, or another surface's colour is read.
    static Hex at_world(const Snapshot& shot, const View& view, Vector3 point) {
        Vector2 p = GetWorldToScreenEx(point, view.camera, view.width, view.height);
        return shot.at(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    static inline Program* base = nullptr;
    static inline std::optional<Arena> arena;
};

TEST_F(ArenaView, MatchViewShowsTheFlatMiddleCourtAndTheSeaAtTheTop) {
    View view = match_view();
    FrameStats stats;
    Snapshot shot = render(view, &stats);
    EXPECT_EQ(at_world(shot, view, {3, 0, 3}), 0x0c9be2u);
    EXPECT_EQ(at_world(shot, view, {-3, 0, -2.5f}), 0x0c9be2u);
    EXPECT_EQ(at_world(shot, view, {0, 0, 7}), 0x0b85d7u);
    EXPECT_EQ(at_world(shot, view, {0, 0.01f, 4.85f}), 0xfffff6u);
    // No clear colour anywhere along the top row: the lagoon and the sea fill it.
    for (int x = 0; x < view.width; x += 43) EXPECT_NE(shot.at(x, 0), 0x36c4f7u) << x;
    // One call each for the static mesh, the crowd and the boat; three indices make a triangle.
    EXPECT_EQ(stats.draw_calls, 3);
    EXPECT_EQ(stats.triangles, (arena->static_mesh.index_count + arena->crowd.index_count + arena->boat.index_count) / 3);
}

TEST_F(ArenaView, MenuViewLooksOverTheCourtToTheSea) {
    View view = menu_view();
    FrameStats stats;
    Snapshot shot = render(view, &stats);
    EXPECT_EQ(at_world(shot, view, {3, 0, 3}), 0x0c9be2u);
    EXPECT_EQ(stats.draw_calls, 3);
}

// The half turn negates x and z, so a wall point built at (2.45, 0.5, -12.81) moves to (-2.45,
// 0.5, 12.81), and the offset brings it to z 10.11.
TEST_F(ArenaView, ReversedCloseUpLeavesOutTheBoat) {
    View view = close_up_view();
    FrameStats stats;
    Snapshot shot = render(view, &stats);
    EXPECT_EQ(stats.draw_calls, 2);
    EXPECT_EQ(stats.triangles, (arena->static_mesh.index_count + arena->crowd.index_count) / 3);
    // Turned half a turn and pulled by the offset, the rival's back wall stands behind the player.
    EXPECT_EQ(at_world(shot, view, {-2.45f, 0.5f, 12.81f - 2.7f}), 0x0b7ec7u);
    EXPECT_EQ(at_world(shot, view, {2.2f, 0, 4.5f}), 0x0b85d7u);
}

TEST(ArenaOwnership, ReleasesItsBuffersOnceWhenTheLastOwnerGoes) {
    auto alive = [](const Arena& a) {
        return glIsBuffer(a.static_mesh.vertex_buffer) && glIsBuffer(a.crowd.index_buffer) &&
               glIsBuffer(a.boat.vertex_buffer);
    };
    std::optional<Arena> first(build_arena());
    // The names are copied now because the move clears them in `first`, and the last checks need
    // them after both owners are gone.
    const std::uint32_t boat_vertices = first->boat.vertex_buffer, boat_indices = first->boat.index_buffer;
    ASSERT_TRUE(alive(*first));
    std::optional<Arena> second(std::move(*first));
    // A zeroed name is what keeps the moved-from arena from deleting buffers that `second` now
    // holds.
    EXPECT_EQ(first->boat.vertex_buffer, 0u);
    first.reset(); // the moved-from arena owns nothing
    EXPECT_TRUE(alive(*second));
    second.reset();
    EXPECT_FALSE(glIsBuffer(boat_vertices));
    EXPECT_FALSE(glIsBuffer(boat_indices));
}

} // namespace
