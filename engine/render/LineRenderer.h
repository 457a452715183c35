#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A ribbon through a list of points that turns to face the camera, its width going from
// `startWidth` to `endWidth` and its colour from `startColor` to `endColor` along its length.
// Without a material it draws with a shared unlit one.
class LineRenderer : public ComponentOf<LineRenderer, Renderer> {
public:
    LineRenderer();
    LineRenderer(const LineRenderer& other) = default;

    int positionCount() const { return int(positions_.size()); }
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (with a log line) and read as zero.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;  // false: points are in this object's local space
    bool loop = false;

    // The ribbon as seen from `viewer`, in world space.
    GeometryDraw BuildRibbon(const Vector3& viewer) const;

    Bounds bounds() const override;
    void Collect(CollectContext& context) override;

private:
    std::vector<Vector3> WorldPoints() const;
    std::vector<Vector3> positions_;
};

}  // namespace engine
