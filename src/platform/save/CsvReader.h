#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Malformed CSV: the message reads "<source>:<line>: <what>" ("line <line>: <what>" without a source).
class CsvError : public std::runtime_error {
public:
    CsvError(const std::string& source, std::size_t line, const std::string& what);
    /// 1-based line of the fault; for a quoted field that never closes, the line where it opens.
    std::size_t Line() const { return line_; }

private:
    std::size_t line_;
};

/// One record and the 1-based line it starts on (records with quoted line breaks span several lines).
struct CsvRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

/// RFC 4180 reader for UTF-8 text.
/// - Fields are separated by ',' and records by CRLF or LF; the last line break is optional.
/// - A quoted field may hold commas, line breaks and doubled quotes (`""` reads as `"`); a CRLF
///   inside quotes reads as LF, so a file reads the same whatever line ends it was checked out with.
/// - A leading UTF-8 byte order mark is skipped. A line with no characters at all is no record
///   (write `""` for a record of one empty field). Spaces around fields are kept.
/// - Throws CsvError for a quote inside an unquoted field, characters after a closing quote, a
///   quoted field that never closes, a carriage return not followed by LF outside quotes, and bytes
///   that are not UTF-8.
/// - Records may have different field counts; the caller checks its own shape.
class CsvReader {
public:
    /// `source` names the text in error messages (usually its file name).
    static std::vector<CsvRecord> Parse(std::string_view text, const std::string& source = {});
    /// Reads (through DataFile: regular files only, size-limited) and parses a file; a file that
    /// cannot be read throws DataFileError, a std::runtime_error naming it.
    static std::vector<CsvRecord> ReadFile(const std::string& path);
};

}  // namespace platform
