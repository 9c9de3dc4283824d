/*
 * Draws the scene through OpenGL into an off-screen frame, which is later stretched onto the
 * window or read back as a picture. OnRender starts a frame: cameras with a target texture go
 * first, then those for the screen, then the overlay canvases on top. For a camera, visible mesh
 * renderers are sorted into batches of instances that share a mesh range, texture and blending;
 * the opaque ones are drawn, then the transparent ones, then world canvases, sprites and trails as
 * flat triangles. Meshes and textures are uploaded on first use and cached by their ids, and one
 * instance buffer and one flat list are refilled again and again. The GL context must be current
 * from construction until Shutdown or destruction.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/io/AtomicFile.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDrawList.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>

namespace Engine {
namespace {

// --- shaders ---------------------------------------------------------------------------------
// Bodies without their #version line: ShaderSource gives them the desktop's or OpenGL ES's.

constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uView;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out float vDepth;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv;
    vColor = iColor * aColor;
    vEmission = iEmission.rgb * iEmission.a;
    vDepth = -(uView * world).z;
    gl_Position = uViewProjection * world;
}
)";

// The spot's light is its cone times the square of its fade: halfway along the range the fade is
// 0.5, so a quarter of the light is left. Emission is added after the lighting, so it shows in the
// dark, and fog is mixed in last, so it hides emission too. With fog from 0 to 300, a point at
// depth 75 has f = 225 / 300 = 0.75 and keeps three quarters of its own colour. Fog leaves alpha
// alone.
constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in float vDepth;
uniform sampler2D uTexture;
uniform bool uUnlit;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;   // where the light travels
uniform vec3 uLightColor;       // colour times intensity; black when there is no light
uniform bool uSpotOn;
uniform vec3 uSpotPosition;
uniform vec3 uSpotDirection;
uniform vec3 uSpotColor;
uniform float uSpotRange;
uniform float uSpotCosOuter;
uniform float uSpotCosInner;
uniform bool uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 color = base.rgb;
    if (!uUnlit) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
        if (uSpotOn) {
            vec3 toPoint = vWorld - uSpotPosition;
            float spotDistance = length(toPoint);
            vec3 l = toPoint / max(spotDistance, 1e-4);
            float cone = smoothstep(uSpotCosOuter, uSpotCosInner, dot(l, uSpotDirection));
            float fade = clamp(1.0 - spotDistance / uSpotRange, 0.0, 1.0);
            light += uSpotColor * cone * fade * fade * max(dot(n, -l), 0.0);
        }
        color *= light;
    }
    color += vEmission;
    if (uFog) {
        float f = clamp((uFogEnd - vDepth) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, base.a);
}
)";

// Sprites, trails and the user interface: coloured, textured triangles.
constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
uniform mat4 uView;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDepth = -(uView * vec4(aPosition, 1.0)).z;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The same linear fog as in the lit shader, so that sprites and labels fade into the distance
// together with the meshes. Only rgb is mixed: a transparent corner of a sprite stays transparent
// in thick fog.
constexpr const char* kFlatFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTexture;
uniform bool uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec4 color = vColor * texture(uTexture, vUv);
    if (uFog) {
        float f = clamp((uFogEnd - vDepth) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        color.rgb = mix(uFogColor, color.rgb, f);
    }
    fragColor = color;
}
)";

// Returns a shader the caller owns, or throws std::runtime_error with the driver's log, having
// deleted the shader first. A log longer than the buffer is cut short; GL still ends it with a
// zero.
GLuint Compile(GLenum type, const char* body) {
    const std::string whole = ShaderSource(CurrentShaderDialect(), body);
    const char* source = whole.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader did not compile: ") + log.data());
    }
    return shader;
}

// Returns a linked program the caller owns; throws with the driver's log when linking fails.
GLuint Link(const char* vertex, const char* fragment) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it together with the program,
    // so nothing has to keep the two names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error(std::string("a shader program did not link: ") + log.data());
    }
    return program;
}

// Copied byte for byte into the instance buffer. Upload describes it to GL as six consecutive
// vec4s (four matrix columns, colour, emission) at attribute locations 3 to 8, so a field added,
// removed or moved here needs the same change there and in the vertex shader's inputs.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;
};

// Instances of one range of one mesh's indices: the renderers of different levels share the
// ranges their levels have in common.
struct BatchKey {
    uint64_t mesh;
    uint32_t firstIndex;
    uint32_t indexCount;
    // 0 when the material has no texture; Bind then supplies the white one.
    uint64_t texture;
    bool unlit;
    bool transparent;
    bool operator==(const BatchKey&) const = default;
};

// Equal keys must hash equally, so a field left out of the hash is harmless but one left out of
// the comparison is not. Different keys may collide: the map then falls back on operator==.
struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        size_t h = std::hash<uint64_t>{}(k.mesh);
        h ^= std::hash<uint64_t>{}(k.texture) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        // Both numbers fit side by side in 64 bits: a range that starts at 6 and holds 36 indices
        // becomes 0x0000000600000024.
        h ^= std::hash<uint64_t>{}((static_cast<uint64_t>(k.firstIndex) << 32) | k.indexCount) + 0x9e3779b97f4a7c15ULL +
             (h << 6) + (h >> 2);
        h ^= (k.unlit ? 1u : 0u) ^ (k.transparent ? 2u : 0u);
        return h;
    }
};

// What one instanced draw call needs. The entry outlives the frame, and its vector keeps its
// capacity from one camera to the next.
struct Batch {
    MeshPtr mesh;
    std::shared_ptr<Texture> texture;
    std::vector<InstanceData> instances;
};

// The GPU copy of one mesh. `source` is weak so that this entry does not itself keep the mesh
// alive; CollectGarbage frees the GL objects once it has expired.
struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    // The box of every level's vertices, kept so that culling does not walk them each frame.
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
};

// The GPU copy of one texture, or the target made for a render texture. Zero names mean nothing
// has been made yet, which Bind tests; `version` is the state of the pixels last uploaded.
struct GpuTexture {
    std::weak_ptr<Texture> source;
    GLuint texture = 0;
    uint64_t version = 0;
    // Render targets only.
    GLuint framebuffer = 0, depth = 0;
    int width = 0, height = 0;
};

struct FrameTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

// Six planes of a view-projection matrix, for discarding objects outside the view.
struct Frustum {
    // Each plane is (normal, distance) with the normal pointing into the view, so a point inside
    // gives dot(normal, point) + w >= 0 for all six.
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) {
        // glm stores columns; after transposing, t[i] is row i of the matrix. A point is in view
        // when -w <= x <= w, and likewise for y and z, so row 3 plus or minus each other row gives
        // a pair of planes.
        const glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        // Dividing all four components by the normal's length turns the plane test into a distance
        // in world units, which can then be compared with a radius.
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3{p});
    }
    // False when the sphere lies wholly behind one plane: with radius 2, a centre 3 units outside
    // is discarded and one 1 unit outside is kept. Near the frustum's corners a sphere outside the
    // view can still pass, which costs a draw but never drops something visible.
    bool Sphere(glm::vec3 centre, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3{p}, centre) + p.w < -radius) return false;
        return true;
    }
};

glm::vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }
glm::vec4 Rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// A soft round dot: what sprites are drawn with.
std::shared_ptr<Texture> MakeParticleTexture() {
    // The colour is white throughout and only alpha shapes the dot, so a sprite's own colour comes
    // out unchanged.
    constexpr int kSize = 32;
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Measured at the texel's centre, which makes the dot symmetrical: x = 0 gives
            // -0.96875 and x = 31 gives +0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            // 1 in the middle, falling to 0 at the inscribed circle. The corners lie farther out
            // than 1 and would go negative without the clamp.
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // The smoothstep curve flattens the fall-off at the middle and the rim: a = 0.5 gives
            // 0.25 * 2 = 0.5, stored as 128.
            p[3] = static_cast<uint8_t>(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
        }
    return Texture::Create(kSize, kSize, std::move(rgba));
}

}  // namespace

// Holds the GL objects and the lists that are refilled while drawing. Its constructor and
// destructor both call GL, so the context has to be current for each.
struct Renderer::Impl {
    Runtime& runtime;
    // Set by Renderer's constructor right after this object is made. The drawing methods use it
    // without a test, so it must be set before the first Render.
    RenderStats* stats = nullptr;
    // The error in pixels that a coarser mesh level may show; see Level.
    float detailTolerance = kDefaultDetailTolerance;
    // Mutable because CheckErrors is const and is called from the const Read.
    mutable bool errorReported = false;
    GLuint litProgram = 0, flatProgram = 0;
    GLuint instanceBuffer = 0;
    GLuint flatVao = 0, flatVertexBuffer = 0, flatIndexBuffer = 0;
    FrameTarget frame;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    std::unordered_map<BatchKey, Batch, BatchKeyHash> batches;
    std::vector<InstanceData> scratch;
    std::vector<Sprite> sprites;
    // Shared by the world canvases, the effects and the overlays in turn. Each of them clears it
    // first, so a list must be drawn before the next one is built.
    UIDrawList flat;
    std::shared_ptr<Texture> particleTexture = MakeParticleTexture();

    // Filled by position in the constructor, and the members all have the same type: a new uniform
    // must be put at the same place in both lists, or values go to the wrong uniform without any
    // compile error.
    struct Uniforms {
        GLint viewProjection, view, texture, unlit, ambient, lightDirection, lightColor, spotOn, spotPosition,
            spotDirection, spotColor, spotRange, spotCosOuter, spotCosInner, fog, fogColor, fogStart, fogEnd;
    } lit{};
    struct FlatUniforms {
        GLint matrix, view, texture, fog, fogColor, fogStart, fogEnd;
    } flatUniforms{};

    explicit Impl(Runtime& owner) : runtime(owner) {
        // What draws the game, for a player's report of a wrong picture.
        runtime.GetLogger().Write(LogLevel::Info, nullptr,
                                  std::string("drawing with ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                                      ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        litProgram = Link(kLitVertex, kLitFragment);
        flatProgram = Link(kFlatVertex, kFlatFragment);
        auto at = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
        // A uniform that the driver has optimised away gets location -1, and glUniform calls on -1
        // are ignored, so none of these needs a test.
        lit = {at(litProgram, "uViewProjection"), at(litProgram, "uView"), at(litProgram, "uTexture"),
               at(litProgram, "uUnlit"), at(litProgram, "uAmbient"), at(litProgram, "uLightDirection"),
               at(litProgram, "uLightColor"), at(litProgram, "uSpotOn"), at(litProgram, "uSpotPosition"),
               at(litProgram, "uSpotDirection"), at(litProgram, "uSpotColor"), at(litProgram, "uSpotRange"),
               at(litProgram, "uSpotCosOuter"), at(litProgram, "uSpotCosInner"), at(litProgram, "uFog"),
               at(litProgram, "uFogColor"), at(litProgram, "uFogStart"), at(litProgram, "uFogEnd")};
        flatUniforms = {at(flatProgram, "uMatrix"), at(flatProgram, "uView"), at(flatProgram, "uTexture"),
                        at(flatProgram, "uFog"), at(flatProgram, "uFogColor"), at(flatProgram, "uFogStart"),
                        at(flatProgram, "uFogEnd")};
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &flatVao);
        glGenBuffers(1, &flatVertexBuffer);
        glGenBuffers(1, &flatIndexBuffer);
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVertexBuffer);
        // The index buffer binding is recorded in the vertex array that is bound at this moment,
        // so it has to follow glBindVertexArray. The GL_ARRAY_BUFFER binding is not recorded as
        // such: each glVertexAttribPointer call below captures it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIndexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, color)));
        glBindVertexArray(0);
    }

    // Runs from Renderer::Shutdown or, without that call, from Renderer's destructor.
    ~Impl() {
        for (auto& [id, mesh] : meshes) DeleteMesh(mesh);
        for (auto& [id, texture] : textures) DeleteTexture(texture);
        DeleteFrame();
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteBuffers(1, &flatVertexBuffer);
        glDeleteBuffers(1, &flatIndexBuffer);
        glDeleteVertexArrays(1, &flatVao);
        glDeleteProgram(litProgram);
        glDeleteProgram(flatProgram);
    }

    static void DeleteMesh(GpuMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    // Framebuffer and depth buffer exist for render targets only. The names are left in the
    // struct, so the caller must drop the entry afterwards.
    static void DeleteTexture(GpuTexture& texture) {
        glDeleteTextures(1, &texture.texture);
        if (texture.framebuffer) glDeleteFramebuffers(1, &texture.framebuffer);
        if (texture.depth) glDeleteRenderbuffers(1, &texture.depth);
    }
    // Resetting the struct also sets the size to 0, so the next EnsureFrame cannot mistake the
    // deleted frame for a usable one.
    void DeleteFrame() {
        if (frame.framebuffer) glDeleteFramebuffers(1, &frame.framebuffer);
        if (frame.color) glDeleteTextures(1, &frame.color);
        if (frame.depth) glDeleteRenderbuffers(1, &frame.depth);
        frame = {};
    }

    // Frees GPU copies whose meshes and textures nobody holds any more.
    void CollectGarbage() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                DeleteMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired()) {
                DeleteTexture(it->second);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Makes a colour texture with a depth and stencil buffer and ties them into a framebuffer,
    // which is left bound. A texture name passed in is reused, but the framebuffer and depth names
    // are overwritten, so the caller must have deleted any old ones. Throws when the driver finds
    // the combination incomplete.
    static void MakeTarget(int width, int height, GLuint& framebuffer, GLuint& color, GLuint& depth) {
        if (!color) glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter expects mipmaps; without this line the texture, which has
        // one level, would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the frame buffer could not be made");
    }

    // Remakes the frame when the screen's size has changed and does nothing otherwise, so it can
    // be called every frame.
    void EnsureFrame(int width, int height) {
        if (frame.framebuffer && frame.width == width && frame.height == height) return;
        DeleteFrame();
        MakeTarget(width, height, frame.framebuffer, frame.color, frame.depth);
        // Recorded only after MakeTarget has succeeded. If that throws, the size stays 0, so the
        // next call fails the test above, deletes whatever was half made and starts again.
        frame.width = width;
        frame.height = height;
    }

    // Returns the GPU copy of `mesh`, making it on the first call for its id. Later calls return
    // the cached copy without looking at the vertices, so edits under the same id do not reach the
    // GPU. The buffers take the mesh's full vertex and index lists; a draw picks its sub-mesh and
    // level by index range. The reference stays valid while other meshes are added, because
    // unordered_map does not move its elements, but not once CollectGarbage erases the entry.
    GpuMesh& Upload(const MeshPtr& mesh) {
        auto found = meshes.find(mesh->Id());
        if (found != meshes.end()) return found->second;
        GpuMesh gpu;
        gpu.source = mesh;
        gpu.boundsMin = mesh->BoundsMin();
        gpu.boundsMax = mesh->BoundsMax();
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                     mesh->vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        // Location 9, because the instance data takes 3 to 8.
        glEnableVertexAttribArray(9);
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
        // The attributes below capture the name of this buffer, not its contents. That is why
        // DrawBatches can refill the one buffer for every batch without touching any mesh's vertex
        // array.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // A mat4 attribute takes four locations, one per column. The last step, i = 5, is the
        // emission: location 8 at byte offset 80.
        for (GLuint i = 0; i < 6; ++i) {
            glEnableVertexAttribArray(3 + i);
            glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<void*>(sizeof(glm::vec4) * i));
            // Advances these attributes once per instance; with the default of 0 they would
            // advance per vertex like the position.
            glVertexAttribDivisor(3 + i, 1);
        }
        // Unbound so that a later index buffer binding is not recorded in this mesh's vertex
        // array.
        glBindVertexArray(0);
        return meshes.emplace(mesh->Id(), gpu).first->second;
    }

    // The GL texture of `texture`, uploaded or refreshed as needed.
    GLuint Bind(const std::shared_ptr<Texture>& texture) {
        const std::shared_ptr<Texture>& used = texture ? texture : Texture::White();
        // The first use inserts an entry with zeros everywhere, which the tests below read as not
        // made yet.
        GpuTexture& gpu = textures[used->Id()];
        if (used->IsRenderTarget()) {
            // A render target gets its storage once, at the size it has now, and no pixels are
            // ever uploaded to it: cameras draw its contents.
            if (!gpu.framebuffer) {
                gpu.source = used;
                MakeTarget(used->Width(), used->Height(), gpu.framebuffer, gpu.texture, gpu.depth);
                gpu.width = used->Width();
                gpu.height = used->Height();
            }
        } else if (!gpu.texture || gpu.version != used->Version()) {
            // Reached on first use or when the version has moved on. The GL name is kept on a
            // refresh, and the whole picture is sent again.
            gpu.source = used;
            if (!gpu.texture) glGenTextures(1, &gpu.texture);
            glBindTexture(GL_TEXTURE_2D, gpu.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, used->Width(), used->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         used->Pixels().data());
            // The filter is set only along with an upload, so a changed `smooth` takes effect at
            // the next change of version.
            const GLint filter = used->smooth ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gpu.version = used->Version();
        }
        return gpu.texture;
    }

    // --- one camera --------------------------------------------------------------------------

    struct Lights {
        // With no directional light the black colour cancels the term in the shader, so this
        // direction only has to be a valid unit vector.
        glm::vec3 direction{0.0f, -1.0f, 0.0f};
        glm::vec3 color{0.0f};
        const Light* spot = nullptr;
    };

    // Picks the first enabled directional light and the first enabled spot in the order the
    // runtime lists them; further lights of either kind add nothing. The spot is a borrowed
    // pointer, meant for use within the current camera's drawing.
    Lights FindLights() const {
        Lights lights;
        bool haveDirectional = false;
        for (const Light* light : runtime.FindObjectsOfType<Light>()) {
            if (!light->Enabled()) continue;
            if (light->type == LightType::Directional && !haveDirectional) {
                haveDirectional = true;
                lights.direction = glm::normalize(light->GetTransform().Forward());
                lights.color = Rgb(light->color) * light->intensity;
            } else if (light->type == LightType::Spot && !lights.spot) {
                lights.spot = light;
            }
        }
        return lights;
    }

    // glUniform calls act on the program in use, so the program that these locations belong to
    // must be made current first. Taking the locations as arguments lets the lit and the flat
    // program share this.
    void SetFogUniforms(GLint on, GLint color, GLint start, GLint end) const {
        const RenderSettings& settings = RenderSettings::Of(runtime);
        glUniform1i(on, settings.fog ? 1 : 0);
        glUniform3fv(color, 1, glm::value_ptr(Rgb(settings.fogColor)));
        glUniform1f(start, settings.fogStartDistance);
        glUniform1f(end, settings.fogEndDistance);
    }

    // Refills `batches` with what this camera sees: one instance per sub-mesh of each enabled
    // renderer that passes the layer mask and the frustum test. Both DrawBatches passes read the
    // result, so it has to run before them, once per camera.
    void CollectBatches(const Camera& camera, const glm::mat4& viewProjection) {
        // The entries stay and only their instances go. A batch that nothing joins this time is
        // left empty, and DrawBatches skips it.
        for (auto& [key, batch] : batches) batch.instances.clear();
        const Frustum frustum{viewProjection};
        const glm::vec3 eye = camera.GetTransform().Position(), ahead = camera.GetTransform().Forward();
        for (MeshRenderer* renderer : runtime.FindObjectsOfType<MeshRenderer>()) {
            if (!renderer->Enabled() || !renderer->mesh || renderer->materials.empty()) continue;
            const GameObject& object = renderer->GetGameObject();
            // One bit per layer: layer 3 is drawn when bit 8 of the mask is set.
            if (!(camera.cullingMask & (1u << static_cast<uint32_t>(object.Layer())))) continue;
            const Mesh& mesh = *renderer->mesh;
            // Comes before the frustum test because the bounds for that test are kept in the GPU
            // copy.
            const GpuMesh& gpu = Upload(renderer->mesh);
            const glm::mat4 model = renderer->GetTransform().LocalToWorld();
            // Culling uses a sphere around the mesh's box, so a rotation cannot change its size. A
            // 1-unit cube has a half diagonal of about 0.866; at scales 1, 2 and 0.5 the greatest,
            // 2, gives a radius of 1.73.
            const glm::vec3 centre = glm::vec3{model * glm::vec4{(gpu.boundsMin + gpu.boundsMax) * 0.5f, 1.0f}};
            const float scale = std::max({glm::length(glm::vec3{model[0]}), glm::length(glm::vec3{model[1]}),
                                          glm::length(glm::vec3{model[2]})});
            const float radius = glm::length(gpu.boundsMax - gpu.boundsMin) * 0.5f * scale;
            if (!frustum.Sphere(centre, radius)) continue;
            ++stats->instances;
            // The depth is that of the sphere's nearest point along the view: a centre 10 units
            // ahead with radius 2 gives 8. It is zero or negative when the sphere reaches back to
            // the camera's plane.
            const size_t level = Level(camera, mesh, glm::dot(centre - eye, ahead) - radius, scale);
            for (size_t s = 0; s < mesh.SubMeshCount(); ++s) {
                // The last material serves the sub-meshes beyond the list: three sub-meshes with
                // two materials use 0, 1, 1. The test for an empty list above is what keeps size()
                // - 1 from wrapping round.
                const Material& material = renderer->materials[std::min(s, renderer->materials.size() - 1)];
                const SubMesh range = mesh.GetSubMesh(s, level);
                // Colour and emission are not part of the key because they travel with each
                // instance, so objects that differ only in tint still share a draw call. A
                // material not marked transparent is treated as such when its alpha is below
                // 0.999.
                const BatchKey key{mesh.Id(), range.firstIndex, range.indexCount, material.texture ? material.texture->Id() : 0,
                                   material.unlit, material.transparent || material.color.a < 0.999f};
                Batch& batch = batches[key];
                // The first instance sets the mesh and texture; the others have the same ids by
                // way of the key.
                if (batch.instances.empty()) {
                    batch.mesh = renderer->mesh;
                    batch.texture = material.texture;
                }
                batch.instances.push_back({model, Rgba(material.color), Rgba(material.emission)});
            }
        }
    }

    // The coarsest level of `mesh` whose error, seen from `camera` at `depth` (the renderer's
    // nearest point, along the view) and enlarged by the renderer's greatest `scale`, covers no
    // more than the tolerance in pixels. The greatest scale overstates what a squashed shape
    // loses, which errs on the side of detail.
    size_t Level(const Camera& camera, const Mesh& mesh, float depth, float scale) const {
        // Saves the camera arithmetic for meshes that have no coarser levels.
        if (mesh.LevelCount() == 1) return 0;
        // Pixels covered by one unit of the mesh's own space. At 100 pixels per world unit and
        // scale 2 that is 200, so a tolerance of 0.5 pixels allows an error of 0.0025 units. The
        // floor on the scale keeps an object scaled to nothing from causing a division by zero.
        const float pixelsPerUnit = camera.PixelsPerUnitAt(depth) * std::max(scale, 1e-6f);
        return mesh.CoarsestLevelWithin(detailTolerance / pixelsPerUnit);
    }

    // Draws the opaque or the transparent half of the batches, one instanced call each. Expects
    // the lit program in use with its per-camera uniforms set, and blending and depth writes set
    // to suit; only the texture, the unlit switch and the instances change between batches.
    void DrawBatches(bool transparent) {
        for (auto& [key, batch] : batches) {
            if (batch.instances.empty() || key.transparent != transparent) continue;
            GpuMesh& gpu = Upload(batch.mesh);
            const SubMesh sub{key.firstIndex, key.indexCount};
            if (sub.indexCount == 0) continue;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, Bind(batch.texture));
            glUniform1i(lit.unlit, key.unlit ? 1 : 0);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            // Gives the buffer new storage each time, so that draws already queued can go on
            // reading the previous batch's instances.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(InstanceData)),
                         batch.instances.data(), GL_STREAM_DRAW);
            glBindVertexArray(gpu.vao);
            // GL wants the start as a byte offset into the index buffer: first index 36 becomes
            // 144.
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(static_cast<size_t>(sub.firstIndex) * sizeof(uint32_t)),
                                    static_cast<GLsizei>(batch.instances.size()));
            ++stats->drawCalls;
            stats->triangles += static_cast<int>(sub.indexCount / 3 * batch.instances.size());
        }
        glBindVertexArray(0);
    }

    // Uploads a list of flat triangles and draws its batches in order, so later ones lie over
    // earlier ones. `matrix` takes the vertices to clip space, while `view` serves only to find
    // the depth for fog. Blending, depth test and culling are left as the caller set them.
    void DrawFlat(const UIDrawList& list, const glm::mat4& matrix, const glm::mat4& view, bool fog) {
        if (list.Empty()) return;
        glUseProgram(flatProgram);
        glUniformMatrix4fv(flatUniforms.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
        glUniformMatrix4fv(flatUniforms.view, 1, GL_FALSE, glm::value_ptr(view));
        glUniform1i(flatUniforms.texture, 0);
        // The switch stays in the program between draws, so it must be turned off explicitly or
        // the overlays would inherit the fog of the last camera.
        if (fog) SetFogUniforms(flatUniforms.fog, flatUniforms.fogColor, flatUniforms.fogStart, flatUniforms.fogEnd);
        else glUniform1i(flatUniforms.fog, 0);
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIVertex)),
                     list.vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flatIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                     list.indices.data(), GL_STREAM_DRAW);
        for (const UIBatch& batch : list.batches) {
            if (batch.indexCount == 0) continue;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, Bind(batch.texture));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
            ++stats->drawCalls;
            stats->triangles += static_cast<int>(batch.indexCount / 3);
        }
        glBindVertexArray(0);
    }

    // Particles and trails as camera-facing geometry in world space.
    void BuildEffects(const Camera& camera) {
        // Drops whatever `flat` held, which is why RenderCamera draws the world canvases before it
        // calls this.
        flat.Clear();
        const Transform& eye = camera.GetTransform();
        const glm::vec3 right = eye.Right(), up = eye.Up(), eyePosition = eye.Position();
        sprites.clear();
        for (SpriteSource* source : runtime.FindObjectsOfType<SpriteSource>()) {
            // SpriteSource is not itself a Component, hence the cast. A source that is no
            // component has no enabled flag or layer to test, so its sprites are collected for
            // every camera.
            const auto* component = dynamic_cast<const Component*>(source);
            if (component && !component->Enabled()) continue;
            if (component && !(camera.cullingMask & (1u << static_cast<uint32_t>(component->GetGameObject().Layer()))))
                continue;
            source->CollectSprites(sprites);
        }
        // Particle effects simulate in their object's space.
        for (const ParticleEffect* effect : runtime.FindObjectsOfType<ParticleEffect>()) {
            if (!effect->Enabled()) continue;
            if (!(camera.cullingMask & (1u << static_cast<uint32_t>(effect->GetGameObject().Layer())))) continue;
            const glm::mat4 toWorld = effect->GetTransform().LocalToWorld();
            // A sprite has a single size, so the length of the object's x axis stands for its
            // whole scale: with x scaled by 2, a particle of size 0.5 is drawn 1 unit across.
            const float scale = glm::length(glm::vec3{toWorld[0]});
            for (const ParticleSimulation::Particle& particle : effect->Simulation().Particles())
                sprites.push_back({glm::vec3{toWorld * glm::vec4{particle.position, 1.0f}}, particle.size * scale,
                                   Color{particle.color.r, particle.color.g, particle.color.b, particle.color.a}});
        }
        for (const Sprite& sprite : sprites) {
            const float angle = glm::radians(sprite.rotation);
            // r and u are half edges in the camera's plane, which makes the square face the
            // camera. `rotation` is in degrees and turns it counterclockwise as seen: at 90, r
            // points along the camera's up and u to its left. A size of 2 reaches 1 unit to each
            // side.
            const glm::vec3 r = (right * std::cos(angle) + up * std::sin(angle)) * (sprite.size * 0.5f);
            const glm::vec3 u = (up * std::cos(angle) - right * std::sin(angle)) * (sprite.size * 0.5f);
            const glm::vec3 p = sprite.position;
            flat.AddQuad(particleTexture, {p - r - u, p - r + u, p + r + u, p + r - u}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
                         sprite.color);
        }
        // Added once per camera, so a sprite collected for two cameras counts twice.
        stats->sprites += static_cast<int>(sprites.size());
        const double now = runtime.GetTime().TimeSinceStart();
        for (TrailRenderer* trail : runtime.FindObjectsOfType<TrailRenderer>()) {
            // Besides switching the trail off, the test on `time` guards the division by it below.
            if (!trail->Enabled() || trail->time <= 0.0f) continue;
            std::vector<TrailRenderer::Point> points = trail->Points();
            // Adds the object's present place to this copy, so that the ribbon reaches the object
            // even between two recorded points.
            points.push_back({trail->GetTransform().Position(), now});
            if (points.size() < 2) continue;
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                // Gives the sideways half-width and the colour at point k. They depend on the
                // point alone and not on the segment, so two neighbouring segments get the same
                // edge at their common point and join without a gap.
                const auto edge = [&](size_t k) {
                    // 0 for a new point and 1 for one as old as the trail lasts. With a time of 2
                    // seconds, a point 0.5 seconds old has age 0.25, and a width going from 1 to 0
                    // is then 0.75.
                    const float age = std::clamp(static_cast<float>((now - points[k].time) / trail->time), 0.0f, 1.0f);
                    // The direction runs from the previous point to the next one, which smooths
                    // the bends; at either end of the trail the point itself stands in for the
                    // missing neighbour.
                    const glm::vec3 along = points[std::min(k + 1, points.size() - 1)].position -
                                            points[k == 0 ? 0 : k - 1].position;
                    // Perpendicular to both the trail and the line of sight, so the ribbon turns
                    // its flat side to the camera.
                    glm::vec3 side = glm::cross(along, points[k].position - eyePosition);
                    const float length = glm::length(side);
                    // The cross product vanishes where points coincide or the trail runs straight
                    // at the eye; the camera's right then serves instead of a division by zero.
                    side = length > 1e-6f ? side / length : right;
                    const float width = trail->startWidth + (trail->endWidth - trail->startWidth) * age;
                    const Color& a = trail->startColor;
                    const Color& b = trail->endColor;
                    const Color color{a.r + (b.r - a.r) * age, a.g + (b.g - a.g) * age, a.b + (b.b - a.b) * age,
                                      a.a + (b.a - a.a) * age};
                    return std::pair{side * (width * 0.5f), color};
                };
                const auto [sideA, colorA] = edge(i);
                const auto [sideB, colorB] = edge(i + 1);
                const glm::vec3 a = points[i].position, b = points[i + 1].position;
                // Two quads' worth of colour: each end keeps its own.
                const auto base = static_cast<uint32_t>(flat.vertices.size());
                flat.vertices.push_back({a - sideA, {0, 0}, colorA});
                flat.vertices.push_back({b - sideB, {0, 1}, colorB});
                flat.vertices.push_back({b + sideB, {1, 1}, colorB});
                flat.vertices.push_back({a + sideA, {1, 0}, colorA});
                // Segments extend the last batch while it has the white texture, so that trails
                // drawn in a row cost one call. A new batch has to be opened before the indices
                // are added, because its start is the present end of the index list.
                if (flat.batches.empty() || flat.batches.back().texture != Texture::White())
                    flat.batches.push_back({Texture::White(), static_cast<uint32_t>(flat.indices.size()), 0});
                // Two triangles over the four vertices just added: with base 8 they are 8, 9, 10
                // and 8, 10, 11.
                flat.indices.insert(flat.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
                flat.batches.back().indexCount += 6;
            }
        }
    }

    void RenderCamera(const Camera& camera, GLuint framebuffer, int targetWidth, int targetHeight,
                      const std::vector<Canvas*>& worldCanvases) {
        // Counted before the size test, so a camera with an empty rectangle is included.
        ++stats->cameras;
        const PixelRect pixels = camera.GetPixelRect();
        if (pixels.width < 1.0f || pixels.height < 1.0f) return;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        const auto x = static_cast<GLint>(pixels.x), y = static_cast<GLint>(pixels.y);
        // Keeps the rectangle within the target: at x = 600 with width 300 on a target 800 wide,
        // 200 pixels are left.
        const auto w = std::min(static_cast<GLsizei>(pixels.width), targetWidth - x);
        const auto h = std::min(static_cast<GLsizei>(pixels.height), targetHeight - y);
        glViewport(x, y, w, h);
        // glClear ignores the viewport but obeys the scissor; without it, a camera that covers a
        // corner of the screen would wipe the others' pictures.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        // Clearing depth has no effect while depth writes are off.
        glDepthMask(GL_TRUE);
        if (camera.clearFlags == CameraClearFlags::Color) {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (camera.clearFlags == CameraClearFlags::Depth) {
            // Keeps the colours drawn so far and lets this camera draw over them whatever their
            // depth. With any other flag neither buffer is cleared.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);

        const glm::mat4 view = camera.ViewMatrix();
        const glm::mat4 viewProjection = camera.ProjectionMatrix() * view;
        CollectBatches(camera, viewProjection);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The engine's triangles run clockwise seen from the front, the opposite of GL's default;
        // without this line the front faces would be culled.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);

        glUseProgram(litProgram);
        glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(lit.view, 1, GL_FALSE, glm::value_ptr(view));
        glUniform1i(lit.texture, 0);
        const RenderSettings& settings = RenderSettings::Of(runtime);
        glUniform3fv(lit.ambient, 1, glm::value_ptr(Rgb(settings.ambientLight)));
        const Lights lights = FindLights();
        glUniform3fv(lit.lightDirection, 1, glm::value_ptr(lights.direction));
        glUniform3fv(lit.lightColor, 1, glm::value_ptr(lights.color));
        glUniform1i(lit.spotOn, lights.spot ? 1 : 0);
        if (lights.spot) {
            const Transform& t = lights.spot->GetTransform();
            // `spotAngle` is the full opening in degrees, so half of it is the angle from the
            // axis: 60 gives an outer edge at 30 degrees and an inner one at 24, with cosines of
            // about 0.866 and 0.914. The clamp keeps the inner cosine above the outer, which
            // smoothstep needs.
            const float outer = glm::radians(std::clamp(lights.spot->spotAngle, 1.0f, 179.0f) * 0.5f);
            glUniform3fv(lit.spotPosition, 1, glm::value_ptr(t.Position()));
            glUniform3fv(lit.spotDirection, 1, glm::value_ptr(glm::normalize(t.Forward())));
            glUniform3fv(lit.spotColor, 1, glm::value_ptr(Rgb(lights.spot->color) * lights.spot->intensity));
            // The shader divides by the range, so it must not be 0.
            glUniform1f(lit.spotRange, std::max(lights.spot->range, 1e-3f));
            glUniform1f(lit.spotCosOuter, std::cos(outer));
            glUniform1f(lit.spotCosInner, std::cos(outer * 0.8f));
        }
        SetFogUniforms(lit.fog, lit.fogColor, lit.fogStart, lit.fogEnd);
        DrawBatches(false);

        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up properly: alpha 0.5 over an empty
        // target leaves 0.5, where using the colour's factors would leave 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // What follows is still hidden by opaque surfaces, since the depth test stays on, but it
        // no longer hides what is drawn after it.
        glDepthMask(GL_FALSE);
        glUseProgram(litProgram);
        DrawBatches(true);

        // Flat geometry has no back: a label or a trail may be seen from either side.
        glDisable(GL_CULL_FACE);
        // Every world-space canvas in one list, in their order: the same picture as one draw per
        // canvas, but a battle's many small labels and bars share their uploads and batches.
        flat.Clear();
        for (Canvas* canvas : worldCanvases)
            if (camera.cullingMask & (1u << static_cast<uint32_t>(canvas->GetGameObject().Layer()))) canvas->Build(flat);
        DrawFlat(flat, viewProjection, view, true);
        // Overwrites the list of canvases just drawn, and puts the effects over them in the
        // picture.
        BuildEffects(camera);
        DrawFlat(flat, viewProjection, view, true);
        // Depth writes go back on for whatever clears or draws next.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Draws one whole frame and leaves it in `frame`; Present or Read takes it from there. Lost
    // copies are freed at the start, before anything is looked up in the caches.
    void Render() {
        const Screen& screen = runtime.GetScreen();
        // A minimised window may report a size of 0, for which no complete framebuffer can be
        // made.
        const int width = std::max(screen.width, 1), height = std::max(screen.height, 1);
        EnsureFrame(width, height);
        CollectGarbage();

        std::vector<Canvas*> overlays, worldCanvases;
        for (Canvas* canvas : Canvas::RootCanvases(runtime))
            (canvas->renderMode == CanvasRenderMode::WorldSpace ? worldCanvases : overlays).push_back(canvas);

        std::vector<Camera*> cameras;
        for (Camera* camera : runtime.FindObjectsOfType<Camera>())
            if (camera->Enabled()) cameras.push_back(camera);
        // Cameras that draw into textures go first, so that the screen shows this frame's pictures.
        std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
            // Within each of the two groups a lower depth is drawn earlier and so lies underneath;
            // cameras of equal depth keep the order in which they were found.
            if (static_cast<bool>(a->targetTexture) != static_cast<bool>(b->targetTexture)) return a->targetTexture != nullptr;
            return a->depth < b->depth;
        });

        glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
        glViewport(0, 0, width, height);
        glDepthMask(GL_TRUE);
        // The cameras may cover only part of the screen, or there may be none, so the frame starts
        // out black.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (Camera* camera : cameras) {
            if (camera->targetTexture) {
                // An ordinary texture has no framebuffer to draw into, so its camera is passed
                // over.
                if (!camera->targetTexture->IsRenderTarget()) continue;
                // Called for its side effect: it makes the framebuffer on first use. Without it
                // the lookup below would yield an entry with framebuffer 0, which is the window.
                Bind(camera->targetTexture);
                const GpuTexture& target = textures[camera->targetTexture->Id()];
                RenderCamera(*camera, target.framebuffer, target.width, target.height, worldCanvases);
            } else {
                RenderCamera(*camera, frame.framebuffer, width, height, worldCanvases);
            }
        }

        // The last camera may have left a texture's framebuffer and its own small viewport in
        // place.
        glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Maps pixels with the origin at the bottom left to clip space: on a screen 800 wide, x =
        // 400 lands at 0.
        const glm::mat4 pixelsToClip =
            glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1000.0f, 1000.0f);
        for (Canvas* canvas : overlays) {
            flat.Clear();
            canvas->Build(flat);
            // Without fog the view matrix does not affect the picture, so the identity will do.
            DrawFlat(flat, pixelsToClip, glm::mat4{1.0f}, false);
        }
        glDisable(GL_BLEND);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        CheckErrors("drawing a frame");
    }

    // A call or a format that the context lacks does nothing but set an error flag: say so (once
    // per renderer, the first error seen), so that a driver refusing part of a frame shows in the
    // log and not only as a wrong picture.
    void CheckErrors(const char* where) const {
        GLenum first = GL_NO_ERROR;
        // Bounded: a lost context may keep answering with an error.
        for (int i = 0; i < 16; ++i) {
            const GLenum error = glGetError();
            if (error == GL_NO_ERROR) break;
            if (first == GL_NO_ERROR) first = error;
        }
        // The flags have been drained by now even when an error was reported before, so old errors
        // are not blamed on a later stage.
        if (first == GL_NO_ERROR || errorReported) return;
        errorReported = true;
        std::array<char, 16> code{};
        std::snprintf(code.data(), code.size(), "0x%04X", static_cast<unsigned>(first));
        runtime.GetLogger().Write(LogLevel::Error, nullptr,
                                  std::string("OpenGL reported error ") + code.data() + " while " + where + " (" +
                                      reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ")");
    }

    // Copies a framebuffer into rows that run from the top down. Returns an empty picture,
    // recognisable by its empty `rgba`, when there is no framebuffer or no area.
    FramePixels Read(GLuint framebuffer, int width, int height) const {
        FramePixels pixels;
        if (!framebuffer || width <= 0 || height <= 0) return pixels;
        pixels.width = width;
        pixels.height = height;
        std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Reading waits for the drawing anyway; Mesa's llvmpipe, once a frame has been shown
        // (Present), may otherwise hand back the frame before the one just drawn.
        glFinish();
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        CheckErrors("reading a frame back");
        pixels.rgba.resize(bottomUp.size());
        const size_t row = static_cast<size_t>(width) * 4;
        // GL hands over the bottom row first: in a picture 3 rows high, row 0 is taken from row 2.
        for (int y = 0; y < height; ++y)
            std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row, &pixels.rgba[static_cast<size_t>(y) * row]);
        // The picture is opaque; alpha left over from blending must not make a PNG see-through.
        for (size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
        return pixels;
    }
};

// The drawer is registered last, so if building the shaders throws, the runtime is not left
// counting a drawer that does not exist; the destructor takes it off again.
Renderer::Renderer(Runtime& runtime) : runtime(runtime), impl(std::make_unique<Impl>(runtime)) {
    impl->stats = &stats;
    runtime.AddDrawer();
}

Renderer::~Renderer() { runtime.RemoveDrawer(); }

// The statistics cover one frame and start from zero here. After Shutdown they stay at zero.
void Renderer::OnRender() {
    stats = {};
    if (impl) impl->Render();
}

// Frees the GL objects ahead of the destructor, for when the context goes away first. Afterwards
// drawing does nothing, reads return empty pictures and the tolerance reads as the default.
void Renderer::Shutdown() { impl.reset(); }

// Negative values count as 0, which accepts no visible error at all. After Shutdown the call has
// no effect.
void Renderer::SetDetailTolerance(float pixels) {
    if (impl) impl->detailTolerance = std::max(pixels, 0.0f);
}

float Renderer::DetailTolerance() const { return impl ? impl->detailTolerance : kDefaultDetailTolerance; }

// Stretches the last frame over the whole drawable, smoothing it where the sizes differ. Does
// nothing until a frame has been drawn.
void Renderer::Present(int drawableWidth, int drawableHeight) {
    if (!impl || !impl->frame.framebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl->frame.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, impl->frame.width, impl->frame.height, 0, 0, drawableWidth, drawableHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    impl->CheckErrors("showing a frame");
}

FramePixels Renderer::ReadFrame() const {
    if (!impl) return {};
    return impl->Read(impl->frame.framebuffer, impl->frame.width, impl->frame.height);
}

// Gives an empty picture for an ordinary texture and for a render target that has not been used in
// drawing so far, since its framebuffer is made on first use.
FramePixels Renderer::ReadTexture(const Texture& target) const {
    if (!impl) return {};
    const auto found = impl->textures.find(target.Id());
    if (found == impl->textures.end() || !found->second.framebuffer) return {};
    return impl->Read(found->second.framebuffer, found->second.width, found->second.height);
}

bool Renderer::WriteScreenshot(const std::filesystem::path& file, std::string& error) const {
    const FramePixels pixels = ReadFrame();
    if (pixels.rgba.empty()) {
        error = "nothing has been drawn yet";
        return false;
    }
    return WritePng(file, pixels, error);
}

// Refuses pixels whose count does not match the size: the encoder gets a bare pointer and would
// read past a buffer that is too short.
bool WritePng(const std::filesystem::path& file, const FramePixels& pixels, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4) {
        error = "the picture is empty";
        return false;
    }
    // Encoded in memory and written as any file is: the encoder's own writing ignores a failed
    // close, and on a full disk left a 0-byte picture reported as written.
    std::vector<unsigned char> png;
    // The encoder may deliver the file in several pieces, so each is appended. The lambda captures
    // nothing because the library takes a plain function pointer; the vector arrives through
    // `context`.
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<unsigned char>*>(context);
        bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) {
        error = "cannot encode the picture for " + file.string();
        return false;
    }
    std::string reason;
    if (!WriteFileAtomically(file, std::as_bytes(std::span{png.data(), png.size()}), reason)) {
        error = "cannot write " + file.string() + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace Engine
