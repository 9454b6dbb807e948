#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/scripting/InstructionList.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// An object the player can use: a display name for the hint and the designer's list run on use.
class InteractedObject final : public platform::Component {
public:
    std::string names;  ///< translation key of the name shown as the hint

    /// Answers the message "UseObject": runs the list, never waits for it.
    void UseObject();
    /// The same run, for scene controls.
    void OnInteractedActions();
    /// `names` in the current language.
    std::string GetName() const;

    static void Reflect(platform::TypeBuilder<InteractedObject>& t);

private:
    // Actions
    platform::InstructionList onInteracted;  ///< run on this object at each use, never awaited
};
