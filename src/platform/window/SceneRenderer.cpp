/*
 * Draws the scene's meshes, 3D texts and highlight outlines into the framebuffer that is bound
 * when Render is called. Render clears it, builds the view from the main camera and has Gather
 * sort the visible components into per-frame lists. Opaque meshes are drawn first, then
 * transparent ones, then texts and outlines, each relying on the depth and blend state left by the
 * step before. Meshes are uploaded on first use by MeshFor and kept between frames, and custom
 * ones are freed after long disuse. Creation, drawing and destruction all need the same GL context
 * to be current.
 */
#include "platform/window/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/animation/PoseAnimator.h"
#include "platform/core/ErrorReport.h"
#include "platform/core/Scene.h"
#include "platform/effects/OutlineHighlight.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/HudText.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UiGeometry.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GlyphTexture.h"
#include "platform/window/TextureCache.h"

namespace platform {

namespace {

// The world position goes on to the fragment stage for lighting and fog. Normals have their own
// matrix, because the model matrix would tilt them under uneven scaling.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uTiling;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTiling;
    gl_Position = uViewProj * world;
}
)";

// Shared by the lit and the text shaders, which both fade into the scene's fog.
const char* kFogGlsl = R"(
uniform vec3 uEye;
uniform int uFogMode;   // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFog;      // density, start, end
float FogFactor(float d) {
    if (uFogMode == 1) {
        float span = uFog.z - uFog.y;
        return span > 0.0 ? clamp((uFog.z - d) / span, 0.0, 1.0) : (d < uFog.y ? 1.0 : 0.0);
    }
    if (uFogMode == 2) return clamp(exp(-uFog.x * d), 0.0, 1.0);
    if (uFogMode == 3) { float k = uFog.x * d; return clamp(exp(-k * k), 0.0, 1.0); }
    return 1.0;
}
)";

// Has no version line, since WithFog puts it in front. At half a light's range the attenuation is
// 1 / (1 + 6.25), about 0.14, and the fade to zero starts at three quarters of the range. A 60
// degree spot has its edge at cosine 0.866 and reaches full strength at 0.906, about 25 degrees
// off its axis. Back faces flip their normal, so double-sided meshes are lit from both sides.
// Emission is added after the light and fog is mixed in last, leaving alpha alone.
const char* kLitFragment = R"(
const int MAX_LIGHTS = 4;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];    // xyz position, w range
uniform vec4 uLightColor[MAX_LIGHTS];  // rgb colour x intensity, w 1 for spot lights
uniform vec4 uLightDir[MAX_LIGHTS];    // xyz direction, w cosine of half the cone
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor;
    vec3 color = base.rgb;
    if (uLit) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 toEye = normalize(uEye - vWorld);
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i) {
            vec3 toLight = uLightPos[i].xyz - vWorld;
            float d = length(toLight);
            float range = uLightPos[i].w;
            if (d >= range) continue;
            vec3 l = toLight / max(d, 1e-4);
            float x = d / range;
            // Inverse-square-like near the light, faded to exactly zero at its range.
            float att = clamp((1.0 - x) * 4.0, 0.0, 1.0) / (1.0 + 25.0 * x * x);
            if (uLightColor[i].w > 0.5) {
                float c = dot(-l, uLightDir[i].xyz);
                att *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.3), c);
            }
            float diffuse = max(dot(n, l), 0.0);
            vec3 h = normalize(l + toEye);
            float specular = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), 32.0) * 0.15 : 0.0;
            light += uLightColor[i].rgb * att * (diffuse + specular);
        }
        color *= light;
    }
    color += uEmission;
    color = mix(uFogColor, color, FogFactor(distance(uEye, vWorld)));
    fragColor = vec4(color, base.a);
}
)";

