/*
 * Turns the command line into one of five subcommands and its result into a process exit code.
 * Main builds the parser, AddCommands ties each flag to a field of one CommandOptions, and
 * RunCommand then asks which subcommand was parsed and calls its handler. Handlers return 0 or 2
 * themselves and let exceptions escape, because RunCommand is the one place that maps those to
 * codes. AddCommands has to run before RunCommand, which dereferences the subcommand pointers it
 * stores.
 */
#include "app/Commands.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "app/SceneCheck.h"
#include "app/TypeReference.h"
#include "platform/core/Assets.h"
#include "platform/core/DataFile.h"
#include "platform/core/NumberRange.h"
#include "platform/core/TypeRegistry.h"
#include "platform/display/DisplayState.h"
#include "platform/input/InputScript.h"
#include "platform/scenes/SceneLoadError.h"
#include "platform/scenes/SceneLoader.h"

namespace quillmoor_app {

using namespace platform;

namespace {

// CLI11's own number checks print the type's whole range (309 digits for a double) and let NaN through.
CLI::Validator WholeNumberFrom1() {
    return CLI::Validator(
        [](std::string& text) {
            long long n = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // All three tests are needed: "12x" parses as 12 but stops before the x, a number too
            // large for long long sets ec, and "0" fails the range. Empty text sets ec too.
            if (ec != std::errc() || end != text.data() + text.size() || n < 1)
                return "expected a whole number from 1, got " + Excerpt(text, 40);
            // CLI11 takes an empty string from a validator as acceptance and other text as the
            // error message.
            return std::string();
        },
        "N>=1");
}

CLI::Validator FiniteSecondsAbove0() {
    return CLI::Validator(
        [](std::string& text) {
            double seconds = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            // Written as !(seconds > 0) because from_chars accepts "nan", and NaN compares false
            // with everything, so seconds <= 0 would let it through. "inf" passes this comparison,
            // which leaves it to FloatNumber.
            if (ec != std::errc() || end != text.data() + text.size() || !(seconds > 0) || !FloatNumber(seconds))
                return "expected seconds above 0, got " + Excerpt(text, 40);
            return std::string();
        },
        "SECONDS>0");
}

}  // namespace

// The options are bound by reference, so `o` must stay alive and in place until parsing is done.
void AddCommands(CLI::App& app, CommandOptions& o) {
    // One line per fault, like every other error of the command.
    app.failure_message([](const CLI::App*, const CLI::Error& e) { return std::string(e.what()) + " (see --help)\n"; });
    o.runCmd = app.add_subcommand("run", "Run a scene headless and print one JSON line per frame");
    o.runCmd->add_option("scene", o.run.scene, "Scene file")->required()->check(CLI::ExistingFile);
    o.runCmd->add_option("--frames", o.run.frames, "Frames to run")->required()->check(WholeNumberFrom1());
    o.runCmd->add_option("--dt", o.run.dt, "Seconds per frame (default 1/60)")->check(FiniteSecondsAbove0());
    o.runCmd->add_option("--input", o.run.inputPath, "Input script (JSON)")->check(CLI::ExistingFile);
    o.runCmd->add_option("--watch", o.run.watches, "Value to print each frame, e.g. Player.transform.position");
    o.runCmd->add_option("--trace", o.run.tracePath, "Write per-frame timing lines to this file");

    o.checkCmd = app.add_subcommand("check", "Validate a scene file without running it");
    o.checkCmd->add_option("scene", o.checkScene, "Scene file")->required()->check(CLI::ExistingFile);

    o.nodesCmd = app.add_subcommand("nodes", "List the visual-scripting node catalogue");

    o.typesCmd = app.add_subcommand("types", "List component types with their fields and operations");
    o.typesCmd->add_option("type", o.typesName, "One type (a component, node or record)");

    o.playCmd = app.add_subcommand("play", "Play a scene in a window");
    // Unlike run and check, the scene is optional here and its existence is not tested during
    // parsing; left out, playScene stays empty.
    o.playCmd->add_option("scene", o.playScene, "Scene file (default: the demo level)");
    o.playCmd->add_option("--frames", o.playFrames, "Render this many frames, then quit");
    o.playCmd->add_option("--screenshot", o.screenshot, "Save the last frame as PNG");
    o.playCmd->add_option("--record", o.record, "Record the session as an input script");
}

namespace {

// Has no failure code of its own: a bad scene or script leaves as an exception for RunCommand to
// translate.
int Run(const RunOptions& options) {
    HeadlessRun run(options);
    run.RunAll(std::cout);
    return 0;
}

int Check(const std::string& scene) {
    RegisterAllTypes();
    Engine engine;
    SceneCheck result = SceneCheck::File(scene);
    for (const std::string& w : result.warnings) std::cerr << w << "\n";
    for (const std::string& e : result.errors) std::cerr << e << "\n";
    // Warnings alone still count as success; every error has been printed by now, so one run shows
    // them all.
    if (!result.errors.empty()) return 2;
    std::cout << scene << ": ok (" << result.components << " components)\n";
    return 0;
}

int Types(const std::string& type) {
    RegisterAllTypes();
    Engine engine;
    // An empty name means no type was given on the command line; a false result is reported as an
    // unknown name.
    if (PrintTypes(std::cout, type)) return 0;
    std::cerr << "unknown type \"" << type << "\" (quillmoor types lists the component types)\n";
    return 2;
}

// Scenes name their sprites and sounds relative to content/; without it every asset reads as
// missing, so the run stops first with the reason.
std::string ContentFolderProblem() {
    namespace fs = std::filesystem;
    // The error_code overloads keep a failed file query from throwing; it just reads as "not
    // there".
    std::error_code ec;
    const char* env = std::getenv("QUILLMOOR_CONTENT");
    // A variable that is set but empty counts as unset. A set one decides the matter alone,
    // without the build.json test below.
    if (env != nullptr && *env != '\0') {
        if (fs::is_directory(env, ec)) return {};
        return std::string("QUILLMOOR_CONTENT=\"") + env + "\" is not a folder";
    }
    const std::string& root = Assets::ContentRoot();
    if (fs::exists(fs::path(root) / "build.json", ec)) return {};
    return "no content folder: none holding build.json in " + fs::current_path(ec).string() +
           " or above; run from the game's folder or set QUILLMOOR_CONTENT to its content/ folder";
}

int Nodes() {
    RegisterAllTypes();
    int count = 0;
    for (const auto& type : TypeRegistry::Global().types()) {
        std::string category = type->Attribute("category");
        // The category attribute is what marks a registered type as a node for this list, so types
        // without one are passed over.
        if (category.empty()) continue;
        std::cout << category << "\t" << type->Attribute("title") << "\t" << type->name << "\n";
        ++count;
    }
    if (count == 0) std::cout << "no nodes registered\n";
    return 0;
}

}  // namespace

int RunCommand(CLI::App&, CommandOptions& o) {
    try {
        if (o.nodesCmd->parsed()) return Nodes();
        if (o.typesCmd->parsed()) return Types(o.typesName);
        // Checked after nodes and types, which therefore work without a content folder, and before
        // the commands that take a scene.
        if (std::string problem = ContentFolderProblem(); !problem.empty()) {
            std::cerr << problem << "\n";
            return 2;
        }
        if (o.runCmd->parsed()) return Run(o.run);
        if (o.checkCmd->parsed()) return Check(o.checkScene);
        if (o.playCmd->parsed()) return PlayCommand(o);
    } catch (const SceneLoadError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const InputScriptError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::invalid_argument& e) {
        // Handlers are tried from top to bottom, so the specific types must stay above
        // std::exception, or bad data would exit with 1 instead of 2.
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const TypeRegistrationError& e) {
        // A fault in the registration tables, not in the player's data: the build itself is wrong.
        std::cerr << "start-up failed: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "internal failure: " << e.what() << "\n";
        return 1;
    }
    // Reached when no subcommand was parsed, which require_subcommand(1) in Main already turns
    // into a parse error.
    return 2;
}

int Main(int argc, char** argv) {
    CLI::App app{"Quillmoor: a first-person horror game and its level tools"};
    app.require_subcommand(1);
    // The version the device read-out reports, without an engine running.
    app.set_version_flag("--version", platform::DeviceInfo{}.version);
    CommandOptions options;
    AddCommands(app, options);
    // CLI11 answers an unknown first word with "a subcommand is required", which hides the typo.
    if (argc > 1 && argv[1][0] != '-') {
        bool known = false;
        std::string names;
        // The empty filter selects every registered subcommand; calling this without an argument
        // would give just the parsed ones, and nothing is parsed yet.
        for (const CLI::App* sub : app.get_subcommands({})) {
            known = known || sub->check_name(argv[1]);
            names += (names.empty() ? "" : ", ") + sub->get_name();
        }
        if (!known) {
            std::cerr << "unknown subcommand \"" << argv[1] << "\" (expected one of " << names << ")\n";
            return 2;
        }
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version, with code 0, and exit prints the text. Its
        // other codes, such as 106 for a missing required option, are folded into 2.
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return RunCommand(app, options);
}

}  // namespace quillmoor_app
