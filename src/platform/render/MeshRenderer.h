#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Sprite;

/// The built-in meshes, sized as the colliders size them. `Custom` uses the inline lists.
enum class PrimitiveType {
    Cube,      ///< 1 m box
    Sphere,    ///< 1 m across
    Capsule,   ///< 2 m tall along y, 0.5 m radius
    Cylinder,  ///< 2 m tall along y, 1 m across
    Plane,     ///< 10 m square in x and z, facing up
    Quad,      ///< 1 m square in x and y, facing -z
    Custom,
};
/// "Cube", "Sphere", ...; "" for an unknown value.
std::string_view PrimitiveTypeName(PrimitiveType type);
bool PrimitiveTypeFromName(std::string_view name, PrimitiveType& out);

template <class E>
struct EnumNames;
template <>
struct EnumNames<PrimitiveType> {
    static bool FromName(const std::string& name, PrimitiveType& out) { return PrimitiveTypeFromName(name, out); }
};

/// Draws a mesh at its object's transform. Plain state: headless runs load and keep it, the
/// window draws it. Triangles whose indices fall outside `vertices` are skipped when drawn.
class MeshRenderer final : public Component {
public:
    PrimitiveType mesh = PrimitiveType::Cube;
    std::vector<Vector3> vertices;  ///< Custom: local positions, metres before the object's scale
    std::vector<int> triangles;     ///< Custom: three indices into `vertices` per triangle
    std::vector<Vector2> uv;        ///< Custom: one per vertex, or empty (then planar from x and z)

    Color color = Color::white();     ///< multiplies the texture
    std::shared_ptr<Sprite> texture;  ///< PNG under content/, or unset for plain colour
    Vector2 tiling{1, 1};             ///< texture repeats across each face
    Color emission = Color::black();  ///< added after lighting (lamp bulbs, glowing signs)
    bool lit = true;                  ///< false: colour and emission only, no lights or ambient

    static void Reflect(TypeBuilder<MeshRenderer>& t);
};

}  // namespace platform
