/*
 * A test component that makes engine callbacks and reflected operations visible. Callbacks and
 * Ping append to one log shared by all probes, so a test can compare the order of calls across
 * objects, while Add changes just the counter of its own probe.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace test_support {

/// Records its callbacks into a shared log: "<label>:<callback>".
class Probe : public platform::Component {
public:
    std::string label;
    platform::Ref<platform::GameObject> other;
    platform::Ref<Probe> peer;
    int counter = 0;
    // Static, so entries outlive the probes that wrote them, and nothing in this class clears
    // them.
    static inline std::vector<std::string> log;

    void Awake() override { log.push_back(label + ":Awake"); }
    void Start() override { log.push_back(label + ":Start"); }
    void Update() override { log.push_back(label + ":Update"); }
    void FixedUpdate() override { log.push_back(label + ":FixedUpdate"); }
    void OnDestroy() override { log.push_back(label + ":OnDestroy"); }
    void Ping() { log.push_back(label + ":Ping"); }
    void Add(int n) { counter += n; }

    static void Reflect(platform::TypeBuilder<Probe>& t) {
        t.Base<platform::Component>()
            .Field("label", &Probe::label)
            .Field("other", &Probe::other)
            .Field("peer", &Probe::peer)
            .Field("counter", &Probe::counter)
            .Op("Ping", &Probe::Ping)
            .Op("Add", &Probe::Add);
    }
    // UiSceneFixture calls this in SetUp, ahead of loading scenes that name a "Probe" component.
    static void Register() { platform::TypeRegistry::Global().Register<Probe>("Probe"); }
};

}  // namespace test_support
