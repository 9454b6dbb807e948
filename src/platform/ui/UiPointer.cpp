/*
 * Turns pointer presses, moves and releases into button clicks, toggle switches and slider values.
 * Press finds the control under the pointer and holds it with the pointer's id; Move and Release
 * ignore other ids, and Release or Cancel ends the hold. Sliders follow the press and each move,
 * while buttons and toggles act on release.
 */
#include "platform/ui/UiPointer.h"

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

namespace {

/// What is drawn is what can be hit; toggles and buttons are found through their images.
bool IsGraphic(const Component* c) {
    return dynamic_cast<const Image*>(c) != nullptr || dynamic_cast<const Text*>(c) != nullptr ||
           dynamic_cast<const MeshText*>(c) != nullptr || dynamic_cast<const Slider*>(c) != nullptr;
}

// Button comes before Toggle, and Toggle before Slider. A hidden control lets the next kind be
// tried, but a visible one that is not interactable ends the search on this object.
Component* ControlOn(const GameObject& object) {
    if (auto* b = object.GetComponent<Button>(); b != nullptr && UiGeometry::Visible(*b))
        return b->interactable ? b : nullptr;
    if (auto* t = object.GetComponent<Toggle>(); t != nullptr && UiGeometry::Visible(*t))
        return t->interactable ? t : nullptr;
    if (auto* s = object.GetComponent<Slider>(); s != nullptr && UiGeometry::Visible(*s)) return s;
    return nullptr;
}

}  // namespace

Component* UiPointer::ControlAt(Scene& scene, Vector2 position, float w, float h) {
    const auto& order = scene.Ordered();
    // Walks the order backwards, since the last element is the topmost.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Component* c = *it;
        if (!IsGraphic(c) || !UiGeometry::Visible(*c)) continue;
        Rect r = UiGeometry::ScreenRect(c->gameObject(), w, h);
        // Contains includes the edges, so an empty rectangle would still hit at its corner without
        // the size tests.
        if (r.width <= 0 || r.height <= 0 || !r.Contains(position)) continue;
        // Starts at the object that was hit and climbs, so pressing a label inside a button finds
        // the button.
        for (const GameObject* o = &c->gameObject(); o != nullptr; o = o->ParentObject())
            if (Component* control = ControlOn(*o)) return control;
        return nullptr;  // the topmost element under the pointer is no control: it takes the press
    }
    return nullptr;
}

bool UiPointer::Press(Scene& scene, Vector2 position, float w, float h, std::int64_t pointer) {
    if (active()) return false;
    Component* control = ControlAt(scene, position, w, h);
    if (control == nullptr) return false;
    // Held as a Ref because the control may be destroyed before the release.
    target_ = Ref<Component>(control);
    pointer_ = pointer;
    if (auto* s = dynamic_cast<Slider*>(control)) Drag(*s, position, w, h);
    return true;
}

void UiPointer::Drag(Slider& slider, Vector2 position, float w, float h) {
    Rect r = UiGeometry::ScreenRect(slider.gameObject(), w, h);
    // For a slider 200 pixels wide starting at x = 100, a pointer at 150 gives t = 0.25, which is
    // 2.5 on a 0 to 10 range. Positions past either end clamp to that end.
    float t = r.width > 0 ? std::clamp((position.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
    EngineContext::Current().CallSafely(
        &slider, "SetValue", [&] { slider.setValue(slider.minValue + t * (slider.maxValue - slider.minValue)); });
}

void UiPointer::Move(Vector2 position, float w, float h, std::int64_t pointer) {
    if (pointer != pointer_) return;
    // The cast gives null for buttons, toggles and a destroyed target, so moves affect sliders
    // alone.
    if (auto* s = dynamic_cast<Slider*>(target_.Get())) Drag(*s, position, w, h);
}

void UiPointer::Release(Vector2 position, float w, float h, std::int64_t pointer) {
    if (pointer != pointer_) return;
    Component* control = target_.Get();
    // The hold is dropped before any handler runs, so the early returns below leave nothing held
    // either.
    pointer_ = -1;
    target_.Reset();
    if (control == nullptr || !UiGeometry::Visible(*control)) return;
    Rect r = UiGeometry::ScreenRect(control->gameObject(), w, h);
    if (!r.Contains(position)) return;  // dragged off: no click, as on any desktop
    if (auto* b = dynamic_cast<Button*>(control)) {
        b->Click();
    } else if (auto* t = dynamic_cast<Toggle*>(control)) {
        const ToggleGroup* group = t->group.Get();
        // In such a group a click cannot switch off the toggle that is on.
        if (t->isOn() && group != nullptr && !group->allowSwitchOff) return;
        EngineContext::Current().CallSafely(t, "SetIsOn", [t] { t->setIsOn(!t->isOn()); });
    }
}

// Ends the hold without a click or switch; a slider keeps the value it was dragged to.
void UiPointer::Cancel() {
    pointer_ = -1;
    target_.Reset();
}

}  // namespace platform
