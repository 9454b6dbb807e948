#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// What every text label shares: UTF-8 text, colour and size. The three concrete labels
/// (Text, MeshText, MeshText3D) are distinct types so code can look each one up on its own.
class TextElement : public Component {
public:
    std::string text;  ///< UTF-8; the mesh texts accept rich-text tags
    Color color = Color::white();
    float fontSize = 32.0f;  ///< pixels (world units x 100 for MeshText3D)
    TextAlignment alignment = TextAlignment::MiddleCenter;

    static void Reflect(TypeBuilder<TextElement>& t);
};

/// The legacy UI text label.
class Text final : public TextElement {
public:
    static void Reflect(TypeBuilder<Text>& t);
};

/// The UI mesh text label (screen space).
class MeshText final : public TextElement {
public:
    static void Reflect(TypeBuilder<MeshText>& t);
};

/// A mesh text placed in the 3D world.
class MeshText3D final : public TextElement {
public:
    static void Reflect(TypeBuilder<MeshText3D>& t);
};

}  // namespace platform
