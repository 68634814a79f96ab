// rlgl calls behind upload, programs and passes. All 3D drawing is opaque and
// unculled; lighting was baked into the vertex colours by the mesh builder.

#include "render/gpu.hpp"
#include "core/units.hpp"

#include <cstdio>
#include <utility>

#include <raymath.h>
#include <rlgl.h>

namespace {

constexpr int GL_FLOAT_TYPE = 0x1406;
constexpr int GL_UNSIGNED_BYTE_TYPE = 0x1401;
constexpr int GL_UNSIGNED_SHORT_TYPE = 0x1403;
constexpr int STRIDE = sizeof(Vertex);
// The far plane stays fixed while the near plane is chosen for each pass, so near_plane's choice
// alone decides how depth precision is spread.
constexpr double FAR_PLANE = 192.0;

constexpr std::string_view VERTEX_BODY = R"(#ifdef GL_ES
precision highp float;
#endif
#if __VERSION__ >= 130
#define INPUT in
#define OUTPUT out
#else
#define INPUT attribute
#define OUTPUT varying
#endif
INPUT highp vec3 vertexPosition;
INPUT vec2 vertexTexCoord;
INPUT vec4 vertexColor;
OUTPUT mediump vec2 fragTexCoord;
OUTPUT mediump vec4 fragColor;
uniform highp mat4 mvp;
void main() {
    fragTexCoord = vertexTexCoord;
    fragColor = vertexColor;
    gl_Position = mvp * vec4(vertexPosition, 1.0);
}
)";

// The one draw thread's state: where draw_mesh writes the mvp, and the counters.
thread_local int current_mvp = -1;
// Zeroed by begin_pass and raised by draw_mesh, so after end_pass the totals stay readable until
// the next pass begins.
thread_local FrameStats stats;

// GLSL wants the version directive ahead of everything but comments and blank space, so the shader
// bodies leave it out and get this line put in front, with its own line break.
std::string version_line(int rl_version) {
    return "#version " + std::string(version_string(rl_version)) + "\n";
}

// Position, colour and texture coordinate of the 20-byte Vertex, at rlgl's default locations.
void bind_attributes() {
    const int* locs = rlGetShaderLocsDefault();
    const int position = locs[RL_SHADER_LOC_VERTEX_POSITION];
    const int colour = locs[RL_SHADER_LOC_VERTEX_COLOR];
    const int texcoord = locs[RL_SHADER_LOC_VERTEX_TEXCOORD01];
    // Each attribute call records the vertex buffer bound at that moment, so the mesh's buffer
    // must be bound before this function runs.
    rlSetVertexAttribute(position, 3, GL_FLOAT_TYPE, false, STRIDE, offsetof(Vertex, position));
    rlEnableVertexAttribute(position);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    rlSetVertexAttribute(colour, 4, GL_UNSIGNED_BYTE_TYPE, true, STRIDE, offsetof(Vertex, colour));
    rlEnableVertexAttribute(colour);
    // Also normalised: 65535 becomes 1.0, which lets 16-bit integers span the whole texture.
    rlSetVertexAttribute(texcoord, 2, GL_UNSIGNED_SHORT_TYPE, true, STRIDE, offsetof(Vertex, texcoord));
    rlEnableVertexAttribute(texcoord);
}

// Makes a program current together with the location draw_mesh writes to, since a uniform location
// means something only in its own program. It also puts rlgl's white default texture in slot 0, so
// untextured meshes show their plain vertex colours; a mesh with its own texture needs it bound
// after this call.
void bind_program(const Program& program) {
    static constexpr float NO_TINT[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    rlEnableShader(program.id);
    current_mvp = program.mvp;
    rlActiveTextureSlot(0);
    rlEnableTexture(rlGetTextureIdDefault());
    // GL starts uniforms at zero, and the fragment stage multiplies by this one, so leaving it
    // unset would draw black.
    rlSetUniform(program.col_diffuse, NO_TINT, RL_SHADER_UNIFORM_VEC4, 1);
}

} // namespace

