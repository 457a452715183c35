#include "engine/services/PublisherSdk.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/LocalPublisherSdk.h"

namespace engine::services {

PublisherSdk& PublisherSdk::Fallback() {
    static LocalPublisherSdk inMemory;
    static bool warned = false;
    // Without a current engine the warning is held back, not used up, so the first call made under
    // one still logs it.
    if (Engine::CurrentOrNull() && !warned) {
        warned = true;
        Debug::LogWarning(
            "The engine has no publisher SDK service: its calls are kept in memory and it never "
            "reports ready");
    }
    return inMemory;
}

const char* ToString(PublisherSdk::LevelType type) {
    switch (type) {
        case PublisherSdk::LevelType::Regular:
            return "Regular";
        case PublisherSdk::LevelType::Replay:
            return "Replay";
    }
    return "Unknown";
}

}  // namespace engine::services
