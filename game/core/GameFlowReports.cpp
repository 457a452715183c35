/*
 * Sends each level event along two separate routes: to the analytics manager when one exists, then
 * to the publisher SDK. The replay flag picks a differently named analytics event on the first
 * route and a level type on the second.
 */
#include "game/core/GameFlowReports.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/PublisherSdk.h"
#include "game/core/ZavAnalyticsManager.h"

namespace game {
namespace {

using engine::services::PublisherSdk;

// Returns null after logging a warning, so callers must test the result; the SDK report that
// follows still goes out.
ZavAnalyticsManager* Analytics() {
    ZavAnalyticsManager* analytics = ZavAnalyticsManager::instance.Get();
    if (!analytics)
        engine::Debug::LogWarning("ZavAnalyticsManager is missing: level report skipped");
    return analytics;
}

PublisherSdk::LevelType TypeOf(bool replay) {
    return replay ? PublisherSdk::LevelType::Replay : PublisherSdk::LevelType::Regular;
}

}  // namespace

void GameFlowReports::LevelStarted(int level, bool replay) {
    if (auto* analytics = Analytics())
        replay ? analytics->ReplayEvent("ReplayStart", level) : analytics->LevelStart(level);
    engine::Engine::FindOrFallback<PublisherSdk>().LevelStarted(TypeOf(replay), level, nullptr, "");
}

// The level number is passed on unchanged to both routes, and a replay skips the ordinary
// analytics completion call.
void GameFlowReports::LevelCompleted(int level, bool replay) {
    if (auto* analytics = Analytics())
        replay ? analytics->ReplayEvent("ReplayCompleted", level)
               : analytics->LevelCompleted(level);
    engine::Engine::FindOrFallback<PublisherSdk>().LevelCompleted(TypeOf(replay), level, nullptr,
                                                                  "");
}

void GameFlowReports::LevelFailed(int level, bool replay) {
    if (auto* analytics = Analytics())
        replay ? analytics->ReplayEvent("ReplayFailed", level) : analytics->LevelFailed(level);
    engine::Engine::FindOrFallback<PublisherSdk>().LevelFailed(TypeOf(replay), level, nullptr, "");
}

}  // namespace game
