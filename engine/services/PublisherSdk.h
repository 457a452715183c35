#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/EngineService.h"

namespace engine::services {

// The publisher's SDK as the game sees it: initialisation, a ready notification, and the
// level started / completed / failed notifications.
class PublisherSdk : public EngineService {
public:
    // A replay is a level the player has won before, played again.
    enum class LevelType { Regular, Replay };
    using Callback = std::function<void()>;
    using Parameters = std::map<std::string, std::string>;

    // Stands in when the engine has none: keeps the calls in memory and never reports ready.
    static PublisherSdk& Fallback();

    // `listener` runs once, on a later frame than the call that made the SDK ready.
    virtual void AddReadyListener(Callback listener) = 0;
    virtual void Initialize(const Parameters& parameters) = 0;
    virtual bool isReady() const = 0;

    // `onComplete` may be empty; when given it runs on a later frame.
    virtual void LevelStarted(LevelType type, std::int64_t level, Callback onComplete,
                              const std::string& customText) = 0;
    virtual void LevelCompleted(LevelType type, std::int64_t level, Callback onComplete,
                                const std::string& customText) = 0;
    virtual void LevelFailed(LevelType type, std::int64_t level, Callback onComplete,
                             const std::string& customText) = 0;
};

const char* ToString(PublisherSdk::LevelType type);

}  // namespace engine::services
