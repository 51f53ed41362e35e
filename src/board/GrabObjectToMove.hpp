#pragma once
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneEvent.hpp"
#include "platform/math/Vector3.hpp"

class BoxCollider;
class Transform;

// Carries the object's world position at the press of a flicked drag.
using GrabFlickEvent = SceneEvent<Vector3>;

// Lets the player pick the object up with the pointer and move it over the drag surface. It
// drops the object nowhere itself: cells, sockets, the bin and other parts watch `isDragged`.
class GrabObjectToMove : public MonoBehaviour {
public:
    static constexpr float kRayLength = 1000.0f;
    static constexpr int kDragSurfaceMask = 1 << 1;  // physics layer 1 only

    bool xAxis = true;
    bool yAxis = false;
    bool zAxis = true;
    bool isDragged = false;
    Ref<Transform> target;  // own transform when not configured
private:
    Vector3 mOffset;  // target minus the press hit point, for the whole drag
    int raycastLayerMask = kDragSurfaceMask;

public:
    bool clampXPos = false;
    bool clampYPos = false;
    bool clampZPos = false;
    float clampXMin = 0;
    float clampYMin = 0;
    float clampZMin = 0;
    float clampXMax = 0;
    float clampYMax = 0;
    float clampZMax = 0;
    bool scaleColliderOnDrag = false;

private:
    Vector3 initialColliderScale;
    Ref<BoxCollider> col;

public:
    Vector3 onDragColliderScale;
    float flickHoldThreshold = 0.2f;     // seconds
    float flickdistanceThreshold = 150;  // screen pixels
    GrabFlickEvent onFlick;

private:
    Vector3 mouseStartPos;
    Vector3 mouseCurPos;
    Vector3 objectStartPos;
    float touchDuration = 0;

public:
    GrabObjectToMove() = default;
    GrabObjectToMove(const GrabObjectToMove&) = default;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    void Move();
    void EndDrag(bool released);
};
