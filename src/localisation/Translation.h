#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "localisation/Language.h"
#include "localisation/TranslationData.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class TranslationText;

/// The scene-wide localisation manager: the current language, the translation table, and the
/// relabel pass that puts every marked text (a TranslationText) into the current language.
class Translation : public Singleton<Translation> {
public:
    using Language = ::Language;

    /// A static event without arguments. Subscribing and unsubscribing swap in a new list, so a
    /// subscriber may unsubscribe (or subscribe another) while the event is being raised.
    class UpdateEvent {
    public:
        using Handler = std::function<void()>;
        /// Returns a token for Remove.
        int Add(Handler handler);
        void Remove(int token);
        /// Calls every subscriber of the list as it stood when raising began.
        void Raise() const;
        bool HasSubscribers() const { return handlers_ && !handlers_->empty(); }

    private:
        using List = std::vector<std::pair<int, Handler>>;
        std::shared_ptr<const List> handlers_;
        int next_ = 0;
    };

    Language language = English;
    /// The table; scene files give a content path ("localisation/translations.csv"). Required.
    std::shared_ptr<TranslationData> translationData;

    /// Raised at the end of every completed relabel pass.
    static UpdateEvent OnTranslationUpdate;

    /// `str` in the current language; throws NullReferenceError without a table (even for "").
    std::string GetTranslationText(const std::string& str) const;
    /// Ids 0..5 set the language and start a relabel pass; any other id is ignored.
    void SetLanguageByID(int id);
    /// Stores `lang` (unchecked) and starts a relabel pass 0.1 s of real time later.
    void SetLanguange(Language lang);

    /// Applies a "valLanguage" saved in the save store's default file, then starts a pass.
    void Start() override;

    /// Registers the content loader for translation tables (CSV) read by scene fields.
    static void RegisterAssetLoader();
    static void Reflect(platform::TypeBuilder<Translation>& t);

private:
    platform::Routine UpdateTranslation();

    std::vector<platform::Ref<TranslationText>> translationTexts;  ///< the last pass's marked texts
    std::vector<TranslationText*> found_;                          ///< scratch for the scene search
};
