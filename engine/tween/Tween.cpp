/*
 * Builds tweens and sequences as nodes handed to the tween service, and edits them through handles
 * that look their node up by id on each call. A handle whose node can't be found turns setters
 * into no-ops and queries into false or 0, so chains need no checks. Pausing, killing and activity
 * go to the root node, which makes a sequence act as one unit. Sequence methods place child tweens
 * at start times through the service's Adopt.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"

namespace engine {
namespace {

// The error is logged once per process; callers get null and return an empty handle, on which
// further chained calls do nothing.
TweenService* ServiceOrWarn() {
    TweenService* service = Engine::Find<TweenService>();
    if (!service) {
        static bool warned = false;
        if (!warned) Debug::LogError("No tween service is running: tweens do nothing");
        warned = true;
    }
    return service;
}

}  // namespace

Tween Tween::Create(float duration, std::function<void()> capture,
                    std::function<void(float)> apply) {
    TweenService* service = ServiceOrWarn();
    if (!service) return Tween();
    auto node = std::make_unique<detail::TweenNode>();
    // A negative duration becomes 0. Both functions may be empty, as they are for delays and
    // callback markers.
    node->duration = std::max(duration, 0.0f);
    node->capture = std::move(capture);
    node->apply = std::move(apply);
    return Tween(service->Add(std::move(node)));
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Both ends are fixed at creation, so there is nothing to capture at the start. From 10 to 20,
    // f = 0.5 gives 15; an overshooting ease can pass f above 1 and so go beyond 20.
    return Create(duration, nullptr, [from, to, onValue](float f) {
        if (onValue) onValue(from + (to - from) * f);
    });
}

Tween Tween::Scale(Transform* t, Vector3 end, float duration) {
    if (!t) return Tween();
    // The lambdas keep the raw pointer, so the transform is also set as the target, which ties the
    // tween to that object and is what KillAll goes by.
    return To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end,
              duration)
        .SetTarget(t);
}

Tween Tween::Move(Transform* t, Vector3 end, float duration) {
    if (!t) return Tween();
    return To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration)
        .SetTarget(t);
}

Tween Tween::MoveY(Transform* t, float endY, float duration) {
    if (!t) return Tween();
    return To([t] { return t->position().y; },
              [t](float y) {
                  // The position is read afresh on each step and only y replaced, so changes made
                  // to x and z meanwhile are kept.
                  Vector3 p = t->position();
                  p.y = y;
                  t->SetPosition(p);
              },
              endY, duration)
        .SetTarget(t);
}

Tween Tween::LocalMove(Transform* t, Vector3 end, float duration) {
    if (!t) return Tween();
    return To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
              duration)
        .SetTarget(t);
}

Tween Tween::LocalMoveY(Transform* t, float endY, float duration) {
    if (!t) return Tween();
    return To([t] { return t->localPosition().y; },
              [t](float y) {
                  Vector3 p = t->localPosition();
                  p.y = y;
                  t->SetLocalPosition(p);
              },
              endY, duration)
        .SetTarget(t);
}

Tween Tween::AnchoredPosition(Object* target, std::function<Vector2()> getter,
                              std::function<void(Vector2)> setter, Vector2 end, float duration) {
    if (!getter || !setter) return Tween();
    Tween tween = To(getter, setter, end, duration);
    // The target is optional here; without it the accessors alone drive the tween, and whatever
    // they capture is the caller's to keep alive.
    if (target) tween.SetTarget(target);
    return tween;
}

Tween Tween::Delay(float seconds, std::function<void()> then) {
    // A zero-length tween that animates nothing: the wait is its delay and the action its
    // completion callback. Without a service the action is dropped.
    return Create(0, nullptr, nullptr).SetDelay(seconds).OnComplete(std::move(then));
}

int Tween::KillAll(const Object* target, bool complete) {
    // Looked up without the warning, so clean-up after the service has gone stays quiet. A null
    // target returns 0 instead of matching tweens that have no target.
    TweenService* service = Engine::Find<TweenService>();
    return service && target ? service->KillTarget(target, complete) : 0;
}

detail::TweenNode* Tween::Node() const {
    // An id of 0 marks an empty handle and skips the lookup. A non-null result also proves that
    // the service exists, which the sequence methods rely on.
    TweenService* service = id_ ? Engine::Find<TweenService>() : nullptr;
    return service ? service->Lookup(id_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* n = Node()) n->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* n = Node()) n->delay = std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* n = Node()) {
        if (n->parent && loops < 0) loops = 1;  // nothing inside a sequence loops forever
        // Zero counts as a single run. A negative count is kept for a tween outside a sequence,
        // but becomes 1 for one already inside.
        n->loops = loops == 0 ? 1 : loops;
        n->loopType = type;
    }
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    if (auto* n = Node()) {
        // Kept apart from the reference, so having been given a target can be told from what the
        // reference now holds.
        n->hasTarget = target != nullptr;
        n->target = Ref<Object>(target);
    }
    return *this;
}
Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (auto* n = Node()) n->unscaled = unscaled;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto* n = Node()) n->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* n = Node()) n->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto* n = Node()) n->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* n = Node()) n->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto* n = Node()) n->onKill = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    auto* n = Node();
    // A child has no life of its own: it is active for as long as the root of its sequence isn't
    // killed.
    return n && !n->Root()->killed;
}

bool Tween::IsPlaying() const {
    auto* n = Node();
    if (!n) return false;
    auto* root = n->Root();
    // Killed and paused come from the root but started from this node, so a child whose turn
    // hasn't come isn't playing even while its sequence is.
    return !root->killed && !root->paused && n->started;
}

float Tween::Elapsed() const {
    auto* n = Node();
    if (!n) return 0;
    if (n->parent) return 0;  // a sequence's child has no clock of its own
    // The stored time includes the delay: with a delay of 0.5, a stored 0.3 gives 0 and a stored
    // 0.8 gives 0.3.
    return std::max(0.0f, n->elapsed - n->delay);
}

float Tween::Duration(bool includeLoops) const {
    auto* n = Node();
    if (!n) return 0;
    return includeLoops ? n->FullDuration() : n->duration;
}

void Tween::Kill(bool complete) {
    TweenService* service = Engine::Find<TweenService>();
    auto* n = Node();
    // Killing a child's handle ends the whole sequence it belongs to.
    if (service && n) service->Kill(n->Root(), complete);
}

void Tween::Pause() {
    // As with Kill, pausing one child holds its whole sequence; Play releases it at the same root.
    if (auto* n = Node()) n->Root()->paused = true;
}

void Tween::Play() {
    if (auto* n = Node()) n->Root()->paused = false;
}

TweenSequence TweenSequence::Create() {
    TweenService* service = ServiceOrWarn();
    if (!service) return TweenSequence();
    auto node = std::make_unique<detail::TweenNode>();
    node->isSequence = true;
    return TweenSequence(service->Add(std::move(node)));
}

TweenSequence& TweenSequence::Append(Tween tween) {
    auto* self = Node();
    if (!self) return *this;
    // Read before Adopt, so it stays this tween's start even if adopting changes the duration. In
    // a 2-second sequence the tween starts at 2, and so does a Join that follows. A refused tween
    // leaves the previous start in place.
    float at = self->duration;
    if (Engine::Find<TweenService>()->Adopt(id_, tween.id(), at)) self->lastAppendStart = at;
    return *this;
}

TweenSequence& TweenSequence::Join(Tween tween) {
    auto* self = Node();
    if (self) Engine::Find<TweenService>()->Adopt(id_, tween.id(), self->lastAppendStart);
    return *this;
}

TweenSequence& TweenSequence::Insert(float at, Tween tween) {
    // The last appended start isn't touched, so a later Join still lines up with the last appended
    // tween, not with this one.
    if (Node()) Engine::Find<TweenService>()->Adopt(id_, tween.id(), at);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    // Moves only the end: a 2-second sequence with 0.5 added puts the next Append at 2.5, while
    // Join keeps the earlier start. Negative seconds add nothing.
    if (auto* self = Node()) self->duration += std::max(seconds, 0.0f);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    auto* self = Node();
    if (!self) return *this;
    return InsertCallback(self->duration, std::move(callback));
}

TweenSequence& TweenSequence::InsertCallback(float at, std::function<void()> callback) {
    // Checked before the marker is created, since Create hands it to the service at once and an
    // empty sequence would leave it there on its own.
    if (!Node()) return *this;
    // The callback rides on a zero-length tween's completion, so it is placed in the sequence like
    // any other child.
    Tween marker = Tween::Create(0, nullptr, nullptr).OnComplete(std::move(callback));
    return Insert(at, marker);
}

}  // namespace engine
