#pragma once
// The GPU path of the 3D scene: uploads finished Geometry, owns shader programs
// and draws meshes inside a pass. Used by the scene, arena, cast and heads;
// talks to the GPU only through rlgl and raymath.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mesh/mesh.hpp"
#include <raylib.h>
#include "render/owner.hpp"

// What upload hands back: the ids of a mesh's vertex array and buffers.
struct MeshHandle {
    std::uint32_t vertex_array = 0; // 0 when the GL back end has no vertex arrays
    std::uint32_t vertex_buffer = 0;
    std::uint32_t index_buffer = 0;
    std::int32_t index_count = 0;
};
// Unloads the vertex array, then the vertex and index buffers; an empty handle holds none.
void release(const MeshHandle& mesh);
// An uploaded mesh, owned by whoever built it.
using GpuMesh = GpuOwner<MeshHandle, release>;

// Consumes the geometry: its CPU arrays and lookup are freed.
GpuMesh upload(Geometry&& geometry);

struct TargetHandle {
    RenderTexture2D texture{};
};
// Unloads the render texture unless it is none (id 0).
void release(const TargetHandle& target);
// An off-screen colour and depth target.
struct RenderTarget : GpuOwner<TargetHandle, release> {
    RenderTarget() = default;
    RenderTarget(int width, int height); // LoadRenderTexture; check valid() before use

    bool valid() const;
    int width() const { return texture.texture.width; }
    int height() const { return texture.texture.height; }
};

struct TextureHandle {
    Texture2D texture{};
};
// Unloads the texture unless it is none (id 0).
void release(const TextureHandle& texture);
// A texture made from a decoded image.
struct GpuTexture : GpuOwner<TextureHandle, release> {
    GpuTexture() = default;
    explicit GpuTexture(const Image& image); // LoadTextureFromImage; check valid() before use

    bool valid() const;
};

// A linked shader program and the locations of its uniforms (-1 when absent).
struct ProgramHandle {
    std::uint32_t id = 0;
    std::int32_t mvp = -1;
    std::int32_t col_diffuse = -1;
    std::int32_t landmarks = -1; // expression program only
    std::int32_t pose = -1;      // expression program only
};
// Unloads the program unless it is none (id 0) or rlgl's default program.
void release(const ProgramHandle& program);
using Program = GpuOwner<ProgramHandle, release>;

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
