/*
 * Registers EnemyAIEvents with the type registry under its own class name.
 */
#include "platform/ai/AiTypes.h"

#include "platform/ai/EnemyAIEvents.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAiTypes(TypeRegistry& r) { r.Register<EnemyAIEvents>("EnemyAIEvents"); }

}  // namespace platform
