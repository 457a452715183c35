#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/AnimationClip.h"

namespace engine {

// Leaves a state for `to`: when `trigger` is set (and, with an exit time, once the state has
// played that fraction of its clip), or, without a trigger, when the exit time is reached.
struct AnimatorTransition {
    std::string to;
    std::string trigger;
    float exitTime = -1;  // normalised time of the source state; negative: none
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: the state holds the pose it finds
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

// The states an Animator moves through, as authored data shared by every copy of an object.
//
// JSON form:
//   { "defaultState": "Idle",
//     "clips": { "Pop": { "length": 0.3, "loop": false,
//                         "tracks": [ { "path": "Icon", "property": "scale",
//                                       "keys": [ { "time": 0, "value": [0, 0, 1] },
//                                                 { "time": 0.3, "value": [1, 1, 1],
//                                                   "interpolation": "smooth" } ] } ],
//                         "events": [ { "time": 0.1, "function": "ShowIcons" } ] } },
//     "states": [ { "name": "Idle" },
//                 { "name": "LevelStart", "clip": "Pop", "speed": 1,
//                   "transitions": [ { "to": "Idle", "exitTime": 1 } ] } ],
//     "anyState": [ { "trigger": "OnPressed", "to": "Pressed" } ] }
// A state's "clip" is a name from "clips" or a clip written in place. Properties: position,
// anchoredPosition, scale, rotation, alpha, color, active; a value is a number or a list.
class AnimatorController {
public:
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int IndexOf(const std::string& stateName) const;
    const AnimatorState* Find(const std::string& stateName) const;
    // Adds a state (the first one added becomes the default).
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);

    // From JSON text; on a syntax or shape error, logs it (naming `source`) and returns null.
    static std::shared_ptr<AnimatorController> Parse(const std::string& json,
                                                     const std::string& source);
    static std::shared_ptr<AnimatorController> LoadFile(const std::string& path);
};

}  // namespace engine
