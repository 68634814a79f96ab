// The GPU path on a real GL context: program fallback, drawing through the
// base program with exact vertex colours, the expression program's shut eyes
// and its mouth threshold, and the per-frame draw counters.

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <utility>

#include "gl_window.hpp"
#include "render/gpu.hpp"
#include "render/expression.hpp"
#include <rlgl.h>

namespace {

constexpr Hex CLEAR = 0x203040;

Camera3D looking_down_z() {
    Camera3D camera{};
    camera.position = {0, 0, 5};
    camera.target = {0, 0, 0};
    camera.up = {0, 1, 0};
    camera.fovy = 40;
    camera.projection = CAMERA_PERSPECTIVE;
    return camera;
}

// A flat square of side 2 around the origin in the x-y plane.
GpuMesh square(Hex colour) {
    Geometry g;
    g.quad({-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, colour);
    return upload(std::move(g));
}

// Renders one mesh into a small target and reads it back.
Snapshot render(const Program& program, const GpuMesh& mesh, V translation, V rotation, V scale) {
    RenderTarget target(64, 64);
    BeginTextureMode(target.texture);
    ClearBackground({0x20, 0x30, 0x40, 255});
    begin_pass(program, looking_down_z(), 1.0f);
    draw_mesh(mesh, translation, rotation, scale);
    end_pass();
    EndTextureMode();
    return Snapshot::of_target(target.texture);
}

TEST(GlProgram, BaseProgramLinksWithItsUniforms) {
    testing::internal::CaptureStderr();
    Program base = load_program(std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(base.id, 0u);
    EXPECT_NE(base.id, rlGetShaderIdDefault());
    EXPECT_GE(base.mvp, 0);
    EXPECT_GE(base.col_diffuse, 0);
}

TEST(GlProgram, BrokenFragmentFallsBackAndStillDraws) {
    testing::internal::CaptureStderr();
    Program broken = load_program("this is not a fragment stage");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Using fallback projection shader\n");
    EXPECT_EQ(broken.id, rlGetShaderIdDefault());
    EXPECT_GE(broken.mvp, 0);

    GpuMesh mesh = square(0x0c9be2);
    Snapshot shot = render(broken, mesh, {}, {}, {1, 1, 1});
    shot.save("gpu_fallback");
    EXPECT_EQ(shot.at(32, 32), 0x0c9be2u);
    EXPECT_EQ(shot.at(0, 0), CLEAR);
}

// A white square whose every corner samples the atlas at one point (atlas units).
GpuMesh sampling_square(float u, float v) {
    const auto unit = [](float value, float size) { return static_cast<std::uint32_t>(std::lround(65535.0f * value / size)); };
    const std::uint32_t texcoord = unit(u, 780.0f) | (unit(v, 390.0f) << 16);
    Geometry g;
    const V corners[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    std::uint16_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = g.vertex(corners[k], 0xffffff, texcoord);
    g.indices = {i[0], i[1], i[2], i[0], i[2], i[3]};
    return upload(std::move(g));
}

Program expression_program() {
    Program expression = load_program(EXPRESSION_FRAGMENT);
    expression.landmarks = rlGetLocationUniform(expression.id, "landmarks");
    expression.pose = rlGetLocationUniform(expression.id, "pose");
    return expression;
}

// Character 0's landmarks: the face's centre line, the eye line, half the eye spacing, the mouth line.
constexpr Vector4 RIN_LANDMARKS{195, 242.5f, 49.5f, 294};

TEST(GlProgram, ExpressionProgramPaintsShutEyesUntilTheBaseProgramReturns) {
    testing::internal::CaptureStderr();
    Program expression = expression_program();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_GE(expression.landmarks, 0);
    ASSERT_GE(expression.pose, 0);

    // Both squares sample the centre of the right eye of character 0's face.
    Program base = load_program(std::nullopt);
    GpuMesh eye = sampling_square(195.0f + 49.5f, 242.5f);
    RenderTexture2D target = LoadRenderTexture(64, 64);
    BeginTextureMode(target);
    ClearBackground({0x20, 0x30, 0x40, 255});
    begin_pass(base, looking_down_z(), 1.0f);
    use_program(expression, RIN_LANDMARKS, {1, 0, 0, 0});
    draw_mesh(eye, {-0.8f, 0, 0}, {}, {1, 1, 1});
    use_program(base);
    draw_mesh(eye, {0.8f, 0, 0}, {}, {1, 1, 1});
    end_pass();
    EndTextureMode();
    Snapshot shot = Snapshot::of_target(target);
    UnloadRenderTexture(target);
    shot.save("gpu_expression");
    // A shut eye is painted over with skin (1, 0.90, 0.84) under a lash line that passes above the centre.
    const Hex painted = shot.at(18, 32);
    EXPECT_EQ(painted >> 16, 0xffu);
    EXPECT_NEAR(static_cast<int>((painted >> 8) & 0xff), 230, 1);
    EXPECT_NEAR(static_cast<int>(painted & 0xff), 214, 1);
    EXPECT_EQ(shot.at(46, 32), 0xffffffu);
}

// A mouth pose within a hundredth of 0 leaves the atlas's own mouth as it is
// (here the white default texture); just beyond, a smile draws its dark
// outline through the middle of the mouth and a frown paints it over with skin.
TEST(GlProgram, MouthPoseWithinAHundredthLeavesThePaintedMouth) {
    const Program base = load_program(std::nullopt);
    const Program expression = expression_program();
    const GpuMesh mouth = sampling_square(RIN_LANDMARKS.x, RIN_LANDMARKS.w);
    const struct {
        float mouth;
        Hex expected;
    } cases[] = {
        {0.0f, 0xffffff}, {0.01f, 0xffffff}, {-0.01f, 0xffffff},
        {0.011f, 0x5c1626}, // the smile's outline (0.36, 0.086, 0.15)
        {-0.011f, 0xffe6d6}, // fair skin (1, 0.90, 0.84)
    };
    for (const auto& c : cases) {
        RenderTarget target(16, 16);
        BeginTextureMode(target.texture);
        ClearBackground({0x20, 0x30, 0x40, 255});
        begin_pass(base, looking_down_z(), 1.0f);
        use_program(expression, RIN_LANDMARKS, {0, c.mouth, 0, 0});
        draw_mesh(mouth, {}, {}, {4, 4, 1});
        end_pass();
        EndTextureMode();
        const Hex painted = Snapshot::of_target(target.texture).at(8, 8);
        for (int shift : {16, 8, 0}) {
            EXPECT_NEAR(static_cast<int>((painted >> shift) & 0xff), static_cast<int>((c.expected >> shift) & 0xff), 1)
                << c.mouth << ": " << std::hex << painted;
        }
    }
}

TEST(GlDrawMesh, PlacesTheMeshWithItsModelMatrix) {
    Program base = load_program(std::nullopt);
    GpuMesh mesh = square(0xf9ff59);
    // Scaled to a thin vertical bar, then turned 90 degrees about z into a horizontal bar, moved up.
    Snapshot shot = render(base, mesh, {0, 0.8f, 0}, {0, 0, 90}, {0.2f, 1, 1});
    shot.save("gpu_model_matrix");
    EXPECT_EQ(shot.at(32, 32), CLEAR);
    // The bar spans x -1..1 and y 0.6..1.0: pixels 14..50 across, 14..21 down.
    EXPECT_EQ(shot.at(17, 18), 0xf9ff59u);
    EXPECT_EQ(shot.at(47, 18), 0xf9ff59u);
    EXPECT_EQ(shot.at(32, 24), CLEAR);
}

TEST(GlFrameStats, CountsDrawCallsAndTrianglesPerPass) {
    Program base = load_program(std::nullopt);
    Geometry box_a, box_b, flat, empty;
    box_a.block({}, {1, 1, 1}, 0xffffff);
    box_b.block({}, {1, 2, 1}, 0x000000);
    flat.block({}, {1, 0, 1}, 0x808080);
    flat.indices.resize(12); // keep the first four triangles: 12 indices
    const GpuMesh meshes[] = {upload(std::move(box_a)), upload(std::move(box_b)), upload(std::move(flat)),
                              upload(std::move(empty))};
    RenderTexture2D target = LoadRenderTexture(16, 16);
    BeginTextureMode(target);

    begin_pass(base, looking_down_z(), 1.0f);
    for (int i = 0; i < 3; ++i) draw_mesh(meshes[i], {}, {}, {1, 1, 1});
    EXPECT_EQ(frame_stats().draw_calls, 3);
    EXPECT_EQ(frame_stats().triangles, 28);
    end_pass();

    begin_pass(base, looking_down_z(), 1.0f);
    EXPECT_EQ(frame_stats().draw_calls, 0);
    EXPECT_EQ(frame_stats().triangles, 0);
    draw_mesh(meshes[3], {}, {}, {1, 1, 1});
    EXPECT_EQ(frame_stats().draw_calls, 1);
    EXPECT_EQ(frame_stats().triangles, 0);
    end_pass();

    EndTextureMode();
    UnloadRenderTexture(target);
}

TEST(GlOwners, AMeshReleasesItsBuffersOnceWhenItsLastOwnerGoes) {
    GpuMesh first = square(0x0c9be2);
    const std::uint32_t vertices = first.vertex_buffer, indices = first.index_buffer;
    ASSERT_TRUE(glIsBuffer(vertices) && glIsBuffer(indices));
    {
        GpuMesh second = std::move(first);
        EXPECT_EQ(first.vertex_buffer, 0u);
        EXPECT_EQ(first.index_count, 0);
        first = GpuMesh(); // releasing a moved-from mesh touches nothing
        EXPECT_TRUE(glIsBuffer(vertices));
        GpuMesh other = square(0xf9ff59);
        const std::uint32_t replaced = other.vertex_buffer;
        other = std::move(second); // the mesh it held goes at once
        EXPECT_FALSE(glIsBuffer(replaced));
        EXPECT_TRUE(glIsBuffer(vertices));
    }
    EXPECT_FALSE(glIsBuffer(vertices));
    EXPECT_FALSE(glIsBuffer(indices));
}

TEST(GlOwners, ARenderTargetUnloadsItsTextureOnceWhenItsLastOwnerGoes) {
    RenderTarget empty;
    EXPECT_FALSE(empty.valid());
    RenderTarget first(32, 16);
    ASSERT_TRUE(first.valid());
    EXPECT_EQ(first.width(), 32);
    EXPECT_EQ(first.height(), 16);
    const unsigned colour = first.texture.texture.id, frame = first.texture.id;
    {
        RenderTarget second = std::move(first);
        EXPECT_EQ(first.texture.id, 0u);
        EXPECT_TRUE(glIsTexture(colour));
        RenderTarget third(8, 8);
        const unsigned replaced = third.texture.texture.id;
        third = std::move(second);
        EXPECT_FALSE(glIsTexture(replaced));
        EXPECT_TRUE(glIsTexture(colour));
    }
    EXPECT_FALSE(glIsTexture(colour));
    EXPECT_FALSE(glIsFramebuffer(frame));
}

} // namespace
