/*
 * Owns the top-level tweens in roots_ and finds them and their nested children by id through
 * byId_. Update advances the roots one by one, then sweeps out the killed ones. Killing a tween
 * only sets a flag and runs its callbacks, so a node stays in memory while code further up the
 * call stack still uses it. Adopt moves a root into a sequence and leaves an empty slot, which the
 * loops over roots_ must skip until the sweep.
 */
#include "engine/tween/TweenService.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

using detail::TweenNode;

TweenService::TweenService() = default;
TweenService::~TweenService() = default;

TweenService& TweenService::Install(Engine& engine) {
    if (auto* existing = engine.GetService<TweenService>()) return *existing;
    return *engine.AddService(std::make_unique<TweenService>());
}

// Ids are handed out from 1, so the id 0 of a default handle finds nothing.
TweenNode* TweenService::Lookup(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it != byId_.end() ? it->second : nullptr;
}

std::uint64_t TweenService::Add(std::unique_ptr<TweenNode> node) {
    node->id = nextId_++;
    byId_[node->id] = node.get();
    roots_.push_back(std::move(node));
    return roots_.back()->id;
}

// Moves a waiting tween from roots_ into a sequence, which then owns and drives it. Both ids stay
// valid in byId_. It returns false, with nothing moved, when either side is gone, killed or
// already nested, or when the child has started.
bool TweenService::Adopt(std::uint64_t sequenceId, std::uint64_t childId, float at) {
    TweenNode* sequence = Lookup(sequenceId);
    TweenNode* child = Lookup(childId);
    if (!sequence || !sequence->isSequence || sequence->parent || sequence->killed) return false;
    if (!child || child == sequence || child->parent || child->killed || child->started) {
        Debug::LogWarning("A tween can join a sequence only before it starts");
        return false;
    }
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [child](const auto& r) { return r.get() == child; });
    if (it == roots_.end()) return false;
    // An endless child would give the sequence an infinite duration, and nothing placed after it
    // could ever play.
    if (child->loops < 0) {
        Debug::LogWarning("A tween looping forever plays once inside a sequence");
        child->loops = 1;
    }
    // Erasing the slot here would shift the roots behind it, and an Update loop whose callback
    // builds a sequence would skip one.
    std::unique_ptr<TweenNode> owned = std::move(*it);  // the empty slot is dropped later
    owned->parent = sequence;
    // The child's delay becomes part of its place: at 1 with a delay of 0.5 and a duration of 2,
    // it starts at 1.5 and stretches the sequence to at least 3.5.
    float start = std::max(at, 0.0f) + owned->delay;
    owned->delay = 0;
    sequence->duration = std::max(sequence->duration, start + owned->FullDuration());
    sequence->children.push_back(TweenNode::Child{start, std::move(owned), false});
    return true;
}

// byId_ holds plain pointers, so the ids of a whole tree must go while its nodes are still alive.
void TweenService::Forget(TweenNode* node) {
    byId_.erase(node->id);
    for (auto& c : node->children)
        Forget(c.node.get());
}

void TweenService::Finish(TweenNode* root) {
    // While this is set Kill returns at once, so a completion callback that kills its own tween
    // can't run the callbacks a second time.
    root->completing = true;
    if (root->onStepComplete) root->onStepComplete();
    if (root->onComplete) root->onComplete();
    root->completing = false;
    // Set only after onComplete has returned, which keeps the tween active during its handler.
    // onKill follows a normal finish too.
    root->killed = true;
    if (root->onKill) root->onKill();
}

void TweenService::Kill(TweenNode* root, bool complete) {
    if (root->killed || root->completing) return;
    if (complete) {
        if (root->loops >= 0) {
            root->Goto(root->FullDuration());
        } else if (root->duration > 0) {
            root->Goto((root->loopIndex + 1) * root->duration);  // end of the current loop
        }
        // A callback inside Goto may have killed the tween and run its onKill already.
        if (root->killed) return;
        Finish(root);
        return;
    }
    root->killed = true;
    if (root->onKill) root->onKill();
}

void TweenService::Advance(TweenNode* node, float scaledDt, float unscaledDt) {
    if (node->killed) return;
    // A sequence stops with the target of any tween in it.
    if (HasLostTarget(*node)) {
        Kill(node, false);
        return;
    }
    if (node->paused) return;
    float step = node->fresh ? 0.0f : (node->unscaled ? unscaledDt : scaledDt);
    node->fresh = false;
    node->elapsed += step;
    if (node->elapsed < node->delay) return;
    // The delay counts in `elapsed` but not in the run: 0.75 s elapsed with a delay of 0.5 plays
    // at 0.25.
    float t = node->elapsed - node->delay;
    // A small tolerance: frame times summed in float fall a hair short of round durations.
    bool finished = node->loops >= 0 && t + 1e-5f >= node->FullDuration();
    node->Goto(finished ? node->FullDuration() : t);
    if (node->killed) return;
    if (node->onUpdate) node->onUpdate();
    if (node->killed) return;
    if (finished) Finish(node);
}

bool TweenService::HasLostTarget(const TweenNode& node) {
    if (node.hasTarget && !node.target) return true;
    for (const auto& child : node.children)
        if (child.node && HasLostTarget(*child.node)) return true;
    return false;
}

void TweenService::Update() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Tweens made by callbacks during this pass join it (their first step is time 0).
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        TweenNode* node = roots_[i].get();
        if (node) Advance(node, scaled, unscaled);
    }
    std::erase_if(roots_, [this](const std::unique_ptr<TweenNode>& r) {
        if (!r) return true;
        if (!r->killed) return false;
        Forget(r.get());
        return true;
    });
}

std::size_t TweenService::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(roots_.begin(), roots_.end(), [](const auto& r) { return r && !r->killed; }));
}

int TweenService::KillTarget(const Object* target, bool complete) {
    int count = 0;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        TweenNode* node = roots_[i].get();
        if (!node || node->killed || !node->hasTarget || node->target.Get() != target) continue;
        Kill(node, complete);
        ++count;
    }
    return count;
}

}  // namespace engine
