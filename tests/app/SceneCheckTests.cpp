/*
 * Each test builds a small scene as JSON text, writes it to disk and runs the scene check on it,
 * then compares the errors and warnings that come back. Broken wiring is expected as an error and
 * untranslated text as a warning, each carrying the JSON path of the offending value. Those paths
 * hold array indexes, so the order of objects, components and calls in the scene text is part of
 * what the tests assert. One test instead checks the scene files in the source tree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/SceneCheck.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using namespace platform;
using quillmoor_app::SceneCheck;

namespace {

// Writes scenes to a folder of this test process and checks them as `quillmoor check` does.
class SceneCheckTest : public test_support::EngineFixture {
protected:
    // The base fixture is set up first, then Probe is registered, because the scenes name "Probe"
    // as a component type and the check has to find it. The process id in the folder name keeps
    // test processes running at the same time from overwriting each other's scene.json.
    void SetUp() override {
        EngineFixture::SetUp();
        test_support::Probe::Register();
        dir_ = ::testing::TempDir() + "/quillmoor-check-" + std::to_string(getpid());
        std::filesystem::create_directories(dir_);
    }
    // Undoes SetUp in reverse order: the folder goes with everything in it, then the base fixture
    // is torn down.
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        EngineFixture::TearDown();
    }
    // Overwrites the same scene.json on every call, so a test can check many scenes in turn. The
    // stream is a temporary that is destroyed at the end of its statement, which flushes and
    // closes the file before File reads it.
    SceneCheck Check(const std::string& json) {
        std::string path = dir_ + "/scene.json";
        std::ofstream(path) << json;
        return SceneCheck::File(path);
    }
    // A scene of a probe, a sink carrying nothing but its transform, and one caller.
    static std::string Wiring(const std::string& callerComponents) {
        // Caller must stay third: the expected messages address it as $.objects[2]. Counter and
        // Lists are the targets that the calls refer to by name.
        return R"({"objects": [
            {"name": "Counter", "components": [{"type": "Probe"}]},
            {"name": "Lists", "components": [{"type": "ActionList"}]},
            {"name": "Caller", "components": [)" +
               callerComponents + "]}]}";
    }
    // Wraps a single call, so its path within the component ends in onClick[0].
    static std::string Button(const std::string& call) { return R"({"type": "Button", "onClick": [)" + call + "]}"; }
    static std::string Instruction(const std::string& call) {
        // The wait ahead of the call moves it to instructions[1], so a message that always
        // reported index 0 would fail the test.
        return R"({"type": "ActionList", "actions": {"instructions": [{"type": "WaitSeconds", "seconds": 1}, )" + call +
               "]}}";
    }

    std::string dir_;
};

// Every case holds exactly one mistake, made through a button's event call or through an action
// list's instruction, and expects one error that says where it is and what is wrong.
TEST_F(SceneCheckTest, WrongWiringIsNamedWithFileJsonPathComponentAndOperation) {
    struct Case {
        const char* what;
        std::string components;
        std::string message;
    };
    // Both prefixes end just before the "Component.Operation: " part, which each case appends
    // along with its reason. They match Caller's place in Wiring and the indexes made by Button
    // and Instruction.
    const std::string button = "$.objects[2].components[0].onClick[0]: event call ";
    const std::string list = "$.objects[2].components[0].actions.instructions[1]: instruction CallOperation ";
    const Case cases[] = {
        {"no such operation",
         Button(R"({"target": {"ref": "Lists"}, "component": "ActionList", "operation": "Start"})"),
         button + "ActionList.Start: ActionList has no operation named \"Start\" (its operations: Run)"},
        {"unknown component type",
         Button(R"({"target": {"ref": "Counter"}, "component": "Probee", "operation": "Ping"})"),
         button + "Probee.Ping: no component type named \"Probee\""},
        {"target without the component",
         Button(R"({"target": {"ref": "Lists"}, "component": "Probe", "operation": "Ping"})"),
         button + "Probe.Ping: \"Lists\" has no Probe (it carries Transform, ActionList)"},
        {"no target", Button(R"({"component": "Probe", "operation": "Ping"})"),
         button + "Probe.Ping: Probe.Ping has no target object"},
        {"argument missing", Button(R"({"target": {"ref": "Counter"}, "component": "Probe", "operation": "Add"})"),
         button + "Probe.Add: Probe.Add needs an argument: a whole number"},
        {"argument not taken",
         Button(R"({"target": {"ref": "Counter"}, "component": "Probe", "operation": "Ping", "argument": 2})"),
         button + "Probe.Ping: Probe.Ping takes no argument"},
        {"string for a whole number",
         Button(R"({"target": {"ref": "Counter"}, "component": "Probe", "operation": "Add", "argument": "two"})"),
         button + "Probe.Add: Probe.Add takes a whole number, got a string"},
        {"fraction for a whole number",
         Button(R"({"target": {"ref": "Counter"}, "component": "Probe", "operation": "Add", "argument": 1.5})"),
         button + "Probe.Add: Probe.Add takes a whole number, got a number"},
        {"object for a whole number",
         Button(
             R"({"target": {"ref": "Counter"}, "component": "Probe", "operation": "Add", "argument": {"ref": "Lists"}})"),
         button + "Probe.Add: Probe.Add takes a whole number, got a reference to \"Lists\""},
        {"instruction: no such operation",
         Instruction(R"({"type": "CallOperation", "object": {"ref": "Lists"}, "component": "ActionList",
                         "operation": "Start"})"),
         list + "ActionList.Start: ActionList has no operation named \"Start\""},
        {"instruction: string for a whole number",
         Instruction(R"({"type": "CallOperation", "object": {"ref": "Counter"}, "component": "Probe",
                         "operation": "Add", "argument": "x"})"),
         list + "Probe.Add: Probe.Add takes a whole number, got a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneCheck result = Check(Wiring(c.components));
        // Stops here unless there is exactly one error, since the lines below read errors[0]. It
        // also catches one mistake being reported twice.
        ASSERT_EQ(result.errors.size(), 1u);
        // A match at position 0 means the message starts with the file's path.
        EXPECT_EQ(result.errors[0].rfind(dir_ + "/scene.json: ", 0), 0u) << result.errors[0];
        // A substring match lets a case leave out the tail, as the instruction case for "Start"
        // does with the list of operations.
        EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
    }
}

TEST_F(SceneCheckTest, ObjectArgumentsAreCheckedAgainstWhatTheOperationTakes) {
    struct Case {
        const char* argument;
        const char* error;  ///< "" when the wiring fits
    };
    // A reference fits with or without a component name; a plain string does not, even when it
    // spells an existing object's name, and neither does a number.
    const Case cases[] = {
        {R"({"ref": "Far"})", ""},
        {R"({"ref": "Far", "component": "Item"})", ""},
        {R"("Far")", "InteractManager.Interact takes an object {\"ref\": \"Path/To/Object\"}, got a string"},
        {"3", "got a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // The argument is spliced in as raw JSON, so the string case brings its own quotes while 3
        // stays a number.
        SceneCheck result = Check(R"({"objects": [
            {"name": "Counter", "components": [{"type": "Probe"}]},
            {"name": "Far", "components": [{"type": "Item", "itemName": "Days Left"}]},
            {"name": "Interaction", "components": [{"type": "InteractManager"}]},
            {"name": "Caller", "components": [{"type": "Button", "onClick": [{"target": {"ref": "Interaction"},
                "component": "InteractManager", "operation": "Interact", "argument": )" +
                                  std::string(c.argument) + "}]}]}]}");
        if (std::string(c.error).empty()) {
            // The streamed message is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(result.errors.empty()) << result.errors.front();
        } else {
            ASSERT_EQ(result.errors.size(), 1u);
            EXPECT_NE(result.errors[0].find(c.error), std::string::npos) << result.errors[0];
        }
    }
}

// Takes each entry directly inside the scenes folder without descending into subfolders, so a
// newly added scene is covered with no change here. Only errors fail the test; warnings are not
// looked at.
TEST_F(SceneCheckTest, EveryShippedSceneChecksClean) {
    for (const auto& entry : std::filesystem::directory_iterator(test_support::SourceDir() + "/content/scenes")) {
        SCOPED_TRACE(entry.path().string());
        SceneCheck result = SceneCheck::File(entry.path().string());
        EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    }
}

// Each case puts one untranslated text in a different kind of field and expects exactly one
// warning. Neighbouring texts must therefore stay silent: of the two tips, "Days Left" has a row,
// so only tips[1] is named.
TEST_F(SceneCheckTest, PlayerVisibleTextsWithoutATranslationRowAreWarnedAbout) {
    struct Case {
        const char* what;
        std::string object;  ///< components and children of one object
        std::string path;    ///< where the text sits
    };
    // Must equal the text written out in the cases below and must have no row in the table, or the
    // expected warning would not appear.
    const std::string untranslated = "A text nobody translated";
    const Case cases[] = {
        {"item name", R"("components": [{"type": "Item", "itemName": "A text nobody translated"}])",
         "$.objects[1].components[0].itemName"},
        {"hint", R"("components": [{"type": "InteractedObject", "names": "A text nobody translated"}])",
         "$.objects[1].components[0].names"},
        {"notification",
         R"("components": [{"type": "ActionList", "actions": {"instructions": [{"type": "ShowNotification",
              "m_NotifTitle": "Notifications", "m_NotifString": "A text nobody translated"}]}}])",
         "$.objects[1].components[0].actions.instructions[0].m_NotifString"},
        {"dialog line", R"("components": [{"type": "TextWriter", "TextToWrite": "A text nobody translated"}])",
         "$.objects[1].components[0].TextToWrite"},
        {"dialog node",
         R"("components": [{"type": "ActionList", "actions": {"instructions": [{"type": "ShowDialogTextWriter",
              "m_String": "A text nobody translated"}]}}])",
         "$.objects[1].components[0].actions.instructions[0].m_String"},
        {"loading text", R"("children": [{"name": "Screen", "components": [{"type": "LoadingScreen",
              "tips": ["Days Left", "A text nobody translated"]}]}])",
         "$.objects[1].children[0].components[0].tips[1]"},
        {"scene name", R"("components": [{"type": "SceneLoaderButton", "sceneName": "A text nobody translated"}])",
         "$.objects[1].components[0].sceneName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Translation comes first and supplies the table, which puts Thing at $.objects[1]. The
        // case's text is spliced in as members of Thing, so it can give either components or
        // children.
        SceneCheck result = Check(R"({"objects": [
            {"name": "Translation", "components": [{"type": "Translation",
                "translationData": "localisation/translations.csv"}]},
            {"name": "Thing", )" + c.object +
                                  "}]}");
        // An untranslated text leaves the error list empty, so it does not count as broken wiring.
        EXPECT_TRUE(result.errors.empty());
        ASSERT_EQ(result.warnings.size(), 1u);
        // Compared whole, unlike the errors above, so any change to the warning's wording has to
        // be repeated here.
        EXPECT_EQ(result.warnings[0], dir_ + "/scene.json: warning: " + c.path + ": \"" + untranslated +
                                          "\" has no row in the translation table localisation/translations.csv");
    }
}

// Covers the three silent outcomes: "Days Left" has a row, an empty name is skipped even though a
// table is present, and "Zzz" sits in a scene with no Translation component.
TEST_F(SceneCheckTest, TranslatedEmptyOrUntableTextsAreNotWarnedAbout) {
    const std::string translated = R"({"objects": [
        {"name": "Translation", "components": [{"type": "Translation", "translationData": "localisation/translations.csv"}]},
        {"name": "Key", "components": [{"type": "Item", "itemName": "Days Left"}]},
        {"name": "Blank", "components": [{"type": "Item", "itemName": ""}]}]})";
    EXPECT_TRUE(Check(translated).warnings.empty());
    // Without a translation table the texts show as written: nothing to look up.
    EXPECT_TRUE(Check(R"({"objects": [{"name": "Key", "components": [{"type": "Item", "itemName": "Zzz"}]}]})")
                    .warnings.empty());
}

}  // namespace
