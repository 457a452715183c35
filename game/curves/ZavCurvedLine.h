#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
}

namespace game {

class ZavSplineScript;

// Feeds a line renderer with its spline's raw points, smoothed at 16 samples a segment.
class ZavCurvedLine : public engine::ComponentOf<ZavCurvedLine> {
public:
    engine::Ref<ZavSplineScript> spline;  // unset: the one on this object
    float lineWidth = 0.1f;
    bool useCustomEndWidth = false;
    float endWidth = 0.1f;

    void DrawMesh();

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::uint64_t drawnRevision_ = 0;
    bool drawn_ = false;
};

}  // namespace game
