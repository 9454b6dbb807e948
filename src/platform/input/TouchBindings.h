#pragma once
#include <string>
#include <string_view>
#include <utility>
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
        // The buttons step aside instead of going: Add refills from them, first button first, so
        // the same texts every frame reuse their strings' storage.
        while (!buttons.empty()) {
            spare_.push_back(std::move(buttons.back()));
            buttons.pop_back();
        }
    }
    void Add(std::string_view buttonName, std::string_view label) {
        if (spare_.empty()) {
            buttons.push_back({std::string(buttonName), std::string(label)});
            return;
        }
        buttons.push_back(std::move(spare_.back()));
        spare_.pop_back();
        buttons.back().buttonName.assign(buttonName);
        buttons.back().label.assign(label);
    }

private:
    std::vector<Button> spare_;  ///< emptied buttons whose storage the next Add reuses
};

}  // namespace platform
