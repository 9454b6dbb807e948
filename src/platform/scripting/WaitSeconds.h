#pragma once
#include <string>

#include "platform/scripting/Instruction.h"

namespace platform {

/// Waits before the list goes on. A wait of t ends on the first frame at which at least t has
/// passed; 0 waits one frame.
class WaitSeconds final : public Instruction {
public:
    float seconds = 1.0f;   ///< scaled seconds (stand still at time scale 0), or real ones
    bool realTime = false;  ///< count real seconds, so the wait runs on while the game is paused

    std::string Title() const override;
    Task Run(const Args& args) override;

    static void Reflect(TypeBuilder<WaitSeconds>& t);

private:
    static Task Wait(double seconds, bool realTime);
};

}  // namespace platform
