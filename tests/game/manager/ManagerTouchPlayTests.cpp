/*
 * Checks the on-screen touch buttons of a HUD scene loaded with mobileControl on, read back from
 * the engine's touch bindings after frames have run. Names follow the key bindings held by the
 * Manager, labels follow the language and the translation table, and a change has to show one
 * frame later. Two tests also count allocations, over steady play and over repeated pausing. The
 * order is always load, change, run frames, read, because the button list is only looked at as the
 * last frame left it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/manager/HudFixture.h"
#include "game/manager/Manager.h"
#include "localisation/Translation.h"
#include "localisation/TranslationData.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchBindings.h"
#include "support/AllocationCounter.h"

using namespace platform;

namespace {

// The change lambdas reach the fixture through a ManagerTouchPlayTests reference, while a TEST_F
// body belongs to a class derived from it. C++ refuses protected access through such a base
// reference, so what the lambdas call has to be public.
class ManagerTouchPlayTests : public test_support::HudFixture {
public:  // for the cases' change steps
    using HudFixture::Frames;
    using HudFixture::hub;
    void LoadTouchPlay() {
        LoadJson(test_support::HudScene({.manager = test_support::BoolField("mobileControl", true)}));
    }
    Translation& translation() { return *Find("Translation").GetComponent<Translation>(); }

    // Builds a fresh vector of strings and so allocates itself. Call it, and ShownLabels, only
    // outside a span whose allocations are being counted.
    std::vector<std::string> ShownNames() {
        std::vector<std::string> out;
        for (const TouchBindings::Button& b : engine->input().touchBindings().buttons) out.push_back(b.buttonName);
        return out;
    }
    std::vector<std::string> ShownLabels() {
        std::vector<std::string> out;
        for (const TouchBindings::Button& b : engine->input().touchBindings().buttons) out.push_back(b.label);
        return out;
    }
};

// Position ties these lists together: entry 1 is the key name Space here and the label "Jump" in
// kEnglish. Reordering one list means reordering the others.
const std::vector<std::string> kDefaultNames = {"Mouse0", "Space", "LeftShift", "E", "LeftControl", "Q", "H"};
const std::vector<std::string> kEnglish = {"Attack", "Jump", "Run", "Use", "Crouch", "Drop", "Hide"};
const std::vector<std::string> kRussian = {"Атака", "Прыжок", "Бег", "Использовать", "Присесть", "Бросить", "Спрятать"};

TEST_F(ManagerTouchPlayTests, SteadyTouchPlayAllocatesNothingPerFrameInEveryLanguage) {
    struct Case {
        Language language;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {English, kEnglish},
        {Indonesia, {"Serang", "Lompat", "Lari", "Pakai", "Jongkok", "Jatuhkan", "Sembunyikan"}},
        {Melayu, {"Serang", "Lompat", "Lari", "Guna", "Cangkung", "Jatuhkan", "Sorok"}},
        {Rusia, kRussian},
        {Arab, {"هجوم", "قفز", "ركض", "استخدام", "انحناء", "إسقاط", "إخفاء"}},
        {Chinese, {"攻击", "跳跃", "奔跑", "使用", "蹲下", "丢下", "收起"}},
    };
    for (const Case& c : cases) {
        // Indonesia and Melayu both begin with "Serang", so the trace alone does not tell those
        // two cases apart.
        SCOPED_TRACE(c.labels[0]);
        LoadTouchPlay();
        translation().SetLanguageByID(c.language);
        // Past the relabel pass the language change starts, which writes the scene's texts.
        Frames(30);
        // An assert rather than an expect: counting is pointless unless the labels have already
        // settled in the new language.
        ASSERT_EQ(ShownLabels(), c.labels);
        std::size_t before = test_support::AllocationCount();
        Frames(120);
        // The count is read before ShownLabels and ShownNames run, since their copies would be
        // added to it.
        EXPECT_EQ(test_support::AllocationCount() - before, 0u);
        EXPECT_EQ(ShownLabels(), c.labels);
        EXPECT_EQ(ShownNames(), kDefaultNames);
    }
}

TEST_F(ManagerTouchPlayTests, ControlsComingBackAfterThePausePanelAllocateNothing) {
    LoadTouchPlay();
    translation().SetLanguageByID(Rusia);
    Frames(30);
    // PauseGame acts as a toggle here: this call pauses and the next one resumes. The first cycle
    // is left out of the count, so only repeated cycles must be free of allocations.
    hub().PauseGame();
    Frames(2);
    hub().PauseGame();
    Frames(2);
    std::size_t before = test_support::AllocationCount();
    for (int round = 0; round < 10; ++round) {
        hub().PauseGame();
        Frames(2);
        // Inside the counted loop the bindings are read directly, as a flag and an emptiness
        // check, instead of through the copying helpers.
        EXPECT_FALSE(engine->input().touchBindings().mobileControl) << "paused";
        EXPECT_TRUE(engine->input().touchBindings().buttons.empty());
        hub().PauseGame();
        Frames(2);
        EXPECT_TRUE(engine->input().touchBindings().mobileControl) << "resumed";
    }
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    EXPECT_EQ(ShownLabels(), kRussian);
}

TEST_F(ManagerTouchPlayTests, TheButtonsFollowTheLanguageTheTableAndTheKeysOnTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(ManagerTouchPlayTests&)> change;
        std::vector<std::string> names;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"nothing changes", [](ManagerTouchPlayTests&) {}, kDefaultNames, kEnglish},
        {"language set to Russian", [](ManagerTouchPlayTests& t) { t.translation().SetLanguageByID(Rusia); },
         kDefaultNames, kRussian},
        {"language set to Russian and back",
         [](ManagerTouchPlayTests& t) {
             // The frame between the two language changes lets the Russian labels be taken up
             // first. Without it the language would be back to English before any frame had seen
             // the change.
             t.translation().SetLanguageByID(Rusia);
             t.Frames(1);
             t.translation().SetLanguageByID(English);
         },
         kDefaultNames, kEnglish},
        {"another table",
         [](ManagerTouchPlayTests& t) {
             // The new table has a row for Jump only, so that label becomes "Leap" and the other
             // six are expected to keep their English words.
             t.translation().translationData = std::make_shared<TranslationData>(TranslationData::FromCsvText(
                 "Id,English,Indonesia,Melayu,Rusia,Arab,Chinese\nJump,Leap,-,-,-,-,-\n", "test.csv"));
         },
         kDefaultNames,
         {"Attack", "Leap", "Run", "Use", "Crouch", "Drop", "Hide"}},
        {"a row added to the table",
         [](ManagerTouchPlayTests& t) {
             // A copy of its own: the loaded table is shared with every later scene.
             std::shared_ptr<TranslationData>& table = t.translation().translationData;
             table = std::make_shared<TranslationData>(*table);
             // This frame takes up the copied table. The insert that follows leaves the pointer as
             // it is, so the case proves that a change in the table's content is noticed too.
             t.Frames(1);
             // The row goes in at the front, and "Strike" must be shown for Attack whatever rows
             // come after it.
             table->localeData.insert(table->localeData.begin(),
                                      LocaleData("Attack", "Strike", "-", "-", "-", "-", "-"));
         },
         kDefaultNames,
         {"Strike", "Jump", "Run", "Use", "Crouch", "Drop", "Hide"}},
        {"jump rebound",
         [](ManagerTouchPlayTests& t) { t.hub().keyJump = KeyCode::J; },
         {"Mouse0", "J", "LeftShift", "E", "LeftControl", "Q", "H"},
         kEnglish},
        {"every key rebound",
         [](ManagerTouchPlayTests& t) {
             // Rebinding changes the button names alone; the labels describe the action and stay
             // the same.
             Manager& m = t.hub();
             m.keyAttack = KeyCode::Mouse1;
             m.keyJump = KeyCode::J;
             m.keyRun = KeyCode::R;
             m.keyInteract = KeyCode::F;
             m.keyCrough = KeyCode::C;
             m.keyDropItem = KeyCode::G;
             m.keyHideItem = KeyCode::X;
         },
         {"Mouse1", "J", "R", "F", "C", "G", "X"},
         kEnglish},
        {"hide unbound, in Russian",
         [](ManagerTouchPlayTests& t) {
             // A key of None removes its button instead of leaving an empty one, so six entries
             // remain. The language changes in the same frame, and both must show together.
             t.hub().keyHideItem = KeyCode::None;
             t.translation().SetLanguageByID(Rusia);
         },
         {"Mouse0", "Space", "LeftShift", "E", "LeftControl", "Q"},
         {"Атака", "Прыжок", "Бег", "Использовать", "Присесть", "Бросить"}},
        {"hide unbound and bound again",
         [](ManagerTouchPlayTests& t) {
             // The list is six long for one frame and then grows back, with X in the seventh place
             // that H held.
             t.hub().keyHideItem = KeyCode::None;
             t.Frames(1);
             t.hub().keyHideItem = KeyCode::X;
         },
         {"Mouse0", "Space", "LeftShift", "E", "LeftControl", "Q", "X"},
         kEnglish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadTouchPlay();
        Frames(3);
        // Confirms that the language and table changes of the case before did not carry over into
        // this scene.
        ASSERT_EQ(ShownLabels(), kEnglish);
        c.change(*this);
        Frames(1);
        EXPECT_TRUE(engine->input().touchBindings().mobileControl);
        EXPECT_EQ(ShownNames(), c.names);
        EXPECT_EQ(ShownLabels(), c.labels);
    }
}

}  // namespace
