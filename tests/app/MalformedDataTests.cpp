// Bad files and arguments through the quillmoor command itself: each is refused with exit 2 and
// one line on stderr, or, for a save file, set aside while the game goes on. Never a crash, a hang
// or a wrong value.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

// What one run of the command left behind. A normal exit leaves signal at 0, and a kill by signal
// leaves exitCode at -1, so a test can tell the two apart.
struct Outcome {
    int exitCode = -1;  ///< -1 when the process did not exit by itself
    int signal = 0;
    std::string out;
    std::string err;
};

// Reads to the end of the file, so it must not be given a FIFO or an endless device. A file that
// can't be opened gives an empty string.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A closing newline adds no extra entry: "a\n" gives one line, "a\n\n" gives two, and empty text
// gives none. The one-line checks on stderr depend on this count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Nested(3) gives [[[]]], which is well-formed JSON, so the depth is the one thing wrong with it.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class MalformedDataTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run side by side out of each
        // other's files.
        folder = fs::temp_directory_path() / ("quillmoor-malformed-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "saves");
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs the command in a child that an alarm ends if it hangs, so a regression fails the test
    // instead of blocking the suite.
    Outcome Run(const std::vector<std::string>& args) {
        // Output goes to files rather than pipes: the child can't block on a full pipe while the
        // parent waits for it to end. The names are reused by each Run, so the results are read
        // before it returns.
        const fs::path outFile = folder / "stdout.txt", errFile = folder / "stderr.txt";
        const std::string binary = std::string(QUILLMOOR_BINARY_DIR) + "/quillmoor";
        pid_t child = ::fork();
        if (child == 0) {
            // O_TRUNC drops the previous run's output, which would otherwise remain behind a
            // shorter new one and be counted as extra lines.
            int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::setenv("QUILLMOOR_SAVE_DIR", (folder / "saves").c_str(), 1);
            ::setenv("QUILLMOOR_CONTENT", (test_support::SourceDir() + "/content").c_str(), 1);
            // execv takes an array of mutable char pointers that ends in null. The pointers refer
            // to binary and args, which both outlive the call.
            std::vector<char*> argv{const_cast<char*>(binary.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::alarm(60);  // survives exec: a hang ends in SIGALRM
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
        // A failed exec shows up here as exit code 127, which matches neither the 2 of a refusal
        // nor the 0 of a good run.
        int status = 0;
        ::waitpid(child, &status, 0);
        Outcome o;
        if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
        o.out = Slurp(outFile);
        o.err = Slurp(errFile);
        return o;
    }

    std::string Scene() const { return test_support::SourceDir() + "/content/scenes/sandbox.json"; }

    fs::path folder;
};

// One row of a refusal table. The file is made by a function, not up front, because rows share
// file names and need the fixture's folder.
struct BadFile {
    const char* what;
    std::function<std::string(const fs::path& folder)> make;  ///< makes the file, answers its path
    const char* expected;                                     ///< in the one line on stderr
};

// A scene or input file holding `text`.
std::function<std::string(const fs::path&)> Text(std::string text) {
    // Captures the text by value, since the returned function runs long after the parameter is
    // gone.
    return [text](const fs::path& folder) {
        const fs::path path = folder / "bad.json";
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    };
}

// Opening a FIFO for reading normally blocks until a writer comes, and none does here. A command
// that simply opened it would hang until the alarm ends it.
std::string Fifo(const fs::path& folder) {
    const fs::path path = folder / "pipe.json";
    ::mkfifo(path.c_str(), 0644);
    return path.string();
}

// Sparse: one byte past the limit costs no disk.
std::string Oversized(const fs::path& folder) {
    const fs::path path = folder / "huge.json";
    // The temporary stream closes at the end of this statement, so the byte is on file before the
    // resize below extends it.
    std::ofstream(path) << "{";
    // 8u << 20 is 8,388,608 bytes, so the file is 8,388,609 bytes long, the smallest size past 8
    // MB.
    fs::resize_file(path, (8u << 20) + 1);
    return path.string();
}

// Reading this device never reaches an end. The folder parameter is there to fit BadFile::make.
std::string DevZero(const fs::path&) { return "/dev/zero"; }

// Takes the members as raw JSON and puts them in the first object, which is why the expected
// messages start their path at $.objects[0].
std::string Object(const std::string& members) { return R"({"objects": [{"name": "A", )" + members + "}]}"; }
// Wraps one "name": value pair in the first component of that object, giving error paths under
// $.objects[0].components[0].
std::string Settings(const std::string& field) {
    return Object(R"("components": [{"type": "SettingsManager", )" + field + "}]");
}
// Takes one event as raw JSON; being the first in the array, it is reported as event 0.
std::string Events(const std::string& event) { return R"({"events": [)" + event + "]}"; }

// Checks the shared contract of a refusal: no signal, exit code 2 and a single short stderr line
// holding the expected words. A fatal failure in here returns from this helper alone, so the
// caller's loop goes on to its next case.
void ExpectOneLineRefusal(const Outcome& o, const std::string& expected, const std::string& what) {
    EXPECT_EQ(o.signal, 0) << what << ": killed by signal " << o.signal;
    EXPECT_EQ(o.exitCode, 2) << what << ": " << o.err;
    const std::vector<std::string> lines = Lines(o.err);
    // Must be fatal, because the checks below index lines[0]. The printed stderr is cut to 2000
    // characters to keep a flood out of the test log.
    ASSERT_EQ(lines.size(), 1u) << what << ": " << o.err.substr(0, 2000);
    EXPECT_NE(lines[0].find(expected), std::string::npos) << what << ": " << lines[0];
    EXPECT_EQ(lines[0].find("internal failure"), std::string::npos) << what;
    EXPECT_LT(lines[0].size(), 400u) << what << ": the line is cut to a readable length";
}

TEST_F(MalformedDataTests, BadSceneFilesAreRefusedInOneLine) {
    // The numbers sit just past a type's range. 4294967297 is 2^32 + 1 and would become 1 if cut
    // to 32 bits, and 4294967298 would become 2. 1e39 fits a double but not a float, whose limit
    // is about 3.4e38, while 1e400 exceeds even a double's limit of about 1.8e308.
    const BadFile cases[] = {
        {"a field nested 30,000 deep", Text(Settings(R"("valQuality": )" + Nested(30000))),
         "$.objects[0].components[0].valQuality[0][0]"},
        {"children nested 20,000 deep",
         Text(R"({"objects": [)" +
              [] {
                  // Writes the openers first and then as many closers, so the text is balanced and
                  // the nesting is the fault under test.
                  std::string kids;
                  for (int i = 0; i < 20000; ++i) kids += R"({"children": [)";
                  for (int i = 0; i < 20000; ++i) kids += "]}";
                  return kids;
              }() +
              "]}"),
         "nested deeper than 256 levels"},
        {"a number beyond a double", Text(Object(R"("layer": 1e400)")),
         "$.objects[0].layer: expected a number within the range of a double, got 1e400"},
        {"five bytes beyond a double", Text(Settings(R"("valVolumeMaster": 1e381)")),
         "expected a number within the range of a double, got 1e381"},
        {"layer beyond an int", Text(Object(R"("layer": 1e20)")), "$.objects[0].layer: expected a layer from 0 to 31"},
        {"layer that would wrap to 1", Text(Object(R"("layer": 4294967297)")), "got 4294967297"},
        {"layer with a fraction", Text(Object(R"("layer": 1.9)")), "got 1.9"},
        {"whole-number field that would wrap to 2", Text(Settings(R"("valQuality": 4294967298)")),
         "$.objects[0].components[0].valQuality: expected a whole number from -2147483648 to 2147483647"},
        {"position beyond a float", Text(Object(R"("transform": {"position": [1e39, 0, 0]})")),
         "$.objects[0].transform.position: expected an array of 3 numbers [x, y, z] within the range of a float"},
        {"float field beyond a float", Text(Settings(R"("valSensitifity": -1e39)")),
         "valSensitifity: expected a number within the range of a float"},
        {"a 20,000-character type name",
         Text(Object(R"("components": [{"type": ")" + std::string(20000, 'T') + "\"}]")),
         "unknown component type \"TTTT"},
        {"not JSON", Text("{\"objects\": [\x01"), "$: expected JSON"},
        {"a device", DevZero, "/dev/zero: is not a regular file"},
        {"a FIFO", Fifo, "pipe.json: is not a regular file"},
        {"a file over the size limit", Oversized, "huge.json: is larger than 8 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is made just before its run, since the Text rows all write to bad.json.
        const std::string path = c.make(folder);
        ExpectOneLineRefusal(Run({"check", path}), c.expected, c.what);
        if (path.starts_with(folder.string())) fs::remove(path);  // never /dev/zero
    }
}

TEST_F(MalformedDataTests, BadInputScriptsAreRefusedInOneLine) {
    // Here the faults are in the input script: nesting, ranges, misspelt or conflicting members,
    // and paths that are not regular files. 4294967297 frames would again become 1 in 32 bits.
    const BadFile cases[] = {
        {"a key of 100,000 nested arrays", Text(Events(R"({"frame": 0, "key": )" + Nested(100000) + "}")),
         "$.events[0].key[0][0]"},
        {"a button of 100,000 nested arrays", Text(Events(R"({"frame": 0, "button": )" + Nested(100000) + "}")),
         "nested deeper than 256 levels"},
        {"frames that would wrap to 1",
         Text(Events(R"({"frame": 0, "axis": "Mouse X", "value": 1, "frames": 4294967297})")),
         "event 0: expected \"frames\": a whole number from 1 to 2147483647, got 4294967297"},
        {"a value beyond a float", Text(Events(R"({"frame": 0, "axis": "Mouse X", "value": 1e39})")),
         "event 0: expected \"value\": a number within the range of a float"},
        {"mouse motion beyond a float", Text(Events(R"({"frame": 0, "mouse": [1e39, 0]})")),
         "event 0: expected \"mouse\": [dx, dy] in pixels within the range of a float"},
        {"a misspelt member", Text(Events(R"({"frame": 0, "key": "W", "dwon": false})")),
         "event 0: unknown member \"dwon\" of a \"key\" event"},
        {"a misspelt top-level member", Text(R"({"events": [], "frametimes": [0.016]})"),
         "unknown member \"frametimes\" (an input script holds \"events\" and \"frameTimes\")"},
        {"both a key and an axis", Text(Events(R"({"frame": 0, "key": "W", "axis": "Mouse X", "value": 1})")),
         "event 0: has both \"key\" and \"axis\""},
        {"a key name of 20,000 characters", Text(Events(R"({"frame": 0, "key": ")" + std::string(20000, 'K') + "\"}")),
         "event 0: unknown key \"KKKK"},
        {"a device", DevZero, "/dev/zero: is not a regular file"},
        {"a FIFO", Fifo, "pipe.json: is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.make(folder);
        // The scene is a shipped one, so the refusal is expected to come from the script passed
        // with --input.
        ExpectOneLineRefusal(Run({"run", Scene(), "--frames", "3", "--input", path}), c.expected, c.what);
        if (path.starts_with(folder.string())) fs::remove(path);  // never /dev/zero
    }
}

TEST_F(MalformedDataTests, BadArgumentsAreRefusedInOneLine) {
    // nan and inf parse as floating-point numbers, and 1e39 is finite as a double but too large
    // for a float. The last --frames value has 20 digits and exceeds even an unsigned 64-bit
    // integer, whose limit is about 1.8e19.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frames", "3", "--dt", "nan"}, "--dt: expected seconds above 0, got nan"},
        {{"--frames", "3", "--dt", "inf"}, "--dt: expected seconds above 0, got inf"},
        {{"--frames", "3", "--dt", "1e39"}, "--dt: expected seconds above 0, got 1e39"},
        {{"--frames", "3", "--dt", "0"}, "--dt: expected seconds above 0, got 0"},
        {{"--frames", "0"}, "--frames: expected a whole number from 1, got 0"},
        {{"--frames", "1.5"}, "--frames: expected a whole number from 1, got 1.5"},
        {{"--frames", "99999999999999999999"}, "--frames: expected a whole number from 1"},
    };
    for (const auto& [args, expected] : cases) {
        std::vector<std::string> all{"run", Scene()};
        all.insert(all.end(), args.begin(), args.end());
        // The bad value is the last argument in each row, so it serves as the label of the case.
        ExpectOneLineRefusal(Run(all), expected, args.back());
    }
}

// One row of the save table: what to put at the save's path before the game starts, and whether
// the game should move it away.
struct BadSave {
    const char* what;
    const char* file;  ///< in the save folder
    std::function<void(const fs::path& path)> make;
    bool setAside;  ///< moved to NAME.sav.corrupt (else left alone: not a save the game wrote)
};

// Like Text, but writes to the path it is given, because the save's name matters to the game.
std::function<void(const fs::path&)> Bytes(std::string text) {
    return [text](const fs::path& path) { std::ofstream(path, std::ios::binary) << text; };
}

// Unlike a bad scene or script, a bad save must not stop the run: the command exits with 0, prints
// its frames and gives one line on stderr.
TEST_F(MalformedDataTests, DamagedSavesAreSetAsideInOneLineAndTheGameGoesOn) {
    // Two kinds of trouble: regular files with damaged contents, which are moved aside, and a
    // folder, a FIFO or a device link in the save's place, which must stay where they are.
    const BadSave cases[] = {
        // The shipped settings screen keeps its settings in the default file.
        {"settings holding 1e400", "Settings.sav", Bytes(R"({"valVolumeMaster": {"type": "float", "value": 1e400}})"),
         true},
        {"settings nested 60,000 deep", "Settings.sav",
         Bytes(R"({"valQuality": {"type": "int", "value": )" + Nested(60000) + "}}"), true},
        {"settings holding an int that would wrap to 2", "Settings.sav",
         Bytes(R"({"valQuality": {"type": "int", "value": 4294967298}})"), true},
        {"the language holding 1e400", "Settings.sav", Bytes(R"({"valLanguage": {"type": "int", "value": 1e400}})"),
         true},
        {"a folder in place of the settings", "Settings.sav", [](const fs::path& p) { fs::create_directory(p); },
         false},
        {"a FIFO in place of the settings", "Settings.sav", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); },
         false},
        {"a device in place of the settings", "Settings.sav",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
    };
    const std::string scene = test_support::SourceDir() + "/content/scenes/settings.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, such as a .corrupt file or a folder named like the
        // save. For the device case this removes the link, not the device it points to.
        fs::remove_all(folder / "saves");
        fs::create_directories(folder / "saves");
        const fs::path path = folder / "saves" / c.file;
        c.make(path);
        // Read just for the regular files: reading the FIFO would block the test itself, and
        // reading the link to /dev/zero would never end.
        const std::string before = c.setAside ? Slurp(path) : std::string();

        // Past the settings' first pass (half a second), which reads every key.
        const Outcome o = Run({"run", scene, "--frames", "45"});
        EXPECT_EQ(o.signal, 0);
        EXPECT_EQ(o.exitCode, 0) << o.err;
        // The run prints one line per frame, so 45 lines show that it went on to the end after the
        // bad save.
        EXPECT_EQ(Lines(o.out).size(), 45u) << "every frame ran";
        const std::vector<std::string> lines = Lines(o.err);
        // Fatal, because lines[0] is read next. A count of one also shows that the same bad file
        // isn't reported again during the run.
        ASSERT_EQ(lines.size(), 1u) << o.err.substr(0, 2000);
        EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
        EXPECT_LT(lines[0].size(), 400u);
        fs::path corrupt = path;
        // += appends to the file name without a separator, giving Settings.sav.corrupt beside the
        // original; / would name something inside it.
        corrupt += ".corrupt";
        if (c.setAside) {
            EXPECT_NE(lines[0].find("moved it to"), std::string::npos) << lines[0];
            // Compares with the bytes read before the run, so a file that was moved but shortened
            // or rewritten fails.
            EXPECT_EQ(Slurp(corrupt), before) << "the damaged bytes are kept whole";
        } else {
            EXPECT_FALSE(fs::exists(corrupt));
        }
    }
}

}  // namespace
