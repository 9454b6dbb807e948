/*
 * Checks that the texts of a loading screen appear in the current language while its progress
 * read-out stays as written. Each test loads a scene with a button and an inactive loading screen,
 * sets the table and language, starts the load through the button and reads the labels. Name and
 * description are written once at the start, whereas tips are written as they rotate, so only tips
 * can follow a later language change. Both label kinds hang on the same child objects, which lets
 * one label name read either.
 */
#include <gtest/gtest.h>

#include "localisation/LoadingScreenTexts.h"
#include "localisation/Translation.h"
#include "platform/scenes/LoadingScreen.h"
#include "platform/scenes/SceneLoaderButton.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// "Never look back" has no row on purpose, to show a tip without a translation. Indonesian and
// Malay differ for the description and the tips, so mixing up the two columns is noticed there;
// "The House" reads the same in both.
constexpr const char* kTable =
    "Id,English,Indonesia,Melayu,Rusia,Arab,Chinese\n"
    "house,The House,Rumah Itu,Rumah Itu,Дом,المنزل,那栋房子\n"
    "escape,Get out before dawn,Keluar sebelum fajar,Keluar sebelum subuh,Выберись до рассвета,اخرج قبل "
    "الفجر,天亮前逃出去\n"
    "tip1,Hide in the dark,Bersembunyi dalam gelap,Bersembunyi dalam gelap gelita,Прячься в темноте,اختبئ في "
    "الظلام,躲在黑暗中\n"
    "tip2,Listen for footsteps,Dengarkan langkah kaki,Dengar bunyi tapak kaki,Прислушивайся к шагам,استمع إلى "
    "الخطوات,留意脚步声\n"
    "loading,Loading {0}%,Memuat {0}%,Memuatkan {0}%,Загрузка {0}%,جار التحميل {0}%,加载中 {0}%\n";

// Half the tip interval, so the tip changes on every second frame.
constexpr float kDt = 0.25f;

// Both label kinds for the name, description, progress and tip; the tips rotate every 0.5 s.
std::string SceneJson(const std::string& tipLabels = R"("tipText": {"ref": "Loading/Tip", "component": "Text"},
     "tipMeshText": {"ref": "Loading/Tip", "component": "MeshText"})") {
    // A minimumDuration of 5 s keeps the screen up well beyond the one second that the tests step
    // through. `tipLabels` decides which tip labels are assigned; the Tip object has both
    // components either way.
    return R"({"objects": [
  {"name": "Localisation", "components": [{"type": "Translation"}]},
  {"name": "Play", "components": [{"type": "SceneLoaderButton", "sceneIndex": 1, "sceneName": "The House",
     "sceneDescription": "Get out before dawn", "loadingScreen": {"ref": "Loading", "component": "LoadingScreen"}}]},
  {"name": "Loading", "active": false, "components": [
    {"type": "LoadingScreen", "tips": ["Hide in the dark", "Listen for footsteps", "Never look back"],
     "tipInterval": 0.5, "minimumDuration": 5, "progressFormat": "Loading {0}%",
     "sceneNameText": {"ref": "Loading/Name", "component": "Text"},
     "sceneNameMeshText": {"ref": "Loading/Name", "component": "MeshText"},
     "descriptionText": {"ref": "Loading/Description", "component": "Text"},
     "descriptionMeshText": {"ref": "Loading/Description", "component": "MeshText"},
     "progressText": {"ref": "Loading/Progress", "component": "Text"},
     "progressMeshText": {"ref": "Loading/Progress", "component": "MeshText"},
     )" + tipLabels +
           R"(}],
   "children": [
    {"name": "Name", "components": [{"type": "Text"}, {"type": "MeshText"}]},
    {"name": "Description", "components": [{"type": "Text"}, {"type": "MeshText"}]},
    {"name": "Progress", "components": [{"type": "Text"}, {"type": "MeshText"}]},
    {"name": "Tip", "components": [{"type": "Text"}, {"type": "MeshText"}]}]}
]})";
}

class LoadingScreenTextsTests : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // LoadingScreen is a platform type and gets its translations through what is installed
        // here, so this has to come before a load starts.
        LoadingScreenTexts::Install();
        // Every scene index gives an empty scene, so the button's sceneIndex of 1 needs no real
        // scene behind it.
        engine->sceneSource = [](int) { return std::make_unique<Scene>("Next"); };
    }
    // Call this before StartLoading(), which already needs the table and language. The JSON must
    // contain a Translation, as the search result is dereferenced.
    Translation& Load(const std::string& json, Language language) {
        LoadJson(json);
        Translation& t = *engine->scene().FindObjectOfType<Translation>();
        t.translationData = std::make_shared<TranslationData>(TranslationData::FromCsvText(kTable, "test.csv"));
        t.language = language;
        return t;
    }
    // The first texts are written before LoadScene() returns, so tests can read labels without
    // running a frame, and an exception from the lookup reaches the caller.
    void StartLoading() { Find("Play").GetComponent<SceneLoaderButton>()->LoadScene(); }
    LoadingScreen& Screen() { return *Find("Loading").GetComponent<LoadingScreen>(); }
    std::string Legacy(const std::string& label) { return Find("Loading/" + label).GetComponent<Text>()->text; }
    std::string Mesh(const std::string& label) { return Find("Loading/" + label).GetComponent<MeshText>()->text; }
    /// Every tip shown on a label kind until the third one.
    template <class Read>
    std::vector<std::string> TipsShown(Read read) {
        // The text before the first frame counts as the first tip. Four frames make 1 s, with
        // changes due at 0.5 s and 1 s, so three entries are expected. A text equal to the last
        // entry is skipped.
        std::vector<std::string> shown{read()};
        for (int i = 0; i < 4; ++i) {
            Frames(1, kDt);
            if (read() != shown.back()) shown.push_back(read());
        }
        return shown;
    }
};

