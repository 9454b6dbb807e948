// The peer workload: a generated level of static boxes, a character walking through it with
// one ray cast per frame, and many marker components that project themselves every frame.
// The same scene runs in another engine; the checksum lets the two runs be held side by side.
//
// Usage: PeerWorkload [N M]   (no arguments: both standard sizes, 1000/1000 and 10000/10000)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "PeerMarker.h"
#include "app/HeadlessRun.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "support/AllocationCounter.h"

using namespace platform;

namespace {

using bench_support::PeerMarker;

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 3000;
constexpr float kDeltaTime = 1.0f / 60.0f;
constexpr float kBoxPitch = 4.0f;  ///< metres between box cells
constexpr std::uint32_t kBoxMask = 1u << 1;

/// The portable generator every engine runs: s = (s * 1103515245 + 12345) mod 2^31, r = s / 2^31.
class Lcg {
public:
    double Next() {
        state_ = (state_ * 1103515245ull + 12345ull) % 2147483648ull;
        return static_cast<double>(state_) / 2147483648.0;
    }
    /// r mapped linearly onto [lo, hi].
    float Range(double lo, double hi) { return static_cast<float>(lo + Next() * (hi - lo)); }

private:
    unsigned long long state_ = 12345;
};

int GridSide(int count) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))); }

/// Centre of cell `index` of a side x side grid of `pitch` centred on the origin.
Vector3 CellCentre(int index, int side, float pitch, float y) {
    float half = (static_cast<float>(side) - 1.0f) * 0.5f;
    return {(static_cast<float>(index % side) - half) * pitch, y, (static_cast<float>(index / side) - half) * pitch};
}

struct Checksum {
    long long rayHits = 0;
    long long wallFrames = 0;
};

/// Walks 4 m/s ahead and 1 m/s to the right of a heading turning at 0.25 rad/s, under gravity,
/// its body turned to the heading; casts one ray a frame from the head along the heading.
class PeerPlayer final : public Component {
public:
    Checksum* checksum = nullptr;
    void Update() override {
        float dt = Time::deltaTime();
        float s = std::sin(heading_), c = std::cos(heading_);
        Vector3 ahead{-s, 0, -c};
        Vector3 side{c, 0, -s};
        // Our bodies look along +z: facing the walk is the heading's yaw plus half a turn.
        transform().setRotation(Quaternion::Euler(0, heading_ * Mathf::Rad2Deg + 180.0f, 0));
        verticalSpeed_ -= 9.8f * dt;
        Vector3 velocity = ahead * 4.0f + side * 1.0f + Vector3{0, verticalSpeed_, 0};
        CollisionFlags flags = controller_->Move(velocity * dt);
        if (controller_->isGrounded() && verticalSpeed_ < 0) verticalSpeed_ = 0;
        if ((flags & CollisionFlags::Sides) != CollisionFlags::None) ++checksum->wallFrames;
        RaycastHit hit;
        if (Physics::Raycast(transform().position() + Vector3{0, 0.7f, 0}, ahead, hit, 3.0f, kBoxMask))
            ++checksum->rayHits;
        heading_ += 0.25f * dt;
    }
    void Awake() override { controller_ = GetComponent<CharacterController>(); }
    static void Reflect(TypeBuilder<PeerPlayer>& t) { t.Base<Component>(); }

private:
    CharacterController* controller_ = nullptr;
    float heading_ = 0.0f;
    float verticalSpeed_ = 0.0f;
};

struct Level {
    std::unique_ptr<Scene> scene;
    Transform* player = nullptr;
    std::vector<PeerMarker*> markers;
};

