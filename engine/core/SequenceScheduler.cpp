/*
 * Drives coroutine sequences in two passes per frame, one for ordinary waits and one for
 * end-of-frame waits. Start takes over a suspended handle and arms it; a pass checks the wait of
 * the innermost nested sequence, resumes it when ready, then arms the entry again or destroys it
 * when finished. Nested sequences form a chain through the child handles in their promises, and an
 * entry holds the outermost one. Stopped entries stay listed until Compact, so a sequence may stop
 * itself or others during a pass.
 */
#include "engine/core/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-9;  // frame times summed in double drift by a few ulps

// Frees the innermost frame first; a nested frame was released from its Sequence object, so the
// chain is its only owner.
void DestroyChain(Sequence::Handle handle) {
    if (!handle) return;
    DestroyChain(handle.promise().child);
    handle.destroy();
}

Sequence::Handle Leaf(Sequence::Handle handle) {
    while (handle.promise().child)
        handle = handle.promise().child;
    return handle;
}

}  // namespace

// After this returns the coroutine reaches its final suspend and counts as done, so an outer
// sequence awaiting it carries on.
void Sequence::promise_type::unhandled_exception() {
    Debug::LogError("A timed sequence threw an exception and was stopped");
}

void Sequence::await_suspend(Handle outer) noexcept {
    // Ownership moves into the outer promise, so the awaited Sequence object no longer destroys
    // the nested frame when it goes away.
    outer.promise().child = Release();
    outer.promise().wait = SequenceWait{SequenceWait::Kind::Child, 0, {}};
}

void Sequence::Destroy() {
    if (handle_) DestroyChain(handle_);
    handle_ = {};
}

SequenceScheduler::~SequenceScheduler() {
    Clear();
}

void SequenceScheduler::Clear() {
    for (auto& entry : entries_)
        if (!entry->running) DestroyChain(entry->handle);
    entries_.clear();
}

void SequenceScheduler::Start(Component* owner, std::string name, Sequence sequence) {
    if (sequence.done()) return;
    auto entry = std::make_unique<Entry>(
        Entry{Ref<Component>(owner), owner, std::move(name), sequence.Release(), 0, 0});
    Arm(*entry);
    entries_.push_back(std::move(entry));
}

void SequenceScheduler::Arm(Entry& entry) {
    entry.registeredFrame = Time::frameCount();
    // Only the innermost wait matters, as the outer sequences are just waiting for their child. At
    // game time 10, WaitForSeconds(2) sets the deadline to 12.
    const SequenceWait& wait = Leaf(entry.handle).promise().wait;
    switch (wait.kind) {
        case SequenceWait::Kind::ScaledSeconds:
            entry.deadline = Time::timeAsDouble() + wait.seconds;
            break;
        case SequenceWait::Kind::RealtimeSeconds:
            entry.deadline = Time::unscaledTimeAsDouble() + wait.seconds;
            break;
        default:
            entry.deadline = 0;
            break;
    }
}

bool SequenceScheduler::Ready(const Entry& entry, bool endOfFrame) const {
    const SequenceWait& wait = Leaf(entry.handle).promise().wait;
    if (wait.kind == SequenceWait::Kind::EndOfFrame) return endOfFrame;
    // Every other wait is checked after Update, never in the frame it was armed in.
    if (endOfFrame || Time::frameCount() <= entry.registeredFrame) return false;
    switch (wait.kind) {
        case SequenceWait::Kind::ScaledSeconds:
            return Time::timeAsDouble() + kTimeEpsilon >= entry.deadline;
        case SequenceWait::Kind::RealtimeSeconds:
            return Time::unscaledTimeAsDouble() + kTimeEpsilon >= entry.deadline;
        case SequenceWait::Kind::Until:
            // An empty predicate counts as satisfied, which avoids calling an empty std::function.
            return !wait.predicate || wait.predicate();
        default:
            return true;
    }
}

void SequenceScheduler::Kill(Entry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    // A sequence that stops itself is destroyed once it has suspended.
    if (!entry.running) {
        DestroyChain(entry.handle);
        entry.handle = {};
    }
}

void SequenceScheduler::Advance(Entry& entry) {
    entry.running = true;
    Sequence::Handle leaf = Leaf(entry.handle);
    leaf.resume();
    // A finished nested sequence hands control back to its parent at once.
    while (!entry.stopped && leaf.done() && leaf != entry.handle) {
        // Handles link only downwards, so the parent is found by walking from the outermost
        // sequence. The link is cleared before the leaf is destroyed, or Leaf and DestroyChain
        // would follow a dangling handle.
        Sequence::Handle parent = entry.handle;
        while (parent.promise().child != leaf)
            parent = parent.promise().child;
        parent.promise().child = {};
        leaf.destroy();
        leaf = parent;
        leaf.resume();
    }
    entry.running = false;
    if (entry.stopped || entry.handle.done()) {
        // Kill returns early for a stopped entry, so the flag is cleared to let it destroy the
        // frames, which is possible now that running is false.
        entry.stopped = false;
        Kill(entry);
        return;
    }
    Arm(entry);
}

void SequenceScheduler::Resume(bool endOfFrame) {
    ++depth_;
    // Sequences started during this pass go to the back and wait for a later one.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The entry lives behind a unique_ptr, so this reference survives a Start that reallocates
        // the vector while the sequence runs.
        Entry& entry = *entries_[i];
        if (entry.stopped) continue;
        if (!entry.owner) {
            Kill(entry);
            continue;
        }
        if (Ready(entry, endOfFrame)) Advance(entry);
    }
    --depth_;
    // A nested pass must not erase, because that would shift entries under the outer loop's index
    // and count.
    if (depth_ == 0) Compact();
}

void SequenceScheduler::ResumeFramePhase() {
    Resume(false);
}
void SequenceScheduler::ResumeEndOfFramePhase() {
    Resume(true);
}

// Stops every match, since Start accepts several sequences with the same owner and name.
void SequenceScheduler::Stop(const Component* owner, const std::string& name) {
    for (auto& entry : entries_)
        if (entry->ownerKey == owner && entry->name == name) Kill(*entry);
}

void SequenceScheduler::StopAll(const Component* owner) {
    for (auto& entry : entries_)
        if (entry->ownerKey == owner) Kill(*entry);
}

bool SequenceScheduler::IsRunning(const Component* owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->ownerKey == owner && e->name == name && !e->stopped;
    });
}

std::size_t SequenceScheduler::RunningCount() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const auto& e) { return !e->stopped; });
}

void SequenceScheduler::Compact() {
    std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->running; });
}

}  // namespace engine