// Pushes each vertex along its normal as seen on the screen. Clip space is two units wide, so 3
// pixels on a screen 1200 wide are 3 * 2 / 1200 = 0.005. Multiplying by w cancels the later
// perspective divide and keeps the ring equally thick at any distance. A normal pointing straight
// along the view has no direction on screen and is not divided by its zero length.
const char* kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec2 uScreen;
uniform float uWidth;  // pixels the silhouette is pushed out by
void main() {
    vec4 clip = uViewProj * uModel * vec4(aPosition, 1.0);
    vec2 dir = (uViewProj * uModel * vec4(aNormal, 0.0)).xy;
    float length = length(dir);
    if (length > 1e-6) dir /= length;
    clip.xy += dir * uWidth * 2.0 / uScreen * clip.w;
    gl_Position = clip;
}
)";

// One flat colour without fog or light, so a highlight looks the same at any distance.
const char* kOutlineFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Positions arrive in world space already, so texts of different objects can share one draw call.
// Texture coordinates arrive in atlas pixels and are scaled to 0..1 here.
const char* kTextVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform float uUvScale;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv * uUvScale;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Fog changes only the colour. The glyph's alpha stays, so its edges still blend with what is
// behind.
const char* kTextFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uAtlas, vUv);
    fragColor = vec4(mix(uFogColor, c.rgb, FogFactor(distance(uEye, vWorld))), c.a);
}
)";

// GLSL wants the version line first, so it is added here, ahead of the fog code, and the bodies
// passed in must not have their own.
std::string WithFog(const char* body) { return std::string("#version 330 core\n") + kFogGlsl + body; }

constexpr float kWorldTextPixels = 64.0f;  // glyph size 3D texts are drawn from
constexpr int kPruneAfterFrames = 300;

// The first three columns are the object's axes in the world, and their lengths are its scales.
// The largest makes a bounding sphere big enough: radius 0.5 under scale (1, 3, 2) becomes 1.5.
float MaxScale(const Matrix4& m) {
    float best = 0.0f;
    for (int c = 0; c < 3; ++c)
        best = std::max(best, std::sqrt(m(0, c) * m(0, c) + m(1, c) * m(1, c) + m(2, c) * m(2, c)));
    return best;
}

// Handles are never reused, so a renderer created where a destroyed one lived gets its own mesh.
std::uint64_t HandleKey(const MeshRenderer& r) {
    // Index in the upper half, generation in the lower: index 5 with generation 2 gives
    // 0x0000000500000002.
    return (static_cast<std::uint64_t>(r.handle().index) << 32) | r.handle().generation;
}

// Tells whether a custom mesh needs uploading again. It mixes the list sizes with the addresses of
// the vertex and triangle storage and does not read the contents, so checking costs the same for a
// mesh of any size.
std::size_t Signature(const MeshRenderer& r) {
    std::size_t h = std::hash<std::size_t>{}(r.vertices.size());
    for (std::size_t v : {r.triangles.size(), r.uv.size(), reinterpret_cast<std::uintptr_t>(r.vertices.data()),
                          reinterpret_cast<std::uintptr_t>(r.triangles.data())})
        h = h * 1000003u ^ std::hash<std::size_t>{}(v);
    return h;
}

/// The six clip planes of a view-projection (a, b, c, d with a*x + b*y + c*z + d >= 0 inside).
std::array<std::array<float, 4>, 6> FrustumPlanes(const Matrix4& m) {
    std::array<std::array<float, 4>, 6> planes{};
    for (int i = 0; i < 3; ++i)
        for (int side = 0; side < 2; ++side) {
            float sign = side == 0 ? 1.0f : -1.0f;
            auto& p = planes[static_cast<size_t>(i * 2 + side)];
            // A point is inside when -w <= x <= w, and likewise for y and z. Each bound becomes
            // the w row plus or minus that axis's row: i = 0 gives w + x >= 0 and w - x >= 0, the
            // left and right planes.
            for (int c = 0; c < 4; ++c) p[static_cast<size_t>(c)] = m(3, c) + sign * m(i, c);
        }
    return planes;
}

