// The peer workload: a generated level of static boxes, a character walking through it with
// one ray cast per frame, and many marker components that project themselves every frame.
// Prints one result line per size so runs can be compared across engines.
//
// Usage: PeerWorkload [N M]   (no arguments: both standard sizes, 1000/1000 and 10000/10000)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

/// The portable generator every engine runs: s = (s * 1103515245 + 12345) mod 2^31.
class Lcg {
public:
    double Next() {
        state_ = (state_ * 1103515245ull + 12345ull) % 2147483648ull;
        return static_cast<double>(state_) / 2147483648.0;
    }
    float Range(float lo, float hi) { return lo + static_cast<float>(Next()) * (hi - lo); }

private:
    unsigned long long state_ = 12345;
};

struct Checksum {
    long long rayHits = 0;
    long long wallFrames = 0;
};

/// Walks forward and sideways while turning, under gravity; casts one ray a frame from the head.
class PeerPlayer final : public Component {
public:
    Checksum* checksum = nullptr;
    void Update() override {
        float dt = Time::deltaTime();
        heading_ += 0.25f * dt;
        Vector3 forward{std::sin(heading_), 0, std::cos(heading_)};
        Vector3 right{std::cos(heading_), 0, -std::sin(heading_)};
        verticalSpeed_ -= 9.8f * dt;
        auto* cc = gameObject().GetComponent<CharacterController>();
        Vector3 motion = (forward * 4.0f + right * 1.0f) * dt + Vector3{0, verticalSpeed_ * dt, 0};
        CollisionFlags flags = cc->Move(motion);
        if (cc->isGrounded() && verticalSpeed_ < 0) verticalSpeed_ = 0;
        if ((flags & CollisionFlags::Sides) != CollisionFlags::None) ++checksum->wallFrames;
        RaycastHit hit;
        if (Physics::Raycast(transform().position() + Vector3{0, 0.7f, 0}, forward, hit, 3.0f, 2u)) ++checksum->rayHits;
    }
    static void Reflect(TypeBuilder<PeerPlayer>& t) { t.Base<Component>(); }

private:
    float heading_ = 0.0f;
    float verticalSpeed_ = 0.0f;
};

/// Fades toward 1 near the player and projects itself to the screen every frame.
class PeerMarker final : public Component {
public:
    Transform* player = nullptr;
    Camera* camera = nullptr;
    float alpha = 0.0f;
    Vector3 screen;
    void Update() override {
        float dt = Time::deltaTime();
        Vector3 p = transform().position();
        float target = Vector3::Distance(p, player->position()) < 20.0f ? 1.0f : 0.0f;
        float t = 10.0f * dt;
        alpha += (target - alpha) * (t < 0 ? 0 : (t > 1 ? 1 : t));
        screen = camera->WorldToScreenPoint(p);
    }
    static void Reflect(TypeBuilder<PeerMarker>& t) { t.Base<Component>(); }
};

struct Result {
    double seconds = 0;
    Checksum sum;
    double alphaSum = 0;
    Vector3 playerPosition;
};

Result Run(int boxes, int markers) {
    EngineSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;  // one physics step per frame
    settings.screenWidth = 1280;
    settings.screenHeight = 720;
    Engine engine(settings);
    engine.errors().echoToStderr = true;
    Scene& scene = engine.scene();
    Lcg rng;

    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
    float extent = static_cast<float>(side) * 4.0f;
    GameObject* floor = scene.CreateObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {extent + 8.0f, 1.0f, extent + 8.0f};
    float origin = -(static_cast<float>(side) - 1.0f) * 2.0f;
    for (int i = 0; i < boxes; ++i) {
        float jx = rng.Range(-0.8f, 0.8f), jz = rng.Range(-0.8f, 0.8f);
        float ex = rng.Range(0.3f, 0.8f), ey = rng.Range(0.5f, 1.5f), ez = rng.Range(0.3f, 0.8f);
        GameObject* box = scene.CreateObject("Box");
        box->layer = 1;
        box->transform().setPosition(
            {origin + static_cast<float>(i % side) * 4.0f + jx, ey, origin + static_cast<float>(i / side) * 4.0f + jz});
        box->AddComponent<BoxCollider>()->size = {ex * 2, ey * 2, ez * 2};
    }

    Checksum checksum;
    GameObject* player = scene.CreateObject("Player");
    player->transform().setPosition({0, 1, 0});
    auto* cc = player->AddComponent<CharacterController>();
    cc->radius = 0.4f;
    cc->height = 1.8f;
    player->AddComponent<PeerPlayer>()->checksum = &checksum;
    GameObject* head = scene.CreateObject("Head", &player->transform());
    head->tag = "MainCamera";
    head->transform().setLocalPosition({0, 0.7f, 0});
    Camera* camera = head->AddComponent<Camera>();
    camera->fieldOfView = 70.0f;

    int mside = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(markers))));
    float morigin = -(static_cast<float>(mside) - 1.0f) * (extent / static_cast<float>(mside)) * 0.5f;
    float mpitch = extent / static_cast<float>(mside);
    std::vector<PeerMarker*> all;
    for (int i = 0; i < markers; ++i) {
        float jx = rng.Range(-0.8f, 0.8f), jz = rng.Range(-0.8f, 0.8f);
        GameObject* m = scene.CreateObject("Marker");
        m->transform().setPosition({morigin + static_cast<float>(i % mside) * mpitch + jx, 2.5f,
                                    morigin + static_cast<float>(i / mside) * mpitch + jz});
        auto* marker = m->AddComponent<PeerMarker>();
        marker->player = &player->transform();
        marker->camera = camera;
        all.push_back(marker);
    }

    engine.Frame(1.0f / 60.0f);  // wakes and starts everything, builds the world
    checksum = {};
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < 3000; ++f) engine.Frame(1.0f / 60.0f);
    Result r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.sum = checksum;
    for (auto* m : all) r.alphaSum += m->alpha;
    r.playerPosition = player->transform().position();
    return r;
}

void Report(int boxes, int markers) {
    Result r = Run(boxes, markers);
    std::printf(
        "peer N=%d M=%d frames=3000 wall_s=%.3f fps=%.1f ms_per_frame=%.4f checksum: ray_hits=%lld wall_frames=%lld "
        "alpha_sum=%.3f player=(%.3f, %.3f, %.3f)\n",
        boxes, markers, r.seconds, 3000.0 / r.seconds, r.seconds * 1000.0 / 3000.0, r.sum.rayHits, r.sum.wallFrames,
        r.alphaSum, r.playerPosition.x, r.playerPosition.y, r.playerPosition.z);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    quillmoor_app::RegisterAllTypes();
    TypeRegistry::Global().Register<PeerPlayer>("PeerPlayer");
    TypeRegistry::Global().Register<PeerMarker>("PeerMarker");
    if (argc == 3) {
        Report(std::atoi(argv[1]), std::atoi(argv[2]));
        return 0;
    }
    Report(1000, 1000);
    Report(10000, 10000);
    return 0;
}
