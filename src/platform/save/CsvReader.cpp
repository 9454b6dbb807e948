/*
 * Turns CSV text into records in two passes over one in-memory buffer. The first pass checks the
 * encoding of the whole text, which lets the second compare single bytes: every byte of a
 * multi-byte UTF-8 character is 0x80 or above, so none can pass for a comma, quote or line break.
 * Both passes count lines by line feeds, starting at 1. The first fault in either throws with its
 * line, so a caller gets all the records or none.
 */
#include "platform/save/CsvReader.h"

#include <cstdio>

#include "platform/core/DataFile.h"

namespace platform {

namespace {

std::string Where(const std::string& source, std::size_t line) {
    return (source.empty() ? "line " : source + ":") + std::to_string(line);
}

// Rejects overlong forms, surrogates and code points above U+10FFFF, as UTF-8 itself does.
void CheckUtf8(std::string_view text, const std::string& source) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        unsigned char lead = byte(i);
        if (lead < 0x80) {
            if (lead == '\n') ++line;
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // The narrowed second byte does the rejecting: E0 9F BF would spell U+07FF, which fits
            // in two bytes, ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be
            // U+110000.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        // Length stays 0 for a stray continuation byte or an impossible lead. The size test must
        // come before byte(i + 1), or a sequence cut off by the end of the text would be read past
        // it.
        bool valid = length != 0 && i + length <= text.size() && byte(i + 1) >= low && byte(i + 1) <= high;
        for (std::size_t k = 2; valid && k < length; ++k) valid = (byte(i + k) & 0xC0) == 0x80;
        if (!valid) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", lead);
            throw CsvError(source, line,
                           std::string("the text is not UTF-8 (bad byte sequence starting with ") + hex + ")");
        }
        i += length;
    }
}

}  // namespace

CsvError::CsvError(const std::string& source, std::size_t line, const std::string& what)
    : std::runtime_error(Where(source, line) + ": " + what), line_(line) {}

std::vector<CsvRecord> CsvReader::Parse(std::string_view text, const std::string& source) {
    // Left in place, the mark would join the first field, and a quote after it would count as a
    // quote inside an unquoted field.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    CheckUtf8(text, source);

    const std::size_t n = text.size();
    auto isCrLf = [&](std::size_t k) { return text[k] == '\r' && k + 1 < n && text[k + 1] == '\n'; };

    std::vector<CsvRecord> records;
    std::size_t i = 0;
    std::size_t line = 1;
    while (i < n) {
        if (text[i] == '\n' || isCrLf(i)) {  // a line with nothing on it
            i += text[i] == '\n' ? 1 : 2;
            ++line;
            continue;
        }
        CsvRecord record{line, {}};
        // Each pass reads one field. After a comma it runs even at the end of the text, so "a,"
        // gives two fields, the second empty.
        for (;;) {
            std::string field;
            if (i < n && text[i] == '"') {
                const std::size_t opened = line;
                ++i;
                for (;;) {
                    if (i >= n) throw CsvError(source, opened, "a quoted field opens here and is never closed");
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // A carriage return without a line feed fails this test and is kept in the
                    // field as it is.
                    if (isCrLf(i)) {
                        field += '\n';
                        i += 2;
                        ++line;
                        continue;
                    }
                    if (text[i] == '\n') ++line;
                    field += text[i++];
                }
                if (i < n && text[i] != ',' && text[i] != '\n' && !isCrLf(i))
                    throw CsvError(source, line,
                                   "characters after the closing quote of a field (a quote inside a quoted field is "
                                   "written \"\")");
            } else {
                const std::size_t start = i;
                while (i < n && text[i] != ',' && text[i] != '\n' && !isCrLf(i)) {
                    if (text[i] == '"')
                        throw CsvError(source, line,
                                       "a quote inside an unquoted field (quote the whole field and double the quote)");
                    if (text[i] == '\r')
                        throw CsvError(source, line, "a carriage return without a line feed outside quotes");
                    ++i;
                }
                field.assign(text.substr(start, i - start));
            }
            record.fields.push_back(std::move(field));

            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            if (i < n) {  // the line break that ends the record
                // Both field branches stop only at a comma, a line break or the end, so anything
                // but a line feed here is the first byte of a CRLF.
                i += text[i] == '\n' ? 1 : 2;
                ++line;
            }
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<CsvRecord> CsvReader::ReadFile(const std::string& path) { return Parse(DataFile::Read(path), path); }

}  // namespace platform
