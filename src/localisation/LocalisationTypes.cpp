/*
 * Registers both translation components, then installs two global hooks: the table loader for
 * assets and the loading screen's text lookup.
 */
#include "localisation/LocalisationTypes.h"

#include "localisation/LoadingScreenTexts.h"
#include "localisation/Translation.h"
#include "localisation/TranslationText.h"
#include "platform/core/TypeRegistry.h"

void RegisterLocalisationTypes(platform::TypeRegistry& r) {
    r.Register<Translation>("Translation");
    r.Register<TranslationText>("TranslationText");
    Translation::RegisterAssetLoader();
    LoadingScreenTexts::Install();
}
