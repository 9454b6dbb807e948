/*
 * Adapts the static table lookup to the loading screen's text hook. Because it uses the overload
 * that accepts a null table, empty texts pass through unassigned tables.
 */
#include "localisation/LoadingScreenTexts.h"

#include "localisation/Translation.h"
#include "platform/scenes/LoadingScreen.h"

std::string LoadingScreenTexts::Translate(const std::string& text) {
    const Translation& translation = Singleton<Translation>::Instance();
    return TranslationData::GetTranslationText(translation.translationData.get(), text, translation.language);
}

void LoadingScreenTexts::Install() { platform::LoadingScreen::SetTextHook(&LoadingScreenTexts::Translate); }
