#pragma once
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Value.h"

namespace quillmoor_app {

/// A `--watch` path: "Player.transform.position", "Player.activeSelf",
/// "Player/PlayerController.currentStamina", "HUD/DaysLeft/MeshText.text".
class WatchPath {
public:
    /// Throws std::invalid_argument when the text has no recognisable form.
    static WatchPath Parse(const std::string& text);
    /// Checks the path names something in `scene`; returns "" or what is missing.
    std::string Check(platform::Scene& scene) const;
    /// The current value (null when the object or component is gone).
    platform::Value Read(platform::Scene& scene) const;
    const std::string& text() const { return text_; }

private:
    enum class Kind { Position, LocalPosition, LocalEulerAngles, ActiveSelf, Field };
    std::string text_;
    std::string object_;
    std::string component_;
    std::string field_;
    Kind kind_ = Kind::Field;
};

}  // namespace quillmoor_app
