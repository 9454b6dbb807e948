/*
 * Holds the language and relabels marked texts in a delayed pass. Start and each accepted language
 * change launch the UpdateTranslation coroutine, which waits, gathers the TranslationText objects,
 * has each capture its shown text, and writes back the phrase found for it. Since the table
 * matches phrases of any language, the text now on a label serves as the key for the next
 * language. Subscribers are told last, once the labels are updated.
 */
#include "localisation/Translation.h"

#include <algorithm>

#include "localisation/TranslationText.h"
#include "platform/core/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"
#include "platform/time/Time.h"

namespace {

constexpr const char* kLanguageKey = "valLanguage";
constexpr double kRelabelDelay = 0.1;  // seconds of real time, so a pass also completes while paused

}  // namespace

Translation::UpdateEvent Translation::OnTranslationUpdate;

// Copies the list instead of editing it, because a Raise in progress may still be walking the old
// one. Tokens start at 1.
int Translation::UpdateEvent::Add(Handler handler) {
    auto list = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
    int token = ++next_;
    list->emplace_back(token, std::move(handler));
    handlers_ = std::move(list);
    return token;
}

void Translation::UpdateEvent::Remove(int token) {
    if (!handlers_) return;
    auto list = std::make_shared<List>(*handlers_);
    std::erase_if(*list, [token](const auto& entry) { return entry.first == token; });
    handlers_ = std::move(list);
}

// The snapshot keeps the list alive while handlers run; a handler removed during the round is
// still called in that round.
void Translation::UpdateEvent::Raise() const {
    std::shared_ptr<const List> snapshot = handlers_;
    if (!snapshot) return;
    for (const auto& entry : *snapshot) entry.second();
}

std::string Translation::GetTranslationText(const std::string& str) const {
    if (!translationData)
        throw platform::NullReferenceError("The translation table (TranslationData) of Translation is not assigned");
    return translationData->GetTranslationText(str, language);
}

void Translation::SetLanguageByID(int id) {
    // The unsigned cast folds both bounds into one test: -1 becomes a huge value and is rejected
    // like 6.
    if (static_cast<unsigned>(id) <= static_cast<unsigned>(Chinese)) SetLanguange(static_cast<Language>(id));
}

void Translation::SetLanguange(Language lang) {
    language = lang;
    StartCoroutine(UpdateTranslation());
}

void Translation::Start() {
    platform::SaveStore store(platform::SaveStore::DefaultDirectory());
    if (store.HasKey(kLanguageKey)) SetLanguageByID(store.LoadInt(kLanguageKey, platform::SaveStore::DefaultFile, -1));
    StartCoroutine(UpdateTranslation());
}

platform::Routine Translation::UpdateTranslation() {
    co_await platform::WaitForSecondsRealtime{kRelabelDelay};
    // These raw pointers are used only before the coroutine can suspend again. With no table
    // assigned, the first non-empty text throws and the event is not raised.
    found_.clear();
    platform::Engine::Current().scene().FindObjectsOfType<TranslationText>(found_, true);
    translationTexts.assign(found_.begin(), found_.end());
    for (TranslationText* text : found_) {
        text->InitComponents();
        // Table and language are read now, not when the pass began.
        text->SetTranslation(TranslationData::GetTranslationText(translationData.get(), text->translation, language));
    }
    if (OnTranslationUpdate.HasSubscribers()) OnTranslationUpdate.Raise();
}

void Translation::RegisterAssetLoader() {
    platform::Assets::RegisterLoader<TranslationData>([](const std::string& fullPath) {
        return std::make_shared<TranslationData>(TranslationData::LoadCsv(fullPath));
    });
}

void Translation::Reflect(platform::TypeBuilder<Translation>& t) {
    t.Base<platform::Component>()
        .Field("language", &Translation::language)
        .Field("translationData", &Translation::translationData)
        .Op("SetLanguageByID", &Translation::SetLanguageByID)
        .Op("SetLanguange", &Translation::SetLanguange);
}