// True only if the whole sphere lies behind one plane. A sphere near a corner may pass although it
// cannot be seen, which costs a draw but never drops a visible mesh.
bool OutsideFrustum(const std::array<std::array<float, 4>, 6>& planes, Vector3 centre, float radius) {
    for (const auto& p : planes) {
        float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        // The planes are not normalised, so the radius is scaled instead. With a normal of length
        // 2, a value of -3 means 1.5 units behind the plane: a sphere of radius 1 is outside, as
        // -3 < -2.
        if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius * length) return true;
    }
    return false;
}

}  // namespace

SceneRenderer::FogUniforms SceneRenderer::FindFog(const GlProgram& p) {
    return {p.Uniform("uEye"), p.Uniform("uFogMode"), p.Uniform("uFogColor"), p.Uniform("uFog")};
}

SceneRenderer::SceneRenderer(TextureCache& textures, HudText& text, GlyphTexture& glyphs, const PoseAnimator& poses,
                             ErrorReport& errors)
    : textures_(textures),
      text_(text),
      glyphs_(glyphs),
      poses_(poses),
      errors_(errors),
      lit_(std::make_unique<GlProgram>(kLitVertex, WithFog(kLitFragment).c_str(), "lit")),
      worldText_(std::make_unique<GlProgram>(kTextVertex, WithFog(kTextFragment).c_str(), "world text")),
      outline_(std::make_unique<GlProgram>(kOutlineVertex, kOutlineFragment, "outline")) {
    const GlProgram& l = *lit_;
    // Filled by position, so this order must follow the fields of the struct. The same holds for
    // the two other sets below.
    litU_ = {l.Uniform("uModel"),      l.Uniform("uNormalMatrix"),
             l.Uniform("uTiling"),     l.Uniform("uColor"),
             l.Uniform("uEmission"),   l.Uniform("uLit"),
             l.Uniform("uLightCount"), l.Uniform("uLightPos"),
             l.Uniform("uLightColor"), l.Uniform("uLightDir"),
             l.Uniform("uViewProj"),   l.Uniform("uTexture"),
             l.Uniform("uAmbient"),    FindFog(l)};
    const GlProgram& t = *worldText_;
    textU_ = {t.Uniform("uViewProj"), t.Uniform("uUvScale"), t.Uniform("uAtlas"), FindFog(t)};
    const GlProgram& o = *outline_;
    outlineU_ = {o.Uniform("uModel"), o.Uniform("uViewProj"), o.Uniform("uScreen"), o.Uniform("uWidth"),
                 o.Uniform("uColor")};
    glGenVertexArrays(1, &textVao_);
    glGenBuffers(1, &textVbo_);
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    // Nine floats a vertex: position 3, texture coordinates 2, colour 4. DrawWorldTexts appends
    // them in this order, and its vertex count divides by the same nine.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    // The pointer calls record the buffer bound at that moment in the vertex array, so the buffer
    // has to be bound before them.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (GpuMesh& m : primitives_) Release(m);
    for (auto& [renderer, mesh] : custom_) Release(mesh);
    glDeleteBuffers(1, &textVbo_);
    glDeleteVertexArrays(1, &textVao_);
}

void SceneRenderer::Release(GpuMesh& mesh) {
    // Primitives that were never drawn have no GL objects. Zeroing the names below makes a second
    // call harmless and lets Upload start afresh.
    if (mesh.vao == 0) return;
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
    glDeleteVertexArrays(1, &mesh.vao);
    mesh.vao = mesh.vbo = mesh.ibo = 0;
}

