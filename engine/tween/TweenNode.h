#pragma once
// The tween layer's own bookkeeping; game code uses Tween.h.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

namespace detail {

// One tween or sequence. A value tween writes `apply(easedFraction)`; a sequence places its
// children on its own timeline.
struct TweenNode {
    std::uint64_t id = 0;
    TweenNode* parent = nullptr;

    float duration = 0;  // one loop
    int loops = 1;       // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    float delay = 0;
    bool unscaled = false;
    bool hasTarget = false;
    Ref<Object> target;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::function<void()> capture;     // reads the start value when the tween starts
    std::function<void(float)> apply;  // writes the value at an eased fraction

    struct Child {
        float start = 0;
        std::unique_ptr<TweenNode> node;
        bool doneThisPass = false;
    };
    bool isSequence = false;
    std::vector<Child> children;
    float lastAppendStart = 0;

    float elapsed = 0;
    bool fresh = true;  // not yet seen by an update: its first one counts as time 0
    bool started = false;
    bool paused = false;
    bool killed = false;
    bool completing = false;
    int loopIndex = 0;

    float FullDuration() const {
        if (loops < 0) return std::numeric_limits<float>::infinity();
        return duration * static_cast<float>(loops < 1 ? 1 : loops);
    }
    TweenNode* Root() {
        TweenNode* n = this;
        while (n->parent)
            n = n->parent;
        return n;
    }
    // Places the tween at `t` seconds of its whole run (all loops), firing the callbacks met.
    void Goto(float t);
    // Back to the start of the first loop, children last to first.
    void Rewind();

private:
    void Begin();
    void RewindChildren();
    bool Forward(int loop) const { return !(loopType == LoopType::Yoyo && loop % 2 == 1); }
    void EvaluatePass(float position, bool forward);
};

}  // namespace detail
}  // namespace engine
