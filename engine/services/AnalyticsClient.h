#pragma once
#include <string>

#include "engine/core/EngineService.h"

namespace engine::services {

// The analytics service as the game sees it: initialise, then named design events with a value.
class AnalyticsClient : public EngineService {
public:
    // Stands in when the engine has none: keeps the events in memory (with one warning).
    static AnalyticsClient& Fallback();

    virtual void Initialize() = 0;
    virtual void NewDesignEvent(const std::string& eventName, float value) = 0;
};

}  // namespace engine::services
