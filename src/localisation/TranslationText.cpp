/*
 * Captures a label's shown text as the lookup key and writes the translated phrase back.
 * InitComponents must run before SetTranslation, which writes only to the labels found there.
 */
#include "localisation/TranslationText.h"

#include "platform/core/TypeRegistry.h"

// With no label component present, translation keeps its earlier value.
void TranslationText::InitComponents() {
    meshTextUI = GetComponent<platform::MeshText>();
    meshText3D = GetComponent<platform::MeshText3D>();
    textUI = GetComponent<platform::Text>();
    // Later ones win: the legacy text over the UI mesh text over the 3D mesh text.
    if (meshText3D) translation = meshText3D->text;
    if (meshTextUI) translation = meshTextUI->text;
    if (textUI) translation = textUI->text;
}

// Updates each label found, not just the one that supplied the key.
void TranslationText::SetTranslation(const std::string& translate) {
    if (meshTextUI) meshTextUI->text = translate;
    if (meshText3D) meshText3D->text = translate;
    if (textUI) textUI->text = translate;
}

void TranslationText::Reflect(platform::TypeBuilder<TranslationText>& t) {
    t.Base<platform::Component>()
        .Field("translation", &TranslationText::translation)
        .Op("InitComponents", &TranslationText::InitComponents)
        .Op("SetTranslation", &TranslationText::SetTranslation);
}
