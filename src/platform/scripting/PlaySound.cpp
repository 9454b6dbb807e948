/*
 * Starts the referenced audio source and returns an already completed task, so the list moves on
 * without waiting for the clip. Reflect exposes the source field and describes the node for the
 * catalogue under Runtime/Audio.
 */
#include "platform/scripting/PlaySound.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scripting/NodeCatalogue.h"
#include "platform/scripting/NodeText.h"

namespace platform {

std::string PlaySound::Title() const { return "Play Sound " + NodeText::Of(source); }

Task PlaySound::Run(const Args&) {
    source->Play();
    return Task::Completed();
}

void PlaySound::Reflect(TypeBuilder<PlaySound>& t) {
    t.Base<Instruction>().Field("source", &PlaySound::source);
    NodeCatalogue::Describe(t, {.title = "Play Sound",
                                .category = "Runtime/Audio",
                                .icon = "speaker",
                                .tint = NodeTint::Green,
                                .keywords = {"Sound", "Audio", "Play", "Clip"}});
}

}  // namespace platform
