#pragma once
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/Renderer.hpp"

// A strip through a list of points, its width and colour blended from start to end.
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;  // world space, or the object's local space without useWorldSpace
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;  // also joins the last point to the first

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Growing keeps the points there and adds zeros; shrinking drops from the end.
    void SetPositionCount(int count);
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    // Out-of-range indices are a programmer mistake.
    void SetPosition(int index, Vector3 point);
    Vector3 GetPosition(int index) const;
    // The point in world space, whichever space the list is kept in.
    Vector3 WorldPosition(int index) const;
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    Bounds bounds() const override;
    void Inspect(Inspector& in) override;
};
