/*
 * Turns JSON into an AnimatorController and looks up its states by name. Parse and LoadFile each
 * obtain a JSON object and pass it to Build, which reads the named clips, then the states that
 * refer to them, then the any-state transitions, and checks the transition targets last. The small
 * readers throw ShapeError on a wrong shape; Build catches it, logs it and returns null, so a
 * caller gets a complete controller or none.
 */
#include "engine/ui/AnimatorController.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/platform/JsonFile.h"

namespace engine {

using nlohmann::json;

namespace {

// Marks JSON that parsed but has the wrong shape. Its text becomes the middle of the message Build
// logs.
struct ShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing key gives the fallback, but a key that is present and unusable throws, so a mistyped
// value is reported and not replaced by the default.
float Number(const json& node, const char* key, float fallback) {
    if (!node.contains(key)) return fallback;
    const json& v = node.at(key);
    std::optional<float> number = JsonFloat(v);
    if (!number) throw ShapeError(std::string("\"") + key + "\" is not a number");
    return *number;
}

// A missing key gives 0. A value that does not convert to 32 bits throws and is not cut down to
// fit.
int WholeNumber(const json& node, const char* key) {
    if (!node.contains(key)) return 0;
    std::optional<std::int32_t> number = JsonInt32(node.at(key));
    if (!number) throw ShapeError(std::string("\"") + key + "\" is not a 32-bit whole number");
    return *number;
}

// An optional key that is missing gives empty text, so callers cannot tell it from a key written
// as empty. A required key may be empty but not missing.
std::string String(const json& node, const char* key, bool required) {
    if (!node.contains(key)) {
        if (required) throw ShapeError(std::string("missing \"") + key + "\"");
        return {};
    }
    const json& v = node.at(key);
    if (!v.is_string()) throw ShapeError(std::string("\"") + key + "\" is not text");
    return v.get<std::string>();
}

// The result is a reference into node, valid while node lives. The list for a missing key is
// static for the same reason: a local one would be gone on return.
const json& Array(const json& node, const char* key) {
    static const json empty = json::array();
    if (!node.contains(key)) return empty;
    const json& v = node.at(key);
    if (!v.is_array()) throw ShapeError(std::string("\"") + key + "\" is not a list");
    return v;
}

// Reads a key's value into up to four components, the rest staying 0. A single number or a boolean
// fills x alone, so true becomes 1, which an Active track reads as on.
Vector4 Value(const json& v, int count) {
    Vector4 out{0, 0, 0, 0};
    if (v.is_number()) {
        std::optional<float> number = JsonFloat(v);
        if (!number) throw ShapeError("a key value is not a number");
        out.x = *number;
        return out;
    }
    if (v.is_boolean()) {
        out.x = v.get<bool>() ? 1.0f : 0.0f;
        return out;
    }
    // The length is checked before the loop because Vector4 has four components to write to. The
    // list need not match the property's own count.
    if (!v.is_array() || v.empty() || int(v.size()) > 4)
        throw ShapeError("a key value must be a number or a list of 1 to 4 numbers");
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::optional<float> number = JsonFloat(v[i]);
        if (!number) throw ShapeError("a key value holds something that is not a number");
        out[int(i)] = *number;
    }
    // A colour given as r, g, b is opaque.
    if (count == 4 && v.size() == 3) out.w = 1;
    return out;
}

std::shared_ptr<AnimationClip> ParseClip(const json& node, const std::string& name) {
    if (!node.is_object()) throw ShapeError("clip \"" + name + "\" is not an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = Number(node, "length", 0);
    // Indexing a const json with [] requires the key to exist, so contains has to come first.
    if (node.contains("loop")) {
        if (!node["loop"].is_boolean()) throw ShapeError("\"loop\" is not true or false");
        clip->loop = node["loop"].get<bool>();
    }
    if (node.contains("restAfterLoops")) {
        const json& laps = node["restAfterLoops"];
        // The range is checked as long long before the value is narrowed to int below; the other
        // order could let an oversized number wrap into the accepted range.
        if (!laps.is_number_integer() || laps.get<long long>() < 0 ||
            laps.get<long long>() > 1000000)
            throw ShapeError("\"restAfterLoops\" is not a whole number from 0");
        clip->restAfterLoops = laps.get<int>();
    }
    for (const json& t : Array(node, "tracks")) {
        if (!t.is_object()) throw ShapeError("a track is not an object");
        AnimationTrack track;
        track.path = String(t, "path", false);
        std::string property = String(t, "property", true);
        // The property must be known before the keys are read, since its component count decides
        // how a three-number value is filled.
        if (!ParsePropertyName(property, track.property))
            throw ShapeError("unknown property \"" + property + "\"");
        for (const json& k : Array(t, "keys")) {
            if (!k.is_object() || !k.contains("value"))
                throw ShapeError("a key needs a time and a value");
            AnimationKey key;
            key.time = Number(k, "time", 0);
            key.value = Value(k.at("value"), ComponentCount(track.property));
            // Left out, the interpolation stays Linear, the default of AnimationKey.
            std::string interpolation = String(k, "interpolation", false);
            if (interpolation == "step")
                key.interpolation = KeyInterpolation::Step;
            else if (interpolation == "smooth")
                key.interpolation = KeyInterpolation::Smooth;
            else if (!interpolation.empty() && interpolation != "linear")
                throw ShapeError("unknown interpolation \"" + interpolation + "\"");
            track.keys.push_back(key);
        }
        clip->tracks.push_back(std::move(track));
    }
    for (const json& e : Array(node, "events")) {
        if (!e.is_object()) throw ShapeError("an event is not an object");
        AnimationEvent event;
        event.time = Number(e, "time", 0);
        event.function = String(e, "function", true);
        event.stringParameter = String(e, "string", false);
        event.floatParameter = Number(e, "float", 0);
        event.intParameter = WholeNumber(e, "int");
        clip->events.push_back(std::move(event));
    }
    // The file may list keys and events in any order; playback walks the events as stored, so they
    // are sorted here.
    clip->Normalize();
    return clip;
}

// An exitTime of -1 stands for none. A trigger alone acts as soon as it is set, an exitTime of 1
// alone acts at the end of the clip, and with both the trigger waits for that time.
AnimatorTransition ParseTransition(const json& node) {
    if (!node.is_object()) throw ShapeError("a transition is not an object");
    AnimatorTransition t;
    t.to = String(node, "to", true);
    t.trigger = String(node, "trigger", false);
    t.exitTime = Number(node, "exitTime", -1);
    // Such a transition could never be taken, as Animator::Take turns it down with and without
    // requireTrigger.
    if (t.trigger.empty() && t.exitTime < 0)
        throw ShapeError("the transition to \"" + t.to +
                         "\" has neither a trigger nor an exit time");
    return t;
}

}  // namespace

// Gives the first state with exactly this name, or -1. With two states of one name the second
// could not be reached.
int AnimatorController::IndexOf(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

// The pointer leads into states, so it must not outlive the controller.
const AnimatorState* AnimatorController::Find(const std::string& stateName) const {
    int i = IndexOf(stateName);
    return i < 0 ? nullptr : &states[std::size_t(i)];
}

AnimatorState& AnimatorController::AddState(std::string name,
                                            std::shared_ptr<const AnimationClip> clip) {
    // The first state added becomes the default unless one is already set. This copy must come
    // before the next line, which moves name away.
    if (states.empty() && defaultState.empty()) defaultState = name;
    states.push_back({std::move(name), std::move(clip), 1, {}});
    return states.back();
}

namespace {

std::shared_ptr<AnimatorController> Build(const json& root, const std::string& source) {
    try {
        auto controller = std::make_shared<AnimatorController>();
        // States that name the same clip share one object through these pointers.
        std::map<std::string, std::shared_ptr<AnimationClip>> clips;
        if (root.contains("clips")) {
            if (!root["clips"].is_object()) throw ShapeError("\"clips\" is not an object");
            for (const auto& [name, node] : root["clips"].items())
                clips[name] = ParseClip(node, name);
        }
        for (const json& s : Array(root, "states")) {
            if (!s.is_object()) throw ShapeError("a state is not an object");
            AnimatorState state;
            state.name = String(s, "name", true);
            // Checked before the state is added, or it would find itself.
            if (controller->IndexOf(state.name) >= 0)
                throw ShapeError("two states are named \"" + state.name + "\"");
            if (s.contains("clip")) {
                const json& c = s["clip"];
                // Text refers to an entry of "clips"; anything else is read as a clip written in
                // place, which takes the state's name.
                if (c.is_string()) {
                    auto it = clips.find(c.get<std::string>());
                    if (it == clips.end())
                        throw ShapeError("state \"" + state.name + "\" names an unknown clip \"" +
                                         c.get<std::string>() + "\"");
                    state.clip = it->second;
                } else {
                    state.clip = ParseClip(c, state.name);
                }
            }
            state.speed = Number(s, "speed", 1);
            for (const json& t : Array(s, "transitions"))
                state.transitions.push_back(ParseTransition(t));
            controller->states.push_back(std::move(state));
        }
        for (const json& t : Array(root, "anyState"))
            controller->anyStateTransitions.push_back(ParseTransition(t));
        controller->defaultState = String(root, "defaultState", false);
        // Without a named default the first state in the file is used. A controller with no states
        // keeps none and passes the checks below; Animator::Tick then does nothing.
        if (controller->defaultState.empty() && !controller->states.empty())
            controller->defaultState = controller->states.front().name;
        // Every transition must lead somewhere.
        auto check = [&](const AnimatorTransition& t) {
            if (controller->IndexOf(t.to) < 0)
                throw ShapeError("a transition leads to an unknown state \"" + t.to + "\"");
        };
        // Done after all states are read, so a transition may lead to a state that comes later in
        // the file.
        for (const auto& s : controller->states)
            for (const auto& t : s.transitions)
                check(t);
        for (const auto& t : controller->anyStateTransitions)
            check(t);
        if (!controller->defaultState.empty() && controller->IndexOf(controller->defaultState) < 0)
            throw ShapeError("the default state \"" + controller->defaultState +
                             "\" does not exist");
        return controller;
    } catch (const std::exception& e) {
        Debug::LogError("Animator: \"" + source + "\": " + e.what() + "; no animation");
        return nullptr;
    }
}

}  // namespace

// source serves only to name the text in log messages.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text,
                                                              const std::string& source) {
    std::string error;
    std::optional<json> root = ParseJsonObject(text, error);
    if (!root) {
        Debug::LogError("Animator: \"" + source + "\" is not valid JSON (" + error +
                        "); no animation");
        return nullptr;
    }
    return Build(*root, source);
}

// Differs from Parse in reading from disk; the path also names the source in messages.
std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& path) {
    std::string error;
    std::optional<json> root = ReadJsonObjectFile(path, error);
    if (!root) {
        Debug::LogError("Animator: \"" + path + "\": " + error + "; no animation");
        return nullptr;
    }
    return Build(*root, path);
}

}  // namespace engine
