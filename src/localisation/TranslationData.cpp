/*
 * Loads translation rows from CSV and finds phrases by linear search. Both CSV entry points feed
 * FromRecords, which checks the header and field counts before building rows. One array of member
 * pointers, kFields, drives both the filling of rows and the lookup, so its order must agree with
 * the header and with the Language values.
 */
#include "localisation/TranslationData.h"

#include <array>
#include <utility>

#include "platform/core/EngineError.h"
#include "platform/save/CsvReader.h"

namespace {

// Fields in matching order; the six language columns sit at the index of their Language value + 1.
constexpr std::array<std::string LocaleData::*, 7> kFields = {
    &LocaleData::Id,    &LocaleData::English, &LocaleData::Indonesia, &LocaleData::Melayu,
    &LocaleData::Rusia, &LocaleData::Arab,    &LocaleData::Chinese,
};
// Must stay in kFields order, since columns are copied by position; kHeaderLine repeats the same
// names for error messages.
constexpr std::array<const char*, 7> kHeader = {"Id", "English", "Indonesia", "Melayu", "Rusia", "Arab", "Chinese"};
constexpr const char* kHeaderLine = "Id,English,Indonesia,Melayu,Rusia,Arab,Chinese";

bool Holds(const LocaleData& row, const std::string& str) {
    for (auto field : kFields)
        if (row.*field == str) return true;
    return false;
}

// Builds into a local table, so a bad row throws and no partial table is returned. A file with
// only the header gives an empty table, whose lookups return their input.
TranslationData FromRecords(const std::vector<platform::CsvRecord>& records, const std::string& sourceName) {
    if (records.empty())
        throw platform::CsvError(sourceName, 1, std::string("the file is empty; expected the header ") + kHeaderLine);

    const platform::CsvRecord& header = records.front();
    bool headerOk = header.fields.size() == kHeader.size();
    for (size_t i = 0; headerOk && i < kHeader.size(); ++i) headerOk = header.fields[i] == kHeader[i];
    if (!headerOk)
        throw platform::CsvError(sourceName, header.line, std::string("the header must be exactly ") + kHeaderLine);

    TranslationData table;
    // The empty case has already thrown, so the subtraction cannot wrap around.
    table.localeData.reserve(records.size() - 1);
    for (size_t r = 1; r < records.size(); ++r) {
        const platform::CsvRecord& record = records[r];
        if (record.fields.size() != kFields.size())
            throw platform::CsvError(sourceName, record.line,
                                     "a row has " + std::to_string(record.fields.size()) +
                                         (record.fields.size() == 1 ? " field" : " fields") +
                                         "; every row needs 7 (Id and six languages)");
        LocaleData row;
        for (size_t f = 0; f < kFields.size(); ++f) row.*kFields[f] = record.fields[f];
        table.localeData.push_back(std::move(row));
    }
    return table;
}

}  // namespace

std::string TranslationData::GetTranslationText(const std::string& str, Language language) const {
    // Outside 0..5 every matching row would be passed over, so the answer is the input; skip the walk.
    if (str.empty() || language < English || language > Chinese) return str;
    // The first matching row wins, even if a later one also holds the text. For Rusia, value 3,
    // the result comes from kFields[4], as index 0 is the Id.
    for (const LocaleData& row : localeData)
        if (Holds(row, str)) return row.*kFields[static_cast<size_t>(language) + 1];
    return str;
}

std::string TranslationData::GetTranslationText(const TranslationData* data, const std::string& str,
                                                Language language) {
    // Tested before the table, so blank labels work without one.
    if (str.empty()) return str;
    if (!data)
        throw platform::NullReferenceError(
            "The translation table (TranslationData) is not assigned; cannot translate \"" + str + "\"");
    return data->GetTranslationText(str, language);
}

// Repeated calls append rows with the same Id; a lookup by that Id reaches only the first, so
// rename each row.
void TranslationData::AddNewTranslation() {
    AddNewTranslationData(LocaleData("New translation", "-", "-", "-", "-", "-", "-"));
}

// Appending keeps the priority of existing rows that hold the same phrase.
void TranslationData::AddNewTranslationData(LocaleData data) { localeData.push_back(std::move(data)); }

TranslationData TranslationData::FromCsvText(std::string_view text, const std::string& sourceName) {
    return FromRecords(platform::CsvReader::Parse(text, sourceName), sourceName);
}

TranslationData TranslationData::LoadCsv(const std::string& path) {
    return FromRecords(platform::CsvReader::ReadFile(path), path);
}
