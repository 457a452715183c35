/*
 * Turns each analytics call into a JSON entry for the recorder; events sent before Initialize are
 * still recorded, with "initialized" false, so the record shows calls made too early.
 */
#include "engine/services/LocalAnalyticsClient.h"

#include <nlohmann/json.hpp>

namespace engine::services {

LocalAnalyticsClient::LocalAnalyticsClient(std::string recordPath)
    : recorder_(std::move(recordPath)) {}

void LocalAnalyticsClient::Initialize() {
    recorder_.Record({{"call", "Initialize"}});
    initialized_ = true;
}

void LocalAnalyticsClient::NewDesignEvent(const std::string& eventName, float value) {
    recorder_.Record({{"call", "NewDesignEvent"},
                      {"eventName", eventName},
                      {"value", value},
                      {"initialized", initialized_}});
}

}  // namespace engine::services
