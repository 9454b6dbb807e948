/*
 * Registers the fields that all labels share once, on TextElement; the concrete labels name it as
 * their base and add no fields of their own.
 */
#include "platform/ui/TextElement.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void TextElement::Reflect(TypeBuilder<TextElement>& t) {
    t.Base<Component>()
        .Field("text", &TextElement::text)
        .Field("color", &TextElement::color)
        .Field("fontSize", &TextElement::fontSize)
        .Field("alignment", &TextElement::alignment);
}

void Text::Reflect(TypeBuilder<Text>& t) { t.Base<TextElement>(); }
void MeshText::Reflect(TypeBuilder<MeshText>& t) { t.Base<TextElement>(); }
void MeshText3D::Reflect(TypeBuilder<MeshText3D>& t) { t.Base<TextElement>(); }

}  // namespace platform
