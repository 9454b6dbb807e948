/*
 * Converts primitive types to and from their names through one shared table, and binds the
 * renderer's fields to the string keys they are registered under.
 */
#include "platform/render/MeshRenderer.h"

#include <array>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Sprite.h"

namespace platform {

namespace {
// Indexed by the enum's value, so the order must match PrimitiveType's declaration: Capsule is 2
// and so is its name's slot.
constexpr std::array<std::string_view, 7> kNames = {"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "Custom"};
}  // namespace

std::string_view PrimitiveTypeName(PrimitiveType type) {
    // A negative value wraps to a huge index here, so the single upper bound check rejects it too.
    auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

// On failure `out` keeps its old value.
bool PrimitiveTypeFromName(std::string_view name, PrimitiveType& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) {
            out = static_cast<PrimitiveType>(i);
            return true;
        }
    return false;
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Base<Component>()
        .Field("mesh", &MeshRenderer::mesh)
        .Field("vertices", &MeshRenderer::vertices)
        .Field("triangles", &MeshRenderer::triangles)
        .Field("uv", &MeshRenderer::uv)
        .Field("color", &MeshRenderer::color)
        .Field("texture", &MeshRenderer::texture)
        .Field("tiling", &MeshRenderer::tiling)
        .Field("emission", &MeshRenderer::emission)
        .Field("lit", &MeshRenderer::lit);
}

}  // namespace platform
