/*
 * Checks the translation table in two stages: small tables built in memory pin down lookup,
 * appending and CSV parsing, then the shipped CSV file is checked for its content. A lookup
 * searches the rows from the top for one holding the text as its Id or in a language column, and
 * answers with that row's text in the wanted language. An unknown text or language gives the text
 * back. The first match wins, so row order decides many of the expected values. The shipped-table
 * tests share one loaded table and only read it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "localisation/TranslationData.h"
#include "platform/core/EngineError.h"
#include "platform/save/CsvReader.h"
#include "support/AllocationCounter.h"

namespace {

// The six languages in value order, 0 to 5, so a loop over them visits each column of a row except
// Id.
const Language kAll[] = {English, Indonesia, Melayu, Rusia, Arab, Chinese};

// Rows 1..6 of the lookup cases; "Hello" stands in row 2's English and row 5's Melayu, and
// row 6's Id is row 2's Chinese phrase.
TranslationData SampleTable() {
    TranslationData table;
    // The fields run Id, English, Indonesia, Melayu, Rusia, Arab, Chinese. The order of the rows
    // matters as well: moving row 5 above row 2 would change which of them answers for "Hello".
    table.localeData = {
        {"key.door", "Door", "Pintu", "Pintu", "Дверь", "باب", "门"},
        {"greet", "Hello", "Halo", "Helo", "Привет", "مرحبا", "你好"},
        {"empty", "Empty", "", "Kosong", "Пусто", "", "空"},
        {"dash", "Dash", "-", "-", "-", "-", "-"},
        {"other", "Other", "Lain", "Hello", "Другой", "آخر", "其他"},
        {"你好", "Second hello", "Halo lagi", "Helo lagi", "Снова привет", "مرحبا مجددا", "又见面了"},
    };
    return table;
}

// Gives the source root set by the build, or the current directory when QUILLMOOR_SOURCE_DIR is
// not defined. In the second case the tests that read shipped files have to be started from the
// source root.
std::string SourceDir() {
#ifdef QUILLMOOR_SOURCE_DIR
    return QUILLMOOR_SOURCE_DIR;
#else
    return ".";
#endif
}

std::string ShippedTablePath() { return SourceDir() + "/content/localisation/translations.csv"; }

// Picks the cell of a known row without searching, so a check cannot land on an earlier row with
// the same text. The result refers into the row and must not outlive it.
const std::string& Column(const LocaleData& row, Language language) {
    switch (language) {
        case English:
            return row.English;
        case Indonesia:
            return row.Indonesia;
        case Melayu:
            return row.Melayu;
        case Rusia:
            return row.Rusia;
        case Arab:
            return row.Arab;
        case Chinese:
            return row.Chinese;
    }
    // Reached for a value outside the six, such as a cast 6. With no default case in the switch,
    // compilers can still warn about an enumerator that is not handled.
    throw std::out_of_range("not a language");
}

}  // namespace

// The numbers are fixed because scenes and saves hold a language as an integer: a stored 3 has to
// stay Rusia, so enumerators must not be reordered.
TEST(TranslationData, LanguageValuesAndRecordShape) {
    EXPECT_EQ(English, 0);
    EXPECT_EQ(Indonesia, 1);
    EXPECT_EQ(Melayu, 2);
    EXPECT_EQ(Rusia, 3);
    EXPECT_EQ(Arab, 4);
    EXPECT_EQ(Chinese, 5);
    static_assert(sizeof(Language) == sizeof(int32_t));
    const Language stored = static_cast<Language>(42);  // saved data may hold any number
    EXPECT_EQ(static_cast<int32_t>(stored), 42);

    const LocaleData empty;
    for (const std::string* field :
         {&empty.Id, &empty.English, &empty.Indonesia, &empty.Melayu, &empty.Rusia, &empty.Arab, &empty.Chinese})
        EXPECT_EQ(*field, "");
    // Seven different letters, joined in field order, give "abcdefg" only if the constructor puts
    // each argument into its own field. Two swapped parameters would show up as two swapped
    // letters.
    const LocaleData row("a", "b", "c", "d", "e", "f", "g");
    EXPECT_EQ(row.Id + row.English + row.Indonesia + row.Melayu + row.Rusia + row.Arab + row.Chinese, "abcdefg");
    EXPECT_TRUE(TranslationData().localeData.empty());
}

// Puts each case through the member lookup and the static one that takes a table pointer, which
// must agree. Matching is exact, so a different letter case or an extra space makes a text
// unknown.
TEST(TranslationData, LookupCases) {
    struct Case {
        const char* what;
        std::string str;
        Language language;
        std::string expected;
    };
    // Empty text must not match an empty cell: otherwise "" asked in Chinese would find row 3 by
    // its blank Indonesia field and give 空. An empty cell in a matched row is a real answer,
    // though, so "Kosong" asked in Arab gives "" and not "Kosong". A language outside 0 to 5 gives
    // the text back even when a row holds it.
    const Case cases[] = {
        {"empty text", "", English, ""},
        {"empty text in another language", "", Chinese, ""},
        {"key, English", "greet", English, "Hello"},
        {"key, Indonesia", "greet", Indonesia, "Halo"},
        {"key, Melayu", "greet", Melayu, "Helo"},
        {"key, Rusia", "greet", Rusia, "Привет"},
        {"key, Arab", "greet", Arab, "مرحبا"},
        {"key, Chinese", "greet", Chinese, "你好"},
        {"Russian phrase asked in Chinese", "Привет", Chinese, "你好"},
        {"Russian phrase asked in Russian gives itself", "Привет", Rusia, "Привет"},
        {"Arabic phrase to English", "مرحبا", English, "Hello"},
        {"text in row 2 and row 5 resolves to row 2", "Hello", Melayu, "Helo"},
        {"text in row 2 and row 5, Russian", "Hello", Rusia, "Привет"},
        {"row 5 itself through its key", "other", Melayu, "Hello"},
        {"a later row's Id loses to an earlier row's phrase", "你好", English, "Hello"},
        {"letter case differs", "hello", English, "hello"},
        {"trailing space", "Hello ", Chinese, "Hello "},
        {"leading space", " greet", Chinese, " greet"},
        {"unknown text", "Nothing like it", Arab, "Nothing like it"},
        {"empty field gives empty text", "empty", Indonesia, ""},
        {"empty field through another column", "Kosong", Arab, ""},
        {"dash field gives dash", "dash", Chinese, "-"},
        {"dash itself is a text of row 4", "-", English, "Dash"},
        {"language 6", "greet", static_cast<Language>(6), "greet"},
        {"language -1", "Hello", static_cast<Language>(-1), "Hello"},
        {"language far out", "Привет", static_cast<Language>(INT32_MAX), "Привет"},
        {"language far below", "dash", static_cast<Language>(INT32_MIN), "dash"},
        {"language out of range, unknown text", "zzz", static_cast<Language>(6), "zzz"},
    };
    const TranslationData table = SampleTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(table.GetTranslationText(c.str, c.language), c.expected);
        EXPECT_EQ(TranslationData::GetTranslationText(&table, c.str, c.language), c.expected);
    }
}

TEST(TranslationData, AnEmptyTableGivesEveryTextBack) {
    const TranslationData table;
    for (Language language : kAll) {
        EXPECT_EQ(table.GetTranslationText("", language), "");
        EXPECT_EQ(table.GetTranslationText("Days Left", language), "Days Left");
    }
}

// The static lookup answers empty text without needing a table, whatever the language. For other
// text the missing table is reported first, even with language 6, where an existing table would
// have given "x" back.
TEST(TranslationData, AMissingTableRaisesForNonEmptyTextOnly) {
    EXPECT_EQ(TranslationData::GetTranslationText(nullptr, "", English), "");
    EXPECT_EQ(TranslationData::GetTranslationText(nullptr, "", static_cast<Language>(9)), "");
    EXPECT_THROW(TranslationData::GetTranslationText(nullptr, "Days Left", English), platform::NullReferenceError);
    EXPECT_THROW(TranslationData::GetTranslationText(nullptr, "x", static_cast<Language>(6)),
                 platform::NullReferenceError);
}

// A new row goes to the end, so it cannot take over a text that an earlier row already answers.
// Its Id finds it at once, and each language gives "-" until someone fills in the cell.
TEST(TranslationData, AddNewTranslationAppendsAnUntranslatedRow) {
    TranslationData table = SampleTable();
    table.AddNewTranslation();
    // Six sample rows and the new one. ASSERT is used because the checks on back() mean nothing if
    // the row was not appended.
    ASSERT_EQ(table.localeData.size(), 7u);
    const LocaleData& row = table.localeData.back();
    EXPECT_EQ(row.Id, "New translation");
    for (Language language : kAll) {
        EXPECT_EQ(Column(row, language), "-");
        EXPECT_EQ(table.GetTranslationText("New translation", language), "-");
    }
    EXPECT_EQ(table.localeData.front().Id, "key.door") << "earlier rows stay first";

    table.AddNewTranslationData(LocaleData("k", "e", "i", "m", "r", "a", "c"));
    EXPECT_EQ(table.localeData.back().Chinese, "c");
    EXPECT_EQ(table.GetTranslationText("k", Melayu), "m");
}

// Measures heap allocations over one hit in the last row and one miss. Both answers fit into a
// string's internal buffer, so neither lookup may allocate. Copying a single one of the 50 long
// rows on the way would raise the count, as 64 characters do not fit there.
TEST(TranslationData, LookupAllocatesOnlyItsAnswer) {
    TranslationData table;
    const std::string longText(64, 'x');  // beyond any short-string buffer
    for (int i = 0; i < 50; ++i)
        table.localeData.emplace_back(longText + std::to_string(i), longText, longText, longText, longText, longText,
                                      longText);
    table.localeData.emplace_back("needle", "short", "short", "short", "short", "short", "short");
    const std::string needle = "needle";

    // Read after the table and the needle are built, so their allocations are not counted. Nothing
    // else that may allocate belongs between the two readings, which is why the answers are
    // compared only afterwards.
    const std::size_t before = test_support::AllocationCount();
    const std::string found = table.GetTranslationText(needle, Arab);       // answer fits in the string itself
    const std::string missing = table.GetTranslationText("nope", Chinese);  // walks every row
    EXPECT_EQ(test_support::AllocationCount(), before);
    EXPECT_EQ(found, "short");
    EXPECT_EQ(missing, "nope");
}

TEST(TranslationData, FromCsvTextKeepsFileOrderAndQuotedFields) {
    // One input covers a byte order mark, CRLF line ends, a comma, doubled quotes and a line break
    // inside quotes. The line break spreads the second row over two lines, so four lines of data
    // make three rows.
    const TranslationData table = TranslationData::FromCsvText(
        "\xEF\xBB\xBFId,English,Indonesia,Melayu,Rusia,Arab,Chinese\r\n"
        "b,B,Bi,Bm,Бр,ب,乙\r\n"
        "\"a, quoted\",\"say \"\"hi\"\"\",\"two\nlines\",m,r,ar,zh\r\n"
        "b,second b,x,x,x,x,x\r\n",
        "mem.csv");
    ASSERT_EQ(table.localeData.size(), 3u);
    EXPECT_EQ(table.localeData[0].Id, "b");
    EXPECT_EQ(table.localeData[1].Id, "a, quoted");
    EXPECT_EQ(table.localeData[1].English, "say \"hi\"");
    EXPECT_EQ(table.localeData[1].Indonesia, "two\nlines");
    EXPECT_EQ(table.localeData[1].Chinese, "zh");
    EXPECT_EQ(table.GetTranslationText("b", English), "B") << "the first of two rows with one Id wins";

    // A header alone, even without a line end, is a valid table with no rows. A text without a
    // header is an error, as the next test shows.
    EXPECT_TRUE(
        TranslationData::FromCsvText("Id,English,Indonesia,Melayu,Rusia,Arab,Chinese", "h.csv").localeData.empty());
}

// Each text must raise a CsvError that carries the line of the fault, counted from 1, and a
// message that starts with file and line and contains the reason.
TEST(TranslationData, BadCsvTablesNameTheFileAndLine) {
    const std::string header = "Id,English,Indonesia,Melayu,Rusia,Arab,Chinese\n";
    struct Case {
        const char* what;
        std::string text;
        std::size_t line;
        const char* reason;
    };
    const Case cases[] = {
        {"empty file", "", 1, "empty"},
        {"blank lines only", "\n\n", 1, "empty"},
        {"header short a column", "Id,English,Indonesia,Melayu,Rusia,Arab\n", 1, "header"},
        {"header with an extra column", "Id,English,Indonesia,Melayu,Rusia,Arab,Chinese,Notes\n", 1, "header"},
        {"header in other case", "id,english,indonesia,melayu,rusia,arab,chinese\n", 1, "header"},
        {"header columns out of order", "Id,Indonesia,English,Melayu,Rusia,Arab,Chinese\n", 1, "header"},
        {"header with a space", "Id, English,Indonesia,Melayu,Rusia,Arab,Chinese\n", 1, "header"},
        {"header after a blank line", "\nId,English\n", 2, "header"},
        {"no header, data first", "a,b,c,d,e,f,g\n", 1, "header"},
        {"row short a field", header + "a,b,c,d,e,f,g\nk,e,i,m,r,a\n", 3, "6 fields"},
        {"row with an extra field", header + "k,e,i,m,r,a,c,x\n", 2, "8 fields"},
        {"one-field row", header + "lonely\n", 2, "has 1 field;"},
        {"bad row after a multi-line field", header + "k,\"e\nf\",i,m,r,a,c\nk,e\n", 4, "2 fields"},
        {"malformed CSV", header + "k,e\"x,i,m,r,a,c\n", 2, "a quote inside an unquoted field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            TranslationData::FromCsvText(c.text, "bad.csv");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const platform::CsvError& e) {
            EXPECT_EQ(e.Line(), c.line) << e.what();
            const std::string message = e.what();
            // With a start position of 0, rfind can match only at the very beginning, which makes
            // this a prefix test, for example for "bad.csv:3: ".
            EXPECT_EQ(message.rfind("bad.csv:" + std::to_string(c.line) + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

TEST(TranslationData, LoadCsvOfAMissingFileNamesIt) {
    const std::string path = SourceDir() + "/content/localisation/no-such-table.csv";
    try {
        TranslationData::LoadCsv(path);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

// The table the game ships: loaded once for the checks below.
class ShippedTranslations : public ::testing::Test {
protected:
    // No test reloads the table, so a test that changed it would affect the ones that run after
    // it.
    static void SetUpTestSuite() { table = new TranslationData(TranslationData::LoadCsv(ShippedTablePath())); }
    static void TearDownTestSuite() {
        delete table;
        table = nullptr;
    }
    static TranslationData* table;
};
TranslationData* ShippedTranslations::table = nullptr;

TEST_F(ShippedTranslations, StartsWithTheHeader) {
    // Binary mode keeps the bytes as they are. A byte order mark or a carriage return would stay
    // in the first line and fail the comparison, although FromCsvText accepts both.
    std::ifstream in(ShippedTablePath(), std::ios::binary);
    ASSERT_TRUE(in) << ShippedTablePath();
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "Id,English,Indonesia,Melayu,Rusia,Arab,Chinese");
    // A lower bound on the size, since the loops over the rows in the other tests would pass on an
    // empty table without checking anything.
    EXPECT_GT(table->localeData.size(), 40u);
}

// Both an empty cell and "-", the filler that AddNewTranslation writes, count as untranslated
// here.
TEST_F(ShippedTranslations, EveryRowIsTranslatedIntoAllSixLanguages) {
    for (const LocaleData& row : table->localeData) {
        SCOPED_TRACE(row.Id);
        EXPECT_FALSE(row.Id.empty());
        EXPECT_EQ(row.Id, row.English) << "the English text is the key";
        for (Language language : kAll) {
            EXPECT_FALSE(Column(row, language).empty()) << "language " << language;
            EXPECT_NE(Column(row, language), "-") << "language " << language;
        }
    }
}

TEST_F(ShippedTranslations, HoldsTheGamesOwnTexts) {
    std::vector<std::string> texts = {"Days Left",
                                      "Notifications",
                                      "Hands full !",
                                      "Door",
                                      "Locked Door",
                                      "Where am I... I have to get out of this house.",
                                      "Find the key.",
                                      "I should find a light.",
                                      "Mission complete",
                                      "Find the three items",
                                      "The door is locked.",
                                      "You died. One day is gone.",
                                      "Master Volume",
                                      "Background Volume",
                                      "Sensitivity",
                                      "Quality",
                                      "Low",
                                      "Medium",
                                      "High",
                                      "Post Processing",
                                      "Off",
                                      "On",
                                      "Language",
                                      "Render Distance",
                                      "Near",
                                      "Normal",
                                      "Far",
                                      "Save",
                                      "Settings",
                                      "Paused",
                                      "Resume",
                                      "Restart",
                                      "Tutorial"};
    for (const char* item : {"Old Key", "Flashlight", "Battery", "Torn Note", "Crowbar", "Music Box"}) {
        texts.push_back(item);
        texts.push_back(std::string("Take item ") + item);  // looked up as one text
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Searches by Id instead of calling GetTranslationText, which would hide a missing row by
        // giving the text back.
        const auto row = std::find_if(table->localeData.begin(), table->localeData.end(),
                                      [&](const LocaleData& r) { return r.Id == text; });
        ASSERT_NE(row, table->localeData.end());
        // An unchanged text would mean that the Chinese cell still repeats the English one.
        EXPECT_NE(table->GetTranslationText(text, Chinese), text) << "really translated";
    }
}

TEST_F(ShippedTranslations, LanguageNamesReadTheSameInEveryLanguage) {
    // A language menu entry has to stay readable to its own speakers. The check holds for a name
    // whose row repeats it in all six columns, and for a name found in no row.
    for (const char* name : {"English", "Bahasa Indonesia", "Bahasa Melayu", "Русский", "العربية", "中文"}) {
        SCOPED_TRACE(name);
        for (Language language : kAll) EXPECT_EQ(table->GetTranslationText(name, language), name);
    }
}

// A label already shown in one language must relabel into any other through its own row: no text
// of a row may stand in an earlier row.
TEST_F(ShippedTranslations, EveryShownTextTranslatesThroughItsOwnRow) {
    // Tries all 36 pairs of shown and wanted language for each row. The sample table above would
    // fail here: row 5 shows "Hello" in Melayu, but asking for its English finds row 2 and gives
    // "Hello" instead of "Other".
    for (const LocaleData& row : table->localeData)
        for (Language shown : kAll)
            for (Language wanted : kAll) {
                const std::string& text = Column(row, shown);
                EXPECT_EQ(table->GetTranslationText(text, wanted), Column(row, wanted))
                    << "\"" << text << "\" (row " << row.Id << ") to language " << wanted;
            }
}
