/*
 * Keeps colour and alpha as two separate tracks, so their key times need not match. The
 * constructor puts both in time order, and evaluation samples each at the same time through one
 * shared linear blend.
 */
#include "engine/curves/Gradient.h"

#include "engine/curves/KeySpan.h"

#include <algorithm>

namespace engine {

namespace {

// The blend of the values of the keys around `time`.
template <typename Key, typename Value, typename Get>
Value Blend(const std::vector<Key>& keys, float time, Value none, Get get) {
    KeySpan<Key> span = FindKeySpan(keys, time);
    if (!span.a) return none;
    // With values 2 and 6 and u 0.25, this gives 2 + 4 * 0.25 = 3.
    return get(*span.a) + (get(*span.b) - get(*span.a)) * span.u;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {
    // FindKeySpan relies on this order. Being stable, the sort lets two inner keys at one time
    // make a hard step, the later-given one winning there.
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
