/*
 * These tests drive a store of typed int and float entries, kept as one JSON `.sav` file per name.
 * Each test has its own temporary root and points the store at a `saves` folder that does not
 * exist yet, so it can tell whether a call touched the disk. Saves are checked by later loads and
 * by reading the raw files. Trouble shows in three ways: std::invalid_argument for bad names and
 * values, false for a save that could not be written, and a line on stderr for failed saves and
 * unusable files.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/save/SaveStore.h"

namespace fs = std::filesystem;
using platform::SaveStore;

namespace {

// Answers the exact bytes. A file that cannot be opened also gives an empty string, so existence
// needs a check of its own.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes straight to the path, with no temp file, so a test can plant damaged content. The parent
// folder must already exist.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Sets or unsets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null `value` unsets the variable, while "" leaves it set but empty; the default directory
    // cases need both.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the change below, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    // Empty when the variable was not set, so the destructor unsets it again instead of leaving it
    // set to "".
    std::optional<std::string> old_;
};

// A fresh save directory per test, removed afterwards.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the real
        // name is known only after the call. If it fails, the ASSERT ends SetUp and the test body
        // is skipped.
        std::string pattern = (fs::temp_directory_path() / "quillmoor-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        dir = root / "saves";
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs `action` and answers what it wrote on stderr.
    template <class F>
    std::string Stderr(F&& action) {
        ::testing::internal::CaptureStderr();
        // Captures cannot nest, so `action` must not call Stderr itself. It must not throw either,
        // or the capture would stay on.
        action();
        return ::testing::internal::GetCapturedStderr();
    }

    // TearDown deletes this whole tree. `dir` lies one level below, which leaves room to check
    // that nothing was written beside the save folder.
    fs::path root;
    fs::path dir;
};

}  // namespace

TEST_F(SaveStoreTest, RoundTripsIntsAndFloatsInNamedAndDefaultFiles) {
    SaveStore store(dir);
    EXPECT_FALSE(fs::exists(dir)) << "nothing is created before the first save";
    EXPECT_FALSE(store.HasKey("valLanguage"));
    // A missing file and a missing key both answer the fallback, which is 0 when none is passed.
    EXPECT_EQ(store.LoadInt("valLanguage"), 0);
    EXPECT_EQ(store.LoadInt("valLanguage", SaveStore::DefaultFile, 7), 7);
    EXPECT_FALSE(fs::exists(dir)) << "loads do not create the folder";

    EXPECT_TRUE(store.SaveInt("valLanguage", 3));
    EXPECT_TRUE(store.SaveFloat("valVolumeMaster", 0.1f, "Options"));
    // The smallest int, written as a subtraction because 2147483648 does not fit an int and so
    // cannot be negated as one. With the largest float on the next line, it checks the ends of
    // both ranges.
    EXPECT_TRUE(store.SaveInt("valQuality", -2147483647 - 1, "Options"));
    EXPECT_TRUE(store.SaveFloat("valSensitifity", 3.4028235e38f, "Options"));

    EXPECT_TRUE(fs::exists(dir / "Options.sav"));
    EXPECT_TRUE(fs::exists(dir / "Settings.sav"));
    EXPECT_TRUE(store.HasKey("valLanguage"));
    EXPECT_FALSE(store.HasKey("valLanguage", "Options"));
    EXPECT_EQ(store.LoadInt("valLanguage"), 3);
    EXPECT_EQ(store.LoadFloat("valVolumeMaster", "Options"), 0.1f);
    EXPECT_EQ(store.LoadInt("valQuality", "Options"), -2147483647 - 1);
    EXPECT_EQ(store.LoadFloat("valSensitifity", "Options"), 3.4028235e38f);

    // Overwriting keeps the other entries; the file holds the short decimal form.
    EXPECT_TRUE(store.SaveInt("valLanguage", 5));
    EXPECT_EQ(store.LoadInt("valLanguage"), 5);
    // As a double, 0.1f is 0.10000000149..., so a store that widened the value and printed it in
    // full would put 0.100000001 in the file.
    EXPECT_NE(ReadText(dir / "Options.sav").find("0.1"), std::string::npos);
    EXPECT_EQ(ReadText(dir / "Options.sav").find("0.100000001"), std::string::npos);
}

TEST_F(SaveStoreTest, WritesTypedJsonEntries) {
    SaveStore store(dir);
    // The C++ type of each value picks the stored type: 1 becomes an int entry and 1.0f a float
    // entry.
    ASSERT_TRUE(store.SaveEntries("Settings", {{"valQuality", 1}, {"valVolumeMaster", 1.0f}}));
    const std::string text = ReadText(dir / "Settings.sav");
    // The match includes line breaks and the two-space indent, so a change of layout fails here
    // even when the data stays the same.
    EXPECT_NE(text.find("\"valQuality\": {\n    \"type\": \"int\",\n    \"value\": 1\n  }"), std::string::npos) << text;
    EXPECT_NE(text.find("\"valVolumeMaster\": {\n    \"type\": \"float\",\n    \"value\": 1.0\n  }"), std::string::npos)
        << text;
}

TEST_F(SaveStoreTest, ReadsHandWrittenFiles) {
    fs::create_directories(dir);
    // Differs from what the store writes: there is no indentation, `b` gives its value before its
    // type, and valVolumeMaster holds 1 instead of 1.0. None of this may count as damage.
    WriteText(
        dir / "Settings.sav",
        R"({"valQuality": {"type": "int", "value": 2}, "valVolumeMaster": {"type":"float","value":1}, "b": {"value": 0.5, "type": "float"}})");
    SaveStore store(dir);
    EXPECT_EQ(store.LoadInt("valQuality", "Settings"), 2);
    EXPECT_EQ(store.LoadFloat("valVolumeMaster", "Settings"), 1.0f) << "a whole number is a valid float value";
    EXPECT_EQ(store.LoadFloat("b", "Settings"), 0.5f);
}

TEST_F(SaveStoreTest, ALoadOfTheOtherTypeAnswersTheFallback) {
    SaveStore store(dir);
    ASSERT_TRUE(store.SaveEntries(SaveStore::DefaultFile, {{"anInt", 4}, {"aFloat", 2.5f}}));
    EXPECT_TRUE(store.HasKey("anInt"));
    EXPECT_TRUE(store.HasKey("aFloat"));
    // HasKey ignores the type, but a load needs an exact match: 2.5 is not cut down to 2, and the
    // int 4 is not widened to 4.0.
    EXPECT_EQ(store.LoadInt("aFloat", SaveStore::DefaultFile, -1), -1);
    EXPECT_EQ(store.LoadFloat("anInt", SaveStore::DefaultFile, -1.0f), -1.0f);
    EXPECT_EQ(store.LoadInt("anInt"), 4);
    EXPECT_EQ(store.LoadFloat("aFloat"), 2.5f);

    // Saving the other type replaces the entry and its type.
    ASSERT_TRUE(store.SaveFloat("anInt", 0.25f));
    EXPECT_EQ(store.LoadFloat("anInt"), 0.25f);
    EXPECT_EQ(store.LoadInt("anInt", SaveStore::DefaultFile, 9), 9);
}

TEST_F(SaveStoreTest, ASecondStoreReadsWhatTheFirstSaved) {
    {
        SaveStore first(dir);
        ASSERT_TRUE(first.SaveEntries("Settings", {{"valVolumeMaster", 0.75f},
                                                   {"valVolumeBackground", 0.5f},
                                                   {"valSensitifity", 2.0f},
                                                   {"valQuality", 2},
                                                   {"valPostProcessing", 1},
                                                   {"valLanguage", 4},
                                                   {"valRenderDistance", 0}}));
    }
    // The store that saved is gone by now, so these values can come only from the disk.
    SaveStore second(dir);
    EXPECT_EQ(second.LoadFloat("valVolumeMaster", "Settings"), 0.75f);
    EXPECT_EQ(second.LoadFloat("valVolumeBackground", "Settings"), 0.5f);
    EXPECT_EQ(second.LoadFloat("valSensitifity", "Settings"), 2.0f);
    EXPECT_EQ(second.LoadInt("valQuality", "Settings"), 2);
    EXPECT_EQ(second.LoadInt("valPostProcessing", "Settings"), 1);
    EXPECT_EQ(second.LoadInt("valLanguage", "Settings"), 4);
    // The saved value is 0, which LoadInt would also answer for a missing key, so HasKey is what
    // proves that it was stored.
    EXPECT_TRUE(second.HasKey("valRenderDistance", "Settings"));

    // And the first, still alive, sees the second's save: nothing is cached.
    SaveStore first(dir);
    ASSERT_TRUE(second.SaveInt("valLanguage", 1, "Settings"));
    // `first` was built while the file still held 4, so the answer 1 shows that the load went back
    // to the file.
    EXPECT_EQ(first.LoadInt("valLanguage", "Settings"), 1);
}

TEST_F(SaveStoreTest, BatchSaveRepeatsKeysLastWins) {
    SaveStore store(dir);
    // A repeated key is not an error. The entries take effect in list order, so 2 replaces 1.
    ASSERT_TRUE(store.SaveEntries("Settings", {{"k", 1}, {"k", 2}}));
    EXPECT_EQ(store.LoadInt("k", "Settings"), 2);
}

TEST_F(SaveStoreTest, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    SaveStore store(dir);
    ASSERT_TRUE(store.SaveEntries("Settings", {{"valQuality", 1}, {"valVolumeMaster", 0.5f}}));
    // Kept as raw bytes, so the comparison below also notices a load that rewrites the file with
    // equal values.
    const std::string before = ReadText(store.PathOf("Settings"));

    // What a save killed between writing and renaming leaves: a half-written temp file.
    EXPECT_EQ(store.TempPathOf("Settings"), dir / "Settings.sav.tmp");
    // Cut off inside a member name, so it cannot parse. A load that read it would have to report
    // damage, and the empty report below rules that out.
    WriteText(store.TempPathOf("Settings"), R"({"valQuality": {"type": "int", "va)");

    const std::string report = Stderr([&] {
        EXPECT_EQ(store.LoadInt("valQuality", "Settings"), 1);
        EXPECT_EQ(store.LoadFloat("valVolumeMaster", "Settings"), 0.5f);
    });
    EXPECT_EQ(report, "") << "a left-over temp file is not read";
    EXPECT_EQ(ReadText(store.PathOf("Settings")), before);
    EXPECT_FALSE(fs::exists(dir / "Settings.sav.corrupt"));

    // The next save replaces the left-over and keeps the old entries, not the temp file's.
    ASSERT_TRUE(store.SaveInt("valLanguage", 2, "Settings"));
    EXPECT_FALSE(fs::exists(store.TempPathOf("Settings")));
    EXPECT_EQ(store.LoadInt("valQuality", "Settings"), 1);
    EXPECT_EQ(store.LoadInt("valLanguage", "Settings"), 2);
}

TEST_F(SaveStoreTest, AProcessKilledWhileSavingLeavesOneWholeVersion) {
    SaveStore store(dir);
    // -1 is a valid outcome too: if the kill lands before the child's first save is complete, both
    // keys still hold it. The child counts up from 0, so no whole version holds less than -1.
    ASSERT_TRUE(store.SaveEntries("Settings", {{"a", -1}, {"b", -1}}));

    pid_t child = ::fork();
    // This has to stop the test: with a child id of -1, the kill below would signal every process
    // that this user may signal.
    ASSERT_GE(child, 0);
    // The child ends by _exit or by the signal. If it left this block, a second process would run
    // the rest of the test and the fixture's cleanup on the same folder.
    if (child == 0) {
        // Saves both keys together, over and over, until killed (bounded in case it is not).
        for (int i = 0; i < 200000; ++i) store.SaveEntries("Settings", {{"a", i}, {"b", i}});
        ::_exit(0);
    }
    // Gives the child time to get into its loop. The checks do not depend on how far it came,
    // since they hold wherever the kill lands.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ::kill(child, SIGKILL);
    // kill only sends the signal. Waiting makes sure that the child is gone, and can no longer
    // replace the file, before the loads below.
    int status = 0;
    ::waitpid(child, &status, 0);

    SaveStore after(dir);
    const std::string report = Stderr([&] {
        // The two fallbacks differ so that missing keys cannot pass as a matching pair: -100
        // already fails the lower bound, and -200 would not equal it.
        const int a = after.LoadInt("a", "Settings", -100);
        EXPECT_GE(a, -1);
        EXPECT_EQ(after.LoadInt("b", "Settings", -200), a) << "both keys of one save land together";
    });
    EXPECT_EQ(report, "") << "the file was never seen damaged";
    EXPECT_FALSE(fs::exists(dir / "Settings.sav.corrupt"));
}

TEST_F(SaveStoreTest, DamagedFilesAreSetAsideReportedAndReadAsEmpty) {
    struct Case {
        const char* name;
        std::string content;
        const char* reason;  // a piece of the report line
    };
    // The int cases lie one step outside the range, at 2147483648 and -2147483649. For floats,
    // 3.4028236e38 is refused while 3.4028235e38 survives the round trip test. The binary case
    // passes its length, 4, because a string built from the literal alone would end at the zero
    // byte.
    const Case cases[] = {
        {"empty file", "", "not JSON"},
        {"not JSON", "valQuality = 1", "not JSON"},
        {"truncated JSON", R"({"valQuality": {"type": "int", "value": 1)", "not JSON"},
        {"binary bytes", std::string("\xFF\xFE\x00\x01", 4), "not JSON"},
        {"an array", R"([{"type": "int", "value": 1}])", "the top level is an array, not an object"},
        {"a number", "42", "the top level is a number, not an object"},
        {"entry not an object", R"({"valQuality": 1})", "entry \"valQuality\" is a number"},
        {"no type", R"({"valQuality": {"value": 1}})", "has no string \"type\""},
        {"type not a string", R"({"valQuality": {"type": 1, "value": 1}})", "has no string \"type\""},
        {"no value", R"({"valQuality": {"type": "int"}})", "has no \"value\""},
        {"unknown type", R"({"valQuality": {"type": "string", "value": "x"}})", "has type \"string\""},
        {"int holding text", R"({"valQuality": {"type": "int", "value": "1"}})", "not a whole number"},
        {"int holding a fraction", R"({"valQuality": {"type": "int", "value": 1.5}})", "not a whole number"},
        {"int out of range", R"({"valQuality": {"type": "int", "value": 2147483648}})", "out of range for an int"},
        {"int below range", R"({"valQuality": {"type": "int", "value": -2147483649}})", "out of range for an int"},
        {"float holding null", R"({"valVolumeMaster": {"type": "float", "value": null}})", "not a number"},
        {"float out of range", R"({"valVolumeMaster": {"type": "float", "value": 1e300}})", "out of range for a float"},
        {"float just past the largest", R"({"valVolumeMaster": {"type": "float", "value": 3.4028236e38}})",
         "out of range for a float"},
        {"extra member", R"({"valQuality": {"type": "int", "value": 1, "note": 2}})", "unexpected member \"note\""},
        {"a bad key holding a line break", R"({"a\nb": 1})", "entry \"a\\x0Ab\" is a number"},
        {"a bad entry after a good one", R"({"ok": {"type": "int", "value": 1}, "valQuality": []})",
         "entry \"valQuality\" is an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A `.corrupt` copy left by the case before would push this one to a numbered name, and
        // the checks below expect the plain one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteText(dir / "Settings.sav", c.content);
        SaveStore store(dir);

        // Starts at a value that is neither the fallback 7 nor the 1 in some of the files, so 7
        // must come from the load.
        int quality = -1;
        const std::string report = Stderr([&] { quality = store.LoadInt("valQuality", "Settings", 7); });
        EXPECT_EQ(quality, 7) << "read as empty";
        // Exactly one line break means exactly one report, so silence fails here as well.
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
        // Leaves out the final line break, which would fail the printable check that follows.
        const std::string line = report.substr(0, report.find('\n'));
        // Text from the file can end up in the report, so control characters must be escaped. The
        // key holding a line break appears as a\x0Ab, which also keeps the report on one line.
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; }))
            << "only printable text: " << report;
        EXPECT_NE(report.find((dir / "Settings.sav").string()), std::string::npos) << report;
        EXPECT_NE(report.find(c.reason), std::string::npos) << report;
        EXPECT_NE(report.find("Settings.sav.corrupt"), std::string::npos) << report;

        // The whole file is moved, even when just one entry is bad. In the last case `ok` is well
        // formed, yet HasKey no longer finds it.
        EXPECT_FALSE(fs::exists(dir / "Settings.sav"));
        EXPECT_EQ(ReadText(dir / "Settings.sav.corrupt"), c.content) << "the damaged bytes are kept";

        // Reported once: the next load finds no file; a save starts afresh.
        EXPECT_EQ(Stderr([&] { EXPECT_FALSE(store.HasKey("ok", "Settings")); }), "");
        // Moving the damaged file away has freed the name, so this save starts from no entries and
        // must leave a file that loads normally.
        EXPECT_TRUE(store.SaveInt("valQuality", 2, "Settings"));
        EXPECT_EQ(store.LoadInt("valQuality", "Settings"), 2);
    }
}

TEST_F(SaveStoreTest, OlderCorruptCopiesAreNeverOverwritten) {
    fs::create_directories(dir);
    // Each file has its own text, so the checks below can tell which one ended up under which
    // name.
    WriteText(dir / "Settings.sav.corrupt", "first");
    WriteText(dir / "Settings.sav.corrupt.1", "second");
    WriteText(dir / "Settings.sav", "third");
    SaveStore store(dir);

    const std::string report = Stderr([&] { EXPECT_FALSE(store.HasKey("x", "Settings")); });
    // `.corrupt` and `.corrupt.1` are taken, so the damaged file gets the next number, 2.
    EXPECT_NE(report.find("Settings.sav.corrupt.2"), std::string::npos) << report;
    EXPECT_EQ(ReadText(dir / "Settings.sav.corrupt"), "first");
    EXPECT_EQ(ReadText(dir / "Settings.sav.corrupt.1"), "second");
    EXPECT_EQ(ReadText(dir / "Settings.sav.corrupt.2"), "third");

    // A damaged file met by a save is set aside too, and the save goes through.
    WriteText(dir / "Settings.sav", "fourth");
    // A save keeps the other entries, so it has to read the old file first, and that is how it
    // meets the damage. The captured text is dropped here; capturing just keeps it out of the test
    // output.
    Stderr([&] { EXPECT_TRUE(store.SaveInt("valQuality", 1, "Settings")); });
    EXPECT_EQ(ReadText(dir / "Settings.sav.corrupt.3"), "fourth");
    EXPECT_EQ(store.LoadInt("valQuality", "Settings"), 1);
}

TEST_F(SaveStoreTest, NamesThatAreNotPlainAreRefused) {
    struct Case {
        const char* what;
        std::string name;
    };
    // "a..b" would stay inside the folder but is refused too, so the rule covers two dots in a row
    // and not just a ".." path component. The NUL case passes its length, 9, to keep the part
    // after the zero byte, where C path functions would see just "Sett".
    const Case cases[] = {
        {"empty", ""},
        {"a folder", "sub/Settings"},
        {"climbing out", "../Settings"},
        {"only dots", ".."},
        {"dots inside", "a..b"},
        {"a backslash", "sub\\Settings"},
        {"absolute", "/tmp/Settings"},
        {"a NUL", std::string("Sett\0ings", 9)},
    };
    SaveStore store(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loads throw as well: a bad name is a mistake in the call, unlike a missing or damaged
        // file, which answers the fallback.
        EXPECT_THROW(store.HasKey("k", c.name), std::invalid_argument);
        EXPECT_THROW(store.LoadInt("k", c.name), std::invalid_argument);
        EXPECT_THROW(store.LoadFloat("k", c.name), std::invalid_argument);
        EXPECT_THROW(store.SaveInt("k", 1, c.name), std::invalid_argument);
        EXPECT_THROW(store.SaveFloat("k", 1.0f, c.name), std::invalid_argument);
        EXPECT_THROW(store.SaveEntries(c.name, {{"k", 1}}), std::invalid_argument);
        EXPECT_THROW(store.PathOf(c.name), std::invalid_argument);
    }
    try {
        store.PathOf("../Settings");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"../Settings\""), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir)) << "a refused name touches nothing";
    // "../Settings" joined to the save folder and followed literally would have ended up here.
    EXPECT_FALSE(fs::exists(root / "Settings.sav"));

    // Dots that do not climb are fine.
    EXPECT_TRUE(store.SaveInt("k", 1, "Settings.v2"));
    EXPECT_TRUE(fs::exists(dir / "Settings.v2.sav"));
}

TEST_F(SaveStoreTest, ValuesWithoutAJsonFormAreRefusedBeforeTheFileIsTouched) {
    SaveStore store(dir);
    ASSERT_TRUE(store.SaveInt("kept", 1));
    const std::string before = ReadText(store.PathOf(SaveStore::DefaultFile));
    // JSON has no way to write NaN or infinity as a number, so neither could be read back.
    EXPECT_THROW(store.SaveFloat("nan", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(store.SaveFloat("inf", std::numeric_limits<float>::infinity()), std::invalid_argument);
    // The batch is refused as a whole: "ok" is valid and comes first, but it must not be written.
    // The byte \xFF alone is not UTF-8, so it cannot be a JSON key.
    EXPECT_THROW(store.SaveEntries(SaveStore::DefaultFile, {{"ok", 1}, {"\xFF", 2}}), std::invalid_argument);
    EXPECT_EQ(ReadText(store.PathOf(SaveStore::DefaultFile)), before);
    EXPECT_FALSE(store.HasKey("ok"));
}

TEST_F(SaveStoreTest, AFailedSaveIntoAFileInTheWayIsReported) {
    // The save folder's place is taken by a plain file (a read-only folder would not stop root).
    WriteText(root / "saves", "not a folder");
    SaveStore store(dir);
    // Starts as true, so the false checked below must come from SaveInt.
    bool saved = true;
    const std::string report = Stderr([&] { saved = store.SaveInt("k", 2); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find("could not save"), std::string::npos) << report;
    // The blocked folder counts as a missing file for a load, which answers the fallback.
    EXPECT_EQ(store.LoadInt("k", SaveStore::DefaultFile, 5), 5);
}

TEST_F(SaveStoreTest, SomethingOtherThanAFileInItsPlaceReadsAsEmpty) {
    // Also creates `dir` itself, which mkfifo needs on the next line.
    fs::create_directories(dir / "Options.sav");                   // a folder where the file should be
    // Opening a pipe for reading normally waits for a writer. None comes here, so a plain open
    // would hang the test.
    ASSERT_EQ(::mkfifo((dir / "Settings.sav").c_str(), 0600), 0);  // a pipe: must not block
    SaveStore store(dir);
    const std::string report = Stderr([&] {
        EXPECT_EQ(store.LoadInt("k", "Options", 3), 3);
        // No file name is given, so this asks the default file, Settings, whose place the pipe has
        // taken.
        EXPECT_FALSE(store.HasKey("k"));
    });
    // One line for the folder and one for the pipe.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 2) << report;
    EXPECT_NE(report.find("not a regular file"), std::string::npos) << report;
    // Unlike a damaged file, the folder is not renamed to a `.corrupt` name.
    EXPECT_TRUE(fs::is_directory(dir / "Options.sav")) << "left where it is";
}

TEST_F(SaveStoreTest, DefaultDirectoryFollowsTheEnvironment) {
    struct Case {
        const char* what;
        const char* saveDir;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // The first usable setting wins: QUILLMOOR_SAVE_DIR exactly as given, then an absolute
    // XDG_DATA_HOME with "quillmoor" added, then HOME with ".local/share/quillmoor" added. A null
    // leaves the variable unset and "" sets it to nothing, and both must be passed over alike.
    const Case cases[] = {
        {"explicit folder wins", "/srv/saves", "/x/data", "/home/p", "/srv/saves"},
        {"explicit relative folder kept as given", "saves", nullptr, "/home/p", "saves"},
        {"XDG data home", nullptr, "/x/data", "/home/p", "/x/data/quillmoor"},
        {"empty explicit folder is unset", "", "/x/data", "/home/p", "/x/data/quillmoor"},
        {"home fallback", nullptr, nullptr, "/home/p", "/home/p/.local/share/quillmoor"},
        {"empty XDG is unset", nullptr, "", "/home/p", "/home/p/.local/share/quillmoor"},
        {"relative XDG is ignored", nullptr, "rel/data", "/home/p", "/home/p/.local/share/quillmoor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The three guards restore the environment at the end of each round, so no case sees the
        // settings of the one before.
        ScopedEnv saveDir("QUILLMOOR_SAVE_DIR", c.saveDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(SaveStore::DefaultDirectory(), c.expected);
    }
    {
        ScopedEnv saveDir("QUILLMOOR_SAVE_DIR", nullptr);
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        // With HOME unset as well, only the end of the path is fixed here; what comes before it is
        // left open.
        const fs::path fallback = SaveStore::DefaultDirectory();
        EXPECT_TRUE(fallback.string().ends_with(".local/share/quillmoor")) << fallback;
    }
}

TEST_F(SaveStoreTest, TheDefaultDirectoryIsCreatedOnTheFirstSave) {
    // The temporary path lives until the guard is built, which is long enough because setenv
    // copies the text.
    ScopedEnv saveDir("QUILLMOOR_SAVE_DIR", (dir / "deeper").c_str());
    SaveStore store(SaveStore::DefaultDirectory());
    EXPECT_FALSE(fs::exists(dir / "deeper"));
    // Neither `dir` nor `deeper` exists yet, so this save has to create both levels.
    ASSERT_TRUE(store.SaveInt("valLanguage", 2));
    EXPECT_TRUE(fs::is_regular_file(dir / "deeper" / "Settings.sav"));
    EXPECT_EQ(SaveStore(SaveStore::DefaultDirectory()).LoadInt("valLanguage"), 2);
}
