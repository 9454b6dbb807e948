#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/HeadlessRun.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/SceneLoader.h"
#include "support/ScopedSaveDir.h"

namespace test_support {

/// A live engine with every type registered; scenes come from JSON text or code. Each test gets
/// a save directory of its own, so nothing saved on this machine leaks into it and back.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        quillmoor_app::RegisterAllTypes();
        engine = std::make_unique<platform::Engine>();
        engine->errors().echoToStderr = false;
    }
    void TearDown() override { engine.reset(); }

    /// Builds and installs a scene from JSON text.
    platform::Scene& LoadJson(const std::string& json) {
        engine->SetScene(platform::SceneLoader::LoadText(json, "test.json"));
        return engine->scene();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    platform::GameObject& Find(const std::string& path) {
        platform::GameObject* go = engine->scene().FindByPath(path);
        if (go == nullptr) throw std::runtime_error("no object " + path);
        return *go;
    }

    ScopedSaveDir saveDir;  ///< made with the fixture, before SetUp, so derived members see it
    std::unique_ptr<platform::Engine> engine;
};

inline std::string SourceDir() { return QUILLMOOR_SOURCE_DIR; }

}  // namespace test_support
