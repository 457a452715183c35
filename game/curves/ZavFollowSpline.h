#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/geometry/ZavLerp.h"

namespace game {

class ZavSplineScript;

// Moves its object along a spline: one pass every `duration` seconds, wrapping or going back
// and forth, eased by `lerpType`, turned by the curve's direction times `curveEuler`.
class ZavFollowSpline : public engine::ComponentOf<ZavFollowSpline> {
public:
    float time = 0;  // progress, 0 ... 1
    float offsetTime = 0;
    float duration = 1;
    bool pingPong = false;
    ZavLerp::Lerp lerpType = ZavLerp::Lerp::LinearTween;
    engine::Vector3 curveEuler{0};
    engine::Ref<ZavSplineScript> spline;  // unset: the one on this object
    engine::Vector3 offset{0};

    void Start() override;
    void Update() override;
    // One step of `deltaTime` seconds: advances the progress and places the object.
    void Step(float deltaTime);
    float direction() const { return dir; }

private:
    float dir = 1;
};

}  // namespace game
