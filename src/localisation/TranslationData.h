#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "localisation/Language.h"
#include "localisation/LocaleData.h"

/// The translation table: rows of a key and six phrases, authored in
/// content/localisation/translations.csv. Row order is lookup order.
class TranslationData {
public:
    std::vector<LocaleData> localeData;

    /// The phrase of the first row that holds `str` (as its Id or in any language, exact bytes, no
    /// trimming or case folding) in `language`'s column, as stored: "" and "-" come back as they are,
    /// with no fall-back. `str` itself when it is empty, when no row holds it, or when `language` is
    /// outside 0..5. Walks every row on each call (no index); allocates only the returned string.
    std::string GetTranslationText(const std::string& str, Language language) const;

    /// The lookup through a table reference that may be unassigned: an empty `str` comes back
    /// unchanged; a non-empty one with no table throws platform::NullReferenceError.
    static std::string GetTranslationText(const TranslationData* data, const std::string& str, Language language);

    /// Authoring: appends a row "New translation" whose six phrases are "-" (not yet translated).
    void AddNewTranslation();
    void AddNewTranslationData(LocaleData data);

    /// Reads a table from CSV whose header is exactly `Id,English,Indonesia,Melayu,Rusia,Arab,Chinese`
    /// and whose every row has seven fields; rows keep file order. Throws platform::CsvError naming the
    /// file and line for a wrong header, a wrong field count or malformed CSV, and std::runtime_error
    /// for a file that cannot be read.
    static TranslationData LoadCsv(const std::string& path);
    static TranslationData FromCsvText(std::string_view text, const std::string& sourceName);
};