void SceneRenderer::Upload(const MeshData& data, GpuMesh& out) {
    // A changed mesh keeps its GL names, and glBufferData below replaces their contents.
    if (out.vao == 0) {
        glGenVertexArrays(1, &out.vao);
        glGenBuffers(1, &out.vbo);
        glGenBuffers(1, &out.ibo);
    }
    glBindVertexArray(out.vao);
    glBindBuffer(GL_ARRAY_BUFFER, out.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it is made while that array is
    // bound. Drawing then needs to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, out.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    out.indexCount = static_cast<int>(data.indices.size());
    out.doubleSided = data.doubleSided;
    // Gather centres the bounding sphere on the object's origin, so this radius has to be measured
    // from the mesh's origin.
    out.boundingRadius = data.boundingRadius;
}

// Returns the uploaded mesh for a renderer, uploading it on first use. Primitives are shared by
// all renderers of that shape and never pruned, while each custom mesh belongs to one renderer and
// is rebuilt when its signature changes.
const SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const MeshRenderer& r) {
    if (r.mesh != PrimitiveType::Custom) {
        auto index = static_cast<std::size_t>(r.mesh);
        // A value outside the known shapes falls back to the first one.
        if (index >= primitives_.size()) index = 0;
        GpuMesh& mesh = primitives_[index];
        if (mesh.vao == 0) Upload(PrimitiveMesh::Build(static_cast<PrimitiveType>(index)), mesh);
        return mesh;
    }
    GpuMesh& mesh = custom_[HandleKey(r)];
    std::size_t signature = Signature(r);
    if (mesh.vao == 0 || mesh.signature != signature) {
        int skipped = 0;
        Upload(PrimitiveMesh::FromLists(r.vertices, r.triangles, r.uv, skipped), mesh);
        mesh.signature = signature;
        // Reported only when the mesh is uploaded, so a broken one is named once per change and
        // not on each frame.
        if (skipped > 0)
            errors_.Report(
                r.gameObject().Path(), "MeshRenderer", "Render", "MeshError",
                std::to_string(skipped) + " triangle(s) left out: an index outside the vertices, or no area");
    }
    mesh.lastUsed = frame_;
    return mesh;
}

// Fills the per-frame lists from the visible components. Lights are not tested against the view,
// since one outside the picture can still light something within it.
void SceneRenderer::Gather(Scene& scene, Vector3 eye, const Matrix4& viewProj) {
    const auto planes = FrustumPlanes(viewProj);
    opaque_.clear();
    transparent_.clear();
    lights_.clear();
    texts_.clear();
    highlights_.clear();
    for (Component* c : scene.Ordered()) {
        if (!UiGeometry::Visible(*c)) continue;
        if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
            // Fetched before the view test, which needs the radius. This also marks custom meshes
            // outside the view as used, so turning the camera away does not get them pruned.
            const GpuMesh& mesh = MeshFor(*r);
            if (mesh.indexCount == 0) continue;
            DrawItem item{r, poses_.LocalToWorld(r->transform()), {}, 0, 0};
            item.centre = item.model.MultiplyPoint(Vector3::zero());
            item.radius = mesh.boundingRadius * MaxScale(item.model);
            if (OutsideFrustum(planes, item.centre, item.radius)) continue;
            // The distance from the eye to the object's origin, which both sorts below use.
            item.depth = Vector3::Distance(item.centre, eye);
            (r->color.a < 0.999f ? transparent_ : opaque_).push_back(item);
        } else if (auto* l = dynamic_cast<Light*>(c)) {
            if (l->intensity > 0.0f && l->range > 0.0f)
                lights_.push_back({l, l->transform().position(), l->transform().forward()});
        } else if (auto* t = dynamic_cast<MeshText3D*>(c)) {
            texts_.push_back(t);
        } else if (auto* h = dynamic_cast<OutlineHighlight*>(c)) {
            if (h->highlighted) highlights_.push_back(h);
        }
    }
    // Opaque near to far, so hidden pixels fail the depth test before any lighting is done;
    // transparent far to near, so what is behind shows through.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

