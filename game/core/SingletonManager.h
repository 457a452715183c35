#pragma once
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/core/ManagerBase.h"

namespace game {

// A manager that exists once and is reached through its class's static Instance.
template <typename T>
class SingletonManager : public ManagerBase {
public:
    static inline engine::Ref<T> Instance;

    // Registers this manager, or rejects a second one of the same type (its object goes at the
    // end of the frame; the first stays registered).
    void SetupManager() override {
        if (Instance) {
            engine::Debug::Log("Failed setup of: " + DisplayText());
            engine::Destroy(gameObject());
            return;
        }
        Instance = engine::Ref<T>(static_cast<T*>(this));
    }

    void OnApplicationQuit() override {
        if (Instance && Instance.Get() == this) Instance = nullptr;
    }
    // A destroyed manager needs no clean-up here: its handle in Instance reads null by itself.
};

}  // namespace game
