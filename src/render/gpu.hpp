#pragma once
// The GPU path of the 3D scene: uploads finished Geometry, owns shader programs
// and draws meshes inside a pass. Used by the scene, arena, cast and heads;
// talks to the GPU only through rlgl and raymath.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "mesh/mesh.hpp"
#include <raylib.h>

// An uploaded mesh. Move-only: it releases its vertex array and buffers
// exactly once, when its last owner goes; a moved-from or default mesh owns
// nothing.
struct GpuMesh {
    std::uint32_t vertex_array = 0; // 0 when the GL back end has no vertex arrays
    std::uint32_t vertex_buffer = 0;
    std::uint32_t index_buffer = 0;
    std::int32_t index_count = 0;

    GpuMesh() = default;
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();
};

// Consumes the geometry: its CPU arrays and lookup are freed.
GpuMesh upload(Geometry&& geometry);

// An off-screen colour and depth target. Move-only: it unloads its render
// texture exactly once; a moved-from or default target holds none (id 0).
struct RenderTarget {
    RenderTexture2D texture{};

    RenderTarget() = default;
    RenderTarget(int width, int height); // LoadRenderTexture; check valid() before use
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    bool valid() const;
    int width() const { return texture.texture.width; }
    int height() const { return texture.texture.height; }
};

// A texture loaded from an image file. Move-only: it unloads the texture
// exactly once; a moved-from or default texture holds none (id 0).
struct GpuTexture {
    Texture2D texture{};

    GpuTexture() = default;
    explicit GpuTexture(const char* path); // LoadTexture; check valid() before use
    GpuTexture(GpuTexture&& other) noexcept;
    GpuTexture& operator=(GpuTexture&& other) noexcept;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture();

    bool valid() const;
};

// Releases GPU owners in the order given by replacing each with an empty one,
// for destructors that must release in declaration order (C++ alone goes in
// reverse).
template <class... Owners>
void release_in_order(Owners&... owners) {
    ((owners = Owners{}), ...);
}

// A linked shader program; unloads itself unless it is rlgl's default program.
struct Program {
    std::uint32_t id = 0;
    std::int32_t mvp = -1;
    std::int32_t col_diffuse = -1;
    std::int32_t landmarks = -1; // expression program only
    std::int32_t pose = -1;      // expression program only

    Program() = default;
    Program(std::uint32_t id, std::int32_t mvp, std::int32_t col_diffuse);
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();
};

// The GLSL version line's number for an rlgl version value (rlGetVersion).
std::string_view version_string(int rl_version);
// The base vertex stage, version line included.
std::string vertex_text(int rl_version);

// Links the base vertex stage with the given fragment text (rlgl's default
// fragment stage when absent); falls back to rlgl's default program on failure.
Program load_program(std::optional<std::string_view> fragment_text);

// Draw counters of the current frame, reset by begin_pass.
struct FrameStats {
    std::int32_t draw_calls = 0;
    std::int32_t triangles = 0;
};
const FrameStats& frame_stats();

// Model matrix T * Ry * Rz * Rx * S; rotation in degrees.
Matrix model_matrix(V translation, V rotation, V scale);

void begin_pass(const Program& base, Camera3D camera, float near);
// Hands the draws issued so far to the GL, which may start rendering them
// while the rest of the pass is recorded. Mesa's software rasterizer renders
// nothing before a flush, so without these the whole pass would wait until
// its picture is first used.
void submit_pass();
void draw_mesh(const GpuMesh& mesh, V translation, V rotation, V scale);
void use_program(const Program& program, Vector4 landmarks, Vector4 pose);
void use_program(const Program& base);
void end_pass();
