/*
 * Keeps a mission count, mirrors it into a text label and starts an instruction list when the
 * count reaches the total. Awake writes the label from the starting counts; CompleteMission
 * rewrites it after each step.
 */
#include "game/manager/PlayerData.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/TextElement.h"

void PlayerData::Awake() { InitMissions(); }

void PlayerData::InitMissions() { textMission->text = MissionLabel(); }

std::string PlayerData::MissionLabel() const {
    return std::to_string(completedMission) + " / " + std::to_string(totalMission);
}

void PlayerData::CompleteMission() {
    // With a total of 3, the third call goes from 2 to 3 and starts the list; a fourth stops here,
    // so the count cannot overshoot. With a total of 0, even the first call stops here.
    if (IsMissionComplete()) return;
    ++completedMission;
    textMission->text = MissionLabel();
    if (IsMissionComplete()) OnCompletedActions();
}

void PlayerData::OnCompletedActions() {
    // Not awaited: a failing instruction is reported by the runtime and the counts stay as they are.
    onCompleted.RunDetached(platform::Args(&gameObject(), &gameObject()), 0);
}

void PlayerData::Reflect(platform::TypeBuilder<PlayerData>& t) {
    t.Base<platform::Component>()
        .Field("dayLeft", &PlayerData::dayLeft)
        .Field("totalMission", &PlayerData::totalMission)
        .Field("completedMission", &PlayerData::completedMission)
        .Field("textMission", &PlayerData::textMission)
        .Field("onCompleted", &PlayerData::onCompleted)
        .Property("IsMissionComplete", [](const PlayerData& d) { return d.IsMissionComplete(); })
        .Op("CompleteMission", &PlayerData::CompleteMission)
        .Op("OnCompletedActions", &PlayerData::OnCompletedActions);
}
