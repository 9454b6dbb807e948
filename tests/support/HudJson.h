#pragma once
#include <string>

namespace test_support {

/// The HUD object the game's level fixtures share, one union of what their tests read: the
/// in-game, pause, death, tutorial and end panels (toggles), the start, touch, key-help, fade and
/// damage panels (off), the read-outs, the crosshair, the item logo, the viewpoint markers' parent,
/// the stamina bar, the notification area with its template, the debug and frame-rate texts.
/// The area and the template sit off the origin, so a pop-up that keeps a parent's offset shows.
inline std::string HudObject() {
    return R"({"name": "HUD", "children": [
    {"name": "InGame", "components": [{"type": "Toggle"}]},
    {"name": "Pause", "components": [{"type": "Toggle"}]},
    {"name": "Death", "components": [{"type": "Toggle"}]},
    {"name": "Tutorial", "components": [{"type": "Toggle"}]},
    {"name": "End", "components": [{"type": "Toggle"}]},
    {"name": "Start", "active": false},
    {"name": "MobileControl", "active": false},
    {"name": "PCButtonInfo", "active": false},
    {"name": "FadeIn", "active": false},
    {"name": "FadeOut", "active": false},
    {"name": "FadeInAndOut", "active": false},
    {"name": "DamageOverlay", "active": false},
    {"name": "NoToggle"},
    {"name": "DaysLeft", "components": [{"type": "MeshText"}]},
    {"name": "InteractInfo", "components": [{"type": "MeshText"}]},
    {"name": "Mission", "components": [{"type": "MeshText"}]},
    {"name": "Crosshair", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "ItemLogo", "components": [{"type": "Image", "sprite": "sprites/crosshair-default.png"}]},
    {"name": "Viewpoints"},
    {"name": "Stamina", "components": [{"type": "Slider", "minValue": -1000, "maxValue": 1000}],
     "children": [{"name": "Draining", "active": false}, {"name": "Full", "active": false}]},
    {"name": "Notifications", "transform": {"position": [40, 300, 0]}},
    {"name": "NotifTemplate", "transform": {"position": [5, 5, 0]},
     "components": [{"type": "Notifications",
        "notifTitle": {"ref": "HUD/NotifTemplate/Title", "component": "MeshText"},
        "notifText": {"ref": "HUD/NotifTemplate/Text", "component": "MeshText"}}],
     "children": [{"name": "Title", "components": [{"type": "MeshText", "text": "template title"}]},
                  {"name": "Text", "components": [{"type": "MeshText", "text": "template text"}]}]},
    {"name": "Debug", "children": [{"name": "Text", "components": [{"type": "MeshText"}]}]},
    {"name": "Framerate", "children": [{"name": "Text", "components": [{"type": "MeshText"}]}]}
  ]})";
}

/// The hub's references into `HudObject()`, as JSON members that follow a comma.
inline std::string HubHudFields() {
    return R"("uIInGame": {"ref": "HUD/InGame"}, "uIPause": {"ref": "HUD/Pause"}, "uIDeath": {"ref": "HUD/Death"},
    "uITutorial": {"ref": "HUD/Tutorial"}, "uIStart": {"ref": "HUD/Start"}, "uIEnd": {"ref": "HUD/End"},
    "panelMobileControl": {"ref": "HUD/MobileControl"}, "panelPCButtonInfo": {"ref": "HUD/PCButtonInfo"},
    "panelFadeIn": {"ref": "HUD/FadeIn"}, "panelFadeOut": {"ref": "HUD/FadeOut"},
    "panelFadeInAndOut": {"ref": "HUD/FadeInAndOut"}, "playerDamageOverlay": {"ref": "HUD/DamageOverlay"},
    "interactInfoText": {"ref": "HUD/InteractInfo", "component": "MeshText"},
    "dayLeftText": {"ref": "HUD/DaysLeft", "component": "MeshText"},
    "crosshair": {"ref": "HUD/Crosshair", "component": "Image"},
    "viewpointParent": {"ref": "HUD/Viewpoints", "component": "Transform"},
    "notifInGameTemplate": {"ref": "HUD/NotifTemplate"},
    "notifInGameParent": {"ref": "HUD/Notifications", "component": "Transform"},
    "playerStamina": {"ref": "HUD/Stamina", "component": "Slider"},
    "playerStaminaAnimOn": {"ref": "HUD/Stamina/Draining"}, "playerStaminaAnimOff": {"ref": "HUD/Stamina/Full"},
    "textDebug": {"ref": "HUD/Debug/Text", "component": "MeshText"},
    "textFramerate": {"ref": "HUD/Framerate/Text", "component": "MeshText"})";
}

}  // namespace test_support
