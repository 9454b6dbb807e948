/*
 * Lists the engine's type registration functions in one ordered table and runs them against a
 * registry. Each entry pairs a function with its name, and the order matters because a type's base
 * has to be registered before the type itself.
 */
#include "platform/engine/EngineTypes.h"

#include "platform/ai/AiTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/effects/EffectsTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scenes/SceneTypes.h"
#include "platform/scripting/ScriptingTypes.h"
#include "platform/ui/UiTypes.h"

namespace platform {

namespace {

// One module a line, in start-up order.
// clang-format off
constexpr TypeModule kEngineModules[] = {
    {"RegisterCoreTypes", RegisterCoreTypes},
    {"RegisterPhysicsTypes", RegisterPhysicsTypes},
    {"RegisterUiTypes", RegisterUiTypes},
    {"RegisterAnimationTypes", RegisterAnimationTypes},
    {"RegisterAudioTypes", RegisterAudioTypes},
    {"RegisterRenderTypes", RegisterRenderTypes},
    {"RegisterEffectsTypes", RegisterEffectsTypes},
    {"RegisterAiTypes", RegisterAiTypes},
    {"RegisterSceneTypes", RegisterSceneTypes},
    {"RegisterScriptingTypes", RegisterScriptingTypes},
};
// clang-format on

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run.
std::span<const TypeModule> EngineModules() { return kEngineModules; }

// Goes through the same table that EngineModules exposes, so the two can't drift apart.
void RegisterEngineTypes(TypeRegistry& registry) { registry.RegisterModules(EngineModules()); }

}  // namespace platform
