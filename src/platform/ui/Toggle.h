#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class ToggleGroup;

/// A GUI toggle: on shows its panel, off hides it. Setting the state it already has changes
/// nothing. In a group, switching one on switches the others off.
class Toggle final : public Component {
public:
    Ref<GameObject> panel;   ///< shown while on; may be unset
    Ref<ToggleGroup> group;  ///< may be unset
    bool interactable = true;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    /// How many times the state really changed (for tests and the renderer's animations).
    int changes() const { return changes_; }

    static void Reflect(TypeBuilder<Toggle>& t);

private:
    bool isOn_ = false;
    int changes_ = 0;
};

/// Groups toggles so that at most one is on.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = true;
    static void Reflect(TypeBuilder<ToggleGroup>& t);
};

}  // namespace platform
