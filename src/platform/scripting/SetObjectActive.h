#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scripting/Instruction.h"

namespace platform {

/// Activates or deactivates a scene object; an unset or destroyed object fails the list.
class SetObjectActive final : public Instruction {
public:
    Ref<GameObject> object;
    bool active = true;

    std::string Title() const override;
    Task Run(const Args& args) override;

    static void Reflect(TypeBuilder<SetObjectActive>& t);
};

}  // namespace platform
