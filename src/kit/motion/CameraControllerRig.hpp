#pragma once
#include <vector>

#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector3.hpp"

class Camera;
class GameObject;

// Sits on a rig whose child carries the camera: after every frame tick it glides the rig
// towards its targets' average plus an offset and widens or narrows the view so they all fit.
class CameraControllerRig : public MonoBehaviour {
public:
    float dampTime = 0.2f;                 // smooth time of the movement and of the zoom, seconds
    float screenEdgeBuffer = 4;            // margin added to the required size
    float minZoomSize = 6.5f;              // smallest required size
    std::vector<Ref<GameObject>> targets;  // only those whose own active flag is set count

private:
    Ref<Camera> m_Camera;
    float zoomSpeed = 0;
    Vector3 moveVelocity;
    Vector3 desiredPosition;

public:
    float playerStartCamOffsetX = 0;  // offset from the targets' average: +X, +Y and −Z in world axes
    float playerStartCamOffsetY = 0;
    float playerStartCamOffsetZ = 0;

private:
    Vector3 moveToPosition;

public:
    bool moveX = true;  // follow the targets along world X too

    void Awake() override;
    void LateUpdate() override;
    void Inspect(Inspector& in) override;

    // Places the rig and sets the view at once, as at the start of a level.
    void SetStartPositionAndSize();

private:
    void Move();
    void Zoom();
    void FindAveragePosition();
    float FindRequiredSize();
};
