#include "nodes/RestartScene.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenes/SceneManager.h"

std::string RestartScene::Title() const { return "Restart Scene"; }

platform::Task RestartScene::Run(const platform::Args&) {
    // Only a scene with a hub restarts: the fetch raises the missing-reference error otherwise.
    Singleton<Manager>::Instance();
    platform::SceneManager::LoadScene(platform::SceneManager::GetActiveSceneIndex());
    return platform::Task::Completed();
}

void RestartScene::Reflect(platform::TypeBuilder<RestartScene>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Restart Scene", "restart", platform::NodeTint::Red);
}