GpuMesh upload(Geometry&& geometry) {
    // Taking the contents into a local frees the CPU arrays on return, even if the caller's object
    // lives on.
    Geometry consumed = std::move(geometry);
    GpuMesh mesh;
    mesh.vertex_array = rlLoadVertexArray();
    rlEnableVertexArray(mesh.vertex_array);
    mesh.vertex_buffer = rlLoadVertexBuffer(consumed.vertices.data(),
                                            static_cast<int>(consumed.vertices.size() * sizeof(Vertex)), false);
    mesh.index_buffer = rlLoadVertexBufferElement(
        consumed.indices.data(), static_cast<int>(consumed.indices.size() * sizeof(std::uint16_t)), false);
    mesh.index_count = static_cast<std::int32_t>(consumed.indices.size());
    // With the vertex array bound, the attribute layout and the index buffer below are recorded in
    // it, so draw_mesh later needs to bind only that one object.
    rlEnableVertexBuffer(mesh.vertex_buffer);
    bind_attributes();
    rlEnableVertexBufferElement(mesh.index_buffer);
    // The vertex array goes first: unbinding the index buffer while it is still bound would detach
    // the buffer from the mesh.
    rlDisableVertexArray();
    rlDisableVertexBuffer();
    rlDisableVertexBufferElement();
    return mesh;
}

void release(const MeshHandle& mesh) {
    // A moved-from or default owner arrives here with zero ids. A back end without vertex arrays
    // gives a zero there alone, so all three are tested.
    if (mesh.vertex_array == 0 && mesh.vertex_buffer == 0 && mesh.index_buffer == 0) return;
    rlUnloadVertexArray(mesh.vertex_array);
    rlUnloadVertexBuffer(mesh.vertex_buffer);
    rlUnloadVertexBuffer(mesh.index_buffer);
}

RenderTarget::RenderTarget(int width, int height) : GpuOwner(TargetHandle{LoadRenderTexture(width, height)}) {}

void release(const TargetHandle& target) {
    if (target.texture.id != 0) UnloadRenderTexture(target.texture);
}

bool RenderTarget::valid() const { return IsRenderTextureValid(texture); }

GpuTexture::GpuTexture(const Image& image) : GpuOwner(TextureHandle{LoadTextureFromImage(image)}) {}

void release(const TextureHandle& texture) {
    if (texture.texture.id != 0) UnloadTexture(texture.texture);
}

bool GpuTexture::valid() const { return IsTextureValid(texture); }

void release(const ProgramHandle& program) {
    // The default program belongs to rlgl, and load_program may have handed it out as a fallback,
    // so it must outlive its holders here.
    if (program.id != 0 && program.id != rlGetShaderIdDefault()) rlUnloadShaderProgram(program.id);
}

// The number also picks the branch in the shader bodies: 300 and 330 pass their __VERSION__ >= 130
// test and use in/out, while 100 falls to attribute/varying.
std::string_view version_string(int rl_version) {
    switch (rl_version) {
    case RL_OPENGL_ES_30: return "300 es";
    case RL_OPENGL_ES_20: return "100";
    default: return "330";
    }
}

std::string vertex_text(int rl_version) { return version_line(rl_version) + std::string(VERTEX_BODY); }

Program load_program(std::optional<std::string_view> fragment_text) {
    const int version = rlGetVersion();
    const std::string vertex = vertex_text(version);
    std::optional<std::string> fragment;
    if (fragment_text) fragment = version_line(version) + std::string(*fragment_text);
    std::uint32_t id = rlLoadShaderProgram(vertex.c_str(), fragment ? fragment->c_str() : nullptr);
    if (id == 0 || id == rlGetShaderIdDefault()) {
        std::fputs("Using fallback projection shader\n", stderr);
        id = rlGetShaderIdDefault();
    }
    // Looked up in whichever program was chosen, so the fallback draws too. The landmarks and pose
    // locations stay -1 until the caller fills them in, as Scene::build does for the expression
    // program.
    return Program({.id = id,
                    .mvp = rlGetLocationUniform(id, "mvp"),
                    .col_diffuse = rlGetLocationUniform(id, "colDiffuse")});
}

