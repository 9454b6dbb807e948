#pragma once
#include <string>

#include "foundation/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/scripting/InstructionList.h"

namespace platform {
class MeshText;
}  // namespace platform

/// The player's progress in a scene: missions completed against a total, and the days left,
/// which each death lowers by one (nothing acts on them reaching zero).
class PlayerData : public Singleton<PlayerData> {
public:
    // In Game Data
    int dayLeft = 5;  ///< may go below zero
    // Mission
    int totalMission = 0;
    int completedMission = 0;  ///< the editor value is the start value

    platform::Ref<platform::MeshText> textMission;  ///< "completed / total"; required
    platform::InstructionList onCompleted;          ///< run when the last mission is completed

    void Awake() override;

    /// Counts one mission; the one that reaches the total starts `onCompleted` (not awaited).
    void CompleteMission();
    bool IsMissionComplete() const { return completedMission >= totalMission; }
    /// Starts one more run of `onCompleted` on this object, whatever the count.
    void OnCompletedActions();

    /// "completed / total".
    std::string MissionLabel() const;

    static void Reflect(platform::TypeBuilder<PlayerData>& t);

private:
    void InitMissions();
};
