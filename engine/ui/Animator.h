#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/AnimatorController.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an AnimatorController on its object: one state at a time, each state's clip moving
// the tracks' objects and calling its events on the animator's object (see
// AnimationEventReceiver). States change by Play(name), by triggers and by exit times. The UI
// advances every animator once per frame, after the game's Update.
class Animator : public ComponentOf<Animator> {
public:
    Animator() = default;

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Starts a state from `normalizedTime` (0 = its beginning); an unknown name logs and
    // changes nothing. Asked while the object is inactive, it starts once the object is active.
    void Play(const std::string& stateName, float normalizedTime = 0);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

    const std::string& currentStateName() const;
    bool IsInState(const std::string& stateName) const { return currentStateName() == stateName; }
    // Time in the current state as a fraction of its clip (above 1 once a clip has ended).
    float normalizedTime() const;
    float stateTime() const { return time_; }

    // Advances by `dt` seconds (the UI calls it each frame with the right clock).
    void Tick(float dt);
    static void UpdateAll();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Enter(int state, float normalizedTime);
    bool TryTriggerTransitions();
    bool TryExitTransitions();
    bool Take(const AnimatorTransition& transition, bool requireTrigger);
    void ApplyPose(float clipTime);
    void FireEvents(float from, float to, bool includeFrom);
    GameObject* Resolve(const std::string& path);
    float ClipDuration() const;

    // The playing state is this animator's own: a copy starts from its default state.
    PerObject<int, -1> state_;
    PerObject<float> time_;
    PerObject<bool> resting_;  // a clip that rests after its laps has stopped
    PerObject<int> loops_;
    PerObject<bool> justEntered_;
    PerObject<bool> pendingPlayWhileInactive_;
    // Bumped on every state change, to stop stale event loops.
    PerObject<std::uint64_t> generation_;
    PerObject<std::set<std::string>> triggers_;
    PerObject<std::unordered_map<std::string, Ref<GameObject>>> bindings_;  // into its own tree
    PerObject<std::set<std::string>> warned_;
};

}  // namespace engine
