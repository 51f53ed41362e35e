/*
 * Checks a camera rig that moves towards the middle of its targets and widens the view to fit
 * them. Rig builds the parent, its child camera and the targets; tests then let the engine run for
 * three seconds so that the rig can arrive, apart from the last, which checks an immediate
 * placement.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/KitTestScene.hpp"
#include "kit/motion/CameraControllerRig.hpp"

namespace {
// A rig at the origin whose child carries the camera, and targets at the given points.
struct Rig {
    explicit Rig(Engine& engine, std::vector<Vector3> points) {
        engine.NewScene("Test");
        GameObject* rigObject = GameObject::Create("Rig");
        GameObject* camObject = GameObject::Create("Camera", rigObject->transform());
        cam = camObject->AddComponent<Camera>();
        rig = rigObject->AddComponent<CameraControllerRig>();
        for (Vector3 p : points) {
            GameObject* t = GameObject::Create("Target");
            t->transform()->SetPosition(p);
            rig->targets.push_back(t);
            targets.push_back(t);
        }
    }
    Vector3 position() const { return rig->transform()->position(); }
    CameraControllerRig* rig = nullptr;
    Camera* cam = nullptr;
    std::vector<GameObject*> targets;
};
}  // namespace

TEST(CameraControllerRig, WithNoActiveTargetHeadsForTheBareOffsetAndTheSmallestView) {
    Engine engine;
    Rig r(engine, {{4, 0, 0}, {-8, 2, 0}});
    for (GameObject* t : r.targets) t->SetActive(false);
    r.rig->playerStartCamOffsetX = 1;
    r.rig->playerStartCamOffsetY = 2;
    r.rig->playerStartCamOffsetZ = 3;
    engine.RunSeconds(3);
    // The z offset is subtracted, so 3 becomes -3. The view of 66.5 is the smallest, used when
    // there is nothing to fit.
    EXPECT_EQ(r.position(), Vector3(1, 2, -3)) << r.position();
    EXPECT_NEAR(r.cam->fieldOfView, 66.5f, 1e-3f);
}

TEST(CameraControllerRig, TwoTargetsTenApartNeedSizeNineEvenUnderAnInactiveParent) {
    Engine engine;
    Rig r(engine, {{0, 5, 0}, {0, -5, 0}});
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    // The target's own active flag stays on and only its parent is off, so it must still count. If
    // it were dropped, the rig would head for (0, 5, 0) and not for the middle at the origin.
    r.targets[1]->transform()->SetParent(hidden->transform());
    engine.RunSeconds(3);
    EXPECT_NEAR(r.cam->fieldOfView, 69.0f, 1e-3f);
    EXPECT_EQ(r.position(), Vector3::zero());
}

TEST(CameraControllerRig, WithoutMoveXTheRigKeepsItsX) {
    Engine engine;
    Rig r(engine, {{10, 4, 6}});
    r.rig->moveX = false;
    // -2 differs from both the default 0 and the target's 10, so it shows that x was neither reset
    // nor followed.
    r.rig->transform()->SetPosition({-2, 0, 0});
    engine.RunSeconds(3);
    EXPECT_FLOAT_EQ(r.position().x, -2.0f);
    EXPECT_NEAR(r.position().y, 4.0f, 1e-3f);
    EXPECT_NEAR(r.position().z, 6.0f, 1e-3f);
}

TEST(CameraControllerRig, StartPlacesTheRigAtOnceWithTheYAndZOffsetsTwice) {
    Engine engine;
    Rig r(engine, {{0, 0, 0}});
    engine.Frame(1.0f / 60);
    r.rig->playerStartCamOffsetX = 1;
    r.rig->playerStartCamOffsetY = 2;
    r.rig->playerStartCamOffsetZ = 3;
    r.rig->SetStartPositionAndSize();
    // No frame runs after the call, so this is a jump. X takes its offset once, y twice (2 + 2 =
    // 4) and z twice (-3 - 3 = -6).
    EXPECT_EQ(r.position(), Vector3(1, 4, -6));
    EXPECT_FLOAT_EQ(r.cam->fieldOfView, 66.5f);
}
