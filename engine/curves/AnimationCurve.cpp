/*
 * Builds keyframe curves and evaluates them by cubic Hermite interpolation between the two keys
 * FindKeySpan returns. The constructor and AddKey keep keys ordered by time, with equal times in
 * the order they were given.
 */
#include "engine/curves/AnimationCurve.h"

#include "engine/curves/KeySpan.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Through(const std::vector<float>& values) {
    const std::size_t n = values.size();
    std::vector<Keyframe> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        keys[i].time = float(i);
        keys[i].value = values[i];
        float slope;
        if (n < 2) {
            slope = 0;
        } else if (i == 0) {
            slope = values[1] - values[0];
        } else if (i + 1 == n) {
            slope = values[i] - values[i - 1];
        } else {
            // Averages the slopes on both sides, as keys are one time unit apart: values 1, 3, 4
            // give (2 + 1) * 0.5 = 1.5.
            slope = ((values[i] - values[i - 1]) + (values[i + 1] - values[i])) * 0.5f;
        }
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    AnimationCurve curve;
    curve.keys_ = std::move(keys);
    return curve;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0, value, 0, 0}, {1, value, 0, 0}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Lands after keys of equal time: adding time 1 to keys at 0, 1, 2 returns index 2.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return int(index);
}

float AnimationCurve::Evaluate(float time) const {
    KeySpan<Keyframe> span = FindKeySpan(keys_, time);
    if (!span.a) return 0;
    const Keyframe &a = *span.a, &b = *span.b;
    if (span.a == span.b) return a.value;
    const float dt = b.time - a.time;
    const float s = span.u;
    const float s2 = s * s, s3 = s2 * s;
    // At s = 0 only h00 is 1 and the rest are 0, giving a.value; at s = 1 only h01 is, giving
    // b.value.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt rescales them to the span's 0 to 1 parameter.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
