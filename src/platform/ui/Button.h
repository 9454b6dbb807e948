#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventCall.h"

namespace platform {

/// A clickable UI element that invokes its configured events in order.
class Button final : public Component {
public:
    bool interactable = true;
    std::vector<EventCall> onClick;

    /// Runs every event (each failure is reported and the next still runs).
    void Click();
    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace platform
