#include "platform/engine/EngineTypes.h"

#include "platform/ai/EnemyAIEvents.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/effects/AnalogGlitch.h"
#include "platform/effects/DigitalGlitch.h"
#include "platform/effects/OutlineHighlight.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scenes/LoadingScreen.h"
#include "platform/scenes/SceneLoaderButton.h"
#include "platform/scripting/ScriptingTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventCall.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {

void RegisterEngineTypes() {
    auto& r = TypeRegistry::Global();
    r.Register<Component>("Component");
    r.Register<Transform>("Transform");
    RegisterPhysicsTypes();
    r.Register<RectTransform>("RectTransform");
    r.Register<Image>("Image");
    r.Register<TextElement>("TextElement");
    r.Register<Text>("Text");
    r.Register<MeshText>("MeshText");
    r.Register<MeshText3D>("MeshText3D");
    r.Register<Slider>("Slider");
    r.Register<ToggleGroup>("ToggleGroup");
    r.Register<Toggle>("Toggle");
    r.Register<EventCall>("EventCall");
    r.Register<Button>("Button");
    r.Register<LayoutElement>("LayoutElement");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<AnimatorPose>("AnimatorPose");
    r.Register<Animator>("Animator");
    r.Register<AudioSource>("AudioSource");
    r.Register<Camera>("Camera");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<Light>("Light");
    r.Register<RenderSettings>("RenderSettings");
    r.Register<OutlineHighlight>("OutlineHighlight");
    r.Register<AnalogGlitch>("AnalogGlitch");
    r.Register<DigitalGlitch>("DigitalGlitch");
    r.Register<EnemyAIEvents>("EnemyAIEvents");
    r.Register<LoadingScreen>("LoadingScreen");
    r.Register<SceneLoaderButton>("SceneLoaderButton");
    Sprite::RegisterLoader();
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
