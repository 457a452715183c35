#include "engine/curves/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// Finds the keys around `time` and the blend between them; the keys are sorted by time.
template <typename Key, typename Value, typename Get>
Value Blend(const std::vector<Key>& keys, float time, Value none, Get get) {
    if (keys.empty()) return none;
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    const float s = span > 0 ? (time - a.time) / span : 1.0f;
    return get(a) + (get(b) - get(a)) * s;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Gradient Gradient::Between(const Color& from, const Color& to) {
    return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

Color Gradient::Evaluate(float time) const {
    Vector3 rgb = Blend(colorKeys_, time, Vector3(1), [](const GradientColorKey& k) {
        return Vector3(k.color.r, k.color.g, k.color.b);
    });
    float alpha = Blend(alphaKeys_, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.x, rgb.y, rgb.z, alpha};
}

}  // namespace engine