// Picks the nearest lights that can reach the object and packs them into the arrays DrawMesh
// uploads. The shader's arrays have room for four, so kMaxLightsPerObject must not go beyond that.
void SceneRenderer::SelectLights(const DrawItem& item) {
    lightOrder_.clear();
    for (int i = 0; i < static_cast<int>(lights_.size()); ++i) {
        // Measured to the bounding sphere and not its centre, so large objects are lit at their
        // near side. At distance 10 with radius 3 the gap is 7, and a light of range 8 counts.
        // Inside the sphere the gap is negative.
        float gap = Vector3::Distance(lights_[static_cast<size_t>(i)].position, item.centre) - item.radius;
        if (gap < lights_[static_cast<size_t>(i)].light->range) lightOrder_.emplace_back(gap, i);
    }
    auto count = std::min<std::size_t>(lightOrder_.size(), kMaxLightsPerObject);
    // Only the lights that will be used need sorting. Equal gaps are ordered by index, so the
    // choice does not flicker between frames.
    std::partial_sort(lightOrder_.begin(), lightOrder_.begin() + static_cast<std::ptrdiff_t>(count), lightOrder_.end());
    lightCount_ = static_cast<int>(count);
    for (std::size_t k = 0; k < count; ++k) {
        const LightItem& li = lights_[static_cast<size_t>(lightOrder_[k].second)];
        const Light& l = *li.light;
        float* p = &lightPos_[k * 4];
        float* c = &lightColor_[k * 4];
        float* d = &lightDir_[k * 4];
        p[0] = li.position.x, p[1] = li.position.y, p[2] = li.position.z, p[3] = l.range;
        c[0] = l.color.r * l.intensity, c[1] = l.color.g * l.intensity, c[2] = l.color.b * l.intensity;
        c[3] = l.lightType == LightType::Spot ? 1.0f : 0.0f;
        d[0] = li.direction.x, d[1] = li.direction.y, d[2] = li.direction.z;
        // The angle spans the whole cone, so half of it is used: 60 degrees gives cos 30 = 0.866.
        // The clamp keeps the cosine strictly between 0 and 1.
        d[3] = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    }
}

// Acts on the program in use, so Use must come first. Without settings there is no fog, and the
// shader then ignores the parameters left unset.
void SceneRenderer::SetFog(const FogUniforms& u, Vector3 eye, const RenderSettings* s) {
    glUniform3f(u.eye, eye.x, eye.y, eye.z);
    int mode = 0;
    // The shader counts modes from 1 because 0 means none, so the order of the fog mode enum must
    // match linear, exponential, exponential squared. In linear mode, with start 10 and end 50, a
    // point at distance 20 keeps (50 - 20) / 40 = 0.75 of its colour.
    if (s != nullptr && s->fog) mode = 1 + static_cast<int>(s->fogMode);
    glUniform1i(u.mode, mode);
    Color fog = s != nullptr ? s->fogColor : Color::black();
    glUniform3f(u.color, fog.r, fog.g, fog.b);
    if (s != nullptr) glUniform3f(u.params, s->fogDensity, s->fogStartDistance, s->fogEndDistance);
}

