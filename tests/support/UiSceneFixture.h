#pragma once
#include <string>

#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace test_support {

/// An engine with a HUD scene built from a list of UI objects (JSON) under a full-screen root,
/// on a 1000 x 500 screen.
class UiSceneFixture : public test_support::EngineFixture {
protected:
    static constexpr float kWidth = 1000, kHeight = 500;

    void SetUp() override {
        EngineFixture::SetUp();
        test_support::Probe::Register();
        engine->display().screenWidth = static_cast<int>(kWidth);
        engine->display().screenHeight = static_cast<int>(kHeight);
    }
    platform::Scene& Hud(const std::string& children) {
        return LoadJson(R"({"objects": [{"name": "Clicks", "components": [{"type": "Probe"}]},
            {"name": "HUD", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
             "children": [)" +
                        children + "]}]}");
    }
    /// A RectTransform at pixel (x, y) from the bottom-left, w x h.
    static std::string At(float x, float y, float w, float h) {
        return R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
               std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " +
               std::to_string(h) + "]}";
    }
    static std::string ClickCounter() {
        return R"({"target": {"ref": "Clicks"}, "component": "Probe", "operation": "Add", "argument": 1})";
    }
    int clicks() { return Find("Clicks").GetComponent<test_support::Probe>()->counter; }
};

}  // namespace test_support
