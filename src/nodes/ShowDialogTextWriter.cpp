/*
 * Passes the configured line, label and letter time to the text writer and reports completion at
 * once, so this node does not wait for the typing to finish.
 */
#include "nodes/ShowDialogTextWriter.h"

#include "game/player/TextWriter.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/TextElement.h"

std::string ShowDialogTextWriter::Title() const { return "Show Dialog"; }

platform::Task ShowDialogTextWriter::Run(const platform::Args&) {
    // The writer is dereferenced here, so it must be set; the label travels as the plain pointer
    // from Get().
    m_TextWriter->AddWriterMeshText(m_String, m_Text.Get(), m_Time);
    return platform::Task::Completed();
}

void ShowDialogTextWriter::Reflect(platform::TypeBuilder<ShowDialogTextWriter>& t) {
    t.Base<platform::Instruction>()
        .Field("m_String", &ShowDialogTextWriter::m_String)
        .Field("m_TextWriter", &ShowDialogTextWriter::m_TextWriter)
        .Field("m_Text", &ShowDialogTextWriter::m_Text)
        .Field("m_Time", &ShowDialogTextWriter::m_Time);
    NodeSupport::Describe(t, "Dialog Text Writer", "dialog", platform::NodeTint::Blue);
}
