#pragma once
#include <string>

#include "platform/scripting/Instruction.h"

namespace platform {

/// Writes one line to the engine's information log (stdout). Registered as "LogMessage": the
/// name "Log" belongs to the log itself.
class LogMessage final : public Instruction {
public:
    std::string message;

    std::string Title() const override;
    Task Run(const Args& args) override;

    static void Reflect(TypeBuilder<LogMessage>& t);
};

}  // namespace platform
