#include "game/player/TextWriter.h"

#include "foundation/Singleton.h"
#include "localisation/Translation.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace Quillmoor {

namespace {

// UTF-8 lead byte → (bytes of the character, UTF-16 code units it takes). A stray byte counts
// as one unit of one byte, so a damaged line still types to its end.
struct CharSize {
    size_t bytes;
    int units;
};

CharSize SizeAt(const std::string& s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t bytes = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + bytes > s.size()) return {1, 1};
    for (size_t k = 1; k < bytes; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return {1, 1};
    return {bytes, bytes == 4 ? 2 : 1};
}

int Utf16Length(const std::string& s) {
    int units = 0;
    for (size_t i = 0; i < s.size();) {
        CharSize c = SizeAt(s, i);
        i += c.bytes;
        units += c.units;
    }
    return units;
}

// Bytes of the longest prefix of whole characters that takes at most `units` UTF-16 code units:
// a character outside the basic plane (two units) appears once both of its units are due.
size_t Utf16PrefixBytes(const std::string& s, int units) {
    size_t end = 0;
    int taken = 0;
    while (end < s.size()) {
        CharSize c = SizeAt(s, end);
        if (taken + c.units > units) break;
        taken += c.units;
        end += c.bytes;
    }
    return end;
}

}  // namespace

void TextWriter::AddWriter(const std::string& textToWrite, platform::Text* textElement, float timeToWrite) {
    // Translate before touching any field: a failed hand-over leaves the line in progress alone.
    std::string translated = Singleton<Translation>::Instance().GetTranslationText(textToWrite);
    TimeToWrite = timeToWrite;
    TextToWrite = std::move(translated);
    Index = 0;
    TextElement = textElement;
}

void TextWriter::AddWriterMeshText(const std::string& textToWrite, platform::MeshText* textElement, float timeToWrite) {
    std::string translated = Singleton<Translation>::Instance().GetTranslationText(textToWrite);
    TimeToWrite = timeToWrite;
    TextToWrite = std::move(translated);
    Index = 0;
    MeshTextElement = textElement;
}

void TextWriter::Start() { TextToWrite = Singleton<Translation>::Instance().GetTranslationText(TextToWrite); }

void TextWriter::Update() {
    platform::TextElement* label = TextElement.Get();
    bool legacy = label != nullptr;
    if (!legacy) label = MeshTextElement.Get();
    if (label == nullptr) return;

    timer -= platform::Time::deltaTime();
    if (timer >= 0.0f) return;
    const int length = Utf16Length(TextToWrite);
    bool ended = false;
    while (timer < 0.0f && !ended) {
        ++Index;
        timer += TimeToWrite;
        ended = Index >= length;
    }
    // Only the last prefix of a frame is ever seen. Past the end (the mesh label picked after the
    // legacy one finished a line) the whole line shows.
    label->text.assign(TextToWrite, 0, Utf16PrefixBytes(TextToWrite, Index));
    if (!ended) return;
    if (legacy)
        TextElement.Reset();
    else
        MeshTextElement.Reset();
    platform::Log::Info("DialogEnd");
}

void TextWriter::Reflect(platform::TypeBuilder<TextWriter>& t) {
    t.Base<platform::Component>()
        .Field("TextElement", &TextWriter::TextElement)
        .Field("MeshTextElement", &TextWriter::MeshTextElement)
        .Field("TextToWrite", &TextWriter::TextToWrite)
        .Field("TimeToWrite", &TextWriter::TimeToWrite)
        .Property("Index", [](const TextWriter& w) { return w.Index; })
        .Property("timer", [](const TextWriter& w) { return w.timer; });
}

}  // namespace Quillmoor
