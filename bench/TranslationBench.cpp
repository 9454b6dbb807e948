// Translation costs: the table lookup (a walk with no index) on a 1,000-row table, for a text in
// the last row and for a miss, and one relabel pass over 1,000 marked texts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/HeadlessRun.h"
#include "localisation/Translation.h"
#include "localisation/TranslationData.h"
#include "localisation/TranslationText.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TextElement.h"

using namespace platform;

namespace {

constexpr int kRows = 1000;

std::shared_ptr<TranslationData> MakeTable() {
    auto table = std::make_shared<TranslationData>();
    for (int i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i);
        table->AddNewTranslationData(LocaleData("key " + n, "Phrase " + n, "Frasa " + n, "Frasa ms " + n, "Фраза " + n,
                                                "عبارة " + n, "短语 " + n));
    }
    return table;
}

void BM_LookupLastRow(benchmark::State& state) {
    const auto table = MakeTable();
    const std::string text = "Phrase " + std::to_string(kRows - 1);
    for (auto _ : state) benchmark::DoNotOptimize(table->GetTranslationText(text, Chinese));
}
BENCHMARK(BM_LookupLastRow);

void BM_LookupMiss(benchmark::State& state) {
    const auto table = MakeTable();
    const std::string text = "A phrase that no row holds";
    for (auto _ : state) benchmark::DoNotOptimize(table->GetTranslationText(text, Chinese));
}
BENCHMARK(BM_LookupMiss);

/// One frame in which a relabel pass runs over 1,000 marked labels, each holding one of the
/// table's phrases (spread over the table), alternating between two languages.
void BM_RelabelPass(benchmark::State& state) {
    quillmoor_app::RegisterAllTypes();
    Engine engine;
    engine.errors().echoToStderr = false;
    auto scene = std::make_unique<Scene>("Bench");
    Translation* translation = scene->CreateObject("Localisation")->AddComponent<Translation>();
    translation->translationData = MakeTable();
    for (int i = 0; i < 1000; ++i) {
        GameObject* label = scene->CreateObject("Label " + std::to_string(i));
        label->AddComponent<MeshText>()->text = "Phrase " + std::to_string((i * 37) % kRows);
        label->AddComponent<TranslationText>();
    }
    engine.SetScene(std::move(scene));
    for (int i = 0; i < 3; ++i) engine.Frame(0.1f);  // the first-frame pass

    int language = Indonesia;
    for (auto _ : state) {
        translation->SetLanguageByID(language);
        language = language == Indonesia ? Rusia : Indonesia;
        engine.Frame(0.1f);  // the pass is due in this frame
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RelabelPass)->Unit(benchmark::kMillisecond);

/// The same frame without a pass, for the frame's own cost.
void BM_FrameWithoutPass(benchmark::State& state) {
    quillmoor_app::RegisterAllTypes();
    Engine engine;
    auto scene = std::make_unique<Scene>("Bench");
    scene->CreateObject("Localisation")->AddComponent<Translation>()->translationData = MakeTable();
    for (int i = 0; i < 1000; ++i) {
        GameObject* label = scene->CreateObject("Label " + std::to_string(i));
        label->AddComponent<MeshText>()->text = "Phrase " + std::to_string(i);
        label->AddComponent<TranslationText>();
    }
    engine.SetScene(std::move(scene));
    for (int i = 0; i < 3; ++i) engine.Frame(0.1f);
    for (auto _ : state) engine.Frame(0.1f);
}
BENCHMARK(BM_FrameWithoutPass)->Unit(benchmark::kMillisecond);

}  // namespace
