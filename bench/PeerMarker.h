#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace bench_support {

/// The peer workload's marker, shared by the workload and the marker benchmarks so that both
/// measure the same per-frame work: fades toward 1 near the player and projects itself to the
/// screen every frame.
class PeerMarker final : public platform::Component {
public:
    platform::Transform* player = nullptr;
    platform::Camera* camera = nullptr;
    float alpha = 0.0f;
    platform::Vector3 screen;
    void Update() override {
        float dt = platform::Time::deltaTime();
        platform::Vector3 p = transform().position();
        float target = platform::Vector3::Distance(p, player->position()) < 20.0f ? 1.0f : 0.0f;
        alpha += (target - alpha) * platform::Mathf::Clamp(10.0f * dt, 0.0f, 1.0f);
        screen = camera->WorldToScreenPoint(p);
    }
    static void Reflect(platform::TypeBuilder<PeerMarker>& t) { t.Base<platform::Component>(); }
};

}  // namespace bench_support
