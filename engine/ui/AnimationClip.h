#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What a track of a clip moves on its target object.
enum class AnimatedProperty {
    Position,          // local position (x, y, z)
    AnchoredPosition,  // a RectTransform's anchored position (x, y)
    Scale,             // local scale (x, y, z)
    Rotation,          // local Euler angles in degrees (x, y, z)
    Alpha,             // a CanvasGroup's alpha, else the graphic's colour alpha
    Color,             // the graphic's colour (r, g, b, a)
    Active             // the object's active flag (on when the value is at least 0.5)
};
// How a key's value runs on to the next key's.
enum class KeyInterpolation { Linear, Step, Smooth };

struct AnimationKey {
    float time = 0;
    Vector4 value{0, 0, 0, 0};
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

// One property of one object ("" is the animator's own object, "A/B" a descendant).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // by time

    Vector4 Sample(float time) const;
};

// A named moment of a clip that calls a method of the animator's object.
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// An authored animation: tracks of keyframes and events, played by an Animator state.
struct AnimationClip {
    std::string name;
    float length = 0;  // 0: up to the last key or event
    bool loop = false;
    // A looping decoration stops after this many laps and rests at its last pose until its
    // state is entered again, so a still screen draws nothing (0 loops forever).
    int restAfterLoops = 0;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // by time

    float duration() const;
    // Sorts keys and events by time (after building a clip by hand).
    void Normalize();
};

// How many numbers a property's value has.
int ComponentCount(AnimatedProperty property);
const char* PropertyName(AnimatedProperty property);
bool ParsePropertyName(const std::string& name, AnimatedProperty& out);

}  // namespace engine
