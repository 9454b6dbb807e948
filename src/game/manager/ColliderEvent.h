#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventCall.h"

namespace platform {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace platform

/// A trigger zone: every time an object carrying `ObjectTag` enters, `Event` is invoked.
/// Its box collider is added with it when missing; whether it (or the entering body) is the trigger
/// is scene content.
class ColliderEvent final : public platform::Component {
public:
    // Collider Event
    std::string ObjectTag = "Player";        ///< compared exactly: case and blanks count
    std::vector<platform::EventCall> Event;  ///< listeners run in order on each matching entry

    void OnTriggerEnter(platform::Collider& other) override;

    static void Reflect(platform::TypeBuilder<ColliderEvent>& t);
};
