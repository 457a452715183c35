/*
 * Holds a process-wide list of callbacks and runs them in registration order; they stay registered
 * afterwards.
 */
#include "engine/core/Event.h"

namespace engine {

namespace {
std::vector<std::function<void()>>& Registry() {
    // Built on first use, so Register also works during static initialization.
    static std::vector<std::function<void()>> clears;
    return clears;
}
}  // namespace

void StaticEvents::Register(std::function<void()> clear) {
    Registry().push_back(std::move(clear));
}

void StaticEvents::ClearAll() {
    for (auto& clear : Registry())
        clear();
}

}  // namespace engine