// Draws one mesh with the lit program, which Render has put in use with the camera, ambient and
// fog values set. Blending and depth writes are the caller's choice too.
void SceneRenderer::DrawMesh(const DrawItem& item) {
    const MeshRenderer& r = *item.renderer;
    const GpuMesh& mesh = MeshFor(r);
    const LitUniforms& u = litU_;
    glUniformMatrix4fv(u.model, 1, GL_FALSE, item.model.m.data());
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, item.model.NormalMatrix().data());
    glUniform2f(u.tiling, r.tiling.x, r.tiling.y);
    glUniform4f(u.color, r.color.r, r.color.g, r.color.b, r.color.a);
    glUniform3f(u.emission, r.emission.r, r.emission.g, r.emission.b);
    glUniform1i(u.lit, r.lit ? 1 : 0);
    // An unlit mesh leaves the light uniforms of the previous draw in place, as the shader does
    // not read them when uLit is off.
    if (r.lit) {
        SelectLights(item);
        glUniform1i(u.lightCount, lightCount_);
        if (lightCount_ > 0) {
            glUniform4fv(u.lightPos, lightCount_, lightPos_.data());
            glUniform4fv(u.lightColor, lightCount_, lightColor_.data());
            glUniform4fv(u.lightDir, lightCount_, lightDir_.data());
        }
    }
    glActiveTexture(GL_TEXTURE0);
    // White leaves the colour unchanged when multiplied, so untextured meshes need no shader of
    // their own.
    glBindTexture(GL_TEXTURE_2D, r.texture ? textures_.Get(*r.texture) : textures_.White());
    if (mesh.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

void SceneRenderer::CollectRenderers(const GameObject& object, std::vector<const MeshRenderer*>& out) const {
    // An inactive object ends the walk for its whole subtree.
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (const auto* r = dynamic_cast<const MeshRenderer*>(c.get()); r != nullptr && UiGeometry::Visible(*r))
            out.push_back(r);
    for (const Transform* child : object.transform().children()) CollectRenderers(child->gameObject(), out);
}

// Draws a ring around each highlighted object in two passes, using the stencil buffer of the bound
// framebuffer. The depth test is off, so a ring also shows through whatever stands in front.
void SceneRenderer::DrawOutlines(const Matrix4& viewProj, int width, int height) {
    if (highlights_.empty()) return;
    outline_->Use();
    glUniformMatrix4fv(outlineU_.viewProj, 1, GL_FALSE, viewProj.m.data());
    glUniform2f(outlineU_.screen, static_cast<float>(width), static_cast<float>(height));
    glEnable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    auto draw = [&](float pixels) {
        glUniform1f(outlineU_.width, pixels);
        for (const MeshRenderer* r : outlined_) {
            const GpuMesh& mesh = MeshFor(*r);
            if (mesh.indexCount == 0) continue;
            glUniformMatrix4fv(outlineU_.model, 1, GL_FALSE, poses_.LocalToWorld(r->transform()).m.data());
            glBindVertexArray(mesh.vao);
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            ++drawCalls_;
        }
    };
    for (const OutlineHighlight* h : highlights_) {
        // The object and its children are marked together, so the ring runs around the whole group
        // and not around each part.
        outlined_.clear();
        CollectRenderers(h->gameObject(), outlined_);
        // Cleared for each highlight, so the silhouette of one object cannot cut into the ring of
        // another.
        glClear(GL_STENCIL_BUFFER_BIT);
        // The silhouette marks the stencil; the grown silhouette is drawn only outside it: a ring.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        // Width 0 leaves the vertices where they are: this pass marks the exact silhouette and
        // writes no colour.
        draw(0.0f);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        Color c = h->outlineColor;
        glUniform4f(outlineU_.color, c.r, c.g, c.b, c.a);
        // A negative width would shrink the shape, so it counts as zero.
        draw(std::max(h->outlineWidth, 0.0f));
    }
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Gathers the quads of all the texts in world space and draws them with a single call.
void SceneRenderer::DrawWorldTexts(const Matrix4& viewProj, Vector3 eye, const RenderSettings* settings) {
    textVertices_.clear();
    for (const MeshText3D* label : texts_) {
        if (!std::isfinite(label->fontSize) || label->fontSize <= 0.0f) continue;
        quads_.clear();
        text_.Build(label, label->text, kWorldTextPixels, 0, 0, label->alignment, label->color, quads_);
        // A font size of 100 is one world unit per line's worth of pixels.
        float k = label->fontSize * 0.01f / kWorldTextPixels;
        Matrix4 model = poses_.LocalToWorld(label->transform());
        for (const TextQuad& q : quads_) {
            // Two triangles per quad. The lower edge y0 takes v1 and the upper edge y1 takes v0,
            // because v runs down the atlas while y runs up.
            const float corners[6][4] = {{q.x0, q.y0, q.u0, q.v1}, {q.x1, q.y0, q.u1, q.v1}, {q.x1, q.y1, q.u1, q.v0},
                                         {q.x0, q.y0, q.u0, q.v1}, {q.x1, q.y1, q.u1, q.v0}, {q.x0, q.y1, q.u0, q.v0}};
            for (const auto& corner : corners) {
                Vector3 w = model.MultiplyPoint({corner[0] * k, corner[1] * k, 0.0f});
                textVertices_.insert(textVertices_.end(),
                                     {w.x, w.y, w.z, corner[2], corner[3], q.color.r, q.color.g, q.color.b, q.color.a});
            }
        }
    }
    if (textVertices_.empty()) return;
    worldText_->Use();
    glUniformMatrix4fv(textU_.viewProj, 1, GL_FALSE, viewProj.m.data());
    glUniform1i(textU_.atlas, 0);
    SetFog(textU_.fog, eye, settings);
    // Done after all texts are built, so the texture and the scale below belong to the atlas that
    // the finished quads refer to.
    unsigned atlas = glyphs_.Update(text_.atlas());
    glUniform1f(textU_.uvScale, 1.0f / static_cast<float>(text_.atlas().size()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glDisable(GL_CULL_FACE);
    // Texts are hidden by nearer meshes but write no depth themselves, so the clear parts of a
    // glyph's quad cannot hide another text.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBindVertexArray(textVao_);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textVertices_.size() * sizeof(float)), textVertices_.data(),
                 GL_STREAM_DRAW);
    // A single glyph is 6 vertices of 9 floats, 54 in all.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(textVertices_.size() / 9));
    ++drawCalls_;
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Render(Scene& scene, int width, int height) {
    ++frame_;
    drawCalls_ = 0;
    const RenderSettings* settings = RenderSettings::Current();
    Color clear =
        settings == nullptr ? Color::black() : (settings->fog ? settings->fogColor : settings->backgroundColor);
    glViewport(0, 0, width, height);
    // With fog on, the background takes the fog's colour, so distant objects fade into it without
    // a visible edge.
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Camera* camera = Camera::main();
    // The picture is cleared even without a camera, so no old frame remains.
    if (camera == nullptr || width <= 0 || height <= 0) return;

    Matrix4 cameraToWorld = poses_.LocalToWorld(camera->transform());
    Vector3 eye = cameraToWorld.MultiplyPoint(Vector3::zero());
    float nearPlane = std::max(camera->nearClipPlane, 0.001f);
    // Far is kept beyond near, because the projection divides by their difference.
    float farPlane = std::max(camera->farClipPlane, nearPlane * 1.001f);
    float fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
    Matrix4 viewProj =
        Matrix4::Perspective(fov, static_cast<float>(width) / static_cast<float>(height), nearPlane, farPlane) *
        Matrix4::ViewFromWorld(cameraToWorld);
    Gather(scene, eye, viewProj);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glFrontFace(GL_CW);  // the engine's front faces are clockwise, and the view keeps the picture unmirrored
    glCullFace(GL_BACK);
    // Alpha has its own factors, so blending over an opaque picture keeps it opaque: drawing 0.5
    // over 1 gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    lit_->Use();
    glUniformMatrix4fv(litU_.viewProj, 1, GL_FALSE, viewProj.m.data());
    glUniform1i(litU_.texture, 0);
    Color ambient = settings != nullptr ? settings->ambientLight : Color{0.2f, 0.2f, 0.2f, 1.0f};
    glUniform3f(litU_.ambient, ambient.r, ambient.g, ambient.b);
    SetFog(litU_.fog, eye, settings);
    glDisable(GL_BLEND);
    for (const DrawItem& item : opaque_) DrawMesh(item);
    glEnable(GL_BLEND);
    // Transparent meshes are tested against the opaque ones but write no depth, so one cannot cut
    // away another that overlaps it.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent_) DrawMesh(item);
    // Depth writes must be back on before the next frame, as clearing the depth buffer obeys this
    // mask.
    glDepthMask(GL_TRUE);
    DrawWorldTexts(viewProj, eye, settings);
    DrawOutlines(viewProj, width, height);
    glBindVertexArray(0);
    // The HUD is drawn next, flat and in list order, and must not be depth tested or culled.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);

    // Custom meshes of destroyed or long hidden renderers are freed here. One last used in frame
    // 100 goes in frame 420, the first multiple of 60 more than 300 frames later. If its renderer
    // shows up again, MeshFor uploads it anew.
    if (frame_ % 60 == 0)
        for (auto it = custom_.begin(); it != custom_.end();) {
            if (frame_ - it->second.lastUsed > kPruneAfterFrames) {
                Release(it->second);
                it = custom_.erase(it);
            } else {
                ++it;
            }
        }
}

}  // namespace platform
