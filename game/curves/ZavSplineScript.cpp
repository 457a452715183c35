/*
 * Keeps the sampled chain in step with its control points. Each check optionally gathers the
 * points from child objects, compares their effective positions and the settings with those last
 * used, and resamples only on a difference. Readers detect a new chain by the revision, which
 * rises with each resampling.
 */
#include "game/curves/ZavSplineScript.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/curves/ZavSpline.h"

namespace game {

namespace {

bool Differs(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    // The limit applies to the squared distance, so moves shorter than about 0.00001 do not count.
    return glm::dot(d, d) >= 9.9999994e-11f;
}

}  // namespace

void ZavSplineScript::Awake() {
    // Must precede the first computation, which adds `startPos` to the points.
    startPos = transform()->position();
    RecalculateSpline();
}

void ZavSplineScript::Update() {
    RecalculateSpline();
}

void ZavSplineScript::RecalculateSpline() {
    if (splineFromChildren) {
        children.clear();
        std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
            children.emplace_back(t);
            for (std::size_t i = 0; i < t->childCount(); ++i)
                walk(t->GetChild(i));
        };
        walk(transform());
        points.clear();
        // Entry 0 is this object itself, so it is skipped. `startPos` is added once in either
        // mode, here or in the comparison below: start 10 and child 1 give 11.
        for (std::size_t i = 1; i < children.size(); ++i)
            points.push_back(children[i]->localPosition() +
                             (worldSpace ? startPos : engine::Vector3(0)));
    }
    const bool resized = pointsOld.size() != points.size();
    if (resized) pointsOld.assign(points.size(), engine::Vector3(0));
    bool changed = resized || Differs(startPos, _startPos) || loop != _loop ||
                   worldSpace != _worldSpace || handleLength != _handleLength;
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::Vector3 effective = points[i] + (worldSpace ? engine::Vector3(0) : startPos);
        // A move too small to count leaves the stored point alone, so slow drift adds up until it
        // passes the limit.
        if (Differs(effective, pointsOld[i])) {
            pointsOld[i] = effective;
            changed = true;
        }
    }
    // The very first computation always yields a chain, even of all-zero points.
    if (!changed && revision_ > 0) {
        updated = false;
        return;
    }
    updated = true;
    _loop = loop;
    _startPos = startPos;
    _worldSpace = worldSpace;
    _handleLength = handleLength;
    smoothedPoints = ZavSpline::GetSmoothArray3D(pointsOld, smoothSegments, handleLength, loop);
    ++revision_;
}

}  // namespace game
