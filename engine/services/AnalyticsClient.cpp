/*
 * Supplies one process-wide in-memory client to callers without an analytics service; its warning
 * waits until an engine exists and is then logged once.
 */
#include "engine/services/AnalyticsClient.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/LocalAnalyticsClient.h"

namespace engine::services {

AnalyticsClient& AnalyticsClient::Fallback() {
    static LocalAnalyticsClient inMemory;
    static bool warned = false;
    if (Engine::CurrentOrNull() && !warned) {
        warned = true;
        Debug::LogWarning("The engine has no analytics service: its events are kept in memory");
    }
    return inMemory;
}

}  // namespace engine::services
