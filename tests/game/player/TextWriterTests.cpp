/*
 * Steps a TextWriter frame by frame and compares what its labels show with the letters due at each
 * step. A test loads a small scene, runs one frame so that the writer's first-frame work is done,
 * hands over a line and then reads the label after each fixed time step. One line, one letter
 * index and one timer serve both label kinds, and several cases pin down what that sharing means
 * when a hand-over, a pause or a destroyed label interrupts typing. Finished lines are counted
 * through DialogEnd entries in the log.
 */
#include <gtest/gtest.h>

#include "game/player/TextWriter.h"
#include "localisation/Translation.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/TextElement.h"
#include "support/EngineFixture.h"

using namespace platform;
using Quillmoor::TextWriter;

namespace {

// An Id column, then one column per language. Words such as "Hush" and "Hi" have no row and are
// typed as given, which keeps the timing tests short.
constexpr const char* kTable =
    "Id,English,Indonesia,Melayu,Rusia,Arab,Chinese\n"
    "door,Door,Pintu,Pintu,Дверь,باب,门\n"
    "locked,The door is locked.,Pintunya terkunci.,Pintu itu berkunci.,Дверь заперта.,الباب مقفل.,门锁住了。\n";

constexpr float kDt = 0.125f;  // exact in binary, so letter timing is exact

// The writer has neither a line nor a label here, so nothing is typed until a test hands one over.
// The preset "old" reveals whether a label has been written to.
constexpr const char* kScene = R"({"objects": [
  {"name": "Localisation", "components": [{"type": "Translation"}]},
  {"name": "Legacy", "components": [{"type": "Text", "text": "old"}]},
  {"name": "Mesh", "components": [{"type": "MeshText", "text": "old"}]},
  {"name": "Mesh2", "components": [{"type": "MeshText"}]},
  {"name": "Writer", "components": [{"type": "TextWriter"}]}
]})";

class TextWriterTests : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Echo and log are reached through static calls and outlive a test, so the old echo value
        // is kept for TearDown and earlier entries are dropped before DialogEnds() counts.
        echo = Log::Echo();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        // Done here so that a paused test cannot slow later ones, even when a failed ASSERT leaves
        // it early.
        Time::setTimeScale(1.0f);
        Log::SetEcho(echo);
        EngineFixture::TearDown();
    }

    // Puts the table and language in place before a frame runs, because the writer translates its
    // preset line on the first frame. The JSON must contain a Translation and a TextWriter, as
    // both search results are dereferenced. The returned reference belongs to this scene, so fetch
    // it again after another Load.
    TextWriter& Load(const std::string& json = kScene, Language language = English) {
        LoadJson(json);
        auto& t = *engine->scene().FindObjectOfType<Translation>();
        t.translationData = std::make_shared<TranslationData>(TranslationData::FromCsvText(kTable, "test.csv"));
        t.language = language;
        return *engine->scene().FindObjectOfType<TextWriter>();
    }
    Text* Legacy() { return Find("Legacy").GetComponent<Text>(); }
    MeshText* Mesh(const char* name = "Mesh") { return Find(name).GetComponent<MeshText>(); }
    size_t DialogEnds() const { return Log::CountOf("DialogEnd"); }
    /// The label's text after each of `frames` frames.
    template <class L>
    std::vector<std::string> Typed(L* label, int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1, kDt);
            out.push_back(label->text);
        }
        return out;
    }

    bool echo = true;
};

using Lines = std::vector<std::string>;

TEST_F(TextWriterTests, TypesOneLetterPerIntervalFromTheNextStepAndLogsTheEndOnce) {
    TextWriter& w = Load();
    Frames(1, kDt);
    w.AddWriterMeshText("Door", Mesh(), 0.25f);
    EXPECT_EQ(Mesh()->text, "old") << "the hand-over does not clear the label";
    // At 0.25 s per letter and 0.125 s per frame, letters come on frames 1, 3, 5 and 7. Frames 8
    // and 9 check that the end is not logged again.
    EXPECT_EQ(Typed(Mesh(), 9), (Lines{"D", "D", "Do", "Do", "Doo", "Doo", "Door", "Door", "Door"}));
    EXPECT_FALSE(w.MeshTextElement) << "the label field is cleared at the end";
    EXPECT_EQ(DialogEnds(), 1u);
    EXPECT_EQ(w.index(), 4);
}

TEST_F(TextWriterTests, TranslatesThePresetLineOnTheFirstFrameAndEveryHandOver) {
    // A TimeToWrite of 0 finishes the preset line within the first frame. The preset is spelled
    // like the Id column, the later line like the English column.
    TextWriter& w = Load(R"({"objects": [
      {"name": "Localisation", "components": [{"type": "Translation"}]},
      {"name": "Legacy", "components": [{"type": "Text"}]},
      {"name": "Mesh", "components": [{"type": "MeshText"}]},
      {"name": "Writer", "components": [{"type": "TextWriter", "TextToWrite": "door", "TimeToWrite": 0,
                                         "TextElement": {"ref": "Legacy", "component": "Text"}}]}]})",
                         Indonesia);
    Frames(1, kDt);
    EXPECT_EQ(w.textToWrite(), "Pintu");
    EXPECT_EQ(Legacy()->text, "Pintu");
    w.AddWriterMeshText("The door is locked.", Mesh(), 0.0f);
    Frames(1, kDt);
    EXPECT_EQ(Mesh()->text, "Pintunya terkunci.");
    EXPECT_EQ(DialogEnds(), 2u);
}