const FrameStats& frame_stats() { return stats; }

Matrix model_matrix(V translation, V rotation, V scale) {
    // raymath's MatrixMultiply(a, b) applies a first, so this reads right to left of T*Ry*Rz*Rx*S.
    Matrix m = MatrixScale(scale.x, scale.y, scale.z);
    m = MatrixMultiply(m, MatrixRotateX(rotation.x * DEGREES_TO_RADIANS));
    m = MatrixMultiply(m, MatrixRotateZ(rotation.z * DEGREES_TO_RADIANS));
    m = MatrixMultiply(m, MatrixRotateY(rotation.y * DEGREES_TO_RADIANS));
    // Translation comes last so that scale and rotation leave it alone: the point (1, 0, 0) with
    // scale 2, yaw 90 and translation (0, 0, 5) goes to (2, 0, 0), then (0, 0, -2), then (0, 0,
    // 3).
    return MatrixMultiply(m, MatrixTranslate(translation.x, translation.y, translation.z));
}

void begin_pass(const Program& base, Camera3D camera, float near) {
    stats = {};
    // BeginMode3D builds its projection from these planes, so they must be set before it.
    rlSetClipPlanes(near, FAR_PLANE);
    BeginMode3D(camera);
    rlDisableBackfaceCulling();
    rlDisableColorBlend();
    // Bound after BeginMode3D because that call flushes raylib's pending 2D batch, such as the sky
    // gradient, which uses its own shader and texture.
    bind_program(base);
}

void submit_pass() {
    // rlgl loads its GL entry points at start-up and has no flush of its own.
    static const auto flush = reinterpret_cast<void (*)()>(rlGetProcAddress("glFlush"));
    flush();
}

// Draws at once, outside raylib's batch, with the program bound last. It needs an open pass for
// the camera matrices and for current_mvp.
void draw_mesh(const GpuMesh& mesh, V translation, V rotation, V scale) {
    Matrix model = model_matrix(translation, rotation, scale);
    Matrix mvp = MatrixMultiply(MatrixMultiply(model, rlGetMatrixModelview()), rlGetMatrixProjection());
    rlSetUniformMatrix(current_mvp, mvp);
    // False means there are no vertex arrays, so the buffers and layout that upload would have
    // recorded are bound again for each draw.
    if (!rlEnableVertexArray(mesh.vertex_array)) {
        rlEnableVertexBuffer(mesh.vertex_buffer);
        bind_attributes();
        rlEnableVertexBufferElement(mesh.index_buffer);
    }
    rlDrawVertexArrayElements(0, mesh.index_count, nullptr);
    stats.draw_calls += 1;
    stats.triangles += mesh.index_count / 3;
}

void use_program(const Program& program, Vector4 landmarks, Vector4 pose) {
    // Comes first because rlSetUniform writes to the active program. The mvp is not set here; the
    // next draw_mesh supplies it.
    bind_program(program);
    // The fallback program lacks these uniforms, so their locations are -1 and the head is drawn
    // without an expression.
    if (program.landmarks >= 0) rlSetUniform(program.landmarks, &landmarks, RL_SHADER_UNIFORM_VEC4, 1);
    if (program.pose >= 0) rlSetUniform(program.pose, &pose, RL_SHADER_UNIFORM_VEC4, 1);
}

void use_program(const Program& base) { bind_program(base); }

void end_pass() {
    // The last mesh's vertex array may still be bound, so it is released before the index buffer,
    // as in upload. Blending and culling then return to the state raylib's 2D drawing expects.
    rlDisableVertexArray();
    rlDisableVertexBuffer();
    rlDisableVertexBufferElement();
    rlDisableShader();
    rlDisableTexture();
    rlEnableColorBlend();
    rlEnableBackfaceCulling();
    EndMode3D();
}
