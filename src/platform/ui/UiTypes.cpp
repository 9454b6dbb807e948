/*
 * Enters the UI component classes in the caller's TypeRegistry, each under a string name, and then
 * has Sprite set up its asset loader. It is a single pass that keeps no state of its own.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/TypeRegistry.h"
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

void RegisterUiTypes(TypeRegistry& r) {
    // The name is written by hand and the compiler does not tie it to the class, so renaming one
    // leaves the other unchanged.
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
    Sprite::RegisterLoader();
}

}  // namespace platform
