/*
 * Shows how types enter the registry module by module, and what happens when the modules are
 * wrong. A few small shape types and registration functions are combined into module lists: faulty
 * ones must stop with an exact message, sound ones must fill the table. Order matters throughout,
 * since a type can be registered only after its base. The last test runs the application's real
 * module list through the same checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TypeModules.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace {

// The base of the family. It names no base of its own, so it can be registered first.
struct Shape {
    virtual ~Shape() = default;
    float size = 1.0f;
    static void Reflect(TypeBuilder<Shape>& t) { t.Field("size", &Shape::size); }
};

struct Circle : Shape {
    float radius = 0.5f;
    // Naming the base ties Circle to Shape: Shape must already be in the table, and its "size"
    // then becomes a field of Circle too.
    static void Reflect(TypeBuilder<Circle>& t) { t.Base<Shape>().Field("radius", &Circle::radius); }
};

struct Square : Shape {
    static void Reflect(TypeBuilder<Square>& t) { t.Base<Shape>(); }
};

void RegisterShapeTypes(TypeRegistry& r) { r.Register<Shape>("Shape"); }
void RegisterCircleTypes(TypeRegistry& r) { r.Register<Circle>("Circle"); }
// Another type under a name already in use, for the clash of names.
void RegisterCircleAsSquare(TypeRegistry& r) { r.Register<Square>("Circle"); }
// The same type under a second name, for the clash of types.
void RegisterCircleAsRound(TypeRegistry& r) { r.Register<Circle>("Round"); }
// Same type and same name as RegisterShapeTypes, but a separate function, so it can stand in the
// list as a second module.
void RegisterShapeAgain(TypeRegistry& r) { r.Register<Shape>("Shape"); }

struct RegistrationFault {
    const char* name;
    // Run in the order given, each with the name that the messages quote.
    std::vector<TypeModule> modules;
    std::string message;  ///< the whole start-up line, fix included
};

class RegistrationFaultTest : public ::testing::TestWithParam<RegistrationFault> {};

// Each case gets its own empty registry, so a fault comes only from the modules it lists.
TEST_P(RegistrationFaultTest, StopsWithOneMessageThatSaysTheFix) {
    TypeRegistry registry;
    try {
        registry.RegisterModules(GetParam().modules);
        FAIL() << "registration went through";
    } catch (const TypeRegistrationError& e) {
        // The expected side is a std::string, so this compares the text and not two pointers.
        EXPECT_EQ(e.what(), GetParam().message);
        EXPECT_EQ(e.Kind(), "TypeRegistrationError");
    }
}

// The lambda at the end turns each case's name into part of the test's name. GoogleTest accepts
// only letters, digits and underscores there and wants each name once, so a new case needs a
// plain, unique name.
INSTANTIATE_TEST_SUITE_P(
    Faults, RegistrationFaultTest,
    ::testing::Values(
        RegistrationFault{"BaseMissing",
                          {{"RegisterCircleTypes", RegisterCircleTypes}, {"RegisterShapeTypes", RegisterShapeTypes}},
                          "type \"Circle\" derives from \"Shape\", which is not registered yet: register \"Shape\" "
                          "before \"Circle\" (in RegisterCircleTypes)"},
        RegistrationFault{"NameTakenTwice",
                          {{"RegisterShapeTypes", RegisterShapeTypes},
                           {"RegisterCircleTypes", RegisterCircleTypes},
                           {"RegisterCircleAsSquare", RegisterCircleAsSquare}},
                          "type name \"Circle\" is taken twice, by Circle (in RegisterCircleTypes) and by Square (in "
                          "RegisterCircleAsSquare): give one of them another name"},
        RegistrationFault{"TypeUnderTwoNames",
                          {{"RegisterShapeTypes", RegisterShapeTypes},
                           {"RegisterCircleTypes", RegisterCircleTypes},
                           {"RegisterCircleAsRound", RegisterCircleAsRound}},
                          "type Circle is registered twice, as \"Circle\" (in RegisterCircleTypes) and as \"Round\" "
                          "(in RegisterCircleAsRound): register it once, in the module of its folder"},
        RegistrationFault{"TypeInTwoModules",
                          {{"RegisterShapeTypes", RegisterShapeTypes}, {"RegisterShapeAgain", RegisterShapeAgain}},
                          "type \"Shape\" is registered twice, in RegisterShapeTypes and in RegisterShapeAgain: "
                          "register it once, in the module of its folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypeRegistryTests, AFailedRegistrationLeavesTheTableAsItWasAndCanBeMended) {
    TypeRegistry registry;
    // Circle without its base, which makes the registration throw.
    const TypeModule wrongOrder[] = {{"RegisterCircleTypes", RegisterCircleTypes}};
    EXPECT_THROW(registry.RegisterModules(wrongOrder), TypeRegistrationError);
    // The failed type must be found neither by name nor in the list, or the second attempt below
    // would start from a half-filled table.
    EXPECT_EQ(registry.Find("Circle"), nullptr);
    EXPECT_TRUE(registry.types().empty());

    // The same registry is used again, now with the base first.
    const TypeModule mended[] = {{"RegisterShapeTypes", RegisterShapeTypes},
                                 {"RegisterCircleTypes", RegisterCircleTypes}};
    registry.RegisterModules(mended);
    const TypeInfo* circle = registry.Find("Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_NE(circle->FindField("size"), nullptr);  // inherited from the base registered first
    EXPECT_EQ(circle->module, "RegisterCircleTypes");
}

TEST(TypeRegistryTests, ModulesAskedForAgainAreNotRunTwice) {
    TypeRegistry registry;
    const TypeModule modules[] = {{"RegisterShapeTypes", RegisterShapeTypes},
                                  {"RegisterCircleTypes", RegisterCircleTypes}};
    registry.RegisterModules(modules);
    // The second call with the same modules adds nothing: the table still holds Shape and Circle,
    // two types.
    registry.RegisterModules(modules);
    EXPECT_EQ(registry.types().size(), 2u);
    registry.Register<Circle>("Circle");  // outside any module: a repeat is harmless
    EXPECT_EQ(registry.types().size(), 2u);
}

// The shipped order itself: every engine and game module registers into a fresh table.
TEST(TypeRegistryTests, TheApplicationsModuleOrderRegistersEveryTypeAfterItsBases) {
    TypeRegistry registry;
    // A module placed before the one that holds its base would throw here, as in the BaseMissing
    // case above.
    EXPECT_NO_THROW(quillmoor_app::RegisterAllTypes(registry));
    // A sample of names, not the full list; a new type need not be added here.
    for (const char* name : {"Component", "Transform", "Collider", "Instruction", "Manager", "PlayerController", "Item",
                             "SettingsManager", "Translation", "ShowNotification", "Mover"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    // The error messages quote the module, so no type may be left without one.
    for (const auto& type : registry.types()) EXPECT_FALSE(type->module.empty()) << type->name;
}

}  // namespace