Level BuildLevel(int boxes, int markers, Checksum& checksum) {
    Level level;
    level.scene = std::make_unique<Scene>("PeerLevel");
    Scene& scene = *level.scene;
    Lcg rng;
    int side = GridSide(boxes);
    float extent = static_cast<float>(side) * kBoxPitch;

    GameObject* floor = scene.CreateObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {extent + 2.0f * kBoxPitch, 1.0f, extent + 2.0f * kBoxPitch};
    for (int i = 0; i < boxes; ++i) {
        float jx = rng.Range(-0.8, 0.8), jz = rng.Range(-0.8, 0.8);
        float ex = rng.Range(0.3, 0.8), ey = rng.Range(0.5, 1.5), ez = rng.Range(0.3, 0.8);
        GameObject* box = scene.CreateObject("Box");
        box->layer = 1;
        box->transform().setPosition(CellCentre(i, side, kBoxPitch, ey) + Vector3{jx, 0, jz});
        box->AddComponent<BoxCollider>()->size = {ex * 2, ey * 2, ez * 2};
    }

    GameObject* player = scene.CreateObject("Player");
    float start = side % 2 == 1 ? 2.0f : 0.0f;  // a grid-cell corner, clear of the boxes
    player->transform().setPosition({start, 1, start});
    auto* cc = player->AddComponent<CharacterController>();
    cc->radius = 0.4f;
    cc->height = 1.8f;
    cc->skinWidth = 0.0f;  // the engine keeps its own minimum gap
    cc->stepOffset = 0.0f;
    player->AddComponent<PeerPlayer>()->checksum = &checksum;
    GameObject* head = scene.CreateObject("Head", &player->transform());
    head->tag = "MainCamera";
    head->transform().setLocalPosition({0, 0.7f, 0});
    Camera* camera = head->AddComponent<Camera>();
    camera->fieldOfView = 70.0f;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 500.0f;
    level.player = &player->transform();

    int mside = GridSide(markers);
    float mpitch = extent / static_cast<float>(mside);
    for (int i = 0; i < markers; ++i) {
        float jx = rng.Range(-0.5, 0.5) * mpitch, jz = rng.Range(-0.5, 0.5) * mpitch;
        GameObject* m = scene.CreateObject("Marker");
        m->transform().setPosition(CellCentre(i, mside, mpitch, 2.5f) + Vector3{jx, 0, jz});
        auto* marker = m->AddComponent<PeerMarker>();
        marker->player = level.player;
        marker->camera = camera;
        level.markers.push_back(marker);
    }
    return level;
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void Report(int boxes, int markers) {
    EngineSettings settings;
    settings.fixedDeltaTime = kDeltaTime;  // one physics step per frame
    settings.screenWidth = 1280;
    settings.screenHeight = 720;
    Engine engine(settings);
    engine.errors().echoToStderr = true;

    // Built and loaded as a level is: woken, its colliders and their structures settled.
    Checksum checksum;
    auto buildStart = Clock::now();
    Level level = BuildLevel(boxes, markers, checksum);
    engine.SetScene(std::move(level.scene));
    auto runStart = Clock::now();

    engine.Frame(kDeltaTime);
    auto firstDone = Clock::now();
    std::size_t allocationsBefore = test_support::AllocationCount();
    for (int f = 1; f < kFrames; ++f) engine.Frame(kDeltaTime);
    auto runEnd = Clock::now();
    std::size_t steadyAllocations = test_support::AllocationCount() - allocationsBefore;

    double seconds = Seconds(runStart, runEnd);
    double alphaSum = 0;
    for (const PeerMarker* m : level.markers) alphaSum += m->alpha;
    Vector3 p = level.player->position();
    std::printf(
        "peer N=%d M=%d frames=%d wall_s=%.4f fps=%.1f ms_per_frame=%.5f build_ms=%.2f first_frame_ms=%.3f "
        "allocations_after_first_frame=%zu checksum: ray_hits=%lld wall_frames=%lld alpha_sum=%.3f player=(%.3f, %.3f, "
        "%.3f)\n",
        boxes, markers, kFrames, seconds, kFrames / seconds, seconds * 1000.0 / kFrames,
        Seconds(buildStart, runStart) * 1000.0, Seconds(runStart, firstDone) * 1000.0, steadyAllocations,
        checksum.rayHits, checksum.wallFrames, alphaSum, p.x, p.y, p.z);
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
