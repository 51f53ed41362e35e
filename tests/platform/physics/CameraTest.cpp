/*
 * Checks which camera counts as the main one and how a camera maps between world, viewport and
 * screen. The fixture sets a portrait screen and a tagged camera that is moved and turned, so the
 * mapping tests cover rotation and offset as well as projection. Points are converted one way and
 * back, compared with the pixel's ray, and then compared with the result of the view and
 * projection matrices.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/time/Engine.hpp"

namespace {
struct Cameras : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;
    void SetUp() override {
        engine.NewScene("Test");
        // The camera takes its aspect from this size: 1080 / 1920 = 0.5625, narrower than it is
        // high.
        engine.input().screenWidth = 1080;
        engine.input().screenHeight = 1920;
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({1, 8, -6});
        go->transform()->SetEulerAngles({50, 10, 0});
        camera = go->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
}  // namespace

TEST_F(Cameras, MainIsTheFirstEnabledTaggedCameraOfTheActiveScene) {
    EXPECT_EQ(Camera::main(), camera);
    GameObject* second = GameObject::Create("Second");
    second->SetTag("MainCamera");
    Camera* other = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other);
    camera->SetEnabled(true);
    // The first camera wins again once it is enabled, so the choice does not go to the one enabled
    // most recently.
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), other);
    second->SetTag("Untagged");
    // Neither qualifies now: the first one's object is inactive and the second has lost its tag.
    EXPECT_EQ(Camera::main(), nullptr);
    engine.NewScene("Next");
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Cameras, LooksAlongItsForwardWithXRightAndYUp) {
    camera->transform()->SetPosition({0, 0, 0});
    camera->transform()->SetRotation(Quaternion::identity());
    Vector3 centre = camera->WorldToViewportPoint({0, 0, 10});
    // The viewport runs from 0 to 1, so its centre is 0.5, and z carries the distance in front of
    // the camera.
    ExpectNear(centre, {0.5f, 0.5f, 10}, 1e-5f);
    EXPECT_GT(camera->WorldToViewportPoint({1, 0, 10}).x, 0.5f);
    EXPECT_GT(camera->WorldToViewportPoint({0, 1, 10}).y, 0.5f);
    // The top of the view is half the vertical field of view up.
    float top = std::tan(30.0f * Mathf::Deg2Rad) * 10;
    // At depth 10 the upper edge lies at tan 30° × 10, about 5.77, which fits a full vertical
    // angle of 60°.
    EXPECT_NEAR(camera->WorldToViewportPoint({0, top, 10}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);
    EXPECT_EQ(camera->pixelWidth(), 1080);

    Ray ray = camera->ScreenPointToRay({540, 960, 0});
    // Pixel (540, 960) is the middle of the screen. The ray starts 0.3 in front of the camera, not
    // at the camera's own position.
    ExpectNear(ray.origin, {0, 0, 0.3f}, 1e-5f);
    ExpectNear(ray.direction, {0, 0, 1}, 1e-5f);
}

TEST_F(Cameras, ScreenAndWorldPointsRoundTrip) {
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        for (Vector3 world : {Vector3(0, 0, 0), Vector3(3, -1, 4), Vector3(-2, 2, 1)}) {
            Vector3 screen = camera->WorldToScreenPoint(world);
            // The depth kept in the screen point's z is what lets the way back find one point
            // instead of a whole line.
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
            Vector3 viewport = camera->WorldToViewportPoint(world);
            ExpectNear(camera->ViewportToWorldPoint(viewport), world, 1e-3f);
            // The pixel's ray passes through the point.
            Ray ray = camera->ScreenPointToRay(screen);
            // Taken from the ray's own origin, because with an orthographic camera the origin
            // shifts from pixel to pixel while the direction stays the same.
            Vector3 toPoint = world - ray.origin;
            ExpectNear(ray.direction, toPoint.normalized(), 1e-4f);
        }
    }
}

TEST_F(Cameras, MatricesAgreeWithTheScreenMapping) {
    const Vector3 world(2, 1, 3);
    Vector3 viewport = camera->WorldToViewportPoint(world);
    Vector3 view = camera->worldToCameraMatrix().MultiplyPoint3x4(world);
    EXPECT_NEAR(-view.z, viewport.z, 1e-4f);  // camera space looks down −Z
    Vector3 ndc = camera->projectionMatrix().MultiplyPoint(view);
    // Projected coordinates run from -1 to 1, so adding 1 and halving brings them to the
    // viewport's 0 to 1.
    EXPECT_NEAR((ndc.x + 1) * 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f, viewport.y, 1e-4f);
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // An aspect that was set by hand stays in force until this call returns the camera to the
    // screen's shape.
    camera->ResetAspect();
    EXPECT_NEAR(camera->aspect(), 1080.0f / 1920.0f, 1e-6f);
}
