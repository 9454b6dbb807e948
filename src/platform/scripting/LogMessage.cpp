/*
 * Writes its text to the information log and finishes within the call, so the list goes on to the
 * next instruction without a wait.
 */
#include "platform/scripting/LogMessage.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scripting/NodeCatalogue.h"

namespace platform {

std::string LogMessage::Title() const { return "Log \"" + message + "\""; }

Task LogMessage::Run(const Args&) {
    Log::Info(message);
    return Task::Completed();
}

void LogMessage::Reflect(TypeBuilder<LogMessage>& t) {
    t.Base<Instruction>().Field("message", &LogMessage::message);
    // This title is for the catalogue; a placed node shows Title, which includes the message. With
    // no description given, that attribute is not written.
    NodeCatalogue::Describe(t, {.title = "Log",
                                .category = "Runtime/Debug",
                                .icon = "text",
                                .tint = NodeTint::Grey,
                                .keywords = {"Log", "Print", "Debug", "Message"}});
}

}  // namespace platform
