#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/scripting/Instruction.h"

namespace platform {
class SceneLoaderButton;
template <class T>
class TypeBuilder;
}  // namespace platform

/// Asks a scene-loader button to load the scene configured on it.
class BILoadScene final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<BILoadScene>& t);

private:
    platform::Ref<platform::SceneLoaderButton> m_SceneLoader;  ///< required
};
