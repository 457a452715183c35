#include "engine/services/AnalyticsClient.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/LocalAnalyticsClient.h"

namespace engine::services {

AnalyticsClient& AnalyticsClient::Instance() {
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* client = engine->GetService<AnalyticsClient>()) return *client;
    static LocalAnalyticsClient inMemory;
    static bool warned = false;
    if (Engine::CurrentOrNull() && !warned) {
        warned = true;
        Debug::LogWarning("The engine has no analytics service: its events are kept in memory");
    }
    return inMemory;
}

}  // namespace engine::services
