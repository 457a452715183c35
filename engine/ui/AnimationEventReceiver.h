#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/PerObject.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

// Mixed into a component that answers animation events: it registers, by name, the methods a
// clip may call on its object. Register them in Awake; a copy (Instantiate) starts empty and
// registers its own, so no handler ever points at the original.
//
//   class GoalCounterController : public ComponentOf<GoalCounterController>,
//                                 public AnimationEventReceiver {
//       void Awake() override { RegisterAnimationEvent("ShowIcons", [this] { ShowIcons(); }); }
//   };
class AnimationEventReceiver {
public:
    AnimationEventReceiver() = default;
    AnimationEventReceiver(const AnimationEventReceiver&) = default;
    AnimationEventReceiver& operator=(const AnimationEventReceiver&) = delete;
    virtual ~AnimationEventReceiver() = default;

    template <typename F>
    void RegisterAnimationEvent(const std::string& function, F&& handler) {
        if constexpr (std::is_invocable_v<F, const AnimationEvent&>)
            handlers_[function] = std::forward<F>(handler);
        else
            handlers_[function] = [h = std::forward<F>(handler)](const AnimationEvent&) mutable {
                h();
            };
    }
    void UnregisterAnimationEvent(const std::string& function) { handlers_.erase(function); }

    // Runs the handler registered for the event's function; false when there is none.
    bool HandleAnimationEvent(const AnimationEvent& event) {
        auto it = handlers_.find(event.function);
        if (it == handlers_.end()) return false;
        auto handler = it->second;  // the handler may unregister itself
        handler(event);
        return true;
    }

private:
    PerObject<std::unordered_map<std::string, std::function<void(const AnimationEvent&)>>>
        handlers_;
};

}  // namespace engine
