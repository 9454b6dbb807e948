/*
 * Runs small scenes frame by frame to check how a language change reaches the labels. A change of
 * language starts a pass that waits a tenth of a second, then uses each marked object's current
 * text as the key, looks it up and writes the answer back to its text elements. The pass ends by
 * raising OnTranslationUpdate, which the fixture counts. Since the shown text is also the next
 * key, what one pass writes decides what a later one can find.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "localisation/Translation.h"
#include "localisation/TranslationText.h"
#include "platform/core/Assets.h"
#include "platform/save/SaveStore.h"
#include "platform/scenes/SceneLoadError.h"
#include "platform/time/Time.h"
#include "platform/ui/TextElement.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// The rows are ordered for the tests: "hyphen" has "-" as its Melayu text and stands before
// "untranslated", whose Indonesia cell is "-", so a search for "-" ends at "hyphen". "blank" has
// an empty Indonesia cell.
constexpr const char* kTable =
    "Id,English,Indonesia,Melayu,Rusia,Arab,Chinese\n"
    "door,Door,Pintu,Pintu,Дверь,باب,门\n"
    "hyphen,Hyphen,Tanda hubung,-,Дефис,شرطة,连字符\n"
    "untranslated,Untranslated,-,Belum,Не переведено,غير مترجم,未翻译\n"
    "blank,Blank,,Kosong,Пусто,فارغ,空\n";

constexpr float kDt = 0.05f;  // frames of 50 ms: a relabel pass is due two frames after it starts

// A Translation, a marked legacy label, a marked UI mesh label on an inactive panel and a
// marked 3D text in the world.
constexpr const char* kScene = R"({"objects": [
  {"name": "Localisation", "components": [{"type": "Translation"}]},
  {"name": "Label", "components": [{"type": "Text", "text": "Door"}, {"type": "TranslationText"}]},
  {"name": "Panel", "active": false, "children": [
    {"name": "Caption", "components": [{"type": "MeshText", "text": "Door"}, {"type": "TranslationText"}]}]},
  {"name": "Sign", "components": [{"type": "MeshText3D", "text": "Door"}, {"type": "TranslationText"}]}
]})";

class TranslationTests : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        table = std::make_shared<TranslationData>(TranslationData::FromCsvText(kTable, "test.csv"));
        // Counts finished passes, including the one that the first frame starts. The event is
        // static and outlives the fixture, so the token is kept for TearDown; a callback left
        // behind would use a destroyed object.
        updateToken = Translation::OnTranslationUpdate.Add([this] { ++passes; });
    }
    void TearDown() override {
        Translation::OnTranslationUpdate.Remove(updateToken);
        EngineFixture::TearDown();
    }

    // Loads a scene, which must contain a Translation, and gives it the test table. This happens
    // before any frame runs, so the first pass already finds the table.
    Translation& LoadScene(const char* json = kScene) {
        LoadJson(json);
        Translation& t = *engine->scene().FindObjectOfType<Translation>();
        t.translationData = table;
        return t;
    }
    std::string TextOf(const std::string& path) { return Find(path).GetComponent<Text>()->text; }
    std::string MeshTextOf(const std::string& path) { return Find(path).GetComponent<MeshText>()->text; }
    std::string SignText() { return Find("Sign").GetComponent<MeshText3D>()->text; }
    /// Runs the first frame and lets its pass finish.
    void SettleStart() { Frames(3, kDt); }

    std::shared_ptr<TranslationData> table;
    int passes = 0;
    int updateToken = 0;
};

TEST_F(TranslationTests, RelabelsMarkedTextsATenthOfASecondAfterEachChange) {
    Translation& t = LoadScene();
    SettleStart();
    ASSERT_EQ(passes, 1);

    t.SetLanguageByID(1);
    EXPECT_EQ(t.language, Indonesia);
    // One frame makes 0.05 s and the label must still be old; the second reaches 0.10 s and the
    // pass is due.
    Frames(1, kDt);
    EXPECT_EQ(TextOf("Label"), "Door") << "relabelled before 0.1 s had passed";
    Frames(1, kDt);
    EXPECT_EQ(TextOf("Label"), "Pintu");
    EXPECT_EQ(SignText(), "Pintu") << "a 3D text in the world is relabelled too";

    t.SetLanguageByID(0);
    Frames(2, kDt);
    EXPECT_EQ(TextOf("Label"), "Door");
    // One pass from the start and one for each of the two changes.
    EXPECT_EQ(passes, 3);
}

TEST_F(TranslationTests, IdsOutsideTheSixLanguagesChangeNothingAndStartNoPass) {
    Translation& t = LoadScene();
    SettleStart();
    t.SetLanguageByID(3);
    Frames(2, kDt);
    for (int id : {6, -1, 100, -6}) {
        // Comparing the routine count right around the call shows a started pass at once, before
        // any frame could finish it.
        const size_t routines = engine->scheduler().routineCount();
        t.SetLanguageByID(id);
        EXPECT_EQ(t.language, Rusia) << id;
        EXPECT_EQ(engine->scheduler().routineCount(), routines) << "a pass was started for " << id;
    }
    Frames(3, kDt);
    // The start and the change to 3 account for both passes; the four rejected ids add none.
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(TextOf("Label"), "Дверь");
}

// The second change comes one frame into the first wait, so the passes end one frame apart. Both
// use the language set at that time, not the one that started them: the first turns "Door" into
// "门", and the second looks up "门" and gets it back.
TEST_F(TranslationTests, TwoChangesWithinATenthBothRelabelIntoTheLaterLanguage) {
    Translation& t = LoadScene();
    SettleStart();
    t.SetLanguageByID(1);
    Frames(1, kDt);
    t.SetLanguageByID(5);
    std::vector<std::string> seen;
    int token = Translation::OnTranslationUpdate.Add([&] { seen.push_back(TextOf("Label")); });
    Frames(3, kDt);
    // The callback refers to local variables, so it has to be removed before they go out of scope.
    Translation::OnTranslationUpdate.Remove(token);
    EXPECT_EQ(seen, (std::vector<std::string>{"门", "门"}));
}

TEST_F(TranslationTests, APassStartedWhilePausedCompletesInRealTime) {
    Translation& t = LoadScene();
    SettleStart();
    // With a time scale of 0 a wait in game time would never end, so the pass has to count real
    // time. The scale is static and is set back to 1 at the end for later tests.
    Time::setTimeScale(0.0f);
    t.SetLanguageByID(2);
    Frames(2, kDt);
    EXPECT_EQ(TextOf("Label"), "Pintu");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    Time::setTimeScale(1.0f);
}

TEST_F(TranslationTests, InactivePanelTextsAreRelabelledAndShowTheLanguageWhenActivated) {
    Translation& t = LoadScene();
    SettleStart();
    t.SetLanguageByID(3);
    Frames(2, kDt);
    EXPECT_EQ(MeshTextOf("Panel/Caption"), "Дверь");
    Find("Panel").SetActive(true);
    Frames(1, kDt);
    EXPECT_EQ(MeshTextOf("Panel/Caption"), "Дверь");
}

TEST_F(TranslationTests, AnEmptyCellBlanksTheLabelForGood) {
    Translation& t = LoadScene(R"({"objects": [
      {"name": "Localisation", "components": [{"type": "Translation"}]},
      {"name": "Label", "components": [{"type": "Text", "text": "Blank"}, {"type": "TranslationText"}]}]})");
    SettleStart();
    t.SetLanguageByID(1);
    Frames(2, kDt);
    EXPECT_EQ(TextOf("Label"), "");
    // Melayu has "Kosong" for this row, but the label is now empty and no longer leads to it.
    t.SetLanguageByID(2);
    Frames(2, kDt);
    EXPECT_EQ(TextOf("Label"), "") << "an empty key comes back empty";
}

TEST_F(TranslationTests, AnUntranslatedDashIsLookedUpAsDashOnTheNextPass) {
    Translation& t = LoadScene(R"({"objects": [
      {"name": "Localisation", "components": [{"type": "Translation"}]},
      {"name": "Label", "components": [{"type": "Text", "text": "Untranslated"}, {"type": "TranslationText"}]}]})");
    SettleStart();
    t.SetLanguageByID(1);
    Frames(2, kDt);
    ASSERT_EQ(TextOf("Label"), "-");
    // The label now reads "-", so the search stops at the "hyphen" row and gives "Дефис" instead
    // of "Не переведено", the text of the label's former row.
    t.SetLanguageByID(3);
    Frames(2, kDt);
    EXPECT_EQ(TextOf("Label"), "Дефис") << "the first row holding \"-\" in any column wins";
}

TEST_F(TranslationTests, TheLegacyTextIsTheKeyAndEveryBoundElementIsWritten) {
    Translation& t = LoadScene(R"({"objects": [
      {"name": "Localisation", "components": [{"type": "Translation"}]},
      {"name": "Both", "components": [{"type": "MeshText3D", "text": "Blank"}, {"type": "MeshText", "text": "Hyphen"},
                                      {"type": "Text", "text": "Door"}, {"type": "TranslationText"}]},
      {"name": "Bare", "components": [{"type": "TranslationText", "translation": "Door"}]}]})");
    // The first pass, still in English, settles which element supplies the key, as it writes
    // "Door" to all three. With the UI mesh text as key they would all read "Hyphen" from then on.
    SettleStart();
    t.SetLanguageByID(1);
    Frames(2, kDt);
    // The field holds the key that was looked up, not the answer, so it reads "Door" while the
    // elements show "Pintu".
    EXPECT_EQ(Find("Both").GetComponent<TranslationText>()->translation, "Door")
        << "the legacy text wins over the UI mesh text and the 3D text";
    EXPECT_EQ(Find("Both").GetComponent<Text>()->text, "Pintu");
    EXPECT_EQ(Find("Both").GetComponent<MeshText>()->text, "Pintu");
    EXPECT_EQ(Find("Both").GetComponent<MeshText3D>()->text, "Pintu");
    EXPECT_EQ(Find("Bare").GetComponent<TranslationText>()->translation, "Door") << "no element: the key is kept";
}

TEST_F(TranslationTests, ASavedLanguageInTheDefaultFileAppliesOnTheFirstFrame) {
    struct Case {
        const char* name;
        int saved;
        Language expected;
        const char* label;
    };
    const Case cases[] = {
        {"Russian", 3, Rusia, "Дверь"},
        {"out of range", 9, English, "Door"},
        {"negative", -1, English, "Door"},
    };
    for (const Case& c : cases) {
        // Saved before the scene runs, because the stored value is taken up in the first frame.
        // The two further frames let the pass finish. A stored 9 or -1 leaves the scene's English
        // in place.
        SaveStore(SaveStore::DefaultDirectory()).SaveInt("valLanguage", c.saved);
        Translation& t = LoadScene();
        Frames(1, kDt);
        EXPECT_EQ(t.language, c.expected) << c.name;
        Frames(2, kDt);
        EXPECT_EQ(TextOf("Label"), c.label) << c.name;
    }
}

TEST_F(TranslationTests, NoSavedLanguageKeepsTheSceneLanguageAndStillRelabels) {
    Translation& t = LoadScene();
    t.language = Melayu;
    SettleStart();
    EXPECT_EQ(t.language, Melayu);
    EXPECT_EQ(TextOf("Label"), "Pintu");
    EXPECT_EQ(passes, 1);
}

TEST_F(TranslationTests, TheUpdateEventIsRaisedOncePerPassAndSubscribersMayLeaveWhileRaised) {
    Translation& t = LoadScene();
    int once = 0;
    int token = 0;
    // The callback reads the token when it is called, by which time Add has returned it. Removing
    // itself during the raise must not keep the fixture's own callback from being counted.
    token = Translation::OnTranslationUpdate.Add([&] {
        ++once;
        Translation::OnTranslationUpdate.Remove(token);
    });
    SettleStart();
    t.SetLanguageByID(1);
    Frames(2, kDt);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(passes, 2);
}

TEST_F(TranslationTests, WithoutATableAPassStopsAtTheFirstMarkedTextAndRaisesNoEvent) {
    Translation& t = LoadScene(R"({"objects": [
      {"name": "Localisation", "components": [{"type": "Translation", "language": 1}]},
      {"name": "Empty", "components": [{"type": "Text", "text": ""}, {"type": "TranslationText"}]},
      {"name": "Label", "components": [{"type": "Text", "text": "Door"}, {"type": "TranslationText"}]},
      {"name": "Other", "components": [{"type": "Text", "text": "Door"}, {"type": "TranslationText"}]}]})");
    t.translationData.reset();
    SettleStart();
    EXPECT_EQ(passes, 0);
    // A single error for three marked labels shows that the exception ends the whole pass instead
    // of skipping one label. The event at the end of the pass is therefore not raised.
    ASSERT_EQ(engine->errors().count(), 1u);
    EXPECT_NE(engine->errors().lines()[0].find("NullReference"), std::string::npos) << engine->errors().lines()[0];
    EXPECT_EQ(TextOf("Other"), "Door");
    EXPECT_THROW((void)t.GetTranslationText(""), NullReferenceError)
        << "the short lookup needs its table even for \"\"";
}

TEST_F(TranslationTests, ScenesReadTheTableFromAContentPath) {
    // Uses LoadJson directly, since LoadScene would replace the table that the scene loads from
    // its content path.
    LoadJson(R"({"objects": [{"name": "Localisation", "components": [
      {"type": "Translation", "translationData": "localisation/translations.csv", "language": 2}]}]})");
    Translation& t = *engine->scene().FindObjectOfType<Translation>();
    ASSERT_TRUE(t.translationData);
    EXPECT_EQ(t.GetTranslationText("Days Left"), "Baki Hari");
    EXPECT_EQ(t.GetTranslationText("no such phrase"), "no such phrase");
}

TEST_F(TranslationTests, AMalformedTableFailsTheSceneLoadWithItsLineNumber) {
    const std::string root = Assets::ContentRoot();
    const auto dir = saveDir.path() / "content";
    std::filesystem::create_directories(dir / "localisation");
    std::ofstream(dir / "localisation" / "bad.csv") << "Id,English,Indonesia,Melayu,Rusia,Arab,Chinese\n"
                                                    << "door,Door,Pintu,Pintu,Дверь,باب,门\n"
                                                    << "short,row\n";
    Assets::SetContentRoot(dir.string());
    std::string message;
    try {
        LoadJson(R"({"objects": [{"name": "Localisation", "components": [
          {"type": "Translation", "translationData": "localisation/bad.csv"}]}]})");
    } catch (const SceneLoadError& e) {
        message = e.what();
    }
    // The content root is shared by all tests, so it is put back before the checks. If the load
    // raised no SceneLoadError, the message is still empty and both searches fail.
    Assets::SetContentRoot(root);
    EXPECT_NE(message.find("bad.csv:3:"), std::string::npos) << "no file and line: " << message;
    EXPECT_NE(message.find("translationData"), std::string::npos) << message;
}

}  // namespace
