#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/scripting/Instruction.h"

namespace Quillmoor {
class TextWriter;
}  // namespace Quillmoor

namespace platform {
class MeshText;
template <class T>
class TypeBuilder;
}  // namespace platform

/// Hands a dialog line to a typewriter, which translates it and types it into a label.
class ShowDialogTextWriter final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<ShowDialogTextWriter>& t);

private:
    std::string m_String;
    platform::Ref<Quillmoor::TextWriter> m_TextWriter;  ///< required
    platform::Ref<platform::MeshText> m_Text;
    float m_Time = 0.0f;  ///< seconds per letter
};
