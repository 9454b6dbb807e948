/*
 * Runs the built program as a child process and checks what a shell user would see: exit code,
 * standard output and standard error. The tests pass their arguments to Quillmoor, which returns
 * the three as an Outcome, and Lines then holds several of the refusals to a single line. The
 * cases cover success with code 0 and refusals with code 2.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"

namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the built command from `folder` with the environment as given (ctest's QUILLMOOR_CONTENT
// stays unless `environment` unsets it).
Outcome Quillmoor(const std::string& args, const std::string& folder = QUILLMOOR_SOURCE_DIR,
                  const std::string& environment = "") {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // output files.
    std::string base = ::testing::TempDir() + "/quillmoor-cli-" + std::to_string(getpid());
    std::string command = "cd '" + folder + "' && env " + environment + " " + std::string(QUILLMOOR_BINARY_DIR) +
                          "/quillmoor " + args + " >" + base + ".out 2>" + base + ".err";
    int status = std::system(command.c_str());
    // A status that is not a normal exit becomes -1, which no test expects, so the code check
    // fails. Both files are read here, before they are removed.
    Outcome o{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(base + ".out"), Slurp(base + ".err")};
    std::filesystem::remove(base + ".out");
    std::filesystem::remove(base + ".err");
    return o;
}

// Counts newline characters, so text after the last one does not count: "a\nb" gives 1, and a
// one-line refusal must end its line to pass.
int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(CommandLineTests, UnknownSubcommandAndVersion) {
    Outcome bogus = Quillmoor("bogus");
    EXPECT_EQ(bogus.code, 2);
    EXPECT_NE(bogus.err.find("unknown subcommand \"bogus\""), std::string::npos) << bogus.err;
    EXPECT_EQ(Lines(bogus.err), 1) << bogus.err;

    Outcome version = Quillmoor("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "0.1.0\n");
}

TEST(CommandLineTests, TypesListsARegisteredTypeOrRefusesAnUnknownOneInOneLine) {
    Outcome zone = Quillmoor("types ColliderEvent");
    EXPECT_EQ(zone.code, 0) << zone.err;
    EXPECT_NE(zone.out.find("Event"), std::string::npos) << zone.out;
    EXPECT_NE(zone.out.find("ObjectTag"), std::string::npos) << zone.out;

    Outcome all = Quillmoor("types");
    EXPECT_EQ(all.code, 0);
    // The newlines on both sides demand a whole line, so a longer name that merely contains Button
    // does not match.
    for (const char* type : {"\nManager\n", "\nColliderEvent\n", "\nActionList\n", "\nButton\n"})
        EXPECT_NE(all.out.find(type), std::string::npos) << type;

    Outcome unknown = Quillmoor("types PlayerControler");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(Lines(unknown.err), 1) << unknown.err;
    EXPECT_NE(unknown.err.find("\"PlayerControler\""), std::string::npos) << unknown.err;
}

TEST(CommandLineTests, CheckExitsTwoNamingAWrongEventCall) {
    std::string scene = ::testing::TempDir() + "/quillmoor-cli-scene-" + std::to_string(getpid()) + ".json";
    std::ofstream(scene) << R"({"objects": [{"name": "Lists", "components": [{"type": "ActionList"}]},
        {"name": "Go", "components": [{"type": "Button", "onClick": [
            {"target": {"ref": "Lists"}, "component": "ActionList", "operation": "Start"}]}]}]})";
    Outcome check = Quillmoor("check " + scene);
    std::filesystem::remove(scene);
    EXPECT_EQ(check.code, 2);
    // Go is the second object, so its path is objects[1]; the message must lead from the scene
    // file to the exact call.
    EXPECT_NE(check.err.find(scene + ": $.objects[1].components[0].onClick[0]: event call ActionList.Start"),
              std::string::npos)
        << check.err;
}

TEST(CommandLineTests, ARunThatFindsNoContentFolderSaysSoInOneLine) {
    const std::string scene = std::string(QUILLMOOR_SOURCE_DIR) + "/content/scenes/sandbox.json";
    struct Case {
        const char* what;
        std::string environment;
        std::string message;
    };
    // The environment text is pasted after env, so it may be an option such as -u or an
    // assignment.
    const Case cases[] = {
        {"no QUILLMOOR_CONTENT, run from elsewhere", "-u QUILLMOOR_CONTENT", "no content folder"},
        {"QUILLMOOR_CONTENT names no folder", "QUILLMOOR_CONTENT=/nonexistent/content",
         "QUILLMOOR_CONTENT=\"/nonexistent/content\" is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting in / keeps the source tree's content folder from being found through the
        // working directory; the scene path is absolute for that reason.
        Outcome run = Quillmoor("run " + scene + " --frames 1", "/", c.environment);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Named by QUILLMOOR_CONTENT, the content folder is found from anywhere.
    Outcome found = Quillmoor("run " + scene + " --frames 1", "/",
                              "QUILLMOOR_CONTENT=" + std::string(QUILLMOOR_SOURCE_DIR) + "/content");
    EXPECT_EQ(found.code, 0) << found.err;
}

}  // namespace
