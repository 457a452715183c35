/*
 * Records each incoming call, then answers through callbacks queued by frame number. Initialize
 * queues BecomeReady, level calls queue their completion callbacks, and BeginFrame runs whatever
 * has come due, so no callback runs inside the call that asked for it. Listeners wait in their own
 * list until the SDK is ready; after that they go through the same queue.
 */
#include "engine/services/LocalPublisherSdk.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine::services {

using nlohmann::ordered_json;

LocalPublisherSdk::LocalPublisherSdk(std::string recordPath, int readyAfterFrames)
    : recorder_(std::move(recordPath)), readyAfterFrames_(std::max(1, readyAfterFrames)) {}

void LocalPublisherSdk::AddReadyListener(Callback listener) {
    recorder_.Record({{"call", "AddReadyListener"}});
    if (!listener) return;
    if (ready_) {
        // A listener that comes late still hears it, on a later frame like everyone else.
        Schedule(1, std::move(listener));
        return;
    }
    readyListeners_.push_back(std::move(listener));
}

void LocalPublisherSdk::Initialize(const Parameters& parameters) {
    recorder_.Record({{"call", "Initialize"}, {"parameters", parameters}});
    if (initialized_) {
        Debug::LogWarning("Publisher SDK is already initialised; the second call is ignored");
        return;
    }
    initialized_ = true;
    Schedule(readyAfterFrames_, [this] { BecomeReady(); });
}

void LocalPublisherSdk::BecomeReady() {
    // Set before the listeners run: one that adds another listener then takes the queued path
    // instead of growing the list being delivered.
    ready_ = true;
    recorder_.Record({{"callback", "Ready"}});
    auto listeners = std::move(readyListeners_);
    readyListeners_.clear();
    for (auto& listener : listeners)
        listener();
}

void LocalPublisherSdk::LevelStarted(LevelType type, std::int64_t level, Callback onComplete,
                                     const std::string& customText) {
    LevelCall("LevelStarted", type, level, std::move(onComplete), customText);
}

void LocalPublisherSdk::LevelCompleted(LevelType type, std::int64_t level, Callback onComplete,
                                       const std::string& customText) {
    LevelCall("LevelCompleted", type, level, std::move(onComplete), customText);
}

void LocalPublisherSdk::LevelFailed(LevelType type, std::int64_t level, Callback onComplete,
                                    const std::string& customText) {
    LevelCall("LevelFailed", type, level, std::move(onComplete), customText);
}

void LocalPublisherSdk::LevelCall(const char* call, LevelType type, std::int64_t level,
                                  Callback onComplete, const std::string& customText) {
    recorder_.Record({{"call", call},
                      {"levelType", ToString(type)},
                      {"level", level},
                      {"customText", customText},
                      {"sdkReady", ready_}});
    // The callback reports completion whether or not the SDK is ready; readiness only shows in the
    // record.
    if (onComplete) Schedule(1, std::move(onComplete));
}

void LocalPublisherSdk::Schedule(int afterFrames, Callback call) {
    // A call scheduled on frame 10 with afterFrames 1 is due at 11, and runs in the first
    // BeginFrame that sees a frame count of 11 or more.
    pending_.push_back({Time::frameCount() + afterFrames, std::move(call)});
}

void LocalPublisherSdk::BeginFrame() {
    if (pending_.empty()) return;
    // Calls made while delivering wait for their own later frame.
    std::vector<Pending> due;
    // The stable partition keeps due calls in the order they were scheduled. They are moved out
    // and erased before any runs, because a callback may push to pending_ and invalidate its
    // iterators.
    auto firstLater = std::stable_partition(pending_.begin(), pending_.end(), [](const Pending& p) {
        return p.dueFrame <= Time::frameCount();
    });
    due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
    pending_.erase(pending_.begin(), firstLater);
    for (auto& p : due)
        p.call();
}

}  // namespace engine::services
