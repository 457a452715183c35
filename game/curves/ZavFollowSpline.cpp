/*
 * Advances a linear progress value by frame time, folds it back into range, then eases a copy of
 * it to place and turn the object on the spline.
 */
#include "game/curves/ZavFollowSpline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/curves/ZavSpline.h"
#include "game/curves/ZavSplineScript.h"

namespace game {

void ZavFollowSpline::Start() {
    if (!spline) spline = GetComponent<ZavSplineScript>();
    time = offsetTime;
}

void ZavFollowSpline::Update() {
    Step(engine::Time::deltaTime());
}

void ZavFollowSpline::Step(float deltaTime) {
    // A zero duration would make the progress infinite: treat it as the shortest pass.
    const float pass = duration > 0 ? duration : 1e-6f;
    time += dir * deltaTime / pass;
    if (pingPong) {
        // Overshoot is reflected rather than cut: 1.1 moving forward becomes 0.9 moving backward,
        // so no travel is lost at the turn.
        if (time > 1) {
            dir = -dir;
            time = 2 - time;
        }
        if (time < 0) {
            dir = -dir;
            time = -time;
        }
    } else {
        if (time > 1) time -= 1;
        if (time < 0) time += 1;
    }
    ZavSplineScript* s = spline.Get();
    if (!s) return;
    // Easing applies only to the value passed on; `time` itself stays linear, so the next step
    // adds to unshaped progress.
    CurvePos pose = ZavSpline::GetSmoothCurvePos(s->points, s->smoothSegments, s->handleLength,
                                                 ZavLerp::Float(time, lerpType, 1), s->loop);
    transform()->SetPosition(pose.position + offset +
                             (s->worldSpace ? engine::Vector3(0) : s->startPos));
    transform()->SetLocalEulerAngles(curveEuler * pose.euler);
}

}  // namespace game
