/*
 * Passes each level event on twice: to the analytics manager when one is registered, then to the
 * publisher SDK in either case. The two halves are independent, so a missing manager costs only
 * its own half and leaves a warning. Both receivers are looked up again at each call; nothing is
 * kept between calls.
 */
#include "game/core/GameFlowReports.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/PublisherSdk.h"
#include "game/core/ZavAnalyticsManager.h"

namespace game {
namespace {

using engine::services::PublisherSdk;

// Null until a manager has registered itself in its Awake, so callers test the result before using
// it.
ZavAnalyticsManager* Analytics() {
    ZavAnalyticsManager* analytics = ZavAnalyticsManager::instance.Get();
    if (!analytics)
        engine::Debug::LogWarning("ZavAnalyticsManager is missing: level report skipped");
    return analytics;
}

}  // namespace

void GameFlowReports::LevelStarted(int level) {
    if (auto* analytics = Analytics()) analytics->LevelStart(level);
    engine::Engine::FindOrFallback<PublisherSdk>().LevelStarted(PublisherSdk::LevelType::Regular,
                                                                level, nullptr, "");
}

void GameFlowReports::LevelCompleted(int level) {
    if (auto* analytics = Analytics()) analytics->LevelCompleted(level);
    engine::Engine::FindOrFallback<PublisherSdk>().LevelCompleted(PublisherSdk::LevelType::Regular,
                                                                  level, nullptr, "");
}

void GameFlowReports::LevelFailed(int level) {
    if (auto* analytics = Analytics()) analytics->LevelFailed(level);
    engine::Engine::FindOrFallback<PublisherSdk>().LevelFailed(PublisherSdk::LevelType::Regular,
                                                               level, nullptr, "");
}

}  // namespace game
