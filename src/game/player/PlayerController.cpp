#include "game/player/PlayerController.h"

#include "platform/core/TypeRegistry.h"

namespace Quillmoor {

void PlayerController::Start() {}
void PlayerController::Update() {}
void PlayerController::OnTriggerEnter(platform::Collider&) {}
void PlayerController::OnTriggerStay(platform::Collider&) {}
void PlayerController::OnTriggerExit(platform::Collider&) {}
void PlayerController::Death() {}
void PlayerController::Respawn() {}
void PlayerController::DisableCameraAnimator() {}

void PlayerController::Reflect(platform::TypeBuilder<PlayerController>& t) {
    t.Base<platform::Component>()
        .Field("canMove", &PlayerController::canMove)
        .Field("lookSpeed", &PlayerController::lookSpeed)
        .Field("CroughSpeed", &PlayerController::CroughSpeed)
        .Field("currentStamina", &PlayerController::currentStamina)
        .Op("Death", &PlayerController::Death)
        .Op("Respawn", &PlayerController::Respawn)
        .Op("DisableCameraAnimator", &PlayerController::DisableCameraAnimator);
}

} // namespace Quillmoor
