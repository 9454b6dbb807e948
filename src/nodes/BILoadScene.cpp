/*
 * Starts a scene load by forwarding to the referenced loader button, so the choice of scene stays
 * with that button and the node keeps only the reference.
 */
#include "nodes/BILoadScene.h"

#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenes/SceneLoaderButton.h"

std::string BILoadScene::Title() const { return "Load Scene"; }

platform::Task BILoadScene::Run(const platform::Args&) {
    m_SceneLoader->LoadScene();
    return platform::Task::Completed();
}

void BILoadScene::Reflect(platform::TypeBuilder<BILoadScene>& t) {
    t.Base<platform::Instruction>().Field("m_SceneLoader", &BILoadScene::m_SceneLoader);
    NodeSupport::Describe(t, "Load Scene", "scene", platform::NodeTint::Green);
}
