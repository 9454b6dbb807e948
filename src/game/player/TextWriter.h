#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextElement.h"

namespace Quillmoor {

/// Types a dialog line into a label letter by letter, in the current language. One line, one
/// letter index and one timer are shared by both labels; the legacy label is served first.
/// Letters are UTF-16 code units, but a label never shows half of a character.
class TextWriter : public platform::Component {
public:
    platform::Ref<platform::Text> TextElement;          ///< legacy label being typed into; cleared at the line's end
    platform::Ref<platform::MeshText> MeshTextElement;  ///< UI mesh label being typed into; cleared at the line's end

    /// Hands over a line for a legacy label: translated first, then typed from its first letter
    /// every `TimeToWrite` seconds of game time. The timer carries over from the previous line.
    void AddWriter(const std::string& TextToWrite, platform::Text* TextElement, float TimeToWrite);
    /// The same for a UI mesh label (the dialog node's hand-over).
    void AddWriterMeshText(const std::string& TextToWrite, platform::MeshText* TextElement, float TimeToWrite);

    /// Translates the preset line.
    void Start() override;
    /// The typing step: letters due this frame; "DialogEnd" on the information log at the end.
    void Update() override;

    // Read-outs for tools and tests.
    const std::string& textToWrite() const { return TextToWrite; }
    float timeToWrite() const { return TimeToWrite; }
    int index() const { return Index; }
    float timerValue() const { return timer; }

    static void Reflect(platform::TypeBuilder<TextWriter>& t);

private:
    std::string TextToWrite;   ///< the line, already in the current language
    float TimeToWrite = 0.0f;  ///< seconds per letter
    float timer = 0.0f;        ///< seconds until the next letter; negative: letters are due
    int Index = 0;             ///< letters (UTF-16 code units) shown so far
};

}  // namespace Quillmoor
