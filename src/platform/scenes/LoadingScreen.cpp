/*
 * Fills the labels of a loading screen, then runs a coroutine that counts progress and rotates
 * tips by real time before it asks SceneManager for the scene. Show writes the first texts and
 * starts Run, and Run goes through WriteProgress and ShowTip each time something changes. The text
 * hook is shared by all screens.
 */
#include "platform/scenes/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineContext.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenes/SceneManager.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

// A function-local static is built on first use, so the hook can be set during static
// initialisation of another file. It is empty until SetTextHook fills it.
LoadingScreen::TextHook& Hook() {
    static LoadingScreen::TextHook hook;
    return hook;
}

bool AnyLabel(const Ref<Text>& legacy, const Ref<MeshText>& mesh) { return legacy || mesh; }

void SetLabels(const Ref<Text>& legacy, const Ref<MeshText>& mesh, const std::string& text) {
    if (legacy) legacy->text = text;
    if (mesh) mesh->text = text;
}

// A text players read: through the hook at the moment of writing, and only when a label takes
// it, so a screen without labels never reaches the hook.
void WriteTranslated(const Ref<Text>& legacy, const Ref<MeshText>& mesh, const std::string& text) {
    if (!AnyLabel(legacy, mesh)) return;
    const LoadingScreen::TextHook& hook = Hook();
    SetLabels(legacy, mesh, hook ? hook(text) : text);
}

// Replaces each "{0}": "{0}%" with 42 gives "42%". The search resumes after the inserted number,
// and a format without the mark comes back unchanged.
std::string FormatProgress(const std::string& format, int percent) {
    std::string out = format;
    const std::string number = std::to_string(percent);
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + number.size()))
        out.replace(at, 3, number);
    return out;
}

}  // namespace

void LoadingScreen::SetTextHook(TextHook hook) { Hook() = std::move(hook); }

const LoadingScreen::TextHook& LoadingScreen::textHook() { return Hook(); }

void LoadingScreen::Show(const std::string& sceneName, const std::string& description, int buildIndex) {
    if (loading_) return;
    gameObject().SetActive(true);
    WriteTranslated(sceneNameText, sceneNameMeshText, sceneName);
    if (showDescription)
        WriteTranslated(descriptionText, descriptionMeshText, description);
    else
        SetLabels(descriptionText, descriptionMeshText, std::string());
    WriteProgress(0.0f);
    // ShowTip indexes tips without a check, so an empty list must be kept away from it.
    if (!tips.empty()) ShowTip(0);
    // Only now: a write that failed (the hook raised) leaves the screen free for another try.
    loading_ = true;
    // Nothing sets loading_ back to false, so one screen starts at most one load.
    StartCoroutine(Run(buildIndex));
}

void LoadingScreen::ShowTip(int tip) {
    currentTip_ = tip;
    WriteTranslated(tipText, tipMeshText, tips[static_cast<size_t>(tip)]);
}

void LoadingScreen::WriteProgress(float fraction) {
    // The last frame usually overshoots the duration, so 1.02 is held at 1 and reads as 100
    // percent. The value is stored even when no progress label is assigned.
    progress_ = std::clamp(fraction, 0.0f, 1.0f);
    if (!AnyLabel(progressText, progressMeshText)) return;
    SetLabels(progressText, progressMeshText,
              FormatProgress(progressFormat, static_cast<int>(std::floor(progress_ * 100.0f))));
}

Routine LoadingScreen::Run(int buildIndex) {
    const double start = Time::realtimeSinceStartup();
    double nextTip = start + tipInterval;
    for (;;) {
        // Waiting first gives the screen at least one frame, even with a duration of zero.
        co_await WaitForNextFrame{};
        const double now = Time::realtimeSinceStartup();
        const double elapsed = now - start;
        // A duration of zero or less counts as complete, which avoids the division.
        WriteProgress(minimumDuration > 0.0f ? static_cast<float>(elapsed / minimumDuration) : 1.0f);
        if (tips.size() > 1 && tipInterval > 0.0f && now >= nextTip) {
            // Wraps to the first tip: with three tips, 2 is followed by 0.
            ShowTip((currentTip_ + 1) % static_cast<int>(tips.size()));
            // Counted from now, not from the missed time: with an interval of 3, a frame that
            // arrives at second 10 shows one new tip and the next is due at 13.
            nextTip = now + tipInterval;
        }
        // Tested after the progress write, so the full value is on the labels before the load is
        // requested.
        if (elapsed >= minimumDuration) break;
    }
    SceneManager::LoadScene(buildIndex);
}

void LoadingScreen::Reflect(TypeBuilder<LoadingScreen>& t) {
    t.Base<Component>()
        .Field("sceneNameText", &LoadingScreen::sceneNameText)
        .Field("sceneNameMeshText", &LoadingScreen::sceneNameMeshText)
        .Field("descriptionText", &LoadingScreen::descriptionText)
        .Field("descriptionMeshText", &LoadingScreen::descriptionMeshText)
        .Field("progressText", &LoadingScreen::progressText)
        .Field("progressMeshText", &LoadingScreen::progressMeshText)
        .Field("tipText", &LoadingScreen::tipText)
        .Field("tipMeshText", &LoadingScreen::tipMeshText)
        .Field("showDescription", &LoadingScreen::showDescription)
        .Field("tips", &LoadingScreen::tips)
        .Field("tipInterval", &LoadingScreen::tipInterval)
        .Field("minimumDuration", &LoadingScreen::minimumDuration)
        .Field("progressFormat", &LoadingScreen::progressFormat)
        .Property("isLoading", [](const LoadingScreen& s) { return s.isLoading(); })
        .Property("currentTip", [](const LoadingScreen& s) { return s.currentTip(); })
        .Property("progress", [](const LoadingScreen& s) { return s.progress(); });
}

}  // namespace platform
