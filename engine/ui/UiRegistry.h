#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// One engine's enabled canvases and animators, so the UI pass need not search the scenes each
// frame. Entries are weak handles: a destroyed component drops out by itself.
class UiRegistry {
public:
    std::vector<Ref<Component>> canvases;
    std::vector<Ref<Component>> animators;

    static void Add(std::vector<Ref<Component>>& list, Component* c) {
        Remove(list, c);
        list.emplace_back(c);
    }
    static void Remove(std::vector<Ref<Component>>& list, Component* c) {
        std::erase_if(list, [c](const Ref<Component>& r) { return !r || r.Get() == c; });
    }
    std::uint64_t NextOrder() { return ++order_; }

    // The registry of the engine running now (an empty one when it has no UI service).
    static UiRegistry& Running();

private:
    std::uint64_t order_ = 0;
};

}  // namespace engine
