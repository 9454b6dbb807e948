#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextElement.h"

/// Marks a text element for relabelling: every pass of Translation reads the element's current
/// text as the lookup key and writes the phrase in the current language back.
class TranslationText : public platform::Component {
public:
    /// The lookup key: the element's text as captured by the last InitComponents.
    std::string translation;

    // Bound by InitComponents on every pass; run-time state, never stored with the scene.
    platform::Ref<platform::MeshText> meshTextUI;
    platform::Ref<platform::MeshText3D> meshText3D;
    platform::Ref<platform::Text> textUI;

    /// Binds this object's text elements and captures the current text into `translation`
    /// (the legacy text wins over the UI mesh text, which wins over the 3D mesh text).
    void InitComponents();
    /// Writes `translate` to every bound element.
    void SetTranslation(const std::string& translate);

    static void Reflect(platform::TypeBuilder<TranslationText>& t);
};
