/*
 * Compares the camera's screen projection with one computed independently from its current pose,
 * field of view and screen size. Each case builds a new scene with the camera on a head under a
 * body, projects a few points so that any kept view is filled in, makes one change and projects
 * again. A view left stale by the change would give the old pixels and miss the expected ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class CameraTests : public test_support::EngineFixture {};

// The projection worked out from scratch: the camera's world pose, field of view and screen.
Vector3 Expected(const Camera& camera, Vector3 world, int width, int height) {
    const Transform& t = camera.transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    // The field of view is the full vertical angle, so half of it is used: for 70 degrees, tan 35
    // is about 0.70.
    float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Dividing by depth gives -1 to 1 across the view, then 0 to 1, then pixels. A point straight
    // ahead lands at 640, 360 on a 1280 by 720 screen. The depth must not be zero.
    return {(local.x / (local.z * tanHalf * aspect) * 0.5f + 0.5f) * static_cast<float>(width),
            (local.y / (local.z * tanHalf) * 0.5f + 0.5f) * static_cast<float>(height), local.z};
}

// Many objects project themselves each frame, so the camera keeps its view between calls; any
// change to what the view depends on must show in the next projection.
TEST_F(CameraTests, ProjectionFollowsEveryChangeOfTheView) {
    struct Case {
        std::string name;
        std::function<void(Engine& engine, Camera& camera, Transform& body)> change;
    };
    const Case cases[] = {
        {"body walks",
         [](Engine&, Camera&, Transform& body) {
             body.setPosition({2, 0, -1});
         }},
        {"body turns", [](Engine&, Camera&, Transform& body) { body.setRotation(Quaternion::Euler(0, 25, 0)); }},
        {"head pitches",
         [](Engine&, Camera& c, Transform&) {
             c.transform().setLocalEulerAngles({-15, 0, 0});
         }},
        {"field of view", [](Engine&, Camera& c, Transform&) { c.fieldOfView = 40.0f; }},
        {"screen resized",
         [](Engine& e, Camera&, Transform&) {
             e.display().screenWidth = 800;
             e.display().screenHeight = 600;
         }},
    };
    // These lie off the camera's axis, since a point on it stays at the screen centre whatever the
    // field of view.
    const Vector3 points[] = {{0.5f, 1.2f, 8}, {-3, 2.5f, 15}, {4, 0, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine, so the size is set for each and does not depend on what an
        // earlier case left.
        engine->display().screenWidth = 1280;
        engine->display().screenHeight = 720;
        engine->SetScene(std::make_unique<Scene>("View"));
        Transform& body = engine->scene().CreateObject("Body")->transform();
        GameObject* head = engine->scene().CreateObject("Head", &body);
        head->transform().setLocalPosition({0, 0.7f, 0});
        Camera& camera = *head->AddComponent<Camera>();
        camera.fieldOfView = 70.0f;
        for (Vector3 p : points) (void)camera.WorldToScreenPoint(p);

        c.change(*engine, camera, body);

        for (Vector3 p : points) {
            Vector3 got = camera.WorldToScreenPoint(p);
            Vector3 want = Expected(camera, p, engine->display().screenWidth, engine->display().screenHeight);
            EXPECT_NEAR(got.x, want.x, 0.01f);
            EXPECT_NEAR(got.y, want.y, 0.01f);
            EXPECT_NEAR(got.z, want.z, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace platform
