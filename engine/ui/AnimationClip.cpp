/*
 * Samples keyframe tracks, works out how long a clip lasts and maps animated properties to their
 * names. Sampling and the clip's length both rely on keys being in time order, which Normalize
 * establishes for clips built by hand.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace engine {

Vector4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return {0, 0, 0, 0};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. The two returns above guarantee that it exists and
    // has a key before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1.0f;
    // An active flag is held until the next key; blended, it would flip halfway between the two.
    if (property == AnimatedProperty::Active || a.interpolation == KeyInterpolation::Step)
        return a.value;
    if (a.interpolation == KeyInterpolation::Smooth) u = u * u * (3 - 2 * u);
    return a.value + (b.value - a.value) * u;
}

float AnimationClip::duration() const {
    // A set length wins even when keys or events lie beyond it.
    if (length > 0) return length;
    float end = 0;
    for (const AnimationTrack& track : tracks)
        if (!track.keys.empty()) end = std::max(end, track.keys.back().time);
    for (const AnimationEvent& e : events)
        end = std::max(end, e.time);
    return end;
}

// The stable sort keeps the authored order of entries that share a time, so events at the same
// moment keep their sequence.
void AnimationClip::Normalize() {
    for (AnimationTrack& track : tracks)
        std::stable_sort(
            track.keys.begin(), track.keys.end(),
            [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

int ComponentCount(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
        case AnimatedProperty::Rotation:
            return 3;
        case AnimatedProperty::AnchoredPosition:
            return 2;
        case AnimatedProperty::Color:
            return 4;
        case AnimatedProperty::Alpha:
        case AnimatedProperty::Active:
            return 1;
    }
    return 1;
}

namespace {
// The order must match AnimatedProperty, since the enum's value is the index here in both
// directions.
const char* kNames[] = {"position", "anchoredPosition", "scale", "rotation", "alpha", "color",
                        "active"};
}

const char* PropertyName(AnimatedProperty property) {
    return kNames[int(property)];
}

// `out` is left untouched when the name is unknown.
bool ParsePropertyName(const std::string& name, AnimatedProperty& out) {
    for (int i = 0; i < 7; ++i) {
        if (name == kNames[i]) {
            out = AnimatedProperty(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
