#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// What the game hands the window for touch play. The game fills it every frame and the engine
/// empties it as each frame starts, so a scene where nothing fills it has no touch play.
struct TouchBindings {
    /// One on-screen button: held as the on-screen button `buttonName` (usually a key code's
    /// name), shown with `label`.
    struct Button {
        std::string buttonName;
        std::string label;
        bool operator==(const Button&) const = default;
    };

    bool mobileControl = false;   ///< the on-screen controls are shown and take the pointer
    std::vector<Button> buttons;  ///< in on-screen order

    void Clear() {
        mobileControl = false;
        buttons.clear();  // keeps the storage: refilling every frame need not allocate
    }
    void Add(std::string_view buttonName, std::string_view label) {
        buttons.push_back({std::string(buttonName), std::string(label)});
    }
};

}  // namespace platform
