/*
 * Plays a controller's states on the animator's object. UpdateAll ticks a copy of the registered
 * list; each Tick tries trigger transitions, moves the time on, writes the pose, fires the events
 * passed and then tries exit transitions. A state starts through Enter, which raises generation_,
 * and code that runs event handlers compares that number afterwards to learn whether a handler
 * switched the state.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/AnimationEventReceiver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

namespace {
// Returned by reference when no state is playing, so it has to outlive the call.
const std::string kNoState;
// Frame times summed in floats fall a hair short of round numbers: 60 frames of 1/60 s must
// reach the end of a one-second clip.
constexpr float kTimeEpsilon = 1e-4f;
}  // namespace

void Animator::OnEnable() {
    UiRegistry::Add(UiRegistry::Running().animators, this);
    // Play has already entered a state while the animator was inactive. Returning early keeps that
    // state, its start time and the triggers, which the restart below would discard.
    if (pendingPlayWhileInactive_) {
        pendingPlayWhileInactive_ = false;
        return;
    }
    // Like a fresh object, an animator switched back on starts again from its default state.
    state_ = -1;
    triggers_.clear();
    if (controller && !controller->defaultState.empty())
        Enter(controller->IndexOf(controller->defaultState), 0);
}

void Animator::OnDisable() {
    UiRegistry::Remove(UiRegistry::Running().animators, this);
}

void Animator::UpdateAll() {
    auto animators = UiRegistry::Running().animators;  // an event may enable or destroy animators
    for (auto& ref : animators) {
        auto* animator = static_cast<Animator*>(ref.Get());
        if (!animator || !animator->isActiveAndEnabled()) continue;
        animator->Tick(animator->updateMode == AnimatorUpdateMode::UnscaledTime
                           ? Time::unscaledDeltaTime()
                           : Time::deltaTime());
    }
}

const std::string& Animator::currentStateName() const {
    if (!controller || state_ < 0 || state_ >= int(controller->states.size())) return kNoState;
    return controller->states[std::size_t(state_)].name;
}

float Animator::ClipDuration() const {
    if (!controller || state_ < 0) return 0;
    const auto& clip = controller->states[std::size_t(state_)].clip;
    return clip ? clip->duration() : 0;
}

// Whole laps plus the fraction of the current one: two laps done and 0.5 s into a 1 s clip gives
// 2.5. A state without a clip reads 1, so an exit time up to 1 is met at once.
float Animator::normalizedTime() const {
    float duration = ClipDuration();
    if (duration <= 0) return state_ >= 0 ? 1.0f : 0.0f;
    return float(loops_) + time_ / duration;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    int index = controller ? controller->IndexOf(stateName) : -1;
    if (index < 0) {
        Debug::LogWarning("Animator: " + DisplayText() + " has no state \"" + stateName + "\"");
        return;
    }
    Enter(index, normalizedTime);
    if (!isActiveAndEnabled()) pendingPlayWhileInactive_ = true;
}

void Animator::SetTrigger(const std::string& name) {
    triggers_.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}

void Animator::Enter(int state, float normalizedTime) {
    if (!controller || state < 0 || state >= int(controller->states.size())) return;
    state_ = state;
    loops_ = 0;
    resting_ = false;
    // ClipDuration reads state_, so state_ must be set first. Starting at 0.5 of a 2 s clip gives
    // 1 s.
    time_ = std::max(0.0f, normalizedTime) * ClipDuration();
    justEntered_ = true;
    ++generation_;
}

// Enters the transition's target if it is due. With requireTrigger the trigger must be set and any
// exit time reached; without it, only transitions that have an exit time and no trigger count.
bool Animator::Take(const AnimatorTransition& t, bool requireTrigger) {
    if (requireTrigger) {
        if (t.trigger.empty() || !triggers_.count(t.trigger)) return false;
        // The trigger stays set while the exit time is ahead: with exitTime 0.5 at 0.3 of the
        // clip, a later tick can still take the transition.
        if (t.exitTime >= 0 && normalizedTime() + kTimeEpsilon < t.exitTime) return false;
    } else {
        if (!t.trigger.empty() || t.exitTime < 0 || justEntered_ ||
            normalizedTime() + kTimeEpsilon < t.exitTime)
            return false;
    }
    int target = controller->IndexOf(t.to);
    if (target < 0) return false;
    // Used up only once the target is known to exist; other triggers stay set.
    if (!t.trigger.empty()) triggers_.erase(t.trigger);
    Enter(target, 0);
    return true;
}

// The state's own transitions go before the any-state ones, and the first one due wins. An
// any-state transition may lead to the playing state, which restarts it.
bool Animator::TryTriggerTransitions() {
    for (const auto& t : controller->states[std::size_t(state_)].transitions)
        if (Take(t, true)) return true;
    for (const auto& t : controller->anyStateTransitions)
        if (Take(t, true)) return true;
    return false;
}

bool Animator::TryExitTransitions() {
    for (const auto& t : controller->states[std::size_t(state_)].transitions)
        if (Take(t, false)) return true;
    return false;
}

void Animator::Tick(float dt) {
    if (!controller || controller->states.empty()) return;
    if (state_ < 0) {
        int start = controller->IndexOf(controller->defaultState);
        if (start < 0) return;
        Enter(start, 0);
    }
    TryTriggerTransitions();

    // Read after the trigger transitions, which may have changed state_.
    const AnimatorState& state = controller->states[std::size_t(state_)];
    const AnimationClip* clip = state.clip.get();
    std::uint64_t generation = generation_;
    bool entered = justEntered_;
    justEntered_ = false;
    float from = time_;
    float duration = ClipDuration();
    // A negative step counts as 0, so a clip does not play backwards.
    time_ += std::max(0.0f, dt * speed * state.speed);

    if (resting_) {
        time_ = duration;  // the decoration has stopped at the end of its last lap
    } else if (clip) {
        // With a 1 s clip at 0.9 s and a step of 0.3 s, pose and events first run up to 1; then
        // time_ wraps to 0.2, loops_ rises by one, and pose and events from 0 to 0.2 follow.
        if (clip->loop && duration > 0 && time_ >= duration) {
            // Events up to the end of this lap, then from the start of the next ones.
            ApplyPose(duration);
            FireEvents(from, duration, entered);
            while (generation == generation_ && time_ >= duration) {
                // loops_ counts laps already wrapped, so the lap ending now is loops_ + 1. With
                // restAfterLoops 3 the clip stops at loops_ 2, and normalizedTime reads 3.
                if (clip->restAfterLoops > 0 && loops_ + 1 >= clip->restAfterLoops) {
                    time_ = duration;
                    resting_ = true;
                    break;
                }
                time_ -= duration;
                ++loops_;
                if (time_ < duration) {
                    ApplyPose(time_);
                    FireEvents(0, time_, true);
                }
            }
        } else {
            // time_ itself runs on past the end, so normalizedTime can exceed 1. Once from has
            // reached the duration the event range is empty, so an event at the very end is not
            // repeated.
            ApplyPose(std::min(time_.held(), duration));
            FireEvents(from, std::min(time_.held(), duration), entered);
        }
    }
    // If an event handler has switched the state, the new state's exit transitions wait for the
    // next tick.
    if (generation == generation_) TryExitTransitions();
}

// Fires the events in (from, to], or [from, to] with includeFrom. The open start keeps an event
// that ended one tick from firing again in the next; a new state or lap needs the closed start, or
// its event at 0 would be missed.
void Animator::FireEvents(float from, float to, bool includeFrom) {
    const AnimatorState& state = controller->states[std::size_t(state_)];
    if (!state.clip) return;
    std::uint64_t generation = generation_;
    auto clip = state.clip;  // keeps the clip alive if an event swaps the controller
    for (const AnimationEvent& event : clip->events) {
        bool inside = includeFrom ? (event.time >= from && event.time <= to)
                                  : (event.time > from && event.time <= to);
        if (!inside) continue;
        bool handled = false;
        GameObject* go = gameObject();
        if (!go) return;
        auto components = go->GetComponents<AnimationEventReceiver>();
        for (AnimationEventReceiver* receiver : components)
            handled = receiver->HandleAnimationEvent(event) || handled;
        // Warns once per function name. The prefix keeps event names apart from the paths that
        // share warned_.
        if (!handled && warned_.insert("event:" + event.function).second)
            Debug::LogWarning("Animator: " + DisplayText() +
                              " has no receiver for the animation event \"" + event.function +
                              "\"");
        if (generation != generation_ || !isActiveAndEnabled())
            return;  // an event changed the state
    }
}

// Finds a track's object and remembers it by path. A binding that holds no object is searched for
// again on the next pose, so a child added later is picked up.
GameObject* Animator::Resolve(const std::string& path) {
    if (path.empty()) return gameObject();
    auto it = bindings_.find(path);
    if (it != bindings_.end() && it->second) return it->second.Get();
    GameObject* found = gameObject()->FindChild(path);
    if (!found && warned_.insert("path:" + path).second)
        Debug::LogWarning("Animator: " + DisplayText() + " has no child \"" + path +
                          "\" to animate");
    bindings_[path] = found;
    return found;
}

void Animator::ApplyPose(float clipTime) {
    const AnimatorState& state = controller->states[std::size_t(state_)];
    if (!state.clip) return;
    for (const AnimationTrack& track : state.clip->tracks) {
        if (track.keys.empty()) continue;
        GameObject* target = Resolve(track.path);
        if (!target) continue;
        Vector4 v = track.Sample(clipTime);
        Transform* t = target->transform();
        switch (track.property) {
            case AnimatedProperty::Position:
                t->SetLocalPosition({v.x, v.y, v.z});
                break;
            case AnimatedProperty::AnchoredPosition:
                if (auto* rt = target->GetComponent<RectTransform>())
                    rt->SetAnchoredPosition({v.x, v.y});
                else
                    t->SetLocalPosition({v.x, v.y, t->localPosition().z});
                break;
            case AnimatedProperty::Scale:
                t->SetLocalScale({v.x, v.y, v.z});
                break;
            case AnimatedProperty::Rotation:
                t->SetLocalEulerAngles({v.x, v.y, v.z});
                break;
            case AnimatedProperty::Alpha:
                if (auto* group = target->GetComponent<CanvasGroup>())
                    group->alpha = v.x;
                else if (auto* graphic = target->GetComponent<Graphic>())
                    graphic->color.a = v.x;
                break;
            case AnimatedProperty::Color:
                if (auto* graphic = target->GetComponent<Graphic>())
                    graphic->color = Color(v.x, v.y, v.z, v.w);
                break;
            case AnimatedProperty::Active: {
                bool active = v.x >= 0.5f;
                // Called only on a change, because the pose is written again on tick after tick.
                if (target->activeSelf() != active) target->SetActive(active);
                break;
            }
        }
    }
}

}  // namespace engine