TEST_F(TextWriterTests, PausedTypingStandsStillAndResumesWithTheGame) {
    TextWriter& w = Load();
    Frames(1, kDt);
    w.AddWriter("Door", Legacy(), 0.125f);
    Frames(2, kDt);
    ASSERT_EQ(Legacy()->text, "Do");
    // Frames still run at scale zero but carry no game time. The two letters after resuming come
    // one per frame, so the pause neither loses letters nor stores them up.
    Time::setTimeScale(0.0f);
    EXPECT_EQ(Typed(Legacy(), 5), (Lines(5, "Do")));
    Time::setTimeScale(1.0f);
    EXPECT_EQ(Typed(Legacy(), 2), (Lines{"Doo", "Door"}));
    EXPECT_EQ(DialogEnds(), 1u);
}

TEST_F(TextWriterTests, ATimeOfZeroOrLessTypesTheWholeLineInOneFrame) {
    for (float time : {0.0f, -1.0f}) {
        // The log carries on across loads, so the second pass would otherwise count the first
        // pass's end too.
        Log::Clear();
        TextWriter& w = Load();
        Frames(1, kDt);
        w.AddWriter("The door is locked.", Legacy(), time);
        Frames(1, kDt);
        EXPECT_EQ(Legacy()->text, "The door is locked.") << time;
        EXPECT_EQ(DialogEnds(), 1u) << time;
        Frames(3, kDt);
        EXPECT_EQ(DialogEnds(), 1u) << "one end per line, time " << time;
    }
}

TEST_F(TextWriterTests, AHandOverDuringTypingRestartsAtTheNewLinesFirstLetter) {
    TextWriter& w = Load();
    Frames(1, kDt);
    w.AddWriter("Door", Legacy(), 0.125f);
    Frames(3, kDt);
    ASSERT_EQ(Legacy()->text, "Doo");
    // The index returns to zero, so "L" comes next and not "Lock". "Locked" is typed unchanged
    // although the table has the Id "locked" in small letters.
    w.AddWriter("Locked", Legacy(), 0.125f);
    EXPECT_EQ(Typed(Legacy(), 6), (Lines{"L", "Lo", "Loc", "Lock", "Locke", "Locked"}));
    EXPECT_EQ(DialogEnds(), 1u) << "the interrupted line never ended";
}

TEST_F(TextWriterTests, AHandOverToAnotherLabelLeavesThePreviousLabelAsTyped) {
    TextWriter& w = Load();
    Frames(1, kDt);
    w.AddWriterMeshText("Door", Mesh(), 0.125f);
    Frames(2, kDt);
    w.AddWriterMeshText("Hush", Mesh("Mesh2"), 0.125f);
    Frames(4, kDt);
    EXPECT_EQ(Mesh()->text, "Do");
    EXPECT_EQ(Mesh("Mesh2")->text, "Hush");
}

TEST_F(TextWriterTests, TheLegacyLabelIsServedFirstAndTheMeshLabelThenShowsTheWholeLine) {
    TextWriter& w = Load();
    Frames(1, kDt);
    w.AddWriterMeshText("Door", Mesh(), 0.125f);
    // This replaces the shared line but leaves the mesh label assigned, so both labels now wait
    // for "Hush" and "Door" is never shown.
    w.AddWriter("Hush", Legacy(), 0.125f);
    EXPECT_EQ(Typed(Legacy(), 4), (Lines{"H", "Hu", "Hus", "Hush"}));
    EXPECT_EQ(Mesh()->text, "old") << "the mesh label waits while the legacy one types";
    EXPECT_EQ(DialogEnds(), 1u);
    // The shared letter index already stands at the line's end: the whole line, then the end.
    Frames(1, kDt);
    EXPECT_EQ(Mesh()->text, "Hush");
    EXPECT_FALSE(w.MeshTextElement);
    EXPECT_EQ(DialogEnds(), 2u);
}

TEST_F(TextWriterTests, MarkupIsTypedLetterByLetter) {
    TextWriter& w = Load();
    Frames(1, kDt);
    w.AddWriterMeshText("<b>Hi</b>", Mesh(), 0.125f);
    EXPECT_EQ(Typed(Mesh(), 4), (Lines{"<", "<b", "<b>", "<b>H"}));
}

