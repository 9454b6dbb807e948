/*
 * Checks the text that PrintTypes writes about the types in the global TypeRegistry. Most checks
 * search that text for fragments, so they fix the layout of single lines but not the order of the
 * lines. Expected text comes from two sources: literal lines for a few types, and names read back
 * from the registry, which follow the types as they change.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/TypeReference.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class TypeReferenceTest : public test_support::EngineFixture {
protected:
    // A refused type is reported as a failure naming it, but the test goes on with whatever text
    // was written.
    static std::string Print(const std::string& type) {
        std::ostringstream out;
        EXPECT_TRUE(quillmoor_app::PrintTypes(out, type)) << type;
        return out.str();
    }
};

TEST_F(TypeReferenceTest, ListsFieldsWithKindAndDefaultCompanionsAndOperations) {
    struct Case {
        const char* type;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ColliderEvent",
         {"ColliderEvent", "    ObjectTag  string  = \"Player\"", "    Event  list of EventCall  = []",
          "  added with it: BoxCollider"}},
        {"MaxSizeLayout",
         {"    maxWidth  float  = 0", "    useMaxWidth  bool  = false", "  added with it: RectTransform"}},
        {"ActionList", {"    actions  InstructionList  = ", "    Run()"}},
        {"InteractManager",
         {"    RaycastRange  float  = 3", "    Interact(GameObject reference)", "    CrosshairVisible(bool)",
          "  read-only (watch paths): RaycastObject, isCorrectLayer, isPressed"}},
    };
    for (const Case& c : cases) {
        // A row whose type is not registered is passed over, unlike in the next test, where a
        // missing type fails.
        if (TypeRegistry::Global().Find(c.type) == nullptr) continue;
        SCOPED_TRACE(c.type);
        std::string text = Print(c.type);
        for (const std::string& line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

TEST_F(TypeReferenceTest, EveryEditorFieldAndOperationOfTheTableIsListed) {
    for (const char* type : {"Manager", "ItemHolder", "Button", "PlayerController", "CallOperation"}) {
        SCOPED_TRACE(type);
        const TypeInfo* info = TypeRegistry::Global().Find(type);
        // An assertion rather than an expectation, because info is dereferenced below. It ends the
        // whole test, so the types after this one are not looked at.
        ASSERT_NE(info, nullptr);
        std::string text = Print(type);
        for (const FieldInfo& f : info->fields)
            if (!f.readOnly) {
                // The newline and indent before the name and the two spaces after it make the
                // match cover the whole name: a search for "id" is not met by a field "idle" or
                // "gridid". Read-only fields are left out because they are printed together on the
                // "read-only (watch paths)" line.
                EXPECT_NE(text.find("\n    " + f.name + "  "), std::string::npos) << f.name;
            }
        for (const OperationInfo& op : info->operations)
            EXPECT_NE(text.find("\n    " + op.name + "("), std::string::npos) << op.name;
    }
}

TEST_F(TypeReferenceTest, TheWholeListHoldsComponentTypesOnlyAndAnUnknownNameIsRefused) {
    std::ostringstream all;
    ASSERT_TRUE(quillmoor_app::PrintTypes(all));
    EXPECT_NE(all.str().find("\nColliderEvent\n"), std::string::npos);
    // A newline on both sides matches a heading that stands alone on its line. The indented "Event
    // list of EventCall" under ColliderEvent therefore does not count.
    EXPECT_EQ(all.str().find("\nEventCall\n"), std::string::npos) << "a record, not a component";
    std::ostringstream none;
    // One letter short of PlayerController: a near miss is refused, and nothing is written to the
    // stream.
    EXPECT_FALSE(quillmoor_app::PrintTypes(none, "PlayerControler"));
    EXPECT_EQ(none.str(), "");
}

}  // namespace
