/*
 * Enters the scripting types into the given registry, each under a fixed name: first the node
 * bases, then the lists, then the concrete nodes. The names matter beyond this function, since
 * NumberProperty::String builds its default text from the name the global registry gives for a
 * class.
 */
#include "platform/scripting/ScriptingTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scripting/ActionList.h"
#include "platform/scripting/CallOperation.h"
#include "platform/scripting/Condition.h"
#include "platform/scripting/ConditionList.h"
#include "platform/scripting/GameObjectProperty.h"
#include "platform/scripting/IfConditionsThen.h"
#include "platform/scripting/Instruction.h"
#include "platform/scripting/InstructionList.h"
#include "platform/scripting/LogMessage.h"
#include "platform/scripting/NumberProperty.h"
#include "platform/scripting/PlaySound.h"
#include "platform/scripting/RunActionList.h"
#include "platform/scripting/SetObjectActive.h"
#include "platform/scripting/WaitSeconds.h"

namespace platform {

void RegisterScriptingTypes(TypeRegistry& r) {
    // Bases stand ahead of the nodes built on them, as Instruction does before PlaySound, whose
    // Reflect names it as its base. Keep new nodes below their base.
    r.Register<Instruction>("Instruction");
    r.Register<Condition>("Condition");
    r.Register<GameObjectProperty>("GameObjectProperty");
    r.Register<NumberProperty>("NumberProperty");
    r.Register<InstructionList>("InstructionList");
    r.Register<ConditionList>("ConditionList");
    r.Register<ActionList>("ActionList");
    r.Register<WaitSeconds>("WaitSeconds");
    r.Register<SetObjectActive>("SetObjectActive");
    r.Register<CallOperation>("CallOperation");
    r.Register<RunActionList>("RunActionList");
    r.Register<IfConditionsThen>("IfConditionsThen");
    r.Register<PlaySound>("PlaySound");
    r.Register<LogMessage>("LogMessage");
}

}  // namespace platform
