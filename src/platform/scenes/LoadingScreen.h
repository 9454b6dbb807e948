#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/TextElement.h"

namespace platform {

/// The screen shown while a scene loader button loads its scene: the scene's display name, its
/// description, a rotating series of tips and a progress read-out. Each text has a legacy and a
/// UI mesh label; an unassigned label is skipped.
///
/// Scene loads in this engine happen at the end of a frame, so the screen stays up for
/// `minimumDuration` seconds of real time (it also runs while the game is paused), rotating tips
/// and counting progress over that time, then asks for the load.
class LoadingScreen final : public Component {
public:
    /// Texts that players read pass through this hook when it is set (the game installs its
    /// translation lookup); it is called at the moment of each write, never cached.
    using TextHook = std::function<std::string(const std::string&)>;
    static void SetTextHook(TextHook hook);
    static const TextHook& textHook();

    Ref<Text> sceneNameText;
    Ref<MeshText> sceneNameMeshText;
    Ref<Text> descriptionText;
    Ref<MeshText> descriptionMeshText;
    Ref<Text> progressText;
    Ref<MeshText> progressMeshText;
    Ref<Text> tipText;
    Ref<MeshText> tipMeshText;

    bool showDescription = true;
    std::vector<std::string> tips;        ///< shown in order, from the first
    float tipInterval = 3.0f;             ///< seconds of real time per tip
    float minimumDuration = 1.0f;         ///< seconds of real time the screen shows before the load
    std::string progressFormat = "{0}%";  ///< "{0}" becomes the whole percentage; never translated

    /// Activates this screen's object, writes the texts, and loads `buildIndex` once
    /// `minimumDuration` has passed. A second call while loading is ignored.
    void Show(const std::string& sceneName, const std::string& description, int buildIndex);

    bool isLoading() const { return loading_; }
    /// Index into `tips` of the tip on show, -1 before the first.
    int currentTip() const { return currentTip_; }
    /// 0..1 of the display time passed.
    float progress() const { return progress_; }

    static void Reflect(TypeBuilder<LoadingScreen>& t);

private:
    Routine Run(int buildIndex);
    void ShowTip(int tip);
    void WriteProgress(float fraction);

    bool loading_ = false;
    int currentTip_ = -1;
    float progress_ = 0.0f;
};

}  // namespace platform