TEST_F(LoadingScreenTextsTests, EveryTextIsShownInMalayOnBothLabelKindsButTheProgress) {
    Load(SceneJson(), Melayu);
    StartLoading();
    for (const char* label : {"Name", "Description"}) EXPECT_EQ(Legacy(label), Mesh(label)) << label;
    EXPECT_EQ(Legacy("Name"), "Rumah Itu");
    EXPECT_EQ(Legacy("Description"), "Keluar sebelum subuh");
    // The table has a Malay row for the progress format, so English here means that no lookup took
    // place.
    EXPECT_EQ(Legacy("Progress"), "Loading 0%") << "the progress read-out is never translated";
    const auto shown = TipsShown([&] {
        EXPECT_EQ(Legacy("Tip"), Mesh("Tip"));
        return Mesh("Tip");
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"Bersembunyi dalam gelap gelita", "Dengar bunyi tapak kaki",
                                               "Never look back"}))
        << "a tip without a row is shown as the loader holds it";
}

TEST_F(LoadingScreenTextsTests, DescriptionsOffLeaveBothLabelsEmptyWhateverTheLanguage) {
    for (Language language : {English, Rusia, Chinese}) {
        Load(SceneJson(), language);
        // Set before the load writes its texts. The button still passes a description, so the
        // empty labels come from this switch.
        Screen().showDescription = false;
        StartLoading();
        EXPECT_EQ(Legacy("Description"), "") << language;
        EXPECT_EQ(Mesh("Description"), "") << language;
    }
}

TEST_F(LoadingScreenTextsTests, ASingleTipLabelOfEitherKindTranslatesEveryTip) {
    struct Case {
        const char* labels;
        bool mesh;
    };
    const Case cases[] = {{R"("tipMeshText": {"ref": "Loading/Tip", "component": "MeshText"})", true},
                          {R"("tipText": {"ref": "Loading/Tip", "component": "Text"})", false}};
    for (const Case& c : cases) {
        Load(SceneJson(c.labels), Rusia);
        StartLoading();
        const auto shown = TipsShown([&] { return c.mesh ? Mesh("Tip") : Legacy("Tip"); });
        EXPECT_EQ(shown, (std::vector<std::string>{"Прячься в темноте", "Прислушивайся к шагам", "Never look back"}))
            << c.mesh;
        // The other component still exists on the Tip object but the screen holds no reference to
        // it, so it keeps its initial empty text.
        EXPECT_EQ(c.mesh ? Legacy("Tip") : Mesh("Tip"), "") << "the unassigned label is left alone";
    }
}

TEST_F(LoadingScreenTextsTests, EachWriteReadsTheLanguageCurrentAtThatMoment) {
    Translation& t = Load(SceneJson(), English);
    t.language = Indonesia;  // changed just before the load begins
    StartLoading();
    EXPECT_EQ(Mesh("Name"), "Rumah Itu");
    t.language = Chinese;
    // Two frames make 0.5 s, the moment the second tip is written. The name is not written again
    // and so stays Indonesian.
    Frames(2, kDt);
    EXPECT_EQ(Mesh("Tip"), "留意脚步声") << "a later tip follows the new language";
    EXPECT_EQ(Mesh("Name"), "Rumah Itu") << "texts already shown stay";
}

TEST_F(LoadingScreenTextsTests, WithoutATranslationTheFirstWriteRaisesTheSingletonError) {
    Load(SceneJson(), English);
    engine->scene().Destroy(&Find("Localisation"));
    // The destroyed object goes at the end of a frame, so the lookup would still succeed without
    // this one.
    Frames(1, kDt);
    EXPECT_THROW(StartLoading(), MissingReferenceError);

    // This scene has no Translation either, but its screen has no labels assigned. The lookup
    // happens only when there is a label to write, so Show() succeeds.
    LoadJson(R"({"objects": [{"name": "Loading", "components": [{"type": "LoadingScreen", "tips": ["A"]}]}]})");
    EXPECT_NO_THROW(Screen().Show("The House", "Get out before dawn", 1)) << "no labels: Translation is never reached";
}

}  // namespace
