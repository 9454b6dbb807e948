/*
 * Table-driven checks feed CSV text to the parser and compare the records, their starting lines
 * and the errors thrown. Good text is flattened by two local helpers into plain vectors, so one
 * EXPECT_EQ can compare a whole table. Bad text must throw CsvError, whose line number and message
 * are both checked. The last test does the same through a real file in the temp directory, with
 * the process id in its name so that test processes running side by side do not share it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/save/CsvReader.h"

using platform::CsvError;
using platform::CsvReader;
using platform::CsvRecord;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Drops the line numbers, so that expected tables can be written as nested string lists.
Rows Fields(const std::vector<CsvRecord>& records) {
    Rows rows;
    for (const auto& record : records) rows.push_back(record.fields);
    return rows;
}

std::vector<std::size_t> Lines(const std::vector<CsvRecord>& records) {
    std::vector<std::size_t> lines;
    for (const auto& record : records) lines.push_back(record.line);
    return lines;
}

}  // namespace

TEST(CsvReader, ReadsWellFormedText) {
    struct Case {
        const char* what;
        std::string text;
        // An empty list expects no record at all, which differs from {{""}}, one record with one
        // empty field.
        Rows rows;
    };
    // A blank line vanishes, but a line holding just a pair of quotes is a record with one empty
    // field. Commas separate fields rather than end them, so ",,\n," gives three empty fields and
    // then two. Inside quotes CRLF turns into LF, while a CR alone stays.
    const Case cases[] = {
        {"empty text", "", {}},
        {"one field", "a", {{"a"}}},
        {"plain fields, LF", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"no final line break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"CRLF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"mixed line ends", "a\r\nb\nc", {{"a"}, {"b"}, {"c"}}},
        {"empty fields", ",,\n,", {{"", "", ""}, {"", ""}}},
        {"trailing comma", "a,\n", {{"a", ""}}},
        {"spaces are kept", " a , b ", {{" a ", " b "}}},
        {"quoted comma", "\"a,b\",c", {{"a,b", "c"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
        {"only a doubled quote", "\"\"\"\"", {{"\""}}},
        {"quoted empty field", "\"\",a", {{"", "a"}}},
        {"a record of one empty field", "\"\"\n", {{""}}},
        {"LF inside quotes", "\"two\nlines\",x\ny", {{"two\nlines", "x"}, {"y"}}},
        {"CRLF inside quotes reads as LF", "\"two\r\nlines\"\r\n", {{"two\nlines"}}},
        {"lone CR inside quotes is kept", "\"a\rb\"", {{"a\rb"}}},
        {"quoted field at line end", "a,\"b\"\nc", {{"a", "b"}, {"c"}}},
        {"byte order mark", "\xEF\xBB\xBFId,English\nx,y", {{"Id", "English"}, {"x", "y"}}},
        {"BOM only", "\xEF\xBB\xBF", {}},
        {"blank lines are no records", "a\n\n\r\nb\n\n", {{"a"}, {"b"}}},
        {"UTF-8 text", "中文,Русский,العربية,\"😀, ok\"", {{"中文", "Русский", "العربية", "😀, ok"}}},
        {"a BOM later on is text", "a\n\xEF\xBB\xBF!", {{"a"}, {"\xEF\xBB\xBF!"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fields(CsvReader::Parse(c.text)), c.rows);
    }
}

TEST(CsvReader, RecordsKnowTheLineTheyStartOn) {
    const auto records = CsvReader::Parse("h1,h2\r\n\"multi\r\nline\",x\r\n\r\nlast,y\r\n");
    EXPECT_EQ(Fields(records), (Rows{{"h1", "h2"}, {"multi\nline", "x"}, {"last", "y"}}));
    EXPECT_EQ(Lines(records), (std::vector<std::size_t>{1, 2, 5}));
}

TEST(CsvReader, MalformedTextNamesTheLine) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t line;
        const char* reason;
    };
    const Case cases[] = {
        {"quote inside an unquoted field", "a,b\nc,d\"e\n", 2, "a quote inside an unquoted field"},
        {"quote at the end of an unquoted field", "ab\"", 1, "a quote inside an unquoted field"},
        {"text after the closing quote", "a\n\"b\"c,d", 2, "characters after the closing quote"},
        {"space after the closing quote", "\"b\" ,d", 1, "characters after the closing quote"},
        {"text after a quoted line break", "x\n\"a\nb\"c", 3, "characters after the closing quote"},
        {"unterminated quoted field", "a\nb,\"open\nand on\nand on", 2, "never closed"},
        {"unterminated after a doubled quote", "\"a\"\"", 1, "never closed"},
        {"a lone carriage return", "a\rb\nc", 1, "carriage return without a line feed"},
        {"lines count after blank lines and quotes", "a\n\n\"x\ny\"\nbad\"", 5, "a quote inside an unquoted field"},
        {"not UTF-8", "ok\nLatin-1 caf\xE9\n", 2, "not UTF-8"},
        {"truncated UTF-8 at the end", "a,\xE4\xB8", 1, "not UTF-8"},
        {"overlong UTF-8", "\xC0\xAF", 1, "not UTF-8"},
        {"UTF-16 surrogate", "\xED\xA0\x80", 1, "not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            CsvReader::Parse(c.text, "table.csv");
            // ADD_FAILURE notes the miss and goes on to the next case, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no error";
        } catch (const CsvError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the start, so the message has
            // to begin with the prefix, such as "table.csv:2: ".
            EXPECT_EQ(message.rfind("table.csv:" + std::to_string(c.line) + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

TEST(CsvReader, ErrorsWithoutASourceSayLine) {
    try {
        CsvReader::Parse("a\nb\"");
        FAIL();
    } catch (const CsvError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("line 2: ", 0), 0u) << e.what();
    }
    // Callers that catch std::runtime_error therefore get parse errors too.
    static_assert(std::is_base_of_v<std::runtime_error, CsvError>);
}

TEST(CsvReader, ReadsFilesAndNamesThemInErrors) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quillmoor-csv-test-" + std::to_string(::getpid()) + ".csv");
    {
        // The inner scope closes and so flushes the stream before ReadFile opens the path. Binary
        // mode keeps the CRLF bytes as written.
        std::ofstream out(path, std::ios::binary);
        out << "\xEF\xBB\xBFId,Text\r\nk,\"v, w\"\r\nbad\"\r\n";
    }
    try {
        CsvReader::ReadFile(path.string());
        ADD_FAILURE() << "no error";
    } catch (const CsvError& e) {
        EXPECT_EQ(e.Line(), 3u);
        EXPECT_NE(std::string(e.what()).find(path.string() + ":3:"), std::string::npos) << e.what();
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "Id,Text\nk,\"v, w\"\n";
    }
    EXPECT_EQ(Fields(CsvReader::ReadFile(path.string())), (Rows{{"Id", "Text"}, {"k", "v, w"}}));
    std::filesystem::remove(path);

    try {
        CsvReader::ReadFile(path.string());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        // A file that cannot be opened is a plain runtime_error, so callers can tell it from
        // malformed text.
        EXPECT_EQ(dynamic_cast<const CsvError*>(&e), nullptr);
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
}
