#pragma once
#include <vector>

namespace engine {

// One key of a curve: its value at a time, with the slopes it leaves and enters with, as
// designers set them on the curve handles.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving from the previous key
    float outTangent = 0;  // slope leaving toward the next key
};

// A keyframed curve evaluated by cubic Hermite interpolation between neighbouring keys. Before
// the first key and after the last it holds their values; with no key it is 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Keys at times 0, 1, 2, ... through `values`, each inner key's tangents the mean of its two
    // neighbouring slopes, the end keys' tangents the slope of their one segment.
    static AnimationCurve Through(const std::vector<float>& values);
    // A straight run from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return int(keys_.size()); }
    // Keeps the keys sorted by time; returns the index of the new key.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
