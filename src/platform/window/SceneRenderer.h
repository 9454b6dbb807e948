#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/render/MeshData.h"

namespace platform {

class Camera;
class ErrorReport;
class GameObject;
class GlProgram;
class GlyphTexture;
class HudText;
class Light;
class MeshRenderer;
class MeshText3D;
class OutlineHighlight;
class PoseAnimator;
class RenderSettings;
class Scene;
class TextureCache;
struct TextQuad;

/// Draws the 3D scene with OpenGL 3.3: every MeshRenderer (built-in or inline meshes, colour
/// and texture), lit per pixel by the few point and spot lights that reach each one, plus the
/// ambient light and fog of the scene's RenderSettings, seen by the main camera with its field
/// of view; then the 3D mesh texts, and outlines round highlighted objects (seen through walls).
class SceneRenderer {
public:
    static constexpr int kMaxLightsPerObject = 4;  ///< the shader's MAX_LIGHTS

    /// Objects are drawn where `poses` shows them (their transforms plus their animators' poses).
    SceneRenderer(TextureCache& textures, HudText& text, GlyphTexture& glyphs, const PoseAnimator& poses,
                  ErrorReport& errors);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Clears and draws into the bound framebuffer of `width` x `height` pixels.
    void Render(Scene& scene, int width, int height);
    /// Draw calls of the last Render.
    int drawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        bool doubleSided = false;
        float boundingRadius = 0;
        std::size_t signature = 0;  // inline meshes: rebuilt when their lists change
        long long lastUsed = 0;
    };
    struct DrawItem {
        const MeshRenderer* renderer;
        Matrix4 model;
        Vector3 centre;
        float radius;
        float depth;
    };
    struct LightItem {
        const Light* light;
        Vector3 position;
        Vector3 direction;
    };

    struct FogUniforms {
        int eye = -1, mode = -1, color = -1, params = -1;
    };
    struct LitUniforms {
        int model, normalMatrix, tiling, color, emission, lit, lightCount, lightPos, lightColor, lightDir;
        int viewProj, texture, ambient;
        FogUniforms fog;
    };
    struct OutlineUniforms {
        int model, viewProj, screen, width, color;
    };
    struct TextUniforms {
        int viewProj, uvScale, atlas;
        FogUniforms fog;
    };
    static FogUniforms FindFog(const GlProgram& program);

    void Gather(Scene& scene, Vector3 eye, const Matrix4& viewProj);
    const GpuMesh& MeshFor(const MeshRenderer& renderer);
    void Upload(const MeshData& data, GpuMesh& out);
    void Release(GpuMesh& mesh);
    void DrawMesh(const DrawItem& item);
    void SelectLights(const DrawItem& item);
    void DrawOutlines(const Matrix4& viewProj, int width, int height);
    void CollectRenderers(const GameObject& object, std::vector<const MeshRenderer*>& out) const;
    void DrawWorldTexts(const Matrix4& viewProj, Vector3 eye, const RenderSettings* settings);
    static void SetFog(const FogUniforms& u, Vector3 eye, const RenderSettings* settings);

    TextureCache& textures_;
    HudText& text_;
    GlyphTexture& glyphs_;
    const PoseAnimator& poses_;
    ErrorReport& errors_;
    std::unique_ptr<GlProgram> lit_;
    std::unique_ptr<GlProgram> worldText_;
    std::unique_ptr<GlProgram> outline_;
    OutlineUniforms outlineU_{};
    std::vector<const OutlineHighlight*> highlights_;
    std::vector<const MeshRenderer*> outlined_;
    LitUniforms litU_{};
    TextUniforms textU_{};
    std::array<GpuMesh, 6> primitives_{};
    std::unordered_map<std::uint64_t, GpuMesh> custom_;  // by the renderer's handle
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<LightItem> lights_;
    std::vector<const MeshText3D*> texts_;
    std::vector<std::pair<float, int>> lightOrder_;
    std::array<float, 4 * kMaxLightsPerObject> lightPos_{}, lightColor_{}, lightDir_{};
    int lightCount_ = 0;
    std::vector<TextQuad> quads_;
    std::vector<float> textVertices_;
    unsigned textVao_ = 0, textVbo_ = 0;
    long long frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace platform