TEST_F(TextWriterTests, LettersAreUtf16CodeUnitsAndNoLabelShowsHalfACharacter) {
    // `steps` has one entry per code unit, and its size is also the number of frames to run: "A😀B"
    // needs 1 + 2 + 1 = 4. The non-English lines are already in the language under test, so
    // translation leaves them as they are.
    struct Case {
        const char* name;
        Language language;
        const char* line;
        Lines steps;
    };
    const Case cases[] = {
        {"Russian", Rusia, "Дверь", {"Д", "Дв", "Две", "Двер", "Дверь"}},
        {"Chinese", Chinese, "门锁住了。", {"门", "门锁", "门锁住", "门锁住了", "门锁住了。"}},
        {"Arabic", Arab, "باب", {"ب", "با", "باب"}},
        // A character outside the basic plane is two code units: it appears on its second one.
        {"emoji", English, "A😀B", {"A", "A", "A😀", "A😀B"}},
    };
    for (const Case& c : cases) {
        Log::Clear();
        TextWriter& w = Load(kScene, c.language);
        Frames(1, kDt);
        w.AddWriterMeshText(c.line, Mesh(), 0.125f);
        EXPECT_EQ(Typed(Mesh(), static_cast<int>(c.steps.size())), c.steps) << c.name;
        EXPECT_EQ(DialogEnds(), 1u) << c.name << ": the end comes with the last code unit";
    }
}

TEST_F(TextWriterTests, AnEmptyLineEndsAtOnce) {
    TextWriter& w = Load();
    Frames(1, kDt);
    w.AddWriterMeshText("", Mesh(), 0.125f);
    Frames(1, kDt);
    EXPECT_EQ(Mesh()->text, "");
    EXPECT_EQ(DialogEnds(), 1u);
}

TEST_F(TextWriterTests, TheTimerCarriesOverToTheNextLine) {
    TextWriter& w = Load();
    Frames(1, kDt);
    w.AddWriter("Hi", Legacy(), 0.25f);
    Frames(3, kDt);  // "H" at once, "Hi" 0.25 s later: the last letter leaves 0.125 s on the timer
    ASSERT_EQ(DialogEnds(), 1u);
    EXPECT_FLOAT_EQ(w.timerValue(), 0.125f);
    // Only the index restarts, not the timer. The next frame uses up the 0.125 s left over and
    // still shows "Hi"; the one after goes past it and types "Y".
    w.AddWriter("Yo", Legacy(), 0.25f);
    EXPECT_EQ(Typed(Legacy(), 2), (Lines{"Hi", "Y"})) << "the first letter waits for the remainder";
}

TEST_F(TextWriterTests, AFailedHandOverChangesNothing) {
    TextWriter& w = Load();
    Frames(1, kDt);
    w.AddWriter("Door", Legacy(), 0.125f);
    Frames(1, kDt);
    engine->scene().Destroy(&Find("Localisation"));
    // Destruction takes effect at the end of a frame, so the lookup cannot fail before this one
    // has run. It also types the second letter.
    Frames(1, kDt);
    // The translation is looked up before the line or interval is stored, so a throw leaves both
    // as they were. Typing itself needs no Translation: two more frames complete "Door".
    EXPECT_THROW(w.AddWriter("Locked", Legacy(), 0.5f), MissingReferenceError);
    EXPECT_EQ(w.textToWrite(), "Door");
    EXPECT_FLOAT_EQ(w.timeToWrite(), 0.125f);
    Frames(2, kDt);
    EXPECT_EQ(Legacy()->text, "Door");
}

TEST_F(TextWriterTests, ADestroyedLabelHandsTypingToTheOtherLabel) {
    TextWriter& w = Load();
    Frames(1, kDt);
    w.AddWriterMeshText("Door", Mesh(), 0.125f);
    w.AddWriter("Hushed", Legacy(), 0.125f);
    Frames(2, kDt);
    engine->scene().Destroy(&Find("Legacy"));  // gone at the end of the next frame
    // The first of these frames still types "Hus" on the legacy label; the second gives letter
    // four to the mesh label. "Hushed" has six letters, so the line is not over yet.
    Frames(2, kDt);
    EXPECT_EQ(Mesh()->text, "Hush") << "the mesh label goes on with the shared line and index";
    EXPECT_TRUE(w.MeshTextElement);
    EXPECT_EQ(DialogEnds(), 0u);
}

TEST_F(TextWriterTests, ADestroyedLabelStopsTypingWithoutAnEnd) {
    TextWriter& w = Load();
    Frames(1, kDt);
    w.AddWriterMeshText("Door", Mesh(), 0.125f);
    Frames(1, kDt);
    engine->scene().Destroy(&Find("Mesh"));
    // The first frame types the second letter before the label goes. The other five leave the
    // index at 2, so it does not run on without a label.
    Frames(6, kDt);
    EXPECT_EQ(DialogEnds(), 0u);
    EXPECT_EQ(w.index(), 2);
}

TEST_F(TextWriterTests, WithoutATranslationTheFirstFrameRaisesTheSingletonError) {
    // Load() needs a Translation in the scene, so the JSON is loaded directly. The exception does
    // not leave Frames(); the engine records it.
    LoadJson(R"({"objects": [{"name": "Writer", "components": [{"type": "TextWriter", "TextToWrite": "Door"}]}]})");
    Frames(1, kDt);
    ASSERT_EQ(engine->errors().count(), 1u);
    EXPECT_NE(engine->errors().lines()[0].find("The singleton reference to a Translation does not found!"),
              std::string::npos)
        << engine->errors().lines()[0];
}

}  // namespace
