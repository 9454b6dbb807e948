// CSV text from the fuzzer: read, write back in RFC 4180 form, read again to the same records;
// the translation table built from it must answer look-ups.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "localisation/TranslationData.h"
#include "platform/save/CsvReader.h"

namespace {

std::string Write(const std::vector<platform::CsvRecord>& records) {
    std::string out;
    for (const auto& record : records) {
        for (size_t f = 0; f < record.fields.size(); ++f) {
            if (f > 0) out += ',';
            out += '"';
            for (char c : record.fields[f]) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

// The reader turns a CRLF inside quotes into LF, so a field holding CR LF (read from CR CR LF)
// reads back with LF alone: that is the one change a round trip may make.
std::string ReadsBackAs(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\r' && i + 1 < field.size() && field[i + 1] == '\n') continue;
        out += field[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<platform::CsvRecord> records;
    try {
        records = platform::CsvReader::Parse(text, "fuzz.csv");
    } catch (const platform::CsvError&) {
        return 0;
    }
    const std::vector<platform::CsvRecord> again = platform::CsvReader::Parse(Write(records), "again.csv");
    if (again.size() != records.size()) std::abort();
    for (size_t r = 0; r < records.size(); ++r) {
        if (again[r].fields.size() != records[r].fields.size()) std::abort();
        for (size_t f = 0; f < records[r].fields.size(); ++f)
            if (again[r].fields[f] != ReadsBackAs(records[r].fields[f])) std::abort();
    }
    try {
        TranslationData table = TranslationData::FromCsvText(text, "fuzz.csv");
        for (const LocaleData& row : table.localeData) (void)table.GetTranslationText(row.English, Chinese);
    } catch (const platform::CsvError&) {
    }
    return 0;
}
