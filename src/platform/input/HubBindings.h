#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Component;
class Scene;

/// What the window needs to know of the scene's hub (the game's `Manager`), read through the
/// reflection table by field name, since the engine never includes game headers: whether
/// touch play is on, and the key codes of the bindings that get on-screen buttons.
class HubBindings {
public:
    struct Binding {
        std::string buttonName;  ///< the key code's name: the on-screen button's name
        std::string label;
    };

    /// Finds the hub again after a scene change (nothing when the scene has none).
    void Refresh(Scene& scene);
    bool present() const { return static_cast<bool>(hub_); }
    /// The hub's `mobileControl`; false without a hub.
    bool mobileControl() const;
    /// The bound keys, in on-screen order; empty without a hub.
    std::vector<Binding> Bindings() const;

private:
    bool ReadBool(const char* field) const;
    Ref<Component> hub_;
    const Scene* scene_ = nullptr;
    int sinceSearch_ = 0;
};

}  // namespace platform
