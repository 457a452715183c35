#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

// Control points on a scene object and the sampled chain through them (ZavSpline). Mesh
// builders, curved lines and followers read the chain. It is recomputed at creation and in
// any later frame in which the points or settings changed; `updated` tells whether the last
// check changed it, and revision() counts the changes for readers that skip frames.
class ZavSplineScript : public engine::ComponentOf<ZavSplineScript> {
public:
    int smoothSegments = 8;
    bool showGizmos = true;
    bool loop = false;
    bool worldSpace = false;  // the points are world positions, not relative to startPos
    bool splineFromChildren = false;
    std::vector<engine::Vector3> points;
    std::vector<engine::Vector3> smoothedPoints;
    float handleLength = 0;
    engine::Vector3 startPos{0};  // the object's world position when the spline was created
    bool updated = false;

    // Recomputes the chain when a point, the loop or space flag, the handle length or startPos
    // changed since the last computation. A change of smoothSegments alone does not count.
    void RecalculateSpline();
    // Bumped by every computation that changed the chain.
    std::uint64_t revision() const { return revision_; }
    // The points as the chain uses them (world positions).
    const std::vector<engine::Vector3>& effectivePoints() const { return pointsOld; }

    void Awake() override;
    void Update() override;

private:
    bool _loop = false;
    bool _worldSpace = false;
    std::vector<engine::Vector3> pointsOld;
    float _handleLength = 0;
    engine::Vector3 _startPos{0};
    std::vector<engine::Ref<engine::Transform>> children;
    std::uint64_t revision_ = 0;
};

}  // namespace game
