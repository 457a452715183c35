#pragma once
#include "engine/core/Event.h"

namespace game {

// Whether every ball colour also carries its own symbol (on the balls, the goal icons and the
// boxes). The settings screen switches it; whatever draws a colour follows OnChanged.
class ColorSymbols {
public:
    static bool On() { return on_; }
    static void Set(bool on) {
        on_ = on;
        OnChanged.Raise(on);
    }
    static inline engine::StaticEvent<bool> OnChanged;

private:
    static inline bool on_ = false;
};

}  // namespace game
