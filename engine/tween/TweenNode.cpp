/*
 * Turns a time into values. Goto splits a time on the whole run into a loop and a position inside
 * it, and EvaluatePass plays that position, writing a value or calling Goto on the children of a
 * sequence. A callback met on the way may kill the tree, so the root's `killed` flag is read again
 * after callbacks before more is played.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

void TweenNode::Begin() {
    if (started) return;
    started = true;
    // The start value is read before onStart runs, so a callback that moves the value doesn't
    // change where the tween starts.
    if (capture) capture();
    if (onStart) onStart();
}

void TweenNode::Goto(float t) {
    Begin();
    if (duration <= 0) {
        EvaluatePass(0, true);
        return;
    }
    float full = FullDuration();
    t = std::clamp(t, 0.0f, full);
    int index = static_cast<int>(std::floor(t / duration));
    // With duration 2 and 3 loops, t = 5 gives loop 2 at position 1. At t = 6 the division gives
    // 3, and the cap turns it into the end of loop 2.
    if (loops >= 0) index = std::min(index, std::max(loops, 1) - 1);
    // Loops passed since the last call are each played to their end, so a long frame still fires
    // every onStepComplete.
    while (loopIndex < index) {
        bool forward = Forward(loopIndex);
        EvaluatePass(forward ? duration : 0, forward);
        if (Root()->killed) return;
        if (onStepComplete) onStepComplete();
        ++loopIndex;
        if (isSequence && loopType == LoopType::Restart) RewindChildren();
        for (auto& c : children)
            c.doneThisPass = false;
    }
    if (index < loopIndex) loopIndex = index;  // an outer yoyo runs us backwards
    float position = std::clamp(t - static_cast<float>(index) * duration, 0.0f, duration);
    bool forward = Forward(index);
    EvaluatePass(forward ? position : duration - position, forward);
}

void TweenNode::RewindChildren() {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // A child that never started has no captured start value to go back to.
        if (!it->node->started) continue;
        it->node->Rewind();
        it->doneThisPass = false;
    }
}

void TweenNode::Rewind() {
    RewindChildren();
    if (!isSequence && started && apply) apply(Evaluate(ease, 0));
    loopIndex = 0;
}

void TweenNode::EvaluatePass(float position, bool forward) {
    if (!isSequence) {
        float f = duration > 0 ? position / duration : 1.0f;
        if (apply) apply(Evaluate(ease, f));
        return;
    }
    TweenNode* root = Root();
    // Running backwards, parts that lie after the position go back to their start first,
    // last part first; then the parts up to the position play in order, so the part under
    // the position has the last word.
    if (!forward) {
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!it->node->started || position + 1e-6f >= it->start) continue;
            it->node->Goto(0);
            if (root->killed) return;
        }
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        Child& c = children[i];
        if (position + 1e-6f < c.start) continue;
        float full = c.node->FullDuration();
        float local = std::clamp(position - c.start, 0.0f, full);
        c.node->Goto(local);
        if (root->killed) return;
        if (c.node->onUpdate) c.node->onUpdate();
        if (root->killed) return;
        // Goto meets a finished child again on later frames; the flag limits onComplete to once a
        // pass.
        if (forward && local >= full && !c.doneThisPass) {
            c.doneThisPass = true;
            if (c.node->onComplete) c.node->onComplete();
            if (root->killed) return;
        }
    }
}

}  // namespace engine::detail
